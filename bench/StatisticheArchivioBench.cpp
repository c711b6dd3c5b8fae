/*
 * Times how long the statistics tables take to fill from an archive of random draws. Each
 * benchmark builds its archive once before the timed loop, so generating the draws stays out of
 * the figures. The three table benchmarks construct a fresh manager on every pass and so time its
 * allocation together with the analysis, while the combinations benchmark keeps one analyser and
 * times Calcola alone.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "ArchivioCasuale.h"
#include "core/TAnalisiCombinazioniMultiple.h"
#include "core/TArchivio.h"
#include "core/TGestore90Numeri.h"
#include "core/TGestore90NumeriSuperStar.h"
#include "core/TGestoreAmbi.h"

// Tables of the archive statistics over an archive of random draws.
namespace {
std::unique_ptr<TArchivio> Archivio(int estrazioni) { return ArchivioCasuale(estrazioni); }

void BM_Tabella90Numeri(benchmark::State& state) {
    const auto a = Archivio(int(state.range(0)));
    for (auto _ : state) {
        TGestore90Numeri t(a.get());
        t.AnalizzaArchivio(true);
        benchmark::DoNotOptimize(t.GestoreEventi.Evento(0).SettimaneDiAssenza);
    }
}

void BM_TabellaSuperStar(benchmark::State& state) {
    const auto a = Archivio(int(state.range(0)));
    for (auto _ : state) {
        TGestore90NumeriSuperStar t(a.get());
        t.AnalizzaArchivio();
        benchmark::DoNotOptimize(t.GestoreEventi.Evento(0).SettimaneDiAssenza);
    }
}

void BM_TabellaAmbi(benchmark::State& state) {
    const auto a = Archivio(int(state.range(0)));
    for (auto _ : state) {
        TGestoreAmbi t(a.get());
        t.AnalizzaArchivio();
        benchmark::DoNotOptimize(t.GestoreEventi.Evento(0).SettimaneDiAssenza);
    }
}

void BM_AnalisiCombinazioni(benchmark::State& state) {
    const auto a = Archivio(10000);
    TAnalisiCombinazioniMultiple an(a.get());
    for (int i = 0; i < state.range(0); ++i) {
        TStatisticheCombinazioniEstese c(10);
        // Numeri is filled from index 1. The offsets k * 9 run from 0 to 81, below 90, so the ten
        // numbers are distinct, but they can wrap: i = 2 gives 15, 24 and so on to 87, then 6.
        for (int k = 0; k < 10; ++k) c.Combinazione.Numeri[k + 1] = int16_t((i * 7 + k * 9) % 90 + 1);
        an.Combinazioni.push_back(c);
    }
    for (auto _ : state) {
        an.Calcola();
        benchmark::DoNotOptimize(an.NumeroDiEventi);
    }
}
}  // namespace

BENCHMARK(BM_Tabella90Numeri)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabellaSuperStar)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabellaAmbi)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalisiCombinazioni)->Arg(100)->Unit(benchmark::kMillisecond);
// A name of its own lets a filter pick the short run of 200 draws without the long one.
BENCHMARK(BM_TabellaAmbi)->Name("BM_TabellaAmbiSmoke")->Arg(200);
