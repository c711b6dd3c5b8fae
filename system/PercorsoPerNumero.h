// The walk of the forecast through the per-number tables (TTestPerNumero),
// shared by the calling thread alone and the workers: the first m places are
// walked prefix by prefix with their sums and code kept per place, and the
// last places of each prefix are the tail of the table of their tuples of
// positions (TTuplaPosti, in order), tested in one plain loop.
#pragma once
#include <cstdint>
#include <utility>

#include "conditions/T_GestoreCondizionamenti.h"
#include "system/SviluppoIntegrale.h"
#include "system/TSviluppo.h"

namespace per_numero {

// What a prefix of the first m places carries into the test of its columns.
struct TStato {
    unsigned somma[TTestPerNumero::MassimoSomme];
    unsigned codice;  // the code's bits of the prefix's places and pairs
    unsigned ultimo;  // the number at place m - 1 (0 with no place)
};

// Every prefix of the first m places (0 <= m <= k - 2), from the one whose
// first `livello` positions are da[0..livello-1] (the later ones right
// after): Run(prefisso, primo, stato) for each in order, with its bytes
// packed in prefisso and primo the first position left for place m. After
// each, Avanti(i), i the place that moves on next (-1 past the last prefix),
// says whether to go on. k from 2 to 8.
template <class RUN, class AVANTI>
void PercorriPrefissiDa(const TTestPerNumero& t, const uint8_t* num, int n, int k, int m, const int* da, int livello,
                        RUN&& run, AVANTI&& avanti) {
    int pos[8];
    TStato stato[9];
    uint64_t prefisso[9];
    stato[0] = TStato{{0, 0, 0}, 0, 0};
    prefisso[0] = 0;
    const int S = t.Somme;
    const auto fissa = [&](int j) {
        const unsigned x = num[pos[j]];
        const TStato& prima = stato[j];
        TStato& s = stato[j + 1];
        for (int q = 0; q < S; ++q) s.somma[q] = prima.somma[q] + t.Addendi[size_t(q)][x];
        s.codice = prima.codice | t.BitPosto(x, prima.ultimo, j);
        s.ultimo = x;
        prefisso[j + 1] = prefisso[j] | (uint64_t(x) << (8 * j));
    };
    for (int j = 0; j < m; ++j) {
        pos[j] = j < livello ? da[j] : j == 0 ? 0 : pos[j - 1] + 1;
        fissa(j);
    }
    for (;;) {
        run(prefisso[m], m == 0 ? 0 : pos[m - 1] + 1, stato[m]);
        int i = m - 1;
        while (i >= 0 && pos[i] == n - k + i) --i;
        if (!avanti(i) || i < 0) return;
        ++pos[i];
        fissa(i);
        for (int j = i + 1; j < m; ++j) {
            pos[j] = pos[j - 1] + 1;
            fissa(j);
        }
    }
}

// Every prefix of the first m places (m below the place whose values the
// cancel is checked after); the cancel is checked at the same points as the
// plain enumerator.
template <class RUN>
bool PercorriPrefissi(const TTestPerNumero& t, const uint8_t* num, int n, int k, int m, bool& annullato,
                      TProgresso* progresso, RUN&& run) {
    const int controllo = sviluppo_dettaglio::LivelloControllo(k);
    bool ok = true;
    PercorriPrefissiDa(t, num, n, k, m, nullptr, 0, run, [&](int i) {
        // The value of the checked position is finished.
        if (controllo >= 0 && i <= controllo && !sviluppo_dettaglio::Controlla(progresso, annullato)) ok = false;
        return ok;
    });
    return ok;
}

// The tuples tabella[da..fino) after a prefix of m places (stato): each
// column (prefisso | the tuple's bytes) handed to conserva(column, accepted),
// S sums and D distances in use (t.Somme, t.Distanze). The result: the OR of
// the code entries read (bit 1: some column passed the pre-test).
template <int S, int D, class CONSERVA>
[[gnu::always_inline]] inline unsigned ProvaTuple(const TTestPerNumero& t, const TTuplaPosti* tabella, uint32_t da,
                                                  uint32_t fino, uint64_t prefisso, const TStato& stato, int m,
                                                  CONSERVA&& conserva) {
    // Everything the loop reads is a local: a column stored through a
    // buffer may alias anything else, which would be read again per column.
    const uint8_t* const codici = t.Codici.data();
    const uint8_t* somme[3] = {nullptr, nullptr, nullptr};
    for (int q = 0; q < S; ++q) somme[q] = t.Somma[size_t(q)].data() + stato.somma[q];
    const uint8_t* const s0 = somme[0];
    const uint8_t* const s1 = somme[1];
    const uint8_t* const s2 = somme[2];
    // The pair of the prefix's last place and the tuple's first: its bit
    // set when the tuple's first number is the one at that distance.
    unsigned bersaglio[2] = {0, 0}, bit[2] = {0, 0};
    for (int q = 0; q < D && m > 0; ++q) {
        bersaglio[q] = stato.ultimo + unsigned(t.Distanza[size_t(q)]);
        bit[q] = 1u << (t.BitDistanza(q) + m - 1);
    }
    const unsigned b0 = bersaglio[0], b1 = bersaglio[1], k0 = bit[0], k1 = bit[1];
    const unsigned codice = stato.codice;
    const int spost = 8 * m;
    unsigned pre = 0;
    for (uint32_t i = da; i < fino; ++i) {
        const TTuplaPosti& e = tabella[i];
        unsigned c = codice | e.Codice;
        if constexpr (D >= 1) {
            const unsigned primo = unsigned(e.Parola >> spost) & 0xFFu;
            c |= primo == b0 ? k0 : 0u;
            if constexpr (D >= 2) c |= primo == b1 ? k1 : 0u;
        }
        const unsigned v = codici[c];
        pre |= v;
        unsigned a = v;
        if constexpr (S >= 1) a &= s0[e.Somma[0]];
        if constexpr (S >= 2) a &= s1[e.Somma[1]];
        if constexpr (S >= 3) a &= s2[e.Somma[2]];
        conserva(prefisso | e.Parola, (a & 1u) != 0);
    }
    return pre;
}

// f(integral_constant S, integral_constant D) for the sums and distances of t.
template <class F>
decltype(auto) PerConfigurazione(const TTestPerNumero& t, F&& f) {
    using std::integral_constant;
    switch (t.Somme * 3 + t.Distanze) {
        case 0: return f(integral_constant<int, 0>{}, integral_constant<int, 0>{});
        case 1: return f(integral_constant<int, 0>{}, integral_constant<int, 1>{});
        case 2: return f(integral_constant<int, 0>{}, integral_constant<int, 2>{});
        case 3: return f(integral_constant<int, 1>{}, integral_constant<int, 0>{});
        case 4: return f(integral_constant<int, 1>{}, integral_constant<int, 1>{});
        case 5: return f(integral_constant<int, 1>{}, integral_constant<int, 2>{});
        case 6: return f(integral_constant<int, 2>{}, integral_constant<int, 0>{});
        case 7: return f(integral_constant<int, 2>{}, integral_constant<int, 1>{});
        case 8: return f(integral_constant<int, 2>{}, integral_constant<int, 2>{});
        case 9: return f(integral_constant<int, 3>{}, integral_constant<int, 0>{});
        case 10: return f(integral_constant<int, 3>{}, integral_constant<int, 1>{});
        default: return f(integral_constant<int, 3>{}, integral_constant<int, 2>{});
    }
}

}  // namespace per_numero
