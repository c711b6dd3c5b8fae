/*
 * Shows the clients archive in an editable grid, prints it as a paged list, and lets the user pick
 * or enter one client for a caller. Free functions build and fill the four-column grid that both
 * dialogs share. In the archive dialog the grid model holds the working copy: it is filled from
 * the database object at the first showing, copied back before printing or closing, and written to
 * file only on closing with "Chiudi". The choice dialog reloads the file at each showing and
 * builds a client object, which the caller then takes over.
 */
#include "printing/windows/TFormDbClienti.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/windows/AnteprimaStampa.h"
#include "core/windows/ServiziFinestre.h"
#include "core/Messaggi.h"
#include "core/Stampanti.h"
#include "core/TCliente.h"
#include "core/TStampaSuPagine.h"
#include "core/windows/Stampanti.h"

namespace {
// The order of these four columns is also the order of the fields in AggiungiRigaCliente and
// RigaCliente and of the lengths given to the delegate. Changing one means changing all of them.
const char* const Intestazioni[] = {" Nome e Cognome", " Telefono", " Indirizzo", " Note"};

// Edits each column up to its length.
class TDelegatoLunghezze : public QStyledItemDelegate {
public:
    TDelegatoLunghezze(std::array<int, 4> lunghezze, QObject* padre)
        : QStyledItemDelegate(padre), lunghezze_(lunghezze) {}
    // Stops the typing at the column's length. An editor that is not a line edit is passed on as
    // the base class made it.
    QWidget* createEditor(QWidget* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(p, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w); e && i.column() >= 0 && i.column() < 4)
            e->setMaxLength(lunghezze_[size_t(i.column())]);
        return w;
    }
    // Cuts the text once more when it is stored, so the limit does not rest on the editor's
    // setting alone. The clamp keeps the array index between 0 and 3.
    void setModelData(QWidget* w, QAbstractItemModel* m, const QModelIndex& i) const override {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            m->setData(i, e->text().left(lunghezze_[size_t(std::clamp(i.column(), 0, 3))]));
        else
            QStyledItemDelegate::setModelData(w, m, i);
    }

private:
    std::array<int, 4> lunghezze_;
};
}  // namespace

QStandardItemModel* CreaModelloClienti(QObject* padre) {
    auto* m = new QStandardItemModel(0, 4, padre);
    for (int c = 0; c < 4; ++c) m->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(Intestazioni[c]));
    return m;
}

void ImpostaGrigliaClienti(QTableView* griglia, QStandardItemModel* modello, bool modificabile, int nome,
                           int telefono, int indirizzo, int note) {
    griglia->setModel(modello);
    // A view does not take ownership of its delegate, so the grid is made its parent and deletes
    // it.
    griglia->setItemDelegate(new TDelegatoLunghezze({nome, telefono, indirizzo, note}, griglia));
    griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    // With all triggers on, a cell opens its editor as soon as it becomes current. An edit is
    // therefore often still pending when a button is pressed, which RigheDaGriglia takes into
    // account.
    griglia->setEditTriggers(modificabile ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    griglia->verticalHeader()->setDefaultSectionSize(20);
    griglia->horizontalHeader()->setStretchLastSection(true);
    // The widths can be set only after setModel, because the header has no sections to resize
    // before that. The last column takes the remaining space.
    griglia->setColumnWidth(0, 160);
    griglia->setColumnWidth(1, 90);
    griglia->setColumnWidth(2, 160);
}

void AggiungiRigaCliente(QStandardItemModel* modello, const TRecordCliente& r) {
    QList<QStandardItem*> riga;
    for (const QString& t : {r.Nome, r.Telefono, r.Indirizzo, r.Note}) riga << new QStandardItem(t);
    modello->appendRow(riga);
}

// A row outside the model gives four empty texts, since an invalid index yields no data.
TRecordCliente RigaCliente(const QStandardItemModel* modello, int riga) {
    auto testo = [&](int c) { return modello->index(riga, c).data().toString(); };
    return {testo(0), testo(1), testo(2), testo(3)};
}

namespace {
// Draws in device units with a running position y that the heading resets on each page. An empty
// list still gives one page with the title and the column headings.
bool DisegnaElencoClienti(QPagedPaintDevice& stampante, const std::vector<TRecordCliente>& clienti) {
    QPainter p;
    if (!p.begin(&stampante)) return false;
    const QRectF pagina = stampante.pageLayout().paintRectPixels(stampante.logicalDpiX());
    // Device units per millimetre: at 254 dpi this is 10, so the 10 mm margins are 100 units wide.
    const double mm = stampante.logicalDpiX() / 25.4;
    const double sinistra = 10 * mm, larghezza = pagina.width() - 20 * mm;
    // Column edges as fractions of the usable width, one more than there are columns. Column c
    // runs from entry c to entry c + 1, so the telephone column takes 0.45 - 0.30 = 15 percent.
    const double colonne[] = {0.0, 0.30, 0.45, 0.75, 1.0};
    QFont titolo(QStringLiteral("Arial"), 16, QFont::Bold);
    QFont testa(QStringLiteral("Arial"), 10, QFont::Bold);
    QFont corpo(QStringLiteral("Arial"), 9);
    const char* const teste[] = {"Nome e Cognome", "Telefono", "Indirizzo", "Note"};
    double y = 0;
    // Moves y back to the top margin and leaves it just below the heading frame. It also leaves
    // the heading font set, so the row font must be selected again after each call.
    auto intestazione = [&] {
        y = 10 * mm;
        p.setFont(titolo);
        const double h = QFontMetricsF(titolo, &stampante).height();
        p.drawText(QRectF(sinistra, y, larghezza, h), Qt::AlignCenter, QStringLiteral("Elenco dei Clienti"));
        y += h + 4 * mm;
        p.setFont(testa);
        const double ht = QFontMetricsF(testa, &stampante).height() * 1.3;
        for (int c = 0; c < 4; ++c)
            p.drawText(QRectF(sinistra + colonne[c] * larghezza + mm, y, (colonne[c + 1] - colonne[c]) * larghezza,
                              ht),
                       Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(teste[c]));
        p.drawRect(QRectF(sinistra, y, larghezza, ht));
        y += ht;
    };
    intestazione();
    p.setFont(corpo);
    const double hr = QFontMetricsF(corpo, &stampante).height() * 1.3;
    for (size_t i = 0; i < clienti.size(); ++i) {
        // The page breaks before a row that would reach into the bottom margin. With 10 units to
        // the millimetre and a height of 2700 the limit is 2600: a row of 50 at y = 2560 would end
        // at 2610 and goes to the next page.
        if (y + hr > pagina.height() - 10 * mm) {
            if (!stampante.newPage()) {
                // The painter is ended before leaving, and the false result tells the job that the
                // list is incomplete.
                p.end();
                return false;
            }
            intestazione();
            p.setFont(corpo);
        }
        const TRecordCliente& r = clienti[i];
        const QString campi[] = {r.Nome, r.Telefono, r.Indirizzo, r.Note};
        for (int c = 0; c < 4; ++c) {
            // The text starts 1 mm inside the column and its width is 2 mm less, which leaves a
            // gap on both sides. Longer texts end in an ellipsis instead of running into the next
            // column.
            const QRectF cella(sinistra + colonne[c] * larghezza + mm, y,
                               (colonne[c + 1] - colonne[c]) * larghezza - 2 * mm, hr);
            p.drawText(cella, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(corpo, &stampante).elidedText(campi[c], Qt::ElideRight, cella.width()));
        }
        // Each row draws just its two outer sides. The closing line comes only with the last
        // client, so a page that continues on the next one stays open at the bottom.
        p.drawLine(QPointF(sinistra, y), QPointF(sinistra, y + hr));
        p.drawLine(QPointF(sinistra + larghezza, y), QPointF(sinistra + larghezza, y + hr));
        y += hr;
        if (i + 1 == clienti.size()) p.drawLine(QPointF(sinistra, y), QPointF(sinistra + larghezza, y));
    }
    return p.end();
}
}  // namespace

bool StampaElencoClienti(QPrinter& stampante, const std::vector<TRecordCliente>& clienti) {
    const std::unique_ptr<TStampaSuPagine> su = CreaStampaSu(stampante);
    su->ImpostaTitolo(QStringLiteral("Stampa Clienti"));
    // The job supplies the device to draw on, so the drawing code depends only on
    // QPagedPaintDevice. The list is captured by reference and not copied.
    return su->Lavoro([&](QPagedPaintDevice& pagine) { return DisegnaElencoClienti(pagine, clienti); });
}

// ---------------------------------------------------------------------------

TFormDbClienti::TFormDbClienti(QWidget* parent, const QString& nomeFile) : QDialog(parent), Db(nomeFile) {
    setWindowTitle(QStringLiteral("Archivio Clienti"));
    modello_ = CreaModelloClienti(this);
    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto pulsante = [&](const char* suggerimento, const char* testo) {
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setText(QString::fromUtf8(testo));
        b->setToolTip(QString::fromUtf8(suggerimento));
        barra->addWidget(b);
        return b;
    };
    BtnAggiungi = pulsante("Aggiungi", "+");
    BtnCancella = pulsante("Cancella", "-");
    BtnStampa = pulsante("Stampa su Schedine", "Stampa");
    barra->addStretch();
    v->addLayout(barra);
    Griglia = new QTableView(this);
    ImpostaGrigliaClienti(Griglia, modello_, true, TDbClienti::LunghezzaNome, TDbClienti::LunghezzaTelefono,
                          TDbClienti::LunghezzaIndirizzo, TDbClienti::LunghezzaNote);
    v->addWidget(Griglia);
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    BtnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    auto* aiuto = new QPushButton(QStringLiteral("Aiuto"), this);
    for (auto* b : {BtnChiudi, BtnAnnulla, aiuto}) basso->addWidget(b);
    v->addLayout(basso);
    resize(640, 400);
    connect(BtnAggiungi, &QToolButton::clicked, this, &TFormDbClienti::Aggiungi);
    connect(BtnCancella, &QToolButton::clicked, this, &TFormDbClienti::Cancella);
    connect(BtnStampa, &QToolButton::clicked, this, &TFormDbClienti::StampaSuSchedine);
    connect(BtnChiudi, &QPushButton::clicked, this, &TFormDbClienti::Chiudi);
    // Cancelling writes nothing: edits, added rows and deleted rows live in the grid until Chiudi
    // saves them.
    connect(BtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads at the first showing only. A later show event, such as restoring a minimised window, would
// otherwise replace rows that are being edited.
void TFormDbClienti::showEvent(QShowEvent* e) {
    if (!caricato_) CaricaClienti();
    QDialog::showEvent(e);
}

void TFormDbClienti::CaricaClienti() {
    // Set before the loading and whatever its result, so a file that cannot be read is reported
    // once and not again at each showing.
    caricato_ = true;
    if (!Db.Carica()) MostraMessaggio(QStringLiteral("Impossibile accedere al database clienti"), mtErrore, mbOK);
    modello_->removeRows(0, modello_->rowCount());
    for (const auto& r : Db.Righe) AggiungiRigaCliente(modello_, r);
}

// The empty row exists only in the model until RigheDaGriglia runs. Making its first cell current
// scrolls to it and lets the user type the name straight away.
void TFormDbClienti::Aggiungi() {
    AggiungiRigaCliente(modello_, {});
    const QModelIndex i = modello_->index(modello_->rowCount() - 1, 0);
    Griglia->setCurrentIndex(i);
    Griglia->setFocus();
}

void TFormDbClienti::Cancella() {
    if (modello_->rowCount() == 0) return;
    const int r = Griglia->currentIndex().isValid() ? Griglia->currentIndex().row() : 0;
    // Only the grid loses the row here. The client stays in the file until Chiudi saves the new
    // list.
    modello_->removeRow(r);
}

// Makes the database rows equal to the grid, in grid order and with each record passed through
// TDbClienti::Taglia. It must run before anything that reads Db.Righe, or that code would see the
// rows as last loaded or copied.
void TFormDbClienti::RigheDaGriglia() {
    // Moving off the current cell posts a pending edit.
    Griglia->setCurrentIndex(QModelIndex());
    Db.Righe.clear();
    for (int r = 0; r < modello_->rowCount(); ++r) Db.Righe.push_back(TDbClienti::Taglia(RigaCliente(modello_, r)));
}

bool TFormDbClienti::ImpostaStampante(QPrinter& stampante) {
    return ConfermaStampa(stampante, this);
}

// Prints what the grid shows, including changes not yet saved. The rows are collected before the
// printer dialog, so cancelling there still leaves them copied into Db.Righe, but the file is
// untouched.
void TFormDbClienti::StampaSuSchedine() {
    RigheDaGriglia();
    QPrinter& stampante = StampanteSelezionata();
    if (!ImpostaStampante(stampante)) return;
    if (!StampaElencoClienti(stampante, Db.Righe))
        MostraMessaggio(QStringLiteral("Impossibile avviare la stampa"), mtErrore, mbOK);
}

void TFormDbClienti::Chiudi() {
    // Has to come before the save, otherwise the text still in an open cell editor would be
    // missing from the file.
    RigheDaGriglia();
    if (!Db.Salva()) MostraMessaggio(QStringLiteral("Impossibile salvare il database clienti"), mtErrore, mbOK);
    accept();
}

// ---------------------------------------------------------------------------

TFormSelezionaCliente::TFormSelezionaCliente(QWidget* parent, const QString& nomeFile)
    : QDialog(parent), Db(nomeFile) {
    setWindowTitle(QStringLiteral("Seleziona il Cliente"));
    modello_ = CreaModelloClienti(this);
    auto* v = new QVBoxLayout(this);
    RadioNuovo = new QRadioButton(QStringLiteral("Nuovo Cliente"), this);
    RadioNuovo->setChecked(true);
    v->addWidget(RadioNuovo);
    auto* modulo = new QFormLayout;
    auto edit = [&](const char* etichetta) {
        auto* e = new QLineEdit(this);
        // The entry fields share one limit taken from TCliente, unlike the grid, which has a
        // length for each column.
        e->setMaxLength(TCliente::LunghezzaCampo);
        modulo->addRow(QString::fromUtf8(etichetta), e);
        return e;
    };
    EditNome = edit("Nome e Cognome");
    EditTelefono = edit("Telefono");
    EditIndirizzo = edit("Indirizzo");
    EditNote = edit("Note");
    v->addLayout(modulo);
    CheckAggiungi = new QCheckBox(QStringLiteral("Aggiungi automaticamente all'archivio clienti"), this);
    CheckAggiungi->setChecked(true);
    v->addWidget(CheckAggiungi);
    RadioArchivio = new QRadioButton(QStringLiteral("Cliente presente in Archivio"), this);
    v->addWidget(RadioArchivio);
    Griglia = new QTableView(this);
    ImpostaGrigliaClienti(Griglia, modello_, false, TDbClienti::LunghezzaNome, TDbClienti::LunghezzaTelefono,
                          TDbClienti::LunghezzaIndirizzo, TDbClienti::LunghezzaNote);
    v->addWidget(Griglia);
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    BtnSeleziona = new QPushButton(QStringLiteral("Seleziona"), this);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    basso->addWidget(BtnSeleziona);
    basso->addWidget(BtnAnnulla);
    v->addLayout(basso);
    resize(560, 480);
    // The two radio buttons have the same parent and exclude each other, so a change of either one
    // toggles RadioNuovo and this single connection is enough.
    connect(RadioNuovo, &QRadioButton::toggled, this, &TFormSelezionaCliente::AggiornaAbilitazioni);
    // Reacts to clicked and not to toggled, so it runs for the user's click on the button but not
    // for the setChecked call made when a grid row is chosen. With toggled, choosing the fifth row
    // could throw the cursor back to the first.
    connect(RadioArchivio, &QRadioButton::clicked, this, [this] {
        if (modello_->rowCount() > 0) Griglia->setCurrentIndex(modello_->index(0, 0));
        Griglia->setFocus();
    });
    // A client highlighted in the grid, by the mouse or the keys, is the one chosen.
    SceltaSullaRigaCorrente(Griglia, this, [this](int) {
        if (RadioArchivio->isEnabled()) RadioArchivio->setChecked(true);
    });
    connect(BtnSeleziona, &QPushButton::clicked, this, &TFormSelezionaCliente::Seleziona);
    connect(BtnAnnulla, &QPushButton::clicked, this, [this] {
        Selezionato = false;
        reject();
    });
    AggiornaAbilitazioni();
}

// Defined here because the header only declares TCliente, while the unique_ptr member needs the
// complete type to delete it.
TFormSelezionaCliente::~TFormSelezionaCliente() = default;

void TFormSelezionaCliente::showEvent(QShowEvent* e) {
    Prepara();
    QDialog::showEvent(e);
}

// Brings the dialog back to a fresh state at each showing, so clients saved elsewhere in the
// meantime appear in the grid.
void TFormSelezionaCliente::Prepara() {
    Selezionato = false;
    if (!Db.Carica()) MostraMessaggio(QStringLiteral("Impossibile accedere al database clienti"), mtErrore, mbOK);
    modello_->removeRows(0, modello_->rowCount());
    for (const auto& r : Db.Righe) AggiungiRigaCliente(modello_, r);
    // Must be settled before AggiornaAbilitazioni, which enables the grid according to this
    // button. With an empty archive the choice falls back to entering a new client.
    RadioArchivio->setEnabled(!Db.Righe.empty());
    if (Db.Righe.empty()) RadioNuovo->setChecked(true);
    AggiornaAbilitazioni();
}

void TFormSelezionaCliente::AggiornaAbilitazioni() {
    const bool nuovo = RadioNuovo->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(EditNome), static_cast<QWidget*>(EditTelefono),
                       static_cast<QWidget*>(EditIndirizzo), static_cast<QWidget*>(EditNote),
                       static_cast<QWidget*>(CheckAggiungi)})
        w->setEnabled(nuovo);
    // The grid depends on whether the archive has clients and not on which option is checked. It
    // stays usable under "Nuovo Cliente" so that picking a row can switch the option.
    Griglia->setEnabled(RadioArchivio->isEnabled());
}

void TFormSelezionaCliente::Seleziona() {
    // The client is built in a local pointer and handed to cliente_ only at the end, so an early
    // return leaves the earlier result and Selezionato unchanged.
    auto c = std::make_unique<TCliente>();
    if (RadioNuovo->isChecked()) {
        const TRecordCliente r{EditNome->text(), EditTelefono->text(), EditIndirizzo->text(), EditNote->text()};
        TDbClienti::InCliente(r, *c);
        if (CheckAggiungi->isChecked()) {
            Db.Aggiungi(r);
            // A failed save is reported but does not stop the selection: the typed client is still
            // returned to the caller.
            if (!Db.Salva())
                MostraMessaggio(QStringLiteral("Impossibile salvare il database clienti"), mtErrore, mbOK);
        }
    } else {
        // Without a current row the first client is taken. If the grid has no rows, index 0 is
        // already past the end and the dialog stays open.
        int riga = Griglia->currentIndex().isValid() ? Griglia->currentIndex().row() : 0;
        if (riga >= modello_->rowCount()) return;
        TDbClienti::InCliente(RigaCliente(modello_, riga), *c);
    }
    cliente_ = std::move(c);
    Selezionato = true;
    accept();
}

// Moves the pointer out, so a second call returns null until Seleziona has succeeded again.
std::unique_ptr<TCliente> TFormSelezionaCliente::PrendiCliente() { return std::move(cliente_); }
