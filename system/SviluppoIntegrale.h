// The combination enumerators: every K-subset of a set of numbers (or every
// N-th one) in lexicographic order of positions, handed to a callback as an
// 8-byte column. Header-only templates so that the callback inlines into the
// innermost loop: no allocation, one reused column, events and the cancel flag
// looked at only a few loop levels above the innermost one. The progress
// window, when given, processes its events there (it pumps only when some
// milliseconds have passed) and its cancel sets the caller's flag.
#pragma once
#include <QString>
#include <cstdint>
#include <cstring>
#include <exception>
#include <span>
#include <utility>
#include <algorithm>

#include "core/Colonne.h"
#include "core/Messaggi.h"
#include "core/TCombinazione.h"
#include "core/TProgresso.h"

// Shown when the work inside an enumeration fails (memory above all).
inline const char* const TestoMemoriaSviluppo =
    "Memoria insufficiente per completare lo svilippo. Diminuire la quantità di numeri nel "
    "pronostico o la lunghezza delle combinazioni.";

namespace sviluppo_dettaglio {

// The 0-based position after whose every value the enumerators check the
// cancel flag; -1 when they never do (K = 1, 2).
constexpr int LivelloControllo(int k) { return k >= 6 ? k - 4 : (k >= 3 ? k - 3 : -1); }

inline uint64_t Carica(const T_Colonna& c) {
    uint64_t u;
    std::memcpy(&u, c.data(), 8);
    return u;
}
inline void Salva(T_Colonna& c, uint64_t u) { std::memcpy(c.data(), &u, 8); }

// Position i moved on by one and the later ones put right after it, with the
// packed bytes 0..k-2 of the prefix following.
inline void Avanza(const uint8_t* num, int k, int i, int* pos, uint64_t& prefisso) {
    ++pos[i];
    prefisso &= (i == 0) ? 0 : (~uint64_t(0) >> (64 - 8 * i));
    prefisso |= uint64_t(num[pos[i]]) << (8 * i);
    for (int j = i + 1; j < k; ++j) {
        pos[j] = pos[j - 1] + 1;
        if (j < k - 1) prefisso |= uint64_t(num[pos[j]]) << (8 * j);
    }
}

// The events of the progress window and its cancel; false when cancelled.
inline bool Controlla(TProgresso* progresso, bool& annullato) {
    if (progresso) {
        progresso->ElaboraEventi();
        if (progresso->Annullato()) annullato = true;
    }
    return !annullato;
}

// Walks the tuples: Run(prefix, firstPos, length) is called for each innermost
// run (positions p[0..k-2] fixed, the last one from firstPos to n-1), with the
// column bytes 0..k-2 packed in prefix. Returns false when cancelled.
template <class RUN>
bool Percorri(const uint8_t* num, int n, int k, bool& annullato, TProgresso* progresso, RUN&& run) {
    int pos[8];
    uint64_t prefisso = 0;
    for (int i = 0; i < k; ++i) pos[i] = i;
    for (int i = 0; i < k - 1; ++i) prefisso |= uint64_t(num[i]) << (8 * i);
    const int controllo = LivelloControllo(k);
    const int ultimo = k - 1;
    for (;;) {
        run(prefisso, pos[ultimo], n - pos[ultimo]);
        int i = k - 2;
        while (i >= 0 && pos[i] == n - k + i) --i;
        // The value of the checked position is finished.
        if (controllo >= 0 && i <= controllo && !Controlla(progresso, annullato)) return false;
        if (i < 0) return true;
        Avanza(num, k, i, pos, prefisso);
    }
}

// Bytes of the column rewritten for every tuple: the first k, plus the tail
// for k = 6 and 7 (zeroed); below 6 the tail keeps what the callback left.
constexpr uint64_t MascheraRiscritta(int k) {
    return k >= 6 ? ~uint64_t(0) : k <= 0 ? 0 : (~uint64_t(0) >> (64 - 8 * k));
}

// The work of an enumeration; a failure in it is told and ends it.
template <class W>
bool Protetto(W&& lavoro) {
    try {
        return lavoro();
    } catch (const std::exception&) {
        MostraMessaggio(QString::fromUtf8(TestoMemoriaSviluppo), mtErrore, mbOK);
        return false;
    }
}

}  // namespace sviluppo_dettaglio

// The combinations of SviluppaIntegrale handed by innermost runs:
// Tratto(uint64_t prefisso, int da) for every run, with the bytes 0..K-2 of its
// columns packed in prefisso and the last place taking Numeri[da..n-1] in turn
// (K >= 1: the one combination of K = 0 has no last place).
// Clears Annullato at the start; returns false when it was set at a check
// point, or when the work failed.
template <class F>
bool SviluppaIntegralePerTratti(std::span<const uint8_t> Numeri, int K, F&& Tratto, bool& Annullato,
                                TProgresso* progresso = nullptr) {
    using namespace sviluppo_dettaglio;
    Annullato = false;
    if (K < 1 || K > 8) return true;
    const int n = int(Numeri.size());
    if (n < K) return true;
    return Protetto([&] {
        return Percorri(Numeri.data(), n, K, Annullato, progresso,
                        [&](uint64_t prefisso, int da, int) { Tratto(prefisso, da); });
    });
}

// Every combination of K (0..8) numbers of Numeri, in lexicographic order of
// positions, written into bytes 0..K-1 of the column in the order of Numeri;
// K = 0 is the one combination of no number, an empty column (a development
// whose places are all fixed tests that one column).
// Callback(T_Colonna&, int Argomento). Clears Annullato at the start; returns
// false when it was set at a check point, or when the work failed.
template <class F>
bool SviluppaIntegrale(std::span<const uint8_t> Numeri, int K, F&& Callback, bool& Annullato, int Argomento,
                       TProgresso* progresso = nullptr) {
    using namespace sviluppo_dettaglio;
    T_Colonna col{};
    if (K == 0) {
        Annullato = false;
        return Protetto([&] {
            Callback(col, Argomento);
            return true;
        });
    }
    const uint64_t m = MascheraRiscritta(K);
    const int spost = 8 * (K - 1);
    const int n = int(Numeri.size());
    const uint8_t* num = Numeri.data();
    return SviluppaIntegralePerTratti(
        Numeri, K,
        [&](uint64_t prefisso, int da) {
            for (int p = da; p < n; ++p) {
                Salva(col, (Carica(col) & ~m) | prefisso | (uint64_t(num[p]) << spost));
                Callback(col, Argomento);
            }
        },
        Annullato, progresso);
}

// Every PassoCampione-th combination of K (6..8) numbers of Numeri, in the
// order of SviluppaIntegrale: the N-th, 2N-th, ... Innermost runs holding no
// sampled tuple are skipped whole. Does not clear Annullato.
template <class F>
bool SviluppaIntegraleCampione(int64_t PassoCampione, std::span<const uint8_t> Numeri, int K, bool& Annullato,
                               int Argomento, F&& Callback, TProgresso* progresso = nullptr) {
    using namespace sviluppo_dettaglio;
    if (K < 6 || K > 8) return true;
    const int n = int(Numeri.size());
    if (n < K || PassoCampione < 1) return true;
    const int64_t N = PassoCampione;
    int64_t contatore = 1;
    T_Colonna col{};
    const int spost = 8 * (K - 1);
    const uint8_t* num = Numeri.data();
    return Percorri(num, n, K, Annullato, progresso, [&](uint64_t prefisso, int da, int lunghezza) {
        if (contatore + lunghezza - 1 < N) {
            contatore += lunghezza;
            return;
        }
        int64_t t = N - contatore;  // index in the run of the first sampled tuple
        int64_t ultimo = t;
        for (; t < lunghezza; t += N) {
            Salva(col, prefisso | (uint64_t(num[da + t]) << spost));
            Callback(col, Argomento);
            ultimo = t;
        }
        contatore = lunghezza - ultimo;
    });
}

namespace sviluppo_dettaglio {
// The numbers of a set as bytes, in its order.
inline int Byte(const TCombinazione& c, uint8_t (&b)[TCombinazione::Capacita]) {
    const int n = std::clamp<int>(c.NumElementi, 0, TCombinazione::Capacita);
    for (int i = 0; i < n; ++i) b[i] = uint8_t(c.Numeri[i + 1]);
    return n;
}
}  // namespace sviluppo_dettaglio

template <class F>
bool SviluppaIntegrale(const TCombinazione& Numeri, int K, F&& Callback, bool& Annullato, int Argomento,
                       TProgresso* progresso = nullptr) {
    uint8_t b[TCombinazione::Capacita];
    const int n = sviluppo_dettaglio::Byte(Numeri, b);
    return SviluppaIntegrale(std::span<const uint8_t>(b, size_t(n)), K, std::forward<F>(Callback), Annullato,
                             Argomento, progresso);
}

template <class F>
bool SviluppaIntegraleCampione(int64_t PassoCampione, const TCombinazione& Numeri, int K, bool& Annullato,
                               int Argomento, F&& Callback, TProgresso* progresso = nullptr) {
    uint8_t b[TCombinazione::Capacita];
    const int n = sviluppo_dettaglio::Byte(Numeri, b);
    return SviluppaIntegraleCampione(PassoCampione, std::span<const uint8_t>(b, size_t(n)), K, Annullato,
                                     Argomento, std::forward<F>(Callback), progresso);
}
