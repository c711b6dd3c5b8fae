// The archive scans of the conditions: start, cancel test and progress through
// the one analysis progress window (none in headless runs), and the common
// walk over the archive and over the current system's columns that every
// condition type's AnalizzaArchivio and AnalizzaColonne use.
#pragma once
#include <cstdint>

#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_SistemaCondizionamenti.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/T_GestoreListaColonne.h"

// Set by a cancelled scan; the statistics windows read it after the run.
extern bool AnalisiAnnullata;

// AnalisiAnnullata cleared, the progress window shown and started for the
// draws in the filter's range.
void IniziaAnalisiArchivio();
// True when the progress window was cancelled: the window is then closed and
// AnalisiAnnullata set.
bool AnalisiArchivioInterrotta();
// One more draw counted on the progress window.
void AvanzaAnalisiArchivio();
// The progress window closed at the end of a scan.
void ChiudiAnalisiArchivio();

// Draw i of the global archive, or null when there is no such draw (no
// archive, an empty one, i outside it, or an empty historical record): a scan
// that looks at earlier draws asks here and counts nothing when there is none.
const TEstrazione* EstrazioneArchivio(int indice);

// The walk of every archive scan: the column length set to 6 for the scan and
// restored afterwards; for each draw the filter accepts, in archive order,
// conta(draw, index); cancel tested at accepted draws whose index is a
// multiple of 100. False when cancelled (the draws counted so far stay).
template <typename F>
bool ScandisciArchivio(F&& conta) {
    SalvaLunghezzaColonne();
    NumeriPerColonna = 6;
    IniziaAnalisiArchivio();
    const TArchivio* a = ArchivioEstrazioni;
    const int n = a ? a->Count() : 0;
    for (int i = 0; i < n; ++i) {
        const TEstrazione& e = a->Estrazioni[size_t(i)];
        if (!a->ClasseDiEstrazioni.EstrazioneAccettata(e, i)) continue;
        conta(e, i);
        if (i % 100 == 0 && AnalisiArchivioInterrotta()) {
            RipristinaLunghezzaColonne();
            return false;
        }
        AvanzaAnalisiArchivio();
    }
    ChiudiAnalisiArchivio();
    RipristinaLunghezzaColonne();
    return true;
}

// The columns of the current system (through the manager's system), in list
// order; nothing when there is no system or no list.
template <typename F>
void PerOgniColonnaSistema(const T_GestoreCondizionamenti_Common* gestore, F&& conta) {
    const T_SistemaCondizionamenti* s = gestore ? gestore->Sistema : nullptr;
    const T_GestoreListaColonne* lista = s ? s->ListaColonne() : nullptr;
    if (!lista) return;
    lista->PerOgniTratto([&](const T_Colonna* colonne, int64_t quante) {
        for (int64_t k = 0; k < quante; ++k) conta(colonne[k]);
    });
}
