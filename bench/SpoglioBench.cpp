// The checks: a column list against one draw, and against the whole archive
// (single thread and threaded).
#include <benchmark/benchmark.h>

#include <immintrin.h>

#include <chrono>
#include <random>

#include "core/Processore.h"
#include "core/TEstrazione.h"
#include "core/T_GestoreListaColonne.h"
#include "printing/TConteggioStorico.h"
#include "printing/TVincite.h"

#include "Rapporti.h"

namespace {

// The draw checked: six numbers and the Jolly.
const int16_t Estratti[7] = {5, 17, 33, 48, 62, 80, 11};

void ColonneCasuali(int64_t n, T_GestoreListaColonne& lista, unsigned seme = 1) {
    std::mt19937 g(seme);
    std::uniform_int_distribution<int> d(1, 90);
    lista.Clear();
    for (int64_t i = 0; i < n; ++i) {
        TCombinazione c;
        while (c.NumElementi < 6) {
            const int x = d(g);
            if (!c.Contiene(x)) c.Numeri[++c.NumElementi] = int16_t(x);
        }
        c.Ordina();
        T_Colonna col;
        CombinazioneAColonna(c, col);
        lista.AggiungiColonna(col);
    }
}

std::vector<TEstrazione> EstrazioniCasuali(int n) {
    std::mt19937 g(2);
    std::uniform_int_distribution<int> d(1, 90);
    std::vector<TEstrazione> v;
    for (int i = 0; i < n; ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.Data = QDate(2010, 1, 1).addDays(i);
        TCombinazione c;
        while (c.NumElementi < 7) {
            const int x = d(g);
            if (!c.Contiene(x)) c.Numeri[++c.NumElementi] = int16_t(x);
        }
        uint8_t n6[6];
        for (int k = 0; k < 6; ++k) n6[k] = uint8_t(c.Numeri[k + 1]);
        e.ImpostaNumeri(n6);
        e.NumCompl = uint8_t(c.Numeri[7]);
        v.push_back(e);
    }
    return v;
}

void BM_SpoglioUnaEstrazione(benchmark::State& state) {
    T_GestoreListaColonne lista;
    ColonneCasuali(state.range(0), lista);
    TCombinazione e(7);
    for (int i = 0; i < 7; ++i) e.Numeri[i + 1] = Estratti[i];
    for (auto _ : state) {
        TVincite ris{}, ss{};
        SpoglioColonne(lista, e, nullptr, 0, 5, ris, ss);
        benchmark::DoNotOptimize(ris);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SpoglioUnaEstrazione)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same with the check held to range(1) columns at a time: 4 the 256-bit
// code, 1 the plain loop.
void BM_SpoglioUnaEstrazioneAllaVolta(benchmark::State& state) {
    ColonneAllaVoltaSpoglio = int(state.range(1));
    BM_SpoglioUnaEstrazione(state);
    ColonneAllaVoltaSpoglio = 8;
}
BENCHMARK(BM_SpoglioUnaEstrazioneAllaVolta)->Args({1000000, 4})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

// The lean reference of the single-draw check, written apart from the
// program's: columns of six numbers only, eight at a time: the draw's table
// looked up for the 64 bytes, each column's bytes summed, and the columns of
// each category counted by a compare of the eight sums and a popcount. The
// table gives 1 for a drawn number and 16 for the Jolly.
__attribute__((target("avx512f,avx512bw,avx512vbmi,popcnt"))) void ContaRiferimento(const T_Colonna* col,
                                                                                     int64_t quante,
                                                                                     const uint8_t* tabella,
                                                                                     int64_t (&conta)[8]) {
    const __m512i basso = _mm512_loadu_si512(tabella), alto = _mm512_loadu_si512(tabella + 64);
    const __m512i zero = _mm512_setzero_si512(), quindici = _mm512_set1_epi64(15);
    int64_t c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0, c6 = 0, c51 = 0;
    for (int64_t i = 0; i + 8 <= quante; i += 8) {
        const __m512i s = _mm512_sad_epu8(_mm512_permutex2var_epi8(basso, _mm512_loadu_si512(col + i), alto), zero);
        const __m512i h = _mm512_and_si512(s, quindici);
        c1 += __builtin_popcount(_mm512_cmpeq_epi64_mask(h, _mm512_set1_epi64(1)));
        c2 += __builtin_popcount(_mm512_cmpeq_epi64_mask(h, _mm512_set1_epi64(2)));
        c3 += __builtin_popcount(_mm512_cmpeq_epi64_mask(h, _mm512_set1_epi64(3)));
        c4 += __builtin_popcount(_mm512_cmpeq_epi64_mask(h, _mm512_set1_epi64(4)));
        c5 += __builtin_popcount(_mm512_cmpeq_epi64_mask(h, _mm512_set1_epi64(5)));
        c6 += __builtin_popcount(_mm512_cmpeq_epi64_mask(h, _mm512_set1_epi64(6)));
        c51 += __builtin_popcount(_mm512_cmpeq_epi64_mask(s, _mm512_set1_epi64(5 + 16)));
    }
    const int64_t fatte = quante / 8 * 8;
    conta[0] += fatte - c1 - c2 - c3 - c4 - c5 - c6;
    conta[1] += c1;
    conta[2] += c2;
    conta[3] += c3;
    conta[4] += c4;
    conta[5] += c5 - c51;
    conta[6] += c6;
    conta[7] += c51;
}

// The same for processors with 256-bit vectors only, four columns at a
// time: each byte compared with the six drawn numbers (worth 1) and the
// Jolly (16), each column's bytes summed, and per category a vector of four
// counts less one for each compare that holds, summed at the end.
__attribute__((target("avx2,popcnt"))) void ContaRiferimentoAvx2(const T_Colonna* col, int64_t quante,
                                                                const uint8_t* tabella, int64_t (&conta)[8]) {
    __m256i drawn[6], jolly = _mm256_setzero_si256();
    int nd = 0;
    for (int n = 1; n < 128; ++n) {
        if ((tabella[n] & 1) && nd < 6) drawn[nd++] = _mm256_set1_epi8(char(n));
        if (tabella[n] & 16) jolly = _mm256_set1_epi8(char(n));
    }
    while (nd < 6) drawn[nd++] = _mm256_setzero_si256();
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi8(1), sixteen = _mm256_set1_epi8(16),
                  low = _mm256_set1_epi64x(15);
    __m256i c[7], c51 = zero, k[7], k51 = _mm256_set1_epi64x(5 + 16);
    for (int h = 1; h <= 6; ++h) c[h] = zero, k[h] = _mm256_set1_epi64x(h);
    for (int64_t i = 0; i + 4 <= quante; i += 4) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(col + i));
        const __m256i hit = _mm256_or_si256(
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, drawn[0]), _mm256_cmpeq_epi8(v, drawn[1])),
                            _mm256_or_si256(_mm256_cmpeq_epi8(v, drawn[2]), _mm256_cmpeq_epi8(v, drawn[3]))),
            _mm256_or_si256(_mm256_cmpeq_epi8(v, drawn[4]), _mm256_cmpeq_epi8(v, drawn[5])));
        const __m256i s = _mm256_sad_epu8(
            _mm256_or_si256(_mm256_and_si256(hit, one), _mm256_and_si256(_mm256_cmpeq_epi8(v, jolly), sixteen)), zero);
        const __m256i h = _mm256_and_si256(s, low);
        for (int j = 1; j <= 6; ++j) c[j] = _mm256_sub_epi64(c[j], _mm256_cmpeq_epi64(h, k[j]));
        c51 = _mm256_sub_epi64(c51, _mm256_cmpeq_epi64(s, k51));
    }
    alignas(32) int64_t q[8][4];
    for (int j = 1; j <= 6; ++j) _mm256_store_si256(reinterpret_cast<__m256i*>(q[j]), c[j]);
    _mm256_store_si256(reinterpret_cast<__m256i*>(q[7]), c51);
    int64_t n[8] = {};
    for (int j = 1; j <= 7; ++j) n[j] = q[j][0] + q[j][1] + q[j][2] + q[j][3];
    const int64_t n51 = n[7], fatte = quante / 4 * 4;
    conta[0] += fatte - n[1] - n[2] - n[3] - n[4] - n[5] - n[6];
    for (int j = 1; j <= 6; ++j) conta[j] += n[j];
    conta[5] -= n51;
    conta[7] += n51;
}

bool Avx2() { return processore::Avx2() && processore::Popcnt(); }

bool Avx512Vbmi() { return processore::Avx512Vbmi(); }

// The reference's counts of `lista` (a multiple of 8 columns of six).
TVincite Riferimento(const T_GestoreListaColonne& lista, const TEstrazioneMaschera& e) {
    int64_t conta[8] = {};
    static const bool larghi = Avx512Vbmi();
    lista.PerOgniTratto([&](const T_Colonna* c, int64_t k) {
        if (larghi) ContaRiferimento(c, k, e.Tabella.data(), conta);
        else ContaRiferimentoAvx2(c, k, e.Tabella.data(), conta);
    });
    TVincite ris{};
    for (size_t c = 0; c < 8; ++c) ris[c] = conta[c];
    return ris;
}

// The draw of Estratti as the reference reads it; false, with the bench
// skipped, on a processor the reference does not run on.
bool PreparaRiferimento(benchmark::State& state, TEstrazioneMaschera& e) {
    if (!Avx512Vbmi() && !Avx2()) {
        state.SkipWithError("neither AVX-512 VBMI nor AVX2 on this processor");
        return false;
    }
    uint8_t n[6];
    for (int i = 0; i < 6; ++i) n[i] = uint8_t(Estratti[i]);
    e = TEstrazioneMaschera(n, Estratti[6]);
    return true;
}

void BM_SpoglioRiferimento(benchmark::State& state) {
    TEstrazioneMaschera e;
    if (!PreparaRiferimento(state, e)) return;
    T_GestoreListaColonne lista;
    ColonneCasuali(state.range(0), lista);
    for (auto _ : state) benchmark::DoNotOptimize(Riferimento(lista, e));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SpoglioRiferimento)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The program's check and the reference on the same columns, in the same
// rounds: "rapporto", the median over the rounds of the program's time over
// the reference's, with its _min and _max; "uguali" 1 when both gave the
// same counts. A round is 20 checks of each, one of the one and one of the
// other by turns (a round of one check is below the clock's grain on a busy
// machine); the benchmark's time is the round's.
void BM_SpoglioUnaEstrazioneRapporto(benchmark::State& state) {
    TEstrazioneMaschera e;
    if (!PreparaRiferimento(state, e)) return;
    T_GestoreListaColonne lista;
    ColonneCasuali(state.range(0), lista);
    TCombinazione estrazione(7);
    for (int i = 0; i < 7; ++i) estrazione.Numeri[i + 1] = Estratti[i];
    const auto programma = [&] {
        TVincite ris{}, ss{};
        SpoglioColonne(lista, estrazione, nullptr, 0, 5, ris, ss);
        return ris;
    };
    const bool uguali = programma() == Riferimento(lista, e);
    TGiri giri;
    for (auto _ : state) {
        double tp = 0, tr = 0;
        for (int volta = 0; volta < 20; ++volta) {
            for (int chi = 0; chi < 2; ++chi) {
                const auto t0 = std::chrono::steady_clock::now();
                if ((chi ^ volta) & 1) benchmark::DoNotOptimize(Riferimento(lista, e));
                else benchmark::DoNotOptimize(programma());
                ((chi ^ volta) & 1 ? tr : tp) += TGiri::Ns(t0);
            }
        }
        giri.Misura("programma_ms", tp / 20 * 1e-6);
        giri.Misura("riferimento_ms", tr / 20 * 1e-6);
    }
    giri.Rapporto(state, "rapporto", "programma_ms", "riferimento_ms");
    giri.Mediana(state, "programma_ms");
    giri.Mediana(state, "riferimento_ms");
    state.counters["uguali"] = uguali ? 1 : 0;
}
BENCHMARK(BM_SpoglioUnaEstrazioneRapporto)->Arg(1000000)->Iterations(21)->Unit(benchmark::kMillisecond);

void BM_SpoglioUnaEstrazioneSmoke(benchmark::State& state) { BM_SpoglioUnaEstrazione(state); }
BENCHMARK(BM_SpoglioUnaEstrazioneSmoke)->Arg(1000);

// Columns x draws, threads.
void BM_SpoglioStorico(benchmark::State& state) {
    T_GestoreListaColonne lista;
    ColonneCasuali(state.range(0), lista);
    const std::vector<TEstrazione> estrazioni = EstrazioniCasuali(int(state.range(1)));
    TConteggioStorico s(estrazioni, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(s.Esegui(lista, nullptr, int(state.range(2))));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0) * state.range(1));
}
BENCHMARK(BM_SpoglioStorico)
        ->Args({1000, 10000, 1})
        ->Args({1000000, 16, 1})
        ->Args({1000000, 10000, 1})
        ->Args({1000000, 10000, 4})
        ->Args({1000000, 10000, 16})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

// The same held to level range(3) of the count: 2 the vector popcount where
// the processor has it, 1 the hardware popcount, 0 the plain loop.
void BM_SpoglioStoricoAlLivello(benchmark::State& state) {
    TConteggioStorico::LivelloMassimo = TConteggioStorico::Livello(state.range(3));
    BM_SpoglioStorico(state);
    TConteggioStorico::LivelloMassimo = TConteggioStorico::VettoriAvx512;
}
BENCHMARK(BM_SpoglioStoricoAlLivello)
        ->Args({1000000, 1000, 1, 2})
        ->Args({1000000, 1000, 1, 1})
        ->Args({1000000, 1000, 1, 0})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

void BM_SpoglioStoricoSmoke(benchmark::State& state) { BM_SpoglioStorico(state); }
BENCHMARK(BM_SpoglioStoricoSmoke)->Args({100, 50, 2});
void BM_SpoglioStoricoAlLivelloSmoke(benchmark::State& state) { BM_SpoglioStoricoAlLivello(state); }
BENCHMARK(BM_SpoglioStoricoAlLivelloSmoke)->Args({100, 50, 2, 1})->Args({100, 50, 2, 0});

// An integral play of 90 numbers: one mask count.
void BM_ContaVinciteIntegrale90(benchmark::State& state) {
    TCombinazione tutti(90);
    for (int i = 1; i <= 90; ++i) tutti.Numeri[i] = int16_t(i);
    TCombinazione e(7);
    const int16_t n[7] = {5, 17, 33, 48, 62, 80, 11};
    for (int i = 0; i < 7; ++i) e.Numeri[i + 1] = n[i];
    for (auto _ : state) {
        TVincite v{};
        ContaVinciteColonna(tutti, e, v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_ContaVinciteIntegrale90);

}  // namespace
