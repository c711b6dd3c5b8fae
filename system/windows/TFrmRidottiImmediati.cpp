/*
 * Lets the user pick a ready-made reduced system, put numbers into it and print, save, check or
 * load the resulting columns. On the first page the system is chosen before the numbers; on the
 * second the numbers come first and the list follows them. Data kept per page is indexed by
 * CurrPage - 1, and IndiceRidotto holds the chosen position in ListaMatrici.Lista, which
 * RigaScelta turns into a listed row. Most actions go through Valido and then CaricaColonne.
 * ChangeEnabled is lowered while code changes the selectors, so their handlers do not answer.
 */
#include "system/windows/TFrmRidottiImmediati.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QScrollBar>
#include <QTableView>
#include <QTextStream>
#include <QVBoxLayout>

#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TConfigurazione.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TGraphNumSelector.h"
#include "core/windows/TfrmSelSuperStar.h"
#include "system/Matrici.h"
#include "system/ServiziStampa.h"
#include "system/SistemiAutomatici.h"
#include "system/T_Sistema.h"
#include "system/TGaranzieSistema.h"
#include "system/windows/TFrmCalcGaranzie.h"
#include "system/windows/TFormCreaMatrice.h"

namespace {
// The position carries the meaning, here and in TFiltroRidotti: 0 is no restriction, 1 to 5 are
// the counts of fixed numbers from 0 to 4, 6 and 7 the type, 8 to 11 the guarantee. The
// constructor, Mostra and Filtro all use these indexes, so an entry cannot be moved alone.
const char* const TestiFiltro[12] = {"Qualsiasi", "0", "1", "2", "3", "4", "Ortogonale", "Ridotto",
                                     "Due", "Tre", "Quattro", "Cinque"};

}  // namespace

// ---------------------------------------------------------------------------

TFormFiltroRI::TFormFiltroRI(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Visualizza sistemi"));
    auto* v = new QVBoxLayout(this);
    auto* fisse = new QGroupBox(QStringLiteral("Numero di fisse"));
    auto* garanzia = new QGroupBox(QStringLiteral("Garanzia"));
    auto* tipo = new QGroupBox(QStringLiteral("Tipo"));
    auto* lf = new QHBoxLayout(fisse);
    auto* lg = new QHBoxLayout(garanzia);
    auto* lt = new QHBoxLayout(tipo);
    // Entries 0 to 5 go to the row of fixed counts, 6 and 7 to the type, the rest to the
    // guarantee. The boxes have no parent yet; they get one when the layouts are installed in the
    // window.
    for (int i = 0; i < 12; ++i) {
        Caselle[size_t(i)] = new QCheckBox(QString::fromUtf8(TestiFiltro[i]));
        (i <= 5 ? lf : i <= 7 ? lt : lg)->addWidget(Caselle[size_t(i)]);
    }
    v->addWidget(fisse);
    v->addWidget(garanzia);
    v->addWidget(tipo);
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    BtnOK = new QPushButton(QStringLiteral("OK"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"));
    basso->addWidget(BtnOK);
    basso->addWidget(annulla);
    v->addLayout(basso);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    // Touching a count clears "Qualsiasi". The toggled signal also fires for changes made by code,
    // which is why the handler looks at ChangeEnabled.
    for (int i = 1; i <= 5; ++i)
        connect(Caselle[size_t(i)], &QCheckBox::toggled, this, [this] {
            if (ChangeEnabled) Caselle[0]->setChecked(false);
        });
    // Uses clicked, which setChecked does not emit, so the clearing done by the handler above does
    // not come back here. ChangeEnabled is lowered because unticking a count would otherwise
    // untick "Qualsiasi" itself.
    connect(Caselle[0], &QCheckBox::clicked, this, [this] {
        const bool prima = ChangeEnabled;
        ChangeEnabled = false;
        for (int i = 1; i <= 5; ++i) Caselle[size_t(i)]->setChecked(false);
        ChangeEnabled = prima;
    });
    // After a click on "Due" or "Tre", "Tre" is ticked unless "Quattro" or "Cinque" already is.
    for (int i : {8, 9})
        connect(Caselle[size_t(i)], &QCheckBox::clicked, this, [this] {
            if (!Caselle[10]->isChecked() && !Caselle[11]->isChecked()) Caselle[9]->setChecked(true);
        });
    // Clearing one type ticks the other, so a click cannot leave both off. As setChecked emits no
    // clicked, the two handlers do not call each other.
    connect(Caselle[7], &QCheckBox::clicked, this, [this](bool si) {
        if (!si) Caselle[6]->setChecked(true);
    });
    connect(Caselle[6], &QCheckBox::clicked, this, [this](bool si) {
        if (!si) Caselle[7]->setChecked(true);
    });
}

void TFormFiltroRI::Mostra(const TFiltroRidotti& f) {
    // Without this, setting a count box after box 0 would clear "Qualsiasi" while the filter is
    // being loaded.
    ChangeEnabled = false;
    for (int i = 0; i < 12; ++i) Caselle[size_t(i)]->setChecked(f[size_t(i)]);
    ChangeEnabled = true;
}

TFiltroRidotti TFormFiltroRI::Filtro() const {
    TFiltroRidotti f{};
    for (int i = 0; i < 12; ++i) f[size_t(i)] = Caselle[size_t(i)]->isChecked();
    return f;
}

// ---------------------------------------------------------------------------

TFrmRidottiImmediati::TFrmRidottiImmediati(const TPronosticoSuperStar* superStar, QWidget* parent,
                                           const QString& cartella)
    : QDialog(parent), ListaMatrici(cartella) {
    // The window edits its own copy, so the caller's forecast is not touched. A null pointer
    // leaves the copy at its defaults.
    if (superStar) LocalSuperStar.Copia(*superStar);
    setObjectName("FrmRidottiImmediati");
    setWindowTitle(QStringLiteral("Ridotti Immediati"));
    setProperty("ContestoAiuto", ContestoAiuto);
    auto* v = new QVBoxLayout(this);
    Pagine = new QTabWidget;
    Pagine->setObjectName("Pagine");
    v->addWidget(Pagine);
    const char* const colonne[] = {"N.", "Fs.", "Tipo", "Gar.", "Col.", "Formato", "Costo"};
    for (int p = 0; p < 2; ++p) {
        modelli_[size_t(p)] = new QStandardItemModel(0, 7, this);
        for (int c = 0; c < 7; ++c)
            modelli_[size_t(p)]->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(colonne[c]));
        Griglia[size_t(p)] = new QTableView;
        Griglia[size_t(p)]->setModel(modelli_[size_t(p)]);
        Griglia[size_t(p)]->setSelectionBehavior(QAbstractItemView::SelectRows);
        Griglia[size_t(p)]->setSelectionMode(QAbstractItemView::SingleSelection);
        Griglia[size_t(p)]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Griglia[size_t(p)]->verticalHeader()->hide();
        Memo[size_t(p)] = new QPlainTextEdit;
        Memo[size_t(p)]->setReadOnly(true);
        // The row highlighted is the system chosen, however the assistant got there.
        SceltaSullaRigaCorrente(Griglia[size_t(p)], this, [this, p](int riga) {
            // CaricaDatiSistemi replaces righe_ before it refills the model, so a row reported in
            // the meantime may lie past the end of the new, shorter vector.
            if (riga >= int(righe_[size_t(p)].size())) return;
            IndiceRidotto()[size_t(p)] = righe_[size_t(p)][size_t(riga)].NumeroSistema;
            // AggiornaCaratteristiche works on the page in front, so a change in the other grid
            // only records the choice.
            if (CurrPage == p + 1) AggiornaCaratteristiche();
        });
    }
    auto* pag1 = new QWidget;
    auto* l1 = new QGridLayout(pag1);
    l1->addWidget(Griglia[0], 0, 0, 1, 3);
    l1->addWidget(Memo[0], 0, 3);
    BtnFiltro = new QPushButton(QStringLiteral("Filtro visualizzazione"));
    auto* stampaTabella = new QPushButton(QStringLiteral("Stampa tabella"));
    auto* excel = new QPushButton(QStringLiteral("Exporta in excel"));
    l1->addWidget(BtnFiltro, 1, 0);
    l1->addWidget(stampaTabella, 1, 1);
    l1->addWidget(excel, 1, 2);
    Caselle = new TCasSelector;
    Caselle->setObjectName("Caselle");
    LabelSug = new QLabel;
    auto* azzera1 = new QPushButton(QStringLiteral("Azzera"));
    l1->addWidget(LabelSug, 2, 0, 1, 3);
    l1->addWidget(Caselle, 3, 0, 1, 3);
    l1->addWidget(azzera1, 3, 3);
    pag1->setObjectName("TabSistema");
    Pagine->addTab(pag1, QStringLiteral("Sistema, Pronostico"));
    auto* pag2 = new QWidget;
    auto* l2 = new QGridLayout(pag2);
    l2->addWidget(Griglia[1], 0, 0, 1, 2);
    l2->addWidget(Memo[1], 0, 2);
    NumSelectorPro = new TGraphNumSelector;
    NumSelectorPro->setObjectName("NumSelectorPro");
    NumSelectorFisse = new TGraphNumSelector;
    NumSelectorFisse->setObjectName("NumSelectorFisse");
    l2->addWidget(new QLabel(QStringLiteral("Pronostico (escluse le fisse)")), 1, 0);
    l2->addWidget(new QLabel(QStringLiteral("Fisse")), 1, 1);
    l2->addWidget(NumSelectorPro, 2, 0);
    l2->addWidget(NumSelectorFisse, 2, 1);
    LabelSel = new QLabel;
    auto* azzera2 = new QPushButton(QStringLiteral("Azzera"));
    l2->addWidget(LabelSel, 3, 0);
    l2->addWidget(azzera2, 3, 1);
    pag2->setObjectName("TabPronostico");
    Pagine->addTab(pag2, QStringLiteral("Pronostico, Sistema"));

    auto* comuni = new QGridLayout;
    NomeSistemaRI = new QLineEdit;
    NomeSistemaRI->setObjectName("NomeSistemaRI");
    NomeSistemaRI->setMaxLength(15);
    SpinQuote = new QSpinBox;
    SpinQuote->setObjectName("SpinQuote");
    SpinQuote->setRange(1, 100);
    CheckCedPerCopia = new QCheckBox(QStringLiteral("Cedola per ogni quota"));
    CheckCedPerCopia->setObjectName("CheckCedPerCopia");
    CheckCedPerCopia->setChecked(true);
    CheckStampaConc = new QCheckBox(QStringLiteral("Stampa il concorso"));
    CheckStampaConc->setChecked(true);
    CheckSuperStar = new QCheckBox(QStringLiteral("SuperStar"));
    // Left unnamed: the tick follows the SuperStar forecast given, not the snapshot.
    btSelSuperStar = new QPushButton(QStringLiteral("..."));
    btSelSuperStar->setObjectName("btSelSuperStar");
    btSelSuperStar->setEnabled(false);
    auto* quote = new QGroupBox(QStringLiteral("Divisione in Quote"));
    auto* lq = new QHBoxLayout(quote);
    lq->addWidget(new QLabel(QStringLiteral("Quote")));
    lq->addWidget(SpinQuote);
    lq->addWidget(CheckCedPerCopia);
    auto* rigaSuperStar = new QHBoxLayout;
    rigaSuperStar->addWidget(CheckSuperStar);
    rigaSuperStar->addWidget(btSelSuperStar);
    rigaSuperStar->addStretch();
    comuni->addWidget(new QLabel(QStringLiteral("Nome del sistema")), 0, 0);
    comuni->addWidget(NomeSistemaRI, 0, 1);
    comuni->addWidget(quote, 0, 2, 2, 1);
    comuni->addWidget(CheckStampaConc, 1, 0);
    comuni->addLayout(rigaSuperStar, 1, 1);
    v->addLayout(comuni);
    auto* pulsanti = new QGridLayout;
    auto pulsante = [&](const char* testo, int r, int c) {
        auto* b = new QPushButton(QString::fromUtf8(testo));
        pulsanti->addWidget(b, r, c);
        return b;
    };
    BtnStampaSchedine = pulsante("Stampa Schedine", 0, 0);
    BtnSalvaColonne = pulsante("Salva Colonne", 0, 1);
    BtnAdatta = pulsante("Adatta in Memoria", 0, 2);
    BtnSalvaRidotto = pulsante("Salva Ridotto", 0, 3);
    BtnCaricaRidotto = pulsante("Carica Ridotto", 0, 4);
    BtnTerminale = pulsante("Inivia al Terminale", 1, 0);
    BtnSpoglio = pulsante("Spoglio Vincite", 1, 1);
    BtnProPrinc = pulsante("<--  Pronostico Princ.", 1, 2);
    BtnNuovaMatrice = pulsante("Nuova Matrice", 1, 3);
    BtnChiudi = pulsante("Chiudi", 1, 4);
    BtnProspetto = pulsante("Stampa Prospetto", 2, 0);
    BtnGaranzie = pulsante("Calcolo Garanzie", 2, 1);
    BtnAiuto = pulsante("Aiuto", 2, 4);
    v->addLayout(pulsanti);

    // Connected after both tabs are added, so building the pages does not trigger it. CurrPage is
    // set first because the calls that follow choose their arrays by it. The second page also
    // recomputes its numbers from the selectors.
    connect(Pagine, &QTabWidget::currentChanged, this, [this](int i) {
        CurrPage = i + 1;
        CaricaDatiSistemi();
        if (CurrPage == 2) CambioPronostico();
        AggiornaCaratteristiche();
    });
    connect(NumSelectorPro, &TGraphNumSelector::OnChange, this, &TFrmRidottiImmediati::CambioPronostico);
    connect(NumSelectorFisse, &TGraphNumSelector::OnChange, this, &TFrmRidottiImmediati::CambioFisse);
    connect(azzera1, &QPushButton::clicked, this, [this] {
        Numeri[0] = TCombinazione();
        Caselle->ImpostaCombinazione(Numeri[0]);
    });
    connect(azzera2, &QPushButton::clicked, this, [this] {
        NumSelectorFisse->ImpostaSelezionati(TCombinazione());
        NumSelectorPro->ImpostaSelezionati(TCombinazione());
    });
    connect(BtnFiltro, &QPushButton::clicked, this, &TFrmRidottiImmediati::ApriFiltro);
    connect(stampaTabella, &QPushButton::clicked, this,
            [this] { StampaTabella(Griglia[0], QStringLiteral("Stampa dell'elenco dei ridotti")); });
    connect(excel, &QPushButton::clicked, this, [this] { EsportaGrigliaSuFile(Griglia[0], true, CartellaDocumenti()); });
    // The rows are built with LocalSuperStar, so a change of the tick requires a reload of the
    // list.
    connect(CheckSuperStar, &QCheckBox::toggled, this, [this](bool si) {
        btSelSuperStar->setEnabled(si);
        LocalSuperStar.UsaSuperStar = si;
        CaricaDatiSistemi();
    });
    connect(btSelSuperStar, &QPushButton::clicked, this, [this] {
        if (ScegliSuperStar(this, LocalSuperStar, CheckSuperStar)) CaricaDatiSistemi();
    });
    connect(BtnStampaSchedine, &QPushButton::clicked, this, &TFrmRidottiImmediati::StampaSchedine);
    connect(BtnTerminale, &QPushButton::clicked, this, &TFrmRidottiImmediati::InviaTerminale);
    connect(BtnSpoglio, &QPushButton::clicked, this, &TFrmRidottiImmediati::Spoglio);
    connect(BtnProspetto, &QPushButton::clicked, this, &TFrmRidottiImmediati::StampaProspetto);
    connect(BtnGaranzie, &QPushButton::clicked, this, &TFrmRidottiImmediati::CalcoloGaranzie);
    connect(BtnSalvaColonne, &QPushButton::clicked, this, [this] {
        if (!Valido()) return;
        const QString n = ChiediFile(true, QStringLiteral("Cmb"), CartellaCombinazioni(),
                                     QStringLiteral("Salva le Combinazioni"));
        if (!n.isEmpty()) SalvaColonne(n);
    });
    // The numbers and the system are checked before the question, so the user is not asked about
    // something that cannot be done.
    connect(BtnAdatta, &QPushButton::clicked, this, [this] {
        if (!Valido()) return;
        AdattaInMemoria(MostraMessaggio(QStringLiteral("Vuoi inserire in memoria anche le caratteristiche del sistema ? "),
                                        mtConferma, mbSiNo) == mrSi);
    });
    connect(BtnSalvaRidotto, &QPushButton::clicked, this, [this] {
        const QString n =
            ChiediFile(true, QStringLiteral("Rid"), CartellaRidotti(), QStringLiteral("Salva il Ridotto"));
        if (!n.isEmpty()) SalvaRidotto(n);
    });
    connect(BtnCaricaRidotto, &QPushButton::clicked, this, [this] {
        const QString n =
            ChiediFile(false, QStringLiteral("Rid"), CartellaRidotti(), QStringLiteral("Carica il Ridotto"));
        if (!n.isEmpty()) CaricaRidotto(n);
    });
    connect(BtnProPrinc, &QPushButton::clicked, this, [this] {
        if (!SistemaCorrente) return;
        // The page is switched before the numbers are set, so CurrPage is 2 when the closing
        // CambioFisse reaches CambioPronostico, which reloads the list only on that page.
        Pagine->setCurrentIndex(1);
        NumSelectorFisse->ImpostaSelezionati(SistemaCorrente->Fisse);
        TCombinazione pro = SistemaCorrente->Pronostico;
        NumSelectorPro->ImpostaSelezionati(pro);
        CambioFisse();
    });
    connect(BtnNuovaMatrice, &QPushButton::clicked, this, &TFrmRidottiImmediati::NuovaMatrice);
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);

    // What the show does.
    ListaMatrici.AggiornaLista(3, false);
    BtnProPrinc->setEnabled(SistemaCorrente && SistemaCorrente->Pronostico.NumElementi > 0);
    // Without print services DB stays null and each use tests for it. Without a current system the
    // draw number passed is 1.
    DB = ServiziStampa() ? ServiziStampa()->ArchivioGiocate(SistemaCorrente ? SistemaCorrente->Concorso : 1)
                         : nullptr;
    if (DB) DB->Carica();
    CaricaDatiSistemi();
    // Raised before the direct call below, because CambioPronostico returns at once while it is
    // down.
    ChangeEnabled = true;
    CambioPronostico();
    CheckSuperStar->setChecked(LocalSuperStar.UsaSuperStar);
    // Set by hand because setChecked emits no toggled when the tick already has that value, and
    // then the handler would not run.
    btSelSuperStar->setEnabled(LocalSuperStar.UsaSuperStar);
    QString c;
    LocalSuperStar.CheckCaption(c);
    CheckSuperStar->setText(c);
    if (ConfigurazioneProgramma) CheckStampaConc->setChecked(ConfigurazioneProgramma->TaraturaSchedine.RidImm_StampaConc);
    AggiornaCaratteristiche();
}

TFrmRidottiImmediati::~TFrmRidottiImmediati() { Chiusura(); }

// Accepting and rejecting both pass through here, so the settings are stored before the dialog
// ends. The destructor covers a window destroyed without having been closed.
void TFrmRidottiImmediati::done(int r) {
    Chiusura();
    QDialog::done(r);
}

// Reached from done and again from the destructor; chiuso_ lets the work happen once.
void TFrmRidottiImmediati::Chiusura() {
    if (chiuso_) return;
    chiuso_ = true;
    // The configuration is written only when the tick differs from the stored value.
    if (ConfigurazioneProgramma &&
        ConfigurazioneProgramma->TaraturaSchedine.RidImm_StampaConc != CheckStampaConc->isChecked()) {
        ConfigurazioneProgramma->TaraturaSchedine.RidImm_StampaConc = CheckStampaConc->isChecked();
        ConfigurazioneProgramma->Salva();
    }
    // Saved before it is released. StampaSchedine adds systems to it, so this is where those
    // additions are written.
    if (DB) DB->Salva();
    DB.reset();
}

// An empty string means the user gave up, and the callers test for that. The question about
// replacing a file is passed only when saving.
QString TFrmRidottiImmediati::ChiediFile(bool salva, const QString& estensione, const QString& cartella,
                                         const QString& titolo) {
    QString nome;
    const bool ok = salva ? DialogoSalvaFile(estensione, cartella, titolo, nome,
                                             QString::fromUtf8("Il file esiste già. Vuoi sovrascriverlo ? "))
                          : DialogoApriFile(estensione, cartella, titolo, nome);
    return ok ? nome : QString();
}

// Edits a copy inside the dialog and writes f only after OK, so "Annulla" leaves the filter as it
// was.
bool TFrmRidottiImmediati::ModificaFiltro(TFiltroRidotti& f) {
    TFormFiltroRI d(this);
    d.Mostra(f);
    if (EseguiModale(d) != QDialog::Accepted) return false;
    f = d.Filtro();
    return true;
}

// The inner block destroys the creation dialog before the list of matrices is read again. The
// reload then shows a matrix just created, if the filter admits it.
void TFrmRidottiImmediati::NuovaMatrice() {
    if (!SistemaCorrente) return;
    {
        TFormCreaMatrice f(*SistemaCorrente, this);
        EseguiModale(f);
    }
    ListaMatrici.AggiornaLista(3, false);
    if (ConfigurazioneProgramma) CheckStampaConc->setChecked(ConfigurazioneProgramma->TaraturaSchedine.RidImm_StampaConc);
    CaricaDatiSistemi();
}

void TFrmRidottiImmediati::ApriFiltro() {
    if (!ModificaFiltro(FiltroRidotti())) return;
    // The filter belongs to the first page, so CurrPage is set to 1 while its list is rebuilt and
    // then put back, since the methods called take the page from there.
    const int prima = CurrPage;
    CurrPage = 1;
    CaricaDatiSistemi();
    // The first row chosen, and highlighted.
    if (!righe_[0].empty()) {
        IndiceRidotto()[0] = righe_[0][0].NumeroSistema;
        SelezionaCurrentSistema();
    }
    CurrPage = prima;
    AggiornaCaratteristiche();
}

// Rebuilds the rows of the page in front. RigheRidotti receives the page number together with the
// second page's numbers, whichever page is shown. Row i of the model must remain row i of righe_,
// because the selection handler looks up the system by its row.
void TFrmRidottiImmediati::CaricaDatiSistemi() {
    const size_t p = size_t(CurrPage - 1);
    righe_[p] = RigheRidotti(ListaMatrici, CurrPage, FiltroRidotti(), NumeroFisse[1], Numeri[1].NumElementi,
                             LocalSuperStar);
    QStandardItemModel* m = modelli_[p];
    m->removeRows(0, m->rowCount());
    for (const TRigaRidotto& r : righe_[p]) {
        // The texts follow the order of the seven headings set in the constructor. The items pass
        // to the model with appendRow, and removeRows deletes them at the next reload.
        QList<QStandardItem*> riga;
        for (const QString& t : {QString::number(r.N), QString::number(r.F), r.Tipo(), r.Garanzia(),
                                 QString::number(r.Colonne), r.Formato(),
                                 QString::fromUtf8("€ ") + FormattaImporto(r.Costo)})
            riga << new QStandardItem(t);
        m->appendRow(riga);
    }
    // Every column whole: fitted to its heading and contents, the grid as wide
    // as they are.
    QTableView* g = Griglia[p];
    g->resizeColumnsToContents();
    // Frame on both sides, room for the scroll bar, then the columns: a frame of 1, a bar of 16
    // and columns adding up to 300 give 318. The row header is hidden and does not count.
    int larghezza = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m->columnCount(); ++c) larghezza += g->columnWidth(c);
    g->setMinimumWidth(larghezza);
    SelezionaCurrentSistema();
}

// Finds the row of the system chosen and highlights it. If the choice is 12 and the rows hold
// systems 3, 7 and 9, the first row is taken and the stored choice becomes 3. With no rows it
// returns and leaves the stored choice alone, so that choice may name a system not in the list.
void TFrmRidottiImmediati::SelezionaCurrentSistema() {
    const size_t p = size_t(CurrPage - 1);
    if (righe_[p].empty()) return;
    // A reference, so the corrections below change the stored choice and not a copy.
    int& indice = IndiceRidotto()[p];
    if (indice > int(ListaMatrici.Lista.size()) - 1) indice = 0;
    int riga = -1;
    for (size_t i = 0; i < righe_[p].size(); ++i)
        if (righe_[p][i].NumeroSistema == indice) riga = int(i);
    if (riga < 0) {
        riga = 0;
        indice = righe_[p][0].NumeroSistema;
    }
    Griglia[p]->selectRow(riga);
    // Called directly because selecting a row that is already current need not report any change.
    AggiornaCaratteristiche();
}

// Returns a pointer into righe_, good only until CaricaDatiSistemi replaces the vector. It is null
// when the system chosen is not among the listed rows.
const TRigaRidotto* TFrmRidottiImmediati::RigaScelta() const {
    const size_t p = size_t(CurrPage - 1);
    for (const TRigaRidotto& r : righe_[p])
        if (r.NumeroSistema == IndiceRidotto()[p]) return &r;
    return nullptr;
}

// Fills the memo of the current page and, on the first page, fits the number boxes to the system
// chosen. With no chosen row the totals keep their previous values.
void TFrmRidottiImmediati::AggiornaCaratteristiche() {
    const size_t p = size_t(CurrPage - 1);
    Memo[p]->clear();
    const TRigaRidotto* r = RigaScelta();
    if (!r) {
        // An entry left out of the list for a matrix file with no column says so.
        const int i = IndiceRidotto()[p];
        if (i < ListaMatrici.Lista.size() && !MatriceConColonne(ListaMatrici, i))
            Memo[p]->setPlainText(DescrizioneRidotto(ListaMatrici, i));
        return;
    }
    NumeriTotali[p] = r->N;
    NumeroFisse[p] = r->F;
    Memo[p]->setPlainText(DescrizioneRidotto(ListaMatrici, r->NumeroSistema));
    if (p == 0) {
        // The numbers already typed are read before the total and the fixed count change, and
        // written back afterwards, so a new system starts from them.
        Caselle->AcquisisceCombinazione(Numeri[0], true);
        Caselle->SetTotaleNumeri(r->N);
        Caselle->SetNumFisse(r->F);
        Caselle->SetTestoFisse(r->F == 1 ? QStringLiteral("Fissa") : QStringLiteral("Fisse"));
        Caselle->ImpostaCombinazione(Numeri[0]);
        // With N 10 and F 2 the text asks for 2 fixed numbers and 8 others; with F 1 it uses the
        // singular and asks for 9.
        LabelSug->setText(r->F == 0   ? QStringLiteral("Inserire %1 Numeri").arg(r->N)
                          : r->F == 1 ? QStringLiteral("Inserire 1 Fissa e altri %1 Numeri").arg(r->N - 1)
                                      : QStringLiteral("Inserire %1 Fisse e altri %2 Numeri").arg(r->F).arg(r->N - r->F));
    }
}

// Rebuilds the second page's numbers after a change in the forecast, which wins over the fixed
// numbers. With 5 and 12 fixed and 12, 20 and 33 in the forecast, 12 leaves the fixed ones:
// NumeroFisse becomes 1 and the numbers are 5, 12, 20, 33.
void TFrmRidottiImmediati::CambioPronostico() {
    if (!ChangeEnabled) return;
    TCombinazione fisse = NumSelectorFisse->Selezionati;
    const TCombinazione& pro = NumSelectorPro->Selezionati;
    TCombinazione restano;
    std::vector<uint8_t> f;
    for (int n : fisse)
        if (!pro.Contiene(n)) f.push_back(uint8_t(n));
    restano.ImpostaDaByte(f.data(), int(f.size()));
    // The selector is rewritten only if a number was dropped, with the flag down so that
    // CambioFisse does not answer.
    if (!(restano == fisse)) {
        const bool prima = ChangeEnabled;
        ChangeEnabled = false;
        NumSelectorFisse->ImpostaSelezionati(restano);
        ChangeEnabled = prima;
    }
    NumeroFisse[1] = restano.NumElementi;
    // The fixed numbers are already in f, so they come ahead of the forecast. CopiaCaratteristiche
    // relies on this when it takes the first NumeroFisse numbers as the fixed ones.
    for (int n : pro) f.push_back(uint8_t(n));
    Numeri[1].ImpostaDaByte(f.data(), int(f.size()));
    LabelSel->setText(QStringLiteral("%1 numeri selezionati + %2 fisse").arg(pro.NumElementi).arg(NumeroFisse[1]));
    // On the first page the list does not change with these selectors, so only the stored numbers
    // are updated. Here the numbers decide the rows, and the choice restarts from the first one.
    if (CurrPage == 2) {
        CaricaDatiSistemi();
        // The first row chosen, and highlighted.
        if (!righe_[1].empty()) {
            IndiceRidotto()[1] = righe_[1][0].NumeroSistema;
            SelezionaCurrentSistema();
        }
        AggiornaCaratteristiche();
    }
}

// The opposite case: the fixed numbers win. With 12 just made fixed and 12 and 20 in the forecast,
// the forecast keeps only 20. CambioPronostico then finds no overlap, leaves the fixed numbers
// alone and rebuilds the rest.
void TFrmRidottiImmediati::CambioFisse() {
    if (!ChangeEnabled) return;
    const TCombinazione& fisse = NumSelectorFisse->Selezionati;
    std::vector<uint8_t> pro;
    for (int n : NumSelectorPro->Selezionati)
        if (!fisse.Contiene(n)) pro.push_back(uint8_t(n));
    TCombinazione p;
    p.ImpostaDaByte(pro.data(), int(pro.size()));
    ChangeEnabled = false;
    NumSelectorPro->ImpostaSelezionati(p);
    // Has to be up again before the next call, which would otherwise return without doing
    // anything.
    ChangeEnabled = true;
    CambioPronostico();
}

// True means RigaScelta is not null, which callers such as StampaSchedine rely on when they
// dereference it. The first page leaves the check of the numbers to the boxes. The second needs a
// listed system and at least 3 numbers, and says which of the two is missing.
bool TFrmRidottiImmediati::Valido() {
    if (CurrPage == 1) return Caselle->AcquisisceCombinazione(Numeri[0], false) && RigaScelta();
    if (!RigaScelta()) {
        MostraMessaggio(QString::fromUtf8("Non è disponibile alcun sistema per il pronostico selezionato"), mtAttenzione,
                        mbOK);
        return false;
    }
    if (Numeri[1].NumElementi <= 2) {
        MostraMessaggio(QString::fromUtf8("Non è stato inserito un pronostico valido"), mtAttenzione, mbOK);
        return false;
    }
    return true;
}

// Produces the columns of the chosen system with the numbers of the current page. The list entry
// is not used as a file name directly: Nome2NomeEffettivo works on a copy of it and on elim, and
// both go to CaricaMatrice.
bool TFrmRidottiImmediati::CaricaColonne(T_GestoreListaColonne& colonne) {
    const TRigaRidotto* r = RigaScelta();
    if (!r) return false;
    QString effettivo = ListaMatrici.Lista[r->NumeroSistema];
    int elim = 0;
    ListaMatrici.Nome2NomeEffettivo(effettivo, elim);
    return CaricaMatrice(effettivo, colonne, elim, Numeri[size_t(CurrPage - 1)], ListaMatrici.CurrDir);
}

bool TFrmRidottiImmediati::StampaSchedine() {
    IServiziStampa* servizi = ServiziStampa();
    if (!servizi || !Valido()) return false;
    const TRigaRidotto& r = *RigaScelta();
    const TLunghezzaColonneSalvata lunghezza;
    T_GestoreListaColonne colonne;
    if (!CaricaColonne(colonne)) return false;
    // Shared by the whole program; it has to match the loaded columns before the request is filled
    // and printed.
    NumeriPerColonna = r.L;
    const TCombinazione& numeri = Numeri[size_t(CurrPage - 1)];
    TRichiestaStampa q;
    q.Colonne = &colonne;
    q.SuperStar.Copia(LocalSuperStar);
    ImpostaNumeriCedola(q, numeri, r.N, r.F);
    const QString cat = QStringLiteral(" garanzia del \"") + NomeCategoriaRidotto(r.G) + "\"";
    // G below E makes a reduced system, otherwise an orthogonal one. With E 6, G 4 and L 8 the
    // text reads "Sistema ridotto a garanzia 1*(N-2)"; with L at 6 or less the category name takes
    // the place of the formula.
    q.Ced_Garanzia = r.G < r.E ? QStringLiteral("Sistema ridotto a") +
                                     (r.L > 6 ? QStringLiteral(" garanzia 1*(N-%1)").arg(r.E - r.G) : cat)
                               : QStringLiteral("Sistema ortogonale a") + cat;
    if (CheckStampaConc->isChecked())
        q.Ced_Concorso = QString::fromUtf8("Conc.Nº ") + QString::number(SistemaCorrente ? SistemaCorrente->Concorso : 1) +
                         (LocalSuperStar.UsaSuperStar ? QStringLiteral(" - SUPERSTAR") : QString());
    q.NomeDelSistema = NomeSistemaRI->text();
    q.Quote = SpinQuote->value();
    q.CedolaPerCopia = CheckCedPerCopia->isChecked();
    q.StampaCed = true;
    q.RidottiImmediati = true;
    q.Mostra = true;
    const TEsitoStampa esito = servizi->StampaSchedine(q, this);
    // Only a print that succeeded is recorded, and only when DB exists.
    if (esito.Riuscita() && DB) DB->AggiungiSistema(r.N, colonne);
    return esito.Riuscita();
}

// Runs a job on the chosen system's columns after the common checks. The column list is local, so
// the job must not keep a reference to it. The length is read from the first column, which is why
// an empty list is turned away before that.
bool TFrmRidottiImmediati::ConColonne(const std::function<bool(IServiziStampa&, T_GestoreListaColonne&)>& usa) {
    IServiziStampa* servizi = ServiziStampa();
    if (!servizi || !Valido()) return false;
    const TLunghezzaColonneSalvata lunghezza;
    T_GestoreListaColonne colonne;
    if (!CaricaColonne(colonne) || colonne.Vuota()) return false;
    NumeriPerColonna = LunghezzaColonna(colonne.First());
    return usa(*servizi, colonne);
}

bool TFrmRidottiImmediati::InviaTerminale() {
    return ConColonne([this](IServiziStampa& servizi, T_GestoreListaColonne& colonne) {
        const QString nome =
            NomeSistemaRI->text().isEmpty() ? QStringLiteral("Ridotti immediati") : NomeSistemaRI->text();
        // A separate copy takes its use flag from the tick on screen, so LocalSuperStar is not
        // altered by sending.
        TPronosticoSuperStar ss;
        ss.Copia(LocalSuperStar);
        ss.UsaSuperStar = CheckSuperStar->isChecked();
        return servizi.Terminale(nome, colonne, ss, this);
    });
}

bool TFrmRidottiImmediati::Spoglio() {
    IServiziStampa* servizi = ServiziStampa();
    if (!servizi || !SistemaCorrente || !Valido()) return false;
    T_GestoreListaColonne colonne;
    if (!CaricaColonne(colonne)) return false;
    {
        // The inner block ends this object before the main window is refreshed, so the refresh
        // reads the system as the object leaves it. CopiaCaratteristiche writes straight into the
        // current system and must stay inside the block.
        const TSistemaMessoDaParte messo(*SistemaCorrente);
        CopiaCaratteristiche(*SistemaCorrente);
        servizi->Spoglio(colonne, this);
    }
    FinestraPrincipale().AggiornaAbilitazioni();
    FinestraPrincipale().AggiornaStatusLine();
    return true;
}

bool TFrmRidottiImmediati::StampaProspetto() {
    IServiziStampa* servizi = ServiziStampa();
    if (!servizi || !SistemaCorrente || !Valido()) return false;
    T_GestoreListaColonne colonne;
    if (!CaricaColonne(colonne)) return false;
    {
        // The print call receives only the window, not the columns, so the system itself is first
        // given the columns, their count and a name.
        T_Sistema& s = *SistemaCorrente;
        const TSistemaMessoDaParte messo(s);
        CopiaCaratteristiche(s);
        s.SuperStar.Copia(LocalSuperStar);
        s.Colonne->Copia(colonne);
        s.ColonneFinali = s.Colonne->NumeroDiColonne();
        // A blank name is replaced by "Ridotto immediato" with the extension of the default system
        // file in lower case.
        s.NomeFile = NomeSistemaRI->text().trimmed().isEmpty()
                         ? QStringLiteral("Ridotto immediato.") + QFileInfo(T_Sistema::NomeFilePredefinito()).suffix().toLower()
                         : NomeSistemaRI->text();
        servizi->StampaProspetto(this);
    }
    FinestraPrincipale().AggiornaAbilitazioni();
    FinestraPrincipale().AggiornaStatusLine();
    return true;
}

bool TFrmRidottiImmediati::CalcoloGaranzie() {
    if (!Valido()) return false;
    // A copy, not a pointer into righe_, so the row stays valid while the dialog runs.
    const TRigaRidotto r = *RigaScelta();
    const QString file = CartellaCombinazioni() + QStringLiteral("/TmpFileGar.cmb");
    // The temporary file goes on every path, after the private system.
    struct TFileTemporaneo {
        QString nome;
        ~TFileTemporaneo() { QFile::remove(nome); }
    } temporaneo{file};
    const TLunghezzaColonneSalvata lunghezza;
    TSistemaPrivatoInstallato privato;
    T_Sistema& s = privato.Sistema();
    std::vector<uint8_t> numeri;
    // The matrix is examined on the numbers from 1 to N and not on those the user typed: with N 10
    // the columns are built on 1 to 10.
    for (int i = 1; i <= r.N; ++i) numeri.push_back(uint8_t(i));
    TCombinazione tutti;
    tutti.ImpostaDaByte(numeri.data(), int(numeri.size()));
    QString effettivo = ListaMatrici.Lista[r.NumeroSistema];
    int elim = 0;
    ListaMatrici.Nome2NomeEffettivo(effettivo, elim);
    T_GestoreListaColonne colonne;
    if (!CaricaMatrice(effettivo, colonne, elim, tutti, ListaMatrici.CurrDir) || !colonne.SalvaSuFile(file)) {
        MostraMessaggio(QStringLiteral("Errore durante la ccrittura del File"), mtErrore, mbOK);
        return false;
    }
    s.Pronostico.Copia(tutti);
    // The first F numbers stand for the fixed ones; the minimum stops the read at the end of the N
    // bytes.
    s.Fisse.ImpostaDaByte(numeri.data(), std::min(r.F, r.N));
    TGaranzieSistema garanzie(s);
    TFrmCalcGaranzie f(garanzie, this);
    // The dialog opens already set on the temporary file. Disabling the group and the file choice
    // keeps the user on that comparison.
    f.RadioEFile->setChecked(true);
    f.EditE->setText(file);
    f.RadioCPro->setChecked(true);
    f.CheckApplicaCond->setChecked(r.F > 0);
    f.GruppoEsaminare->setEnabled(false);
    f.RadioCFile->setEnabled(false);
    f.RadioCPro->setText(QStringLiteral("Integrale del Sistema"));
    // All four are cleared first, so just one is ticked when the dialog opens. With G equal to E,
    // 5 ticks Check1Err, 4 ticks Check2Err and other values tick Check3Err; with E 6 and G 5 it is
    // Check0err.
    for (QCheckBox* c : {f.Check0err, f.Check1Err, f.Check2Err, f.Check3Err}) c->setChecked(false);
    if (r.G == r.E)
        (r.G == 5 ? f.Check1Err : r.G == 4 ? f.Check2Err : f.Check3Err)->setChecked(true);
    else
        f.Check0err->setChecked(true);
    NumeriPerColonna = r.L;
    EseguiModale(f);
    return true;
}

// Writes the forecast, the reduction settings and the shares of the chosen row into s, and also
// changes the shared NumeriPerColonna. It returns silently when no row is chosen, so callers check
// that beforehand.
void TFrmRidottiImmediati::CopiaCaratteristiche(T_Sistema& s) {
    const TRigaRidotto* r = RigaScelta();
    if (!r) return;
    const size_t p = size_t(CurrPage - 1);
    const TCombinazione& numeri = Numeri[p];
    NumeriPerColonna = r->L;
    std::vector<uint8_t> v(numeri.begin(), numeri.end());
    // The leading numbers are the fixed ones: 5, 12, 20, 33 with a fixed count of 1 make 5 fixed.
    // The minimum covers a set holding fewer numbers than the system wants fixed.
    s.Fisse.ImpostaDaByte(v.data(), std::min<int>(NumeroFisse[p], int(v.size())));
    s.Pronostico.Copia(numeri);
    // The two flags are opposites. With E 6 and G 4 the reduction is on and PuntiDaRidurre is 2;
    // with both at 5 the orthogonal method is on and GaranziaOrtogonale is 5.
    s.Elaborazione.UsaAutoRiduzione = r->G < r->E;
    s.Elaborazione.UsaOrtogonale = r->G >= r->E;
    if (r->G == r->E)
        s.Elaborazione.GaranziaOrtogonale = uint8_t(r->G);
    else
        s.Elaborazione.PuntiDaRidurre = uint8_t(r->E - r->G);
    s.Elaborazione.SviluppaInMemoria = true;
    s.Sorgente.Provenienza = T_Sorgente::spPronostico;
    s.Soci->NumeroSoci = SpinQuote->value();
    s.Soci->SociNominati = false;
}

// Does not check the numbers itself; the button's handler calls Valido first. If the matrix cannot
// be loaded it returns false without a message.
bool TFrmRidottiImmediati::SalvaColonne(const QString& nome) {
    T_GestoreListaColonne colonne;
    if (!CaricaColonne(colonne)) return false;
    if (!colonne.SalvaSuFile(nome)) {
        MostraMessaggio(QStringLiteral("Errore durante la ccrittura del File"), mtErrore, mbOK);
        return false;
    }
    return true;
}

bool TFrmRidottiImmediati::AdattaInMemoria(bool caratteristiche) {
    if (!SistemaCorrente) return false;
    const TRigaRidotto* r = RigaScelta();
    if (!r) return false;
    T_GestoreListaColonne colonne;
    if (!CaricaColonne(colonne)) return false;
    T_Sistema& s = *SistemaCorrente;
    // Without the characteristics only the columns are replaced, and the system keeps its own
    // forecast and settings.
    if (caratteristiche) {
        CopiaCaratteristiche(s);
        s.SuperStar.Copia(LocalSuperStar);
        FinestraPrincipale().ImpostaCheckSuperStar(LocalSuperStar.UsaSuperStar);
        FinestraPrincipale().ImpostaSelezionatiPronostico(Numeri[size_t(CurrPage - 1)]);
    }
    s.Colonne->Copia(colonne);
    s.ColonneFinali = s.Colonne->NumeroDiColonne();
    s.ColonneDelloSviluppo = true;
    s.Modificato = true;
    // Closes the window first, which also runs Chiusura, and only then refreshes the main window.
    // NumeriPerColonna is set in between, from the first column if there is one, so the refresh
    // finds the new length.
    accept();
    if (!colonne.Vuota()) NumeriPerColonna = NumeriInColonna(colonne.First());
    FinestraPrincipale().ImpostaTutto();
    FinestraPrincipale().AggiornaStatusLine();
    FinestraPrincipale().AggiornaAbilitazioni();
    return true;
}

bool TFrmRidottiImmediati::SalvaRidotto(const QString& nome) {
    // Takes whatever the boxes hold and ignores the result, so a forecast still being filled in
    // can be saved.
    Caselle->AcquisisceCombinazione(Numeri[0], true);
    TDatiRidotto d;
    d.Pagina = CurrPage;
    const TRigaRidotto* r = RigaScelta();
    // The entry is saved as text and not as an index, because positions change when matrices are
    // added. CaricaRidotto looks it up by this text.
    if (r) d.Voce = ListaMatrici.Lista[r->NumeroSistema];
    d.Numeri1 = Numeri[0];
    d.Numeri2 = Numeri[1];
    d.Fisse2 = NumSelectorFisse->Selezionati;
    d.SuperStar.Copia(LocalSuperStar);
    d.Nome = NomeSistemaRI->text();
    d.Quote = SpinQuote->value();
    d.CedolaPerQuota = CheckCedPerCopia->isChecked();
    d.StampaConcorso = CheckStampaConc->isChecked();
    // The leading :: is needed, since the method's own name hides the free function that writes
    // the file.
    if (!::SalvaRidotto(nome, d)) {
        MostraMessaggio(QStringLiteral("Errore Durante la Scrittura del File"), mtErrore, mbOK);
        return false;
    }
    return true;
}

bool TFrmRidottiImmediati::CaricaRidotto(const QString& nome) {
    TDatiRidotto d;
    // Both failures return before anything in the window has changed.
    switch (::CaricaRidotto(nome, d)) {
        case TEsitoRidotto::Vecchio:
            MostraMessaggio(
                QString::fromUtf8("Il sistema è stato salvato con una versione di Brivasto antecendente alla 6.0"),
                mtAttenzione, mbOK);
            return false;
        case TEsitoRidotto::Illeggibile:
            MostraMessaggio(QStringLiteral("Errore Durante il Caricamento del File"), mtErrore, mbOK);
            return false;
        case TEsitoRidotto::Letto: break;
    }
    // Down while the controls are filled, so their handlers do not work on a mixture of old and
    // new values.
    ChangeEnabled = false;
    // Back to the default filter, since the one in use could keep the saved system out of the
    // list.
    FiltroRidotti() = FiltroRidottiPredefinito();
    Numeri[0] = d.Numeri1;
    LocalSuperStar.Copia(d.SuperStar);
    // The limits on the name and the shares are those set on the two controls in the constructor.
    NomeSistemaRI->setText(d.Nome.left(15));
    SpinQuote->setValue(std::clamp(d.Quote, 1, 100));
    CheckCedPerCopia->setChecked(d.CedolaPerQuota);
    CheckStampaConc->setChecked(d.StampaConcorso);
    TCombinazione pro;
    std::vector<uint8_t> v;
    // Numeri2 holds the fixed numbers and the forecast together, as Numeri[1] does. With 5, 12,
    // 20, 33 saved and 5 fixed, the forecast selector receives 12, 20 and 33.
    for (int n : d.Numeri2)
        if (!d.Fisse2.Contiene(n)) v.push_back(uint8_t(n));
    pro.ImpostaDaByte(v.data(), int(v.size()));
    NumSelectorFisse->ImpostaSelezionati(d.Fisse2);
    NumSelectorPro->ImpostaSelezionati(pro);
    // Raised just for CambioFisse, which does nothing while the flag is down and is needed here to
    // rebuild Numeri[1] and its fixed count.
    ChangeEnabled = true;
    CambioFisse();
    ChangeEnabled = false;
    {
        // Keeps the tab change from running its handler; CurrPage and the list are updated by the
        // lines below, once each.
        const QSignalBlocker blocco(Pagine);
        Pagine->setCurrentIndex(d.Pagina - 1);
    }
    CurrPage = d.Pagina;
    NumeriTotali[0] = d.Numeri1.NumElementi;
    CaricaDatiSistemi();
    // Looks for the saved entry without regard to case; -1 means the list does not have it.
    int trovato = -1;
    for (int i = 0; i < ListaMatrici.Lista.size(); ++i)
        if (ListaMatrici.Lista[i].compare(d.Voce, Qt::CaseInsensitive) == 0) trovato = i;
    // An entry not found falls back to the first of the list. On the second page loading goes on
    // from there; on the first it is an error, and ChangeEnabled must be raised before leaving or
    // the selectors would stop answering.
    IndiceRidotto()[size_t(d.Pagina - 1)] = trovato < 0 ? 0 : trovato;
    if (trovato < 0 && d.Pagina == 1) {
        ChangeEnabled = true;
        MostraMessaggio(QStringLiteral("Errore nel file del ridotto"), mtErrore, mbOK);
        return false;
    }
    {
        // The toggled handler would load the list once more, so it is kept silent and the button
        // beside the tick is set by hand.
        const QSignalBlocker blocco(CheckSuperStar);
        CheckSuperStar->setChecked(LocalSuperStar.UsaSuperStar);
    }
    btSelSuperStar->setEnabled(LocalSuperStar.UsaSuperStar);
    QString c;
    LocalSuperStar.CheckCaption(c);
    CheckSuperStar->setText(c);
    SelezionaCurrentSistema();
    // On the first page the selection above ends in AggiornaCaratteristiche, which reads the boxes
    // back into Numeri[0]. The saved numbers are therefore written again to both the boxes and the
    // array before the final refresh.
    Caselle->ImpostaCombinazione(d.Numeri1);
    Numeri[0] = d.Numeri1;
    ChangeEnabled = true;
    AggiornaCaratteristiche();
    return true;
}
