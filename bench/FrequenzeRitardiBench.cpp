// Statistics of a condition over the archive: 10,000 draws into an accumulator
// of up to 1000 values (the score of the sum conditions), with delays.
#include <benchmark/benchmark.h>

#include "core/T_FrequenzeRitardi.h"

namespace {
void BM_FrequenzeRitardiArchivio(benchmark::State& state) {
    const int valori = int(state.range(0));
    for (auto _ : state) {
        T_FrequenzeRitardi fr;
        fr.Inizializza(valori - 1);
        uint32_t x = 12345;
        for (int i = 0; i < 10'000; ++i) {
            x = x * 1103515245u + 12345u;
            fr.AggiungiEvento(int((x >> 8) % uint32_t(valori)), int((x >> 20) % 7), true);
        }
        benchmark::DoNotOptimize(fr.Ritardo(0));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 10'000);
}
}  // namespace

BENCHMARK(BM_FrequenzeRitardiArchivio)->Arg(9)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrequenzeRitardiArchivio)->Name("BM_FrequenzeRitardiSmoke")->Arg(9);
