// The checks: a column list against one draw, and against the whole archive
// (single thread and threaded).
#include <benchmark/benchmark.h>

#include <immintrin.h>

#include <random>

#include "core/TEstrazione.h"
#include "core/T_GestoreListaColonne.h"
#include "printing/TConteggioStorico.h"
#include "printing/TVincite.h"

namespace {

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
    const int16_t n[7] = {5, 17, 33, 48, 62, 80, 11};
    for (int i = 0; i < 7; ++i) e.Numeri[i + 1] = n[i];
    for (auto _ : state) {
        TVincite ris{}, ss{};
        SpoglioColonne(lista, e, nullptr, 0, 5, ris, ss);
        benchmark::DoNotOptimize(ris);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SpoglioUnaEstrazione)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The lean reference of the single-draw check: columns of six numbers only,
// eight at a time (the draw's table looked up for 64 bytes, each column's
// bytes summed), counted by drawn numbers and Jolly, a table per lane; the
// sestine then in closed form as the program does.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void ContaRiferimento(const T_Colonna* col, int64_t quante,
                                                                              const uint8_t* tabella,
                                                                              int64_t (&conta)[8][16][2]) {
    const __m512i basso = _mm512_loadu_si512(tabella), alto = _mm512_loadu_si512(tabella + 64);
    alignas(64) uint64_t somme[8];
    for (int64_t i = 0; i + 8 <= quante; i += 8) {
        const __m512i t = _mm512_permutex2var_epi8(basso, _mm512_loadu_si512(col + i), alto);
        _mm512_store_si512(somme, _mm512_sad_epu8(t, _mm512_setzero_si512()));
        for (int c = 0; c < 8; ++c) ++conta[c][somme[c] & 15][(somme[c] >> 4) != 0];
    }
}

void BM_SpoglioRiferimento(benchmark::State& state) {
    if (!__builtin_cpu_supports("avx512vbmi") || !__builtin_cpu_supports("avx512bw")) {
        state.SkipWithError("no AVX-512 VBMI on this processor");
        return;
    }
    T_GestoreListaColonne lista;
    ColonneCasuali(state.range(0), lista);
    const uint8_t n[6] = {5, 17, 33, 48, 62, 80};
    const TEstrazioneMaschera e(n, 11);
    for (auto _ : state) {
        int64_t conta[8][16][2] = {};
        lista.PerOgniTratto([&](const T_Colonna* c, int64_t k) { ContaRiferimento(c, k, e.Tabella.data(), conta); });
        TVincite ris{};
        for (const auto& corsia : conta)
            for (int h = 0; h <= 6; ++h)
                for (int j = 0; j < 2; ++j)
                    if (corsia[h][j]) {
                        TVincite uno{};
                        AggiungiSestine(6, h, j != 0, uno);
                        for (size_t c = 0; c < 8; ++c) ris[c] += uno[c] * corsia[h][j];
                    }
        benchmark::DoNotOptimize(ris);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SpoglioRiferimento)->Arg(1000000)->Unit(benchmark::kMillisecond);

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

void BM_SpoglioStoricoSmoke(benchmark::State& state) { BM_SpoglioStorico(state); }
BENCHMARK(BM_SpoglioStoricoSmoke)->Args({100, 50, 2});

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
