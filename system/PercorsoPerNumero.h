// The walk of the forecast through the per-number tables (TTestPerNumero),
// shared by the calling thread alone and the workers. The first places are
// walked prefix by prefix with their sums and code kept per place
// (PercorsoPrefissi.inc); the last places of each prefix are then tested
// in one of two ways:
// - by tuples: the tail of the table of the tuples of positions of the last
//   places (TTuplaPosti, in order), one plain loop over them (ProvaTuple);
// - by masks, when only the accepted columns are kept: for each prefix of
//   K - 1 places the accepted positions of the last place as a mask of
//   positions, from a few masks per prefix (TUltimoPosto), their columns
//   written from the mask's set bits (PercorsoMaschere.inc, CamminoMaschere).
// The masks' walk is built as plain code and for processors with 512-bit
// and with 256-bit vectors, and CamminoMaschere takes the widest the
// processor runs.
#pragma once
#include <immintrin.h>
#include <cstdint>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Processore.h"
#include "system/SviluppoIntegrale.h"
#include "system/TSviluppo.h"

namespace per_numero {

// What a prefix of the first m places carries into the test of its columns.
struct TStato {
    unsigned somma[TTestPerNumero::MassimoSomme];
    unsigned codice;  // the code's bits of the prefix's places and pairs
    unsigned ultimo;  // the number at place m - 1 (0 with no place)
};

#include "system/PercorsoPrefissi.inc"

// Every prefix of the first m places (m below the place whose values the
// cancel is checked after); the cancel is checked at the same points as the
// plain enumerator.
template <class RUN>
bool PercorriPrefissi(const TTestPerNumero& tabelle, const uint8_t* num, int n, int k, int m, bool& annullato,
                      TProgresso* progresso, RUN&& run) {
    const int controllo = sviluppo_dettaglio::LivelloControllo(k);
    bool ok = true;
    PercorriPrefissiDa(tabelle, num, n, k, m, nullptr, 0, run, [&](int i) {
        // The value of the checked position is finished.
        if (controllo >= 0 && i <= controllo && !sviluppo_dettaglio::Controlla(progresso, annullato)) ok = false;
        return ok;
    });
    return ok;
}

// The tuples tabella[da..fino) after a prefix of m places (stato): each
// column (prefisso | the tuple's bytes) handed to conserva(column, accepted),
// S sums and D distances in use (tabelle.Somme, tabelle.Distanze). The
// result: the OR of the code entries read (TTestPerNumero::BitPreTest set
// when some column passed the pre-test).
template <int S, int D, class CONSERVA>
[[gnu::always_inline]] inline unsigned ProvaTuple(const TTestPerNumero& tabelle, const TTuplaPosti* tabella,
                                                  uint32_t da, uint32_t fino, uint64_t prefisso, const TStato& stato,
                                                  int m, CONSERVA&& conserva) {
    // Everything the loop reads is a local: a column stored through a
    // buffer may alias anything else, which would be read again per column.
    const uint8_t* const codici = tabelle.Codici.data();
    const uint8_t* somme[TTestPerNumero::MassimoSomme] = {};
    for (int indice = 0; indice < S; ++indice)
        somme[indice] = tabelle.Somma[size_t(indice)].data() + stato.somma[indice];
    const uint8_t* const somma0 = somme[0];
    const uint8_t* const somma1 = somme[1];
    const uint8_t* const somma2 = somme[2];
    // The pair of the prefix's last place and the tuple's first: its bit
    // set when the tuple's first number is the one at that distance.
    unsigned bersaglio[TTestPerNumero::MassimoDistanze] = {}, bit[TTestPerNumero::MassimoDistanze] = {};
    for (int indice = 0; indice < D && m > 0; ++indice) {
        bersaglio[indice] = stato.ultimo + unsigned(tabelle.Distanza[size_t(indice)]);
        bit[indice] = 1u << (tabelle.BitDistanza(indice) + m - 1);
    }
    const unsigned bersaglio0 = bersaglio[0], bersaglio1 = bersaglio[1], bit0 = bit[0], bit1 = bit[1];
    const unsigned codice = stato.codice;
    const int spost = 8 * m;
    unsigned pre = 0;
    for (uint32_t i = da; i < fino; ++i) {
        const TTuplaPosti& tupla = tabella[i];
        unsigned codiceColonna = codice | tupla.Codice;
        if constexpr (D >= 1) {
            const unsigned primo = unsigned(tupla.Parola >> spost) & 0xFFu;
            codiceColonna |= primo == bersaglio0 ? bit0 : 0u;
            if constexpr (D >= 2) codiceColonna |= primo == bersaglio1 ? bit1 : 0u;
        }
        const unsigned voce = codici[codiceColonna];
        pre |= voce;
        unsigned accettata = voce;
        if constexpr (S >= 1) accettata &= somma0[tupla.Somma[0]];
        if constexpr (S >= 2) accettata &= somma1[tupla.Somma[1]];
        if constexpr (S >= 3) accettata &= somma2[tupla.Somma[2]];
        conserva(prefisso | tupla.Parola, (accettata & TTestPerNumero::BitAccettata) != 0);
    }
    return pre;
}

// The last place of every column at once: for a prefix of the first K - 1
// places, the positions its last place may take that the tables accept, as a
// mask of positions (numbers by position over two words) built from a few
// masks per prefix instead of one test per column: the positions past the
// prefix, those of the even or odd numbers its code accepts, and per sum the
// positions whose addend brings the prefix's sum to an accepted one. A pair
// at one of the distances in use is a single position, tested on its own.
// The columns are the positions' set bits, in order.
struct TUltimoPosto {
    static constexpr int MassimoNumeri = 128;
    static constexpr int ParoleMaschera = MassimoNumeri / 64;
    using TMaschera = std::array<uint64_t, ParoleMaschera>;
    // The positions the vector walk reads at once.
    static constexpr int PosizioniPerBlocco = 8;
    int n = 0, K = 0;
    // num[q] at the last place, and nothing past n (room for whole blocks).
    alignas(64) uint64_t Parola[MassimoNumeri + PosizioniPerBlocco]{};
    TMaschera Pari{}, Dispari{};
    TMaschera Da[MassimoNumeri + 1]{};  // positions q >= p
    std::vector<TMaschera> Somma[TTestPerNumero::MassimoSomme];  // by the prefix's sum
    // By distance in use and position p: the position of num[p] + that
    // distance past p (none: no bit).
    TMaschera Distante[TTestPerNumero::MassimoDistanze][MassimoNumeri]{};

    // False when the forecast is longer than the masks.
    bool Prepara(const TTestPerNumero& tabelle, const uint8_t* num, int numeri, int k) {
        if (numeri > MassimoNumeri || k < 2 || k > 8) return false;
        n = numeri;
        K = k;
        std::memset(Parola, 0, sizeof Parola);
        int16_t posizione[512];  // a number's position, -1 when not in the forecast
        std::fill(std::begin(posizione), std::end(posizione), int16_t(-1));
        Pari = Dispari = TMaschera{};
        const auto bitDi = [](int q) { return uint64_t(1) << (q & 63); };
        for (int q = 0; q < n; ++q) {
            Parola[q] = uint64_t(num[q]) << (8 * (K - 1));
            posizione[num[q]] = int16_t(q);
            (num[q] & 1u ? Dispari : Pari)[size_t(q >> 6)] |= bitDi(q);
        }
        for (int p = 0; p <= MassimoNumeri; ++p)
            for (int parola = 0; parola < ParoleMaschera; ++parola) {
                const int dopo = p - 64 * parola;
                Da[p][size_t(parola)] = dopo <= 0 ? ~uint64_t(0) : dopo >= 64 ? 0 : ~uint64_t(0) << dopo;
                const int fine = n - 64 * parola;  // nothing past n
                Da[p][size_t(parola)] &= fine >= 64 ? ~uint64_t(0) : fine <= 0 ? 0 : ~(~uint64_t(0) << fine);
            }
        for (int indice = 0; indice < TTestPerNumero::MassimoDistanze; ++indice)
            for (int p = 0; p < MassimoNumeri; ++p) {
                TMaschera& distante = Distante[indice][p];
                distante = TMaschera{};
                if (indice >= tabelle.Distanze || p >= n) continue;
                const unsigned numero = unsigned(num[p]) + unsigned(tabelle.Distanza[size_t(indice)]);
                const int q = numero < 512 ? posizione[numero] : -1;
                if (q > p) distante[size_t(q >> 6)] = bitDi(q);
            }
        for (int indice = 0; indice < tabelle.Somme; ++indice) {
            const auto& addendo = tabelle.Addendi[size_t(indice)];
            // The largest sum of K - 1 addends of the forecast.
            std::vector<unsigned> addendi;
            for (int q = 0; q < n; ++q) addendi.push_back(addendo[num[q]]);
            std::sort(addendi.begin(), addendi.end(), std::greater<>());
            unsigned massima = 0;
            for (int i = 0; i < K - 1 && i < n; ++i) massima += addendi[size_t(i)];
            std::vector<TMaschera>& perSomma = Somma[indice];
            perSomma.assign(size_t(massima) + 1, TMaschera{});
            for (unsigned somma = 0; somma <= massima; ++somma)
                for (int q = 0; q < n; ++q)
                    if (tabelle.Somma[size_t(indice)][somma + addendo[num[q]]] & TTestPerNumero::BitAccettata)
                        perSomma[somma][size_t(q >> 6)] |= bitDi(q);
        }
        return true;
    }
};

// The walk with the last place by masks, as plain code and built for
// processors with 512-bit vectors (the columns of 8 positions at a time
// packed by their mask and stored at once) or with 256-bit ones (4 at a
// time); CamminoMaschere takes the widest the processor runs.
namespace semplice {
#define PER_NUMERO_VETTORI 0
#include "system/PercorsoPrefissi.inc"
#include "system/PercorsoMaschere.inc"
#undef PER_NUMERO_VETTORI
}  // namespace semplice
#pragma GCC push_options
#pragma GCC target("avx512f,avx512vl,bmi,bmi2,popcnt")
namespace vettori {
#define PER_NUMERO_VETTORI 1
#include "system/PercorsoPrefissi.inc"
#include "system/PercorsoMaschere.inc"
#undef PER_NUMERO_VETTORI
}  // namespace vettori
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,popcnt")
namespace vettori256 {
#define PER_NUMERO_VETTORI 2
#include "system/PercorsoPrefissi.inc"
#include "system/PercorsoMaschere.inc"
#undef PER_NUMERO_VETTORI
}  // namespace vettori256
#pragma GCC pop_options

// Off: the plain walk even where the processor has the vectors (for tests).
inline bool VettoriAmmessi = true;
// Off: at most the 256-bit walk even where the processor has 512-bit vectors (for tests).
inline bool Vettori512Ammessi = true;

// The walks by masks: plain, with 256-bit vectors, with 512-bit ones.
enum { CamminoSemplice = 0, Cammino256 = 1, Cammino512 = 2 };
// The walk CamminoMaschere takes: the widest the processor runs and the
// ceiling allows, held to VettoriAmmessi and Vettori512Ammessi.
inline int CamminoInUso() {
    static const bool vettori = processore::Avx512Vl();
    static const bool vettori256 = processore::Avx2Bmi2();
    if (vettori && VettoriAmmessi && Vettori512Ammessi) return Cammino512;
    if (vettori256 && VettoriAmmessi) return Cammino256;
    return CamminoSemplice;
}
// The walks taken, by CamminoInUso's value (for tests).
inline std::atomic<int64_t> CamminiPresi[3]{};

// Room the walk may store past its last column: one block's store.
constexpr int64_t ColonneOltreMaschere = TUltimoPosto::PosizioniPerBlocco;

// Every prefix of the first K - 2 places from the one whose first `livello`
// positions are da[0..livello-1] (as PercorriPrefissiDa, avanti(i) saying
// whether to go on), and for each the columns of its last two places by
// masks, stored at out[na...] in order (up to ColonneOltreMaschere past the
// last written). prefisso(base, primo) before each; spazio(k) before the
// prefixes of K - 1 places (as UltimiDuePosti), k the most columns they may
// store: it may hand on the columns stored and set na back, false stops. The
// result: the OR of the code entries read; esaminate grows by the columns
// examined.
template <int S, int D, class PREFISSO, class SPAZIO, class AVANTI>
unsigned CamminoMaschere(const TTestPerNumero& tabelle, const TUltimoPosto& maschere, const uint8_t* num, const int* da,
                         int livello, uint64_t* out, int64_t& na, int64_t& esaminate, PREFISSO&& prefisso,
                         SPAZIO&& spazio, AVANTI&& avanti) {
    const int cammino = CamminoInUso();
    CamminiPresi[cammino].fetch_add(1, std::memory_order_relaxed);
    if (cammino == Cammino512)
        return vettori::Cammino<S, D>(tabelle, maschere, num, da, livello, out, na, esaminate, prefisso, spazio,
                                      avanti);
    if (cammino == Cammino256)
        return vettori256::Cammino<S, D>(tabelle, maschere, num, da, livello, out, na, esaminate, prefisso, spazio,
                                         avanti);
    return semplice::Cammino<S, D>(tabelle, maschere, num, da, livello, out, na, esaminate, prefisso, spazio, avanti);
}

// f(integral_constant S, integral_constant D) for the sums and distances of tabelle.
template <class F>
decltype(auto) PerConfigurazione(const TTestPerNumero& tabelle, F&& f) {
    using std::integral_constant;
    static_assert(TTestPerNumero::MassimoSomme == 3 && TTestPerNumero::MassimoDistanze == 2, "the cases below");
    switch (tabelle.Somme * (TTestPerNumero::MassimoDistanze + 1) + tabelle.Distanze) {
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
