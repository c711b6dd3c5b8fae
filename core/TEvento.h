// One counted event of the archive statistics: a number, a pair, a hit class.
// How often it came out and how long ago, over the draws counted so far.
#pragma once
#include <cstdint>

class TFileBinario;

class TEvento {
public:
    int32_t Uscite = 0;
    int32_t SettimaneDiAssenza = 0;  // draws since the last appearance (since the first draw when none)
    int32_t MassimaAssenza = 0;      // the longest delay ended by an appearance
    bool AppenaUscito = false;       // came out in the draw being counted
    int32_t Codice = 0;

    // The counters and the code, not AppenaUscito.
    void Copia(const TEvento& Ev);
    // The average gap between appearances: EstrValide / Uscite, 0 with none.
    double Frequenza(int32_t EstrValide) const;
    // The convenience index: the delay over the average gap, 0 with no gap.
    double IC(int32_t EstrValide) const;
    // Uscite, SettimaneDiAssenza, MassimaAssenza as int32.
    bool Salva(TFileBinario& f) const;
};
