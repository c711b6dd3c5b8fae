// The back-test of a typical method: a 10-line personal function gives Y1,
// Y2 is the most delayed number (the tables advance every draw), one
// condition, one fixed pair for 12 colpi; and the X1 sweep of ten values.
#include <benchmark/benchmark.h>

#include "core/Globali.h"
#include "core/TArchivio.h"
#include "methods/TMetodo.h"

namespace {
// Puts a generated archive in the global pointer for as long as the object lives. The member
// initializer of prima saves the old pointer before the constructor body replaces it, and the
// destructor restores it. The global points into this object, so it must not be copied or moved
// while in use.
struct TArchivioBench {
    TArchivio a;
    TArchivio* prima = ArchivioEstrazioni;
    explicit TArchivioBench(int n) {
        QDate d(1990, 1, 6);
        for (int i = 0; i < n; ++i) {
            TEstrazione e(TEstrazione::SenzaData{});
            e.Data = d;
            uint8_t numeri[6];
            int k = 0;
            // 53 and 90 have no common factor, so successive j give different numbers and the loop
            // ends. Draw 0 gets 1, 54, 17, 70, 33, 86.
            for (int j = 0; k < 6; ++j) {
                const uint8_t x = uint8_t((i * 37 + j * 53 + (i / 7) * 11) % 90 + 1);
                bool doppio = false;
                for (int h = 0; h < k; ++h) doppio |= numeri[h] == x;
                if (!doppio) numeri[k++] = x;
            }
            e.ImpostaNumeri(numeri);
            e.NumCompl = uint8_t(i % 90 + 1);
            a.Estrazioni.push_back(e);
            // The first date is a Saturday (day 6). Adding 4 days gives a Wednesday and adding 3
            // the next Saturday, so the draws alternate between the two.
            d = d.addDays(d.dayOfWeek() == 6 ? 4 : 3);
        }
        ArchivioEstrazioni = &a;
    }
    ~TArchivioBench() { ArchivioEstrazioni = prima; }
};

void Tipico(TMetodo& m, int n, bool sweep) {
    // c is a remainder from 0 to 88, with 0 replaced by 45. E1 = 40 and E2 = 49 give b = 267 and c
    // = 0, so the function returns 45 + E3.
    m.ScriptPersonale = {"Function Base", "Dim a, b, c", "a = E1 + E2", "b = a * 3", "c = b Mod 89", "If c = 0 Then",
                         "c = 45", "End If", "return c + E3", "End Function"};
    m.EspressioniSemplici[1] = sweep ? "Base() + X1(1,10)" : "Base()";
    m.EspressioniSemplici[2] = "numeroritardato(1)";
    m.UtilizzaCondizioni = true;
    m.Condizioni[1] = "E1 <> E2";
    m.TipoPronostico = 1;
    m.Ricerca.DataIniziale = 0;
    // The bounds are draw indexes, not calendar dates: n must match the size of the archive in
    // use, whose last draw is n - 1.
    m.Ricerca.DataFinale = n - 1;
    m.Gioco.NumeroDiColpi = 12;
    m.Gioco.GiocatePerColpo = 1;
    // Called after the number of colpi and of bets per colpo is set, and before a bet is fetched
    // through Giocate.
    m.RicreaGiocate();
    TGiocataMetodo& g = m.Gioco.Giocate[0]->Giocata(1);
    g.Numeri[0] = g.Numeri[1] = 1;
    g.Combinazioni = 1;
}

void BM_BackTestMetodo(benchmark::State& state) {
    const int n = int(state.range(0));
    // Declared before the method so that it is destroyed after it, keeping the global archive
    // valid throughout.
    TArchivioBench arc(n);
    TMetodo m;
    Tipico(m, n, false);
    for (auto _ : state) benchmark::DoNotOptimize(m.ElaboraMetodo());
    state.counters["colpi"] = m.ColpiGiocati;
}
BENCHMARK(BM_BackTestMetodo)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SweepMetodo(benchmark::State& state) {
    const int n = int(state.range(0));
    TArchivioBench arc(n);
    TMetodo m;
    Tipico(m, n, true);
    m.Isolato = true;  // the sweep's closing message is not shown
    for (auto _ : state) benchmark::DoNotOptimize(m.ElaboraMetodo());
}
BENCHMARK(BM_SweepMetodo)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BackTestMetodoSmoke(benchmark::State& state) {
    TArchivioBench arc(300);
    TMetodo m;
    Tipico(m, 300, false);
    for (auto _ : state) benchmark::DoNotOptimize(m.ElaboraMetodo());
}
BENCHMARK(BM_BackTestMetodoSmoke)->Unit(benchmark::kMillisecond);
}  // namespace

#include <QDir>
#include <QTemporaryDir>
#include <thread>

#include "methods/TSpoglioMultiplo.h"

namespace {
// The multiple back-test of k typical methods on the machine's cores.
void BM_SpoglioMultiplo(benchmark::State& state) {
    const int n = 10000, k = int(state.range(0));
    TArchivioBench arc(n);
    QTemporaryDir cartella;
    QStringList files;
    for (int i = 0; i < k; ++i) {
        TMetodo m;
        Tipico(m, n, false);
        // The rank cycles through 1 to 5, so with 16 methods the files 0, 5, 10 and 15 hold the
        // same expression.
        m.EspressioniSemplici[2] = QStringLiteral("numeroritardato(%1)").arg(i % 5 + 1);
        files << cartella.filePath(QStringLiteral("m%1.mse").arg(i));
        m.Salva(files.back());
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one
    // worker.
    const int lavoratori = state.range(1) > 0 ? int(state.range(1)) : int(std::max(1u, std::thread::hardware_concurrency()));
    for (auto _ : state) benchmark::DoNotOptimize(EseguiSpoglioMultiplo(files, 0, n - 1, lavoratori));
    state.counters["thread"] = lavoratori;
}
// Arguments: methods, threads (0: one per core).
BENCHMARK(BM_SpoglioMultiplo)->Args({1, 0})->Args({16, 1})->Args({16, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
