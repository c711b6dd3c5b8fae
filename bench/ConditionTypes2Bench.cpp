/*
 * Measures how fast single conditions test columns, one benchmark for each condition type, plus
 * scripted conditions and the twins-between value. Factories paired with names build each
 * condition only when its benchmark runs, inside a manager made for that run; the common loop then
 * prepares it and tests it on a fixed sample of columns. The column travels through the global
 * ColonnaCorrente, and the column length, the installed formations and the script context are
 * global too, so each run sets those it needs before testing. Registration happens during static
 * initialisation, with a large sample for measuring and a small smoke sample for each entry.
 */
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "conditions/ColonnaCorrente.h"
#include "conditions/T_Baricentri.h"
#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_CombinazioneSpeciale.h"
#include "conditions/T_ContatoriLink.h"
#include "conditions/T_DistanzeGlobali.h"
#include "conditions/T_DistanzeParticolari.h"
#include "conditions/T_GemelliTra.h"
#include "conditions/TContestoScriptProgramma.h"
#include "conditions/TEsameTraLink.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreListaRE.h"
#include "conditions/T_NumeriConsecutivi.h"
#include "conditions/T_Personalizzata.h"
#include "conditions/T_Quadro.h"
#include "conditions/T_Resti.h"
#include "conditions/T_Sequela.h"
#include "core/Globali.h"
#include "core/TElementoFormazione.h"
#include "core/TFormazione.h"
#include "core/TGestoreFormazioni.h"
#include "platform/script/TScriptController.h"

// The column test of one condition of each type over a sample of the columns
// of a 40-number forecast, with tables that accept every value so that each
// column meets all of them.
namespace {
// Walks the ascending six-number combinations of 1..40 in lexicographic order and keeps one in 57,
// so the sample spreads over the forecast instead of staying near its start. There are 3,838,380
// combinations, which yield at most 67,340 columns; the largest request here, 65,536, fits. A
// larger one would return fewer columns than asked.
std::vector<T_Colonna> Colonne(size_t quante) {
    std::vector<T_Colonna> v;
    v.reserve(quante);
    int p[6] = {1, 2, 3, 4, 5, 6};
    for (size_t indice = 0; v.size() < quante; ++indice) {
        if (indice % 57 == 0) {
            T_Colonna c{};
            for (int k = 0; k < 6; ++k) c[size_t(k)] = uint8_t(p[k]);
            v.push_back(c);
        }
        // Finds the rightmost number that can still grow: position k can reach 35 + k. From 1 2 3
        // 4 5 40 the last is at its limit, so k = 4 becomes 6 and the tail restarts after it,
        // giving 1 2 3 4 6 7.
        int k = 5;
        while (k >= 0 && p[k] == 40 - 5 + k) --k;
        // No number can grow after 35 36 37 38 39 40, the last combination.
        if (k < 0) break;
        ++p[k];
        for (int m = k + 1; m < 6; ++m) p[m] = p[m - 1] + 1;
    }
    return v;
}

// Switches the table on and marks each value from 0 to Max, both ends included, as accepted. The
// consecutive values are touched only in tables built with them.
void AccettaTutto(T_Punteggio_Common& t) {
    t.Presenza.Usata = true;
    for (int v = 0; v <= t.Max; ++v) t.Presenza.Valori[size_t(v)].Stato = 1;
    if (t.ConConsecutivi) {
        t.Consecutivi.Usata = true;
        for (int v = 0; v <= t.Max; ++v) t.Consecutivi.Valori[size_t(v)].Stato = 1;
    }
}

using TCrea = std::function<std::unique_ptr<T_Cond_Common>(T_GestoreCondizionamenti&)>;

// The nine tens (1-10 .. 81-90) as one formation, installed as the program's.
void FormazioneDecine() {
    // Static, because the global pointer set below goes on referring to it after the return. The
    // factory runs again for each measurement, and the empty test keeps the formation from being
    // inserted twice.
    static TGestoreFormazioni formazioni;
    if (formazioni.Formazioni.empty()) {
        auto f = std::make_unique<TFormazione>();
        f->Nome = QStringLiteral("Decine");
        for (int d = 0; d < 9; ++d) {
            auto e = std::make_unique<TElementoFormazione>();
            e->Nome = QString::number(d + 1);
            uint8_t n[10];
            // Element d holds d * 10 + 1 to d * 10 + 10, so d = 8 gives 81..90.
            for (int k = 0; k < 10; ++k) n[k] = uint8_t(d * 10 + k + 1);
            e->Combinazione.ImpostaDaByte(n, 10);
            f->Elementi.push_back(std::move(e));
        }
        formazioni.InserisciFormazione(std::move(f));
    }
    GestoreFormazioni = &formazioni;
}

// Adds three remainder conditions made for the same manager g; the list takes ownership of each.
void AggiungiResti(T_GestoreCondizionamenti& g, T_GestoreListaCondizioni_Common& lista) {
    for (int d : {3, 5, 7}) {
        auto r = std::make_unique<T_Resti>(&g);
        r->Divisore = d;
        AccettaTutto(*r->TabResto);
        lista.Aggiungi(std::move(r));
    }
}

// Manager and link counters point at each other and are joined before the factory runs, since the
// condition is built on g. Being declared last of the three, the condition is destroyed before the
// manager and the counters it may refer to. Prepara comes before the first test and outside the
// timing.
void TestColonna(benchmark::State& state, const TCrea& crea, size_t quante) {
    NumeriPerColonna = 6;
    T_ContatoriLink link;
    T_GestoreCondizionamenti g;
    g.Link = &link;
    link.Gestore = &g;
    auto c = crea(g);
    c->Prepara();
    const std::vector<T_Colonna> colonne = Colonne(quante);
    for (auto _ : state) {
        int accettate = 0;
        for (const T_Colonna& col : colonne) {
            // VerificaColonna takes no argument: it tests whatever column the global holds, so
            // this copy is part of the measured cost.
            ColonnaCorrente = col;
            accettate += c->VerificaColonna();
        }
        benchmark::DoNotOptimize(accettate);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(colonne.size()));
}

// Builds a condition of type C on g, lets imposta set it up while its concrete type is still
// known, and returns it as the base type. Callers name C explicitly, because it cannot be deduced
// from a lambda.
template <typename C>
std::unique_ptr<T_Cond_Common> Con(T_GestoreCondizionamenti& g, const std::function<void(C&)>& imposta,
                                   std::initializer_list<T_Punteggio_Common* C::*> = {}) {
    auto c = std::make_unique<C>(&g);
    imposta(*c);
    return c;
}

// The table is built once and holds factories, not conditions, so nothing is created until
// TestColonna calls an entry with its own manager. The names become the last part of the benchmark
// names.
const std::vector<std::pair<const char*, TCrea>>& Tipi() {
    static const std::vector<std::pair<const char*, TCrea>> tipi = {
        {"Sequela1", [](auto& g) {
             return Con<T_Sequela>(g, [](T_Sequela& s) {
                 s.Lunghezza = 2;
                 s.Sequela = {1, 1};
                 AccettaTutto(*s.TabPresenze);
             });
         }},
        {"Sequela4", [](auto& g) {
             return Con<T_Sequela>(g, [](T_Sequela& s) {
                 s.TipoSequela = 4;
                 s.Lunghezza = 3;
                 AccettaTutto(*s.TabPresenze);
             });
         }},
        {"Sequela5", [](auto& g) {
             return Con<T_Sequela>(g, [](T_Sequela& s) {
                 s.TipoSequela = 5;
                 s.Lunghezza = 3;
                 AccettaTutto(*s.TabPresenze);
             });
         }},
        {"DistanzeGlobali", [](auto& g) {
             return Con<T_DistanzeGlobali>(g, [](T_DistanzeGlobali& d) {
                 AccettaTutto(*d.TabMinima);
                 AccettaTutto(*d.TabMassima);
                 AccettaTutto(*d.TabTotale);
             });
         }},
        {"Baricentri", [](auto& g) {
             return Con<T_Baricentri>(g, [](T_Baricentri& b) {
                 AccettaTutto(*b.TabTutti);
                 AccettaTutto(*b.TabPari);
                 AccettaTutto(*b.TabDispari);
             });
         }},
        {"NumeriConsecutivi", [](auto& g) {
             return Con<T_NumeriConsecutivi>(g, [](T_NumeriConsecutivi& n) { AccettaTutto(*n.TabConsecutivita); });
         }},
        {"Resti", [](auto& g) { return Con<T_Resti>(g, [](T_Resti& r) { AccettaTutto(*r.TabResto); }); }},
        {"DistanzeSpecifiche", [](auto& g) {
             return Con<T_DistanzeParticolari>(g, [](T_DistanzeParticolari& d) { AccettaTutto(*d.TabDistanza); });
         }},
        // Every element of a formation ("TUTTE"): nine tests of ten numbers per column.
        {"CombinazioneSpecialeTutte", [](auto& g) {
             // The condition below refers to the formation by name, so the formation is installed
             // first.
             FormazioneDecine();
             return Con<T_CombinazioneSpeciale>(g, [](T_CombinazioneSpeciale& c) {
                 c.NomeFormazione = QStringLiteral("Decine");
                 c.NomeElemento = QStringLiteral("TUTTE");
                 AccettaTutto(*c.TabPresenze);
             });
         }},
        // Groups of three remainders (divisors 3, 5, 7): a list condition and a quadro in AND.
        {"ListaResti3", [](auto& g) {
             // Capturing g by reference is enough here: Con calls the inner lambda before it
             // returns.
             return Con<T_GestoreListaRE>(g, [&g](T_GestoreListaRE& l) { AggiungiResti(g, *l.Lista); });
         }},
        {"Quadro3", [](auto& g) {
             return Con<T_Quadro>(g, [&g](T_Quadro& q) {
                 AggiungiResti(g, *q.Lista);
                 AccettaTutto(*q.TabAccettate);
             });
         }},
        {"ColonnaFiltro", [](auto& g) {
             return Con<T_ColonnaFiltro>(g, [](T_ColonnaFiltro& f) {
                 f.Combinazione.ImpostaDaByte({1, 5, 9, 13, 17, 21, 25, 29, 33, 37});
                 AccettaTutto(*f.TabPresenze);
             });
         }},
    };
    return tipi;
}

// The scripted condition reads the column through the program's context.
TContestoScriptProgramma Contesto;

// The returned factory keeps its own copy of the script text. The context is set inside the
// factory, so the script controller is used when the benchmark runs and not during the static
// initialisation that calls this function.
TCrea Personalizzata(QStringList testo) {
    return [testo](T_GestoreCondizionamenti& g) {
        ScriptController->ImpostaContesto(&Contesto);
        return Con<T_Personalizzata>(g, [&](T_Personalizzata& p) {
            p.ScriptBasic = testo;
            AccettaTutto(*p.TabPunti);
        });
    };
}

// The twins-between value of each column, with the examination of the
// group's tables made once for the scan (as the scans do) or once per column.
void GemelliTra(benchmark::State& state, bool esameUnaVolta, size_t quante) {
    NumeriPerColonna = 6;
    T_ContatoriLink link;
    T_GestoreCondizionamenti g;
    g.Link = &link;
    link.Gestore = &g;
    g.ImpostaNumeroCondizioni(26);
    // Ten remainder conditions go into scattered slots with the divisors 5 + i, from 6 for slot 1
    // to 18 for slot 13.
    for (int i : {1, 3, 4, 5, 6, 7, 8, 11, 12, 13}) {
        auto r = std::make_unique<T_Resti>(&g);
        r->Divisore = 5 + i;
        AccettaTutto(*r->TabResto);
        // The same group number is given to the twins condition and to the examination below; the
        // three must agree for these tables to be the ones examined.
        r->TabResto->Presenza.GruppoTra = 2;
        g.ImpostaCondizione(i, std::move(r));
    }
    auto gt = std::make_unique<T_GemelliTra>(&g);
    gt->GruppoTra = 2;
    gt->PunteggioScelto = 3;
    AccettaTutto(*gt->TabGemelli);
    // The manager takes ownership in the next statement and leaves gt empty, so the plain pointer
    // is kept for the loop.
    T_GemelliTra* gemelli = gt.get();
    g.ImpostaCondizione(25, std::move(gt));
    // Slots without a condition return null and are skipped. The conditions are prepared first,
    // then the active ones refreshed, and only then is the group examined.
    for (int i = 1; i <= 26; ++i)
        if (T_Cond_Common* c = g.Condizione(i)) c->Prepara();
    g.AggiornaAttive();
    TEsameTraLink esame;
    esame.Esamina(g, false, 2, u'A');
    const std::vector<T_Colonna> colonne = Colonne(quante);
    for (auto _ : state) {
        int64_t somma = 0;
        // A set pointer makes the condition use the examination made above; null leaves it to
        // examine the group for each column.
        gemelli->Esame = esameUnaVolta ? &esame : nullptr;
        for (const T_Colonna& col : colonne) {
            int32_t v = 0;
            gemelli->CalcolaValori(col, v);
            somma += v;
        }
        benchmark::DoNotOptimize(somma);
    }
    // The condition lives in g, which is destroyed after esame, so the pointer is cleared before
    // it would refer to a destroyed object.
    gemelli->Esame = nullptr;
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(colonne.size()));
}

// Initialising this constant registers the benchmarks before main starts; its value serves no
// other purpose. It stands after Contesto, which is therefore already built.
const bool registrati = [] {
    benchmark::RegisterBenchmark("BM_GemelliTra/EsameUnaVolta", [](benchmark::State& s) { GemelliTra(s, true, 8192); });
    benchmark::RegisterBenchmark("BM_GemelliTra/EsamePerColonna",
                                 [](benchmark::State& s) { GemelliTra(s, false, 8192); });
    benchmark::RegisterBenchmark("BM_GemelliTraSmoke", [](benchmark::State& s) { GemelliTra(s, true, 16); });
    // The first script only returns, so it shows the bare cost of a script call. The second adds
    // up the even numbers of the column: 1 2 3 4 5 6 gives 2 + 4 + 6 = 12. The remainder by 1000
    // keeps the result in 0..999.
    const std::pair<const char*, TCrea> script[] = {
        {"Ritorna0", Personalizzata({"Function Calcola", "  return 0", "End Function"})},
        {"DieciRighe", Personalizzata({"Function Calcola", "  Dim i, s", "  s = 0",
                                       "  For i = 1 To lunghezzacomb", "    If combinazione(i) Mod 2 = 0 Then",
                                       "      s = s + combinazione(i)", "    End If", "  Next",
                                       "  return s Mod 1000", "End Function"})},
    };
    for (const auto& [nome, crea] : script) {
        // The lambdas run long after this array is gone, so they capture a copy of the factory.
        // The copy also has a plain name, as a structured binding cannot be captured before C++20.
        // The benchmark name may be a temporary, because the library stores its own copy.
        const TCrea f = crea;
        benchmark::RegisterBenchmark((std::string("BM_TestColonna/Personalizzata") + nome).c_str(),
                                     [f](benchmark::State& s) { TestColonna(s, f, 4096); });
        benchmark::RegisterBenchmark((std::string("BM_TestColonnaSmoke/Personalizzata") + nome).c_str(),
                                     [f](benchmark::State& s) { TestColonna(s, f, 16); });
    }
    // The built-in types take 65,536 columns against 4,096 for the scripts. The rates remain
    // comparable, since TestColonna reports items processed from the actual number of columns.
    for (const auto& [nome, crea] : Tipi()) {
        const TCrea f = crea;
        benchmark::RegisterBenchmark((std::string("BM_TestColonna/") + nome).c_str(),
                                     [f](benchmark::State& s) { TestColonna(s, f, 65536); });
        benchmark::RegisterBenchmark((std::string("BM_TestColonnaSmoke/") + nome).c_str(),
                                     [f](benchmark::State& s) { TestColonna(s, f, 64); });
    }
    return true;
}();
}  // namespace
