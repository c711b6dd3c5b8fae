// The script engine on the paths the program runs per column and per draw: an
// empty call, the scripted condition's loop over the column, and compiling a
// generated script.
#include "platform/script/TScriptController.h"

#include <benchmark/benchmark.h>

namespace {

// Stands in for the host program: it offers one fixed column of six numbers and no draws, so a
// script's result depends on that column alone.
class ContestoColonna : public TContestoScript {
public:
    int NumeroEstrazioni() const override { return 0; }
    bool Estrazione(int, TEstrazioneScript&) const override { return false; }
    bool EstrazioneAccettata(int) const override { return false; }
    int IndiceEstrazioneCorrente() const override { return 0; }
    int NumeriPerColonna() const override { return 6; }
    // Fills all eight bytes of the caller's array; the six numbers come first and the last two
    // bytes are zero, matching NumeriPerColonna.
    void ColonnaCorrente(uint8_t n[8]) const override {
        static const uint8_t c[8] = {4, 18, 27, 33, 61, 90, 0, 0};
        std::copy(c, c + 8, n);
    }
    bool StatisticaNumero(int, int&, int&) const override { return false; }
    bool StatisticaAmbo(int, int, int&, int&) const override { return false; }
    bool TabelleMetodi(int[91], int[91]) const override { return false; }
    void SegnalaPronosticoMultiplo() override {}
};

// Shared by all the benchmarks here. The controller is given this object's address, and being
// declared first it is destroyed after the controller.
ContestoColonna Contesto;
TScriptController Controllore;

// The interface methods are added before compiling because a script may call names it does not
// declare, as SommaColonna's does with combinazione.
void Compila(TScript& s, const char* sintassi, const QStringList& linee) {
    Controllore.ImpostaContesto(&Contesto);
    s.ImpostaSintassi(sintassi);
    s.ImpostaLinee(linee);
    Controllore.AddInterfaceMethods(s);
    // A script that does not compile ends the whole process, so the callers can go on to look up
    // and time a function.
    if (!s.Compila()) std::abort();
}

void ChiamataVuota(benchmark::State& state) {
    TScript s;
    Compila(s, "PascalScript", {"procedure Vuota;", "begin", "end;", "begin", "end."});
    // Looked up once outside the loop, so that only the call is timed.
    const int f = s.IndiceFunzione("Vuota");
    TValoreScript r;
    for (auto _ : state) {
        s.Chiama(f, nullptr, 0, r);
        benchmark::DoNotOptimize(r.i);
    }
}

void SommaColonna(benchmark::State& state) {
    TScript s;
    Compila(s, "PascalScript",
            {"function Calcola: Integer;", "var", "  i, s: Integer;", "begin", "  s := 0;",
             "  for i := 1 to lunghezzacomb do", "    s := s + combinazione(i);", "  Result := s;", "end;",
             "begin", "end."});
    const int f = s.IndiceFunzione("Calcola");
    TValoreScript r;
    for (auto _ : state) {
        s.Chiama(f, nullptr, 0, r);
        benchmark::DoNotOptimize(r.i);
    }
    // The column's numbers give 4 + 18 + 27 + 33 + 61 + 90 = 233. Only the last call's result is
    // checked, after the timing.
    if (r.i != 233) state.SkipWithError("wrong sum");
}

// 300 lines in the shape the forecast methods generate.
QStringList Script300() {
    QStringList l = {"' generated numbers script", "Function Calcola", "Dim Y1"};
    // Each turn adds five lines: 3 opening + 59 * 5 + 2 closing = 300. Both %1 in a string take
    // the same j, so j = 7 gives "Contiene(7)" and "'_errorcond7".
    for (int j = 1; j <= 59; ++j)
        l << QStringLiteral("IF Contiene(%1) AND E1 > 3 THEN '_errorcond%1").arg(j)
          << QStringLiteral("Y1=Fuori90(E1 + %1 * E2 - Vertibile(E3)) '_errorvera%1").arg(j) << "ELSE"
          << QStringLiteral("Y1=Fuori90(Diametrale(E4) + NumeriSomma(%1, 1)) '_errorfalsa%1").arg(j) << "END IF";
    l << "return \"Y1=\"+VarToStr(Y1)+\" \"" << "End Function";
    return l;
}

// The source text is built once, but each iteration makes a new TScript, so its construction,
// set-up and destruction are timed with the compile.
void Compila300Righe(benchmark::State& state) {
    const QStringList linee = Script300();
    Controllore.ImpostaContesto(&Contesto);
    for (auto _ : state) {
        TScript s;
        s.ImpostaSintassi("BasicScript");
        s.ImpostaLinee(linee);
        Controllore.AddInterfaceMethods(s);
        benchmark::DoNotOptimize(s.Compila());
    }
    state.counters["righe"] = linee.size();
}

// The initializer runs during static initialization, which registers the benchmarks without a
// macro; the returned 0 only gives the constant a value.
const int Registrati = [] {
    benchmark::RegisterBenchmark("BM_ScriptChiamataVuota", ChiamataVuota);
    benchmark::RegisterBenchmark("BM_ScriptSommaColonna", SommaColonna);
    benchmark::RegisterBenchmark("BM_ScriptCompila300Righe", Compila300Righe)->Unit(benchmark::kMillisecond);
    // The Smoke entries run the same functions with a fixed, small iteration count instead of
    // letting the library choose one by elapsed time.
    benchmark::RegisterBenchmark("BM_ScriptChiamataVuotaSmoke", ChiamataVuota)->Iterations(10);
    benchmark::RegisterBenchmark("BM_ScriptSommaColonnaSmoke", SommaColonna)->Iterations(10);
    benchmark::RegisterBenchmark("BM_ScriptCompila300RigheSmoke", Compila300Righe)->Iterations(1);
    return 0;
}();

}  // namespace
