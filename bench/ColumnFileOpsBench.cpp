// Operations between two column files (union, intersection, symmetric
// difference, difference, coverage), from file to file through the page
// cache: the second file is streamed against hash indexes of the first.
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/Colonne.h"
#include "system/TOperazioneFileColonne.h"

namespace {
// n random six-number columns of 1..90; the second file repeats a third of the first.
void ScriviFile(const QString& nome, int64_t n, uint32_t seme, uint32_t semeComune) {
    // Every third column is drawn from comune, the others from g. Two files written with the same
    // semeComune consume comune at the same indices, six values a column, and so hold equal
    // columns there: with n = 1000 these are the indices 0, 3 .. 999, 334 columns.
    std::mt19937 g(seme), comune(semeComune);
    std::vector<T_Colonna> v(static_cast<size_t>(n));
    uint8_t numeri[90];
    for (int64_t i = 0; i < n; ++i) {
        std::mt19937& r = i % 3 == 0 ? comune : g;
        for (int k = 0; k < 90; ++k) numeri[k] = uint8_t(k + 1);
        // A partial shuffle: step k swaps in one of the 90 - k numbers not yet taken, so six steps
        // give six distinct numbers without retries.
        for (int k = 0; k < 6; ++k) std::swap(numeri[k], numeri[k + r() % (90 - k)]);
        T_Colonna c{};
        std::copy_n(numeri, 6, c.begin());
        // Sorts only the six numbers; the two zero bytes at the end of the column keep their
        // place.
        std::sort(c.begin(), c.begin() + 6);
        v[size_t(i)] = c;
    }
    QFile f(nome);
    f.open(QIODevice::WriteOnly);
    // The file is the plain array of 8-byte columns, without a header.
    f.write(reinterpret_cast<const char*>(v.data()), qint64(v.size() * 8));
}

// The two files differ in their own seed (1 and 2) and share seed 99, which gives the operations a
// known overlap. Both are written once, before the timing.
void BM_OperazioneFile(benchmark::State& state) {
    const int op = int(state.range(0));
    const int64_t n = state.range(1);
    QTemporaryDir cartella;
    const QString a = cartella.path() + "/a.Cmb", b = cartella.path() + "/b.Cmb", out = cartella.path() + "/o.Cmb";
    ScriviFile(a, n, 1, 99);
    ScriviFile(b, n, 2, 99);
    int64_t risultati = 0;
    for (auto _ : state) {
        const TEsitoOperazioneFile e = TOperazioneFileColonne::EseguiSuFile(op, a, b, out, nullptr);
        if (e.Stato != TEsitoOperazioneFile::Completata) state.SkipWithError("operation failed");
        risultati = e.Colonne;
    }
    state.counters["risultati"] = double(risultati);
    // Both input files count, hence 2 * n columns for each iteration.
    state.SetItemsProcessed(int64_t(state.iterations()) * 2 * n);
}

// The output goes to a separate file, so each iteration starts from the same unchanged input.
void BM_DisordinaFile(benchmark::State& state) {
    const int64_t n = state.range(0);
    QTemporaryDir cartella;
    const QString a = cartella.path() + "/a.Cmb", out = cartella.path() + "/o.Cmb";
    ScriviFile(a, n, 1, 99);
    for (auto _ : state) benchmark::DoNotOptimize(TOperazioneFileColonne::DisordinaFile(a, out, nullptr, false));
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

// Adds one run for each operation code from ofOR to ofCopertura3, relying on the codes being
// consecutive integers. A code added between the two is measured without further changes.
void Operazioni(benchmark::internal::Benchmark* b, int64_t n) {
    for (int op = ofOR; op <= ofCopertura3; ++op) b->Args({op, n});
}
}  // namespace

// Apply passes only the benchmark, so the lambda supplies the number of columns.
BENCHMARK(BM_OperazioneFile)->Name("BM_OperazioneFile_Smoke")->Apply([](auto* b) { Operazioni(b, 1000); });
BENCHMARK(BM_OperazioneFile)->Apply([](auto* b) { Operazioni(b, 1000000); })->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisordinaFile)->Name("BM_DisordinaFile_Smoke")->Arg(1000);
BENCHMARK(BM_DisordinaFile)->Arg(1000000)->Unit(benchmark::kMillisecond);
