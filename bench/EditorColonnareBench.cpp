// The column editor over a list of 1,000,000 columns ("Ordina" with its
// check, loading a file, inserting a file) and the conditions tree of a full
// quadro of 999 conditions, laid out and painted. Windows offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTableWidget>
#include <random>

#include "conditions/T_ContatoriLink.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Quadro.h"
#include "core/T_GestoreListaColonne.h"
#include "ui/TFormEditorColonnare.h"
#include "ui/TFrmAlbero.h"

namespace {
// Times the work of the column editor window and the drawing of the conditions tree without a
// visible screen. Each benchmark first makes sure the one shared QApplication exists, because the
// windows it builds need it. Seeded random columns, held in memory or written to a temporary file,
// feed the editor runs, while a generated root quadro feeds the tree runs. Preparation stays
// outside the timed stretch, either before the loop or between PauseTiming and ResumeTiming.
void ApplicazioneEditor() {
    // Static because QApplication keeps a reference to argc and uses argv for as long as it lives,
    // which is beyond this call.
    static int argc = 1;
    static char nome[] = "brivasto_bench";
    static char* argv[] = {nome, nullptr};
    // The platform is read when QApplication is constructed, so it must be set before; a value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// Columns of six distinct numbers in no particular order.
std::vector<T_Colonna> ColonneCasuali(size_t quante, unsigned seme) {
    // A fixed seed gives the same columns on every run, so timings stay comparable.
    std::mt19937 g(seme);
    std::vector<T_Colonna> v(quante);
    for (T_Colonna& c : v) {
        c = {};
        // k advances only when a number is accepted, so a repeat is drawn again. With 12, 40, 12
        // drawn, the third is refused and k stays 2.
        for (int k = 0; k < 6;) {
            const uint8_t n = uint8_t(g() % 90 + 1);
            if (std::find(c.begin(), c.begin() + k, n) != c.begin() + k) continue;
            c[size_t(k++)] = n;
        }
    }
    return v;
}

// The file dialogs answered with one file.
class TEditorBench : public TFormEditorColonnare {
public:
    QString File;

protected:
    QString ChiediFileCarica(const QString&) override { return File; }
    QString ChiediFileSalva(const QString&) override { return File; }
};

// dir must stay declared before nome, which is built from it. The file is deleted with dir, so
// this object has to outlive every load.
struct TFileColonne {
    QTemporaryDir dir;
    QString nome = dir.filePath(QStringLiteral("milione.Cmb"));
    explicit TFileColonne(size_t quante) {
        T_GestoreListaColonne l;
        for (const T_Colonna& c : ColonneCasuali(quante, 11)) l.AggiungiColonna(c);
        l.SalvaSuFile(nome);
    }
};

void BM_EditorOrdina(benchmark::State& state) {
    ApplicazioneEditor();
    const std::vector<T_Colonna> colonne = ColonneCasuali(size_t(state.range(0)), 7);
    TEditorBench f;
    for (auto _ : state) {
        state.PauseTiming();
        // The shuffled list is put back each time; otherwise later iterations would work on the
        // result of the previous Ordina.
        f.Colonne = colonne;
        f.AggiornaVista();
        state.ResumeTiming();
        f.Ordina();
        benchmark::DoNotOptimize(f.Colonne.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_EditorOrdina)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_EditorCarica(benchmark::State& state) {
    ApplicazioneEditor();
    const TFileColonne file(size_t(state.range(0)));
    TEditorBench f;
    f.File = file.nome;
    for (auto _ : state) {
        f.Carica();
        benchmark::DoNotOptimize(f.Colonne.data());
    }
    // The exact count also shows that repeated loads replace the list instead of adding to it.
    if (f.NumeroColonne() != state.range(0)) state.SkipWithError("file not loaded");
}
BENCHMARK(BM_EditorCarica)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Inserted before column 5 of a list of 1000.
void BM_EditorInserisciFile(benchmark::State& state) {
    ApplicazioneEditor();
    const TFileColonne file(size_t(state.range(0)));
    const std::vector<T_Colonna> prima = ColonneCasuali(1000, 5);
    TEditorBench f;
    f.File = file.nome;
    for (auto _ : state) {
        state.PauseTiming();
        // Back to 1000 columns, or each iteration would start from a list a million longer.
        f.Colonne = prima;
        f.AggiornaVista();
        // Table indexes start at zero, so cell 4 is column 5.
        f.Tabella->setCurrentCell(0, 4);
        state.ResumeTiming();
        f.InserisciFile();
        benchmark::DoNotOptimize(f.Colonne.data());
    }
    if (f.NumeroColonne() != state.range(0) + 1000) state.SkipWithError("file not inserted");
}
BENCHMARK(BM_EditorInserisciFile)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A full root: 999 conditions of every type, one in ten a sub-quadro of five.
struct TQuadroPieno {
    // link and g point to each other, so the object must stay where it was built. Both are
    // declared before quadro and so are destroyed after it.
    T_ContatoriLink link;
    T_GestoreCondizionamenti g;
    std::unique_ptr<T_Quadro> quadro;
    explicit TQuadroPieno(bool nomiDiversi) {
        g.Link = &link;
        link.Gestore = &g;
        quadro = std::make_unique<T_Quadro>(&g);
        T_Quadro& radice = *quadro;
        radice.Nome = QStringLiteral("Quadro Principale");
        for (int i = 0, tipo = 0; i < T_Quadro::MassimoSottocondizioni; ++i) {
            // True for i = 9, 19, up to 989: 99 sub-quadri and 900 plain conditions out of 999.
            if (i % 10 == 9) {
                auto sub = std::make_unique<T_Quadro>(&g);
                sub->Nome = QStringLiteral("Sotto Quadro %1").arg(i);
                for (int k = 0; k < 5; ++k) sub->Lista->Aggiungi(g.CreaCondizione(2));
                radice.Lista->Aggiungi(std::move(sub));
                continue;
            }
            std::unique_ptr<T_Cond_Common> c;
            while (!c) {
                // Runs through 1 to 47 and wraps, as 47 % 47 + 1 is 1. tipo carries over between
                // conditions, so the types rotate; the quadro's own code and codes that give no
                // condition are passed over.
                tipo = tipo % 47 + 1;
                if (tipo != T_Quadro::Codice) c = g.CreaCondizione(uint8_t(tipo));
            }
            if (nomiDiversi) c->Nome = QStringLiteral("%1 %2").arg(i).arg(c->Nome);
            radice.Lista->Aggiungi(std::move(c));
        }
    }
};

// Laid out and painted whole, into an image of the drawing's size.
void Disegna(TFrmAlbero& a, QImage& im) {
    a.Disegna(true);
    // The image is reallocated only when the size changes, so repeated drawings of one tree don't
    // pay for it.
    if (im.size() != a.PaintBox1->size()) im = QImage(a.PaintBox1->size(), QImage::Format_ARGB32_Premultiplied);
    a.PaintBox1->render(&im);
    benchmark::DoNotOptimize(im.constBits());
}

// The shown tree redrawn.
void BM_AlberoQuadroPieno(benchmark::State& state) {
    ApplicazioneEditor();
    TQuadroPieno q(false);
    TFrmAlbero a(nullptr);
    a.ImpostaOggetto(q.quadro.get(), q.quadro.get());
    a.show();
    QImage im;
    // One untimed drawing first, so the loop measures only redraws.
    Disegna(a, im);
    for (auto _ : state) Disegna(a, im);
    state.counters["scatole"] = double(a.Lista.size());
    a.hide();
}
BENCHMARK(BM_AlberoQuadroPieno)->Unit(benchmark::kMillisecond);

// The first drawing of a new window, every name a different one.
void BM_AlberoQuadroPienoPrimoDisegno(benchmark::State& state) {
    ApplicazioneEditor();
    TQuadroPieno q(true);
    QImage im;
    {
        TFrmAlbero a(nullptr);  // the fonts loaded once
        a.ImpostaOggetto(q.quadro.get(), q.quadro.get());
        Disegna(a, im);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto a = std::make_unique<TFrmAlbero>(nullptr);
        a->ImpostaOggetto(q.quadro.get(), q.quadro.get());
        a->show();
        state.ResumeTiming();
        Disegna(*a, im);
        // Destroying the window is not timed; the timer must run again before the iteration ends,
        // since the next one begins by pausing it.
        state.PauseTiming();
        a.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AlberoQuadroPienoPrimoDisegno)->Unit(benchmark::kMillisecond);
}  // namespace
