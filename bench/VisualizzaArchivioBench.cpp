// The archive viewer's refresh: every condition field of 10,000 draws, the
// scripted condition a ten-line script; and the model painting one screen of
// rows out of them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include "ArchivioCasuale.h"
#include "conditions/TContestoScriptProgramma.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Personalizzata.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "platform/script/TScriptController.h"
#include "statistics/TValoriArchivio.h"
#include "statistics/windows/TFormvisArchivio.h"

namespace {
// Static storage keeps the address given to ScriptController valid after a benchmark's environment
// has been destroyed.
TContestoScriptProgramma Contesto;

// The program's archive and a manager whose condition 24 holds the script,
// for the life of one benchmark.
struct TAmbienteVisualizza {
    std::unique_ptr<TArchivio> archivio;
    // This initialiser runs before the constructor body replaces the global, so it holds the
    // earlier archive for the destructor to put back.
    TArchivio* prima = ArchivioEstrazioni;
    T_GestoreCondizionamenti gestore;
    explicit TAmbienteVisualizza(int estrazioni) : archivio(ArchivioCasuale(estrazioni)) {
        NumeriPerColonna = 6;
        ArchivioEstrazioni = archivio.get();
        ScriptController->ImpostaContesto(&Contesto);
        // The slots are made before ImpostaCondizione fills one of them with the script.
        gestore.ImpostaNumeroCondizioni(26);
        auto p = std::make_unique<T_Personalizzata>(&gestore);
        // The script adds up the even numbers of a combination: 1, 14, 27, 40, 53, 66 gives 14 +
        // 40 + 66 = 120, and Mod 1000 leaves that unchanged.
        p->ScriptBasic = {"Function Calcola", "  Dim i, s", "  s = 0", "  For i = 1 To lunghezzacomb",
                          "    If combinazione(i) Mod 2 = 0 Then", "      s = s + combinazione(i)", "    End If",
                          "  Next", "  return s Mod 1000", "End Function"};
        gestore.ImpostaCondizione(T_Personalizzata::Codice, std::move(p));
    }
    ~TAmbienteVisualizza() { ArchivioEstrazioni = prima; }
};

void Aggiorna(benchmark::State& state) {
    TAmbienteVisualizza a(int(state.range(0)));
    TValoriArchivio v(&a.gestore);
    // Without a running script the refresh would be timed with less work. The error marks the run
    // as failed, and the loop below then makes no passes.
    if (!v.UsaPersonalizzata) state.SkipWithError("the script does not run");
    for (auto _ : state) {
        v.Aggiorna(false);
        benchmark::DoNotOptimize(v.Valore(v.Righe() - 1, 0));
    }
    // Counts draws as items, so the report shows draws refreshed per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One screen: the texts of 40 rows of every column, as a paint asks for them.
void SchermataGriglia(benchmark::State& state) {
    // QApplication keeps referring to argc and argv for as long as it exists, hence the static
    // storage.
    static int argc = 1;
    static char nome[] = "brivasto_bench";
    static char* argv[] = {nome, nullptr};
    // Must come before the QApplication is constructed, since the platform plugin is chosen there;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created at most once and not deleted, so repeated runs of the benchmark share the same
    // instance.
    if (!QApplication::instance()) new QApplication(argc, argv);
    TAmbienteVisualizza a(int(state.range(0)));
    TValoriArchivio v(&a.gestore);
    v.Aggiorna(false);
    TModelloArchivio m(v);
    m.EvidenziaEsatti = m.EvidenziaErrati = true;
    int primo = 0;
    for (auto _ : state) {
        for (int r = primo; r < primo + 40; ++r)
            for (int c = 0; c < m.columnCount(); ++c) {
                const QModelIndex i = m.index(r, c);
                benchmark::DoNotOptimize(m.data(i, Qt::DisplayRole));
                benchmark::DoNotOptimize(m.data(i, Qt::BackgroundRole));
            }
        // Moves one screen down and wraps before the rows run out. With 10,000 rows primo goes 0,
        // 40, up to 9920, then 9960 % 9960 = 0. The table must have more than 40 rows, or the
        // divisor would not be positive.
        primo = (primo + 40) % (v.Righe() - 40);
    }
}
}  // namespace

BENCHMARK(Aggiorna)->Name("BM_AggiornaVisualizzaArchivio")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Aggiorna)->Name("BM_AggiornaVisualizzaArchivioSmoke")->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(SchermataGriglia)->Name("BM_SchermataVisualizzaArchivio")->Arg(10000)->Unit(benchmark::kMicrosecond);
