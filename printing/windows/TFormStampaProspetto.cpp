/*
 * Prints the summary of the current system in one of three formats: a slip drawn on a betting slip
 * form, slips several to an A4 sheet, or a complete A4 report. Stampa is the single way in for
 * counting, previewing and printing, and picks the routine from the format buttons. The two A4
 * routines record their pages in a TmmPrinter first, then show the recording or send it to the
 * printer. The slip format is handed to the TFormStampaBollette engine, which also draws the
 * tabulate inside the A4 report. ApriProspetto prepares that engine and opens the window, and
 * needs a SistemaCorrente to do so.
 */
#include "printing/windows/TFormStampaProspetto.h"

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

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Link_Common.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Stampanti.h"
#include "core/TConfigurazione.h"
#include "core/TFont.h"
#include "core/TmmPrinter.h"
#include "core/windows/AnteprimaStampa.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/Stampanti.h"
#include "core/windows/TFormCommonProgress.h"
#include "printing/TCedolaProspetto.h"
#include "printing/windows/GruppiSchedina.h"
#include "printing/windows/TFormGeneraSchStampa.h"
#include "printing/windows/TFormImpostaTabulato.h"
#include "printing/windows/TFormPartecipanti.h"
#include "printing/windows/TFormPersonalizzaProspetto.h"
#include "printing/windows/TFormStampaBollette.h"
#include "system/T_Sistema.h"

namespace {
// Tabulates longer than this many slips show their progress with a cancel button.
constexpr int SchedineConProgresso = 200;

// Without a program configuration the one static default stands in, so callers can take a
// reference either way. Changes made to that default last until the process ends.
TImpProspetto& Impostazioni() {
    static TImpProspetto predefinite;
    return ConfigurazioneProgramma ? ConfigurazioneProgramma->ImpProspetto : predefinite;
}

// The hourglass for as long as a run lasts, whatever way it ends.
struct TCursoreAttesa {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
    // gives it on early returns and exceptions too.
    TCursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursoreAttesa() { QApplication::restoreOverrideCursor(); }
};

// The columns per slip of the calibration, put back after the tabulate.
struct TColonnePerSchedinaSalvate {
    // Null when there is no configuration; the guard then does nothing. It reads the old value
    // when it is built, so it must be declared before the field is overwritten.
    int32_t* valore;
    int32_t prima;
    explicit TColonnePerSchedinaSalvate(int32_t* v) : valore(v), prima(v ? *v : 0) {}
    ~TColonnePerSchedinaSalvate() {
        if (valore) *valore = prima;
    }
};
}  // namespace

// Holds the comment editor, which is installed by assigning to the returned reference. It stays
// empty until then, so it must be tested before it is called. The installed function edits the
// lines in place and returns true when they changed.
std::function<bool(QStringList&, QWidget*)>& TFormStampaProspetto::ModificaCommento() {
    static std::function<bool(QStringList&, QWidget*)> f;
    return f;
}

// Keeps a reference to bollette, which must therefore outlive this window. The body already reads
// Sistema(), so SistemaCorrente must be set before construction.
TFormStampaProspetto::TFormStampaProspetto(TFormStampaBollette& bollette, QWidget* parent)
    : QDialog(parent), bollette_(bollette) {
    setObjectName("FormStampaProspetto");
    setWindowTitle("Stampa del Prospetto del Sistema");
    setProperty("ContestoAiuto", ContestoAiuto);

    QGroupBox* gStampante = CreaGruppoStampante(this, ComboPrn, BtnProprieta, "BtnProprieta");

    auto* gFormato = new QGroupBox("Formato della stampa", this);
    RadioCed = new QRadioButton("Cedolina", gFormato);
    RadioCed->setObjectName("RadioCed");
    RadioCedA4 = new QRadioButton("Cedolina su A4", gFormato);
    RadioCedA4->setObjectName("RadioCedA4");
    ComboNumCed = new QComboBox(gFormato);
    ComboNumCed->setObjectName("ComboNumCed");
    ComboNumCed->addItems({"3 cedole per foglio", "4 cedole per foglio"});
    // Index 0 means three slips per sheet and index 1 means four. The print routines test the
    // index, not the text, so a new entry or another order must be matched there.
    ComboNumCed->setCurrentIndex(1);
    RadioA4 = new QRadioButton("Prospetto completo su A4", gFormato);
    RadioA4->setObjectName("RadioA4");
    RadioA4->setChecked(true);
    SpinMin = new QSpinBox(gFormato);
    SpinMin->setObjectName("SpinMin");
    SpinMax = new QSpinBox(gFormato);
    SpinMax->setObjectName("SpinMax");
    // A provisional range: the first count run lowers the maximum to the real number of pages.
    for (QSpinBox* s : {SpinMin, SpinMax}) s->setRange(1, 1000);
    CheckCommento = new QCheckBox("Commento al sistema", gFormato);
    CheckCommento->setObjectName("CheckCommento");
    CheckCommento->setChecked(true);
    BtnCommento = new QPushButton("Commento...", gFormato);
    BtnCommento->setObjectName("BtnCommento");
    CheckTab = new QCheckBox("Tabulato delle colonne", gFormato);
    CheckTab->setObjectName("CheckTab");
    BtnImpostazioni = new QPushButton("Impostazioni...", gFormato);
    BtnImpostazioni->setObjectName("BtnImpostazioni");
    CheckCond = new QCheckBox("Condizioni utilizzate", gFormato);
    CheckCond->setObjectName("CheckCond");
    CheckCond->setChecked(true);
    auto* lFormato = new QGridLayout(gFormato);
    lFormato->addWidget(RadioCed, 0, 0, 1, 2);
    lFormato->addWidget(RadioCedA4, 1, 0);
    lFormato->addWidget(ComboNumCed, 1, 1, 1, 3);
    lFormato->addWidget(RadioA4, 2, 0, 1, 4);
    lFormato->addWidget(new QLabel("Dalla pagina", gFormato), 3, 0);
    lFormato->addWidget(SpinMin, 3, 1);
    lFormato->addWidget(new QLabel("alla pagina", gFormato), 3, 2);
    lFormato->addWidget(SpinMax, 3, 3);
    lFormato->addWidget(CheckCommento, 4, 0, 1, 2);
    lFormato->addWidget(BtnCommento, 4, 2, 1, 2);
    lFormato->addWidget(CheckTab, 5, 0, 1, 2);
    lFormato->addWidget(BtnImpostazioni, 5, 2, 1, 2);
    lFormato->addWidget(CheckCond, 6, 0, 1, 2);
    auto* formati = new QButtonGroup(this);
    for (QRadioButton* r : {RadioCed, RadioCedA4, RadioA4}) formati->addButton(r);

    auto* gLogo = new QGroupBox("Logo e Convalida", this);
    EditLogo = new QLineEdit(gLogo);
    EditLogo->setObjectName("EditLogo");
    EditLogo->setReadOnly(true);
    BtnLogo = new QPushButton("...", gLogo);
    BtnLogo->setObjectName("BtnLogo");
    BtnLogo->setMaximumWidth(30);
    CheckColore = new QCheckBox("Stampa a Colori", gLogo);
    CheckColore->setObjectName("CheckColore");
    CheckColore->setChecked(true);
    EditIniziale = new QLineEdit(gLogo);
    EditIniziale->setObjectName("EditIniziale");
    EditFinale = new QLineEdit(gLogo);
    EditFinale->setObjectName("EditFinale");
    auto* lLogo = new QGridLayout(gLogo);
    lLogo->addWidget(new QLabel("Stampa logo", gLogo), 0, 0);
    lLogo->addWidget(EditLogo, 0, 1, 1, 2);
    lLogo->addWidget(BtnLogo, 0, 3);
    lLogo->addWidget(CheckColore, 1, 0, 1, 4);
    lLogo->addWidget(new QLabel("Estremi di convalida", gLogo), 2, 0, 1, 4);
    lLogo->addWidget(new QLabel("Iniziale", gLogo), 3, 0);
    lLogo->addWidget(EditIniziale, 3, 1);
    lLogo->addWidget(new QLabel("Finale", gLogo), 3, 2);
    lLogo->addWidget(EditFinale, 3, 3);

    auto* gCopie = new QGroupBox("Copie Multiple", this);
    RadioSpec = new QRadioButton("Specifica il numero di Copie", gCopie);
    RadioSpec->setObjectName("RadioSpec");
    SpinCopie = new QSpinBox(gCopie);
    SpinCopie->setObjectName("SpinCopie");
    SpinCopie->setRange(1, 100);
    RadioCopiaPart = new QRadioButton("Stampa una Copia per ogni partecipante", gCopie);
    RadioCopiaPart->setObjectName("RadioCopiaPart");
    RadioCopiaPart->setChecked(true);
    BtnPartecipanti = new QPushButton("Seleziona...", gCopie);
    BtnPartecipanti->setObjectName("BtnPartecipanti");
    auto* lCopie = new QGridLayout(gCopie);
    lCopie->addWidget(RadioSpec, 0, 0);
    lCopie->addWidget(SpinCopie, 0, 1);
    lCopie->addWidget(RadioCopiaPart, 1, 0);
    lCopie->addWidget(BtnPartecipanti, 1, 1);

    BtnStampa = new QPushButton("Stampa", this);
    BtnStampa->setObjectName("BtnStampa");
    BtnAnteprima = new QPushButton("Antemprima", this);
    BtnAnteprima->setObjectName("BtnAnteprima");
    BtnChiudi = new QPushButton("Chiudi", this);
    BtnChiudi->setObjectName("BtnChiudi");
    BtnAiuto = new QPushButton("Aiuto", this);
    BtnAiuto->setObjectName("BtnAiuto");
    BtnPersonalizza = new QPushButton("Personalizza...", this);
    BtnPersonalizza->setObjectName("BtnPersonalizza");
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(BtnPersonalizza);
    pulsanti->addStretch();
    for (QPushButton* b : {BtnStampa, BtnAnteprima, BtnChiudi, BtnAiuto}) pulsanti->addWidget(b);

    auto* g = new QGridLayout(this);
    g->addWidget(gStampante, 0, 0, 1, 2);
    g->addWidget(gFormato, 1, 0, 2, 1);
    g->addWidget(gLogo, 1, 1);
    g->addWidget(gCopie, 2, 1);
    g->addLayout(pulsanti, 3, 0, 1, 2);

    for (QRadioButton* r : {RadioCed, RadioCedA4, RadioA4})
        connect(r, &QRadioButton::toggled, this, [this](bool acceso) {
            // A change of format toggles two buttons, one off and one on. Reacting only to the one
            // turned on gives one count instead of two, and ChangeEnabled silences the changes
            // that showEvent makes itself.
            if (acceso && ChangeEnabled) RadioA4Click();
        });
    // Listens to clicked rather than toggled, so a box changed by code starts no count; only the
    // user's click does.
    for (QCheckBox* c : {CheckCommento, CheckTab, CheckCond, CheckColore})
        connect(c, &QCheckBox::clicked, this, [this] { CheckInfoClick(); });
    connect(BtnCommento, &QPushButton::clicked, this, [this] {
        // An edited comment can take more or fewer lines and so move the page breaks, which is why
        // the pages are counted again.
        if (ModificaCommento() && ModificaCommento()(Sistema().Commento, this)) {
            Sistema().Modificato = true;
            CheckInfoClick();
        }
    });
    connect(BtnImpostazioni, &QPushButton::clicked, this, [this] {
        TFormImpostaTabulato f(&bollette_, this);
        EseguiModale(f);
        CheckInfoClick();
    });
    connect(BtnLogo, &QPushButton::clicked, this, [this] {
        Sistema().Logo.Seleziona(116);
        AggiornaLogo();
    });
    connect(BtnPartecipanti, &QPushButton::clicked, this, &TFormStampaProspetto::BtnPartecipantiClick);
    connect(BtnStampa, &QPushButton::clicked, this, [this] {
        Stampa(mStampa);
        if (ConfigurazioneProgramma) ConfigurazioneProgramma->Salva();
    });
    connect(BtnAnteprima, &QPushButton::clicked, this, [this] { Stampa(mAnteprima); });
    connect(BtnPersonalizza, &QPushButton::clicked, this, [this] {
        TFormPersonalizzaProspetto f(this, this);
        EseguiModale(f);
    });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnProprieta, &QPushButton::clicked, this, [this] { ProprietaStampante(this); });
    connect(ComboPrn, &QComboBox::currentIndexChanged, this, [this] {
        if (ChangeEnabled && ComboPrn->currentIndex() >= 0) SelezionaStampante(ComboPrn->currentText());
    });

    // The default preview, replaceable from outside. An error appears only when the user printed
    // from the preview and that job failed; closing the preview without printing leaves Stampato
    // false and is no error.
    Anteprima = [this](const TStampaRegistrata& d) {
        TEsitoStampaAnteprima esito;
        MostraAnteprima(d, this, &StampanteSelezionata(), &esito);
        if (esito.Stampato && !esito.BuonFine)
            MostraMessaggio(QString::fromUtf8(MessaggioProspettoNonStampato), mtErrore, mbOK);
    };
    ChiediOrientamento = [this] {
        TFormGeneraSchStampa d(this);
        EseguiModale(d);
        return d.StampaPressed;
    };

    // Both validation fields start from the contest number between two zeros, for example "0450"
    // for contest 45, and the user can then edit each of them.
    const QString convalida = "0" + QString::number(Sistema().Concorso) + "0";
    EditIniziale->setText(convalida);
    EditFinale->setText(convalida);
    // The columns are handed over before ImpostaTutto, because the engine expects its fields to be
    // filled when that is called.
    bollette_.Colonne.Copia(*Sistema().Colonne);
    bollette_.ImpostaTutto();
}

T_Sistema& TFormStampaProspetto::Sistema() const { return *SistemaCorrente; }

bool TFormStampaProspetto::UsaCondizioni() const {
    return Sistema().Elaborazione.UsaCondizionamenti && !Sistema().Elaborazione.UsaOrtogonale;
}

bool TFormStampaProspetto::HaColonne() const { return !Sistema().Colonne->Vuota(); }

// Can give 0 when the copies follow a participant count of zero; Stampa raises that to 1.
int TFormStampaProspetto::NumeroCopie() const {
    return RadioSpec->isChecked() ? SpinCopie->value() : Sistema().Soci->NumeroPartecipanti();
}

void TFormStampaProspetto::AggiornaLogo() {
    TLogoProspetto& logo = Sistema().Logo;
    logo.ScegliSegno();
    EditLogo->setText(logo.Descrizione());
}

// Brings the controls into line with the current system at each showing. ChangeEnabled is off
// meanwhile, so that moving the radio buttons starts no count; the single RadioA4Click at the end
// does it once all is settled.
void TFormStampaProspetto::showEvent(QShowEvent* e) {
    ChangeEnabled = false;
    T_Sistema& s = Sistema();
    const bool condizionato = s.CondizionamentoAttivo();
    RadioCed->setEnabled(!condizionato);
    // A conditioned system cannot use the slip format, so a selection left on the button just
    // disabled is moved to the A4 report.
    if (condizionato && RadioCed->isChecked()) RadioA4->setChecked(true);
    BtnImpostazioni->setEnabled(HaColonne());
    CheckTab->setEnabled(HaColonne());
    CheckCond->setEnabled(UsaCondizioni());
    RadioCopiaPart->setEnabled(s.Soci->NumeroPartecipanti() > 1);
    if (!RadioCopiaPart->isEnabled()) RadioSpec->setChecked(true);
    AggiornaLogo();
    ChangeEnabled = true;
    {
        // ChangeEnabled is already true here, so without the blocker filling the list would fire
        // currentIndexChanged and select printers the user never chose.
        const QSignalBlocker blocco(ComboPrn);
        ElencoStampanti(ComboPrn);
        SelezionaPrimaSeNessuna(ComboPrn);
    }
    QDialog::showEvent(e);
    RadioA4Click();
}

// Besides guiding the user, the enabled states are input for StampaProspettoA4, which prints the
// comment, the conditions and the tabulate only if their box is both checked and enabled. Only the
// A4 report has a page range, so only that format is counted here.
void TFormStampaProspetto::RadioA4Click() {
    const bool a4 = RadioA4->isChecked(), cedA4 = RadioCedA4->isChecked();
    ComboNumCed->setEnabled(cedA4);
    SpinMin->setEnabled(a4);
    SpinMax->setEnabled(a4);
    CheckColore->setEnabled(a4 || cedA4);
    CheckCond->setEnabled(a4 && UsaCondizioni());
    CheckTab->setEnabled(a4 && HaColonne());
    CheckCommento->setEnabled(a4);
    if (a4) Stampa(mConteggio);
}

void TFormStampaProspetto::CheckInfoClick() {
    if (ChangeEnabled) Stampa(mConteggio);
}

void TFormStampaProspetto::BtnPartecipantiClick() {
    T_Sistema& s = Sistema();
    {
        TFormPartecipanti f(*s.Soci, 94, 14, 115, this);
        EseguiModale(f);
        if (f.Cambiati()) s.Modificato = true;
    }
    // Decided again after the dialog, since the participants may have changed. With more than one,
    // a copy each becomes the choice even if a fixed number was selected before; with one or none,
    // the fixed number takes over.
    const bool piu = s.Soci->NumeroPartecipanti() > 1;
    RadioCopiaPart->setEnabled(piu);
    if (piu) RadioCopiaPart->setChecked(true);
    else RadioSpec->setChecked(true);
}

// Runs one count, preview or print and returns whether it succeeded. The two slip formats have no
// pages to count, so mConteggio returns true for them at once. Exceptions from the drawing or the
// printer end here as an error message and false.
bool TFormStampaProspetto::Stampa(int modo) {
    if (RadioCedA4->isChecked() && modo == mConteggio) return true;
    if (RadioCed->isChecked() && modo == mConteggio) return true;
    if (!SistemaCorrente) return false;
    const TCursoreAttesa attesa;
    const int copie = std::max(1, NumeroCopie());
    bool ok = true;
    try {
        // All the copies go into one job here, because several share a sheet; the other formats
        // make a separate job for each copy in the loop below.
        if (RadioCedA4->isChecked()) return StampaCedoleA4(modo, copie);
        orientamentoConfermato_ = false;
        CopieUltimaAnteprima = 0;
        for (int i = 1; i <= copie; ++i) {
            if (RadioA4->isChecked()) {
                TmmPrinter p(StampanteSelezionata());
                p.ImpostaTitolo(QStringLiteral("Stampa del Prospetto del Sistema"));
                ok = StampaProspettoA4(p, modo, i);
            } else {
                const int esito = StampaCedolaSuSchedine(modo, i, copie);
                // A cancelled orientation dialog ends the run.
                if (esito == 0) return false;
                ok = esito > 0;
            }
            // Only printing goes through all the copies. With three participants mStampa runs i =
            // 1, 2, 3, while a count or a preview stops after the first, since one copy is enough
            // to show the layout. A failed copy also stops the rest.
            if (!ok || modo != mStampa) break;
        }
    } catch (const std::exception&) {
        MostraMessaggio(QString::fromUtf8(MessaggioProspettoNonStampato), mtErrore, mbOK);
        return false;
    }
    return ok;
}

bool TFormStampaProspetto::StampaCedoleA4(int modo, int copie) {
    TmmPrinter p(StampanteSelezionata());
    p.ImpostaTitolo(QStringLiteral("Stampa delle cedoline del Sistema"));
    p.NumeraPagine = false;
    TOpzioniCedola o;
    o.Colore = CheckColore->isChecked();
    o.Iniziale = EditIniziale->text();
    o.Finale = EditFinale->text();
    o.CopieContate = RadioSpec->isChecked();
    if (!p.InizioStampa()) {
        MostraMessaggio(QString::fromUtf8(MessaggioProspettoNonStampato), mtErrore, mbOK);
        return false;
    }
    const bool disegnate =
        StampaCedoleSuFogli(p, Sistema(), Impostazioni(), o, ComboNumCed->currentIndex() == 0 ? 3 : 4, copie) >= 0;
    // A negative result from the drawing cancels the recording, and the test below then skips
    // FineStampa, so a job is either cancelled or finished, not both.
    if (!disegnate) p.AnnullaStampa();
    bool ok = disegnate && p.FineStampa();
    if (ok && modo == mAnteprima) {
        CopieUltimaAnteprima = copie;
        if (Anteprima) Anteprima(p.StampanteAnteprima());
    } else if (ok) {
        ok = p.StampaAnteprima();
    }
    if (!ok) MostraMessaggio(QString::fromUtf8(MessaggioProspettoNonStampato), mtErrore, mbOK);
    return ok;
}

// Builds the whole report in every mode, so the counted pages come from the same layout as the
// printed ones. y is the current height on the page: each block starts where the one before left
// it, and a new block must move it on in the same way.
bool TFormStampaProspetto::StampaProspettoA4(TmmPrinter& p, int modo, int copia) {
    T_Sistema& s = Sistema();
    const TImpProspetto& imp = Impostazioni();
    const bool colore = CheckColore->isChecked();
    p.NumeraPagine = true;
    if (!p.InizioStampa()) {
        MostraMessaggio(QString::fromUtf8(MessaggioProspettoNonStampato), mtErrore, mbOK);
        return false;
    }
    TTelaStampa& t = p.TelaStampa();
    TOpzioniCedola o;
    o.Colore = colore;
    o.QuattroPerFoglio = ComboNumCed->currentIndex() == 1;
    o.Iniziale = EditIniziale->text();
    o.Finale = EditFinale->text();
    o.Copia = copia;
    o.CopieContate = RadioSpec->isChecked();
    o.NumeroAttive = ContaCondizioniAttive(s);
    StampaCedola(p, s, imp, o, 5, AltezzaCedolaProspetto, false);
    double y = 89;
    const double larghezza = p.LarghezzaPagina();

    // The comment, word-wrapped in its frame.
    if (CheckCommento->isChecked() && CheckCommento->isEnabled() && !s.Commento.isEmpty()) {
        t.SpessorePenna = 3;
        t.ColorePenna = colore ? ColoreDaIntero(imp.ColoreBordiCommento) : QColor(Qt::black);
        t.ImpostaFont(imp.FontCommento);
        // The top is kept because the frame can be drawn only after the text, when its bottom edge
        // is known.
        const double cima = y;
        const double riga = p.AltezzaTesto(QStringLiteral("ajKg"));
        y += 0.5;
        for (const QString& linea : s.Commento) {
            QString corrente;
            for (const QString& parola : linea.split(' ', Qt::SkipEmptyParts)) {
                const QString prova = corrente.isEmpty() ? parola : corrente + " " + parola;
                // Text starts at 8 and must end by larghezza - 10. With a width of 200 the limit
                // is 190, so a line of 182 fits and one of 183 wraps before the last word. A
                // single word wider than the line is not split: it is taken whole and runs past
                // the limit.
                if (!corrente.isEmpty() && 8 + p.LarghezzaTesto(prova) > larghezza - 10) {
                    p.ScriviTesto(corrente, 8, y);
                    y += riga;
                    corrente = parola;
                } else {
                    corrente = prova;
                }
            }
            if (!corrente.isEmpty()) p.ScriviTesto(corrente, 8, y);
            // Outside the test on purpose: an empty comment line prints nothing but still takes
            // its height.
            y += riga;
        }
        y += 0.5;
        const TColonneCedola k(larghezza);
        p.Rettangolo(6, cima, k.K3 + TColonneCedola::C, y);
        y += 4;
    }

    // The participants, unless each of them gets a copy.
    const int partecipanti = s.Soci->NumeroPartecipanti();
    if (!(RadioCopiaPart->isChecked() && RadioCopiaPart->isEnabled()) && partecipanti > 1) {
        QFont f(QStringLiteral("Times New Roman"));
        f.setPointSize(10);
        t.Font = f;
        t.ColoreFont = Qt::black;
        const double riga = p.AltezzaTesto(QStringLiteral("XXXXXX"));
        p.ScriviTesto("Numero di Partecipanti al Sistema : " + QString::number(partecipanti), 6, y);
        y += riga + 1.5;
        if (s.Soci->SociNominati) {
            const QString etichetta = QStringLiteral("Nomi dei Partecipanti : ");
            p.ScriviTesto(etichetta, 6, y);
            const double inizio = 6 + p.LarghezzaTesto(etichetta);
            double x = inizio;
            for (size_t i = 0; i < s.Soci->Soci.size(); ++i) {
                const QString nome = s.Soci->Soci[i]->Nome + (i + 1 < s.Soci->Soci.size() ? ", " : "");
                const double w = p.LarghezzaTesto(nome);
                // The comma is part of nome, so it counts in the width. With inizio 50 and a page
                // width of 200, a name of 25 at x = 170 would end at 195, beyond 192, and goes to
                // the next line at 50. The test x > inizio keeps a name too long for any line from
                // leaving an empty one.
                if (x > inizio && x + w > larghezza - 8) {
                    y += riga;
                    x = inizio;
                }
                p.ScriviTesto(nome, x, y);
                x += w;
            }
            y += riga;
        }
        y += 5;
    }

    // The conditions and the links.
    if (CheckCond->isEnabled() && CheckCond->isChecked() && GestoreCondizionamenti) {
        t.SpessorePenna = 2;
        t.ColorePenna = colore ? ColoreDaIntero(imp.ColoreBordiCondizioni) : QColor(Qt::black);
        s.PreparaCondizionamenti();
        GestoreCondizionamenti->AggiornaNomiEstesi();
        if (GestoreCondizionamenti->NumeroAttive > 0) {
            t.ImpostaFont(imp.FontCondizioni);
            t.Font.setBold(true);
            p.ScriviTestoCentrato(QStringLiteral("Elenco delle condizioni del sistema"), y);
            t.Font.setBold(false);
            y += p.AltezzaTesto(QStringLiteral("XXXXXX")) + 3;
            // Attive is used from index 1 to NumeroAttive inclusive, and empty entries are
            // skipped.
            for (int i = 1; i <= GestoreCondizionamenti->NumeroAttive; ++i)
                if (T_Cond_Common* c = GestoreCondizionamenti->Attive[size_t(i)]) c->Stampa(y, p);
            if (GestoreLink && GestoreLink->LinkAttivi()) GestoreLink->Stampa(y, p);
        }
    }

    // The tabulate of the columns.
    if (CheckTab->isEnabled() && CheckTab->isChecked()) {
        // Must come before the assignment to ColPerSched below, so that the user's own value is
        // the one saved and put back when this block ends.
        TColonnePerSchedinaSalvate cps(ConfigurazioneProgramma ? &ConfigurazioneProgramma->TaraturaSchedine.ColPerSched
                                                               : nullptr);
        const int tipo = ConfigurazioneProgramma ? ConfigurazioneProgramma->TipoSchedina : 5;
        bollette_.CurrTipo = tipo;
        if (ConfigurazioneProgramma) ConfigurazioneProgramma->TaraturaSchedine.ColPerSched = tipo < 5 ? 2 : 5;
        bollette_.ImpostaTutto();
        // Types below 5 get 2 columns per slip, the others 5. The engine's own field is set after
        // ImpostaTutto so that nothing done there can replace it, and before ContaSchedine, whose
        // count depends on it.
        bollette_.ColonnePerSchedina = tipo < 5 ? 2 : 5;
        bollette_.ContaSchedine();
        bollette_.PreparaSelezione(true, {});
        std::unique_ptr<TFormCommonProgress> progresso;
        // Exactly 200 slips still run without the window; it appears from 201.
        if (bollette_.MaxSchedine > SchedineConProgresso) {
            progresso = std::make_unique<TFormCommonProgress>(this);
            progresso->setWindowTitle(modo == mConteggio ? QStringLiteral("Conteggio delle pagine")
                                                         : QStringLiteral("Stampa del Prospetto del Sistema"));
            progresso->show();
            bollette_.Progresso = progresso.get();
        }
        const bool fatto = bollette_.StampaSuTabulato(p, false, y);
        bollette_.Progresso = nullptr;
        // A tabulate that did not complete closes the recording and leaves before the switch on
        // the mode, so there is no preview, no printing and no change to the page boxes.
        if (!fatto) {
            p.FineStampa();
            return false;
        }
    }
    if (!p.FineStampa()) {
        MostraMessaggio(QString::fromUtf8(MessaggioProspettoNonStampato), mtErrore, mbOK);
        return false;
    }
    const int pagine = p.StampanteAnteprima().NumeroPagine();
    switch (modo) {
        case mStampa:
            if (!p.StampaAnteprima(SpinMin->value(), SpinMax->value())) {
                MostraMessaggio(QString::fromUtf8(MessaggioProspettoNonStampato), mtErrore, mbOK);
                return false;
            }
            return true;
        case mAnteprima:
            ++CopieUltimaAnteprima;
            if (Anteprima) Anteprima(p.StampanteAnteprima());
            return true;
        default:
            // The maximums go first because a spin box clamps its value to its range. After a
            // count of 7 pages the boxes read 1 to 7, and a range the user had typed is lost; an
            // empty count still gives 1.
            SpinMin->setMaximum(std::max(1, pagine));
            SpinMax->setMaximum(std::max(1, pagine));
            SpinMin->setValue(1);
            SpinMax->setValue(SpinMax->maximum());
            return true;
    }
}

// Returns 1 when the copy went well, 0 when the orientation dialog was refused and -1 when
// printing failed. The dialog appears only for the first printed copy; its answer stays in
// orientamentoConfermato_ for the later ones. A preview does not ask.
int TFormStampaProspetto::StampaCedolaSuSchedine(int modo, int copia, int copie) {
    T_Sistema& s = Sistema();
    if (modo == mAnteprima) {
        orientamentoConfermato_ = true;
    } else if (copia == 1) {
        orientamentoConfermato_ = ChiediOrientamento && ChiediOrientamento();
    }
    if (!orientamentoConfermato_) return 0;
    TFormStampaBollette& b = bollette_;
    b.CedolaPerProspetto = true;
    if (copie > 1) {
        // Copy 2 of a system with named participants carries the name in Soci[1]; without names,
        // with a fixed number of copies, or past the end of the list it reads "Copia Nº 2". A
        // single copy leaves the engine's name as it is.
        const bool perNome = !RadioSpec->isChecked() && s.Soci->SociNominati && copia <= int(s.Soci->Soci.size());
        b.NomeDelSistema = perNome ? s.Soci->Soci[size_t(copia - 1)]->Nome
                                   : QString::fromUtf8("Copia Nº ") + QString::number(copia);
    }
    b.ImpostaTutto();
    // Checked after ImpostaTutto, so that nothing that call does to the boxes can undo it.
    b.StampaCed->setChecked(true);
    // Stampato is cleared to learn the result of this copy alone, then joined again with the old
    // value. If copy 1 prints and copy 2 fails, this call returns -1 but Stampato stays true,
    // since something did reach the printer.
    const bool primaStampato = b.Stampato;
    b.Stampato = false;
    if (modo == mAnteprima) {
        ++CopieUltimaAnteprima;
        b.OKBtnClick(b.BtnAnt);
    } else {
        // Any sender that is not one of that window's buttons makes the engine print at once,
        // without its preview.
        b.OKBtnClick(this);
    }
    const bool ok = modo == mAnteprima || b.Stampato;
    b.Stampato = b.Stampato || primaStampato;
    if (ConfigurazioneProgramma) ConfigurazioneProgramma->Salva();
    return ok ? 1 : -1;
}

// Does nothing without a current system. If esegui is given it receives the window in place of the
// modal run, so a caller can drive it without blocking.
void ApriProspetto(QWidget* padre, const std::function<int(QDialog&)>& esegui) {
    if (!SistemaCorrente) return;
    // Declared before f so that it is destroyed after it, as f holds a reference to it. Its fields
    // are filled before f is built because that constructor already calls ImpostaTutto.
    TFormStampaBollette bollette(padre);
    bollette.LocalSuperStar.Copia(SistemaCorrente->SuperStar);
    bollette.RidottiImmediati = false;
    bollette.SchedineSingole = false;
    bollette.SchedineBV = false;
    TFormStampaProspetto f(bollette, padre);
    if (esegui)
        esegui(f);
    else
        EseguiModale(f);
}
