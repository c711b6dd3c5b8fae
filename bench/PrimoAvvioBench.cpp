// The first start's installation of the shipped matrices into a fresh home,
// which a start in a warm home does not do.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/PrimoAvvio.h"

namespace {

void BM_InstallaMatriciIniziali(benchmark::State& state) {
    // The shipped files lie beside the program, which an application finds.
    static int argc = 1;
    static char nome[] = "brivasto_bench";
    static char* argv[] = {nome, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QApplication::instance()) new QApplication(argc, argv);
    int64_t file = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir casa;
        const QString cartella = casa.path() + QStringLiteral("/Matrici");
        state.ResumeTiming();
        if (!InstallaMatriciIniziali(cartella)) {
            state.SkipWithError("the shipped matrices are not installed beside the program");
            return;
        }
        state.PauseTiming();
        file = QDir(cartella).entryList(QDir::Files).size();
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
        QTemporaryDir casa;
        state.ResumeTiming();
        for (const QString& f : file) QFile::copy(sorgente.filePath(f), casa.filePath(f));
    }
}

}  // namespace

BENCHMARK(BM_InstallaMatriciIniziali)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CopiaMatriciUnaAUna)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
