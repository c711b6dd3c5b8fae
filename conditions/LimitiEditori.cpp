/*
 * Computes lower and upper bounds of sums over the columns of L numbers without listing the
 * columns. The repetitions and values functions sort the weights and add up the two ends;
 * LimitiSomma needs more, because what a number adds depends on its position in the column.
 * Forecast numbers are read from index 1 throughout.
 */
#include "conditions/LimitiEditori.h"

#include <algorithm>

#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TCombinazione.h"

TLimitiSomma LimitiSomma(const TCombinazione& Pronostico, const TCombinazione& Scelti,
                         const std::array<bool, 8>& Posizioni, int L) {
    TLimitiSomma r;
    const int N = Pronostico.NumElementi;
    if (L < 1 || L > 8 || N < L) return r;
    std::vector<int> f(Pronostico.Numeri + 1, Pronostico.Numeri + 1 + N);
    std::sort(f.begin(), f.end());
    bool tutte = true;
    for (int j = 0; j < L; ++j) tutte = tutte && Posizioni[size_t(j)];
    std::vector<int> v;  // the chosen forecast numbers, ascending
    for (int x : f)
        if (Scelti.Contiene(x)) v.push_back(x);
    const int n = N - int(v.size());
    // A column can avoid the chosen numbers only by using the n others, so at least L - n chosen
    // ones must enter. With forecast 1 to 8, chosen 3 to 8 and L = 6, n is 2 and the minimum is 3
    // + 4 + 5 + 6 = 18.
    if (tutte && n < L)
        for (int i = 0; i < L - n; ++i) r.Minimo += v[size_t(i)];
    // Best sum over the first i forecast numbers with j of them taken: the
    // j-th taken stands at position j of the column.
    constexpr int Nessuna = -1;
    std::array<int, 9> dp;
    dp.fill(Nessuna);
    dp[0] = 0;
    for (int x : f) {
        const bool scelto = Scelti.Contiene(x);
        // j runs downwards so that dp[j - 1] still excludes x; upwards, x could be taken twice.
        // With forecast 5, 9, 12, all chosen, L = 2 and only position 1 checked, dp[2] becomes 5
        // and then 9: the column 9, 12.
        for (int j = L; j >= 1; --j) {
            if (dp[size_t(j - 1)] == Nessuna) continue;
            const int c = dp[size_t(j - 1)] + (scelto && Posizioni[size_t(j - 1)] ? x : 0);
            dp[size_t(j)] = std::max(dp[size_t(j)], c);
        }
    }
    r.Massimo = dp[size_t(L)];
    return r;
}

void IntervalloRipetizioni(const TCombinazione& Pronostico, const std::vector<int32_t>& Distanze, int L,
                           int& Minimo, int& Massimo) {
    // Set before the early return, so these are the values for a forecast that yields no column.
    Minimo = 1000000;
    Massimo = 0;
    const int N = Pronostico.NumElementi;
    if (L < 1 || N < L) return;
    std::array<int, 91> peso{};
    const int conteggio = ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0;
    for (int32_t d : Distanze) {
        if (d < 1 || d > conteggio) continue;
        // With 50 draws, distance 1 reads index 49 and distance 50 reads index 0. A distance
        // listed twice counts its draw twice.
        const TEstrazione& e = ArchivioEstrazioni->Estrazioni[size_t(conteggio - d)];
        for (int p = 0; p < 6; ++p)
            if (e.Comb[size_t(p)] >= 1 && e.Comb[size_t(p)] <= 90) ++peso[e.Comb[size_t(p)]];
    }
    std::vector<int> w;
    w.reserve(size_t(N));
    for (int i = 1; i <= N; ++i) {
        const int x = Pronostico.Numeri[i];
        w.push_back(x >= 1 && x <= 90 ? peso[size_t(x)] : 0);
    }
    std::sort(w.begin(), w.end());
    Minimo = 0;
    for (int i = 0; i < L; ++i) {
        Minimo += w[size_t(i)];
        Massimo += w[size_t(N - 1 - i)];
    }
}

void LimitiValori(const TCombinazione& Pronostico, const double* valori, int L, double& Minimo, double& Massimo) {
    std::vector<double> v;
    for (int i = 1; i <= Pronostico.NumElementi; ++i) {
        const int x = Pronostico.Numeri[i];
        if (x >= 1 && x <= 90) v.push_back(valori[x]);
    }
    std::sort(v.begin(), v.end());
    // A negative L counts as 0, and L is capped at the values available, which keeps both indexes
    // below in range.
    const size_t n = std::min(v.size(), size_t(std::max(L, 0)));
    Minimo = 0;
    Massimo = 0;
    for (size_t i = 0; i < n; ++i) {
        Minimo += v[i];
        Massimo += v[v.size() - 1 - i];
    }
}
