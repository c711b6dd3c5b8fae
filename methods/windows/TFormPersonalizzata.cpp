/*
 * Edits a scripted condition in a dialog: the script in one of three languages, the accepted
 * points, the description and the script files. ImpostaOggetto copies the caller's condition into
 * LocalObj before the window is shown, showEvent has Aggiorna put that copy into the controls, and
 * Acquisisce reads them back. Conferma assigns the copy to the caller's object only after
 * VerificaSintattica has compiled the script; done then frees it, so ImpostaOggetto is needed
 * again before the next showing. cambioAbilitato_ is off while code fills the controls, which
 * keeps those fills from setting Modificato.
 */
#include "methods/windows/TFormPersonalizzata.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "conditions/ColonnaCorrente.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Personalizzata.h"
#include "conditions/windows/TGraphpt.h"
#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/FunzioniSistema.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TConfigurazione.h"
#include "core/TEngine.h"
#include "core/windows/TScriptEditor.h"
#include "methods/FileScriptCondizione.h"
#include "platform/script/TScript.h"
#include "platform/script/TScriptController.h"
#include "statistics/StatisticheCondizione.h"
#include "system/T_Sistema.h"

namespace {
// The three tables share one index, 0 to 2, which is also the button id in GruppoSintassi and the
// value of Linguaggio; a change of order must be made in all of them.
const char* const NomiSintassi[3] = {"DelphiScript", "VBScript", "JavaScript"};
const char* const FiltriApri[3] = {"Delphi units (*.pas)", "Basic units (*.vbs *.bas)", "Java units (*.js *.j)"};
const char* const FiltriSalva[3] = {"Delphi units (*.pas)", "Basic units (*.vbs)", "Java units (*.js)"};

// Salva and Carica both take the key from here, so a file is read back with the key it was written
// with as long as the configuration stays the same.
QString Chiave() {
    return ConfigurazioneProgramma && !ConfigurazioneProgramma->ChiaveScript.isEmpty()
               ? ConfigurazioneProgramma->ChiaveScript
               : QString::fromLatin1(TConfigurazione::ChiaveScriptPredefinita);
}

// Prefers the condition manager, which may be absent or return null; only then is the object built
// directly, with the manager of the given model or with none.
std::unique_ptr<T_Cond_Common> NuovaCondizione(T_Cond_Common* modello) {
    std::unique_ptr<T_Cond_Common> c;
    if (GestoreCondizionamenti) c = GestoreCondizionamenti->CreaCondizione(T_Personalizzata::Codice);
    if (!c) c = std::make_unique<T_Personalizzata>(modello ? modello->Gestore() : nullptr);
    return c;
}
}  // namespace

TFormPersonalizzata::TFormPersonalizzata(QWidget* parent) : QDialog(parent), fsScript(std::make_unique<TScript>()) {
    setObjectName("FormPersonalizzata");
    setWindowTitle(QStringLiteral("Condizione Personalizzata"));
    setProperty("HelpContext", 36);
    auto* l = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout();
    auto* stato = new QGroupBox(QStringLiteral("Stato"), this);
    auto* ls = new QHBoxLayout(stato);
    Attivato = new QRadioButton(QStringLiteral("Attivato"), stato);
    Disattivato = new QRadioButton(QStringLiteral("Disattivato"), stato);
    Attivato->setObjectName("Attivato");
    Disattivato->setObjectName("Disattivato");
    ls->addWidget(Attivato);
    ls->addWidget(Disattivato);
    alto->addWidget(stato);
    ArchivioBtn = new QPushButton(QStringLiteral("Archivio"), this);
    AnalisiBtn = new QPushButton(QStringLiteral("Analisi"), this);
    AzzeraBtn = new QPushButton(QStringLiteral("Azzera "), this);
    ArchivioBtn->setObjectName("ArchivioBtn");
    AnalisiBtn->setObjectName("AnalisiBtn");
    AzzeraBtn->setObjectName("AzzeraBtn");
    alto->addWidget(ArchivioBtn);
    alto->addWidget(AnalisiBtn);
    alto->addWidget(AzzeraBtn);
    alto->addStretch();
    alto->addWidget(new QLabel(QStringLiteral("Linguaggio"), this));
    GruppoSintassi = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        Sintassi[i] = new QToolButton(this);
        Sintassi[i]->setText(QString::fromLatin1(NomiSintassi[i]));
        Sintassi[i]->setObjectName(QString::fromLatin1(NomiSintassi[i]));
        Sintassi[i]->setCheckable(true);
        // The id given here is the language index that idClicked hands to CambiaSintassi.
        GruppoSintassi->addButton(Sintassi[i], i);
        alto->addWidget(Sintassi[i]);
    }
    l->addLayout(alto);
    PtPunti = new TGraphpt(this);
    PtPunti->setObjectName("PtPunti");
    PtPunti->SetTitolo(QStringLiteral("Punti"));
    PtPunti->SetTipoCons(false);
    PtPunti->SetTipoCampo(false);
    PtPunti->SetPtTotali(T_Personalizzata::MassimoValore + 1);
    PtPunti->SetPtVisibili(20);
    l->addWidget(PtPunti);
    Pila = new QStackedWidget(this);
    CodeMemo = new TScriptEditor(Pila);
    CodeMemo->setObjectName("CodeMemo");
    MemoTxt = new QPlainTextEdit(Pila);
    MemoTxt->setObjectName("MemoTxt");
    Pila->addWidget(CodeMemo);
    Pila->addWidget(MemoTxt);
    l->addWidget(Pila, 1);
    auto* file = new QHBoxLayout();
    CriptaBtn = new QPushButton(QStringLiteral("Cripta lo Script"), this);
    SalvaBtn = new QPushButton(QStringLiteral("Salva Script"), this);
    CaricaBtn = new QPushButton(QStringLiteral("Carica Script"), this);
    AnalisiSintatticaBtn = new QPushButton(QStringLiteral("Analisi Sintattica"), this);
    for (QPushButton* b : {CriptaBtn, SalvaBtn, CaricaBtn, AnalisiSintatticaBtn}) {
        // Without this, Enter in the dialog could press one of the script file buttons.
        b->setAutoDefault(false);
        file->addWidget(b);
    }
    file->addStretch();
    l->addLayout(file);
    auto* basso = new QHBoxLayout();
    basso->addStretch();
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    AnnullaBtn = new QPushButton(QStringLiteral("Annulla"), this);
    AiutoBtn = new QPushButton(QStringLiteral("&Aiuto"), this);
    OKBtn->setObjectName("OKBtn");
    basso->addWidget(OKBtn);
    basso->addWidget(AnnullaBtn);
    basso->addWidget(AiutoBtn);
    l->addLayout(basso);
    resize(760, 560);

    connect(GruppoSintassi, &QButtonGroup::idClicked, this, &TFormPersonalizzata::CambiaSintassi);
    connect(OKBtn, &QPushButton::clicked, this, &TFormPersonalizzata::Conferma);
    connect(AnnullaBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(AzzeraBtn, &QPushButton::clicked, this, &TFormPersonalizzata::Azzera);
    connect(ArchivioBtn, &QPushButton::clicked, this, &TFormPersonalizzata::Archivio);
    connect(AnalisiBtn, &QPushButton::clicked, this, &TFormPersonalizzata::Analisi);
    connect(AnalisiSintatticaBtn, &QPushButton::clicked, this, [this] { VerificaSintattica(true); });
    connect(SalvaBtn, &QPushButton::clicked, this, [this] { Salva(false); });
    connect(CriptaBtn, &QPushButton::clicked, this, [this] { Salva(true); });
    connect(CaricaBtn, &QPushButton::clicked, this, &TFormPersonalizzata::Carica);
    // ImpostaLinee also changes the text, so the flag tells typing from a fill made by Aggiorna,
    // CambiaSintassi or Carica.
    connect(CodeMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (cambioAbilitato_) Modificato = true;
    });
    // One connection is enough for the pair: the two radio buttons exclude each other, so choosing
    // Disattivato toggles Attivato as well.
    connect(Attivato, &QRadioButton::toggled, this, [this] {
        if (cambioAbilitato_) Modificato = true;
    });
}

// The global pointer is cleared before engine_ is destroyed, and only if it still points to this
// window's engine, so an engine set by someone else stays in place.
TFormPersonalizzata::~TFormPersonalizzata() {
    if (EngineArchivio == engine_.get()) EngineArchivio = nullptr;
}

// Null before ImpostaOggetto, after done, or if LocalObj holds another type of condition; the
// callers test for it.
T_Personalizzata* TFormPersonalizzata::Locale() const { return dynamic_cast<T_Personalizzata*>(LocalObj.get()); }

// ObjPtr is not owned: the condition must outlive the dialog's use of it, since Conferma writes to
// it. With null the editor starts from a new condition.
void TFormPersonalizzata::ImpostaOggetto(T_Cond_Common* condizione) {
    ObjPtr = condizione;
    LocalObj = NuovaCondizione(condizione);
    if (condizione) LocalObj->Assegna(*condizione);
    Modificato = false;
}

// Covers the editor with the description when the script is hidden. CodeMemo keeps the lines
// underneath, so the syntax check and Acquisisce read them from there in both cases.
void TFormPersonalizzata::MostraCopertura() {
    const T_Personalizzata* p = Locale();
    Pila->setCurrentWidget(p && p->ScriptNascosto ? static_cast<QWidget*>(MemoTxt) : CodeMemo);
}

void TFormPersonalizzata::Aggiorna() {
    T_Personalizzata* p = Locale();
    if (!p) return;
    cambioAbilitato_ = false;
    // Linguaggio is clamped wherever it serves as an index, because Sintassi has just three
    // entries.
    const int s = std::clamp(p->Linguaggio, 0, 2);
    Sintassi[s]->setChecked(true);
    CodeMemo->ImpostaSintassi(T_Personalizzata::NomeSintassi(s));
    CodeMemo->ImpostaLinee(p->Script(s));
    Attivato->setChecked(p->Abilitata);
    // Both calls are needed: a checked radio button of an exclusive pair ignores
    // setChecked(false), so Attivato goes off only when Disattivato is turned on.
    Disattivato->setChecked(!p->Abilitata);
    // The range travels as one 32-bit value, minimum in the low half and maximum in the high half:
    // 2 and 5 give 5 * 65536 + 2 = 327682. The cast to uint16_t keeps a negative minimum from
    // spreading its sign bits over the maximum.
    PtPunti->ImpostaPunteggio(p->TabPunti->Presenza, p->TabPunti->Consecutivi,
                              uint32_t(uint16_t(p->TabPunti->CampoMin)) | (uint32_t(uint16_t(p->TabPunti->CampoMax)) << 16));
    MemoTxt->setPlainText(p->Descrizione.join(QLatin1Char('\n')));
    MostraCopertura();
    const bool finestre = FinestreStatisticheInstallate();
    ArchivioBtn->setEnabled(finestre && NumeriPerColonna == 6);
    AnalisiBtn->setEnabled(finestre);
    cambioAbilitato_ = true;
}

// Brings the controls into LocalObj, not into the caller's condition. Conferma, Archivio and
// Analisi call it after the syntax check, so what they pass on has compiled.
void TFormPersonalizzata::Acquisisce() {
    T_Personalizzata* p = Locale();
    if (!p) return;
    if (PtPunti->Modificato()) {
        uint32_t campo = 0;
        // The two Usata flags are saved around the call and put back, so that editing the points
        // cannot change them.
        const bool usata = p->TabPunti->Presenza.Usata, cons = p->TabPunti->Consecutivi.Usata;
        PtPunti->AcquisiscePunteggio(p->TabPunti->Presenza, p->TabPunti->Consecutivi, campo);
        p->TabPunti->Presenza.Usata = usata;
        p->TabPunti->Consecutivi.Usata = cons;
        p->TabPunti->Attivo = false;
        Modificato = true;
    }
    p->Attiva = p->TabPunti->Attivo;
    p->Abilitata = Attivato->isChecked();
    // Only the script of the current language is on screen; those of the other two were stored by
    // CambiaSintassi when the user left them.
    p->Script(std::clamp(p->Linguaggio, 0, 2)) = CodeMemo->Linee();
    p->Descrizione = MemoTxt->toPlainText().split(QLatin1Char('\n'));
}

// Compiles what is in the editor, not what LocalObj holds, and does not run it. A failure puts the
// cursor on the error, shows the message and sets Err; success is announced only if riporta is
// true.
bool TFormPersonalizzata::VerificaSintattica(bool riporta) {
    T_Personalizzata* p = Locale();
    if (!p) return false;
    const int s = std::clamp(p->Linguaggio, 0, 2);
    QStringList linee = CodeMemo->Linee();
    // An empty main block closes the Pascal text, in the local copy only. It goes at the end so
    // that the error positions in the script still match the editor's lines.
    if (s == 0) linee << QStringLiteral("begin") << QStringLiteral("end.");
    fsScript->Clear();
    fsScript->ImpostaLinee(linee);
    // This overwrites the global current column with the sample 1 to 8, whatever it held before
    // the check.
    ColonnaCorrente = T_Colonna{1, 2, 3, 4, 5, 6, 7, 8};
    Err = false;
    fsScript->ImpostaSintassi(T_Personalizzata::NomeSintassi(s));
    ScriptController->AddInterfaceMethods(*fsScript);
    if (!fsScript->Compila()) {
        const TErroreScript& e = fsScript->Errore();
        CodeMemo->setFocus();
        CodeMemo->VaiA(e.riga, e.colonna);
        MostraMessaggio(ErroreCodiceSorgente(QStringLiteral("Error : ") + e.messaggio), mtErrore, mbOK);
        Err = true;
        return false;
    }
    if (riporta) MostraMessaggio(QStringLiteral("Analisi sintattica completata con successo"), mtInformazione, mbOK);
    return true;
}

// Each language keeps its own script. Going from 0 to 2 stores the editor text in Script(0), sets
// Linguaggio to 2 and shows Script(2); going back finds the first text again.
void TFormPersonalizzata::CambiaSintassi(int sintassi) {
    T_Personalizzata* p = Locale();
    if (!p || sintassi < 0 || sintassi > 2) return;
    const bool prima = cambioAbilitato_;
    cambioAbilitato_ = false;
    // Must come before Linguaggio changes, or the text would be stored under the new language and
    // replace its script.
    p->Script(std::clamp(p->Linguaggio, 0, 2)) = CodeMemo->Linee();
    if (p->Linguaggio != sintassi) Modificato = true;
    p->Linguaggio = sintassi;
    Sintassi[sintassi]->setChecked(true);
    CodeMemo->ImpostaSintassi(T_Personalizzata::NomeSintassi(sintassi));
    CodeMemo->ImpostaLinee(p->Script(sintassi));
    cambioAbilitato_ = prima;
}

// A script that does not compile keeps the window open and the caller's condition untouched.
void TFormPersonalizzata::Conferma() {
    if (!VerificaSintattica(false)) return;
    Acquisisce();
    if (ObjPtr && LocalObj) ObjPtr->Assegna(*LocalObj);
    // Marks the system modified when anything changed, as the other editors do.
    if (Modificato && SistemaCorrente) SistemaCorrente->Modificato = true;
    // Must stay last: accept ends in done, which frees LocalObj.
    accept();
}

// Only the working copy is replaced, so Annulla still leaves the caller's condition as it was.
void TFormPersonalizzata::Azzera() {
    LocalObj = NuovaCondizione(ObjPtr);
    Modificato = true;
    Aggiorna();
}

// Works on the copy with the edits just acquired, so the history can be seen before anything is
// confirmed with OK.
void TFormPersonalizzata::Archivio() {
    if (!VerificaSintattica(false) || !LocalObj) return;
    Acquisisce();
    TStatoEditore stato;
    stato.ArchivioAbilitato = NumeriPerColonna == 6;
    stato.Attivato = Attivato->isChecked();
    ApriAndamentoStorico(*LocalObj, stato);
}

void TFormPersonalizzata::Analisi() {
    if (!VerificaSintattica(false) || !LocalObj) return;
    Acquisisce();
    TStatoEditore stato;
    stato.ArchivioAbilitato = NumeriPerColonna == 6;
    stato.Attivato = Attivato->isChecked();
    ApriAnalisiColonnare(*LocalObj, stato);
}

// sintassi must be 0 to 2, as it picks the filter; the callers clamp it. nome is written only when
// the result is true.
bool TFormPersonalizzata::ChiediFile(bool salva, int sintassi, QString& nome) {
    QString cartella;
    CartellaScriptCondizioni(sintassi, cartella);
    // The script folders are not made at start-up: the first dialog makes its own.
    CreaCartellaSeManca(cartella, nullptr, nullptr);
    QString estensione;
    EstensioneScript(sintassi, estensione);
    QFileDialog d(this, QString(), cartella);
    QStringList filtri;
    for (int i = 0; i < 3; ++i) filtri << QString::fromLatin1(salva ? FiltriSalva[i] : FiltriApri[i]);
    d.setNameFilters(filtri);
    d.selectNameFilter(filtri[sintassi]);
    d.setDefaultSuffix(estensione);
    d.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The name is proposed without its extension, so the default suffix supplies that of the
    // current language: "uno.pas" is offered as "uno".
    if (salva && !ultimoFile_.isEmpty()) d.selectFile(QFileInfo(ultimoFile_).completeBaseName());
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    nome = d.selectedFiles().constFirst();
    return true;
}

void TFormPersonalizzata::Salva(bool cripta) {
    T_Personalizzata* p = Locale();
    if (!p) return;
    QString nome;
    if (!ChiediFile(true, std::clamp(p->Linguaggio, 0, 2), nome)) return;
    ultimoFile_ = nome;
    if (!SalvaScriptCondizione(nome, CodeMemo->Linee(), cripta, Chiave()))
        MostraMessaggio(QStringLiteral("Impossibile salvare lo script"), mtErrore, mbOK);
}

// Nothing in the condition or the editor changes until the file has been read, so a cancelled
// dialog or a failed read leaves the work intact.
void TFormPersonalizzata::Carica() {
    T_Personalizzata* p = Locale();
    if (!p) return;
    QString nome;
    if (!ChiediFile(false, std::clamp(p->Linguaggio, 0, 2), nome)) return;
    QStringList linee;
    bool nascosto = false;
    if (!CaricaScriptCondizione(nome, Chiave(), linee, nascosto)) {
        MostraMessaggio(QStringLiteral("Impossibile caricare lo script"), mtErrore, mbOK);
        return;
    }
    ultimoFile_ = nome;
    const bool prima = cambioAbilitato_;
    cambioAbilitato_ = false;
    p->ScriptNascosto = nascosto;
    MemoTxt->clear();
    if (nascosto) {
        QStringList descrizione;
        bool dummy = false;
        // A hidden script takes its description from the text file beside it, "uno.txt" for
        // "uno.pas"; if that is missing or unreadable, a fixed notice is shown instead.
        const QString txt = QFileInfo(nome).path() + QLatin1Char('/') + QFileInfo(nome).completeBaseName() + QStringLiteral(".txt");
        if (!QFileInfo::exists(txt) || !CaricaScriptCondizione(txt, Chiave(), descrizione, dummy))
            descrizione = QStringList{QString::fromUtf8(" L'implementazione dello script non è abilitata.")};
        MemoTxt->setPlainText(descrizione.join(QLatin1Char('\n')));
    }
    // Needs ScriptNascosto already set, as it picks the visible page from it.
    MostraCopertura();
    const int s = SintassiDaEstensione(nome, std::clamp(p->Linguaggio, 0, 2));
    p->Linguaggio = s;
    p->Script(s) = linee;
    Sintassi[s]->setChecked(true);
    CodeMemo->ImpostaSintassi(T_Personalizzata::NomeSintassi(s));
    CodeMemo->ImpostaLinee(linee);
    cambioAbilitato_ = prima;
    Modificato = true;
}

// Spontaneous events, such as restoring a minimised window, are skipped: refilling the controls
// then would throw away edits not yet acquired.
void TFormPersonalizzata::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) {
        Aggiorna();
        if (!engine_) {
            engine_ = std::make_unique<TEngine>();
            EngineArchivio = engine_.get();
        }
    }
    QDialog::showEvent(e);
}

// OK, Annulla and closing the window all pass through here. The copy goes and the global engine
// pointer is cleared before its engine is destroyed; the next showing creates another.
void TFormPersonalizzata::done(int r) {
    LocalObj.reset();
    if (EngineArchivio == engine_.get()) EngineArchivio = nullptr;
    engine_.reset();
    QDialog::done(r);
}
