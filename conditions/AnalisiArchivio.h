// The archive scan that the conditions run for their statistics: the analysis
// progress window (when one is registered) over the draws of the filter's
// range, the cancel test at the draws whose index is a multiple of 100, and
// the flag the statistics windows read after a cancelled scan.
#pragma once
#include <cstdint>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/T_GestoreListaColonne.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_SistemaCondizionamenti.h"

class TProgresso;

// Set by a cancelled scan; cleared when a scan starts.
extern bool AnalisiAnnullata;

// Clears AnalisiAnnullata, shows the analysis window and starts it for the
// draws of the filter's range.
void IniziaAnalisiArchivio();
// The window's cancel flag: when set, closes the window, sets
// AnalisiAnnullata and answers true.
bool AnalisiArchivioInterrotta();
void AvanzaAnalisiArchivio();  // one more draw done
void FineAnalisiArchivio();    // closes the window

// How a condition's scan walks the archive.
struct TModoScansione {
    bool Lunghezza6 = true;  // NumeriPerColonna 6 for the scan, restored after
    bool Annullabile = true;  // polls the cancel flag at indexes multiple of 100
};

// Calls perEstrazione(i, estrazione) for every draw of the global archive that
// the draw filter accepts, in archive order, inside the analysis window.
template <typename F>
void ScansioneArchivio(TModoScansione modo, F&& perEstrazione) {
    if (modo.Lunghezza6) {
        SalvaLunghezzaColonne();
        NumeriPerColonna = 6;
    }
    IniziaAnalisiArchivio();
    const TArchivio* a = ArchivioEstrazioni;
    const int n = a ? a->Count() : 0;
    bool interrotta = false;
    for (int i = 0; i < n && !interrotta; ++i) {
        const TEstrazione& e = a->Estrazioni[size_t(i)];
        if (!a->ClasseDiEstrazioni.EstrazioneAccettata(e, i)) continue;
        perEstrazione(i, e);
        if (modo.Annullabile && i % 100 == 0 && AnalisiArchivioInterrotta())
            interrotta = true;
        else
            AvanzaAnalisiArchivio();
    }
    if (!interrotta) FineAnalisiArchivio();
    if (modo.Lunghezza6) RipristinaLunghezzaColonne();
}

// Calls perColonna(colonna) for every column of the system of manager g, in
// list order.
template <typename F>
void PerOgniColonnaDelSistema(const T_GestoreCondizionamenti_Common* g, F&& perColonna) {
    const T_GestoreListaColonne* l = g && g->Sistema ? g->Sistema->ListaColonne() : nullptr;
    if (!l) return;
    for (const T_Colonna& c : *l) perColonna(c);
}
