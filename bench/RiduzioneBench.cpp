// The reduction engine on integral systems: time of the whole reduction (load,
// cover lists, first build, improvement rounds), and the size it reaches
// against the known floor of each problem (the "Qualita" family prints it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numeric>
#include <vector>

#include "core/Numerici.h"
#include "system/SviluppoIntegrale.h"
#include "system/TRidEngineNox.h"

namespace {

std::vector<uint8_t> Numeri(int n) {
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), uint8_t(1));
    return v;
}

std::vector<T_Colonna> Integrale(int v, int k) {
    std::vector<T_Colonna> out;
    bool annullato = false;
    SviluppaIntegrale(Numeri(v), k, [&](T_Colonna& c, int) { out.push_back(c); }, annullato, 0);
    return out;
}

double Binomiale(int n, int k) { return double(CoefficienteBinomiale(n, k)); }

// Sphere-covering floor of a cover by errors: C(v,6) / sum_{i<=e} C(6,i) C(v-6,i).
double LimiteSfere(int v, int e) {
    double s = 0;
    for (int i = 0; i <= e; ++i) s += Binomiale(6, i) * Binomiale(v - 6, i);
    return std::ceil(Binomiale(v, 6) / s);
}

// Schoenheim floor of the covering number C(v,6,t).
double LimiteSchoenheim(int v, int k, int t) {
    double r = 1;
    for (int i = t - 1; i >= 0; --i) r = std::ceil(double(v - i) / double(k - i) * r);
    return r;
}

// kind 0: errors e = param; kind 1: orthogonal guarantee t = param.
size_t Riduci(int v, int tipo, int param, int giri, bool ricottura) {
    const auto colonne = Integrale(v, 6);
    TOpzioniRiduzione o;
    o.UsaAutoRiduzione = tipo == 0;
    o.GaranziaOrtogonale = param;
    TRidEngineNox e(tipo == 0 ? param : 1, o);
    std::vector<T_Colonna> daCoprire;
    if (tipo == 0) {
        e.CaricaColonne(colonne, nullptr, StatoCandidata | StatoDaCoprire, 0);
        e.Scoperte = int32_t(colonne.size());
    } else {
        daCoprire = Integrale(v, param);
        e.CaricaColonne(daCoprire, &colonne, StatoDaCoprire, StatoCandidata);
        e.Scoperte = int32_t(daCoprire.size());
    }
    e.Numeri = Numeri(v);
    if (!e.CalcolaCoperture()) return 0;
    e.UsaRicottura = ricottura;
    if (!e.Esegui(giri)) return 0;
    return e.Migliore.size();
}

void BM_Riduzione(benchmark::State& state) {
    size_t n = 0;
    for (auto _ : state)
        n = Riduci(int(state.range(0)), int(state.range(1)), int(state.range(2)), int(state.range(3)),
                   state.range(4) != 0);
    state.counters["colonne"] = double(n);
}

void BM_QualitaRiduzione(benchmark::State& state) {
    const int v = int(state.range(0)), tipo = int(state.range(1)), param = int(state.range(2));
    size_t n = 0;
    double secondi = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        n = Riduci(v, tipo, param, 100, false);
        secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["colonne"] = double(n);
    state.counters["limite"] = tipo == 0 ? LimiteSfere(v, param) : LimiteSchoenheim(v, 6, param);
    state.counters["secondi"] = secondi;
}

void TabellaQualita(benchmark::internal::Benchmark* b) {
    for (int v = 10; v <= 20; ++v) {
        for (int t = 3; t <= 5; ++t) b->Args({v, 1, t});
        for (int e = 1; e <= 3; ++e) b->Args({v, 0, e});
    }
}

}  // namespace

// args: numbers, kind (0 errors, 1 orthogonal), errors or guarantee, rounds, annealing
BENCHMARK(BM_Riduzione)->Name("BM_RiduzioneSmoke")->Args({10, 0, 1, 5, 0})->Args({10, 1, 3, 5, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Riduzione)
    ->Args({20, 0, 1, 100, 0})
    ->Args({20, 0, 1, 100, 1})
    ->Args({20, 0, 2, 100, 0})
    ->Args({20, 0, 3, 100, 0})
    ->Args({20, 1, 3, 100, 0})
    ->Args({20, 0, 1, 0, 0})
    ->Args({20, 0, 1, 500, 0})
    ->Args({20, 0, 1, 1000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_QualitaRiduzione)->Apply(TabellaQualita)->Unit(benchmark::kMillisecond)->Iterations(1);

namespace {
// Size against the level (the rounds of Avanzate) on a few problems.
void BM_LivelloRiduzione(benchmark::State& state) {
    size_t n = 0;
    double secondi = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        n = Riduci(int(state.range(0)), int(state.range(1)), int(state.range(2)), int(state.range(3)), false);
        secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["colonne"] = double(n);
    state.counters["secondi"] = secondi;
}

void TabellaLivelli(benchmark::internal::Benchmark* b) {
    const int problemi[][3] = {{16, 0, 1}, {20, 0, 1}, {20, 0, 2}, {18, 1, 4}, {16, 1, 5}};
    for (const auto& p : problemi)
        for (int giri : {0, 100, 300, 1000}) b->Args({p[0], p[1], p[2], giri});
}
}  // namespace

// args: numbers, kind, errors or guarantee, rounds
BENCHMARK(BM_LivelloRiduzione)->Apply(TabellaLivelli)->Unit(benchmark::kMillisecond)->Iterations(1);
