// Small pieces shared by the condition types: a record's tables read into
// copies (so a failed load leaves the condition as it was), the Tra tallies of
// one value pair, the walk over several tables that stops at the first
// refusal, and the statistics index of a real value in an interval table.
#pragma once
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_Punteggio.h"
#include "conditions/T_PunteggioInt.h"
#include "conditions/AnalisiArchivio.h"
#include "conditions/TListaClassifica.h"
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
