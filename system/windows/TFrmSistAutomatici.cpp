/*
 * Prints runs of randomly drawn lottery systems and handles the ones kept on disk. Stampa reads
 * the current page, puts one generator in generatore_ and passes each system to StampaSistema, or
 * the ticked slip types to StampaSistemiSuSchedeRidotti; both paths end in the print services.
 * Kept systems go another way: the code box names the files, ConMemorizzato loads and checks them,
 * and a callback prints them or sends them to the terminal. The controls share LocalSuperStar,
 * which enters the costs shown and the new prints. Mostra borrows the current system's logo and
 * opens the plays archive; Chiusura must follow to undo the one and save the other.
 */
#include "system/windows/TFrmSistAutomatici.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/windows/ServiziFinestre.h"
#include "core/Stampanti.h"
#include "core/TConfigurazione.h"
#include "core/TEstrazione.h"
#include "core/TGestorePicchetti.h"
#include "core/TLogoProspetto.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/TfrmSelSuperStar.h"
#include "system/Matrici.h"
#include "system/SchedineAutomatiche.h"
#include "system/ServiziStampa.h"
#include "system/SistemiAutomatici.h"
#include "system/TGenColonneCasuali.h"
#include "system/T_Sistema.h"
#include "system/windows/ControlliGenerazione.h"

namespace {
// Read again at each use and possibly null, so the callers test it before touching the settings.
TConfigurazione* Conf() { return ConfigurazioneProgramma; }

// Takes UTF-8 bytes because the messages hold accented letters, which a Latin-1 conversion would
// garble.
void Avviso(const char* testo) { MostraMessaggio(QString::fromUtf8(testo), mtInformazione, mbOK); }

const char* const CodiceNonEsatto = "Il codice del sistema non è esatto";

// The range goes in before the value: QSpinBox clamps setValue to the range in force, which is 0
// to 99 on a new box.
QSpinBox* Spin(int minimo, int massimo, int valore) {
    auto* s = new QSpinBox;
    s->setRange(minimo, massimo);
    s->setValue(valore);
    return s;
}

QLineEdit* SolaLettura() {
    auto* e = new QLineEdit;
    e->setReadOnly(true);
    return e;
}

// The code is the bare file name, and the extension picks the part: ".cmb" for the columns, ".str"
// for the SuperStar numbers. Code 123 with ".cmb" gives cartella/123.cmb.
QString FileMemorizzato(const QString& cartella, const QString& codice, const char* estensione) {
    return cartella + QLatin1Char('/') + codice + QLatin1String(estensione);
}
}  // namespace

// Builds the pages, then connects the handlers, then loads the matrices and calls Mostra. The
// initial setChecked and setValue calls run before any handler is connected, so they trigger
// nothing; Mostra brings the dependent controls into line at the end. A null superStar leaves
// LocalSuperStar as constructed, and an empty cartellaMemorizzati selects the default folder.
TFrmSistAutomatici::TFrmSistAutomatici(const TPronosticoSuperStar* superStar, QWidget* parent,
                                       const QString& cartellaMatrici, const QString& cartellaMemorizzati)
    : QDialog(parent),
      ListaMatrici(cartellaMatrici),
      CartellaMemorizzati(cartellaMemorizzati.isEmpty() ? CartellaSistemiAutomatici() : cartellaMemorizzati) {
    if (superStar) LocalSuperStar.Copia(*superStar);
    setWindowTitle(QStringLiteral("Sistemi Automatici"));
    setProperty("ContestoAiuto", ContestoAiuto);
    // Makes the folder with its missing parents; one that already exists is no error.
    QDir().mkpath(CartellaMemorizzati);
    auto* v = new QVBoxLayout(this);
    Pagine = new QTabWidget(this);
    v->addWidget(Pagine);

    // Page "Sistemi Ridotti".
    auto* ridotti = new QWidget;
    auto* gr = new QGridLayout(ridotti);
    auto* tipo = new QGroupBox;
    auto* ltipo = new QHBoxLayout(tipo);
    CheckRid = new QRadioButton(QStringLiteral("Usa Sistemi Ridotti"));
    CheckOrto = new QRadioButton(QStringLiteral("Usa Sistemi Ortogonali"));
    CheckRid->setChecked(true);
    ltipo->addWidget(CheckRid);
    ltipo->addWidget(CheckOrto);
    gr->addWidget(tipo, 0, 0, 1, 2);
    RadioFisso = new QRadioButton(QStringLiteral("Costo Fisso"));
    RadioCas = new QRadioButton(QStringLiteral("Costo Casuale"));
    RadioFisso->setChecked(true);
    gr->addWidget(RadioFisso, 1, 0);
    gr->addWidget(RadioCas, 1, 1);
    GroupFisso = new QGroupBox(QStringLiteral("Tipo dei Sistemi"));
    auto* lf = new QGridLayout(GroupFisso);
    RadioFissoG3 = new QRadioButton(QStringLiteral("A Garanzia del 3"));
    RadioFissoG4 = new QRadioButton(QStringLiteral("A Garanzia del 4"));
    RadioFissoG5 = new QRadioButton(QStringLiteral("A Garanzia del 5"));
    RadioFissoG3->setChecked(true);
    lf->addWidget(RadioFissoG3, 0, 0, 1, 2);
    lf->addWidget(RadioFissoG4, 1, 0, 1, 2);
    lf->addWidget(RadioFissoG5, 2, 0, 1, 2);
    // These starting values, 14 numbers with 1 fixed at guarantee 3, are what CostoSistemaFisso
    // prices when Mostra first fires the handlers.
    SpinFissoNumNum = Spin(7, 90, 14);
    SpinFissoNumFisse = Spin(0, 5, 1);
    EditRICostoFisso = SolaLettura();
    lf->addWidget(new QLabel(QString::fromUtf8("Quantità di Numeri")), 3, 0);
    lf->addWidget(SpinFissoNumNum, 3, 1);
    lf->addWidget(new QLabel(QStringLiteral("Numero di Fisse")), 4, 0);
    lf->addWidget(SpinFissoNumFisse, 4, 1);
    lf->addWidget(new QLabel(QStringLiteral("Costo")), 5, 0);
    lf->addWidget(EditRICostoFisso, 5, 1);
    gr->addWidget(GroupFisso, 2, 0);
    GroupCas = new QGroupBox(QStringLiteral("Tipo dei Sistemi"));
    auto* lc = new QGridLayout(GroupCas);
    CostoMin = Spin(0, 1000000, 3);
    CostoMax = Spin(0, 1000000, 10);
    CheckCasG3 = new QCheckBox(QStringLiteral("A Garanzia del 3"));
    CheckCasG4 = new QCheckBox(QStringLiteral("A Garanzia del 4"));
    CheckCasG5 = new QCheckBox(QStringLiteral("A Garanzia del 5"));
    CheckUsaFisse = new QCheckBox(QStringLiteral("Sistemi con Fisse"));
    CheckCasG3->setChecked(true);
    CheckUsaFisse->setChecked(true);
    lc->addWidget(new QLabel(QStringLiteral("Costo Minimo")), 0, 0);
    lc->addWidget(CostoMin, 0, 1);
    lc->addWidget(new QLabel(QStringLiteral("Costo Massimo")), 1, 0);
    lc->addWidget(CostoMax, 1, 1);
    lc->addWidget(CheckCasG3, 2, 0, 1, 2);
    lc->addWidget(CheckCasG4, 3, 0, 1, 2);
    lc->addWidget(CheckCasG5, 4, 0, 1, 2);
    lc->addWidget(CheckUsaFisse, 5, 0, 1, 2);
    gr->addWidget(GroupCas, 2, 1);
    Pagine->addTab(ridotti, QStringLiteral("Sistemi Ridotti"));

    // Page "Sistemi Integrali".
    auto* integrali = new QWidget;
    auto* gi = new QGridLayout(integrali);
    RadioFissoInt = new QRadioButton(QStringLiteral(" Costo Fisso"));
    RadioCasInt = new QRadioButton(QStringLiteral(" Costo Casuale"));
    RadioFissoInt->setChecked(true);
    SpinFissoIntNumNum = Spin(7, 90, 8);
    EditCostoFisso = SolaLettura();
    gi->addWidget(RadioFissoInt, 0, 0);
    gi->addWidget(SpinFissoIntNumNum, 0, 1);
    gi->addWidget(EditCostoFisso, 0, 2);
    gi->addWidget(RadioCasInt, 1, 0);
    GroupBoxCasInt = new QGroupBox;
    auto* lci = new QGridLayout(GroupBoxCasInt);
    // Both boxes have the same range, so AggiornaCostiIntegrali can copy the minimum into the
    // maximum without the value being clamped.
    SpinCasIntMinNum = Spin(7, 16, 7);
    SpinCasIntMaxNum = Spin(7, 16, 11);
    EditCasCostoMin = SolaLettura();
    EditCasCostoMax = SolaLettura();
    lci->addWidget(new QLabel(QStringLiteral("Numeri minimi")), 0, 0);
    lci->addWidget(SpinCasIntMinNum, 0, 1);
    lci->addWidget(EditCasCostoMin, 0, 2);
    lci->addWidget(new QLabel(QStringLiteral("Numeri massimi")), 1, 0);
    lci->addWidget(SpinCasIntMaxNum, 1, 1);
    lci->addWidget(EditCasCostoMax, 1, 2);
    gi->addWidget(GroupBoxCasInt, 2, 0, 1, 3);
    Pagine->addTab(integrali, QStringLiteral("Sistemi Integrali"));

    // Page "Scheda Ridotti".
    auto* scheda = new QWidget;
    auto* gs = new QGridLayout(scheda);
    gs->addWidget(new QLabel(QString::fromUtf8("Selezionare uno o più tipi di sistemi da stampare")), 0, 0, 1, 2);
    SpinRuotanti = Spin(0, 5, 0);
    gs->addWidget(new QLabel(QStringLiteral("Numeri Ruotanti")), 1, 0);
    gs->addWidget(SpinRuotanti, 1, 1);
    MemDataSistemi = new QStandardItemModel(0, 4, this);
    MemDataSistemi->setHorizontalHeaderLabels(
        {QStringLiteral("NumeroSistema"), QStringLiteral("Numeri"), QStringLiteral("Gar."), QStringLiteral("Costo")});
    // Sorting compares the UserRole values, not the text shown. The cost column displays a string
    // with a euro sign, where "10" would sort before "9"; its UserRole holds the number itself.
    MemDataSistemi->setSortRole(Qt::UserRole);
    GridSistemi = new QTableView;
    GridSistemi->setModel(MemDataSistemi);
    GridSistemi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridSistemi->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a click toggles a row and leaves the others selected, so several types can be
    // picked without holding a key.
    GridSistemi->setSelectionMode(QAbstractItemView::MultiSelection);
    GridSistemi->setSortingEnabled(true);
    GridSistemi->verticalHeader()->hide();
    GridSistemi->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GridSistemi->horizontalHeader()->setStretchLastSection(true);
    gs->addWidget(GridSistemi, 2, 0, 1, 2);
    Pagine->addTab(scheda, QStringLiteral("Scheda Ridotti"));

    // Page "Sistemi Memorizzati".
    auto* memorizzati = new QWidget;
    auto* gm = new QGridLayout(memorizzati);
    EditCodiceSist = new QLineEdit;
    // The text becomes a file name in FileMemorizzato, so typing is held to at most six digits.
    // The pattern also accepts an empty text, which lets the box be cleared.
    EditCodiceSist->setMaxLength(6);
    EditCodiceSist->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditCodiceSist));
    ListBoxSistMem = new QListWidget;
    BtnStampaMemorizzati = new QPushButton(QStringLiteral("Stampa"));
    BtnOstrane = new QPushButton(QStringLiteral("Terminale Sisal"));
    BtnDelete = new QPushButton(QStringLiteral("Elimina"));
    CheckEliminaDopoStampa = new QCheckBox(QStringLiteral("Elimina i sistemi dopo la stampa"));
    CheckEliminaDopoStampa->setChecked(true);
    gm->addWidget(new QLabel(QStringLiteral("Codice del sistema ")), 0, 0);
    gm->addWidget(EditCodiceSist, 0, 1);
    gm->addWidget(ListBoxSistMem, 1, 0, 4, 2);
    gm->addWidget(BtnStampaMemorizzati, 1, 2);
    gm->addWidget(BtnOstrane, 2, 2);
    gm->addWidget(BtnDelete, 3, 2);
    gm->addWidget(CheckEliminaDopoStampa, 5, 0, 1, 3);
    Pagine->addTab(memorizzati, QStringLiteral("Sistemi Memorizzati"));

    // Common controls.
    const TControlliTecnica tecnica = CreaControlliTecnica(QStringLiteral("Cas. con Picchetto"));
    RadioGenCasuale = tecnica.Casuale, RadioStatistica = tecnica.Statistica;
    RadioPicch = tecnica.Picchetto, ComboPicch = tecnica.Picchetti;
    v->addWidget(tecnica.Gruppo);
    auto* opzioni = new QGridLayout;
    CheckUsaPro = new QCheckBox(QStringLiteral("Usa numeri nel pronostico"));
    checkStampaConc = new QCheckBox(QStringLiteral("Stampa il concorso sulle schedine"));
    checkStampaConc->setChecked(true);
    CheckSoloCed = new QCheckBox(QStringLiteral("Stampa solo la cedola e memorizza lo sviluppo"));
    NumSist = Spin(1, 10000, 1);
    EditLogo = SolaLettura();
    BtnSelLogo = new QPushButton(QStringLiteral("..."));
    CheckSuperStar = new QCheckBox(QStringLiteral("SuperStar"));
    btSelSuperStar = new QPushButton(QStringLiteral("..."));
    opzioni->addWidget(CheckUsaPro, 0, 0);
    opzioni->addWidget(checkStampaConc, 0, 1, 1, 2);
    opzioni->addWidget(CheckSoloCed, 1, 0, 1, 3);
    opzioni->addWidget(new QLabel(QStringLiteral("Sistemi da Generare")), 2, 0);
    opzioni->addWidget(NumSist, 2, 1);
    opzioni->addWidget(new QLabel(QStringLiteral("Logo sulle cedoline")), 3, 0);
    opzioni->addWidget(EditLogo, 3, 1);
    opzioni->addWidget(BtnSelLogo, 3, 2);
    opzioni->addWidget(CheckSuperStar, 4, 0);
    opzioni->addWidget(btSelSuperStar, 4, 2);
    v->addLayout(opzioni);
    auto* pulsanti = new QHBoxLayout;
    BtnStampaRid = new QPushButton(QStringLiteral("Stampa"));
    BtnChiudi = new QPushButton(QStringLiteral("Chiudi"));
    auto* aiuto = new QPushButton(QStringLiteral("Aiuto"));
    pulsanti->addWidget(BtnStampaRid);
    pulsanti->addWidget(BtnChiudi);
    pulsanti->addWidget(aiuto);
    v->addLayout(pulsanti);

    // Each set of choices exclusive on its own (the page's other radios are
    // not in it).
    for (std::initializer_list<QRadioButton*> scelte :
         {std::initializer_list<QRadioButton*>{CheckRid, CheckOrto}, {RadioFisso, RadioCas},
          {RadioFissoG3, RadioFissoG4, RadioFissoG5}, {RadioFissoInt, RadioCasInt}}) {
        auto* gruppo = new QButtonGroup(this);
        for (QRadioButton* r : scelte) gruppo->addButton(r);
    }

    // Handlers.
    auto modoCosto = [this] {
        const bool fisso = RadioFisso->isChecked();
        GroupFisso->setEnabled(fisso);
        GroupCas->setEnabled(!fisso);
        CostoSistemaFisso();
    };
    // One radio of the pair is enough: the two are exclusive, so choosing RadioCas unchecks
    // RadioFisso and fires this signal too.
    connect(RadioFisso, &QRadioButton::toggled, this, modoCosto);
    // CheckOrto needs no connection, since it always flips CheckRid. The three guarantees are all
    // connected because a move from 4 to 5 leaves the first one untouched.
    for (QRadioButton* r : {CheckRid, RadioFissoG3, RadioFissoG4, RadioFissoG5})
        connect(r, &QRadioButton::toggled, this, [this] { CostoSistemaFisso(); });
    for (QSpinBox* s : {SpinFissoNumNum, SpinFissoNumFisse})
        connect(s, &QSpinBox::valueChanged, this, [this] { CostoSistemaFisso(); });
    // The minimum gives way to the maximum: with the maximum at 10, entering 12 brings the minimum
    // back to 10. The nested valueChanged then finds 10 not above 10 and stops.
    connect(CostoMin, &QSpinBox::valueChanged, this, [this](int x) {
        if (x > CostoMax->value()) CostoMin->setValue(CostoMax->value());
    });
    // Uses clicked, which setChecked does not emit, so ticking the box again cannot call this
    // handler back. Unticking the last guarantee puts that same box back.
    for (QCheckBox* c : {CheckCasG3, CheckCasG4, CheckCasG5, CheckUsaFisse})
        connect(c, &QCheckBox::clicked, this, [this, c] {
            // One guarantee stays ticked.
            if (!CheckCasG3->isChecked() && !CheckCasG4->isChecked() && !CheckCasG5->isChecked())
                c->setChecked(true);
        });
    connect(RadioFissoInt, &QRadioButton::toggled, this, [this](bool fisso) {
        SpinFissoIntNumNum->setEnabled(fisso);
        EditCostoFisso->setEnabled(fisso);
        GroupBoxCasInt->setEnabled(!fisso);
    });
    // The minimum and maximum share one handler because either change can break their order, which
    // AggiornaCostiIntegrali restores before pricing.
    for (QSpinBox* s : {SpinFissoIntNumNum, SpinCasIntMinNum, SpinCasIntMaxNum})
        connect(s, &QSpinBox::valueChanged, this, [this] { AggiornaCostiIntegrali(); });
    // The kept systems have their own print button, so the common one is off on that page. The
    // list is read from the folder again at each visit, which picks up systems stored by a run
    // made meanwhile.
    connect(Pagine, &QTabWidget::currentChanged, this, [this](int p) {
        BtnStampaRid->setEnabled(p != PaginaMemorizzati);
        CheckSoloCed->setEnabled(p == PaginaRidotti);
        if (p == PaginaMemorizzati) AggiornaListaMemorizzati();
    });
    // UsaSuperStar is set before the three refreshes because each of them prices with
    // LocalSuperStar; in the other order they would show the costs of the previous choice.
    connect(CheckSuperStar, &QCheckBox::toggled, this, [this](bool si) {
        btSelSuperStar->setEnabled(si);
        LocalSuperStar.UsaSuperStar = si;
        CostoSistemaFisso();
        AggiornaCostiIntegrali();
        ImpostaPagineSchedeRidotti();
    });
    // The signal is emitted by hand because the numbers may change while the tick stays as it was,
    // and then the check box would emit nothing and the costs would stay old.
    connect(btSelSuperStar, &QPushButton::clicked, this, [this] {
        if (ScegliSuperStar(this, LocalSuperStar, CheckSuperStar))
            emit CheckSuperStar->toggled(CheckSuperStar->isChecked());
    });
    // Works directly on the current system's logo, which Mostra has replaced for the life of the
    // window; Chiusura carries the choice over to LogoSistemiAutomatici. With no current system
    // there is no logo to choose.
    connect(BtnSelLogo, &QPushButton::clicked, this, [this] {
        if (!SistemaCorrente) return;
        SistemaCorrente->Logo.Seleziona(116);
        SistemaCorrente->Logo.ScegliSegno();
        EditLogo->setText(SistemaCorrente->Logo.Descrizione());
    });
    connect(SpinRuotanti, &QSpinBox::valueChanged, this, [this] { ImpostaPagineSchedeRidotti(); });
    // The flag is up when the text comes from a highlighted row. Filtering then would rebuild the
    // list under the user's cursor.
    connect(EditCodiceSist, &QLineEdit::textChanged, this, [this] {
        if (!allineando_) AggiornaListaMemorizzati();
    });
    // The code highlighted in the list, by the mouse or the keys, goes into the
    // code box; the list stays as it is, to move on in it.
    SceltaSullaRigaCorrente(ListBoxSistMem, this, [this](int riga) {
        if (allineando_) return;
        // Raised before setText, whose textChanged arrives at once, and put back on leaving the
        // scope. A row with no item, as when the list is being emptied, leaves the code box alone.
        const QScopedValueRollback<bool> allinea(allineando_, true);
        if (const QListWidgetItem* i = ListBoxSistMem->item(riga)) EditCodiceSist->setText(i->text());
    });
    connect(BtnStampaMemorizzati, &QPushButton::clicked, this, &TFrmSistAutomatici::StampaMemorizzato);
    connect(BtnOstrane, &QPushButton::clicked, this, &TFrmSistAutomatici::TerminaleMemorizzato);
    connect(BtnDelete, &QPushButton::clicked, this, &TFrmSistAutomatici::EliminaMemorizzato);
    connect(BtnStampaRid, &QPushButton::clicked, this, &TFrmSistAutomatici::Stampa);
    // accept goes through done, so this button closes the window by the same path that runs
    // Chiusura.
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);

    // Has to come before Mostra, which fires CostoSistemaFisso and so already looks up prices in
    // this list.
    ListaMatrici.AggiornaLista(3, true);
    Mostra();
}

// Covers a window destroyed without passing through done; after a normal close Chiusura returns at
// once.
TFrmSistAutomatici::~TFrmSistAutomatici() { Chiusura(); }

// The first show's settings; the window is made just before it is shown.
void TFrmSistAutomatici::Mostra() {
    // The window works on the current system's own Logo. Sospendi comes before Copia overwrites
    // it, and is paired with Ripristina in Chiusura, so SistemaCorrente has to be the same system
    // from here until the window closes.
    if (SistemaCorrente) {
        SistemaCorrente->Logo.Sospendi();
        SistemaCorrente->Logo.Copia(LogoSistemiAutomatici());
        SistemaCorrente->Logo.ScegliSegno();
        EditLogo->setText(SistemaCorrente->Logo.Descrizione());
    }
    RiempiPicchetti(RadioPicch, ComboPicch);
    // Without a current system the archive is opened for draw 1. Without print services DB stays
    // null, and the later uses of it are skipped.
    DB = ServiziStampa() ? ServiziStampa()->ArchivioGiocate(SistemaCorrente ? SistemaCorrente->Concorso : 1)
                         : nullptr;
    if (DB) DB->Carica();
    // setChecked emits toggled only on a change. When the option is off and the box already
    // unticked no handler runs, which is why the "..." button is set directly as well.
    CheckSuperStar->setChecked(LocalSuperStar.UsaSuperStar);
    btSelSuperStar->setEnabled(LocalSuperStar.UsaSuperStar);
    QString c;
    LocalSuperStar.CheckCaption(c);
    CheckSuperStar->setText(c);
    // The forecast can feed the draw only from 35 numbers up: with 34 the box is disabled and
    // unticked. Disabling alone would not do, since PreparaGeneratoreFinestra reads the tick
    // whether or not the box is enabled.
    const bool pro = SistemaCorrente && SistemaCorrente->Pronostico.NumElementi >= 35;
    CheckUsaPro->setEnabled(pro);
    if (!pro) CheckUsaPro->setChecked(false);
    ImpostaPagineSchedeRidotti();
    Pagine->setCurrentIndex(PaginaRidotti);
    // Emitted by hand, like the two below: selecting the page already shown or a radio already
    // checked sends no signal, and the handlers would never set their first enabled states.
    emit Pagine->currentChanged(PaginaRidotti);
    emit RadioFisso->toggled(RadioFisso->isChecked());
    emit RadioFissoInt->toggled(RadioFissoInt->isChecked());
    AggiornaCostiIntegrali();
}

// accept and reject both end here, so the archive and the logo are settled whichever way the
// dialog is closed.
void TFrmSistAutomatici::done(int r) {
    Chiusura();
    QDialog::done(r);
}

// Reached from done and again from the destructor. The flag makes the second call do nothing;
// otherwise the restored logo would be copied over the window's choice and Ripristina would run
// twice.
void TFrmSistAutomatici::Chiusura() {
    if (chiuso_) return;
    chiuso_ = true;
    if (DB) DB->Salva();
    DB.reset();
    if (SistemaCorrente) {
        // The copy must come first: after Ripristina the window's logo is no longer in the system
        // and the choice would be lost for the next opening.
        LogoSistemiAutomatici().Copia(SistemaCorrente->Logo);
        SistemaCorrente->Logo.Ripristina();
    }
}

// Relies on the three radios being exclusive with one always checked: neither 3 nor 4 means 5.
int TFrmSistAutomatici::GaranziaFissa() const {
    return RadioFissoG3->isChecked() ? 3 : RadioFissoG4->isChecked() ? 4 : 5;
}

// Prices the type chosen in the fixed-cost group and shows the text CostoSistema returns. It
// depends on the matrix list and LocalSuperStar too, so a change in either calls for a new run of
// it.
void TFrmSistAutomatici::CostoSistemaFisso() {
    EditRICostoFisso->setText(CostoSistema(ListaMatrici, SpinFissoNumNum->value(), SpinFissoNumFisse->value(),
                                           GaranziaFissa(), CheckOrto->isChecked(), LocalSuperStar));
}

// Puts the two limits in order, then refreshes the three costs. Here the maximum follows the
// minimum: with a maximum of 11, a minimum of 12 raises it to 12, and with a minimum of 9, a
// maximum of 8 goes back to 9. setValue calls this method again from inside, but the limits are
// then equal and the recursion ends.
void TFrmSistAutomatici::AggiornaCostiIntegrali() {
    if (SpinCasIntMaxNum->value() < SpinCasIntMinNum->value()) SpinCasIntMaxNum->setValue(SpinCasIntMinNum->value());
    EditCostoFisso->setText(CostoIntegrale(SpinFissoIntNumNum->value(), LocalSuperStar));
    EditCasCostoMin->setText(CostoIntegrale(SpinCasIntMinNum->value(), LocalSuperStar));
    EditCasCostoMax->setText(CostoIntegrale(SpinCasIntMaxNum->value(), LocalSuperStar));
}

// Fills the table when its row count differs from the system list, as on the first call, and
// otherwise rewrites only the cost column. It runs again whenever the rotating numbers or the
// SuperStar choice change, since both enter the cost.
void TFrmSistAutomatici::ImpostaPagineSchedeRidotti() {
    const std::vector<TSchedaRidotto>& sistemi = SistemiSchedeRidotti();
    if (MemDataSistemi->rowCount() != int(sistemi.size())) {
        MemDataSistemi->setRowCount(0);
        for (int i = 0; i < int(sistemi.size()); ++i) {
            QList<QStandardItem*> riga;
            QString gar;
            NomeCategoria(sistemi[size_t(i)].Garanzia, gar);
            for (int k = 0; k < 4; ++k) riga << new QStandardItem;
            riga[0]->setData(i, Qt::DisplayRole);
            // The position in SistemiSchedeRidotti is kept in the row itself. Sorting moves the
            // rows, so a row number alone would no longer tell which system it shows.
            riga[0]->setData(i, Qt::UserRole);
            riga[1]->setData(sistemi[size_t(i)].Numeri, Qt::DisplayRole);
            riga[1]->setData(sistemi[size_t(i)].Numeri, Qt::UserRole);
            riga[2]->setText(gar);
            riga[2]->setData(sistemi[size_t(i)].Garanzia, Qt::UserRole);
            MemDataSistemi->appendRow(riga);
        }
    }
    // The costs in place: the current row, the selection and the order stay.
    for (int r = 0; r < MemDataSistemi->rowCount(); ++r) {
        // Goes from the row back to the system: if sorting put system 7 in row 0, this reads 7 and
        // prices sistemi[7].
        const int i = MemDataSistemi->item(r, 0)->data(Qt::UserRole).toInt();
        const double costo = CostoSchedaRidotto(sistemi[size_t(i)], SpinRuotanti->value(), LocalSuperStar);
        MemDataSistemi->item(r, 3)->setText(QString::fromUtf8("€ ") + FormattaImporto(costo));
        MemDataSistemi->item(r, 3)->setData(costo, Qt::UserRole);
    }
}

// Lists the kept systems for the text in the code box. The box, not the highlighted row, decides
// what is printed or deleted.
void TFrmSistAutomatici::AggiornaListaMemorizzati() {
    // The list follows the code box here: the code it selects is not copied back.
    const QScopedValueRollback<bool> allinea(allineando_, true);
    ListBoxSistMem->clear();
    ListBoxSistMem->addItems(SistemiMemorizzati(CartellaMemorizzati, EditCodiceSist->text()));
    // A single match is highlighted, but the raised flag keeps it out of the code box; otherwise
    // the box would be filled in while the user is still typing.
    if (ListBoxSistMem->count() == 1) ListBoxSistMem->setCurrentRow(0);
}

// Takes a snapshot of the technique controls: later changes to them do not reach a generator
// already made.
std::unique_ptr<TGenColonneCasuali> TFrmSistAutomatici::PreparaGeneratoreFinestra() {
    return PreparaGeneratore(RadioGenCasuale->isChecked(), CheckUsaPro->isChecked(), ComboPicch->currentIndex(),
                             RadioPicch->isChecked());
}

// Returns the run's generator, making one only if none is held. A print method called outside
// Stampa therefore still works, and its generator stays until Stampa replaces it. The pointer
// belongs to generatore_, and the result can be null.
TGenColonneCasuali* TFrmSistAutomatici::Generatore() {
    if (!generatore_) generatore_ = PreparaGeneratoreFinestra();
    return generatore_.get();
}

// Runs the current page's job the requested number of times and stops at the first system that
// fails. The failures inside the switch only clear ok, so the generator is always dropped and the
// settings always saved at the end.
bool TFrmSistAutomatici::Stampa() {
    if (!ServiziStampa()) return false;
    // One seed for the whole run.
    generatore_ = PreparaGeneratoreFinestra();
    if (!generatore_) return false;
    bool ok = true;
    {
        // The files of the run's prints told once, at its end.
        const TAnnuncioFileStampaUnico annuncio;
        const TRipristinoSchedina ripristino;
        const int n = NumSist->value();
        switch (Pagine->currentIndex()) {
            case PaginaRidotti:
                if (RadioFisso->isChecked()) {
                    for (int i = 1; i <= n && ok; ++i)
                        ok = StampaSistema(QString(), SpinFissoNumNum->value(), SpinFissoNumFisse->value(),
                                           GaranziaFissa(), i, false);
                } else {
                    TFiltroCosto filtro;
                    filtro.Minimo = CostoMin->value();
                    filtro.Massimo = CostoMax->value();
                    filtro.Ortogonali = CheckOrto->isChecked();
                    filtro.ConFisse = CheckUsaFisse->isChecked();
                    // The order is guarantee 3, 4, 5, and more than one may be on.
                    filtro.Garanzie = {CheckCasG3->isChecked(), CheckCasG4->isChecked(), CheckCasG5->isChecked()};
                    const std::vector<TSistCas> candidati = CreaListaSistemiPerCosto(ListaMatrici, filtro);
                    if (candidati.empty()) {
                        Avviso("Non sono disponibili sistemi del costo specificato.");
                        ok = false;
                        // Leaves the switch, not a loop, so the clean-up after the block still
                        // takes place.
                        break;
                    }
                    // One position per system to print, picked before the loop. The systems are
                    // numbered from 1 and the vector from 0, hence i - 1 below.
                    const std::vector<int> posizioni = PosizioniCandidati(int(candidati.size()), n);
                    for (int i = 1; i <= n && ok; ++i) {
                        const TSistCas& c = candidati[size_t(posizioni[size_t(i - 1)])];
                        ok = StampaSistema(c.NomeSistema, c.NumNum, c.NumFisse, c.Garanzia, i, false);
                    }
                }
                break;
            case PaginaIntegrali:
                for (int i = 1; i <= n && ok; ++i) {
                    // Set inside the loop so that with a random cost each system gets its own
                    // size, for instance 8 numbers and then 10 with limits 7 and 11.
                    int numeri = SpinFissoIntNumNum->value();
                    if (RadioCasInt->isChecked())
                        numeri = FormatoCasuale(SpinCasIntMinNum->value(), SpinCasIntMaxNum->value());
                    // A full system has no fixed numbers and no matrix: it goes with 0 fixed, 6 in
                    // the guarantee's place and an empty name.
                    ok = StampaSistema(QString(), numeri, 0, 6, i, true);
                }
                break;
            case PaginaSchedaRidotti:
                ok = StampaSistemiSuSchedeRidotti();
                break;
            default:
                ok = false;
        }
    }
    // Dropped here so that the next run cannot continue with this one's choices.
    generatore_.reset();
    if (Conf()) Conf()->Salva();
    return ok;
}

// Prints one system: finds its matrix, draws the numbers, develops the columns, then sends slips
// and receipt. An empty Nome asks for the matrix that fits the other parameters. NumSist is this
// system's place in the run, starting from 1, and hides the spin box of the same name. False makes
// Stampa stop the run.
bool TFrmSistAutomatici::StampaSistema(const QString& Nome, int NumNum, int NumFisse, int Gar, int NumSist,
                                       bool SistemaIntegrale) {
    IServiziStampa* servizi = ServiziStampa();
    if (!servizi) return false;
    if (SistemaCorrente) SistemaCorrente->Logo.ScegliSegno();
    QString nome = Nome, effettivo;
    int elim = 0;
    if (!SistemaIntegrale) {
        // Two names are kept: nome goes on the receipt, while effettivo is turned into the name of
        // the file to load. Nome2NomeEffettivo also hands back elim, which CaricaMatrice needs.
        if (nome.isEmpty()) nome = NomeSistemaRichiesto(NumNum, NumFisse, Gar, CheckOrto->isChecked());
        effettivo = nome;
        ListaMatrici.Nome2NomeEffettivo(effettivo, elim);
        // Tested before the draw and before any question to the user, so an unavailable type ends
        // here.
        if (!QFileInfo::exists(ListaMatrici.CurrDir + QLatin1Char('/') + effettivo)) {
            Avviso("Non è disponibile nessun sistema del tipo specificato");
            return false;
        }
    }
    TGenColonneCasuali* g = Generatore();
    if (!g) return false;
    const TLunghezzaColonneSalvata lunghezza;
    TCombinazione pronostico;
    if (!GeneraPronosticoCasuale(*g, NumNum, NumFisse, pronostico)) return false;
    T_GestoreListaColonne colonne;
    TRichiestaStampa r;
    r.SuperStar.Copia(LocalSuperStar);
    int codice = 0;
    if (SistemaIntegrale) {
        // A full system travels as its numbers alone, in Comb[3]; colonne stays empty.
        r.Comb[3].Copia(pronostico);
    } else {
        if (!CaricaMatrice(effettivo, colonne, elim, pronostico, ListaMatrici.CurrDir) || colonne.Vuota()) {
            Avviso("Non è disponibile nessun sistema del tipo specificato");
            return false;
        }
        // First is read only after the check above has ruled out an empty list. The global length
        // must match these columns before they are stored or printed.
        NumeriPerColonna = NumeriInColonna(colonne.First());
        if (CheckSoloCed->isChecked()) {
            // The code returned ends up on the receipt and is what the user types later to find
            // the system again; 0 means that nothing was stored.
            codice = MemorizzaSviluppo(CartellaMemorizzati, colonne, LocalSuperStar);
            if (codice == 0) {
                // A receipt would name a system that cannot be found.
                Avviso("Impossibile memorizzare il sistema: la cedola non viene stampata.");
                return false;
            }
            UltimoCodice = codice;
        }
    }
    const int cps = Conf() ? Conf()->TaraturaSchedine.ColPerSched : 5;
    // Set up before the question and the changes below, so that every return from here on puts the
    // slip's column count back and saves it.
    const auto rimetti = qScopeGuard([cps] {
        if (Conf()) {
            Conf()->TaraturaSchedine.ColPerSched = cps;
            Conf()->Salva();
        }
    });
    // Asked for the first system only; the rest of the run keeps the answer. A refusal returns
    // false, which ends the run.
    if (NumSist == 1 && !servizi->ChiediOrientamento(this)) return false;
    // The columns per slip of the type the dialog chose.
    r.ColPerSched = Conf() && Conf()->SchedinaDaDue() ? 2 : 5;
    if (Conf()) Conf()->TaraturaSchedine.ColPerSched = *r.ColPerSched;
    r.Colonne = &colonne;
    r.StampaCed = true;
    r.RidottiImmediati = true;
    r.SistemiAutomatici = true;
    r.SchedineSingole = false;
    r.SchedineBV = false;
    // The tick can survive a move to the full systems' page, where the box is merely disabled, so
    // the kind of system is tested as well.
    r.CedolaPerProspetto = !SistemaIntegrale && CheckSoloCed->isChecked();
    // Collects what identifies the system on the receipt. codice stays 0 unless the development
    // was stored above.
    TCedolaSistema cedola;
    cedola.NumNum = NumNum, cedola.NumFisse = NumFisse, cedola.Gar = Gar, cedola.NumSist = NumSist;
    cedola.Codice = codice, cedola.Integrale = SistemaIntegrale, cedola.Nome = nome;
    cedola.StampaConcorso = checkStampaConc->isChecked();
    cedola.Concorso = SistemaCorrente ? SistemaCorrente->Concorso : 1;
    ImpostaCedolaSistema(r, pronostico, cedola);
    const TEsitoStampa esito = servizi->StampaSchedine(r, this);
    // A receipt alone is whole once printed; slips when every one printed.
    const bool stampato = r.CedolaPerProspetto ? esito.Stampato : esito.Riuscita();
    // Only what was really printed enters the archive: a full system by its numbers, a reduced one
    // by its size and columns. The archive reaches the disk when Chiusura saves it.
    if (stampato && DB) {
        if (SistemaIntegrale)
            DB->AggiungiIntegrale(pronostico);
        else
            DB->AggiungiSistema(NumNum, colonne);
    }
    return stampato;
}

// Prints as many slips as requested, going through the ticked types in the order shown in the
// table. It refuses to start without a selection, and stops at the first slip that fails.
bool TFrmSistAutomatici::StampaSistemiSuSchedeRidotti() {
    IServiziStampa* servizi = ServiziStampa();
    if (!servizi) return false;
    std::vector<bool> selezionate(size_t(MemDataSistemi->rowCount()), false);
    bool qualcuna = false;
    for (const QModelIndex& i : GridSistemi->selectionModel()->selectedRows()) {
        // The view sits directly on MemDataSistemi with no proxy between, and sorting reorders the
        // model itself, so a view row is also a model row.
        selezionate[size_t(i.row())] = true;
        qualcuna = true;
    }
    if (!qualcuna) {
        Avviso("E' necessario selezionare almeno un tipo di sistema.");
        return false;
    }
    // Asked for here so that a failed preparation ends the job before the settings change and the
    // user is questioned.
    TGenColonneCasuali* g = Generatore();
    if (!g) return false;
    const TRipristinoSchedina ripristino;
    if (Conf()) {
        // Set before the question so that the print dialog opens on this slip type; ripristino is
        // declared ahead of the changes for that reason.
        Conf()->TaraturaSchedine.ColPerSched = 2;
        Conf()->TipoSchedina = 1;
    }
    if (!servizi->ChiediOrientamento(this)) return false;
    int cursore = 0;
    for (int i = 1; i <= NumSist->value(); ++i) {
        // The search starts at cursore, which then moves past the row just printed: after row 4 it
        // restarts from 5. Otherwise the same type would come out each time.
        const int riga = ProssimoSistemaSelezionato(selezionate, cursore);
        if (riga < 0) return false;
        if (!StampaSchedaRidotto(MemDataSistemi->item(riga, 0)->data(Qt::UserRole).toInt())) return false;
        cursore = riga + 1;
    }
    return true;
}

// Prints one slip that names the numbers and the type of system instead of listing columns.
// numeroSistema is a position in SistemiSchedeRidotti, not a table row; one out of range gives
// false.
bool TFrmSistAutomatici::StampaSchedaRidotto(int numeroSistema) {
    IServiziStampa* servizi = ServiziStampa();
    TGenColonneCasuali* g = Generatore();
    const std::vector<TSchedaRidotto>& sistemi = SistemiSchedeRidotti();
    if (!servizi || !g || numeroSistema < 0 || numeroSistema >= int(sistemi.size())) return false;
    const TSchedaRidotto& s = sistemi[size_t(numeroSistema)];
    const int ruotanti = SpinRuotanti->value();
    TRichiestaStampa r;
    r.SuperStar.Copia(LocalSuperStar);
    // The drawn numbers are split over two combinations, with the count of rotating numbers taken
    // from the spin box.
    if (!NumeriSchedaRidotto(*g, s.Numeri, ruotanti, r.Comb[1], r.Comb[2])) return false;
    // The request holds a pointer to a column list, so an empty one stands in; it must live until
    // StampaSchedine returns.
    T_GestoreListaColonne nessuna;
    r.Colonne = &nessuna;
    r.SchedaRidotti = true;
    r.SchedaRidotti_Costo = CostoSchedaRidotto(s, ruotanti, LocalSuperStar);
    r.SchedaRidotti_Garanzia = s.Garanzia;
    r.ColPerSched = 2;
    // Not recorded in the plays archive.
    return servizi->StampaSchedine(r, this).Riuscita();
}

// Common path for printing a kept system and sending it to the terminal: checks the code, loads
// the columns and SuperStar numbers, then calls usa. Any failure before that returns false with
// the files untouched.
bool TFrmSistAutomatici::ConMemorizzato(const TUsoMemorizzato& usa) {
    IServiziStampa* servizi = ServiziStampa();
    const QString codice = EditCodiceSist->text();
    if (!EsisteSistemaMemorizzato(CartellaMemorizzati, codice)) {
        Avviso(CodiceNonEsatto);
        return false;
    }
    if (!servizi) return false;
    T_GestoreListaColonne colonne;
    if (!colonne.CaricaDaFileFN(FileMemorizzato(CartellaMemorizzati, codice, ".cmb"))) return false;
    // One system: every column of the first one's length.
    if (!colonne.ColonneDiSistema(NumeriInColonna(colonne.First()))) {
        MostraMessaggio(QString::fromUtf8(MessaggioColonneIlleggibili), mtInformazione, mbOK);
        return false;
    }
    // The SuperStar numbers stored with the system, on paper and at the
    // terminal alike: without them the slips would not be the system.
    TPronosticoSuperStar superStar;
    const QString str = FileMemorizzato(CartellaMemorizzati, codice, ".str");
    // A missing ".str" is accepted and leaves superStar as constructed; a file that is there but
    // cannot be read stops the job.
    if (QFileInfo::exists(str) && !superStar.CaricaDaFile(str)) {
        MostraMessaggio(QString::fromUtf8(MessaggioSuperStarNonCaricata) + codice, mtErrore, mbOK);
        return false;
    }
    bool fatto = false;
    {
        const TLunghezzaColonneSalvata lunghezza;
        if (!colonne.Vuota()) NumeriPerColonna = LunghezzaColonna(colonne.First());
        // The result decides the deletion below, so usa must return true only when the system has
        // been delivered. EliminaMemorizzato reads the code box again, which therefore has to hold
        // the same code still.
        fatto = usa(*servizi, QStringLiteral("Sistema N. ") + codice, colonne, superStar);
    }
    // Deleted only once it is on paper or at the terminal.
    if (fatto && CheckEliminaDopoStampa->isChecked()) EliminaMemorizzato();
    return fatto;
}

// Prints with the columns and SuperStar numbers just loaded. The result is whether printing took
// place, and with the box ticked true also removes the system.
bool TFrmSistAutomatici::StampaMemorizzato() {
    return ConMemorizzato([this](IServiziStampa& servizi, const QString& nome, const T_GestoreListaColonne& c,
                                 const TPronosticoSuperStar& superStar) {
        TRichiestaStampa r;
        r.SuperStar.Copia(superStar);
        r.NomeDelSistema = nome;
        r.Colonne = &c;
        r.Mostra = true;
        return servizi.StampaSchedine(r, this).Stampato;
    });
}

// The terminal's own result counts as delivery: the deletion box, though it speaks of printing,
// applies here too.
bool TFrmSistAutomatici::TerminaleMemorizzato() {
    return ConMemorizzato([this](IServiziStampa& servizi, const QString& nome, const T_GestoreListaColonne& c,
                                 const TPronosticoSuperStar& superStar) {
        return servizi.Terminale(nome, c, superStar, this);
    });
}

// Deletes the system named in the code box, at the button's request or after delivery. If nothing
// is deleted the code stays in the box, ready to be corrected.
bool TFrmSistAutomatici::EliminaMemorizzato() {
    if (!EliminaSistemaMemorizzato(CartellaMemorizzati, EditCodiceSist->text())) {
        Avviso(CodiceNonEsatto);
        return false;
    }
    // Emptied because the code no longer names a kept system; the list then goes back to the one
    // for an empty code.
    EditCodiceSist->clear();
    AggiornaListaMemorizzati();
    return true;
}
