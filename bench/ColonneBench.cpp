// Shared numbers of one column against a list of columns, as guarantees and
// reductions compare them: the byte merge against the 128-bit masks.
#include <benchmark/benchmark.h>

#include <random>
#include <set>
#include <vector>

#include "core/Colonne.h"

namespace {
// The fixed seed gives every benchmark here the same list for the same arguments, so the byte
// merge and the masks are compared on equal data. The set drops duplicates and yields the numbers
// in ascending order.
std::vector<T_Colonna> Colonne(int quante, int lunghezza) {
    std::mt19937 gen(7);
    std::vector<T_Colonna> v(quante);
    for (auto& c : v) {
        std::set<int> s;
        while (int(s.size()) < lunghezza) s.insert(int(gen() % 90) + 1);
        // Positions past lunghezza stay 0: a six-number column ends in two zero bytes.
        c.fill(0);
        int i = 0;
        for (int n : s) c[i++] = uint8_t(n);
    }
    return v;
}

// The column length reaches NumeriComuniColonne through the global and not as an argument, so it
// must be set before the loop. The reference is the first column of the list, so one comparison in
// each pass is a column against itself.
void BM_NumeriComuniColonne(benchmark::State& state) {
    NumeriPerColonna = int(state.range(1));
    const auto lista = Colonne(int(state.range(0)), NumeriPerColonna);
    const T_Colonna riferimento = lista.front();
    for (auto _ : state) {
        int somma = 0;
        for (const auto& c : lista) somma += NumeriComuniColonne(riferimento, c);
        // Keeps the sum observable; without it the compiler could drop the whole loop.
        benchmark::DoNotOptimize(somma);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    // Puts the global back to 6, so that a run with 8 numbers does not leak into the benchmarks
    // that follow in the same process.
    NumeriPerColonna = 6;
}

// Masks built once beside the list, compared with popcount.
void BM_NumeriComuniMaschere(benchmark::State& state) {
    const int l = int(state.range(1));
    const auto lista = Colonne(int(state.range(0)), l);
    std::vector<TMascheraColonna> maschere;
    // The conversion happens before the timed loop, so its cost does not appear in this figure;
    // the next benchmark includes it.
    for (const auto& c : lista) maschere.push_back(MascheraColonna(c, l));
    const TMascheraColonna riferimento = maschere.front();
    for (auto _ : state) {
        int somma = 0;
        for (const auto& m : maschere) somma += NumeriComuniMaschere(riferimento, m);
        benchmark::DoNotOptimize(somma);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// Masks built on the fly from the 8-byte columns (no memory beside the list).
void BM_NumeriComuniMaschereAlVolo(benchmark::State& state) {
    // Only the reference mask is made beforehand. Each comparison pays for building the other mask
    // from its column, which is the difference from the benchmark above.
    const int l = int(state.range(1));
    const auto lista = Colonne(int(state.range(0)), l);
    const TMascheraColonna riferimento = MascheraColonna(lista.front(), l);
    for (auto _ : state) {
        int somma = 0;
        for (const auto& c : lista) somma += NumeriComuniMaschere(riferimento, MascheraColonna(c, l));
        benchmark::DoNotOptimize(somma);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
}  // namespace

// The arguments are the columns in the list and the numbers per column; 8 numbers fill all the
// bytes of a column and leave no zero padding.
BENCHMARK(BM_NumeriComuniColonne)->Args({100000, 6})->Args({100000, 8});
BENCHMARK(BM_NumeriComuniMaschere)->Args({100000, 6})->Args({100000, 8});
BENCHMARK(BM_NumeriComuniMaschereAlVolo)->Args({100000, 6})->Args({100000, 8});
BENCHMARK(BM_NumeriComuniMaschere)->Name("BM_NumeriComuniMaschereSmoke")->Args({100, 6});
