// Column files (.Cmb) written and read through the column list, from and to
// the page cache, and the distance test of the reductions.
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

#include "core/T_GestoreListaColonne.h"

namespace {
void Riempi(T_GestoreListaColonne& l, int64_t n) {
    // Ascending columns, as the program writes them.
    T_Colonna c{1, 30, 40, 50, 60, 61, 0, 0};
    for (int64_t i = 0; i < n; ++i) {
        c[0] = uint8_t(i % 29 + 1);
        c[5] = uint8_t(i / 29 % 30 + 61);
        l.AggiungiColonna(c);
    }
}

// A column file of n columns, as BM_SalvaCmb writes it.
void ScriviFileDiProva(const QString& nome, int64_t n) {
    T_GestoreListaColonne l;
    Riempi(l, n);
    l.SalvaSuFile(nome);
}

void BM_SalvaCmb(benchmark::State& state) {
    QTemporaryDir cartella;
    const QString nome = cartella.path() + "/b.Cmb";
    T_GestoreListaColonne l;
    Riempi(l, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(l.SalvaSuFile(nome));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * 8);
}

void BM_CaricaCmb(benchmark::State& state) {
    QTemporaryDir cartella;
    const QString nome = cartella.path() + "/b.Cmb";
    ScriviFileDiProva(nome, state.range(0));
    T_GestoreListaColonne letta;
    for (auto _ : state) benchmark::DoNotOptimize(letta.CaricaDaFileFN(nome));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * 8);
}

// The same file read plainly into one buffer: the ceiling of BM_CaricaCmb.
void BM_LetturaSempliceCmb(benchmark::State& state) {
    QTemporaryDir cartella;
    const QString nome = cartella.path() + "/b.Cmb";
    ScriviFileDiProva(nome, state.range(0));
    std::vector<char> b(size_t(state.range(0)) * 8);
    for (auto _ : state) {
        QFile f(nome);
        f.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        benchmark::DoNotOptimize(f.read(b.data(), qint64(b.size())));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0) * 8);
}

void BM_AggiungiInTesta(benchmark::State& state) {
    const T_Colonna c{1, 2, 3, 4, 5, 6, 0, 0};
    for (auto _ : state) {
        T_GestoreListaColonne l;
        for (int64_t i = 0; i < state.range(0); ++i) l.AggiungiColonnaInizio(c);
        benchmark::DoNotOptimize(l.NumeroDiColonne());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// A greedy pass keeping the columns at distance 1 or more from the kept ones.
void BM_DistanzaMinima(benchmark::State& state) {
    const int dist = int(state.range(1));
    for (auto _ : state) {
        T_GestoreListaColonne l;
        T_Colonna c{};
        for (int64_t i = 0; i < state.range(0); ++i) {
            c = {uint8_t(i % 40 + 1), uint8_t(i / 40 % 40 + 41), 81, 82, 83, uint8_t(84 + i % 5), 0, 0};
            if (c[5] <= c[4]) c[5] = 90;
            if (l.DistanzaMinima(c, dist)) l.AggiungiColonna(c);
        }
        benchmark::DoNotOptimize(l.NumeroDiColonne());
    }
}
}  // namespace

BENCHMARK(BM_SalvaCmb)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CaricaCmb)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LetturaSempliceCmb)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AggiungiInTesta)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistanzaMinima)->Args({20'000, 1})->Args({2'000, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalvaCmb)->Name("BM_SalvaCmbSmoke")->Arg(10'000);
BENCHMARK(BM_CaricaCmb)->Name("BM_CaricaCmbSmoke")->Arg(10'000);
BENCHMARK(BM_DistanzaMinima)->Name("BM_DistanzaMinimaSmoke")->Args({500, 1});
