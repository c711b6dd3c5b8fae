#include <benchmark/benchmark.h>

// Proves the benchmark program builds and runs.
static void BM_Smoke(benchmark::State& state) {
    int x = 0;
    for (auto _ : state) benchmark::DoNotOptimize(++x);
}
BENCHMARK(BM_Smoke);
