// How often and how long ago each of a list of combinations (of any size) hit
// 1 to 6 of the drawn numbers, or five plus the Jolly, over the draws the
// archive's filter accepts. Owns its combinations; borrows the archive and
// the progress. Calcola stops when the progress is cancelled and says so.
#pragma once
#include <array>
#include <vector>

#include "core/TCombinazione.h"
#include "core/TEvento.h"

class TArchivio;
class TProgresso;

class TStatisticheCombinazioniEstese {
public:
    explicit TStatisticheCombinazioniEstese(int N) : Combinazione(N) {}
    TCombinazione Combinazione;
    // Eventi[k - 1]: k of the six drawn numbers (k = 1..6); Eventi[6]: five plus the Jolly.
    std::array<TEvento, 7> Eventi{};
    TEvento& Evento(int classe) { return Eventi[size_t(classe - 1)]; }
    const TEvento& Evento(int classe) const { return Eventi[size_t(classe - 1)]; }
};

class TAnalisiCombinazioniMultiple {
public:
    explicit TAnalisiCombinazioniMultiple(const TArchivio* Arc) : Archivio(Arc) {}

    std::vector<TStatisticheCombinazioniEstese> Combinazioni;
    const TArchivio* Archivio;
    int32_t NumeroDiEventi = 0;  // accepted draws counted by the last Calcola
    bool Annullata = false;

    void Azzera();
    // With a progress: one step per accepted draw, and a stop when it is
    // cancelled (checked every 50 draws): false, with Annullata set.
    bool Calcola(TProgresso* progresso);
    // ShowProgress: through the analysis window, shown for the run.
    bool Calcola(bool ShowProgress = false);
};
