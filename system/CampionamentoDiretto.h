// Every N-th combination of K numbers, as SviluppaIntegraleCampione gives
// them (the N-th, 2N-th, ... of the lexicographic walk of positions), reached
// by rank instead of by walking: from one sample to the next only the levels
// whose position changes are recomputed, scanning forward from where they
// stood with a table of binomials. About a dozen steps per sample whatever N,
// so an estimate of C(90, 6) costs its samples and not its prefixes.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "core/Colonne.h"
#include "core/TProgresso.h"

template <class F>
bool SviluppaCampioneDiretto(int64_t PassoCampione, std::span<const uint8_t> Numeri, int K, bool& Annullato,
                             F&& Callback, TProgresso* progresso = nullptr) {
    const int n = int(Numeri.size());
    if (K < 1 || K > 8 || n < K || n > 127 || PassoCampione < 1) return true;
    // Bin[m][j] = C(m, j), m < 128, j <= 8.
    std::array<std::array<int64_t, 9>, 128> Bin{};
    for (int m = 0; m < 128; ++m) {
        Bin[size_t(m)][0] = 1;
        for (int j = 1; j <= 8; ++j)
            Bin[size_t(m)][size_t(j)] = m == 0 ? 0 : Bin[size_t(m - 1)][size_t(j - 1)] + Bin[size_t(m - 1)][size_t(j)];
    }
    const auto figli = [&](int p, int livello) { return Bin[size_t(n - 1 - p)][size_t(K - 1 - livello)]; };
    const int64_t totale = Bin[size_t(n)][size_t(K)];
    int pos[8];
    int64_t base[9];  // base[i]: rank of the first tuple whose prefix is pos[0..i-1]
    for (int i = 0; i < K; ++i) pos[i] = i;
    for (int i = 0; i <= K; ++i) base[i] = 0;
    T_Colonna col{};
    const uint8_t* num = Numeri.data();
    int64_t contatore = 0;
    for (int64_t r = PassoCampione - 1; r < totale; r += PassoCampione) {
        // The first level whose subtree no longer holds rank r.
        int j = 0;
        while (j < K && r < base[j + 1] + figli(pos[j], j)) ++j;
        for (int m = j; m < K; ++m) {
            int p = m == j ? pos[m] : pos[m - 1] + 1;
            int64_t acc = m == j ? base[m + 1] : base[m];
            if (m == K - 1) {
                p += int(r - acc);
                acc = r;
            } else {
                for (int64_t c = figli(p, m); r >= acc + c; c = figli(p, m)) {
                    acc += c;
                    ++p;
                }
            }
            pos[m] = p;
            base[m + 1] = acc;
        }
        for (int i = 0; i < K; ++i) col[size_t(i)] = num[pos[i]];
        Callback(col, 0);
        if ((++contatore & 4095) == 0) {
            if (progresso) {
                progresso->ElaboraEventi();
                if (progresso->Annullato()) Annullato = true;
            }
            if (Annullato) return false;
        }
    }
    return true;
}
