// Per-column values read from the numbers themselves: the runs of consecutive
// numbers by length, the mirroring adjacent pairs and the occurrences of a
// digit. The runs come from a table over the mask of the adjacent pairs that
// follow each other (bit k: place k+2 holds the number after place k+1).
#pragma once
#include <array>
#include <cstdint>

#include "core/Colonne.h"

namespace valori_numeri {

// Runs of length 1..4 of consecutive places whose numbers follow each other,
// over n places described by the mask of their n-1 adjacent pairs; runs of 5
// or more count nowhere.
constexpr std::array<uint8_t, 5> ConteggiDaMaschera(unsigned coppie, int n) {
    std::array<uint8_t, 5> c{};
    int corsa = 0;
    for (int p = 1; p <= n; ++p) {
        if (p == 1 || !(coppie >> (p - 2) & 1u)) {
            if (corsa > 0 && corsa < 5) ++c[size_t(corsa)];
            corsa = 1;
        } else {
            ++corsa;
        }
    }
    if (corsa > 0 && corsa < 5) ++c[size_t(corsa)];
    return c;
}

using TTabellaSequenze = std::array<std::array<std::array<uint8_t, 5>, 128>, 9>;
inline constexpr TTabellaSequenze TabellaSequenze = [] {
    TTabellaSequenze t{};
    for (int n = 1; n <= 8; ++n)
        for (unsigned m = 0; m < (1u << (n - 1)); ++m) t[size_t(n)][m] = ConteggiDaMaschera(m, n);
    return t;
}();

// The first digit of a number: itself below 10, else its tens.
inline constexpr std::array<uint8_t, 256> PrimaCifra = [] {
    std::array<uint8_t, 256> t{};
    for (int x = 0; x < 256; ++x) t[size_t(x)] = uint8_t(x < 10 ? x : x / 10);
    return t;
}();

inline int Lunghezza(int n) { return n < 0 ? 0 : (n > 8 ? 8 : n); }

}  // namespace valori_numeri

// Conteggi[L] = runs of length L (1..4) over the places 1..n; other places 0.
inline void ConteggiSequenze(const T_Colonna& colonna, int n, uint8_t (&conteggi)[9]) {
    const int l = valori_numeri::Lunghezza(n);
    unsigned m = 0;
    for (int k = 0; k + 1 < l; ++k) m |= unsigned(colonna[size_t(k + 1)] == colonna[size_t(k)] + 1) << k;
    const auto& c = valori_numeri::TabellaSequenze[size_t(l)][m];
    for (int i = 0; i < 9; ++i) conteggi[i] = i >= 1 && i <= 4 ? c[size_t(i)] : 0;
}

// Adjacent pairs over the places 1..n whose second number's first digit is
// the units digit of the first.
inline int ContaSpecchi(const T_Colonna& colonna, int n) {
    const int l = valori_numeri::Lunghezza(n);
    int s = 0;
    for (int k = 0; k + 1 < l; ++k)
        s += valori_numeri::PrimaCifra[colonna[size_t(k + 1)]] == colonna[size_t(k)] % 10;
    return s;
}

// Occurrences of a digit over the places 1..n: as the first digit (a number
// below 10 has only that) and as the units digit of two-digit numbers.
inline int ContaCifra(const T_Colonna& colonna, int n, int cifra, bool prima, bool seconda) {
    const int l = valori_numeri::Lunghezza(n);
    int c = 0;
    for (int k = 0; k < l; ++k) {
        const int x = colonna[size_t(k)];
        if (x >= 10) {
            if (prima && x / 10 == cifra) ++c;
            if (seconda && x % 10 == cifra) ++c;
        } else if (prima && x == cifra) {
            ++c;
        }
    }
    return c;
}
