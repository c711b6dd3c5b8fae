// A 400 MB download from a loopback server as fast as it sends, with a
// length, without one (to the close) and in chunks of 256 KiB: the bytes go
// nowhere, so what is timed is the HTTP layer. Counters: MB/s, the most the
// download held of the answer at once (TenutoMassimo_MB) and how far the
// process's resident memory rose above its start (RSS_MB).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>

#include "core/TScaricamento.h"
#include "tests/ui/ServerVeloce.h"

namespace {
constexpr qint64 MB = qint64(1) << 20;
constexpr qint64 Corpo = 400 * MB;

void App() {
    static int argc = 1;
    static char nome[] = "brivasto_bench";
    static char* argv[] = {nome, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// The process's resident bytes now.
qint64 Residente() {
    long pagine = 0, residenti = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pagine, &residenti) != 2) residenti = 0;
        std::fclose(f);
    }
    return qint64(residenti) * sysconf(_SC_PAGESIZE);
}

void BM_Scarica400MB(benchmark::State& state) {
    App();
    const auto forma = TServerVeloce::TForma(state.range(0));
    TServerVeloce server(Corpo, forma);
    if (!server.Pronto()) return state.SkipWithError("no loopback server");
    qint64 tenuto = 0, crescita = 0;
    for (auto _ : state) {
        TScaricamento rete;
        const qint64 base = Residente();
        qint64 massimo = base, ricevuti = 0;
        rete.Blocco = [&](qint64 fatti, qint64) {
            ricevuti = fatti;
            massimo = std::max(massimo, Residente());
        };
        QString errore;
        const auto esito =
            rete.Scarica(server.Url("/x"), [](const QByteArray&) { return true; }, &errore, -1);
        if (esito != TScaricamento::Riuscito || ricevuti != Corpo)
            return state.SkipWithError(("download failed: " + errore).toStdString().c_str());
        tenuto = std::max(tenuto, rete.TenutoMassimo());
        crescita = std::max(crescita, massimo - base);
    }
    state.counters["MB/s"] = benchmark::Counter(double(state.iterations() * Corpo) / MB, benchmark::Counter::kIsRate);
    state.counters["TenutoMassimo_MB"] = double(tenuto) / MB;
    state.counters["RSS_MB"] = double(crescita) / MB;
}
}  // namespace

BENCHMARK(BM_Scarica400MB)
    ->ArgName("forma")  // 0 with a length, 1 to the close, 2 in chunks
    ->Arg(TServerVeloce::ConLunghezza)
    ->Arg(TServerVeloce::AllaChiusura)
    ->Arg(TServerVeloce::APezzi)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
