// Values that depend only on the even/odd pattern of a column: the vortex, the
// symmetries, the interruptions and the runs of one sign. The pattern of the
// places 1..n is a mask with bit k set when place k+1 holds an odd number (an
// empty place reads as even); every value comes from a table of 256 patterns
// per length, computed at compile time by the plain walks below, so the column
// test reads one entry.
#pragma once
#include <array>
#include <cstdint>

#include "core/Colonne.h"

namespace valori_pari_dispari {

constexpr int MassimaLunghezza = 8;

// The code of place p (1-based) of a pattern: 1 even, 2 odd; 0 outside 1..n.
constexpr int Codice(unsigned schema, int n, int p) { return p >= 1 && p <= n ? 1 + int(schema >> (p - 1) & 1u) : 0; }

struct TVortice {
    int Posizione = 0;
    int Bracci = 0;
};

// The spiral over the codes, from the first sign (diretto) or from the last.
constexpr TVortice Vortice(unsigned schema, int n, bool diretto) {
    TVortice v;
    int L = diretto ? 2 : 1, R = diretto ? n : n - 1;
    int s = Codice(schema, n, diretto ? 1 : n);
    bool daDestra = diretto;
    int k = 0;
    do {
        if (daDestra) {
            int p = R;
            while (p > L && Codice(schema, n, p) != s) --p;
            if (Codice(schema, n, p) == s) {
                v.Posizione = p;
                R = p - 1;
                daDestra = false;
            } else {
                s = Codice(schema, n, L);
                ++L;
            }
        } else {
            int p = L;
            while (p < R && Codice(schema, n, p) != s) ++p;
            if (Codice(schema, n, p) == s) {
                v.Posizione = p;
                L = p + 1;
                daDestra = true;
            } else {
                s = Codice(schema, n, R);
                --R;
            }
        }
        ++k;
    } while (L <= R + 1);
    v.Bracci = k - 1;
    return v;
}

struct TSimmetrie {
    int ConteggioDirette = 0, SerieDirette = 0, ConteggioInverse = 0, SerieInverse = 0;
};

// Direct pairs (i, n+1-i) and shifted pairs (i, i+h) for i = 1..n/2.
constexpr TSimmetrie Simmetrie(unsigned schema, int n) {
    TSimmetrie r;
    const int h = n / 2;
    for (int i = 1, corsa = 0; i <= h; ++i) {
        corsa = Codice(schema, n, i) == Codice(schema, n, n + 1 - i) ? corsa + 1 : 0;
        if (corsa) ++r.ConteggioDirette;
        if (corsa > r.SerieDirette) r.SerieDirette = corsa;
    }
    for (int i = 1, corsa = 0; i <= h; ++i) {
        corsa = Codice(schema, n, i) == Codice(schema, n, i + h) ? corsa + 1 : 0;
        if (corsa) ++r.ConteggioInverse;
        if (corsa > r.SerieInverse) r.SerieInverse = corsa;
    }
    return r;
}

struct TInterruzioni {
    int Cambi = 0, SerieCambi = 0, VersoPari = 0, VersoDispari = 0;
};

constexpr TInterruzioni Interruzioni(unsigned schema, int n) {
    TInterruzioni r;
    for (int k = 1, corsa = 0; k < n; ++k) {
        const int a = Codice(schema, n, k), b = Codice(schema, n, k + 1);
        corsa = a != b ? corsa + 1 : 0;
        if (a != b) {
            ++r.Cambi;
            ++(b == 1 ? r.VersoPari : r.VersoDispari);
        }
        if (corsa > r.SerieCambi) r.SerieCambi = corsa;
    }
    return r;
}

struct TSegni {
    int Pari = 0, SeriePari = 0, Dispari = 0, SerieDispari = 0;
};

// Count of each sign and the longest run of adjacent places of each sign.
constexpr TSegni Segni(unsigned schema, int n) {
    TSegni r;
    for (int p = 1, pari = 0, dispari = 0; p <= n; ++p) {
        if (Codice(schema, n, p) == 2) {
            ++r.Dispari;
            ++dispari;
            pari = 0;
        } else {
            ++r.Pari;
            ++pari;
            dispari = 0;
        }
        if (pari > r.SeriePari) r.SeriePari = pari;
        if (dispari > r.SerieDispari) r.SerieDispari = dispari;
    }
    return r;
}

// Four byte values per pattern and per length 0..8.
using TTabella = std::array<std::array<std::array<uint8_t, 4>, 256>, MassimaLunghezza + 1>;

template <typename F>
constexpr TTabella CostruisciTabella(F valori) {
    TTabella t{};
    for (int n = 1; n <= MassimaLunghezza; ++n)
        for (unsigned m = 0; m < (1u << n); ++m) {
            const std::array<int, 4> v = valori(m, n);
            for (size_t i = 0; i < 4; ++i) t[size_t(n)][m][i] = uint8_t(v[i]);
        }
    return t;
}

inline constexpr TTabella TabellaVortice = CostruisciTabella([](unsigned m, int n) {
    const TVortice d = Vortice(m, n, true), i = Vortice(m, n, false);
    return std::array<int, 4>{d.Posizione, d.Bracci, i.Posizione, i.Bracci};
});
inline constexpr TTabella TabellaSimmetrie = CostruisciTabella([](unsigned m, int n) {
    const TSimmetrie s = Simmetrie(m, n);
    return std::array<int, 4>{s.ConteggioDirette, s.SerieDirette, s.ConteggioInverse, s.SerieInverse};
});
inline constexpr TTabella TabellaInterruzioni = CostruisciTabella([](unsigned m, int n) {
    const TInterruzioni s = Interruzioni(m, n);
    return std::array<int, 4>{s.Cambi, s.SerieCambi, s.VersoPari, s.VersoDispari};
});
inline constexpr TTabella TabellaSegni = CostruisciTabella([](unsigned m, int n) {
    const TSegni s = Segni(m, n);
    return std::array<int, 4>{s.Pari, s.SeriePari, s.Dispari, s.SerieDispari};
});

}  // namespace valori_pari_dispari

// The pattern of places 1..n of a column (n clamped to 0..8).
inline unsigned SchemaPariDispari(const T_Colonna& colonna, int n) {
    unsigned m = 0;
    for (int k = 0; k < 8; ++k) m |= unsigned(colonna[size_t(k)] & 1u) << k;
    const int l = n < 0 ? 0 : (n > 8 ? 8 : n);
    return m & ((1u << l) - 1u);
}

// The four values of a column's pattern in one table, for the length n.
inline const std::array<uint8_t, 4>& ValoriSchema(const valori_pari_dispari::TTabella& tabella,
                                                  const T_Colonna& colonna, int n) {
    const int l = n < 0 ? 0 : (n > 8 ? 8 : n);
    return tabella[size_t(l)][SchemaPariDispari(colonna, l)];
}
