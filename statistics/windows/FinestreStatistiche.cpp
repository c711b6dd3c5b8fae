/*
 * Provides the base on which the list windows are built: a table model, a sorting proxy over it,
 * and a dialog with grid and buttons. Values are stored raw in the model, formatted only for
 * display and sorted by their raw form. Two row numberings coexist: the grid works in proxy rows,
 * while the row functions here return source rows that can be passed to Modello->Riga. The file
 * also holds the shared steps for copying numbers into the forecast, sending a table to Excel and
 * choosing the rows to export.
 */
#include "statistics/windows/FinestreStatistiche.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QScreen>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/windows/AnteprimaStampa.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TExcel.h"
#include "core/TmmPrinter.h"
#include "core/windows/Stampanti.h"
#include "statistics/RigheEventi.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/Stampanti.h"
#include "system/T_Sistema.h"

TModelloRighe::TModelloRighe(QStringList intestazioni, QObject* parent)
    : QAbstractTableModel(parent), intestazioni_(std::move(intestazioni)) {}

// Replaces the whole table in one reset. Views lose their selection, so callers select a row again
// afterwards; the reset also sets off the window's width adjustment.
void TModelloRighe::ImpostaRighe(std::vector<std::vector<QVariant>> righe) {
    beginResetModel();
    righe_ = std::move(righe);
    endResetModel();
}

void TModelloRighe::ImpostaIntestazione(int colonna, const QString& testo) {
    if (colonna < 0 || colonna >= intestazioni_.size()) return;
    intestazioni_[colonna] = testo;
    emit headerDataChanged(Qt::Horizontal, colonna, colonna);
}

// A valid parent means a cell, and cells have no children in a flat table, hence 0.
int TModelloRighe::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(righe_.size()); }
int TModelloRighe::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(intestazioni_.size()); }

QVariant TModelloRighe::data(const QModelIndex& i, int ruolo) const {
    if (!i.isValid() || size_t(i.row()) >= righe_.size()) return {};
    const auto& riga = righe_[size_t(i.row())];
    // A row may be shorter than the header list; its missing cells are empty values, not an access
    // past the end.
    const QVariant v = size_t(i.column()) < riga.size() ? riga[size_t(i.column())] : QVariant();
    switch (ruolo) {
    case Qt::DisplayRole:
        // Only doubles are formatted, so integers and texts show as they are. The unrounded value
        // stays available through Qt::UserRole.
        if (v.typeId() == QMetaType::Double) return FormattaDecimale(v.toDouble(), 2);
        return v;
    case Qt::UserRole:
        return v;
    case Qt::BackgroundRole:
        if (SfondoCella) {
            const QColor c = SfondoCella(i.row(), i.column());
            if (c.isValid()) return c;
        }
        return {};
    case Qt::ForegroundRole:
        // A coloured background wins over the red highlight: its text is black even in column 0.
        if (SfondoCella && SfondoCella(i.row(), i.column()).isValid()) return QColor(Qt::black);
        if (i.column() == 0 && Evidenziata && Evidenziata(i.row())) return QColor(Qt::red);
        return {};
    case Qt::TextAlignmentRole:
        // Texts are centred; numbers, and empty cells too, go to the right.
        return v.typeId() == QMetaType::QString ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TModelloRighe::headerData(int sezione, Qt::Orientation o, int ruolo) const {
    if (ruolo != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return sezione < intestazioni_.size() ? intestazioni_[sezione] : QVariant();
    // Source rows count from 0 and their labels from 1.
    return sezione + 1;
}

namespace {
// The rows' numbers: the header's size from its first and last sections only
// (the numbers grow with the row), kept until the rows or the font change,
// instead of measuring two hundred of them at every layout.
class TIntestazioneRighe : public QHeaderView {
public:
    explicit TIntestazioneRighe(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}
    QSize sizeHint() const override {
        const int n = count();
        // An empty header is not cached, so the first real rows are measured when they arrive.
        if (n == 0) return QHeaderView::sizeHint();
        if (n != righe_ || font() != carattere_) {
            // With 90 rows only the sections labelled 1 and 90 are measured, and the larger size
            // serves for all.
            misura_ = sectionSizeFromContents(0).expandedTo(sectionSizeFromContents(n - 1));
            righe_ = n;
            carattere_ = font();
        }
        return misura_;
    }

private:
    mutable QSize misura_;
    // Starts at -1, which no count can equal, so the first call with rows measures them.
    mutable int righe_ = -1;
    mutable QFont carattere_;
};
}  // namespace

// Builds model, proxy, grid and buttons in that order. Derived constructors rely on all of them
// being in place, and insert their own controls by position into Colonna and Pulsanti.
TFormListaStatistica::TFormListaStatistica(const QStringList& intestazioni, QWidget* parent) : QDialog(parent) {
    Modello = new TModelloRighe(intestazioni, this);
    Ordine = new QSortFilterProxyModel(this);
    Ordine->setSourceModel(Modello);
    // Sorting on the displayed text would put "10,00" before "9,00"; the raw values compare as
    // numbers.
    Ordine->setSortRole(Qt::UserRole);
    Griglia = new QTableView(this);
    Griglia->setObjectName("Griglia");
    // Replaced before the section size is set below, because that setting belongs to the header
    // object in use.
    Griglia->setVerticalHeader(new TIntestazioneRighe(Griglia));
    Griglia->setModel(Ordine);
    Griglia->setSortingEnabled(true);
    // Enabling sorting sorts the grid at once by the header's current section. Column -1 takes
    // that back, so rows first appear in the order they were loaded.
    Griglia->sortByColumn(-1, Qt::AscendingOrder);
    Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    Griglia->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Griglia->verticalHeader()->setDefaultSectionSize(20);
    Griglia->horizontalHeader()->setDefaultSectionSize(80);
    AdattaColonneAlModello(Griglia);
    Colonna = new QVBoxLayout(this);
    Colonna->addWidget(Griglia, 1);
    Pulsanti = new QHBoxLayout;
    Colonna->addLayout(Pulsanti);
    BtnStampa = new QPushButton(QStringLiteral("Stampa tabella"), this);
    BtnExcel = new QPushButton(QStringLiteral("Esporta in excel"), this);
    BtnChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    BtnStampa->setObjectName("BtnStampa");
    BtnExcel->setObjectName("BtnExcel");
    BtnChiudi->setObjectName("BtnChiudi");
    Pulsanti->addWidget(BtnStampa);
    Pulsanti->addWidget(BtnExcel);
    Pulsanti->addStretch();
    Pulsanti->addWidget(BtnChiudi);
    // Reads TitoloStampa at the click, so windows can change the title along with their data.
    connect(BtnStampa, &QPushButton::clicked, this, [this] { StampaTabella(Griglia, TitoloStampa); });
    connect(BtnExcel, &QPushButton::clicked, this, [this] { EsportaGrigliaSuFile(Griglia, true, CartellaDocumenti()); });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 480);
    // Once the rows are in and the columns fitted, wide enough to show every
    // column, within the screen.
    connect(Modello, &QAbstractItemModel::modelReset, this, [this] {
        // The connection is queued, so this runs after the loading code has returned and also
        // measures with a font set after ImpostaRighe.
        const QMargins m = Colonna->contentsMargins();
        const int serve = AdattaColonne(Griglia) + Griglia->verticalScrollBar()->sizeHint().width() + m.left() + m.right();
        const QScreen* schermo = screen();
        const int massimo = schermo ? schermo->availableGeometry().width() : serve;
        // Only widens, never narrows. From 560, a need of 700 gives 700; a need of 2500 on a
        // screen 1920 wide gives 1920.
        if (width() < serve) resize(std::min(serve, massimo), height());
    }, Qt::QueuedConnection);
}

std::vector<int> TFormListaStatistica::RigheInOrdine() const {
    std::vector<int> r;
    r.reserve(size_t(Ordine->rowCount()));
    for (int i = 0; i < Ordine->rowCount(); ++i) r.push_back(Ordine->mapToSource(Ordine->index(i, 0)).row());
    return r;
}

// Sorts by grid position before mapping to source rows, because selectedRows promises no order:
// rows picked as 4 then 1 come back as the source rows of 1 and 4.
std::vector<int> TFormListaStatistica::RigheSelezionate() const {
    std::vector<int> proxy;
    for (const QModelIndex& i : Griglia->selectionModel()->selectedRows()) proxy.push_back(i.row());
    std::sort(proxy.begin(), proxy.end());
    std::vector<int> r;
    for (int p : proxy) r.push_back(Ordine->mapToSource(Ordine->index(p, 0)).row());
    return r;
}

int TFormListaStatistica::RigaCorrente() const {
    const QModelIndexList selezione = Griglia->selectionModel()->selectedRows();
    // A single selected row takes precedence over the current cell, which may sit on a row that is
    // no longer selected.
    if (selezione.size() == 1) return Ordine->mapToSource(selezione.first()).row();
    const QModelIndex i = Griglia->currentIndex();
    return i.isValid() ? Ordine->mapToSource(i).row() : -1;
}

void TFormListaStatistica::SelezionaPrima() {
    if (Ordine->rowCount() > 0) Griglia->selectRow(0);
    // Called explicitly because a model reset clears the selection without emitting
    // selectionChanged; with an empty table the button would otherwise keep its old state.
    AggiornaDettagli();
}

// Call it once for a window: each call adds a button and another set of connections. The grid's
// model must already be set, since the selection model connected here belongs to it.
void TFormListaStatistica::AggiungiDettagli(std::function<void(int)> dettagli) {
    dettagli_ = std::move(dettagli);
    BtnDettagli = new QPushButton(QStringLiteral("Dettagli"), this);
    BtnDettagli->setObjectName("BtnDettagli");
    Pulsanti->insertWidget(2, BtnDettagli);
    connect(BtnDettagli, &QPushButton::clicked, this, [this] {
        // The button passes the current source row, and -1 is held back so that the callback never
        // has to deal with it.
        if (RigaCorrente() >= 0) dettagli_(RigaCorrente());
    });
    connect(Griglia, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // The clicked index is a proxy one and must be mapped before the callback uses it on the
        // model.
        if (i.isValid()) dettagli_(Ordine->mapToSource(i).row());
    });
    connect(Griglia->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { AggiornaDettagli(); });
}

void TFormListaStatistica::AggiornaDettagli() {
    // BtnDettagli stays null in windows without details, and SelezionaPrima calls this in those
    // too.
    if (BtnDettagli) BtnDettagli->setEnabled(Griglia->selectionModel()->selectedRows().size() == 1);
}

// Any answer other than Yes keeps the numbers already there and merges the new ones in. Without a
// current system it does nothing, not even ask.
void CopiaNelPronostico(const TCombinazione& numeri) {
    if (!SistemaCorrente) return;
    TCombinazione& p = SistemaCorrente->Pronostico;
    const bool azzera = MostraMessaggio(QStringLiteral("Voui azzerare il pronostico prima di inserire i numeri ?"),
                                        mtConferma, mbSiNo) == mrSi;
    if (azzera) p.Azzera();
    p.Unisci(numeri);
    // Sorted after the merge, so that old and new numbers end up in one order.
    p.Ordina();
    MostraMessaggio(azzera ? QStringLiteral("I numeri sono stati copiati nel pronostico.")
                           : QStringLiteral("I numeri sono stati aggiunti al pronostico."),
                    mtInformazione, mbOK);
    FinestraPrincipale().ImpostaTutto();
}

// The order is a contract with the windows that show these rows: IC must stay at index 5, where
// their highlighting reads it.
std::vector<QVariant> ValoriRiga(const TRigaStatistica& r, int recId) {
    return {r.NA, r.Uscite, r.Frequenza, r.RitardoAttuale, r.RitardoMassimo, r.IC, recId};
}

bool ConfermaStampanteDialogo(QPrinter& stampante, QWidget* padre) {
    return ConfermaStampa(stampante, padre);
}

// Runs the caller's scrivi inside one batch. An EErroreExcel thrown at any step, scrivi included,
// skips the rest and turns into a false result.
bool TrasferisciInExcel(QWidget* finestra, TExcel& excel, const std::function<void(TExcel&)>& scrivi) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool riuscita = true;
    try {
        // An Excel object that is already connected is used again.
        if (!excel.Connected()) excel.Connect();
        excel.Exec(QStringLiteral("[New(1)]"));
        finestra->setEnabled(false);
        excel.StartBatch(1, 1);
        scrivi(excel);
        excel.EndBatch();
    } catch (const EErroreExcel&) {
        riuscita = false;
    }
    // The clean-up is outside the try block, so it runs after success and after a caught error.
    // The window and the cursor are restored before the message appears, so the user can answer it
    // normally.
    excel.DropBatch();
    finestra->setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (!riuscita) MostraMessaggio(QStringLiteral("Impossibile avviare Excel"), mtErrore, mbOK);
    return riuscita;
}

TRigheDaEsportare::TRigheDaEsportare(const QString& titolo, const QString& selezionate, const QString& iniziale,
                                     const QString& finale, QWidget* parent)
    : QGroupBox(titolo, parent) {
    auto* g = new QGridLayout(this);
    RadioSelezionate = new QRadioButton(selezionate, this);
    RadioIntervallo = new QRadioButton(QStringLiteral("Specifica l'intervallo"), this);
    RigaIniziale = new QSpinBox(this);
    RigaFinale = new QSpinBox(this);
    RigaIniziale->setObjectName("RigaIniziale");
    RigaFinale->setObjectName("RigaFinale");
    g->addWidget(RadioSelezionate, 0, 0, 1, 2);
    g->addWidget(RadioIntervallo, 1, 0, 1, 2);
    g->addWidget(new QLabel(iniziale, this), 2, 0);
    g->addWidget(RigaIniziale, 2, 1);
    g->addWidget(new QLabel(finale, this), 3, 0);
    g->addWidget(RigaFinale, 3, 1);
    connect(RadioIntervallo, &QRadioButton::toggled, this, [this](bool v) {
        RigaIniziale->setEnabled(v);
        RigaFinale->setEnabled(v);
    });
    auto limiti = [this] {
        // Moves the start, never the end: with 8 to 5 the start becomes 5. setValue triggers this
        // again, but the values are then equal and it stops.
        if (changeEnabled_ && RigaIniziale->value() > RigaFinale->value()) RigaIniziale->setValue(RigaFinale->value());
    };
    connect(RigaIniziale, &QSpinBox::valueChanged, this, limiti);
    connect(RigaFinale, &QSpinBox::valueChanged, this, limiti);
}

void TRigheDaEsportare::Prepara(const TFormListaStatistica& lista) {
    // Holds back the correction while ranges and values are set one at a time, as the halfway
    // states may have the start above the end.
    changeEnabled_ = false;
    const bool selezione = !lista.RigheSelezionate().empty();
    RadioSelezionate->setEnabled(selezione);
    (selezione ? RadioSelezionate : RadioIntervallo)->setChecked(true);
    const int righe = lista.Modello->rowCount();
    RigaIniziale->setRange(1, std::max(1, righe));
    RigaFinale->setRange(1, std::max(1, righe));
    RigaIniziale->setValue(1);
    // An empty list gives the range 1 to 1, and the 0 set here is raised to 1 by the spin box;
    // Righe still returns nothing in that case.
    RigaFinale->setValue(righe);
    // Set directly, because toggled fires only on a change and the radio button may already have
    // been in this state.
    RigaIniziale->setEnabled(RadioIntervallo->isChecked());
    RigaFinale->setEnabled(RadioIntervallo->isChecked());
    changeEnabled_ = true;
}

std::vector<int> TRigheDaEsportare::Righe(const TFormListaStatistica& lista) const {
    if (!RadioIntervallo->isChecked()) return lista.RigheSelezionate();
    const std::vector<int> ordine = lista.RigheInOrdine();
    std::vector<int> r;
    // Positions count from 1 and the vector from 0, so 2 to 4 reads elements 1, 2 and 3. The bound
    // on the size ends the loop at once for an empty list.
    for (int i = RigaIniziale->value(); i <= RigaFinale->value() && i <= int(ordine.size()); ++i)
        r.push_back(ordine[size_t(i - 1)]);
    return r;
}
