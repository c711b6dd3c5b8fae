// The number tables of the forecast methods, advanced draw by draw as a method
// is played or back-tested: the counts of the draws before the current one,
// and two sorted copies of them (most delayed first, most frequent first).
#pragma once
#include "core/TGestore90Numeri.h"

class TArchivio;

class TEngineMetodi {
public:
    explicit TEngineMetodi(const TArchivio* Arc = nullptr);  // the program's archive by default

    TGestore90Numeri TabNumeriCalcolata;
    TGestore90Numeri TabNumeriOrdRit;  // by SettimaneDiAssenza, most delayed first
    TGestore90Numeri TabNumeriOrdUsc;  // by Uscite, most frequent first

    // Brings the tables to draw CurrEstr: called for the first draw of a test,
    // then for each following draw in turn.
    void Riordina(int CurrEstr);
};
