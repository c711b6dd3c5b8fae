// A start in a fresh home beside one in a warm home, and the first start's
// installation of the shipped matrices, which a start in a warm home does not do.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "core/Globali.h"
#include "core/PrimoAvvio.h"
#include "core/TArchivio.h"
#include "platform/CasaPrivata.h"
#include "system/GestoriGlobali.h"

namespace {

void ApplicazioneDelBench() {
    static int argc = 1;
    static char nome[] = "brivasto_bench";
    static char* argv[] = {nome, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// What the program does before its main window can be used: the folders, the
// shipped data installed when missing and the global managers with the
// archive loaded, the current system made.
bool Avvia() {
    if (!InizializzaProgramma()) return false;
    CreaGestoriGlobali();
    CreaSistemaCorrente();
    return true;
}

void Chiudi() {
    DistruggiSistemaCorrente();
    DistruggiGestoriGlobali();
    FinalizzaProgramma();
}

// A start in a fresh home (arg 1: every folder made, the shipped archive,
// background, formations and matrices installed) against one in a home a start
// has filled already (arg 0). Run the two one after the other, e.g. with
// --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true.
void BM_Avvio(benchmark::State& state) {
    const bool nuova = state.range(0) != 0;
    ApplicazioneDelBench();
    const QByteArray ambiente[] = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_DATA_HOME"),
                                   qgetenv("XDG_CACHE_HOME"), qgetenv("XDG_DOCUMENTS_DIR")};
    const QString corrente = QDir::currentPath();
    QTemporaryDir calda;
    int64_t estrazioni = 0;
    if (!nuova) {
        UsaCasaPrivata(calda.path());
        if (!Avvia()) {
            state.SkipWithError("the start cannot make its folders");
            return;
        }
        Chiudi();
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<QTemporaryDir> casa;
        if (nuova) casa.emplace();
        UsaCasaPrivata(nuova ? casa->path() : calda.path());
        state.ResumeTiming();
        const bool ok = Avvia();
        state.PauseTiming();
        estrazioni = ok && ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0;
        // The shut-down, with whatever the start left to finish, and the
        // fresh home's removal are not timed.
        if (ok) Chiudi();
        casa.reset();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the start cannot make its folders");
            break;
        }
    }
    state.counters["estrazioni"] = double(estrazioni);
    const char* nomi[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"};
    for (int i = 0; i < 5; ++i) qputenv(nomi[i], ambiente[i]);
    QDir::setCurrent(corrente);
}

void BM_InstallaMatriciIniziali(benchmark::State& state) {
    // The shipped files lie beside the program, which an application finds.
    ApplicazioneDelBench();
    int64_t file = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<QTemporaryDir> casa(std::in_place);
        const QString cartella = casa->path() + QStringLiteral("/Matrici");
        state.ResumeTiming();
        if (!InstallaMatriciIniziali(cartella)) {
            state.SkipWithError("the shipped matrices are not installed beside the program");
            return;
        }
        state.PauseTiming();
        file = QDir(cartella).entryList(QDir::Files).size();
        casa.reset();  // the removal is not timed
        state.ResumeTiming();
    }
    state.counters["file"] = double(file);
}

// Beside it, the same files copied one by one with QFile::copy (a temporary
// file, a sync and a rename each), as the installation did before.
void BM_CopiaMatriciUnaAUna(benchmark::State& state) {
    const QDir sorgente(CartellaDatiProgramma() + QStringLiteral("/Matrici"));
    const QStringList file = sorgente.entryList(QDir::Files, QDir::Name);
    if (file.isEmpty()) {
        state.SkipWithError("the shipped matrices are not installed beside the program");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<QTemporaryDir> casa(std::in_place);
        state.ResumeTiming();
        for (const QString& f : file) QFile::copy(sorgente.filePath(f), casa->filePath(f));
        state.PauseTiming();
        casa.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_Avvio)->ArgName("casa_nuova")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_InstallaMatriciIniziali)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CopiaMatriciUnaAUna)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
