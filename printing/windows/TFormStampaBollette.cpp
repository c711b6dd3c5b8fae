/*
 * Runs the window that prints slips or a tabulate, from its choices to the outcome of the print.
 * At show, ImpostaTutto turns the stored settings into control states; the handlers then keep
 * CurrTipo, ColonnePerSchedina and the slip count in step with the controls, and Stampa reads the
 * controls again before printing. ChangeEnabled is the shared guard: while it is false, changes
 * made by the code itself don't reach CurrTipo or the printer choice. OKBtnClick stores the
 * choices in the configuration, prints or previews, and saves.
 */
#include "printing/windows/TFormStampaBollette.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/windows/Stampanti.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Stampanti.h"
#include "core/windows/Stampanti.h"
#include "core/TConfigurazione.h"
#include "core/TLogoProspetto.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/TmmPrinter.h"
#include "core/windows/AnteprimaStampa.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/TFormCommonProgress.h"
#include "core/windows/Stampanti.h"
#include "core/windows/TfrmSelSuperStar.h"
#include "printing/windows/GruppiSchedina.h"
#include "printing/windows/TFormImpostaTabulato.h"
#include "system/T_Sistema.h"

namespace {
// Runs longer than this many slips show their progress with a cancel button.
constexpr int SchedineConProgresso = 200;

TConfigurazione* Conf() { return ConfigurazioneProgramma; }
}  // namespace

TFormStampaBollette::TFormStampaBollette(QWidget* parent) : QDialog(parent) {
    setObjectName("FormStampaBollette");
    setWindowTitle("Stampa Schedine");
    setProperty("ContestoAiuto", 158);

    QGroupBox* gStampante = CreaGruppoStampante(this, ComboPrn, BtnSelPrinter, "BtnSelPrinter");

    auto* gSu = new QGroupBox("Stampa su", this);
    RadioSchedine = new QRadioButton(" Schedine", gSu);
    RadioSchedine->setObjectName("RadioSchedine");
    CheckPausa = new QCheckBox("Pausa tra due Schedine", gSu);
    CheckPausa->setObjectName("CheckPausa");
    StampaCed = new QCheckBox("Stampa Cedolina", gSu);
    StampaCed->setObjectName("StampaCed");
    LabelLogo = new QLabel("Logo sulla cedolina", gSu);
    EditLogo = new QLineEdit(gSu);
    EditLogo->setObjectName("EditLogo");
    EditLogo->setReadOnly(true);
    BtnSelLogo = new QPushButton("...", gSu);
    BtnSelLogo->setObjectName("BtnSelLogo");
    BtnSelLogo->setMaximumWidth(30);
    RadioTabulato = new QRadioButton(" Tabulato", gSu);
    RadioTabulato->setObjectName("RadioTabulato");
    BtnImp = new QPushButton("Impostazioni...", gSu);
    BtnImp->setObjectName("BtnImp");
    auto* lSu = new QGridLayout(gSu);
    lSu->addWidget(RadioSchedine, 0, 0);
    lSu->addWidget(CheckPausa, 1, 0, 1, 3);
    lSu->addWidget(StampaCed, 2, 0, 1, 3);
    lSu->addWidget(LabelLogo, 3, 0);
    lSu->addWidget(EditLogo, 3, 1);
    lSu->addWidget(BtnSelLogo, 3, 2);
    lSu->addWidget(RadioTabulato, 4, 0);
    lSu->addWidget(BtnImp, 4, 1, 1, 2);

    const TGruppiSchedina gruppi = CreaGruppiSchedina(this, Radio2CSS, Radio5C, RadioVert, RadioOriz);
    QGroupBox* gTipo = gruppi.Tipo;
    QGroupBox* gOrient = gruppi.Orientamento;

    auto* gSel = new QGroupBox("Seleziona le Schedine da Stampare", this);
    RadioTutte = new QRadioButton("Tutte", gSel);
    RadioTutte->setObjectName("RadioTutte");
    RadioDa = new QRadioButton("Schedine", gSel);
    RadioDa->setObjectName("RadioDa");
    EditSchedine = new QLineEdit(gSel);
    EditSchedine->setObjectName("EditSchedine");
    EditSchedine->setToolTip(
        "Immettere i numeri delle schedine e/o gli intervalli separati da virgole. Es. 1,6,10-14");
    auto* lSel = new QGridLayout(gSel);
    lSel->addWidget(RadioTutte, 0, 0);
    lSel->addWidget(RadioDa, 1, 0);
    lSel->addWidget(EditSchedine, 1, 1);

    auto* lCps = new QLabel("Comb. per Sched.", this);
    SpinCps = new QSpinBox(this);
    SpinCps->setObjectName("SpinCps");
    SpinCps->setRange(1, 5);
    CheckSuperStar = new QCheckBox("SuperStar", this);
    CheckSuperStar->setObjectName("CheckSuperStar");
    btSelSuperStar = new QPushButton("...", this);
    btSelSuperStar->setObjectName("btSelSuperStar");
    btSelSuperStar->setMaximumWidth(30);
    LabelAbbonamento = new QLabel("Abbonamento", this);
    ComboAbbonamento = new QComboBox(this);
    ComboAbbonamento->setObjectName("ComboAbbonamento");
    // The position in this list, not its text, becomes IndiceAbbonamento: the entry 4 is passed on
    // as 3. The initial -1, nothing chosen, is turned into 0 in Stampa, the same as the blank
    // entry.
    ComboAbbonamento->addItems({"", "2", "3", "4", "5", "6", "9", "12", "15"});
    ComboAbbonamento->setCurrentIndex(-1);

    StampaBtn = new QPushButton("Stampa", this);
    StampaBtn->setObjectName("StampaBtn");
    BtnAnt = new QPushButton("Anteprima", this);
    BtnAnt->setObjectName("BtnAnt");
    CancelBtn = new QPushButton("Annulla", this);
    CancelBtn->setObjectName("CancelBtn");
    HelpBtn = new QPushButton("Aiuto", this);
    HelpBtn->setObjectName("HelpBtn");

    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(lCps);
    opzioni->addWidget(SpinCps);
    opzioni->addSpacing(12);
    opzioni->addWidget(CheckSuperStar);
    opzioni->addWidget(btSelSuperStar);
    opzioni->addSpacing(12);
    opzioni->addWidget(LabelAbbonamento);
    opzioni->addWidget(ComboAbbonamento);
    opzioni->addStretch();
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    for (QPushButton* b : {StampaBtn, BtnAnt, CancelBtn, HelpBtn}) pulsanti->addWidget(b);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(gTipo);
    tipo->addWidget(gOrient);
    auto* g = new QGridLayout(this);
    g->addWidget(gStampante, 0, 0, 1, 2);
    g->addWidget(gSu, 1, 0, 2, 1);
    g->addLayout(tipo, 1, 1);
    g->addWidget(gSel, 2, 1);
    g->addLayout(opzioni, 3, 0, 1, 2);
    g->addLayout(pulsanti, 4, 0, 1, 2);

    // The two families and the two feeds are separate groups of choices.
    auto* famiglia = new QButtonGroup(this);
    // ImpostaCheck reaches this group through Radio2CSS->group(), so both buttons must stay in it.
    famiglia->addButton(Radio2CSS);
    famiglia->addButton(Radio5C);
    auto* su = new QButtonGroup(this);
    su->addButton(RadioSchedine);
    su->addButton(RadioTabulato);

    for (QRadioButton* r : {Radio2CSS, Radio5C, RadioVert, RadioOriz})
        connect(r, &QRadioButton::toggled, this, [this](bool acceso) {
            // toggled fires for the button going off as well as the one going on; acting on the
            // latter alone handles each change once.
            if (acceso) Radio2CClick();
        });
    for (QRadioButton* r : {RadioSchedine, RadioTabulato})
        connect(r, &QRadioButton::toggled, this, [this] { SpinCPSChange(); });
    connect(SpinCps, &QSpinBox::valueChanged, this, [this] { SpinCPSChange(); });
    connect(CheckSuperStar, &QCheckBox::toggled, this, [this] { CheckSuperStarClick(); });
    connect(btSelSuperStar, &QPushButton::clicked, this, [this] { BtnSelSuperStarClick(); });
    connect(BtnSelLogo, &QPushButton::clicked, this, [this] { BtnSelLogoClick(); });
    connect(BtnImp, &QPushButton::clicked, this, [this] { BtnImpClick(); });
    connect(StampaBtn, &QPushButton::clicked, this, [this] { OKBtnClick(StampaBtn); });
    connect(BtnAnt, &QPushButton::clicked, this, [this] { OKBtnClick(BtnAnt); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnSelPrinter, &QPushButton::clicked, this, [this] { ProprietaStampante(this); });
    // Filling the list in showEvent changes the index too; the guard keeps that from selecting a
    // printer. An index of -1 means that no entry is current.
    connect(ComboPrn, &QComboBox::currentIndexChanged, this, [this] {
        if (ChangeEnabled && ComboPrn->currentIndex() >= 0) SelezionaStampante(ComboPrn->currentText());
    });

    // Preview and pause are held as callables, so they can be replaced without touching the print
    // code. This one passes on just the two flags that Stampa needs: whether the preview printed
    // and whether that went well.
    Anteprima = [this](const TStampaRegistrata& d, QPrinter& stampante, TEsitoAnteprima& esito) {
        TEsitoStampaAnteprima e;
        MostraAnteprima(d, this, &stampante, &e);
        esito.Stampato = e.Stampato;
        esito.BuonFine = e.BuonFine;
    };
    Pausa = [] { MostraMessaggio(QString::fromUtf8(MessaggioPausaSchedine), mtInformazione, mbOK); };

    // Paired with PallaStart in the destructor, so the stop lasts for the whole life of the
    // window, however it is closed.
    FinestraPrincipale().PallaStop();
}

TFormStampaBollette::~TFormStampaBollette() { FinestraPrincipale().PallaStart(); }

// The controls are set before the base class handles the event. ImpostaTutto leaves ChangeEnabled
// true, so the handlers are live from the first show.
void TFormStampaBollette::showEvent(QShowEvent* e) {
    const bool prima = ChangeEnabled;
    ChangeEnabled = false;
    ElencoStampanti(ComboPrn);
    SelezionaPrimaSeNessuna(ComboPrn);
    ChangeEnabled = prima;
    ImpostaTutto();
    QDialog::showEvent(e);
}

void TFormStampaBollette::AggiornaLogo() {
    TLogoProspetto* logo = Logo();
    if (!logo) {
        EditLogo->clear();
        return;
    }
    logo->ScegliSegno();
    EditLogo->setText(logo->Descrizione());
}

// Puts the controls in the state given by the configuration and the current system. The order
// matters: type buttons first, then the limit and value of the spin box, then the limit imposed by
// the type, which can change the value again. ChangeEnabled stays false throughout, so the toggles
// set off on the way don't overwrite CurrTipo.
void TFormStampaBollette::ImpostaTutto() {
    ChangeEnabled = false;
    const bool condizionato = SistemaCorrente && SistemaCorrente->CondizionamentoAttivo();
    if (!RidottiImmediati && !SchedineSingole && !SchedaRidotti && !SchedineBV && SistemaCorrente && !condizionato)
        ImpostaCedolaGenerale(*SistemaCorrente);
    const bool cedola = RidottiImmediati || (SistemaCorrente && !condizionato);
    for (QWidget* w : std::initializer_list<QWidget*>{StampaCed, LabelLogo, EditLogo, BtnSelLogo})
        w->setVisible(cedola);
    RadioTutte->setChecked(true);
    RadioSchedine->setChecked(true);
    ImpostaCheck();
    const int massimo = Conf() ? Conf()->ColonnePerSchedina() : 5;
    SpinCps->setMaximum(massimo);
    SpinCps->setEnabled(!SchedineSingole);
    const int cps = Conf() ? Conf()->TaraturaSchedine.ColPerSched : massimo;
    // setValue clamps to the maximum set above, so a stored 5 with a limit of 2 becomes 2; that is
    // why the next line reads the value back from the control. With StampaDiTaratura the stored
    // value is ignored.
    SpinCps->setValue(StampaDiTaratura ? massimo : cps);
    ColonnePerSchedina = SpinCps->value();
    ContaSchedine();
    AggiornaLogo();
    ImpostaCPSMaxValue();
    CheckSuperStar->setChecked(LocalSuperStar.UsaSuperStar);
    QString caption;
    LocalSuperStar.CheckCaption(caption);
    CheckSuperStar->setText(caption);
    SpinCPSChange();
    CheckSuperStarClick();
    ChangeEnabled = true;
}

// CurrTipo packs two choices in one number: even is horizontal, odd vertical; 5 and 6 are Radio5C,
// 3 and 4 Radio2CSS, and 1 and 2 leave both off. So 4 gives RadioOriz with Radio2CSS.
void TFormStampaBollette::ImpostaCheck() {
    CurrTipo = Conf() ? Conf()->TipoSchedina : CurrTipo;
    (CurrTipo % 2 == 0 ? RadioOriz : RadioVert)->setChecked(true);
    // An exclusive group doesn't let its checked button be unchecked, so exclusivity is lifted
    // while both may have to go off, then put back.
    Radio2CSS->group()->setExclusive(false);
    Radio5C->setChecked(CurrTipo >= 5);
    Radio2CSS->setChecked(CurrTipo == 3 || CurrTipo == 4);
    Radio2CSS->group()->setExclusive(true);
    if (SchedineSingole) {
        Radio2CSS->setEnabled(SpinCps->value() == 2);
        Radio5C->setEnabled(SpinCps->value() == 5);
    }
}

// The reverse of ImpostaCheck: Radio2CSS with RadioOriz gives 3 + 1 = 4.
void TFormStampaBollette::AcquisisceCheck() {
    // During ImpostaTutto the buttons pass through mixed states that must not be stored.
    if (!ChangeEnabled) return;
    const int oriz = RadioOriz->isChecked() ? 1 : 0;
    if (Radio2CSS->isChecked())
        CurrTipo = 3 + oriz;
    else if (Radio5C->isChecked())
        CurrTipo = 5 + oriz;
    else
        CurrTipo = 1 + oriz;  // the two-column slip keeps its family
    ImpostaCPSMaxValue();
}

// Radio5C allows up to 5 and turns a 2 into 5, while 1, 3 and 4 stay. The other types allow 2:
// coming from a higher limit the value goes to 2, even from 1, but once the limit is 2 a chosen 1
// is kept.
void TFormStampaBollette::ImpostaCPSMaxValue() {
    if (Radio5C->isChecked()) {
        const bool eraDue = SpinCps->value() == 2;
        SpinCps->setMaximum(5);
        if (eraDue) SpinCps->setValue(5);
    } else {
        if (SpinCps->maximum() > 2) SpinCps->setValue(2);
        SpinCps->setMaximum(2);
    }
}

// ColonnePerSchedina is set before ContaSchedine, and MaxSchedine is read after it, so the caption
// shows the count for the new value.
void TFormStampaBollette::SpinCPSChange() {
    ColonnePerSchedina = SpinCps->value();
    ContaSchedine();
    RadioTutte->setText("Tutte (" + QString::number(MaxSchedine) + ")");
    BtnImp->setEnabled(RadioTabulato->isChecked());
}

void TFormStampaBollette::Radio2CClick() {
    AcquisisceCheck();
    SpinCPSChange();
    for (QWidget* w : std::initializer_list<QWidget*>{CheckSuperStar, btSelSuperStar, LabelAbbonamento, ComboAbbonamento})
        w->setVisible(true);
}

void TFormStampaBollette::CheckSuperStarClick() {
    btSelSuperStar->setEnabled(CheckSuperStar->isChecked());
    LocalSuperStar.UsaSuperStar = CheckSuperStar->isChecked();
}

// The dialog works on a copy, so closing it without OK changes nothing here.
void TFormStampaBollette::BtnSelSuperStarClick() {
    TfrmSelSuperStar f(this);
    f.LocalSuperStar.Copia(LocalSuperStar);
    EseguiModale(f);
    if (!f.OkPressed) return;
    LocalSuperStar.Copia(f.LocalSuperStar);
    // The copy may bring the dialog's own flag with it, so the flag is taken again from the check
    // box, which has the last word.
    LocalSuperStar.UsaSuperStar = CheckSuperStar->isChecked();
    QString caption;
    LocalSuperStar.CheckCaption(caption);
    CheckSuperStar->setText(caption);
}

void TFormStampaBollette::BtnSelLogoClick() {
    if (TLogoProspetto* logo = Logo()) logo->Seleziona(116);
    AggiornaLogo();
}

void TFormStampaBollette::BtnImpClick() {
    TFormImpostaTabulato f(this, this);
    EseguiModale(f);
}

// The two buttons of this window print and save the configuration: StampaBtn prints and closes,
// BtnAnt previews and stays open. Any other sender, null included, prints directly without saving
// the file or closing.
void TFormStampaBollette::OKBtnClick(QObject* Sender) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (Conf()) {
        Conf()->TaraturaSchedine.ColPerSched = SpinCps->value();
        Conf()->TipoSchedina = CurrTipo;
    }
    auto* pulsante = qobject_cast<QPushButton*>(Sender);
    if (pulsante && pulsante->window() == this) {
        const bool diretta = pulsante == StampaBtn;
        Stampa(!diretta);
        if (Conf()) Conf()->Salva();
        QApplication::restoreOverrideCursor();
        if (diretta) accept();
        return;
    }
    Stampa(false);
    QApplication::restoreOverrideCursor();
}

bool TFormStampaBollette::Stampa(bool anteprima) {
    const bool schedine = RadioSchedine->isChecked();
    ColonnePerSchedina = SpinCps->value();
    ContaSchedine();
    if (!PreparaSelezione(RadioTutte->isChecked(), EditSchedine->text())) return false;
    // With the guard off, AcquisisceCheck would return at once and CurrTipo could keep an older
    // choice.
    ChangeEnabled = true;
    AcquisisceCheck();
    IndiceAbbonamento = std::max(0, ComboAbbonamento->currentIndex());
    // A box ticked earlier but now hidden by ImpostaTutto must not count.
    StampaCedolina = StampaCed->isChecked() && !StampaCed->isHidden();
    PausaTraSchedine = CheckPausa->isChecked();

    QPrinter& stampante = StampanteSelezionata();
    TmmPrinter p(stampante);
    p.ImpostaTitolo(QStringLiteral("Stampa schedine"));
    p.StampaDiretta = schedine && !anteprima;
    std::unique_ptr<TFormCommonProgress> progresso;
    // The test is on the total, not on the selection: 200 slips run without the progress window,
    // 201 with it. Progresso is only a borrowed pointer, so it is cleared after the run, before
    // the object is destroyed.
    if (MaxSchedine > SchedineConProgresso) {
        progresso = std::make_unique<TFormCommonProgress>(this);
        progresso->setWindowTitle("Stampa schedine");
        progresso->show();
        Progresso = progresso.get();
    }
    const bool ok = EseguiStampa(p, schedine);
    Progresso = nullptr;
    progresso.reset();
    bool buonFine = false;
    bool suStampante = !anteprima;  // the run went, or was meant to go, to the printer
    if (ok) {
        if (anteprima) {
            TEsitoAnteprima e;
            if (Anteprima) Anteprima(p.StampanteAnteprima(), stampante, e);
            // A preview closed without printing makes this false, so StampaCompleta keeps its
            // earlier value; a print that was sent and failed sets StampaCompleta to false.
            suStampante = e.Stampato;
            buonFine = e.Stampato && e.BuonFine;
            if (e.Stampato && !e.BuonFine)
                MostraMessaggio(QString::fromUtf8(MessaggioStampaNonRiuscita), mtErrore, mbOK);
        } else if (!schedine) {
            // A tabulate is always composed on the preview and sent from it.
            buonFine = p.StampaAnteprima();
            if (!buonFine) MostraMessaggio(QString::fromUtf8(MessaggioStampaNonRiuscita), mtErrore, mbOK);
        } else {
            buonFine = true;
        }
    }
    // Each print says whether it was the complete one; a preview closed
    // without printing changes nothing.
    if (suStampante) StampaCompleta = buonFine && schedine && RadioTutte->isChecked();
    // Only raised here, not lowered: a later failed print doesn't take back an earlier good one.
    if (buonFine) Stampato = true;
    return buonFine;
}

QString TFormStampaBollette::TFinestra::ChiediFileCombinazioni() {
    QString nome;
    // An empty name tells the caller that the dialog gave no file.
    if (!DialogoApriFile("Cmb", CartellaCombinazioni(), "Seleziona il File di Combinazioni", nome)) return {};
    return nome;
}

void TFormStampaBollette::TFinestra::MostraModale() { EseguiModale(f_); }
