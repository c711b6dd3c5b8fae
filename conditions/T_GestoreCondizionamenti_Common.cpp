/*
 * Keeps the slots of conditions and runs the operations that pass over them: rebuilding,
 * preparing, saving and measuring the yield of score tables. Condizioni owns the objects, while
 * Attive and the pre-test fields hold plain pointers into it, so a change of slot or of an active
 * flag calls for AggiornaAttive before columns are tested. The yield run develops the system once
 * with its tables intact, then once per collected table with that table cleared, and records the
 * difference in columns.
 */
#include "conditions/T_GestoreCondizionamenti_Common.h"

#include <QScopeGuard>
#include <typeinfo>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_ContatoriLink.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_PunteggioInt.h"
#include "conditions/T_Punteggio_Common.h"
#include "conditions/T_SistemaCondizionamenti.h"

// Element 0 exists from the start because both vectors are indexed from 1.
T_GestoreCondizionamenti_Common::T_GestoreCondizionamenti_Common() : Condizioni(1), Attive(1) {}

T_GestoreCondizionamenti_Common::~T_GestoreCondizionamenti_Common() = default;

void T_GestoreCondizionamenti_Common::ImpostaCondizione(int i, std::unique_ptr<T_Cond_Common> c) {
    if (i < 1 || i > NumeroCondizioni) return;
    Condizioni[size_t(i)] = std::move(c);
    // The active list may point at the condition just destroyed.
    AggiornaAttive();
}

// Rebuilds the slots through the virtual factory, discarding the previous conditions with their
// settings; a negative n counts as 0. The active list and the cached pointers end empty, so no
// condition is tested until AggiornaAttive runs.
void T_GestoreCondizionamenti_Common::ImpostaNumeroCondizioni(int32_t n) {
    if (n < 0) n = 0;
    NumeroCondizioni = n;
    Attive.assign(size_t(n) + 1, nullptr);
    NumeroAttive = 0;
    Condizioni.clear();
    Condizioni.resize(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) Condizioni[size_t(i)] = CreaCondizione(uint8_t(i));
    puntiTra_ = pariDispari_ = nullptr;
    pariDispariDiretto_ = false;
    gemelliTraAttiva_ = false;
}

void T_GestoreCondizionamenti_Common::AggiornaAttive() {
    NumeroAttive = 0;
    Attive.assign(size_t(NumeroCondizioni) + 1, nullptr);
    for (int i = 1; i <= NumeroCondizioni; ++i)
        if (T_Cond_Common* c = Condizione(i); c && c->Attiva && c->Abilitata) Attive[size_t(++NumeroAttive)] = c;
    // What the column test reads per column, taken once here.
    T_Cond_Common* c26 = Condizione(26);
    T_Cond_Common* c25 = Condizione(25);
    T_Cond_Common* c2 = Condizione(2);
    puntiTra_ = (c26 && c26->Attiva) ? c26 : nullptr;
    gemelliTraAttiva_ = c25 && c25->Attiva;
    pariDispari_ = (c2 && c2->TestVeloce && !(Sistema && Sistema->UsaOrtogonale())) ? c2 : nullptr;
    // An exact type match, because the column test then calls T_PariDispari::VerificaVeloce
    // without virtual dispatch, which would bypass an override in a derived class.
    pariDispariDiretto_ = pariDispari_ && typeid(*pariDispari_) == typeid(T_PariDispari);
    valutazioneCompletaImpostata_ = Sistema && Sistema->ValutazioneCompletaCnd();
    sorgenteDaPronostico_ = Sistema && Sistema->SorgenteDaPronostico();
    fisse_ = Sistema ? Sistema->NumeriFissi() : std::vector<uint8_t>{};
    mascheraFisse_ = {};
    numeroFisse_ = 0;
    for (uint8_t n : fisse_) {
        // Only 1 to 127 are taken into the two 64-bit words: 70 goes to word 1, bit 6.
        if (n < 1 || n > 127) continue;
        uint64_t& parola = mascheraFisse_[n >> 6];
        const uint64_t bit = uint64_t(1) << (n & 63);
        // A repeated number counts once, since a column's matches are counted by bits: 5, 5, 70
        // give 2.
        if (!(parola & bit)) ++numeroFisse_;
        parola |= bit;
    }
}

void T_GestoreCondizionamenti_Common::AzzeraStatistiche() {
    for (int i = 1; i <= NumeroCondizioni; ++i)
        if (T_Cond_Common* c = Condizione(i)) c->AzzeraStatistiche();
}

void T_GestoreCondizionamenti_Common::Prepara() {
    for (int i = 1; i <= NumeroCondizioni; ++i)
        if (T_Cond_Common* c = Condizione(i)) c->Prepara();
    ScostamentoArchivio = 0;
}

void T_GestoreCondizionamenti_Common::AggiornaNomiEstesi() {
    for (int i = 1; i <= NumeroCondizioni; ++i)
        if (T_Cond_Common* c = Condizione(i)) c->ImpostaNomeEsteso(QString());
}

bool T_GestoreCondizionamenti_Common::Salva(TFileBinario& f) {
    for (int i = 1; i <= NumeroCondizioni; ++i) {
        T_Cond_Common* c = Condizione(i);
        // A slot whose type is not built has no record to write.
        if (!c || !c->Salva(f)) return false;
    }
    return true;
}

bool T_GestoreCondizionamenti_Common::CalcolaRendimento(T_SistemaCondizionamenti& sistema,
                                                        T_AvanzamentoRendimento* avanzamento) {
    // Sviluppa leaves its own count in the system, so the caller's value is kept to be put back at
    // the end.
    const int64_t colonnePrima = sistema.ColonneFinali();
    RaccogliPunteggi();
    sistema.ImpostaCalcoloRendimento(true);
    AggiornaAttive();
    // Scratch copies reused for each table; they outlive the inner guard that restores from them.
    T_Punteggio_Common copia(0, 0, 0, QString(), false, Link, this);
    T_PunteggioInt copiaInt(QString(), Link, this);
    if (avanzamento) avanzamento->Apri(int(ListaPunteggi.size()), QStringLiteral("Elaborazione in corso..."));
    CalcoloRendimento = true;
    bool annullato = false;
    // Whatever happens in a development, the run's state is put back.
    const auto fine = qScopeGuard([&] {
        sistema.ImpostaCalcoloRendimento(false);
        sistema.ImpostaColonneFinali(colonnePrima);
        CalcoloRendimento = false;
        AttiveBaseRendimento = false;
        if (avanzamento) avanzamento->Chiudi();
    });
    // The base is a development with every table, made as the ones below: the
    // count the system holds may be another (a loaded system holds its
    // reduced columns, a development counts them before the reduction).
    ColonneBaseRendimento = 0;
    LunghezzaBaseRendimento = 0;
    AttiveBaseRendimento = false;
    // With no tables collected nothing is developed and the base stays 0.
    if (!ListaPunteggi.empty()) sistema.Sviluppa();
    const int64_t base = ListaPunteggi.empty() ? 0 : sistema.ColonneFinali();
    ColonneBaseRendimento = base;
    if (!ListaPunteggi.empty()) LunghezzaBaseRendimento = sistema.LunghezzaColonneFinali();
    // Whether that development had a condition active, as it prepared them.
    AttiveBaseRendimento = NumeroAttive > 0;
    for (size_t k = 0; k < ListaPunteggi.size(); ++k) {
        // Cancelling is checked between developments: the tables already measured keep their Resa,
        // the others are not touched.
        if (avanzamento && avanzamento->Annullato()) {
            annullato = true;
            break;
        }
        TInfoCondizione& info = ListaPunteggi[k];
        {
            // The cleared table is restored also when the development fails.
            if (info.Punteggio) {
                copia.Assegna(*info.Punteggio);
                info.Punteggio->AzzeraTabella(!info.ParteConsecutivi);
            } else if (info.PunteggioInt) {
                copiaInt.Assegna(*info.PunteggioInt);
                info.PunteggioInt->Azzera();
            }
            // Runs at the end of the inner block, after Sviluppa, so the next table is measured
            // with this one back in place.
            const auto rimetti = qScopeGuard([&] {
                if (info.Punteggio) info.Punteggio->Assegna(copia);
                else if (info.PunteggioInt) info.PunteggioInt->Assegna(copiaInt);
            });
            sistema.Sviluppa();
        }
        // With a base of 1000 columns and 1250 without the table, Resa is 250: the columns that
        // this table alone removes.
        info.Resa = sistema.ColonneFinali() - base;
        if (avanzamento) avanzamento->Posiziona(int(k) + 2);
    }
    return !annullato;
}
