/*
 * Keeps a fixed-size ranking by insertion: Svuota sizes and clears it, Offri shifts weaker entries
 * down one place.
 */
#include "system/TClassificaCoperture.h"

#include <algorithm>

TClassificaCoperture::TClassificaCoperture(int32_t capacita) { Svuota(capacita); }

void TClassificaCoperture::Svuota(int32_t capacita) {
    Capacita = std::max<int32_t>(capacita, 0);
    Conteggio = 0;
    Elementi.assign(size_t(Capacita), TColInClassifica{0, 0});
}

void TClassificaCoperture::Offri(int32_t colonna, int32_t coperture) {
    if (Capacita == 0) return;
    // On a full ranking a tie with the last entry loses, so earlier arrivals stay.
    if (Conteggio == Capacita && coperture <= Elementi[size_t(Conteggio - 1)].Coperture) return;
    // Equal gains are stepped over too: offering 5 to 7, 5, 3 gives p = 2.
    int32_t p = 0;
    while (p < Conteggio && Elementi[size_t(p)].Coperture >= coperture) ++p;
    const int32_t fine = std::min(Conteggio, Capacita - 1);  // the last entry falls out when full
    for (int32_t i = fine; i > p; --i) Elementi[size_t(i)] = Elementi[size_t(i - 1)];
    Elementi[size_t(p)] = TColInClassifica{colonna, coperture};
    if (Conteggio < Capacita) ++Conteggio;
}
