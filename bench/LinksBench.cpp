/*
 * Times the evaluation of single conditions, the whole column test and the link counters, on
 * columns drawn before the timed loop starts. TAmbienteBench wires a condition manager to a system
 * and to the link counters, and each benchmark that needs it installs its own conditions there.
 * The loops over columns walk a prepared list and wrap at its end, adding results to a sum that is
 * handed to the optimizer afterwards. Tables are filled first and the preparing calls made last,
 * before the first column is tested.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "bench/SistemaBench.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Link_Common.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_PresenzaDistanza.h"

// Even/odd and presence-of-distances values per column, the even/odd fast
// pre-test in the column test, and the link counters' reset and verdict.
namespace {
// Random ascending columns of six numbers of 1..90, fixed seed.
std::vector<T_Colonna> ColonneCasuali(size_t quante) {
    std::mt19937 g(12345);
    std::vector<T_Colonna> v(quante);
    std::vector<uint8_t> numeri(90);
    for (int i = 0; i < 90; ++i) numeri[size_t(i)] = uint8_t(i + 1);
    for (T_Colonna& c : v) {
        // Shuffling a permutation of 1..90 and taking its head gives six different numbers without
        // a check for duplicates. The sort is needed because the draw order is random.
        std::shuffle(numeri.begin(), numeri.end(), g);
        std::copy_n(numeri.begin(), 6, c.begin());
        std::sort(c.begin(), c.begin() + 6);
    }
    return v;
}

// The manager g keeps the addresses of the sibling members link and sistema, so an object of this
// type must stay where it was built: a copy would still point into the first one.
struct TAmbienteBench {
    TSistemaBench sistema;
    T_GestoreCondizionamenti g;
    T_Link_Common link;
    TAmbienteBench() {
        // This is a global, set before the manager is configured, and it keeps the value 6 after
        // the object is gone.
        NumeriPerColonna = 6;
        g.Link = &link;
        g.Sistema = &sistema;
        link.Inizializza(&g);
        g.ImpostaNumeroCondizioni(26);
        // Slot 2 is skipped because ColonnaPariDispari takes its even/odd condition from there.
        // The other slots are set to null, so a benchmark adds just the conditions it wants to
        // time.
        for (int i = 1; i <= 26; ++i)
            if (i != 2) g.ImpostaCondizione(i, nullptr);
    }
};

void ValoriPariDispari(benchmark::State& state, size_t quante) {
    TAmbienteBench a;
    T_PariDispari c(&a.g);
    const auto colonne = ColonneCasuali(quante);
    size_t i = 0;
    int64_t somma = 0;
    for (auto _ : state) {
        int32_t p, pc, d, dc;
        c.CalcolaValori(colonne[i], true, p, pc, d, dc);
        somma += p + pc + d + dc;
        // Wrapping by comparison avoids a division in the timed loop.
        if (++i == colonne.size()) i = 0;
    }
    benchmark::DoNotOptimize(somma);
    state.SetItemsProcessed(state.iterations());
}
void BM_PariDispariValori(benchmark::State& state) { ValoriPariDispari(state, 1 << 16); }
void BM_PariDispariValoriSmoke(benchmark::State& state) { ValoriPariDispari(state, 64); }

// The place-by-place walk the table replaces, for comparison.
void BM_PariDispariCamminata(benchmark::State& state) {
    const auto colonne = ColonneCasuali(1 << 16);
    size_t i = 0;
    int64_t somma = 0;
    for (auto _ : state) {
        const T_Colonna& c = colonne[i];
        // Index 0 is even and 1 is odd. For 2 4 7 9 11 20 the counts are 3 and 3, the longest runs
        // 2 and 3, so the column adds 11 to the sum.
        int v[2] = {0, 0}, corsa[2] = {0, 0}, massimo[2] = {0, 0};
        for (int k = 0; k < NumeriPerColonna; ++k) {
            const int dispari = c[size_t(k)] & 1;
            ++v[dispari];
            ++corsa[dispari];
            // A number of one parity ends the run of the other. Without this reset the runs would
            // equal the plain counts.
            corsa[1 - dispari] = 0;
            massimo[dispari] = std::max(massimo[dispari], corsa[dispari]);
        }
        somma += v[0] + v[1] + massimo[0] + massimo[1];
        if (++i == colonne.size()) i = 0;
    }
    benchmark::DoNotOptimize(somma);
    state.SetItemsProcessed(state.iterations());
}

void BM_PresenzaDistanzaValori(benchmark::State& state) {
    TAmbienteBench a;
    T_PresenzaDistanza c(&a.g);
    const auto colonne = ColonneCasuali(1 << 16);
    size_t i = 0;
    int64_t somma = 0;
    for (auto _ : state) {
        int32_t p, cs;
        c.CalcolaValori(colonne[i], p, cs);
        somma += p + cs;
        if (++i == colonne.size()) i = 0;
    }
    benchmark::DoNotOptimize(somma);
    state.SetItemsProcessed(state.iterations());
}

// The column test with even/odd (accepting 3 evens, a third of the columns)
// and five presence-of-distances tables that accept every column: with the
// fast pre-test (range 1) and without it (range 0: a consecutive part that
// accepts every run turns it off).
void ColonnaPariDispari(benchmark::State& state, bool veloce, size_t quante) {
    TAmbienteBench a;
    auto& c = static_cast<T_PariDispari&>(*a.g.Condizione(2));
    // The cast is unchecked: it relies on slot 2 still holding the T_PariDispari that
    // TAmbienteBench leaves in place.
    c.TabPari->Presenza.Valori[3].Stato = 1;
    if (!veloce)
        for (int v = 0; v <= 6; ++v) c.TabPari->Consecutivi.Valori[size_t(v)].Stato = 1;
    // Distances 1 to 5 go into slots 10 to 14. Each table is filled before the move, since d is
    // null after it.
    for (int i = 0; i < 5; ++i) {
        auto d = std::make_unique<T_PresenzaDistanza>(&a.g);
        d->Distanza = i + 1;
        for (int v = 0; v <= 7; ++v) d->TabDistanza->Presenza.Valori[size_t(v)].Stato = 1;
        a.g.ImpostaCondizione(10 + i, std::move(d));
    }
    // Both calls come after the last change to tables and slots, so they work on the final set of
    // conditions.
    a.g.Prepara();
    a.g.AggiornaAttive();
    const auto colonne = ColonneCasuali(quante);
    size_t i = 0;
    int64_t accettate = 0;
    for (auto _ : state) {
        accettate += a.g.ColonnaAccettata(colonne[i]);
        if (++i == colonne.size()) i = 0;
    }
    benchmark::DoNotOptimize(accettate);
    state.SetItemsProcessed(state.iterations());
}
void BM_ColonnaPariDispari(benchmark::State& state) { ColonnaPariDispari(state, state.range(0) != 0, 1 << 16); }
void BM_ColonnaPariDispariSmoke(benchmark::State& state) { ColonnaPariDispari(state, true, 64); }

// One column's link work: reset, `livelli` recoveries over two letters, the
// verdict. The reset clears only what the column touched.
void LinkColonna(benchmark::State& state, int livelli) {
    TAmbienteBench a;
    auto c = std::make_unique<T_PresenzaDistanza>(&a.g);
    c->TabDistanza->Presenza.Valori[1] = {2, 1};
    c->TabDistanza->Presenza.Lettera = u'A';
    a.g.ImpostaCondizione(1, std::move(c));
    auto d = std::make_unique<T_PresenzaDistanza>(&a.g);
    d->TabDistanza->Presenza.Valori[1] = {2, 1};
    d->TabDistanza->Presenza.Lettera = u'B';
    a.g.ImpostaCondizione(3, std::move(d));
    // The letters must be assigned before this call, and the totals table filled before Prepara,
    // so that each step finds its input complete.
    a.link.AggiornaLinkUsate();
    for (int v = 0; v <= 99; ++v) a.link.ErroriAmmessiTotale->Presenza.Valori[size_t(v)].Stato = 1;
    a.link.Prepara();
    int64_t accettate = 0;
    for (auto _ : state) {
        a.link.AzzeraContatori();
        // The low bit of l picks the letter and the remaining bits the level. With livelli 4 the
        // calls are (0,1), (1,1), (0,2), (1,2); with 0 only the reset and the verdict are timed.
        for (int l = 0; l < livelli; ++l) a.link.ContaErroreLink(l & 1, 1 + (l >> 1));
        accettate += a.link.VerificaColonna();
    }
    benchmark::DoNotOptimize(accettate);
    state.SetItemsProcessed(state.iterations());
}
void BM_LinkColonna(benchmark::State& state) { LinkColonna(state, int(state.range(0))); }
void BM_LinkColonnaSmoke(benchmark::State& state) { LinkColonna(state, 2); }
}  // namespace

BENCHMARK(BM_PariDispariValori);
BENCHMARK(BM_PariDispariValoriSmoke);
BENCHMARK(BM_PariDispariCamminata);
BENCHMARK(BM_PresenzaDistanzaValori);
BENCHMARK(BM_ColonnaPariDispari)->Arg(0)->Arg(1);
BENCHMARK(BM_ColonnaPariDispariSmoke);
// The argument is shared between two letters, so 128 reaches level 64 on each.
BENCHMARK(BM_LinkColonna)->Arg(0)->Arg(2)->Arg(16)->Arg(128);
BENCHMARK(BM_LinkColonnaSmoke);
