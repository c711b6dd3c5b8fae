// Small pieces shared by the condition types: a record's tables read into
// copies (so a failed load leaves the condition as it was), the Tra tallies of
// one value pair, the walk over several tables that stops at the first
// refusal, the statistics index of a real value in an interval table, and
// the loops of a type over its fixed set of score tables.
#pragma once
#include <array>
#include <cstddef>
#include <utility>

#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_Punteggio.h"
#include "conditions/T_PunteggioInt.h"
#include "conditions/AnalisiArchivio.h"
#include "conditions/TListaClassifica.h"
#include "core/T_FrequenzeRitardi.h"
#include "platform/FileBinario.h"

// Reads a score-table record into copia, a copy of tabella; a file of an older
// layout gives maxFile (its tables had fewer values), restored afterwards.
inline bool LeggiTabella(TFileBinario& f, const T_Punteggio& tabella, T_Punteggio& copia, int16_t maxFile = 0) {
    copia = tabella;
    if (maxFile > 0) copia.Max = maxFile;
    const bool ok = copia.CaricaPunteggio(f);
    copia.Max = tabella.Max;
    return ok;
}

inline bool LeggiTabella(TFileBinario& f, const T_PunteggioInt& tabella, T_PunteggioInt& copia) {
    copia = tabella;
    return copia.CaricaPunteggio(f);
}

// The value pair into the Punti Tra sums (condition 26 active) and the
// twins-between tallies (condition 25 active).
inline void ContaTraTabella(T_GestoreCondizionamenti_Common* g, T_Punteggio& tabella, int valore, int cons) {
    if (!g) return;
    if (g->PuntiTraAttiva()) T_Punteggio::AggiungiPuntiTra(tabella, valore, cons);
    if (g->GemelliTraAttiva()) tabella.ContaTra(valore, cons);
}

// Tables tested one after the other: after a refusal the others are still
// asked only while the manager evaluates in full (their recoveries count).
class TVerificaTabelle {
public:
    explicit TVerificaTabelle(const T_GestoreCondizionamenti_Common* g) : completa_(g && g->ValutazioneCompleta) {}
    bool Continua() const { return esito_ || completa_; }
    void Prova(bool accettato) { esito_ = esito_ && accettato; }
    bool Esito() const { return esito_; }

private:
    bool esito_ = true;
    bool completa_;
};

// The statistics class of a real value: its interval, or the number of
// intervals ("Altri") when none holds it.
inline int IndiceIntervallo(const T_PunteggioInt_Common& tabella, double valore) {
    const int i = tabella.CercaIntervallo(valore);
    return i >= 0 ? i : tabella.NumeroIntervalli;
}

// The draw part of a ranking step: with the column length at 6, conta(draw)
// for draw indice of the archive when the draw filter accepts it.
template <typename F>
void ContaEstrazioneClassifica(int32_t indice, F&& conta) {
    const TEstrazione* e = EstrazioneArchivio(indice);
    if (!e || !ArchivioEstrazioni->ClasseDiEstrazioni.EstrazioneAccettata(*e, indice)) return;
    SalvaLunghezzaColonne();
    NumeriPerColonna = 6;
    conta(*e);
    RipristinaLunghezzaColonne();
}

// A type's score tables, in record order. The helpers below take them as an
// array so each type lists its tables once and shares the loops.
template <size_t N>
using TTabelleTipo = std::array<T_Punteggio*, N>;

// Each table's record, in order.
template <size_t N>
bool SalvaTabelle(TFileBinario& f, const TTabelleTipo<N>& tabelle) {
    for (T_Punteggio* t : tabelle)
        if (!t->SalvaPunteggio(f)) return false;
    return true;
}

namespace supporto_tipi {
template <size_t N, size_t... I>
std::array<T_Punteggio, N> Copie(const TTabelleTipo<N>& t, std::index_sequence<I...>) {
    return {*t[I]...};
}
}  // namespace supporto_tipi

// The tables' records read into copies (maxFile per table, as LeggiTabella),
// copied over the tables only when all of them were read.
template <size_t N>
bool CaricaTabelle(TFileBinario& f, const TTabelleTipo<N>& tabelle, const std::array<int16_t, N>& maxFile) {
    std::array<T_Punteggio, N> lette = supporto_tipi::Copie(tabelle, std::make_index_sequence<N>{});
    for (size_t i = 0; i < N; ++i)
        if (!LeggiTabella(f, *tabelle[i], lette[i], maxFile[i])) return false;
    for (size_t i = 0; i < N; ++i) *tabelle[i] = lette[i];
    return true;
}

// Each table's state from the condition's; true when any table is active.
template <size_t N>
bool PreparaTabelle(const TTabelleTipo<N>& tabelle, bool abilitata) {
    bool attiva = false;
    for (T_Punteggio* t : tabelle) {
        t->AggiornaAttiva(abilitata);
        attiva = attiva || t->Attivo;
    }
    return attiva;
}

template <size_t N>
void AssegnaTabelle(const TTabelleTipo<N>& tabelle, const TTabelleTipo<N>& sorgenti) {
    for (size_t i = 0; i < N; ++i) tabelle[i]->Assegna(*sorgenti[i]);
}

// Each table's scores for the Tra examination, under its own type name.
template <size_t N>
void ElencaPunteggiTabelle(const TTabelleTipo<N>& tabelle, const char* const (&tipi)[N], TEsameTraLink& esame,
                           bool modoLink, int32_t gruppo, QChar lettera, const T_Cond_Common* oggetto) {
    for (size_t i = 0; i < N; ++i)
        tabelle[i]->ElencaPunteggio(esame, modoLink, gruppo, lettera, QString::fromLatin1(tipi[i]), oggetto);
}

// For the types whose table i is fed by the pair v[i] (value, consecutive
// value): the pairs into the all-values and the accepted-values accumulators.
template <size_t N>
void AccumulaCoppie(const TTabelleTipo<N>& tabelle, const std::array<T_FrequenzeRitardi*, N>& tutti,
                    const std::array<T_FrequenzeRitardi*, N>& accettati, const int32_t (&v)[N][2]) {
    for (size_t i = 0; i < N; ++i) {
        tutti[i]->AggiungiEvento(v[i][0], v[i][1], false);
        if (tabelle[i]->ValoreAccettato(v[i][0], v[i][1])) accettati[i]->AggiungiEvento(v[i][0], v[i][1], false);
    }
}

// The pairs into the Tra tallies, then tested table by table.
template <size_t N>
bool VerificaCoppie(T_GestoreCondizionamenti_Common* g, const TTabelleTipo<N>& tabelle, const int32_t (&v)[N][2]) {
    for (size_t i = 0; i < N; ++i) ContaTraTabella(g, *tabelle[i], v[i][0], v[i][1]);
    TVerificaTabelle esito(g);
    for (size_t i = 0; i < N && esito.Continua(); ++i) esito.Prova(tabelle[i]->ValoreAccettato(v[i][0], v[i][1]));
    return esito.Esito();
}

template <size_t N>
void ElencaErroriCoppie(const TTabelleTipo<N>& tabelle, const int32_t (&v)[N][2], T_Cond_Common* oggetto) {
    for (size_t i = 0; i < N; ++i) tabelle[i]->RegistraErrore(v[i][0], v[i][1], oggetto);
}
