#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "bench/SistemaBench.h"
#include "conditions/T_ContatoriLink.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_Punteggio.h"

// The column test of a 40-number forecast against N active score tables that
// accept every column, so each column meets every table.
namespace {
// A condition whose values are read off the column's first two numbers: what
// the engine and the score table cost, without a condition's own computation.
class TCondizioneMinima : public T_Cond_Common {
public:
    explicit TCondizioneMinima(T_GestoreCondizionamenti_Common* g)
        : T_Cond_Common(g), Tabella(0, 7, 6, "t", true, g->Link, g) {}
    T_Punteggio Tabella;
    bool VerificaColonna() override { return Tabella.ValoreAccettato(ColonnaCorrente[0] & 7, ColonnaCorrente[1] & 3); }
    bool Prepara() override {
        Tabella.AggiornaAttiva(Abilitata);
        return Attiva = Tabella.Attivo;
    }
};

// Every `passo`-th column of six of the numbers 1..n, in lexicographic order,
// so that the sample spreads over the whole development.
std::vector<T_Colonna> Colonne(int n, size_t quante, size_t passo) {
    std::vector<T_Colonna> v;
    v.reserve(quante);
    int p[6] = {1, 2, 3, 4, 5, 6};
    for (size_t indice = 0; v.size() < quante; ++indice) {
        if (indice % passo == 0) {
            T_Colonna c{};
            for (int k = 0; k < 6; ++k) c[size_t(k)] = uint8_t(p[k]);
            v.push_back(c);
        }
        int k = 5;
        while (k >= 0 && p[k] == n - 5 + k) --k;
        if (k < 0) break;
        ++p[k];
        for (int m = k + 1; m < 6; ++m) p[m] = p[m - 1] + 1;
    }
    return v;
}

template <typename C>
void TestColonna(benchmark::State& state, int tabelle, size_t quante) {
    NumeriPerColonna = 6;
    T_ContatoriLink link;
    TSistemaBench sistema;
    T_GestoreCondizionamenti g;
    g.Link = &link;
    g.Sistema = &sistema;
    link.Gestore = &g;
    g.ImpostaNumeroCondizioni(26);
    for (int i = 0; i < tabelle; ++i) {
        auto c = std::make_unique<C>(&g);
        T_Punteggio_Common* t = nullptr;
        if constexpr (std::is_same_v<C, T_PresenzaDistanza>) {
            c->Distanza = 1 + i;
            t = c->TabDistanza.get();
        } else {
            t = &c->Tabella;
        }
        for (int v = 0; v <= 7; ++v) t->Presenza.Valori[size_t(v)] = {1, 0};
        t->Consecutivi.Valori[0] = {1, 0};
        t->Consecutivi.Valori[1] = {1, 0};
        t->Consecutivi.Valori[2] = {1, 0};
        t->Consecutivi.Valori[3] = {2, 1};  // a recovery, so the link counters take part
        g.ImpostaCondizione(i + 1, std::move(c));
    }
    g.Prepara();
    g.AggiornaAttive();
    const std::vector<T_Colonna> colonne = Colonne(40, quante, quante > 1000 ? 57 : 1);
    size_t i = 0;
    int64_t accettate = 0;
    for (auto _ : state) {
        accettate += g.ColonnaAccettata(colonne[i]);
        if (++i == colonne.size()) i = 0;
    }
    benchmark::DoNotOptimize(accettate);
    state.SetItemsProcessed(state.iterations());
    state.counters["tabelle"] = tabelle;
}

// Presence of distances: the condition's values and its table.
void BM_ColonnaAccettata(benchmark::State& state) {
    TestColonna<T_PresenzaDistanza>(state, int(state.range(0)), 1 << 16);
}
// The engine and the table alone.
void BM_ColonnaAccettataMotore(benchmark::State& state) {
    TestColonna<TCondizioneMinima>(state, int(state.range(0)), 1 << 16);
}
void BM_ColonnaAccettataSmoke(benchmark::State& state) { TestColonna<T_PresenzaDistanza>(state, 3, 100); }
}  // namespace

BENCHMARK(BM_ColonnaAccettata)->Arg(0)->Arg(3)->Arg(10);
BENCHMARK(BM_ColonnaAccettataMotore)->Arg(3)->Arg(10);
BENCHMARK(BM_ColonnaAccettataSmoke);
