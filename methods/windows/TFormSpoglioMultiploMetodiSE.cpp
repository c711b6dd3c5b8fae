/*
 * Runs a set of stored methods over a range of past draws and reports their wins and returns.
 * ElencaCartella fills the list of files, Elabora hands the selected ones to EseguiSpoglioMultiplo
 * and writes the results to the flat wins table and the returns tables, and Raggruppa builds the
 * visible tree from the flat table. The flat table is therefore the source for grouping, printing
 * and export. During a run the window still handles events, so inCorso_ blocks a second run and a
 * close, while annulla_ carries the request to stop.
 */
#include "methods/windows/TFormSpoglioMultiploMetodiSE.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <thread>

#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/NomiFile.h"
#include "core/Numerici.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/ServiziFinestre.h"
#include "methods/TMetodo.h"
#include "methods/TSpoglioMultiplo.h"
#include "methods/windows/DateArchivio.h"

namespace {
// For amounts and percentages: a minus sign anywhere in the text turns the cell red. Names and
// dates go through Testo instead, since a hyphen in them would colour the cell too.
QStandardItem* Voce(const QString& t) {
    auto* it = new QStandardItem(t);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    if (t.contains(QLatin1Char('-'))) it->setBackground(QColor(Qt::red));
    return it;
}
QStandardItem* Testo(const QString& t) {
    auto* it = new QStandardItem(t);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}
// The view does not take ownership of the model; the models here are children of the dialog.
QTableView* Tabella(QWidget* p, const char* nome, QStandardItemModel* m) {
    auto* v = new QTableView(p);
    v->setObjectName(nome);
    v->setModel(m);
    v->verticalHeader()->hide();
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}
}  // namespace

// The sign goes before the euro symbol, so the number is formatted from its absolute value. Losses
// under half a cent lose the minus, so they are not shown as a negative zero: -12.5 starts with
// "-€ ", -0.004 with "€ ". Voce relies on this minus for its colour.
QString TestoEuro(double v) {
    const QString s = FormattaImporto(std::abs(v));
    return (v < 0 && std::abs(v) >= 0.005 ? QStringLiteral("-€ ") : QString::fromUtf8("€ ")) + s;
}

// Builds the three pages and the bottom bar. The signals of the lists and check boxes are
// connected at the end, after their starting values are set, so that the filling does not start a
// listing or a grouping.
TFormSpoglioMultiploMetodiSE::TFormSpoglioMultiploMetodiSE(QWidget* parent)
    : QDialog(parent), SpoglioMetodo(std::make_unique<TMetodo>()) {
    setObjectName("FormSpoglioMultiploMetodiSE");
    setWindowTitle(QStringLiteral("Spoglio multiplo dei metodi"));
    setProperty("ContestoAiuto", 153);
    setProperty("HelpContext", 153);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* l = new QVBoxLayout(this);
    Pagine = new QTabWidget(this);
    Pagine->setObjectName("Pagine");
    l->addWidget(Pagine, 1);

    // Page 1
    auto* p1 = new QWidget(this);
    auto* l1 = new QVBoxLayout(p1);
    auto* gm = new QGroupBox(QStringLiteral("Metodi contenuti nella cartella"), p1);
    auto* lgm = new QVBoxLayout(gm);
    auto* riga = new QHBoxLayout();
    LabelCartella = new QLabel(gm);
    LabelCartella->setObjectName("LabelCartella");
    SelezionaTuttiBtn = new QToolButton(gm);
    SelezionaTuttiBtn->setText(QStringLiteral("Seleziona tutti"));
    AzzeraBtn = new QToolButton(gm);
    AzzeraBtn->setText(QStringLiteral("Azzera"));
    riga->addWidget(LabelCartella, 1);
    riga->addWidget(SelezionaTuttiBtn);
    riga->addWidget(AzzeraBtn);
    lgm->addLayout(riga);
    ModelloMetodi = new QStandardItemModel(0, 1, this);
    ModelloMetodi->setHorizontalHeaderLabels({QStringLiteral("Metodo")});
    GrigliaMetodi = Tabella(gm, "GrigliaMetodi", ModelloMetodi);
    GrigliaMetodi->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode each click toggles a row, so several methods can be picked without holding a
    // key.
    GrigliaMetodi->setSelectionMode(QAbstractItemView::MultiSelection);
    GrigliaMetodi->horizontalHeader()->setStretchLastSection(true);
    lgm->addWidget(GrigliaMetodi, 1);
    auto* riga2 = new QHBoxLayout();
    SelCartellaBtn = new QPushButton(QStringLiteral("Sel. Cartella"), gm);
    CheckSottocartelle = new QCheckBox(QStringLiteral("Includi i metodi contenuti nelle sottocartelle"), gm);
    CheckSottocartelle->setObjectName("CheckSottocartelle");
    CheckSottocartelle->setChecked(true);
    riga2->addWidget(SelCartellaBtn);
    riga2->addWidget(CheckSottocartelle);
    riga2->addStretch();
    lgm->addLayout(riga2);
    l1->addWidget(gm, 1);
    auto* ge = new QGroupBox(
        QStringLiteral("Estrazioni da prendere in esame nella ricerca vincite e nell'analisi del rendimento"), p1);
    auto* lge = new QHBoxLayout(ge);
    DataIniziale = new QComboBox(ge);
    DataFinale = new QComboBox(ge);
    DataIniziale->setObjectName("DataIniziale");
    DataFinale->setObjectName("DataFinale");
    RiempiDateArchivio(*DataIniziale, ArchivioEstrazioni);
    RiempiDateArchivio(*DataFinale, ArchivioEstrazioni);
    // Starts with the last 104 dates: of 1000 entries, index 896 up to 999. With fewer than 104,
    // max keeps the index at 0 and the range covers the whole list.
    DataIniziale->setCurrentIndex(std::max(0, DataIniziale->count() - 104));
    DataFinale->setCurrentIndex(DataFinale->count() - 1);
    lge->addWidget(new QLabel(QStringLiteral("Data iniziale"), ge));
    lge->addWidget(DataIniziale);
    lge->addWidget(new QLabel(QStringLiteral("Data finale"), ge));
    lge->addWidget(DataFinale);
    lge->addStretch();
    l1->addWidget(ge);
    Pagine->addTab(p1, QStringLiteral("Selezione dei Metodi e dell'intervallo storico"));

    // Page 2
    auto* p2 = new QWidget(this);
    auto* l2 = new QVBoxLayout(p2);
    auto* r2 = new QHBoxLayout();
    auto* stampa2 = new QPushButton(QStringLiteral("Stampa tabella"), p2);
    auto* excel2 = new QPushButton(QStringLiteral("Exporta in excel"), p2);
    RaggruppaPer = new QComboBox(p2);
    RaggruppaPer->setObjectName("RaggruppaPer");
    // The first six entries follow the order of the table columns, as Raggruppa uses the index as
    // a column number; the seventh, index 6, means no grouping. A new column or entry must keep
    // this match.
    RaggruppaPer->addItems({QStringLiteral("Data vincita"), QStringLiteral("Metodo"), QStringLiteral("Data pronostico"),
                            QStringLiteral("Giocata"), QStringLiteral("Numeri"), QStringLiteral("Esito"),
                            QStringLiteral("Nessuno")});
    RaggruppaPer->setCurrentIndex(1);
    CheckDatiEspansi = new QCheckBox(QStringLiteral("Dati espansi"), p2);
    CheckDatiEspansi->setChecked(true);
    r2->addWidget(stampa2);
    r2->addWidget(excel2);
    r2->addWidget(new QLabel(QStringLiteral("Raggruppa per"), p2));
    r2->addWidget(RaggruppaPer);
    r2->addWidget(CheckDatiEspansi);
    r2->addStretch();
    l2->addLayout(r2);
    const QStringList colonne{QStringLiteral("Data"), QStringLiteral("Metodo"), QStringLiteral("Pron. del"),
                              QStringLiteral("G."), QStringLiteral("N. Vinc."), QStringLiteral("Esito")};
    ModelloVincite = new QStandardItemModel(0, 6, this);
    ModelloVincite->setHorizontalHeaderLabels(colonne);
    // One row for each win, without groups. Elabora writes here and Raggruppa copies from here
    // into ModelloVincite.
    ModelloVincitePiatto = new QStandardItemModel(0, 6, this);
    ModelloVincitePiatto->setHorizontalHeaderLabels(colonne);
    GrigliaVincite = new QTreeView(p2);
    GrigliaVincite->setObjectName("GrigliaVincite");
    GrigliaVincite->setModel(ModelloVincite);
    GrigliaVincite->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // After the branches open, once: the tree emits this for each branch
    // while it lays out its rows, and measuring the columns then would lay
    // them out again under it.
    auto* riadatta = new QTimer(this);
    riadatta->setSingleShot(true);
    riadatta->setInterval(0);
    connect(riadatta, &QTimer::timeout, this, [this] { AdattaColonne(GrigliaVincite); });
    connect(GrigliaVincite, &QTreeView::expanded, riadatta, qOverload<>(&QTimer::start));
    GrigliaVincitePiatta = Tabella(p2, "GrigliaVincitePiatta", ModelloVincitePiatto);
    // Stays hidden: it serves the print and export buttons, which need plain rows instead of the
    // tree.
    GrigliaVincitePiatta->hide();
    l2->addWidget(GrigliaVincite, 1);
    Pagine->addTab(p2, QStringLiteral("Report Vincite"));

    // Page 3
    auto* p3 = new QWidget(this);
    auto* l3 = new QVBoxLayout(p3);
    auto* r3 = new QHBoxLayout();
    auto* excel3 = new QPushButton(QStringLiteral("Exporta in excel"), p3);
    auto* stampa3 = new QPushButton(QStringLiteral("Stampa tabella"), p3);
    r3->addWidget(excel3);
    r3->addWidget(stampa3);
    r3->addStretch();
    l3->addLayout(r3);
    auto* gr = new QGroupBox(QStringLiteral("Rendimento complessivo dei metodi"), p3);
    auto* lgr = new QVBoxLayout(gr);
    ModelloRendimenti = new QStandardItemModel(0, 5, this);
    ModelloRendimenti->setHorizontalHeaderLabels({QStringLiteral("Metodo"), QStringLiteral("Cap. Inv."),
                                                  QStringLiteral("Vincite"), QStringLiteral("Utile netto"),
                                                  QStringLiteral("Rend. %")});
    GrigliaRendimenti = Tabella(gr, "GrigliaRendimenti", ModelloRendimenti);
    lgr->addWidget(GrigliaRendimenti, 1);
    ModelloTotale = new QStandardItemModel(0, 4, this);
    ModelloTotale->setHorizontalHeaderLabels({QStringLiteral("Cap. Inv."), QStringLiteral("Vincite"),
                                              QStringLiteral("Utile netto"), QStringLiteral("Rend. %")});
    GrigliaTotale = Tabella(gr, "GrigliaTotale", ModelloTotale);
    GrigliaTotale->setFixedHeight(60);
    lgr->addWidget(GrigliaTotale);
    l3->addWidget(gr, 1);
    Pagine->addTab(p3, QStringLiteral("Analisi Complessiva"));

    auto* basso = new QHBoxLayout();
    ElaboraBtn = new QPushButton(QStringLiteral("Elabora"), this);
    ElaboraBtn->setObjectName("ElaboraBtn");
    AiutoBtn = new QPushButton(QStringLiteral("&Aiuto"), this);
    LabelMetodo = new QLabel(this);
    LabelMetodo->setObjectName("LabelMetodo");
    Gauge = new QProgressBar(this);
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    AnnullaBtn = new QPushButton(QStringLiteral("Annulla"), this);
    AnnullaBtn->setObjectName("AnnullaBtn");
    AnnullaBtn->setEnabled(false);
    ChiudiBtn = new QPushButton(QStringLiteral("&Chiudi"), this);
    basso->addWidget(ElaboraBtn);
    basso->addWidget(AiutoBtn);
    basso->addWidget(LabelMetodo);
    basso->addWidget(Gauge, 1);
    basso->addWidget(AnnullaBtn);
    basso->addWidget(ChiudiBtn);
    l->addLayout(basso);
    resize(820, 600);
    // A provisional value; the first showEvent replaces it with the folder kept in the
    // configuration, if that still exists.
    CurrentCartella = CartellaMetodi();
    // Ends the wait cursor set at the top; each override needs its own restore, or the cursor
    // would stay busy for the whole program.
    QApplication::restoreOverrideCursor();

    connect(ElaboraBtn, &QPushButton::clicked, this, &TFormSpoglioMultiploMetodiSE::Elabora);
    connect(ChiudiBtn, &QPushButton::clicked, this, &QDialog::close);
    // Only raises the flag. The click arrives during a run because the progress callback in
    // Elabora processes events.
    connect(AnnullaBtn, &QPushButton::clicked, this, [this] { annulla_ = true; });
    connect(SelezionaTuttiBtn, &QToolButton::clicked, GrigliaMetodi, &QTableView::selectAll);
    connect(AzzeraBtn, &QToolButton::clicked, GrigliaMetodi, &QTableView::clearSelection);
    connect(SelCartellaBtn, &QPushButton::clicked, this, &TFormSpoglioMultiploMetodiSE::SelezionaCartella);
    // Before the first showing there is no listing to refresh, and showEvent makes the first one
    // itself.
    connect(CheckSottocartelle, &QCheckBox::toggled, this, [this] {
        if (mostrato_) ElencaCartella();
    });
    // A start later than the end is pulled back to it: choosing 50 with the end at 40 gives 40.
    // The inner call fires this handler again, which then finds the two equal and stops.
    connect(DataIniziale, &QComboBox::currentIndexChanged, this, [this] {
        if (DataIniziale->currentIndex() > DataFinale->currentIndex()) DataIniziale->setCurrentIndex(DataFinale->currentIndex());
    });
    connect(RaggruppaPer, &QComboBox::currentIndexChanged, this, &TFormSpoglioMultiploMetodiSE::Raggruppa);
    // Opens or closes the branches already there, without rebuilding the tree.
    connect(CheckDatiEspansi, &QCheckBox::toggled, this, [this](bool e) {
        if (e)
            GrigliaVincite->expandAll();
        else
            GrigliaVincite->collapseAll();
    });
    connect(stampa2, &QPushButton::clicked, this,
            [this] { StampaTabella(GrigliaVincitePiatta, QStringLiteral("Vincite realizzate dai metodi")); });
    connect(excel2, &QPushButton::clicked, this, [this] { EsportaGrigliaSuFile(GrigliaVincitePiatta, true, CartellaDocumenti()); });
    connect(stampa3, &QPushButton::clicked, this, [this] { StampaTabella(GrigliaRendimenti, QStringLiteral("Rendimento dei metodi")); });
    connect(excel3, &QPushButton::clicked, this, [this] { EsportaGrigliaSuFile(GrigliaRendimenti, true, CartellaDocumenti()); });
}

// Defined here because deleting SpoglioMetodo needs the complete TMetodo type.
TFormSpoglioMultiploMetodiSE::~TFormSpoglioMultiploMetodiSE() = default;

// The listing is made once, at the first real showing, and not in the constructor, because it can
// open a message box when the folder has no methods. Later showings keep the list and the
// selection.
void TFormSpoglioMultiploMetodiSE::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (mostrato_ || e->spontaneous()) return;
    mostrato_ = true;
    const QString scelta = ConfigurazioneProgramma ? ConfigurazioneProgramma->CartellaRicercaMetodi : QString();
    CurrentCartella = !scelta.isEmpty() && QDir(scelta).exists() ? scelta : CartellaMetodi();
    ElencaCartella();
}

// While a run is active, closing only asks it to stop and the window stays open: Elabora is still
// on the call stack and goes on using the members and widgets. The user closes again once it has
// ended.
void TFormSpoglioMultiploMetodiSE::done(int r) {
    if (inCorso_) {
        annulla_ = true;
        return;
    }
    QDialog::done(r);
}

bool TFormSpoglioMultiploMetodiSE::ChiediCartella(QString& cartella) {
    // The leading :: is needed: without it the name would find the member SelezionaCartella, which
    // calls this method.
    return ::SelezionaCartella(cartella, QStringLiteral("Selezionare la cartella contenente i metodi"), true);
}

// The dialog works on a copy of the path, so a cancel leaves the current folder, the list and the
// configuration as they were.
void TFormSpoglioMultiploMetodiSE::SelezionaCartella() {
    QString c = CurrentCartella;
    if (!ChiediCartella(c)) return;
    CurrentCartella = c;
    ElencaCartella();
    if (ConfigurazioneProgramma) ConfigurazioneProgramma->CartellaRicercaMetodi = c;
}

// Row r of the grid stands for NomiMetodi[r], and Elabora turns selected rows into files through
// that match. Sorting or filtering the model alone would make it run the wrong methods.
void TFormSpoglioMultiploMetodiSE::ElencaCartella() {
    ElencoFileRicorsivo(CurrentCartella, QStringLiteral("mse"), CheckSottocartelle->isChecked(), NomiMetodi);
    LabelCartella->setText(CurrentCartella);
    ModelloMetodi->removeRows(0, ModelloMetodi->rowCount());
    for (const QString& f : NomiMetodi) ModelloMetodi->appendRow(Testo(QDir(CurrentCartella).relativeFilePath(f)));
    if (NomiMetodi.isEmpty())
        MostraMessaggio(QStringLiteral("La cartella selezionata non contiene metodi"), mtInformazione, mbOK);
}

// Collects the selected files, runs them, then shows messages, wins, returns and totals. The run
// itself blocks this method, while the progress callback keeps the window alive. Results are
// written only after it returns, so the tables stay empty meanwhile.
void TFormSpoglioMultiploMetodiSE::Elabora() {
    // Events are processed during the run, so this method could be entered again before the first
    // call has ended.
    if (inCorso_) return;
    ModelloVincitePiatto->removeRows(0, ModelloVincitePiatto->rowCount());
    ModelloRendimenti->removeRows(0, ModelloRendimenti->rowCount());
    ModelloTotale->removeRows(0, ModelloTotale->rowCount());
    QList<int> righe;
    for (const QModelIndex& i : GrigliaMetodi->selectionModel()->selectedRows()) righe << i.row();
    // The selection model promises no order for its rows; sorting makes the methods run and appear
    // in the order of the list.
    std::sort(righe.begin(), righe.end());
    QStringList files;
    for (int r : righe)
        if (r < NomiMetodi.size()) files << NomiMetodi[r];
    inCorso_ = true;
    annulla_ = false;
    ElaboraBtn->setEnabled(false);
    AnnullaBtn->setEnabled(true);
    const int n = int(files.size());
    // A positive Lavoratori sets the number of workers. Otherwise the hardware decides, with at
    // least 1, because hardware_concurrency may return 0 when it cannot tell.
    const int k = Lavoratori > 0 ? Lavoratori : int(std::max(1u, std::thread::hardware_concurrency()));
    // The callback touches widgets, so it has to be called on the window's thread. It captures
    // locals by reference, which is fine only as long as it is not kept after the call returns.
    TSpoglioMultiplo s = EseguiSpoglioMultiplo(files, IndiceDataScelta(*DataIniziale), IndiceDataScelta(*DataFinale), k,
                                               &annulla_, [&](int fatti) {
                                                   // fatti counts finished methods, so the label shows
                                                   // the next one: 3 of 8 done gives "Metodo 4/8" and a
                                                   // gauge of 37. With all 8 done, min holds the label
                                                   // at "8/8".
                                                   LabelMetodo->setText(QStringLiteral("Metodo %1/%2").arg(std::min(fatti + 1, n)).arg(n));
                                                   // With nothing selected n is 0, and the test avoids
                                                   // a division by zero.
                                                   Gauge->setValue(n ? fatti * 100 / n : 0);
                                                   // Repaints the label and the gauge and lets a click
                                                   // on Annulla reach annulla_ while the run goes on.
                                                   QApplication::processEvents();
                                               });
    inCorso_ = false;
    ElaboraBtn->setEnabled(true);
    AnnullaBtn->setEnabled(false);
    Gauge->setValue(100);
    // The messages of each method, in file order, from this thread.
    for (const TRisultatoMetodo& r : s.Risultati)
        for (const QString& m : r.Messaggi) MostraMessaggio(m, mtAttenzione, mbOK);
    // A method whose file could not be read gets an error message and no row; one that was read
    // but not processed is passed over without a message. After a cancelled run, the methods
    // marked as processed still appear.
    std::vector<TRigaVincitaSpoglio> vincite;
    for (const TRisultatoMetodo& r : s.Risultati) {
        if (!r.Letto) {
            MostraMessaggio(QString::fromLatin1(MessaggioCaricamentoMetodo) + QStringLiteral("\n") + r.File, mtErrore, mbOK);
            continue;
        }
        if (!r.Elaborato) continue;
        vincite.insert(vincite.end(), r.Vincite.begin(), r.Vincite.end());
        ModelloRendimenti->appendRow({Testo(r.Nome), Voce(TestoEuro(r.Investito)), Voce(TestoEuro(r.Vincita)),
                                      Voce(TestoEuro(r.UtileNetto)), Voce(QString::number(r.Rendimento))});
    }
    // Puts the wins of all methods in draw order. The sort is stable, so wins of the same draw
    // stay in method order: draws 12 and 10 of a first method and 12 of a second become 10, 12
    // (first), 12 (second).
    std::stable_sort(vincite.begin(), vincite.end(),
                     [](const TRigaVincitaSpoglio& a, const TRigaVincitaSpoglio& b) { return a.Estrazione < b.Estrazione; });
    for (const TRigaVincitaSpoglio& v : vincite)
        ModelloVincitePiatto->appendRow({Testo(v.DataUscita), Testo(v.NomeMetodo), Testo(v.DataPronostico),
                                         Testo(QString::number(v.Giocata)), Testo(v.Numeri), Testo(v.Esito)});
    // The totals come from the run's own result and are not added up here from the rows.
    ModelloTotale->appendRow({Voce(TestoEuro(s.Investito)), Voce(TestoEuro(s.Vincita)), Voce(TestoEuro(s.UtileNetto)),
                              Voce(QString::number(s.Rendimento))});
    // The last method and its draw index are taken over together, so that the two stay matched;
    // without one, the previous method and the global index remain. The move empties s.Ultimo.
    if (s.Ultimo) {
        SpoglioMetodo = std::move(s.Ultimo);
        IndiceEstrazioneCorrente = s.UltimoIndice;
    }
    if (s.Annullato) {
        LabelMetodo->setText(QStringLiteral("Annullato"));
    } else {
        LabelMetodo->setText(QStringLiteral("Completato"));
    }
    // Must follow the filling of the flat table, as the tree is built from it and would otherwise
    // show the old or empty content.
    Raggruppa();
    Pagine->setCurrentIndex(1);
}

// Rebuilds the tree from the flat table alone, so a change of grouping does not run the methods
// again. Every win appears once, either under its group or, without grouping, at the top level.
void TFormSpoglioMultiploMetodiSE::Raggruppa() {
    ModelloVincite->removeRows(0, ModelloVincite->rowCount());
    static const int colonne[6] = {0, 1, 2, 3, 4, 5};
    const int scelta = RaggruppaPer->currentIndex();
    // The items are copied because a QStandardItem can belong to only one model, and the flat
    // table must keep its own.
    auto copia = [this](int r) {
        QList<QStandardItem*> riga;
        for (int c = 0; c < 6; ++c) riga << Testo(ModelloVincitePiatto->item(r, c)->text());
        return riga;
    };
    QHash<QString, QStandardItem*> gruppi;
    for (int r = 0; r < ModelloVincitePiatto->rowCount(); ++r) {
        // Covers "Nessuno" (6) and an empty choice (-1), both of which would read past the column
        // table.
        if (scelta < 0 || scelta >= 6) {
            ModelloVincite->appendRow(copia(r));
            continue;
        }
        const QString valore = ModelloVincitePiatto->item(r, colonne[scelta])->text();
        // The reference points into the hash: a value not met before gives a null entry, and the
        // assignment below stores the new group there. Groups therefore appear in the order of
        // their first win. Grouping rows A, B, A by method gives A with two wins, then B with one.
        QStandardItem*& g = gruppi[valore];
        if (!g) {
            g = Testo(valore);
            ModelloVincite->appendRow(g);
        }
        // The row keeps all six columns, including the one grouped by, so the headers fit the
        // children as well.
        g->appendRow(copia(r));
    }
    if (CheckDatiEspansi->isChecked())
        GrigliaVincite->expandAll();
    else
        GrigliaVincite->collapseAll();
    // Elabora refills all four tables before calling this, so their widths are fitted here
    // together, after the branches are opened or closed.
    for (QAbstractItemView* g : QList<QAbstractItemView*>{GrigliaVincite, GrigliaVincitePiatta, GrigliaRendimenti, GrigliaTotale})
        AdattaColonne(g);
}
