// "Genera da Picchetto" as its window runs it: distinct columns of six from a
// picchetto of 25 numbers (weights 100 down to 52), without conditions, by the
// deterministic technique (arg 0 = 0) and the random one (arg 0 = 1); arg 1:
// the columns asked.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "core/Globali.h"
#include "core/TGestorePicchetti.h"
#include "core/TProgresso.h"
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

// Ends a run once it has tried `massimo` columns.
class TFermaDopo : public TProgresso {
public:
    TFermaDopo(const TGeneraDaPicchetto& g, int64_t massimo) : g_(g), massimo_(massimo) {}
    void Inizializza(int) override {}
    void Aggiorna(int) override {}
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return g_.ColonneProvate() >= massimo_; }

private:
    const TGeneraDaPicchetto& g_;
    int64_t massimo_;
};

// The cost of one column tried by "Casuale con Picchetto" where none passes a
// test: by a draw (arg 0 = 0: 8 numbers of 90, ended after 1.000.000 draws) and
// in the closing enumeration (arg 0 = 1: 8 of 24, 735.471 columns after some
// 9.300 draws), the ratio behind TGeneraDaPicchetto::PesoEstrazione; arg 1 =
// 1: a test that counts the even numbers and the longest run, as two
// conditions would, in place of one that refuses at once.
void BM_GeneraDaPicchettoPerColonna(benchmark::State& state) {
    TRegistroMessaggi messaggi;
    NumeriPerColonna = 8;
    const bool enumerazione = state.range(0) == 1;
    TGestorePicchetti picchetti;
    for (int n = 1; n <= (enumerazione ? 24 : 90); ++n) picchetti.Picchetti[0].Valori[n] = 1 + n % 5;
    // Even numbers 0 and runs of 8 consecutive: no column of 8 passes both.
    const auto rifiuta = [](const T_Colonna& c) {
        int pari = 0, corsa = 1, massima = 1;
        for (int i = 0; i < 8; ++i) {
            pari += c[size_t(i)] % 2 == 0;
            if (i > 0) corsa = c[size_t(i)] == c[size_t(i - 1)] + 1 ? corsa + 1 : 1;
            massima = std::max(massima, corsa);
        }
        return pari == 0 && massima == 8;
    };
    int64_t provate = 0;
    for (auto _ : state) {
        TGeneraDaPicchetto g;
        g.Deterministica = false;
        g.NumeroColonne = 50;
        g.Condizioni = rifiuta;
        if (state.range(1) == 0) g.Condizioni = [](const T_Colonna&) { return false; };
        TFermaDopo ferma(g, enumerazione ? INT64_MAX : 1000000);
        g.Progresso = &ferma;
        g.Esegui(picchetti, 0);
        if (!g.Cbuone.Vuota()) {
            state.SkipWithError("a column passed");
            break;
        }
        provate += g.ColonneProvate();
    }
    state.SetItemsProcessed(provate);
    NumeriPerColonna = 6;
}

}  // namespace

BENCHMARK(BM_GeneraDaPicchettoPerColonna)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GeneraDaPicchetto)
    ->Args({0, 20'000})
    ->Args({0, 100'000})
    ->Args({1, 20'000})
    ->Args({1, 100'000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GeneraDaPicchetto)->Name("BM_GeneraDaPicchettoSmoke")->Args({0, 500})->Args({1, 500});
