// Column files (.Cmb) written and read through the column list, from and to
// the page cache, and the distance test of the reductions.
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/MemoriaAnonima.h"
#include "core/T_GestoreListaColonne.h"

#include "Rapporti.h"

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

// The read of BM_CaricaCmb and the plain read of BM_LetturaSempliceCmb in
// the same rounds, one after the other by turns: "gb_s" the median of the
// program's rates, with _min and the rounds below 4 GB/s ("sotto_4_gb_s");
// "rapporto" the median of the plain read's
// time over the program's (its share of the ceiling), with _min and _max.
// With range(1) the rounds follow a large list (40,000,000 columns) built
// and let go in the same process: 1 in blocks made ready at once, as a
// development makes them, 2 a block at a time; range(2) 0 gives the memory
// let go back to the system at once (nothing kept for the next mapping).
void BM_CaricaCmbInterfogliata(benchmark::State& state) {
    QTemporaryDir cartella;
    const QString nome = cartella.path() + "/b.Cmb";
    ScriviFileDiProva(nome, state.range(0));
    const size_t prima = TMemoriaAnonima::MassimoPronte;
    if (state.range(2) == 0) TMemoriaAnonima::MassimoPronte = 0;
    if (state.range(1)) {
        T_GestoreListaColonne grande;
        if (state.range(1) == 1) grande.PreparaCoda(40'000'000, true);
        Riempi(grande, 40'000'000);
    }
    std::vector<char> b(size_t(state.range(0)) * 8);
    TGiri giri;
    int64_t giro = 0;
    for (auto _ : state) {
        for (int chi = 0; chi < 2; ++chi) {
            const auto t0 = std::chrono::steady_clock::now();
            if ((chi ^ giro) & 1) {
                QFile f(nome);
                f.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
                benchmark::DoNotOptimize(f.read(b.data(), qint64(b.size())));
                giri.Misura("semplice", TGiri::Ns(t0));
            } else {
                T_GestoreListaColonne letta;
                benchmark::DoNotOptimize(letta.CaricaDaFileFN(nome));
                const double ns = TGiri::Ns(t0);
                giri.Misura("programma", ns);
                giri.Misura("gb_s", double(state.range(0)) * 8 / ns);
            }
        }
        ++giro;
    }
    TMemoriaAnonima::MassimoPronte = prima;
    giri.Mediana(state, "gb_s");
    const std::vector<double>& v = giri.Misure("gb_s");
    state.counters["gb_s_min"] = *std::min_element(v.begin(), v.end());
    state.counters["sotto_4_gb_s"] = double(std::count_if(v.begin(), v.end(), [](double x) { return x < 4; }));
    giri.Rapporto(state, "rapporto", "semplice", "programma");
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
BENCHMARK(BM_CaricaCmbInterfogliata)
        ->Args({10'000'000, 0, 1})
        ->Args({10'000'000, 1, 1})
        ->Args({10'000'000, 1, 0})
        ->Args({10'000'000, 2, 1})
        ->Args({10'000'000, 2, 0})
        ->Iterations(18)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
BENCHMARK(BM_AggiungiInTesta)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistanzaMinima)->Args({20'000, 1})->Args({2'000, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalvaCmb)->Name("BM_SalvaCmbSmoke")->Arg(10'000);
BENCHMARK(BM_CaricaCmb)->Name("BM_CaricaCmbSmoke")->Arg(10'000);
BENCHMARK(BM_DistanzaMinima)->Name("BM_DistanzaMinimaSmoke")->Args({500, 1});
