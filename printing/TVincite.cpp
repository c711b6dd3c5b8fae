#include "printing/TVincite.h"

#include <immintrin.h>

#include <algorithm>
#include <vector>

#include "core/Processore.h"
#include "core/TPronosticoSuperStar.h"
#include "core/T_GestoreListaColonne.h"

int64_t Binomiale(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    k = std::min(k, n - k);
    int64_t r = 1;
    for (int i = 0; i < k; ++i) r = r * (n - i) / (i + 1);
    return r;
}

TMaschera128 TMaschera128::Da(const TCombinazione& c, int primo, int ultimo) {
    TMaschera128 m;
    if (ultimo < 0) ultimo = c.NumElementi;
    for (int i = std::max(primo, 1); i <= ultimo && i <= TCombinazione::Capacita; ++i) m.Aggiungi(c.Numeri[i]);
    return m;
}

void AggiungiSestine(int n, int h, bool jolly, TVincite& Vincite) {
    if (n < 6) return;
    for (int k = 0; k <= 6 && k <= h; ++k) Vincite[size_t(k)] += Binomiale(h, k) * Binomiale(n - h, 6 - k);
    if (jolly) {
        const int64_t n7 = Binomiale(h, 5);
        Vincite[7] += n7;
        Vincite[5] -= n7;
    }
}

namespace {
// The Jolly counts only as a number that is not among the six.
TMaschera128 MascheraJolly(int jolly, const TMaschera128& sestina) {
    TMaschera128 j;
    if (!sestina.Contiene(jolly)) j.Aggiungi(jolly);
    return j;
}
}  // namespace

void ContaVinciteColonna(const TCombinazione& Col, const TCombinazione& DrawWithJolly, TVincite& Vincite) {
    const TMaschera128 d = TMaschera128::Da(DrawWithJolly, 1, 6);
    const TMaschera128 j = MascheraJolly(DrawWithJolly.Numeri[7], d);
    const TMaschera128 c = TMaschera128::Da(Col);
    AggiungiSestine(Col.NumElementi, c.Comuni(d), c.Comuni(j) > 0, Vincite);
}

void ContaVinciteIntegrale(const TCombinazione& Comb, const TCombinazione& Draw, TVincite& Vincite) {
    const TMaschera128 d = TMaschera128::Da(Draw, 1, 6);
    AggiungiSestine(Comb.NumElementi, TMaschera128::Da(Comb).Comuni(d), false, Vincite);
}

namespace {
// Calls f(positions) for every choice of k of n positions (0-based), in lexicographic order.
template <typename F>
void PerOgniScelta(int n, int k, F&& f) {
    if (k < 0 || k > n) return;
    int pos[TCombinazione::Capacita + 1];
    for (int i = 0; i < k; ++i) pos[i] = i;
    for (;;) {
        f(static_cast<const int*>(pos));
        int i = k - 1;
        while (i >= 0 && pos[i] == n - k + i) --i;
        if (i < 0) return;
        ++pos[i];
        for (int m = i + 1; m < k; ++m) pos[m] = pos[m - 1] + 1;
    }
}
}  // namespace

void ContaVinciteBVS(int NumBasi, const TCombinazione& Basi, const TCombinazione& Varianti,
                     const TCombinazione& Draw, int Jolly, TVincite& Vincite) {
    const int b = NumBasi, v = 6 - NumBasi;
    const int nB = Basi.NumElementi, nV = Varianti.NumElementi;
    if (b < 0 || v < 0 || b > nB || v > nV) return;
    const TMaschera128 d = TMaschera128::Da(Draw, 1, 6);
    const TMaschera128 j = MascheraJolly(Jolly, d);
    const TMaschera128 mB = TMaschera128::Da(Basi), mV = TMaschera128::Da(Varianti);
    TMaschera128 unione = mB;
    unione.Basso |= mV.Basso;
    unione.Alto |= mV.Alto;
    if (unione.Comuni(d) <= 2) return;

    if (mB.Comuni(mV) == 0) {
        const int hB = mB.Comuni(d), hV = mV.Comuni(d);
        const bool jB = mB.Comuni(j) > 0, jV = mV.Comuni(j) > 0;
        for (int a = 0; a <= std::min(b, hB); ++a)
            for (int c = 0; c <= std::min(v, hV); ++c) {
                const int64_t basi = Binomiale(hB, a), varianti = Binomiale(hV, c);
                Vincite[size_t(a + c)] += basi * Binomiale(nB - hB, b - a) * varianti * Binomiale(nV - hV, v - c);
                if (a + c != 5) continue;
                int64_t n7 = 0;
                if (jB) n7 += basi * Binomiale(nB - hB - 1, b - a - 1) * varianti * Binomiale(nV - hV, v - c);
                if (jV) n7 += basi * Binomiale(nB - hB, b - a) * varianti * Binomiale(nV - hV - 1, v - c - 1);
                Vincite[7] += n7;
                Vincite[5] -= n7;
            }
        return;
    }
    // Shared numbers: the union of a choice of bases and one of variants may be
    // shorter than six, so each combination is classified as it stands.
    PerOgniScelta(nB, b, [&](const int* pb) {
        TMaschera128 base;
        for (int i = 0; i < b; ++i) base.Aggiungi(Basi.Numeri[pb[i] + 1]);
        PerOgniScelta(nV, v, [&](const int* pv) {
            TMaschera128 m = base;
            for (int i = 0; i < v; ++i) m.Aggiungi(Varianti.Numeri[pv[i] + 1]);
            const int h = m.Comuni(d);
            ++Vincite[size_t(h)];
            if (h == 5 && m.Comuni(j)) {
                ++Vincite[7];
                --Vincite[5];
            }
        });
    });
}

TEstrazioneMaschera::TEstrazioneMaschera(const uint8_t numeri[6], int jolly) {
    for (int i = 0; i < 6; ++i) Sestina.Aggiungi(numeri[i]);
    Jolly = MascheraJolly(jolly, Sestina);
    for (int n = 1; n < 128; ++n) Tabella[size_t(n)] = uint8_t((Sestina.Contiene(n) ? 1 : 0) | (Jolly.Contiene(n) ? 16 : 0));
}

TEstrazioneMaschera TEstrazioneMaschera::Da(const TCombinazione& DrawWithJolly) {
    uint8_t n[6];
    for (int i = 0; i < 6; ++i) n[i] = uint8_t(std::clamp<int>(DrawWithJolly.Numeri[i + 1], 0, 255));
    return TEstrazioneMaschera(n, DrawWithJolly.Numeri[7]);
}

namespace {
// Numbers up to the first empty place, and the table's sum over them.
inline int LeggiColonna(const T_Colonna& col, const TEstrazioneMaschera& e, int& somma) {
    int n = 0, s = 0;
    while (n < 8 && col[size_t(n)] != 0) s += e.Tabella[col[size_t(n++)]];
    somma = s;
    return n;
}

// The byte counts of `corsie` lanes of eight bytes, stored, added to `conta`.
void AggiungiCorsie(const uint8_t* senzaJolly, const uint8_t* conJolly, int corsie, int64_t (&conta)[8][9][9][2]) {
    for (int c = 0; c < corsie; ++c)
        for (int h = 0; h <= 6; ++h) {
            conta[c][6][h][0] += senzaJolly[8 * c + h];
            conta[c][6][h][1] += conJolly[8 * c + h];
        }
}

// The counts of columns of six kept in bytes (lane c, byte h: the columns of
// lane c with h drawn numbers) added to `conta`, and the bytes emptied.
__attribute__((target("avx512f,avx512bw"))) void SvuotaSei(__m512i& senzaJolly, __m512i& conJolly,
                                                          int64_t (&conta)[8][9][9][2]) {
    alignas(64) uint8_t s0[64], s1[64];
    _mm512_store_si512(s0, senzaJolly);
    _mm512_store_si512(s1, conJolly);
    AggiungiCorsie(s0, s1, 8, conta);
    senzaJolly = conJolly = _mm512_setzero_si512();
}

// Columns by length, drawn numbers and Jolly (as LeggiColonna reads them),
// eight at a time in vector registers: the table looked up for all 64 bytes,
// the places after a column's first empty one dropped, and the bytes of
// each column summed. Eight columns of six numbers are counted in registers:
// per lane one byte for each count of drawn numbers (0 to 6), in one
// accumulator without the Jolly and one with it, emptied into `conta`
// before a byte can overflow. Other lengths go to the lane's own table, so
// that equal columns do not wait on one another's counts. The columns done
// (a multiple of 8).
__attribute__((target("avx512f,avx512bw,avx512vbmi,popcnt"))) int64_t ContaOttoAllaVolta(
    const T_Colonna* col, int64_t quante, const TEstrazioneMaschera& e, int64_t (&conta)[8][9][9][2]) {
    const __m512i basso = _mm512_loadu_si512(e.Tabella.data());
    const __m512i alto = _mm512_loadu_si512(e.Tabella.data() + 64);
    const __m512i unoPerLane = _mm512_set1_epi64(1), quindici = _mm512_set1_epi64(15),
                  sedici = _mm512_set1_epi64(16);
    __m512i senzaJolly = _mm512_setzero_si512(), conJolly = _mm512_setzero_si512();
    // Eight columns of six add one to one byte of each lane.
    constexpr int MassimoPerByte = 255;
    int giri = 0;
    alignas(64) uint64_t somme[8];
    int64_t i = 0;
    constexpr uint64_t Sei = 0x3F3F3F3F3F3F3F3Full;  // eight columns of six numbers
    for (; i + 8 <= quante; i += 8) {
        const __m512i v = _mm512_loadu_si512(col + i);
        // Per column, the places before its first empty one.
        uint64_t a = _mm512_test_epi8_mask(v, v);
        if (a != Sei) {
            a &= (a << 1) | 0x0101010101010101ull;
            a &= (a << 2) | 0x0303030303030303ull;
            a &= (a << 4) | 0x0F0F0F0F0F0F0F0Full;
        }
        // Bytes of 128 and above are in no draw.
        const uint64_t tabella = a & ~uint64_t(_mm512_movepi8_mask(v));
        const __m512i t = _mm512_maskz_permutex2var_epi8(tabella, basso, v, alto);
        const __m512i somma = _mm512_sad_epu8(t, _mm512_setzero_si512());
        if (a == Sei) {
            // Drawn numbers (at most six) in the low nibble, the Jolly above.
            const __m512i spostamento = _mm512_slli_epi64(_mm512_and_si512(somma, quindici), 3);
            const __m512i uno = _mm512_sllv_epi64(unoPerLane, spostamento);
            const __mmask8 jolly = _mm512_cmpge_epu64_mask(somma, sedici);
            senzaJolly = _mm512_mask_add_epi64(senzaJolly, __mmask8(~jolly), senzaJolly, uno);
            conJolly = _mm512_mask_add_epi64(conJolly, jolly, conJolly, uno);
            if (++giri == MassimoPerByte) {
                SvuotaSei(senzaJolly, conJolly, conta);
                giri = 0;
            }
            continue;
        }
        _mm512_store_si512(somme, somma);
        for (int c = 0; c < 8; ++c) {
            const int n = __builtin_popcountll((a >> (8 * c)) & 0xFF);
            const unsigned s = unsigned(somme[c]);
            ++conta[c][n][s & 15][(s >> 4) != 0];
        }
    }
    SvuotaSei(senzaJolly, conJolly, conta);
    return i;
}

// SvuotaSei for the four lanes of 256-bit registers.
__attribute__((target("avx2"))) void SvuotaQuattro(__m256i& senzaJolly, __m256i& conJolly,
                                                  int64_t (&conta)[8][9][9][2]) {
    alignas(32) uint8_t s0[32], s1[32];
    _mm256_store_si256(reinterpret_cast<__m256i*>(s0), senzaJolly);
    _mm256_store_si256(reinterpret_cast<__m256i*>(s1), conJolly);
    AggiungiCorsie(s0, s1, 4, conta);
    senzaJolly = conJolly = _mm256_setzero_si256();
}

// The drawn numbers and the Jolly a draw's table holds, as the 256-bit
// check compares them (a missing one 0).
struct TEstrattiDaConfrontare {
    uint8_t estratti[6] = {}, jolly = 0;
    // False when the table holds more than six drawn numbers or more than
    // one Jolly, which no draw gives.
    bool Da(const TEstrazioneMaschera& e) {
        int quantiEstratti = 0, quantiJolly = 0;
        for (int n = 1; n < 128; ++n) {
            if (e.Tabella[size_t(n)] & 1) {
                if (quantiEstratti == 6) return false;
                estratti[quantiEstratti++] = uint8_t(n);
            }
            if (e.Tabella[size_t(n)] & 16) {
                if (quantiJolly++ == 1) return false;
                jolly = uint8_t(n);
            }
        }
        return true;
    }
};

// The columns of six as ContaOttoAllaVolta counts them, four at a time in
// 256-bit registers for processors without its 512-bit byte lookup: each
// column's bytes compared with the drawn numbers and the Jolly of `confronto`
// (e's), a hit worth 1, the Jolly 16, summed per column. A group of four
// with a column of another length goes to LeggiColonna. The columns done
// (a multiple of 4).
__attribute__((target("avx2"))) int64_t ContaQuattroAllaVolta(const T_Colonna* col, int64_t quante,
                                                             const TEstrazioneMaschera& e,
                                                             const TEstrattiDaConfrontare& confronto,
                                                             int64_t (&conta)[8][9][9][2]) {
    // A missing number compares with 0, as do places 7 and 8 of a column of
    // six: a hit is worth 1 (the Jolly 16) in the first six places only.
    __m256i d[6];
    for (int k = 0; k < 6; ++k) d[k] = _mm256_set1_epi8(char(confronto.estratti[k]));
    const __m256i j = _mm256_set1_epi8(char(confronto.jolly)), uno8 = _mm256_set1_epi64x(0x0000010101010101),
                  sedici8 = _mm256_set1_epi64x(0x0000101010101010),
                  zero = _mm256_setzero_si256(), unoPerLane = _mm256_set1_epi64x(1),
                  quindici = _mm256_set1_epi64x(15);
    __m256i senzaJolly = zero, conJolly = zero;
    constexpr int MassimoPerByte = 255;
    constexpr uint32_t Sei = 0x3F3F3F3Fu;  // four columns of six numbers
    int giri = 0;
    int64_t i = 0;
    for (; i + 4 <= quante; i += 4) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(col + i));
        const uint32_t pieni = ~uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, zero)));
        if (pieni != Sei) {
            for (int c = 0; c < 4; ++c) {
                int s;
                const int n = LeggiColonna(col[i + c], e, s);
                ++conta[c][n][s & 15][(s >> 4) != 0];
            }
            continue;
        }
        __m256i presi = _mm256_cmpeq_epi8(v, d[0]);
        for (int k = 1; k < 6; ++k) presi = _mm256_or_si256(presi, _mm256_cmpeq_epi8(v, d[k]));
        const __m256i t = _mm256_or_si256(_mm256_and_si256(presi, uno8),
                                          _mm256_and_si256(_mm256_cmpeq_epi8(v, j), sedici8));
        const __m256i somma = _mm256_sad_epu8(t, zero);
        const __m256i uno = _mm256_sllv_epi64(unoPerLane, _mm256_slli_epi64(_mm256_and_si256(somma, quindici), 3));
        const __m256i conIlJolly = _mm256_cmpgt_epi64(somma, quindici);
        senzaJolly = _mm256_add_epi64(senzaJolly, _mm256_andnot_si256(conIlJolly, uno));
        conJolly = _mm256_add_epi64(conJolly, _mm256_and_si256(conIlJolly, uno));
        if (++giri == MassimoPerByte) {
            SvuotaQuattro(senzaJolly, conJolly, conta);
            giri = 0;
        }
    }
    SvuotaQuattro(senzaJolly, conJolly, conta);
    return i;
}

}  // namespace

int LarghezzaSpoglio() {
    const int processore = processore::Avx512Vbmi() ? 8 : processore::Avx2() ? 4 : 1;
    return std::min(processore, ColonneAllaVoltaSpoglio >= 8 ? 8 : ColonneAllaVoltaSpoglio >= 4 ? 4 : 1);
}

int CategoriaColonna(const T_Colonna& col, const TEstrazioneMaschera& e) {
    int s;
    const int n = LeggiColonna(col, e, s);
    if (n < 6) return -1;
    const int h = s & 15;
    return h == 5 && (s >> 4) ? Categoria5Piu1 : h;
}

void SpoglioColonne(const T_GestoreListaColonne& Colonne, const TCombinazione& DrawWithJolly,
                    const TPronosticoSuperStar* SuperStar, int superStar, int colonnePerSchedina, TVincite& Ris,
                    TVincite& RisSS) {
    const TEstrazioneMaschera e = TEstrazioneMaschera::Da(DrawWithJolly);
    // Columns grouped by length, drawn numbers and Jolly; the sestine follow in closed form.
    int64_t conta[9][9][2] = {}, contaSS[9][9] = {};

    // Slip n holds the SuperStar numbers starting from (n - 1) * p modulo the
    // forecast's count c, so whether a slip plays the drawn one repeats every c slips.
    std::vector<uint8_t> schedinaVincente;
    const int k = colonnePerSchedina == 2 ? 2 : 5;
    if (SuperStar && SuperStar->UsaSuperStar && SuperStar->Pronostico.NumElementi > 0 && superStar != 0) {
        const int c = SuperStar->Pronostico.NumElementi;
        schedinaVincente.resize(size_t(c));
        TCombinazione s;
        for (int n = 1; n <= c; ++n) {
            SuperStar->GetNumeriSchedina(n, s);
            schedinaVincente[size_t(n - 1)] = s.Contiene(superStar);
        }
    }
    const int64_t periodo = int64_t(schedinaVincente.size());

    int64_t p = 0;
    TEstrattiDaConfrontare confronto;
    const int larghezza = LarghezzaSpoglio();
    const int vettori = periodo != 0                         ? 0
                        : larghezza == 8                     ? 8
                        : larghezza == 4 && confronto.Da(e) ? 4
                                                             : 0;
    int64_t perCorsia[8][9][9][2] = {};
    Colonne.PerOgniTratto([&](const T_Colonna* col, int64_t quante) {
        if (periodo == 0) {
            const int64_t fatte = vettori == 8   ? ContaOttoAllaVolta(col, quante, e, perCorsia)
                                  : vettori == 4 ? ContaQuattroAllaVolta(col, quante, e, confronto, perCorsia)
                                                 : 0;
            for (int64_t i = fatte; i < quante; ++i) {
                int s;
                const int n = LeggiColonna(col[i], e, s);
                ++conta[n][s & 15][(s >> 4) != 0];
            }
            if (fatte) ColonneSpoglioAllaVolta[vettori == 8 ? 0 : 1].fetch_add(fatte, std::memory_order_relaxed);
            ColonneSpoglioAllaVolta[2].fetch_add(quante - fatte, std::memory_order_relaxed);
            return;
        }
        for (int64_t i = 0; i < quante; ++i, ++p) {
            int s;
            const int n = LeggiColonna(col[i], e, s);
            ++conta[n][s & 15][(s >> 4) != 0];
            if (schedinaVincente[size_t((p / k) % periodo)]) ++contaSS[n][s & 15];
        }
        ColonneSpoglioAllaVolta[2].fetch_add(quante, std::memory_order_relaxed);
    });
    for (const auto& c : perCorsia)
        for (int n = 0; n <= 8; ++n)
            for (int h = 0; h <= 8; ++h)
                for (int j = 0; j < 2; ++j) conta[n][h][j] += c[n][h][j];
    for (int n = 6; n <= 8; ++n)
        for (int h = 0; h <= 8; ++h) {
            for (int j = 0; j < 2; ++j) {
                if (!conta[n][h][j]) continue;
                TVincite uno{};
                AggiungiSestine(n, h, j, uno);
                for (size_t c = 0; c < 8; ++c) Ris[c] += uno[c] * conta[n][h][j];
            }
            if (contaSS[n][h]) {
                TVincite uno{};
                AggiungiSestine(n, h, false, uno);
                for (size_t c = 0; c < 8; ++c) RisSS[c] += uno[c] * contaSS[n][h];
            }
        }
}

void ContaVinciteColonneIntere(const T_GestoreListaColonne& Colonne, const uint8_t numeri[6], int jolly,
                               TVincite& Vincite) {
    const TEstrazioneMaschera e(numeri, jolly);
    int64_t conta[9] = {};
    Colonne.PerOgniTratto([&](const T_Colonna* col, int64_t quante) {
        for (int64_t i = 0; i < quante; ++i) ++conta[CategoriaColonna(col[i], e) + 1];
    });
    for (int c = 0; c < 8; ++c) Vincite[size_t(c)] += conta[c + 1];
}

int ConcorsoSpoglio = -1;
