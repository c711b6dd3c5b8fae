// The guarantees of a system: every combination of the forecast with 0 to 3
// errors compared with every column of the system, through the per-number
// lists and the running histogram.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "core/T_GestoreListaColonne.h"
#include "system/TGaranzie.h"

namespace {

// The pool v is shuffled again from its last order for each column, so its first six entries are
// always distinct, and the fixed seed gives the same system on each run. numeri must be at least
// 6, or the slice runs past the end. Equal columns are not filtered out.
void Sistema(T_GestoreListaColonne& l, int numeri, int colonne) {
    std::mt19937 g(7);
    std::vector<int> v(static_cast<size_t>(numeri));
    for (int i = 0; i < numeri; ++i) v[size_t(i)] = i + 1;
    for (int k = 0; k < colonne; ++k) {
        std::shuffle(v.begin(), v.end(), g);
        std::vector<int> s(v.begin(), v.begin() + 6);
        std::sort(s.begin(), s.end());
        T_Colonna c{};
        for (int i = 0; i < 6; ++i) c[size_t(i)] = uint8_t(s[size_t(i)]);
        l.AggiungiColonna(c);
    }
}

void BM_Garanzie(benchmark::State& state) {
    const int numeri = int(state.range(0)), colonne = int(state.range(1));
    T_GestoreListaColonne sistema, matrice;
    Sistema(sistema, numeri, colonne);
    TOpzioniGaranzie o;
    o.ColonneSistema = &sistema;
    // The pre-increment fills the slot after the current count, so NumElementi stays equal to the
    // index of the last number stored.
    for (int i = 1; i <= numeri; ++i) o.Pronostico.Numeri[++o.Pronostico.NumElementi] = int16_t(i);
    o.Errori = {true, true, true, true};
    TGaranzie g;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.CalcolaGaranzie(o, matrice, nullptr));
        benchmark::DoNotOptimize(g.Lista(6).size());
    }
    // Read after the loop, so the counter shows the last run's list.
    state.counters["esiti6"] = double(g.Lista(6).size());
}

}  // namespace

BENCHMARK(BM_Garanzie)->Name("Garanzie/30numeri/1000colonne")->Args({30, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Garanzie)->Name("Garanzie/40numeri/1000colonne")->Args({40, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Garanzie)->Name("GaranzieSmoke")->Args({10, 20})->Unit(benchmark::kMillisecond);
