// Loading the draws archive at start-up: about 10,000 draws from the page cache.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/StringaRiservata.h"
#include "core/TArchivio.h"

namespace {
// Builds the archive as the bytes of its file, one record after the other. The first
// NumeroEstrazioniStoriche draws use the short record and the later ones the extended record, so
// buf has the size of the larger one.
QByteArray ArchivioSintetico(int n) {
    QByteArray dati;
    uint8_t buf[TEstrazione::DimensioneEstesa];
    for (int i = 0; i < n; ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        // Historic draws are a week apart; later ones count from day 7 * 6451 in steps of three
        // days, so i = 6453 falls 6 days after that day.
        e.Data = QDate(1939, 1, 7).addDays(i < TArchivio::NumeroEstrazioniStoriche ? 7 * i : 7 * 6451 + 3 * (i - 6451));
        e.Numero = uint8_t(i % 150 + 1);
        // The first number runs over 61..90 and cannot meet the fixed 20..60, so the six stay
        // distinct for every i.
        const uint8_t numeri[6] = {uint8_t(61 + i % 30), 20, 30, 40, 50, 60};
        e.ImpostaNumeri(numeri);
        const bool estesa = i >= TArchivio::NumeroEstrazioniStoriche;
        e.InMemoria(buf, estesa);
        dati.append(reinterpret_cast<const char*>(buf), TEstrazione::DimensioneRecord(estesa));
    }
    return dati;
}

// The file is written and closed before the loop, so only the load is timed, each time into the
// same archive object.
void BM_CaricaArchivio(benchmark::State& state) {
    QTemporaryDir cartella;
    QFile f(cartella.path() + "/" + NomeFileArchivioEstrazioni);
    f.open(QIODevice::WriteOnly);
    f.write(ArchivioSintetico(int(state.range(0))));
    f.close();
    TArchivio a;
    for (auto _ : state) benchmark::DoNotOptimize(a.Carica(cartella.path()));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// The archive is filled straight from memory, so no file has to exist before the timed saves.
void BM_SalvaArchivio(benchmark::State& state) {
    QTemporaryDir cartella;
    TArchivio a;
    a.CaricaDaDati(ArchivioSintetico(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(a.Salva(cartella.path()));
}
}  // namespace

BENCHMARK(BM_CaricaArchivio)->Arg(10'000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SalvaArchivio)->Arg(10'000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CaricaArchivio)->Name("BM_CaricaArchivioSmoke")->Arg(7'000);
