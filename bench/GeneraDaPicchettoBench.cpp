// "Genera da Picchetto" as its window runs it: distinct columns of six from a
// picchetto of 25 numbers (weights 100 down to 52), without conditions, by the
// deterministic technique (arg 0 = 0) and the random one (arg 0 = 1); arg 1:
// the columns asked.
#include <benchmark/benchmark.h>

#include "core/Globali.h"
#include "core/TGestorePicchetti.h"
#include "core/TRegistroMessaggi.h"
#include "system/TGeneraDaPicchetto.h"

namespace {

TGestorePicchetti Picchetto25() {
    TGestorePicchetti g;
    for (int i = 0; i < 25; ++i) g.Picchetti[0].Valori[3 * i + 4] = 100 - 2 * i;
    return g;
}

void BM_GeneraDaPicchetto(benchmark::State& state) {
    TRegistroMessaggi messaggi;  // a bound reached would be told, not shown
    NumeriPerColonna = 6;
    const TGestorePicchetti picchetti = Picchetto25();
    const int chieste = int(state.range(1));
    for (auto _ : state) {
        TGeneraDaPicchetto g;
        g.Deterministica = state.range(0) == 0;
        g.NumeroColonne = chieste;
        const auto esito = g.Esegui(picchetti, 0);
        if (esito != TGeneraDaPicchetto::TEsito::Completata || g.Cbuone.NumeroDiColonne() != chieste) {
            state.SkipWithError("the columns asked were not generated");
            break;
        }
        benchmark::DoNotOptimize(g.Cbuone.NumeroDiColonne());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * chieste);
}

}  // namespace

BENCHMARK(BM_GeneraDaPicchetto)
    ->Args({0, 20'000})
    ->Args({0, 100'000})
    ->Args({1, 20'000})
    ->Args({1, 100'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GeneraDaPicchetto)->Name("BM_GeneraDaPicchettoSmoke")->Args({0, 500})->Args({1, 500});
