// The column test of each condition type over every column of six of a
// forecast of n numbers (40: 3,838,380 columns), with score tables that accept
// every value, so each column meets every table of the type. The "Smoke"
// variants run a 12-number forecast.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "conditions/ColonnaCorrente.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_ContatoriLink.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_NumeroDiCifre.h"
#include "conditions/T_NumeroDiSequenze.h"
#include "conditions/T_Posizioni.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/T_Ritardi_IC.h"
#include "conditions/T_SegniConsecutivi.h"
#include "conditions/T_Simmetrie.h"
#include "conditions/T_Somme.h"
#include "conditions/T_Specchi.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TGestorePicchetti.h"

namespace {
// Entries run from 0 to Max inclusive, so the bound is <= and both arrays need at least Max + 1
// places. Each value gets the same plain acceptance in Presenza and Consecutivi, so neither half
// of the table turns a column away.
void AccettaTutto(T_Punteggio& t) {
    for (int v = 0; v <= t.Max; ++v) t.Presenza.Valori[size_t(v)] = t.Consecutivi.Valori[size_t(v)] = {1, 0};
}
// An interval table is opened with one range far wider than any sum of six numbers up to 90.
// NumeroIntervalli must be set along with it, since it says how many entries of Intervalli count.
void AccettaTutto(T_PunteggioInt& t) {
    t.Intervalli[0] = {-1e9, 1e9, 1, 1};
    t.NumeroIntervalli = 1;
}

// A small archive for the types that read draws.
struct TArchivioBench {
    TArchivio archivio;
    TArchivioBench() {
        for (int i = 0; i < 50; ++i) {
            TEstrazione e;
            uint8_t n[6];
            // The offsets k * 13 run from 0 to 65, so the six numbers of a draw are distinct and
            // lie in 1..90. Draw 0 is 1, 14, 27, 40, 53, 66.
            for (int k = 0; k < 6; ++k) n[k] = uint8_t(1 + (i * 7 + k * 13) % 90);
            // From draw 4 on the modulo can wrap and break the ascending order: draw 4 comes out
            // as 29, 42, 55, 68, 81, 4.
            std::sort(n, n + 6);
            e.ImpostaNumeri(n);
            archivio.Estrazioni.push_back(e);
        }
        // The global points into this object, so it must stay in place while a condition may read
        // draws; the destructor clears the pointer.
        ArchivioEstrazioni = &archivio;
    }
    ~TArchivioBench() { ArchivioEstrazioni = nullptr; }
};

using TFabbrica = std::function<std::unique_ptr<T_Cond_Common>(T_GestoreCondizionamenti&)>;

// The globals, the archive and the link are in place before the factory runs, because a condition
// receives the manager in its constructor. The archive is declared first and so is destroyed last,
// after the condition.
void TestTipo(benchmark::State& state, const TFabbrica& fabbrica) {
    NumeriPerColonna = 6;
    TArchivioBench arc;
    TGestorePicchetti picchetti;
    GestorePicchetti = &picchetti;
    T_ContatoriLink link;
    T_GestoreCondizionamenti g;
    g.Link = &link;
    link.Gestore = &g;
    std::unique_ptr<T_Cond_Common> c = fabbrica(g);
    // Preparation follows the factory, which has filled the tables by then, and stays outside the
    // timed loop.
    c->Prepara();
    const int n = int(state.range(0));
    int64_t colonne = 0, accettate = 0;
    for (auto _ : state) {
        // VerificaColonna takes no argument: the column reaches it through this global, which the
        // loops overwrite in place.
        T_Colonna& col = ColonnaCorrente;
        col = {};
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                for (int d = b + 1; d <= n; ++d)
                    for (int e = d + 1; e <= n; ++e)
                        for (int f = e + 1; f <= n; ++f)
                            for (int h = f + 1; h <= n; ++h) {
                                // Strictly increasing indices give each combination once, in
                                // ascending order: 924 columns for n = 12. The last two of the
                                // eight places stay zero.
                                col = {uint8_t(a), uint8_t(b), uint8_t(d), uint8_t(e), uint8_t(f), uint8_t(h), 0, 0};
                                accettate += c->VerificaColonna();
                                ++colonne;
                            }
    }
    benchmark::DoNotOptimize(accettate);
    GestorePicchetti = nullptr;
    // Rate and invert together turn the count into time per column: 3,838,380 columns in 38.4 ms
    // show as about 10 ns.
    state.counters["colonne"] = benchmark::Counter(double(colonne), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Builds the concrete type so that `imposta` can reach its own tables, then hands it over as the
// base pointer TestTipo works with.
template <typename C>
std::unique_ptr<T_Cond_Common> Con(T_GestoreCondizionamenti& g, const std::function<void(C&)>& imposta) {
    auto c = std::make_unique<C>(&g);
    imposta(*c);
    return c;
}

void Registra(const char* nome, const TFabbrica& f) {
    // The factory is captured by value, since the benchmark runs long after Registra has returned.
    // Each run calls it again and so gets a fresh condition.
    benchmark::RegisterBenchmark((std::string("BM_TestColonna/") + nome).c_str(),
                                 [f](benchmark::State& s) { TestTipo(s, f); })
        ->Arg(40)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_TestColonnaSmoke/") + nome).c_str(),
                                 [f](benchmark::State& s) { TestTipo(s, f); })
        ->Arg(12);
}

// Initialising this constant is what registers the benchmarks, before main starts; the value
// itself carries nothing.
const bool registrati = [] {
    Registra("Vortice", [](auto& g) {
        return Con<T_BlackHall>(g, [](T_BlackHall& c) {
            for (T_Punteggio* t : {c.TabPosizioneDiretto.get(), c.TabBracciDiretto.get(), c.TabPosizioneInverso.get(),
                                   c.TabBracciInverso.get()})
                AccettaTutto(*t);
        });
    });
    Registra("Simmetrie", [](auto& g) {
        return Con<T_Simmetrie>(g, [](T_Simmetrie& c) {
            AccettaTutto(*c.TabDirette);
            AccettaTutto(*c.TabInverse);
            AccettaTutto(*c.TabTotali);
        });
    });
    Registra("Interruzioni", [](auto& g) {
        return Con<T_Interruzioni>(g, [](T_Interruzioni& c) {
            AccettaTutto(*c.TabGlobali);
            AccettaTutto(*c.TabPari);
            AccettaTutto(*c.TabDispari);
        });
    });
    Registra("Sequenze", [](auto& g) {
        return Con<T_NumeroDiSequenze>(g, [](T_NumeroDiSequenze& c) {
            for (int L = 1; L <= 4; ++L) AccettaTutto(c.Tabella(L));
        });
    });
    Registra("Specchi", [](auto& g) { return Con<T_Specchi>(g, [](T_Specchi& c) { AccettaTutto(*c.TabSpecchi); }); });
    Registra("Cifre", [](auto& g) { return Con<T_NumeroDiCifre>(g, [](T_NumeroDiCifre& c) { AccettaTutto(*c.TabCifre); }); });
    Registra("SegniConsecutivi", [](auto& g) {
        return Con<T_SegniConsecutivi>(g, [](T_SegniConsecutivi& c) {
            AccettaTutto(*c.TabSegni);
            AccettaTutto(*c.TabConsecutivita);
        });
    });
    Registra("Posizioni", [](auto& g) {
        return Con<T_Posizioni>(g, [](T_Posizioni& c) {
            // No score table is opened here: acceptance is set through the positions, all enabled,
            // and the numbers in play, all 90.
            c.Posizioni.fill(true);
            for (int n = 1; n <= 90; ++n) c.NumeriInGioco.AggiungiNumeri({uint8_t(n)});
        });
    });
    Registra("Ripetizioni3Distanze", [](auto& g) {
        return Con<T_Ripetizioni>(g, [](T_Ripetizioni& c) {
            AccettaTutto(*c.TabRipetizioni);
            c.Concorsi = {1, 2, 3};
        });
    });
    Registra("RipetizioniSegniSomma", [](auto& g) {
        return Con<T_Ripetizioni>(g, [](T_Ripetizioni& c) {
            // The same class as above in another mode: with Variante and Somma set, it is TabSomma
            // that is opened and not TabRipetizioni.
            AccettaTutto(*c.TabSomma);
            c.Variante = 1;
            c.Somma = true;
            c.Concorsi = {1, 2, 3};
        });
    });
    Registra("RitardiIC", [](auto& g) {
        return Con<T_Ritardi_IC>(g, [](T_Ritardi_IC& c) {
            AccettaTutto(*c.TabSommaRitardi);
            AccettaTutto(*c.TabSommaIC);
        });
    });
    Registra("SommaVeloce", [](auto& g) {
        return Con<T_Somme>(g, [](T_Somme& c) {
            for (int n = 1; n <= 90; ++n) c.Numeri.AggiungiNumeri({uint8_t(n)});
            AccettaTutto(*c.TabSomma);
        });
    });
    Registra("SommaPicchettoFigura", [](auto& g) {
        return Con<T_Somme>(g, [](T_Somme& c) {
            // One number in three is chosen: 1, 4, 7 up to 88. Of a 40-number forecast 14 are
            // chosen, so columns differ in how many they hold, and 2, 3, 5, 6, 8, 9 holds none.
            for (int n = 1; n <= 90; n += 3) c.Numeri.AggiungiNumeri({uint8_t(n)});
            c.UsaPicchetto = true;
            c.UsaFigura = true;
            AccettaTutto(*c.TabFigura);
        });
    });
    return true;
}();
}  // namespace
