// The evaluation behind the editors' "Analisi": the condition accumulated over
// every column the forecast develops into (enumeration, link reset,
// AccumulaColonna with both accumulators), reported in ns per column; an
// empty condition gives the evaluation's own share. Also the loop over a
// column file. 40 numbers: 3,838,380 columns; 90: 622,614,630 (not in the
// smoke run, which uses 12 numbers).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <ctime>
#include <functional>
#include <memory>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Link_Common.h"
#include "conditions/T_PunteggioInt.h"
#include "conditions/T_Quadro.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/T_Somme.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TGestorePicchetti.h"
#include "statistics/TGestoreGrDati.h"
#include "system/T_Sistema.h"

namespace {
// The thread's processor time: the machine may be shared.
double SecondiCpu() {
    timespec t{};
    // This clock advances only with the calling thread, so work handed to other threads would not
    // appear in the figure.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// ns per column of processor time over the whole run.
void NsPerColonna(benchmark::State& state, double secondi, int64_t colonne) {
    // With no columns the counter is 0 instead of a division by zero. For example, 2 seconds over
    // 4,000,000 columns give 500 ns.
    state.counters["ns/colonna"] = colonne > 0 ? secondi * 1e9 / double(colonne) : 0.0;
}

void AccettaTutto(T_Punteggio_Common& t) {
    // The loop includes Max itself, so both tables need Max + 1 entries.
    for (int v = 0; v <= t.Max; ++v) t.Presenza.Valori[size_t(v)] = t.Consecutivi.Valori[size_t(v)] = {1, 0};
}

// The globals an evaluation reads, for the time of one benchmark.
struct TAmbiente {
    TArchivio archivio;
    TGestorePicchetti picchetti;
    T_Link_Common link;
    T_GestoreCondizionamenti gestore;
    std::unique_ptr<T_Sistema> sistema;
    explicit TAmbiente(int numeri) {
        for (int i = 0; i < 50; ++i) {
            TEstrazione e;
            uint8_t n[6];
            // The steps k * 13 reach 65 at most, so the six numbers of a draw never repeat. Draw 0
            // is 1, 14, 27, 40, 53, 66; draw 4 wraps and yields 29, 42, 55, 68, 81, 4, which is
            // why the sort follows.
            for (int k = 0; k < 6; ++k) n[k] = uint8_t(1 + (i * 7 + k * 13) % 90);
            std::sort(n, n + 6);
            e.ImpostaNumeri(n);
            archivio.Estrazioni.push_back(e);
        }
        ArchivioEstrazioni = &archivio;
        GestorePicchetti = &picchetti;
        NumeriPerColonna = 6;
        gestore.Link = &link;
        link.Inizializza(&gestore);
        GestoreCondizionamenti = &gestore;
        GestoreLink = &link;
        // Held by pointer so that its constructor runs here, after the globals are set; a plain
        // member would be constructed before this body starts.
        sistema = std::make_unique<T_Sistema>();
        SistemaCorrente = sistema.get();
        for (int n = 1; n <= numeri; ++n) sistema->Pronostico.AggiungiNumeri({uint8_t(n)});
        sistema->Sorgente.Provenienza = T_Sorgente::spPronostico;
    }
    ~TAmbiente() {
        // The destructor body runs before the members are destroyed, so no global is left pointing
        // at an object that is already gone.
        SistemaCorrente = nullptr;
        GestoreCondizionamenti = nullptr;
        GestoreLink = nullptr;
        GestorePicchetti = nullptr;
        ArchivioEstrazioni = nullptr;
    }
};

using TFabbrica = std::function<std::unique_ptr<T_Cond_Common>(T_GestoreCondizionamenti&)>;

std::unique_ptr<T_Cond_Common> Tipo(T_GestoreCondizionamenti& g, uint8_t tipo) {
    std::unique_ptr<T_Cond_Common> c = g.CreaCondizione(tipo);
    // Only the repetitions condition needs more than the factory gives: the three distances to
    // look back and a table filled over its whole range. For other types the cast yields null and
    // the condition is returned as made.
    if (auto* r = dynamic_cast<T_Ripetizioni*>(c.get())) {
        r->Concorsi = {1, 2, 3};
        AccettaTutto(*r->TabRipetizioni);
    }
    return c;
}

void Valuta(benchmark::State& state, const TFabbrica& fabbrica) {
    TAmbiente amb(int(state.range(0)));
    // Declared after amb and therefore destroyed before it, so the condition never outlives the
    // manager it was made with.
    std::unique_ptr<T_Cond_Common> c = fabbrica(amb.gestore);
    int64_t colonne = 0;
    const double inizio = SecondiCpu();
    for (auto _ : state) {
        // A new object for each pass; its count of columns is added to the total that divides the
        // processor time.
        TGestoreGrDati d;
        d.EsaminaColonneSistema(*c, "A");
        colonne += d.ColonneAnalizzate;
    }
    NsPerColonna(state, SecondiCpu() - inizio, colonne);
}

// Nothing accumulated: what the evaluation itself costs.
class TVuota : public T_Cond_Common {
public:
    TVuota() : T_Cond_Common(nullptr) { Tipo = 200; }
};

void Registra(const char* nome, const TFabbrica& f, bool a90 = false) {
    // The factory is captured by value because the benchmark runs long after Registra has
    // returned, when the reference f would no longer be valid. Iterations(1) holds for the whole
    // registration, so the optional run with 90 numbers is also a single pass.
    auto* b = benchmark::RegisterBenchmark((std::string("BM_Valutazione/") + nome).c_str(),
                                           [f](benchmark::State& s) { Valuta(s, f); });
    b->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1);
    if (a90) b->Arg(90);
    // Twelve numbers make only 924 columns of six, so the library is left to choose the number of
    // iterations.
    benchmark::RegisterBenchmark((std::string("BM_ValutazioneSmoke/") + nome).c_str(),
                                 [f](benchmark::State& s) { Valuta(s, f); })
        ->Arg(12);
}

// The constant exists for its initialiser, which registers the benchmarks during static
// initialisation, as the BENCHMARK macro does for the others.
const bool registrati = [] {
    Registra("Vuota", [](auto&) { return std::make_unique<TVuota>(); }, true);
    Registra("PariDispari", [](auto& g) { return Tipo(g, 2); }, true);
    Registra("Baricentri", [](auto& g) { return Tipo(g, 3); });
    Registra("Somma", [](auto& g) { return Tipo(g, 42); });
    Registra("Ripetizioni3Distanze", [](auto& g) { return Tipo(g, 47); });
    Registra("QuadroDiTre", [](auto& g) {
        std::unique_ptr<T_Cond_Common> q = Tipo(g, T_Quadro::Codice);
        // The cast is unchecked and relies on the factory making a T_Quadro for this code. The
        // three inner conditions come from the same manager and are handed over to the list.
        auto& quadro = static_cast<T_Quadro&>(*q);
        for (uint8_t t : {2, 3, 4}) quadro.Lista->Aggiungi(g.CreaCondizione(t));
        return q;
    });
    return true;
}();

// The file loop over columns held in memory.
void BM_FileColonne(benchmark::State& state) {
    TAmbiente amb(12);
    const int64_t n = state.range(0);
    // Each column takes 8 bytes: six numbers, then two bytes left at zero. Column 0 holds 1, 8,
    // 15, 22, 29, 36, and 10,000,000 columns take 80,000,000 bytes.
    QByteArray dati(int(n * 8), char(0));
    for (int64_t i = 0; i < n; ++i)
        for (int k = 0; k < 6; ++k) dati[int(i * 8 + k)] = char(1 + (i + k * 7) % 90);
    TVuota c;
    int64_t colonne = 0;
    const double inizio = SecondiCpu();
    for (auto _ : state) {
        // A new buffer over the same bytes starts reading at position 0, so every pass covers the
        // whole data without copying it.
        QBuffer b(&dati);
        b.open(QIODevice::ReadOnly);
        TGestoreGrDati d;
        d.ScorriFileColonne(b, c, nullptr);
        colonne += d.ColonneAnalizzate;
    }
    NsPerColonna(state, SecondiCpu() - inizio, colonne);
}
BENCHMARK(BM_FileColonne)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FileColonne)->Name("BM_FileColonneSmoke")->Arg(1000);
}  // namespace
