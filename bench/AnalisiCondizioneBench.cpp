// The refresh of the condition analysis windows on a button: five series of
// 1000 values (the scripted condition's 0..999) over 10,000 draws and columns.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "conditions/T_Cond_Common.h"
#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"
#include "statistics/TGestoreGrDati.h"
#include "statistics/windows/FinestreAnalisiCondizione.h"

namespace {
// QApplication keeps a reference to argc and uses argv for as long as it lives, so both are static
// and outlast this call. Both benchmarks call this function and the library may run each several
// times; the instance test makes the application once per process. The platform variable must be
// set before the constructor, which reads it to choose the window system.
void ApplicazioneAnalisi() {
    static int argc = 1;
    static char nome[] = "brivasto_bench";
    static char* argv[] = {nome, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// The events come from a linear congruential generator, so a seed repeats the same statistic in
// every run. Both values are reduced to 0..999, the range set up by Inizializza(999); the second
// is taken from the bits above the tenth.
std::unique_ptr<T_FrequenzeRitardi> Statistica(int eventi, int seme) {
    auto s = std::make_unique<T_FrequenzeRitardi>();
    s->Inizializza(999);
    uint32_t x = uint32_t(seme);
    for (int i = 0; i < eventi; ++i) {
        x = x * 1664525u + 1013904223u;
        s->AggiungiEvento(int32_t(x % 1000), int32_t((x >> 10) % 1000), true);
    }
    return s;
}

// Serie is filled from index 1, not 0. The seeds s, s + 10, s + 20 and s + 30 give 1..5, 11..15,
// 21..25 and 31..35, so no two statistics are fed from the same seed.
void Riempi(TGestoreGrDati& d) {
    NumeriPerColonna = 6;
    d.NumeroSerie = 5;
    d.Completato = true;
    d.ColonneAnalizzate = 10000;
    for (int s = 1; s <= 5; ++s) {
        TSerieGrDati& h = d.Serie[size_t(s)];
        h.ImpostaNome("Serie " + QString::number(s));
        h.TabellaPunti = std::make_unique<T_Punteggio_Common>(0, 999, 6, QString(), true, nullptr, nullptr);
        h.TabellaIntervalli = std::make_unique<T_PunteggioInt_Common>(QString(), nullptr, nullptr);
        for (int v = 0; v <= 999; ++v) h.Etichette << QString::number(v);
        h.StatArchivio = Statistica(10000, s);
        h.StatIntegrale = Statistica(10000, s + 10);
        h.StatSingola = Statistica(5000, s + 20);
        h.StatMemoria = Statistica(2000, s + 30);
    }
}

// The form only points at d, so d and c are declared before it and outlive it. Filling the series
// stays outside the timed loop.
void BM_AggiornaAndamentoStorico(benchmark::State& state) {
    ApplicazioneAnalisi();
    TGestoreGrDati d;
    Riempi(d);
    T_Cond_Common c(nullptr);
    TFrmArchivio f;
    f.GrDati = &d;
    f.ImpostaOggetto(c);
    for (auto _ : state) f.Aggiorna();
}
BENCHMARK(BM_AggiornaAndamentoStorico)->Unit(benchmark::kMillisecond);

void BM_AggiornaAnalisiColonnare(benchmark::State& state) {
    ApplicazioneAnalisi();
    TGestoreGrDati d;
    Riempi(d);
    T_Cond_Common c(nullptr);
    TFrmAnalisiCf f;
    f.GrDati = &d;
    f.ImpostaOggetto(c);
    for (auto _ : state) f.Aggiorna();
}
BENCHMARK(BM_AggiornaAnalisiColonnare)->Unit(benchmark::kMillisecond);
}  // namespace
