// Frequency and delay of the 4005 pairs over the accepted draws, each draw
// counting its 15 pairs. The archive scan reports to a progress and stops when
// it is cancelled; a stopped table holds partial counts and says so.
// Borrows the archive and the progress.
#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "core/TGestoreEventi.h"

class TArchivio;
class TCombinazione;
class TEstrazione;
class TProgresso;

class TGestoreAmbi {
public:
    static constexpr int NumeroAmbi = 4005;
    explicit TGestoreAmbi(const TArchivio* Arc);

    TGestoreEventi GestoreEventi{NumeroAmbi};  // code = IndiceAmbo of the pair
    const TArchivio* Archivio;
    // [a][b] for 1 <= a < b <= 90: the code of the pair (others unused), the
    // same for every table.
    static constexpr std::array<std::array<int16_t, 91>, 91> SerieAmbi = [] {
        std::array<std::array<int16_t, 91>, 91> t{};
        for (int a = 1; a < 90; ++a)
            for (int b = a + 1; b <= 90; ++b) t[size_t(a)][size_t(b)] = int16_t((a - 1) * 90 - (a - 1) * a / 2 + (b - a - 1));
        return t;
    }();

    // Either order; -1 for no pair.
    static int AmboNum2Codice(int N1, int N2) {
        if (N1 > N2) std::swap(N1, N2);
        if (N1 < 1 || N2 > 90 || N1 == N2) return -1;
        return SerieAmbi[size_t(N1)][size_t(N2)];
    }
    int Ambo2Codice(const TCombinazione& Ambo) const;

    // A draw whose six numbers are not all present is not counted.
    void AnalizzaEstrazione(const TEstrazione& Est);
    // False when the progress was cancelled (checked every 50 indexes). With
    // no progress given, the analysis window is shown for the scan.
    bool AnalizzaArchivio(TProgresso* progresso = nullptr);
    bool Annullata = false;

private:
    bool Analizza(TProgresso* progresso);
};
