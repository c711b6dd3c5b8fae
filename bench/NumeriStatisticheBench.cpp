/*
 * Times statistics computed directly on an archive passed as an argument, then the opening of
 * windows that take no archive and are given it through the global pointer. The archives use a
 * fixed seed, so runs are comparable. The window benchmarks share one template, which makes sure
 * the application exists, swaps the global archive in, and builds a new window on each iteration.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <random>

#include "ArchivioCasuale.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "statistics/TAnalisiNumeri.h"
#include "statistics/TGestoreRighe.h"
#include "statistics/TGestoreRighePosizione.h"
#include "statistics/windows/FinestreListe.h"
#include "statistics/windows/TFormNumAmbi.h"
#include "statistics/windows/TFormTabelloneRitardi.h"

// The number statistics over an archive of random draws: the detail of a
// pair, the hot and cold rows, the position ranking, and the list windows
// opened (built, filled and shown) offscreen.
namespace {
void BM_AnalisiNumeriAmbo(benchmark::State& state) {
    const auto a = ArchivioCasuale(int(state.range(0)), 7);
    TCombinazione ambo;
    ambo.ImpostaDaByte({7, 42});
    for (auto _ : state) {
        // The object is built inside the loop because the constructor takes the pair and the
        // archive, and the result is read straight after it.
        TAnalisiNumeri an(ambo, a.get());
        benchmark::DoNotOptimize(an.MassimaAssenza);
    }
}
BENCHMARK(BM_AnalisiNumeriAmbo)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CaldiFreddi(benchmark::State& state) {
    const auto a = ArchivioCasuale(int(state.range(0)), 7);
    // One object serves the whole loop, so later iterations call Elabora on an object that already
    // holds rows.
    TGestoreRighe g;
    for (auto _ : state) {
        g.Elabora(*a, true);
        benchmark::DoNotOptimize(g.Righe.data());
    }
}
BENCHMARK(BM_CaldiFreddi)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RitardiDiPosizione(benchmark::State& state) {
    const auto a = ArchivioCasuale(int(state.range(0)), 7);
    TGestoreRighePosizione g;
    for (auto _ : state) {
        g.Elabora(*a);
        benchmark::DoNotOptimize(g.Righe.data());
    }
}
BENCHMARK(BM_RitardiDiPosizione)->Arg(10000)->Unit(benchmark::kMillisecond);

// QApplication keeps references to argc and argv, so these are static and outlive it. The platform
// variable must be set before the constructor, which picks the platform plugin. The static app is
// built on the first call only, as Qt allows one application object per process.
QApplication& Applicazione() {
    static int argc = 1;
    static char nome[] = "brivasto_bench";
    static char* argv[] = {nome, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Times the full life of a window: construction, show, close and destruction, since f goes out of
// scope within each iteration.
template <typename Finestra>
void ApriFinestra(benchmark::State& state, bool ambi = false) {
    Applicazione();
    const auto a = ArchivioCasuale(int(state.range(0)), 7);
    TArchivio* prima = ArchivioEstrazioni;
    ArchivioEstrazioni = a.get();
    for (auto _ : state) {
        Finestra f;
        // The constexpr test keeps TipoAmbi from being looked up in the other window types; for
        // those, ambi has no effect. It is set before show so that the window opens in the
        // requested mode.
        if constexpr (std::is_same_v<Finestra, TFormNumAmbi>) f.TipoAmbi = ambi;
        f.show();
        f.close();
    }
    // By now the last window is destroyed and the archive a is still alive, so the global never
    // points to a freed archive.
    ArchivioEstrazioni = prima;
}
void BM_ApriNumeri(benchmark::State& s) { ApriFinestra<TFormNumAmbi>(s); }
void BM_ApriAmbi(benchmark::State& s) { ApriFinestra<TFormNumAmbi>(s, true); }
void BM_ApriSuperStar(benchmark::State& s) { ApriFinestra<TFormAnalisiSuperStar>(s); }
void BM_ApriCaldiFreddi(benchmark::State& s) { ApriFinestra<TFormCaldiFreddi>(s); }
void BM_ApriRitardiPosizione(benchmark::State& s) { ApriFinestra<TFormRitardidiPosizione>(s); }
void BM_ApriPrimoLivello(benchmark::State& s) { ApriFinestra<TFormRitardoPrimoLivello>(s); }
void BM_ApriTabellone(benchmark::State& s) { ApriFinestra<TFormTabelloneRitardi>(s); }
BENCHMARK(BM_ApriNumeri)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApriAmbi)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApriSuperStar)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApriCaldiFreddi)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApriRitardiPosizione)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApriPrimoLivello)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApriTabellone)->Arg(10000)->Unit(benchmark::kMillisecond);
}  // namespace
