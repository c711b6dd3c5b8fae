// The combination enumerators with a callback that only keeps the column alive:
// the cost per column of the walk itself.
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "system/SviluppoIntegrale.h"

namespace {
// The numbers 1 to n in ascending order; n must stay within 255, the range of uint8_t.
std::vector<uint8_t> Numeri(int n) {
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), uint8_t(1));
    return v;
}

void VuotaEsterna(T_Colonna& c, int) { benchmark::DoNotOptimize(c); }

void BM_SviluppaIntegrale(benchmark::State& state) {
    const auto num = Numeri(int(state.range(0)));
    const int k = int(state.range(1));
    int64_t colonne = 0;
    for (auto _ : state) {
        // Declared inside the loop, so each pass starts with the cancel flag down.
        bool annullato = false;
        SviluppaIntegrale(num, k, [&](T_Colonna& c, int) { benchmark::DoNotOptimize(c); ++colonne; }, annullato, 0);
    }
    // The total covers all passes. kIsRate divides it by the elapsed time and kInvert turns the
    // result over, so the counter reads as seconds per column.
    state.counters["colonne"] = benchmark::Counter(double(colonne), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The callback through a plain function pointer, as the callers that keep it in a field do.
void BM_SviluppaIntegralePuntatore(benchmark::State& state) {
    const auto num = Numeri(int(state.range(0)));
    int64_t colonne = 0;
    void (*cb)(T_Colonna&, int) = &VuotaEsterna;
    // Hides the pointer's value from the optimiser. Otherwise it could see that cb is
    // VuotaEsterna, inline it, and leave no indirect call to measure.
    benchmark::DoNotOptimize(cb);
    for (auto _ : state) {
        bool annullato = false;
        SviluppaIntegrale(num, 6, [&](T_Colonna& c, int a) { cb(c, a); ++colonne; }, annullato, 0);
    }
    state.counters["colonne"] = benchmark::Counter(double(colonne), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SviluppaIntegraleCampione(benchmark::State& state) {
    const auto num = Numeri(int(state.range(0)));
    for (auto _ : state) {
        bool annullato = false;
        // Here the second benchmark argument goes in as the leading parameter of the sampled walk,
        // and the column length is fixed at 6; in BM_SviluppaIntegrale the second argument is the
        // column length.
        SviluppaIntegraleCampione(state.range(1), num, 6, annullato, 0,
                                  [&](T_Colonna& c, int) { benchmark::DoNotOptimize(c); });
    }
}
}  // namespace

BENCHMARK(BM_SviluppaIntegrale)->Name("BM_SviluppaIntegraleSmoke")->Args({20, 6})->Unit(benchmark::kMicrosecond);
// One iteration is forced because a single walk is long enough to time: 6 numbers out of 40
// already make 3,838,380 columns.
BENCHMARK(BM_SviluppaIntegrale)->Args({40, 6})->Args({90, 6})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SviluppaIntegralePuntatore)->Args({90})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SviluppaIntegraleCampione)->Name("BM_SviluppaIntegraleCampioneSmoke")->Args({20, 7})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SviluppaIntegraleCampione)->Args({90, 999})->Args({90, 2})->Unit(benchmark::kMillisecond)->Iterations(1);
