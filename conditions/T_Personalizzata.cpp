/*
 * Runs a user script on the current column and judges the whole number it returns against a score
 * table. Prepara loads the chosen text into the engine and must run before the first evaluation,
 * since until then there is no function index to call. Valuta is the common path: it calls
 * CalcolaValori and sorts the outcome into a table value, an out-of-range value or a switched-off
 * condition, which the test, the error list and the statistics each treat in their own way. The
 * script gets no arguments, so the column travels through the shared ColonnaCorrente.
 */
#include "conditions/T_Personalizzata.h"

#include <cmath>

#include "conditions/AnalisiArchivio.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/SupportoTipi.h"
#include "core/Messaggi.h"
#include "platform/script/TScript.h"
#include "platform/script/TScriptController.h"

// Each default text defines a function that returns 0, so a new condition has something to compile
// in all three languages. A null gestore is accepted and gives the table a null link.
T_Personalizzata::T_Personalizzata(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore),
      ScriptPascal{QStringLiteral("Function calcola : Integer;"), QStringLiteral("Begin"),
                   QStringLiteral("  Result:=0"), QStringLiteral("End;")},
      ScriptBasic{QStringLiteral("Function calcola"), QStringLiteral("  return 0"), QStringLiteral("End Function")},
      ScriptJScript{QStringLiteral("function calcola ()"), QStringLiteral("{"), QStringLiteral("  return 0"),
                    QStringLiteral("}")},
      Descrizione{QStringLiteral(" La visualizzazione dello script non è abilitata.")},
      TabPunti(std::make_unique<T_Punteggio>(0, MassimoValore, int16_t(NumeriPerColonna), QStringLiteral("Punti"),
                                             false, gestore ? gestore->Link : nullptr, gestore)),
      Motore(std::make_unique<TScript>()),
      StatPunti(std::make_unique<T_FrequenzeRitardi>()),
      StatPuntiAccettati(std::make_unique<T_FrequenzeRitardi>()) {
    Tipo = Codice;
    Nome = QStringLiteral("Personalizzata");
}

// Defined here because the header only forward-declares TScript, and unique_ptr needs the complete
// type to delete it.
T_Personalizzata::~T_Personalizzata() = default;

// Any number other than 0 and 2 selects the Basic text; NomeSintassi must keep the same mapping,
// or a text would be compiled under another language's syntax.
QStringList& T_Personalizzata::Script(int linguaggio) {
    return linguaggio == 0 ? ScriptPascal : linguaggio == 2 ? ScriptJScript : ScriptBasic;
}

const QStringList& T_Personalizzata::Script(int linguaggio) const {
    return linguaggio == 0 ? ScriptPascal : linguaggio == 2 ? ScriptJScript : ScriptBasic;
}

QString T_Personalizzata::NomeSintassi(int linguaggio) {
    return linguaggio == 0   ? QStringLiteral("PascalScript")
           : linguaggio == 2 ? QStringLiteral("JScript")
                             : QStringLiteral("BasicScript");
}

bool T_Personalizzata::CalcolaValori(const T_Colonna& colonna, int64_t& valore) {
    ColonnaCorrente = colonna;
    valore = 0;
    TValoreScript r;
    // After Prepara has left an inactive condition uncompiled, the first evaluation pays for the
    // compilation. The returned text is dropped here, because a failure leaves indiceCalcola_ at
    // -1 and the next test catches it.
    if (daCompilare_) Compila();
    if (indiceCalcola_ < 0 || !Motore->Chiama(indiceCalcola_, nullptr, 0, r)) {
        const TErroreScript& e = Motore->Errore();
        ErroreEsecuzione = e.riga > 0 ? QStringLiteral("%1 (riga %2)").arg(e.messaggio).arg(e.riga) : e.messaggio;
        // The message must not stay empty: Valuta takes an empty ErroreEsecuzione to mean that
        // nothing has failed.
        if (ErroreEsecuzione.isEmpty()) ErroreEsecuzione = QStringLiteral("Script non compilato");
        return false;
    }
    if (r.tipo == TValoreScript::Intero) {
        valore = r.i;
        return true;
    }
    // A real with no fractional part (a division's result) still counts.
    if (r.tipo == TValoreScript::Reale && std::isfinite(r.r) && r.r == std::trunc(r.r) && std::fabs(r.r) < 1e15) {
        // The 1e15 bound lies below 2^53, so the cast is exact and cannot overflow: 3.0 becomes 3,
        // while 3.5 falls through to the error.
        valore = int64_t(r.r);
        return true;
    }
    ErroreEsecuzione = QStringLiteral("Calcola non ha restituito un numero intero");
    return false;
}

void T_Personalizzata::Spegni() {
    Attiva = false;
    MostraMessaggio(QStringLiteral("Condizione Personalizzata: %1.\nLa condizione è stata disattivata.")
                        .arg(ErroreEsecuzione),
                    mtErrore, mbOK);
}

T_Personalizzata::TEsito T_Personalizzata::Valuta(int32_t& valore, int64_t* grezzo) {
    valore = 0;
    // A recorded failure ends the evaluation before the script is called, so later columns neither
    // run it again nor repeat the message. Prepara clears the text and so lifts this block.
    if (!ErroreEsecuzione.isEmpty()) return TEsito::Spenta;
    int64_t v = 0;
    if (!CalcolaValori(ColonnaCorrente, v)) {
        Spegni();
        return TEsito::Spenta;
    }
    // Stored before the range check so that ElencaErrori can show the real number: for 1200,
    // grezzo is 1200 while valore stays 0.
    if (grezzo) *grezzo = v;
    if (v < 0 || v > MassimoValore) return TEsito::FuoriIntervallo;
    valore = int32_t(v);
    return TEsito::Valore;
}

void T_Personalizzata::AccumulaColonna() {
    int32_t v = 0;
    const TEsito e = Valuta(v);
    if (e == TEsito::FuoriIntervallo) ++FuoriIntervallo;
    if (e != TEsito::Valore) return;
    StatPunti->AggiungiEvento(v, 0, false);
    if (TabPunti->ValoreAccettato(v, 0)) StatPuntiAccettati->AggiungiEvento(v, 0, false);
}

bool T_Personalizzata::VerificaColonna() {
    int32_t v = 0;
    switch (Valuta(v)) {
        case TEsito::Spenta: return true;  // off: the run goes on without it
        case TEsito::FuoriIntervallo: ++FuoriIntervallo; return false;
        case TEsito::Valore: break;
    }
    // The value is counted before the table decides, so refused columns are counted too;
    // out-of-range values have already returned above.
    ContaTraTabella(Gestore(), *TabPunti, v, 0);
    return TabPunti->ValoreAccettato(v, 0);
}

// Evaluates the column again but leaves FuoriIntervallo alone, so listing the errors of a column
// does not count it a second time.
void T_Personalizzata::ElencaErrori() {
    int32_t v = 0;
    int64_t grezzo = 0;
    switch (Valuta(v, &grezzo)) {
        case TEsito::Spenta: return;
        case TEsito::FuoriIntervallo:
            // Outside every table: always a refusal, with the value as it came.
            if (Gestore() && !Gestore()->CalcoloRendimento)
                Gestore()->ListaErrori.push_back(
                    TErrore{this, NomeEsteso, QStringLiteral(" "), QString::number(grezzo)});
            return;
        case TEsito::Valore: break;
    }
    TabPunti->RegistraErrore(v, 0, this, QString(), QStringLiteral(" "));
}

void T_Personalizzata::AnalizzaArchivio() {
    StatPunti->Inizializza(MassimoValore);
    ScandisciArchivio([&](const TEstrazione& e, int) {
        // The script reads the shared column, so each draw must be placed there before Valuta; the
        // previous content is not restored after the scan. Draws with an out-of-range value are
        // skipped without being counted.
        ColonnaCorrente = e.Comb;
        int32_t v = 0;
        if (Valuta(v) == TEsito::Valore) StatPunti->AggiungiEvento(v, 0, true);
    });
}

void T_Personalizzata::AnalizzaColonne() {
    StatPuntiAccettati->Inizializza(MassimoValore);
    PerOgniColonnaSistema(Gestore(), [&](const T_Colonna& c) {
        ColonnaCorrente = c;
        int32_t v = 0;
        if (Valuta(v) == TEsito::Valore) StatPuntiAccettati->AggiungiEvento(v, 0, false);
    });
}

// The field order is the file format and must match Carica, which starts at the table: the type
// byte has to be consumed before it is called.
bool T_Personalizzata::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Codice) && TabPunti->SalvaPunteggio(f) && ScriviBooleano(f, Abilitata) &&
           ScriviBooleano(f, ScriptNascosto) && ScriviValore<int32_t>(f, Linguaggio) &&
           ScriviListaTesti(f, ScriptPascal) && ScriviListaTesti(f, ScriptBasic) &&
           ScriviListaTesti(f, ScriptJScript) && ScriviListaTesti(f, Descrizione);
}

// Reads into locals and assigns the members once every read and the language check have passed, so
// a refused record leaves the texts, flags and language as they were. The engine still holds the
// old script until Prepara runs.
bool T_Personalizzata::Carica(TFileBinario& f) {
    T_Punteggio t(*TabPunti);
    bool abilitata = false, nascosto = false;
    int32_t linguaggio = 0;
    QStringList pascal, basic, jscript, descrizione;
    if (!LeggiTabella(f, *TabPunti, t) || !LeggiBooleano(f, abilitata) || !LeggiBooleano(f, nascosto) ||
        !LeggiValore(f, linguaggio) || !LeggiListaTesti(f, pascal) || !LeggiListaTesti(f, basic) ||
        !LeggiListaTesti(f, jscript) || !LeggiListaTesti(f, descrizione))
        return false;
    if (linguaggio < 0 || linguaggio > 2) return false;
    *TabPunti = t;
    Abilitata = abilitata;
    ScriptNascosto = nascosto;
    Linguaggio = linguaggio;
    ScriptPascal = pascal;
    ScriptBasic = basic;
    ScriptJScript = jscript;
    Descrizione = descrizione;
    return true;
}

void T_Personalizzata::AzzeraStatistiche() {
    StatPunti->Inizializza(MassimoValore);
    StatPuntiAccettati->Inizializza(MassimoValore);
}

QString T_Personalizzata::Compila() {
    // Cleared before compiling, so a script that fails is not compiled again at each later
    // evaluation.
    daCompilare_ = false;
    // The program's functions are registered before compiling so that the script can refer to
    // them.
    ScriptController->AddInterfaceMethods(*Motore);
    if (!Motore->Compila()) return Motore->Errore().messaggio;
    if ((indiceCalcola_ = Motore->IndiceFunzione(QStringLiteral("Calcola"))) < 0)
        return QStringLiteral("Funzione non trovata: 'Calcola'");
    return QString();
}

bool T_Personalizzata::Prepara() {
    FuoriIntervallo = 0;
    ErroreEsecuzione.clear();
    indiceCalcola_ = -1;
    Motore->Clear();
    QStringList testo = Script(Linguaggio);
    // The stored Pascal text holds functions, and a Pascal program also needs a main block. The
    // empty one is added to a local copy, so the user's text stays unchanged.
    if (Linguaggio == 0) testo << QStringLiteral("begin") << QStringLiteral("end.");
    Motore->ImpostaLinee(testo);
    Motore->ImpostaSintassi(NomeSintassi(Linguaggio));
    TabPunti->AggiornaAttiva(Abilitata);
    Attiva = TabPunti->Attivo;
    // An inactive condition compiles at its first call, if any.
    daCompilare_ = !Attiva;
    if (daCompilare_) return Attiva;
    const QString errore = Compila();
    if (!errore.isEmpty() && Attiva) {
        Attiva = false;
        MostraMessaggio(ErroreCodiceSorgente(errore), mtErrore, mbOK);
    }
    return Attiva;
}

// Copies the settings but neither the engine nor the function index, so the copy needs its own
// Prepara before it can evaluate. A source of another type passes on just the base part.
void T_Personalizzata::Assegna(const T_Cond_Common& sorgente) {
    T_Cond_Common::Assegna(sorgente);
    if (const auto* s = dynamic_cast<const T_Personalizzata*>(&sorgente)) {
        TabPunti->Assegna(*s->TabPunti);
        Linguaggio = s->Linguaggio;
        ScriptNascosto = s->ScriptNascosto;
        ScriptPascal = s->ScriptPascal;
        ScriptBasic = s->ScriptBasic;
        ScriptJScript = s->ScriptJScript;
        Descrizione = s->Descrizione;
    }
}

void T_Personalizzata::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                      T_Cond_Common* oggetto) {
    TabPunti->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString(), oggetto);
}

void T_Personalizzata::Stampa(double& y, TmmPrinter& stampante) {
    StampaPunteggi({TabPunti.get()}, y, Variante != 0, stampante);
}
