// The bounds the sums and repetitions editors compute over a forecast of 90
// numbers: closed forms, no enumeration of the integral system.
#include <benchmark/benchmark.h>

#include "ArchivioCasuale.h"
#include "conditions/LimitiEditori.h"
#include "core/Globali.h"
#include "core/TCombinazione.h"

namespace {
TCombinazione Novanta() {
    TCombinazione c;
    for (int n = 1; n <= 90; ++n) c.AggiungiNumeri({uint8_t(n)});
    return c;
}

void BM_IntervalloRipetizioni(benchmark::State& state) {
    auto archivio = ArchivioCasuale(3000);
    // IntervalloRipetizioni takes no archive argument, so the random one is put in the global
    // pointer. The old pointer must be put back before archivio is destroyed at the end of the
    // function, or the global would dangle.
    TArchivio* precedente = ArchivioEstrazioni;
    ArchivioEstrazioni = archivio.get();
    const TCombinazione f = Novanta();
    std::vector<int32_t> distanze;
    for (int d = 1; d <= int(state.range(0)); ++d) distanze.push_back(d);
    int minimo = 0, massimo = 0;
    for (auto _ : state) {
        IntervalloRipetizioni(f, distanze, 6, minimo, massimo);
        // Both results go into one sum, so neither can be optimized away.
        benchmark::DoNotOptimize(minimo + massimo);
    }
    ArchivioEstrazioni = precedente;
}
BENCHMARK(BM_IntervalloRipetizioni)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntervalloRipetizioni)->Name("BM_IntervalloRipetizioniSmoke")->Arg(5);

void BM_LimitiSomma(benchmark::State& state) {
    const TCombinazione f = Novanta();
    TCombinazione scelti;
    // Steps of 3 give 1, 4, 7 up to 88: thirty numbers, all of them also in the forecast f.
    for (int n = 1; n <= 90; n += 3) scelti.AggiungiNumeri({uint8_t(n)});
    const std::array<bool, 8> posizioni{true, false, true, false, true, true, true, true};
    for (auto _ : state) benchmark::DoNotOptimize(LimitiSomma(f, scelti, posizioni, 8));
}
BENCHMARK(BM_LimitiSomma)->Unit(benchmark::kMicrosecond);
}  // namespace
