/*
 * Measures how much each condition of the current system cuts, and lists the results.
 * ApriRendimentoCondizioni saves the system's columns, has the condition manager run the
 * calculation behind a progress window, and opens the table on the list the manager leaves; the
 * columns come back on the way out. The table window runs no calculation itself: Esegui copies
 * ListaPunteggi into the model, and a double click opens the matching editor and copies the list
 * again. LocCondizionamenti must be set before the window is shown, or the table stays empty.
 */
#include "statistics/windows/TFormRendimentoCondizioni.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <algorithm>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "core/Colonne.h"
#include "core/FunzioniSistema.h"
#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/ServiziFinestre.h"
#include "system/T_Sistema.h"

namespace {
// Used for the label at construction and again by Esegui whenever the yield is counted in columns,
// so both show the same wording.
constexpr const char* TestoDefinizioneRendimento =
    "Rendimento di una condizione = incremento di colonne conseguente alla sua eliminazione";
}  // namespace

TFormRendimentoCondizioni::TFormRendimentoCondizioni(QWidget* parent) : QDialog(parent) {
    setObjectName("FormRendimentoCondizioni");
    setWindowTitle(QStringLiteral("Analisi del Rendimento delle Condizioni del Sistema"));
    setProperty("ContestoAiuto", 9999);
    StampaBtn = new QToolButton(this);
    StampaBtn->setObjectName("StampaBtn");
    StampaBtn->setText(QStringLiteral("Stampa"));
    StampaBtn->setToolTip(QStringLiteral("Stampa tabella"));
    StampaBtn->setAutoRaise(true);
    ExcelBtn = new QToolButton(this);
    ExcelBtn->setObjectName("ExcelBtn");
    ExcelBtn->setText(QStringLiteral("Excel"));
    ExcelBtn->setToolTip(QStringLiteral("Exporta in excel"));
    ExcelBtn->setAutoRaise(true);
    Label1 = new QLabel(QString::fromUtf8(TestoDefinizioneRendimento), this);
    Label1->setObjectName("Label1");
    OKBtn = new QPushButton(QStringLiteral("Chiudi"), this);
    OKBtn->setObjectName("OKBtn");
    HelpBtn = new QPushButton(QStringLiteral("&Aiuto"), this);
    HelpBtn->setObjectName("HelpBtn");
    // Four columns and no rows; the order matters, because Esegui builds each row in it and
    // DoppioClic reads the name from column 0.
    MemDataCond = new QStandardItemModel(0, 4, this);
    MemDataCond->setHorizontalHeaderLabels(
        {QStringLiteral("Condizione"), QStringLiteral("Tipo"), QStringLiteral("Rendim. (col.)"), QStringLiteral("Rendim. (%)")});
    GridCond = new QTableView(this);
    GridCond->setObjectName("GridCond");
    GridCond->setModel(MemDataCond);
    GridCond->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCond->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCond->setSelectionMode(QAbstractItemView::SingleSelection);
    GridCond->setColumnWidth(0, 250);
    GridCond->setColumnWidth(1, 140);
    GridCond->setColumnWidth(2, 100);
    GridCond->horizontalHeader()->setStretchLastSection(true);
    GridCond->setMinimumSize(620, 300);

    auto* l = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    alto->addWidget(StampaBtn);
    alto->addWidget(ExcelBtn);
    alto->addWidget(Label1, 1);
    l->addLayout(alto);
    l->addWidget(GridCond, 1);
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    basso->addWidget(OKBtn);
    basso->addWidget(HelpBtn);
    l->addLayout(basso);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(StampaBtn, &QToolButton::clicked, this,
            [this] { StampaTabella(GridCond, QStringLiteral("Stampa del rendimento delle condizioni")); });
    connect(ExcelBtn, &QToolButton::clicked, this,
            [this] { EsportaGrigliaSuFile(GridCond, true, CartellaDocumentiProduttore() + "/"); });
    // Only the row matters, so a double click on any cell of a condition opens its editor.
    connect(GridCond, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { DoppioClic(i.row()); });
}

// Spontaneous events, such as the window being restored after it was minimised, are left out, so
// the rows and the selection survive them. The extended names are brought up to date before Esegui
// reads the list.
void TFormRendimentoCondizioni::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    if (LocCondizionamenti) LocCondizionamenti->AggiornaNomiEstesi();
    Esegui();
}

// Rebuilds all rows from the manager's last results and can be called as often as needed. It
// removes the old rows even when there is no manager.
void TFormRendimentoCondizioni::Esegui() {
    // removeRows keeps the columns and the headings, which clear() would also throw away.
    MemDataCond->removeRows(0, MemDataCond->rowCount());
    if (!LocCondizionamenti) return;
    // An orthogonal system's yield counts the combinations of G numbers its
    // development tests, not columns.
    const int g = LocCondizionamenti->LunghezzaBaseRendimento;
    // A base length of 0, or one equal to the column length, means plain columns; any other
    // positive length changes both the label and the heading of the third column.
    const bool combinazioni = g > 0 && g != NumeriPerColonna;
    Label1->setText(combinazioni ? QStringLiteral("Rendimento di una condizione = incremento di combinazioni di %1 "
                                                  "numeri conseguente alla sua eliminazione")
                                       .arg(g)
                                 : QString::fromUtf8(TestoDefinizioneRendimento));
    // The model owns its heading items and deletes the one replaced here, so a new item at each
    // refill does not leak.
    MemDataCond->setHorizontalHeaderItem(
        2, new QStandardItem(combinazioni ? QStringLiteral("Rendim. (comb.)") : QStringLiteral("Rendim. (col.)")));
    // The share is over the base of every increment, the run's development
    // with every table.
    const int64_t colonne = LocCondizionamenti->ColonneBaseRendimento;
    const auto& lista = LocCondizionamenti->ListaPunteggi;
    for (size_t k = 0; k < lista.size(); ++k) {
        const TInfoCondizione& info = lista[k];
        QList<QStandardItem*> riga;
        auto* nome = new QStandardItem(info.Condizione.left(100));
        // Ties the row to its place in ListaPunteggi; DoppioClic uses this and not the displayed
        // name, which is cut to 100 characters.
        nome->setData(int(k), Qt::UserRole);  // Ind
        riga << nome << new QStandardItem(info.Tipo.left(40));
        auto* resa = new QStandardItem(FormattaIntero(info.Resa));
        resa->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* perc = new QStandardItem(
            colonne > 0 ? FormattaPercentuale(double(info.Resa) / double(colonne) * 100.0) : QString());
        perc->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        riga << resa << perc;
        MemDataCond->appendRow(riga);
    }
    if (MemDataCond->rowCount() > 0) GridCond->selectRow(0);
    // Every heading and the rows whole in the font in use.
    GridCond->setMinimumWidth(
            std::max(620, AdattaColonne(GridCond) + GridCond->verticalScrollBar()->sizeHint().width()));
}

// Opens the editor for the row: the condition object itself when the entry has one, otherwise the
// Super Link or the link window, told apart by the displayed name. ApriSuperlink and ApriLink are
// called only if they have been set.
void TFormRendimentoCondizioni::DoppioClic(int riga) {
    if (!LocCondizionamenti || riga < 0 || riga >= MemDataCond->rowCount()) return;
    const int k = MemDataCond->item(riga, 0)->data(Qt::UserRole).toInt();
    const auto& lista = LocCondizionamenti->ListaPunteggi;
    // Checked again against the list as it is now, since it may have changed after the table was
    // filled.
    if (k < 0 || size_t(k) >= lista.size()) return;
    if (T_Cond_Common* c = lista[size_t(k)].Oggetto) {
        c->Modifica();
    } else if (MemDataCond->item(riga, 0)->text() == QStringLiteral("Super Link")) {
        if (ApriSuperlink) ApriSuperlink();
    } else if (ApriLink) {
        ApriLink();
    }
    // The editor may have changed what the list says, so the rows are built again. That drops the
    // selection, and the next line restores it: rows are added in list order, so index k is also
    // row k.
    Esegui();
    if (k < MemDataCond->rowCount()) GridCond->selectRow(k);
}

// Deletes a window that Chiudi has not closed; after Chiudi the pointer is null and this does
// nothing.
TAvanzamentoRendimentoFinestra::~TAvanzamentoRendimentoFinestra() { delete finestra_; }

// Opens a fresh window, deleting any earlier one, so a second call without Chiudi in between leaks
// nothing. The maximum is at least 1 because Qt treats the range 0..0 as a busy indicator without
// progress.
void TAvanzamentoRendimentoFinestra::Apri(int massimo, const QString& testo) {
    delete finestra_;
    finestra_ = new QProgressDialog(testo, QStringLiteral("Annulla"), 0, std::max(1, massimo), padre_);
    finestra_->setObjectName("AvanzamentoRendimento");
    finestra_->setWindowTitle(QStringLiteral("Rendimento delle Condizioni"));
    LargaPerIlTitolo(finestra_);
    finestra_->setWindowModality(Qt::ApplicationModal);
    // Shown at once: by default Qt waits to see whether the work is long enough to deserve a
    // window.
    finestra_->setMinimumDuration(0);
    // With both switched off, reaching the maximum neither hides nor resets the window; it stays
    // until Chiudi.
    finestra_->setAutoClose(false);
    finestra_->setAutoReset(false);
    finestra_->setValue(0);
}

// Positions past the maximum are held at it. Without a window the call does nothing.
void TAvanzamentoRendimentoFinestra::Posiziona(int posizione) {
    if (finestra_) finestra_->setValue(std::min(posizione, finestra_->maximum()));
}

// The calculation runs in the window's own thread, so a click on "Annulla" is seen only when
// events are processed here. A long run has to call this regularly, both to be stopped and to keep
// the window drawn.
bool TAvanzamentoRendimentoFinestra::Annullato() {
    QApplication::processEvents();
    return finestra_ && finestra_->wasCanceled();
}

void TAvanzamentoRendimentoFinestra::Chiudi() {
    // Deleted, not hidden: a progress window never shown yet would show
    // itself when its own timer fires, over the result and modal.
    delete finestra_;
    // Set to null because Posiziona, Annullato and the destructor all use the pointer to tell
    // whether a window exists.
    finestra_ = nullptr;
}

// Returns true once the results window has been shown and closed, false when there is no system or
// manager or when the calculation does not succeed. Without a progress object from the caller it
// uses a window of its own.
bool ApriRendimentoCondizioni(QWidget* padre, T_AvanzamentoRendimento* avanzamento) {
    T_Sistema* s = SistemaCorrente;
    T_GestoreCondizionamenti* g = GestoreCondizionamenti;
    if (!s || !g) return false;
    // The yield run develops the system again per table: its columns come
    // back whatever happens.
    T_GestoreListaColonne salvate;
    // A full copy of the list, not a pointer, because the run writes over the system's own
    // columns.
    salvate.Copia(*s->Colonne);
    const bool sviluppato = s->Sviluppato;
    const int64_t conteggio = s->UltimoConteggio;
    FinestraPrincipale().PallaStop();
    // Runs on every way out from here, including the early return after a failed calculation. It
    // is declared before the progress and results windows and so acts after both are destroyed:
    // while the table is open, the system still holds the state the run left. PallaStart matches
    // the PallaStop just above.
    const auto rimetti = qScopeGuard([&] {
        s->Colonne->Copia(salvate);
        s->Sviluppato = sviluppato;
        s->UltimoConteggio = conteggio;
        FinestraPrincipale().PallaStart();
    });
    TAvanzamentoRendimentoFinestra propria(padre);
    if (!g->CalcolaRendimento(s->PerCondizionamenti(), avanzamento ? avanzamento : &propria)) return false;
    TFormRendimentoCondizioni f(padre);
    // The window borrows these objects and must have them before it is shown, since its show event
    // already reads LocCondizionamenti.
    f.LocCondizionamenti = g;
    f.LocGestoreSuperLink = GestoreSuperlink;
    f.LocSistema = s;
    f.LocLink = GestoreLink;
    f.Hlp_Resa = 9999;
    EseguiModale(f);
    return true;
}
