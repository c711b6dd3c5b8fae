/*
 * Checks a list of columns against a winning combination, taken from the draw archive or typed in,
 * and charts how many columns made each score. Both sources end in Spoglio, which fills Comb,
 * CombJolly and CombSS and calls Esegui to count and chart. SpoglioEffettuato says whether the
 * results are valid: ImpostaAbilitazioni follows it to enable the slips and debug buttons.
 * ConcorsoSpoglio is an index in the archive, not a draw number. Changeenabled stops the combo box
 * from starting a check when the code itself moves it.
 */
#include "printing/windows/TFrmSpoglio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TGrafico.h"
#include "printing/windows/EsecuzioneModale.h"
#include "printing/windows/TFormDebug.h"
#include "printing/windows/TFrmVisVin.h"


namespace {
// Shows the wait cursor for as long as the object lives. Qt stacks override cursors, so each set
// needs its restore; the destructor gives it on every way out of the scope.
class CursoreAttesa {
public:
    CursoreAttesa() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QGuiApplication::restoreOverrideCursor(); }
};

// Passes the parent as the last constructor argument, after any others, as Qt widgets expect. The
// parent then owns the widget, so nothing here is deleted by hand.
template <typename T, typename... A>
T* Crea(QWidget* padre, const char* nome, A&&... a) {
    auto* w = new T(std::forward<A>(a)..., padre);
    w->setObjectName(nome);
    return w;
}

// As many boxes a row as there are boxes in all, which keeps the selector on a single line.
TCasSelector* Selettore(QWidget* padre, const char* nome, int caselle) {
    auto* s = Crea<TCasSelector>(padre, nome);
    s->SetTotaleNumeri(caselle);
    s->SetNumeriPerRiga(caselle);
    return s;
}

QString TestoConcorso(const TEstrazione& e) {
    return "N." + QString::number(e.Numero) + " del " + QString::number(e.Anno());
}

// In chart order, with 5+1 before 6; RiempiGrafici arranges the counts to match.
const char* const EtichetteEnalotto[] = {"0", "1", "2", "3", "4", "5", "5+1", "6"};
}  // namespace

TFrmSpoglio::TFrmSpoglio(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmSpoglio");
    setWindowTitle("Spoglio");
    setProperty("ContestoAiuto", ContestoAiuto);

    auto* modo = new QGroupBox(this);
    Radioarchivio = Crea<QRadioButton>(modo, "Radioarchivio", "Usa concorsi in archivio");
    RadioNum = Crea<QRadioButton>(modo, "RadioNum", "Immetti i Numeri");
    Radioarchivio->setChecked(true);
    Precedente = Crea<QToolButton>(modo, "Precedente");
    Precedente->setArrowType(Qt::LeftArrow);
    Successivo = Crea<QToolButton>(modo, "Successivo");
    Successivo->setArrowType(Qt::RightArrow);
    PanelNumero = Crea<QLabel>(modo, "PanelNumero");
    PanelNumero->setAlignment(Qt::AlignCenter);
    PanelNumero->setFrameShape(QFrame::Panel);
    PanelNumero->setMinimumWidth(110);
    ComboSalta = Crea<QComboBox>(modo, "ComboSalta");
    ComboSalta->setMaxVisibleItems(20);
    StaticCmb = Crea<QLabel>(modo, "StaticCmb");
    ProVinc = Selettore(modo, "ProVinc", 6);
    ProJolly = Selettore(modo, "ProJolly", 1);
    ProSStar = Selettore(modo, "ProSStar", 1);
    // The SuperStar number is optional, unlike the six numbers and the jolly.
    ProSStar->TuttiObbligatori = false;
    SpeedClear = Crea<QPushButton>(modo, "SpeedClear", "Azzera");
    BtnCalcola = Crea<QPushButton>(modo, "BtnCalcola", "Esegui");

    auto* g = new QGridLayout(modo);
    g->addWidget(Radioarchivio, 0, 0, 1, 2);
    auto* frecce = new QHBoxLayout;
    frecce->addWidget(Precedente);
    frecce->addWidget(PanelNumero);
    frecce->addWidget(Successivo);
    g->addLayout(frecce, 1, 0);
    auto* salta = new QVBoxLayout;
    salta->addWidget(new QLabel("Salta al concorso", modo));
    salta->addWidget(ComboSalta);
    g->addLayout(salta, 1, 1);
    auto* vincente = new QHBoxLayout;
    vincente->addWidget(new QLabel("Combinazione Vincente", modo));
    vincente->addWidget(StaticCmb, 1);
    g->addLayout(vincente, 2, 0, 1, 2);
    g->addWidget(RadioNum, 3, 0, 1, 2);
    auto* numeri = new QHBoxLayout;
    numeri->addWidget(ProVinc);
    numeri->addWidget(new QLabel("Jolly", modo));
    numeri->addWidget(ProJolly);
    numeri->addWidget(new QLabel("S.Star", modo));
    numeri->addWidget(ProSStar);
    numeri->addStretch();
    g->addLayout(numeri, 4, 0, 1, 2);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch();
    comandi->addWidget(SpeedClear);
    comandi->addWidget(BtnCalcola);
    g->addLayout(comandi, 5, 0, 1, 2);

    TT = Crea<QTabWidget>(this, "TT");
    GraficoEnalotto = Crea<TGrafico>(TT, "GraficoEnalotto");
    GraficoSuperStar = Crea<TGrafico>(TT, "GraficoSuperStar");
    TT->addTab(GraficoEnalotto, "Super Enalotto");
    TT->addTab(GraficoSuperStar, "Super Star");
    TT->setMinimumHeight(240);

    VisualizzaBtn = Crea<QPushButton>(this, "VisualizzaBtn", "Schedine");
    DebugBtn = Crea<QPushButton>(this, "DebugBtn", "Debug");
    OKBtn = Crea<QPushButton>(this, "OKBtn", "Chiudi");
    HelpBtn = Crea<QPushButton>(this, "HelpBtn", "&Aiuto");
    auto* fondo = new QHBoxLayout;
    fondo->addWidget(VisualizzaBtn);
    fondo->addWidget(DebugBtn);
    fondo->addStretch();
    fondo->addWidget(OKBtn);
    fondo->addWidget(HelpBtn);
    auto* v = new QVBoxLayout(this);
    v->addWidget(modo);
    v->addWidget(TT, 1);
    v->addLayout(fondo);

    connect(Radioarchivio, &QRadioButton::clicked, this, [this] { RadioarchivioClick(); });
    connect(RadioNum, &QRadioButton::clicked, this, [this] { RadioarchivioClick(); });
    connect(Precedente, &QToolButton::clicked, this, [this] { PrecedenteClick(); });
    connect(Successivo, &QToolButton::clicked, this, [this] { SuccessivoClick(); });
    // This signal also fires when the code changes the index, which is why ComboSaltaChange tests
    // Changeenabled first.
    connect(ComboSalta, &QComboBox::currentIndexChanged, this, [this](int i) { ComboSaltaChange(i); });
    connect(SpeedClear, &QPushButton::clicked, this, [this] { SpeedClearClick(); });
    connect(BtnCalcola, &QPushButton::clicked, this, [this] { Spoglio(); });
    connect(VisualizzaBtn, &QPushButton::clicked, this, [this] { VisualizzaBtnClick(); });
    connect(DebugBtn, &QPushButton::clicked, this, [this] { DebugBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    // The remembered draw: the last one at first, and the last one again when
    // the archive has become shorter since.
    // The empty historical records are no draws: not listed, never checked.
    const int n = ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0;
    // The order of the tests protects the last one: with a missing or empty archive n is 0, one of
    // the first two is true and the archive is not touched. The index then becomes -1, meaning no
    // draw.
    if (ConcorsoSpoglio < 0 || ConcorsoSpoglio >= n || ArchivioEstrazioni->Estrazioni[size_t(ConcorsoSpoglio)].Vuota())
        ConcorsoSpoglio = n - 1;
    // The archive index goes along as item data because skipped records shift the rows: if record
    // 1 is empty, record 2 stands in row 1.
    for (int i = 0; i < n; ++i)
        if (const TEstrazione& e = ArchivioEstrazioni->Estrazioni[size_t(i)]; !e.Vuota())
            ComboSalta->addItem(TestoConcorso(e), i);
    // findData turns the archive index back into a combo row.
    if (ConcorsoSpoglio >= 0) ComboSalta->setCurrentIndex(ComboSalta->findData(ConcorsoSpoglio));
    TT->setCurrentIndex(0);
    RiempiGrafici(false);
}

// A missing archive and one without records count the same.
bool TFrmSpoglio::ArchivioVuoto() const { return !ArchivioEstrazioni || ArchivioEstrazioni->Count() == 0; }

QString TFrmSpoglio::ChiediFileCombinazioni() { return ChiediFileColonneCheck(); }

void TFrmSpoglio::MostraModale() { EseguiModale(*this); }

// Brings the window to a consistent state and runs a first check when there is something to check:
// the remembered draw in archive mode, or the typed numbers if they are already complete.
void TFrmSpoglio::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (GestoreCondizionamenti) GestoreCondizionamenti->AggiornaNomiEstesi();
    // With no draw in the archive only typed numbers can be checked.
    if (ArchivioVuoto()) {
        // setChecked does not emit clicked, so RadioarchivioClick does not run here; ApplicaModo
        // below applies the mode. The two buttons share a parent, so this also unchecks the
        // archive one.
        RadioNum->setChecked(true);
        Radioarchivio->setEnabled(false);
    }
    Changeenabled = false;
    AggiornaEstrazione();
    const bool archivio = ApplicaModo();
    // Results of an earlier showing are dropped first, so nothing old is left if no check runs
    // now.
    SpoglioEffettuato = false;
    ImpostaAbilitazioni();
    if (archivio) {
        Spoglio();
    } else {
        // Throwaway combinations, used only to find out whether the boxes can be read; Spoglio
        // reads them again into the members.
        TCombinazione a, b;
        if (ProVinc->AcquisisceCombinazione(a, true) && ProJolly->AcquisisceCombinazione(b, true)) Spoglio();
    }
    Changeenabled = true;
}

void TFrmSpoglio::RiempiGrafici(bool valori) {
    GraficoEnalotto->Clear();
    // Ris keeps 6 at index 6 and 5+1 at index 7, while the chart shows 5+1 first, so the last two
    // are swapped: Ris[7] goes under "5+1" and Ris[6] under "6".
    const int64_t ordine[8] = {Ris[0], Ris[1], Ris[2], Ris[3], Ris[4], Ris[5], Ris[7], Ris[6]};
    for (int i = 0; i < 8; ++i) GraficoEnalotto->Aggiungi(valori ? double(ordine[i]) : 0.0, EtichetteEnalotto[i]);
    GraficoSuperStar->Clear();
    for (int i = 0; i < 6; ++i) GraficoSuperStar->Aggiungi(double(RisSS[size_t(i)]), QString::number(i));
}

// Collects the winning numbers from the source chosen and passes them to Esegui. Typed input that
// cannot be used ends the method early with SpoglioEffettuato false, which blanks the main chart
// and disables the buttons.
void TFrmSpoglio::Spoglio() {
    if (Radioarchivio->isChecked()) {
        if (ArchivioVuoto() || ConcorsoSpoglio < 0) return;
        const TEstrazione& e = ArchivioEstrazioni->Estrazioni[size_t(ConcorsoSpoglio)];
        Comb = TCombinazione(6);
        // The archive counts the six numbers from 0, TCombinazione from 1.
        for (int i = 0; i < 6; ++i) Comb.Numeri[i + 1] = e.Comb[size_t(i)];
        CombJolly = TCombinazione(1);
        CombJolly.Numeri[1] = e.NumCompl;
        CombSS = TCombinazione(1);
        CombSS.Numeri[1] = e.SuperStar;
        Esegui();
    } else {
        // Cleared before reading the boxes, so that each early return below leaves no valid
        // results behind.
        SpoglioEffettuato = false;
        // The jolly is read only if the six numbers were accepted.
        if (!ProVinc->AcquisisceCombinazione(Comb, false) || !ProJolly->AcquisisceCombinazione(CombJolly, false)) {
            ImpostaAbilitazioni();
            return;
        }
        // The jolly is compared with the six numbers before counting, since Esegui joins them in
        // one combination.
        if (JollyNellaSestina(Comb, CombJolly)) {
            ImpostaAbilitazioni();
            return;
        }
        // An empty SuperStar box is 0; a bad number leaves the check without SuperStar counts.
        if (!ProSStar->AcquisisceCombinazione(CombSS, false)) CombSS.Azzera();
        Esegui();
    }
    ImpostaAbilitazioni();
}

// Counts the scores of Colonne against the numbers in Comb, CombJolly and CombSS, which must be
// set beforehand, and charts them.
void TFrmSpoglio::Esegui() {
    CursoreAttesa cursore;
    // Seven places: the six numbers in 1 to 6 and the jolly in 7, the form SpoglioColonne is
    // given.
    CombEstesa = TCombinazione(7);
    for (int i = 1; i <= 6; ++i) CombEstesa.Numeri[i] = Comb.Numeri[i];
    CombEstesa.Numeri[7] = CombJolly.Numeri[1];
    // Starts from zero so that no count of the previous draw is carried over.
    Ris = {};
    RisSS = {};
    const int k = ConfigurazioneProgramma ? ConfigurazioneProgramma->ColonnePerSchedina() : 5;
    // 0 stands for no SuperStar number, also when CombSS was emptied after a bad entry.
    const int superStar = CombSS.NumElementi > 0 ? CombSS.Numeri[1] : 0;
    SpoglioColonne(Colonne, CombEstesa, &LocalSuperStar, superStar, k, Ris, RisSS);
    // Done only after the count, which needs all seven: from here on the combination declares six
    // elements, with the jolly still stored in place 7.
    CombEstesa.NumElementi = 6;
    RiempiGrafici(true);
    // Must be set before the call below, which would otherwise overwrite the chart just filled
    // with zeros.
    SpoglioEffettuato = true;
    ImpostaAbilitazioni();
}

// Brings chart and buttons in line with SpoglioEffettuato; call it after each change of that flag.
void TFrmSpoglio::ImpostaAbilitazioni() {
    if (!SpoglioEffettuato) RiempiGrafici(false);
    VisualizzaBtn->setEnabled(SpoglioEffettuato);
    DebugBtn->setEnabled(SpoglioEffettuato);
}

// Shows the draw at ConcorsoSpoglio in the labels and the combo box, without checking it. With no
// draw the labels are emptied.
void TFrmSpoglio::AggiornaEstrazione() {
    if (ArchivioVuoto() || ConcorsoSpoglio < 0) {
        PanelNumero->clear();
        StaticCmb->clear();
        return;
    }
    const TEstrazione& e = ArchivioEstrazioni->Estrazioni[size_t(ConcorsoSpoglio)];
    PanelNumero->setText(TestoConcorso(e));
    QStringList n;
    for (int i = 0; i < 6; ++i) n << QString::number(e.Comb[size_t(i)]);
    StaticCmb->setText(n.join(' ') + "   " + QString::number(e.NumCompl) + "(J)" + " " +
                       QString::number(e.SuperStar) + "(S)");
    // Moving the combo would call ComboSaltaChange and start a check; callers such as Sposta run
    // their own right after, so the draw would be checked twice.
    Changeenabled = false;
    ComboSalta->setCurrentIndex(ComboSalta->findData(ConcorsoSpoglio));
    Changeenabled = true;
}

// The controls of the mode chosen; the SuperStar box stays enabled in both.
bool TFrmSpoglio::ApplicaModo() {
    const bool archivio = Radioarchivio->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Precedente, Successivo, ComboSalta}) w->setEnabled(archivio);
    for (QWidget* w : std::initializer_list<QWidget*>{ProVinc, ProJolly, BtnCalcola, SpeedClear}) w->setEnabled(!archivio);
    return archivio;
}

// Serves both radio buttons. Archive mode has its numbers ready and checks at once; typed mode
// drops the old results and waits for "Esegui".
void TFrmSpoglio::RadioarchivioClick() {
    const bool archivio = ApplicaModo();
    if (archivio) {
        Spoglio();
    } else {
        SpoglioEffettuato = false;
        ImpostaAbilitazioni();
    }
}

// The listed draw next to the current one (passo -1 or +1); nothing at either end.
void TFrmSpoglio::Sposta(int passo) {
    // Steps through combo rows and not archive indexes, so empty records are skipped. At row 0 a
    // step of -1 gives -1, which the next line refuses.
    const int voce = ComboSalta->findData(ConcorsoSpoglio) + passo;
    if (ArchivioVuoto() || voce < 0 || voce >= ComboSalta->count()) return;
    ConcorsoSpoglio = ComboSalta->itemData(voce).toInt();
    AggiornaEstrazione();
    Spoglio();
}

void TFrmSpoglio::PrecedenteClick() { Sposta(-1); }

void TFrmSpoglio::SuccessivoClick() { Sposta(1); }

// Handles a draw picked by the user. A negative index means no selection and is ignored.
void TFrmSpoglio::ComboSaltaChange(int indice) {
    if (!Changeenabled || indice < 0) return;
    ConcorsoSpoglio = ComboSalta->itemData(indice).toInt();
    AggiornaEstrazione();
    Spoglio();
}

// The results go together with the numbers they were computed from, so a new check is needed
// before the slips or the debug can be opened.
void TFrmSpoglio::SpeedClearClick() {
    for (TCasSelector* s : {ProVinc, ProJolly, ProSStar}) s->ImpostaCombinazione(TCombinazione());
    SpoglioEffettuato = false;
    ImpostaAbilitazioni();
}

// The slips window receives this form itself, so it works on the check just made; the button is
// enabled only after one.
void TFrmSpoglio::VisualizzaBtnClick() {
    TFrmVisVin f(*this, this);
    EseguiModale(f);
}

void TFrmSpoglio::DebugBtnClick() {
    // Tested before the window is created: with columns of any other length the user gets the
    // message and nothing opens.
    if (NumeriPerColonna != 6) {
        MostraMessaggio(QString::fromUtf8("Il debug può essere effettuato solo per i sistemi sviluppati in sestine."),
                        mtAttenzione, mbOK);
        return;
    }
    // Passes Comb, the six winning numbers without the jolly.
    TFormDebug f(Comb, this);
    EseguiModale(f);
}
