// The ranking of condition scores walked over an archive: after every draw the
// entries are ranked by their best IC (taken once per entry) and compared with
// the ranking before.
#include <benchmark/benchmark.h>

#include <random>

#include "conditions/TGestoreClassificaPt.h"
#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Punteggio_Common.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/T_FrequenzeRitardi.h"

namespace {
// Three tables of values 0..6, each fed the count of the draw's numbers in
// one residue class.
class CondizioneTre : public T_Cond_Common {
public:
    // The type, 1 to 12 in this benchmark, also shifts the residue counted below, so the
    // conditions do not all count the same numbers.
    CondizioneTre(T_GestoreCondizionamenti_Common* g, uint8_t tipo) : T_Cond_Common(g) {
        Tipo = tipo;
        for (int k = 0; k < 3; ++k)
            tabelle[k] = std::make_unique<T_Punteggio_Common>(0, 6, 6, QString::number(k), true, nullptr, g);
    }
    // The first step resets the statistics and hands the list the addresses of tables and counters
    // that this object owns; the condition must therefore outlive the list's use of them. Every
    // step, the first included, then adds the draw at indice as one event per table.
    void PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t) override {
        if (primo)
            for (int k = 0; k < 3; ++k) {
                stat[k].Inizializza(6);
                lista.Aggiungi(this, tabelle[k].get(), &stat[k]);
            }
        const TEstrazione& e = ArchivioEstrazioni->Estrazioni[size_t(indice)];
        for (int k = 0; k < 3; ++k) {
            int n = 0;
            // Adds 1 for each number n with (n + Tipo) divisible by k + 2. With Tipo 1 and the
            // draw 1 2 3 4 5 6, k = 0 counts 1, 3 and 5 and records the event (3, 3); k = 2 counts
            // only 3 and records (1, 5).
            for (int j = 0; j < 6; ++j) n += (e.Comb[size_t(j)] + Tipo) % (k + 2) == 0;
            stat[k].AggiungiEvento(n, 6 - n, true);
        }
    }
    std::unique_ptr<T_Punteggio_Common> tabelle[3];
    T_FrequenzeRitardi stat[3];
};

void BM_Classifica(benchmark::State& state) {
    TArchivio archivio;
    std::mt19937 g(5);
    for (int i = 0; i < state.range(0); ++i) {
        TEstrazione d(TEstrazione::SenzaData{});
        for (int j = 0; j < 6; ++j) d.Comb[size_t(j)] = uint8_t(1 + g() % 90);
        archivio.Estrazioni.push_back(d);
    }
    // The conditions read the draws through the global pointer, so it is aimed at the local
    // archive here and put back at the end, before that archive is destroyed.
    TArchivio* prima = ArchivioEstrazioni;
    ArchivioEstrazioni = &archivio;
    T_GestoreCondizionamenti gestore;
    TGestoreClassificaPt c(&gestore);
    std::array<bool, 12> scelte{};
    for (int j = 0; j < 12; ++j) {
        c.ListaCondPtr[size_t(j)] = std::make_unique<CondizioneTre>(&gestore, uint8_t(j + 1));
        scelte[size_t(j)] = true;
    }
    c.UsaConsecutivi = true;
    for (auto _ : state) benchmark::DoNotOptimize(c.CreaListaPunteggi(scelte, true));
    // Read after the loop, so it reports the number of entries left by the last ranking.
    state.counters["voci"] = double(c.ClassificaPunteggi.Count());
    ArchivioEstrazioni = prima;
}
}  // namespace

BENCHMARK(BM_Classifica)->Name("Classifica/10000estrazioni")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Classifica)->Name("ClassificaSmoke")->Arg(50)->Unit(benchmark::kMillisecond);
