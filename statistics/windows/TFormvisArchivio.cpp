/*
 * Lists the draws of the archive in a grid, with their prizes and calculated values, above a strip
 * of summary figures. The form owns the TValoriArchivio that holds the values; the model formats
 * them on request, and the footer asks the model for its texts while painting. Aggiorna
 * recalculates the values and then resets the model, both when the window is shown and when the
 * choice of draws changes. The check list hides grid columns, and a filter model reads that hidden
 * state so that the export has the same columns. The check marks are kept in a global array
 * between one window and the next.
 */
#include "statistics/windows/TFormvisArchivio.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_SistemaCondizionamenti.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TArchivio.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/ServiziFinestre.h"
#include "statistics/windows/TabellaBande.h"
#include "system/T_Sistema.h"

namespace {
// Draws from this day on, the day included, show their SuperStar number; Testo writes a single
// space for earlier ones.
const QDate InizioSuperStar(2006, 3, 28);

// The columns the grid shows.
class TColonneVisibili : public QSortFilterProxyModel {
public:
    TColonneVisibili(const QTableView* griglia, QObject* parent) : QSortFilterProxyModel(parent), griglia_(griglia) {}
    // Hiding a column in the view tells this model nothing, so this must be called after the
    // hidden flags change, or the old set of columns stays.
    void Aggiorna() { invalidateColumnsFilter(); }

protected:
    // The grid and this filter sit on the same source model, so column c means the same column in
    // both.
    bool filterAcceptsColumn(int c, const QModelIndex&) const override { return !griglia_->isColumnHidden(c); }

private:
    const QTableView* griglia_;
};
constexpr int ColonneTesto = 20;  // bands 0 and 1

QString Importo(double x, bool euro) {
    return euro ? FormattaImporto(x) : FormattaDecimale(x, 0);
}

// Each number is padded to two characters and followed by two spaces, so 5 takes four characters
// and the six numbers fill the 24 reserved.
QString Combinazione(const T_Colonna& c) {
    QString t;
    t.reserve(24);
    for (int k = 0; k < 6; ++k) t += QStringLiteral("%1  ").arg(int(c[size_t(k)]), 2);
    return t;
}

// "#0.#": one decimal at most, no thousands separator.
QString UnDecimale(double x) { return FormattaDecimaleBreve(std::round(x * 10) / 10, 1); }
}  // namespace

// Only a reference to the values is kept, so they must stay alive while the model is in use.
TModelloArchivio::TModelloArchivio(TValoriArchivio& valori, QObject* parent)
    : QAbstractTableModel(parent), Valori(valori) {}

// The reset makes the views ask again for everything and, through modelReset, repaints the footer.
void TModelloArchivio::Ricarica() {
    beginResetModel();
    endResetModel();
}

// A valid parent is a cell, and the cells of a flat table have no children, so both counts are 0
// for it.
int TModelloArchivio::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : Valori.Righe(); }
int TModelloArchivio::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(ColonneArchivio().size()); }

// Columns whose Valore is 0 or more come from the calculated values, the others from the draw
// itself, chosen by column number. Row and column must come from a valid index.
QString TModelloArchivio::Testo(int r, int c) const {
    const TColonnaArchivio& col = ColonneArchivio()[size_t(c)];
    if (col.Valore >= 0) {
        if (!Valori.Presente(r, col.Valore)) return QString();
        if (col.Valore == TValoriArchivio::CampoSommaIC) return FormattaDecimale(Valori.Reale(r, col.Valore), 2);
        return QString::number(Valori.Valore(r, col.Valore));
    }
    const TArchivio* a = ArchivioEstrazioni;
    // A row need not equal the archive position, so it is translated first. An index outside the
    // archive, or no archive at all, leaves the cell blank.
    const int i = Valori.IndiceEstrazione(r);
    if (!a || i < 0 || i >= a->Count()) return QString();
    const TEstrazione& e = a->Estrazioni[size_t(i)];
    const bool euro = e.EuroConcorso();
    // Winners and quota of 6, 5+1, 5, 4, 3, 2 by category index.
    static const int categorie[6] = {6, 7, 5, 4, 3, 2};
    // These numbers must follow the order of ColonneArchivio: a text column inserted there would
    // shift the meaning of those after it.
    switch (c) {
        case 0: return QString::number(r + 1);
        case 1: return QString::number(e.Anno());
        case 2: return QString::number(e.Numero);
        case 3: return Combinazione(e.Comb);
        case 4: return QString::number(e.NumCompl);
        case 5: return e.Data >= InizioSuperStar ? QString::number(e.SuperStar) : QStringLiteral(" ");
        case 6: return euro ? QStringLiteral("Euro") : QStringLiteral("Lire");
        case 7: return Importo(e.Quote.Montepremi, euro);
        default: break;
    }
    // From column 8 the columns go in pairs, winners then quota: 10 and 11 both give categorie[1]
    // = 7, the 5+1. Column 19 gives categorie[5], the last entry, so a text column beyond it would
    // read past the array.
    const TVincitoriCategoria& v = e.Quote.VinCat[categorie[(c - 8) / 2]];
    return (c - 8) % 2 == 0 ? FormattaIntero(v.Vincitori) : Importo(v.Quota, euro);
}

QVariant TModelloArchivio::data(const QModelIndex& i, int ruolo) const {
    if (!i.isValid()) return {};
    switch (ruolo) {
        case Qt::DisplayRole:
            // Texts are built on demand and not stored; the counter goes up by one for each
            // request.
            ++TestiFatti;
            return Testo(i.row(), i.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(
                Qt::Alignment((i.column() == 3 || i.column() == 6 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
        case Qt::BackgroundRole: {
            // With both highlights off no cell asks for its outcome. Otherwise an accepted or
            // rejected value is coloured only if its own switch is on.
            if (!EvidenziaEsatti && !EvidenziaErrati) return {};
            const int campo = ColonneArchivio()[size_t(i.column())].Valore;
            if (campo < 0) return {};
            const TValoriArchivio::TEsito e = Valori.Esito(i.row(), campo);
            if (e == TValoriArchivio::TEsito::Accettato && EvidenziaEsatti) return QColor(0, 255, 0);
            if (e == TValoriArchivio::TEsito::Rifiutato && EvidenziaErrati) return QColor(255, 0, 0);
            return {};
        }
        default: return {};
    }
}

// Besides its title, a section gives its band's number and title through two custom roles.
// Vertical headings, sections out of range and other roles go to the base class.
QVariant TModelloArchivio::headerData(int sezione, Qt::Orientation o, int ruolo) const {
    if (o == Qt::Horizontal && sezione >= 0 && sezione < columnCount()) {
        const TColonnaArchivio& c = ColonneArchivio()[size_t(sezione)];
        if (ruolo == Qt::DisplayRole) return QString::fromUtf8(c.Titolo);
        if (ruolo == RuoloBanda) return int(c.Banda);
        if (ruolo == RuoloTitoloBanda) return QString::fromUtf8(TitoliBandeArchivio[c.Banda]);
    }
    return QAbstractTableModel::headerData(sezione, o, ruolo);
}

// Columns without a calculated value have a blank footer. In band 2 a mean of 12.6 shows as 13; in
// the others 12.64 shows as 12.6.
QString TModelloArchivio::TestoPiede(int colonna, TValoriArchivio::TRiepilogo tipo) const {
    const TColonnaArchivio& c = ColonneArchivio()[size_t(colonna)];
    if (c.Valore < 0) return QString();
    const double x = Valori.Riepilogo(c.Valore, tipo);
    return c.Banda == 2 ? QString::number(std::llround(x)) : UnDecimale(x);
}

// The footer has no sections of its own, so it repaints whenever the grid's header changes or the
// grid scrolls sideways; otherwise its cells would drift from the columns above.
TPiedeArchivio::TPiedeArchivio(QTableView* griglia, TModelloArchivio* modello, QWidget* parent)
    : QWidget(parent), griglia_(griglia), modello_(modello) {
    QHeaderView* h = griglia->horizontalHeader();
    auto ridisegna = [this] { update(); };
    connect(h, &QHeaderView::sectionResized, this, ridisegna);
    connect(h, &QHeaderView::sectionMoved, this, ridisegna);
    connect(h, &QHeaderView::geometriesChanged, this, ridisegna);
    connect(griglia->horizontalScrollBar(), &QScrollBar::valueChanged, this, ridisegna);
    connect(modello, &QAbstractItemModel::modelReset, this, ridisegna);
    // The fixed vertical policy holds the strip at the height of sizeHint and leaves the rest to
    // the grid.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize TPiedeArchivio::sizeHint() const { return {200, fontMetrics().height() + 6}; }

void TPiedeArchivio::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QHeaderView* h = griglia_->horizontalHeader();
    // The cells line up with the grid's viewport.
    QWidget* w = window();
    // The viewport is not a parent of this widget, so its left edge is taken to window coordinates
    // and then back to this widget's own.
    const int x0 = mapFrom(w, griglia_->viewport()->mapTo(w, QPoint(0, 0))).x();
    p.setClipRect(QRect(x0, 0, griglia_->viewport()->width(), height()));
    for (int c = 0; c < modello_->columnCount(); ++c) {
        if (h->isSectionHidden(c)) continue;
        // sectionViewportPosition already allows for scrolling: with x0 = 1, a section at -30 and
        // 50 wide starts at -29, and the clip leaves only its right part in view.
        const QRect r(x0 + h->sectionViewportPosition(c), 0, h->sectionSize(c), height() - 1);
        if (r.right() < x0 || r.left() > x0 + griglia_->viewport()->width()) continue;
        if (ColonneArchivio()[size_t(c)].Valore >= 0) p.fillRect(r, Qt::yellow);
        p.setPen(Qt::gray);
        // A thin pen draws one pixel beyond the rectangle's width, so the right side is pulled in
        // to stay within the section.
        p.drawRect(r.adjusted(0, 0, -1, 0));
        p.setPen(Qt::black);
        p.drawText(r.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, modello_->TestoPiede(c, Tipo));
    }
}

TFormvisArchivio::TFormvisArchivio(QWidget* parent) : QDialog(parent) {
    setObjectName("FormvisArchivio");
    setWindowTitle(QStringLiteral("Visualizzazione Archivio"));
    setProperty("ContestoAiuto", 167);
    setProperty("HelpContext", 167);
    QFont piccolo = font();
    // One point smaller, with a floor of 6: 9 gives 8, 6.5 gives 6. A font sized in pixels reports
    // -1 and also gets 6.
    piccolo.setPointSizeF(std::max(6.0, piccolo.pointSizeF() - 1));
    // The current conditions prepared, so that every Attiva is current.
    if (SistemaCorrente) SistemaCorrente->PreparaCondizionamenti();
    // Must come before the model, which binds to *Valori.
    Valori = std::make_unique<TValoriArchivio>(GestoreCondizionamenti);
    Valori->CercaCondizioniNonStandard(GestoreCondizionamenti);
    Modello = new TModelloArchivio(*Valori, this);

    OKBtn = new QPushButton(QStringLiteral("Chiudi"), this);
    OKBtn->setObjectName("OKBtn");
    BitBtn2 = new QPushButton(QStringLiteral("&Aiuto"), this);
    BitBtn2->setObjectName("BitBtn2");
    BtnExcel = new QPushButton(QStringLiteral("&Excel"), this);
    BtnExcel->setObjectName("BtnExcel");
    BtnStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    BtnStampa->setObjectName("BtnStampa");

    CheckList = new QListWidget(this);
    CheckList->setObjectName("CheckList");
    for (int k = 0; k < NumeroVociArchivio; ++k) {
        // Filling the list triggers nothing, because itemChanged is connected at the end of the
        // constructor; CheckListClick needs the grid and the footer, which do not exist yet.
        auto* v = new QListWidgetItem(QString::fromUtf8(VociListaArchivio[k]), CheckList);
        v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Items 0 to 15 always start checked.
        v->setCheckState(StatoListaArchivio[size_t(k)] || k <= 15 ? Qt::Checked : Qt::Unchecked);
    }
    CheckList->setFixedWidth(150);

    // Radio buttons exclude one another among children of the same parent, so the two group boxes
    // give two independent choices.
    auto* calcola = new QGroupBox(QStringLiteral("Calcola"), this);
    RadioMedia = new QRadioButton(QStringLiteral("Valori Medi"), calcola);
    RadioMedia->setObjectName("RadioMedia");
    RadioMin = new QRadioButton(QStringLiteral("Valori Minimi"), calcola);
    RadioMin->setObjectName("RadioMin");
    RadioMax = new QRadioButton(QStringLiteral("Valori Massimi"), calcola);
    RadioMax->setObjectName("RadioMax");
    RadioMedia->setChecked(true);
    auto* lc = new QVBoxLayout(calcola);
    for (QRadioButton* b : {RadioMedia, RadioMin, RadioMax}) lc->addWidget(b);

    auto* concorsi = new QGroupBox(QStringLiteral("Concorsi"), this);
    ConcReali = new QRadioButton(QStringLiteral("Conc. Reali"), concorsi);
    ConcReali->setObjectName("ConcReali");
    ImpRic = new QRadioButton(QStringLiteral("Imp. di Ricerca"), concorsi);
    ImpRic->setObjectName("ImpRic");
    auto* lr = new QVBoxLayout(concorsi);
    lr->addWidget(ConcReali);
    lr->addWidget(ImpRic);

    CheckEvErrati = new QCheckBox(QStringLiteral("Evidenzia punteggi errati"), this);
    CheckEvErrati->setObjectName("CheckEvErrati");
    CheckEvEsatti = new QCheckBox(QStringLiteral("Evidenzia punteggi esatti"), this);
    CheckEvEsatti->setObjectName("CheckEvEsatti");
    auto casella = [this](const QColor& colore, const char* nome) {
        auto* f = new QFrame(this);
        f->setObjectName(nome);
        f->setFrameShape(QFrame::Box);
        f->setFixedSize(16, 16);
        // Without this the child would not fill its background, and the palette colour would not
        // show.
        f->setAutoFillBackground(true);
        QPalette pal = f->palette();
        pal.setColor(QPalette::Window, colore);
        f->setPalette(pal);
        return f;
    };
    PanelNumero = casella(Qt::red, "PanelNumero");
    QFrame* verde = casella(QColor(0, 255, 0), "PanelEsatti");

    Grid = new QTableView(this);
    Grid->setObjectName("Grid");
    Grid->setFont(piccolo);
    Intestazione = new TIntestazioneBande(Grid);
    Intestazione->RigheBanda = 2;
    Grid->setHorizontalHeader(Intestazione);
    // Has to precede the widths below: until the model is set the header has no sections to
    // resize.
    Grid->setModel(Modello);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setWordWrap(false);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(piccolo).height() + 2);
    // Fixed widths: no pass over the rows to measure them.
    Intestazione->setSectionResizeMode(QHeaderView::Fixed);
    const QFontMetrics fm(piccolo);
    for (int c = 0; c < Modello->columnCount(); ++c) {
        const TColonnaArchivio& col = ColonneArchivio()[size_t(c)];
        // Four digits are the starting width, replaced for wider kinds of column: 8 holds winners,
        // 9 a quota. The title can still widen the result.
        int w = fm.horizontalAdvance(QStringLiteral("0000")) + 8;
        if (c == 3) w = fm.horizontalAdvance(QStringLiteral("00  ").repeated(6)) + 10;  // as Combinazione writes it
        // The widest a prize gets: amounts in lire to the hundreds of billions
        // (euro ones are shorter), winners in the millions.
        else if (c == 7 || (col.Banda == 1 && c > 7 && c % 2 == 1))
            w = fm.horizontalAdvance(QStringLiteral("000.000.000.000")) + 8;
        else if (col.Banda == 1 && c > 7) w = fm.horizontalAdvance(QStringLiteral("0.000.000")) + 8;
        else if (col.Valore == TValoriArchivio::CampoSommaIC) w = fm.horizontalAdvance(QStringLiteral("000,00")) + 8;
        w = std::max(w, fm.horizontalAdvance(QString::fromUtf8(col.Titolo)) + 8);
        Intestazione->resizeSection(c, w);
    }
    auto* visibili = new TColonneVisibili(Grid, this);
    visibili->setSourceModel(Modello);
    ModelloEsportato = visibili;
    // Never shown: it gives the export a view with just the columns visible in the grid.
    vistaEsportata_ = new QTableView(this);
    vistaEsportata_->setModel(visibili);
    vistaEsportata_->hide();
    Piede = new TPiedeArchivio(Grid, Modello, this);
    Piede->setFont(piccolo);

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(CheckList, 1);
    sinistra->addWidget(calcola);
    sinistra->addWidget(concorsi);
    auto riga = [](QWidget* a, QWidget* b) {
        auto* l = new QHBoxLayout;
        l->addWidget(a);
        l->addWidget(b);
        l->addStretch();
        return l;
    };
    sinistra->addLayout(riga(PanelNumero, CheckEvErrati));
    sinistra->addLayout(riga(verde, CheckEvEsatti));
    auto* destra = new QVBoxLayout;
    destra->setSpacing(0);
    destra->addWidget(Grid, 1);
    destra->addWidget(Piede);
    auto* sopra = new QHBoxLayout;
    sopra->addLayout(sinistra);
    sopra->addLayout(destra, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    for (QPushButton* b : {BtnStampa, BtnExcel, OKBtn, BitBtn2}) pulsanti->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addLayout(sopra, 1);
    l->addLayout(pulsanti);
    resize(1000, 680);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CheckList, &QListWidget::itemChanged, this, [this] { CheckListClick(); });
    for (QRadioButton* b : {RadioMedia, RadioMin, RadioMax})
        connect(b, &QRadioButton::toggled, this, [this](bool acceso) {
            // toggled fires for the button going off as well as for the one going on; taking only
            // the second gives one call per choice.
            if (acceso) RadioMediaClick();
        });
    for (QRadioButton* b : {ConcReali, ImpRic})
        connect(b, &QRadioButton::toggled, this, [this](bool acceso) {
            if (acceso) ConcRealiClick();
        });
    for (QCheckBox* b : {CheckEvErrati, CheckEvEsatti})
        connect(b, &QCheckBox::toggled, this, [this] { CheckEvErratiClick(); });
    connect(BtnExcel, &QPushButton::clicked, this, &TFormvisArchivio::BtnExcelClick);
    connect(BtnStampa, &QPushButton::clicked, this, &TFormvisArchivio::BtnStampaClick);
}

// The base class deletes the child widgets later, so CheckList is still valid here. The
// constructor reads these states back, but an unchecked one has effect only from item 16 on.
TFormvisArchivio::~TFormvisArchivio() {
    for (int k = 0; k < CheckList->count(); ++k)
        StatoListaArchivio[size_t(k)] = CheckList->item(k)->checkState() == Qt::Checked;
}

void TFormvisArchivio::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, as when a minimised window is restored; the
    // values and the user's choices are then left alone.
    if (e->spontaneous()) return;
    // setChecked can emit toggled and so reach ConcRealiClick. The flag blocks that, and the
    // explicit call gives one calculation whether or not the button was already checked.
    ChangeEnabled = false;
    ConcReali->setChecked(true);
    ChangeEnabled = true;
    Aggiorna();
    CheckListClick();
}

void TFormvisArchivio::Aggiorna() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Grid->setUpdatesEnabled(false);
    // Undoes both settings on every way out, an exception included. Override cursors stack, so
    // each one set needs its own restore.
    const auto fine = qScopeGuard([this] {
        Grid->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    });
    // The values come first, since the model takes its row count from them.
    Valori->Aggiorna(ConcReali->isChecked());
    Modello->Ricarica();
    // The last row becomes current and is scrolled into view; with no rows there is no index to
    // choose.
    if (Modello->rowCount() > 0) {
        Grid->setCurrentIndex(Modello->index(Modello->rowCount() - 1, 0));
        Grid->scrollToBottom();
    }
    // One message however many draws the script failed on.
    if (Valori->RigheFallite > 0)
        MostraMessaggio(QStringLiteral("Condizione Personalizzata: %1.\nIl valore è 0 nei %2 concorsi in cui lo script "
                                       "non è stato eseguito.")
                            .arg(Valori->ErrorePersonalizzata)
                            .arg(Valori->RigheFallite),
                        mtErrore, mbOK);
}

// Each entry governs the bands from prima to ultima, and the columns of those bands follow its
// check mark. All entries are applied again at any change, so the handler need not know which one
// changed.
void TFormvisArchivio::CheckListClick() {
    for (int k = 0; k < CheckList->count(); ++k) {
        int prima = 0, ultima = 0;
        BandeDellaVoce(k, prima, ultima);
        const bool visibile = CheckList->item(k)->checkState() == Qt::Checked;
        for (int c = 0; c < Modello->columnCount(); ++c) {
            const int b = ColonneArchivio()[size_t(c)].Banda;
            if (b >= prima && b <= ultima) Grid->setColumnHidden(c, !visibile);
        }
    }
    // Comes after the loop because the filter reads the hidden flags. The cast holds because the
    // constructor stores a TColonneVisibili there.
    static_cast<TColonneVisibili*>(ModelloEsportato)->Aggiorna();
    Piede->update();
}

// The footer reads Tipo while painting, so a repaint is enough and nothing is recalculated. With
// neither minimum nor maximum checked the mean is used.
void TFormvisArchivio::RadioMediaClick() {
    Piede->Tipo = RadioMin->isChecked()   ? TValoriArchivio::TRiepilogo::Minimo
                  : RadioMax->isChecked() ? TValoriArchivio::TRiepilogo::Massimo
                                          : TValoriArchivio::TRiepilogo::Media;
    Piede->update();
}

void TFormvisArchivio::ConcRealiClick() {
    if (ChangeEnabled) Aggiorna();
}

// The model reads the two flags when asked for a background, so repainting is enough; a reset
// would lose the current row.
void TFormvisArchivio::CheckEvErratiClick() {
    Modello->EvidenziaErrati = CheckEvErrati->isChecked();
    Modello->EvidenziaEsatti = CheckEvEsatti->isChecked();
    Grid->viewport()->update();
}

void TFormvisArchivio::BtnExcelClick() {
    // The hidden view is passed instead of Grid, whose own model still holds the unchecked
    // columns.
    EsportaGrigliaSuFile(vistaEsportata_, true, CartellaDocumenti() + QLatin1Char('/'));
}

void TFormvisArchivio::BtnStampaClick() { StampaTabella(Grid, QStringLiteral("Stampa dell'archivio delle estrazioni")); }

void ApriVisualizzaArchivio(QWidget* padre) {
    // The form lives on the stack, so its destructor has saved the check marks by the time this
    // returns.
    TFormvisArchivio f(padre);
    EseguiModale(f);
}
