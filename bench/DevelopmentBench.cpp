// The development of a forecast by stages: the enumeration alone, the column
// test of three conditions (even/odd, sum, presence of distances), and the
// whole development into a destination that takes the bytes and keeps none;
// the estimate at 90 numbers; the development of 40 numbers into memory; the
// fast reduction inside the development. Beside each figure, its ratio to a
// bare six-deep loop applying even/odd (2 to 4 evens) and sum (150 to 400) to
// the same numbers, measured in the same run ("nudo").
#include <benchmark/benchmark.h>

#include <QIODevice>
#include <array>
#include <chrono>
#include <map>
#include <memory>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_Somme.h"
#include "core/T_GestoreListaColonne.h"
#include "system/SviluppoIntegrale.h"
#include "system/TContestoSviluppo.h"
#include "system/TStimaColonne.h"
#include "system/TSviluppo.h"

namespace {

class TSistemaBench : public T_SistemaCondizionamenti, public TContestoSviluppo {
public:
    TSistemaBench() {
        gestore.ImpostaNumeroCondizioni(26);
        gestore.Sistema = this;
    }
    T_GestoreCondizionamenti gestore;
    T_GestoreListaColonne colonne;
    bool UsaCondizionamenti() const override { return true; }
    bool UsaOrtogonale() const override { return false; }
    bool SorgenteDaPronostico() const override { return true; }
    bool ValutazioneCompletaCnd() const override { return false; }
    std::vector<uint8_t> NumeriFissi() const override { return {}; }
    void PreparaCondizionamenti() override { TContestoSviluppo::PreparaCondizionamenti(gestore); }
    using TContestoSviluppo::PreparaCondizionamenti;
    int64_t ColonneFinali() const override { return 0; }
    void ImpostaColonneFinali(int64_t) override {}
    void ImpostaCalcoloRendimento(bool) override {}
    bool Sviluppa() override { return true; }
};

// Takes every byte and keeps none.
class TDestinazioneNulla : public QIODevice {
public:
    TDestinazioneNulla() { open(QIODevice::WriteOnly); }
    int64_t byte = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 n) override {
        byte += n;
        return n;
    }
};

TCombinazione Numeri(int n) {
    uint8_t v[TCombinazione::Capacita];
    for (int i = 0; i < n; ++i) v[i] = uint8_t(i + 1);
    TCombinazione c;
    c.ImpostaDaByte(v, n);
    return c;
}

// 2 to 4 even numbers; a sum of 150 to 400; at most two pairs at distance 1.
// Which: bit 0 even/odd, bit 1 sum, bit 2 presence of distances.
void ImpostaCondizioni(T_GestoreCondizionamenti& g, unsigned quali = 7) {
    if (quali & 1) {
        auto pd = std::make_unique<T_PariDispari>(&g);
        for (int v : {2, 3, 4}) pd->TabPari->Presenza.Valori[size_t(v)].Stato = 1;
        g.ImpostaCondizione(2, std::move(pd));
    }
    if (quali & 2) {
        auto s = std::make_unique<T_Somme>(&g);
        for (int n = 1; n <= 90; ++n) s->Numeri.AggiungiNumeri({uint8_t(n)});
        T_PunteggioInt_Common& t = *s->TabSomma;
        t.Intervalli[0] = {150, 400, 1, 1};
        t.NumeroIntervalli = 1;
        g.ImpostaCondizione(1, std::move(s));
    }
    if (quali & 4) {
        auto c = std::make_unique<T_PresenzaDistanza>(&g);
        c->Distanza = 1;
        for (int v : {0, 1, 2}) c->TabDistanza->Presenza.Valori[size_t(v)] = {1, 0};
        for (int v = 0; v <= 7; ++v) c->TabDistanza->Consecutivi.Valori[size_t(v)] = {1, 0};
        g.ImpostaCondizione(3, std::move(c));
    }
}

// The bare loop over 1..n: the even count and the sum kept per level, the two
// tests, the accepted columns stored in a 1000-column buffer. Returns the
// columns examined.
int64_t CicloNudo(int n, int64_t& accettate) {
    static std::array<T_Colonna, 1000> buffer;
    int pos = 0;
    int64_t colonne = 0;
    accettate = 0;
    for (int a = 1; a <= n - 5; ++a) {
        const int pa = !(a & 1), sa = a;
        for (int b = a + 1; b <= n - 4; ++b) {
            const int pb = pa + !(b & 1), sb = sa + b;
            for (int c = b + 1; c <= n - 3; ++c) {
                const int pc = pb + !(c & 1), sc = sb + c;
                for (int d = c + 1; d <= n - 2; ++d) {
                    const int pd = pc + !(d & 1), sd = sc + d;
                    for (int e = d + 1; e <= n - 1; ++e) {
                        const int pe = pd + !(e & 1), se = sd + e;
                        colonne += n - e;
                        for (int f = e + 1; f <= n; ++f) {
                            const int pf = pe + !(f & 1), sf = se + f;
                            if (pf >= 2 && pf <= 4 && sf >= 150 && sf <= 400) {
                                buffer[size_t(pos)] = {uint8_t(a), uint8_t(b), uint8_t(c),
                                                       uint8_t(d), uint8_t(e), uint8_t(f), 0, 0};
                                ++accettate;
                                if (++pos == int(buffer.size())) {
                                    benchmark::DoNotOptimize(buffer.data());
                                    benchmark::ClobberMemory();
                                    pos = 0;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
    return colonne;
}

// Nanoseconds per column of the bare loop over n numbers, measured once per
// run (the best of three).
double NsNudo(int n) {
    static std::map<int, double> misure;
    if (auto i = misure.find(n); i != misure.end()) return i->second;
    double migliore = 1e30;
    for (int volta = 0; volta < 3; ++volta) {
        int64_t accettate = 0;
        const auto t0 = std::chrono::steady_clock::now();
        const int64_t colonne = CicloNudo(n, accettate);
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        migliore = std::min(migliore, ns / double(std::max<int64_t>(colonne, 1)));
    }
    return misure[n] = migliore;
}

// ns_colonna over the bare loop's, as a counter over the same time.
void Rapporto(benchmark::State& state, int64_t colonne, int n) {
    state.counters["nudo_ns"] = NsNudo(n);
    state.counters["rapporto_nudo"] = benchmark::Counter(double(colonne) * NsNudo(n) * 1e-9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CicloNudo(benchmark::State& state) {
    const int n = int(state.range(0));
    int64_t colonne = 0, accettate = 0;
    for (auto _ : state) colonne += CicloNudo(n, accettate);
    state.counters["ns_colonna"] =
        benchmark::Counter(double(colonne), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["accettate"] = double(accettate);
}

void BM_CicloNudoSmoke(benchmark::State& state) {
    int64_t accettate = 0;
    for (auto _ : state) benchmark::DoNotOptimize(CicloNudo(30, accettate));
}

TDatiSviluppo Dati(TSistemaBench& s, int n) {
    TDatiSviluppo d;
    d.Pronostico = Numeri(n);
    d.Colonne = &s.colonne;
    d.Gestore = &s.gestore;
    return d;
}

// Stage 2: enumeration and column test, the accepted columns only counted.
void TestColonne(benchmark::State& state, int n, unsigned quali = 7) {
    NumeriPerColonna = 6;
    TSistemaBench s;
    ImpostaCondizioni(s.gestore, quali);
    s.PreparaCondizionamenti();
    int64_t colonne = 0, accettate = 0;
    for (auto _ : state) {
        bool annullato = false;
        SviluppaIntegrale(Numeri(n), 6,
                          [&](T_Colonna& c, int) {
                              accettate += s.gestore.ColonnaAccettata(c);
                              ++colonne;
                          },
                          annullato, 0);
    }
    state.counters["ns_colonna"] =
        benchmark::Counter(double(colonne), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["accettate"] = double(accettate) / double(state.iterations());
    Rapporto(state, colonne, n);
}

// Stage 3: the whole development into a destination that keeps nothing.
void SviluppoCompleto(benchmark::State& state, int n, unsigned quali = 7, bool perNumero = true) {
    NumeriPerColonna = 6;
    TSistemaBench s;
    ImpostaCondizioni(s.gestore, quali);
    const bool prima = TSviluppo::TestPerNumero;
    TSviluppo::TestPerNumero = perNumero;
    TDestinazioneNulla nulla;
    TDatiSviluppo d = Dati(s, n);
    d.Opzioni.SviluppaInMemoria = false;
    d.Destinazione = &nulla;
    int64_t colonne = 0, accettate = 0;
    for (auto _ : state) {
        TSviluppo v(d, s);
        v.Sviluppa();
        colonne += v.Richiami;
        accettate = v.Esito().ColonneFinali;
    }
    TSviluppo::TestPerNumero = prima;
    state.counters["ns_colonna"] =
        benchmark::Counter(double(colonne), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["accettate"] = double(accettate);
    Rapporto(state, colonne, n);
}

void BM_SviluppoEnumerazione90(benchmark::State& state) {
    int64_t colonne = 0;
    for (auto _ : state) {
        bool annullato = false;
        SviluppaIntegrale(Numeri(90), 6, [&](T_Colonna& c, int) { benchmark::DoNotOptimize(c); ++colonne; }, annullato, 0);
    }
    state.counters["ns_colonna"] =
        benchmark::Counter(double(colonne), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Rapporto(state, colonne, 90);
}
void BM_SviluppoTestColonna90(benchmark::State& state) { TestColonne(state, 90); }
void BM_SviluppoCompleto90(benchmark::State& state) { SviluppoCompleto(state, 90); }
void BM_SviluppoCompletoSmoke(benchmark::State& state) { SviluppoCompleto(state, 30); }
// The bare loop's two conditions: per-number tables (1) or the column test (0).
void BM_SviluppoCompletoDue90(benchmark::State& state) { SviluppoCompleto(state, 90, 3, state.range(0) != 0); }
void BM_SviluppoCompletoDueSmoke(benchmark::State& state) { SviluppoCompleto(state, 30, 3, state.range(0) != 0); }
void BM_SviluppoTestColonnaDue90(benchmark::State& state) { TestColonne(state, 90, 3); }

// Each condition alone on every 999th column of 90 numbers: its acceptance rate.
void BM_SviluppoAccettazioneCondizioni(benchmark::State& state) {
    NumeriPerColonna = 6;
    const unsigned quale = unsigned(state.range(0));
    TSistemaBench s;
    ImpostaCondizioni(s.gestore, quale);
    s.PreparaCondizionamenti();
    int64_t esaminate = 0, accettate = 0;
    for (auto _ : state) {
        bool annullato = false;
        SviluppaIntegraleCampione(999, Numeri(90), 6, annullato, 0, [&](T_Colonna& c, int) {
            accettate += s.gestore.ColonnaAccettata(c);
            ++esaminate;
        });
    }
    state.counters["percento"] = 100.0 * double(accettate) / double(esaminate);
}

// The estimate at 90 numbers with the three conditions (623,238 samples).
void Stima(benchmark::State& state, int n) {
    NumeriPerColonna = 6;
    TSistemaBench s;
    ImpostaCondizioni(s.gestore);
    TDatiStima d{Numeri(n), TCombinazione(), &s.colonne, &s.gestore};
    int64_t stima = 0, campioni = 0;
    for (auto _ : state) {
        TStimaColonne e(d, s);
        stima = e.ExitPoll();
        campioni = e.CampioniEsaminati;
    }
    state.counters["stima"] = double(stima);
    state.counters["campioni"] = double(campioni);
}
void BM_Stima90(benchmark::State& state) { Stima(state, 90); }
void BM_StimaSmoke(benchmark::State& state) { Stima(state, 34); }

// 40 numbers into memory (3,838,380 columns): no active condition (0), or the
// even/odd condition accepting 1 to 5 evens (1).
void BM_SviluppoMemoria40(benchmark::State& state) {
    NumeriPerColonna = 6;
    TSistemaBench s;
    if (state.range(0)) {
        auto pd = std::make_unique<T_PariDispari>(&s.gestore);
        for (int v = 1; v <= 5; ++v) pd->TabPari->Presenza.Valori[size_t(v)].Stato = 1;
        s.gestore.ImpostaCondizione(2, std::move(pd));
    }
    TDatiSviluppo d = Dati(s, 40);
    int64_t finali = 0;
    for (auto _ : state) {
        TSviluppo v(d, s);
        v.Sviluppa();
        finali = v.Esito().ColonneFinali;
    }
    state.counters["colonne"] = double(finali);
}

// The fast reduction (one pass) and the minimum distance inside the development.
void Riduzione(benchmark::State& state, int n, int P, bool distanza) {
    NumeriPerColonna = 6;
    TSistemaBench s;
    TDatiSviluppo d = Dati(s, n);
    d.Opzioni.UsaAutoRiduzione = true;
    d.Opzioni.PuntiDaRidurre = P;
    d.Opzioni.CoperturaAutoRiduzione = 90;
    d.Opzioni.UsaDistanzaMinima = distanza;
    d.Opzioni.DistanzaMinima = 3;
    int64_t tenute = 0;
    for (auto _ : state) {
        TSviluppo v(d, s);
        v.Sviluppa();
        tenute = v.Esito().ColonneFinali;
    }
    state.counters["tenute"] = double(tenute);
}
void BM_RiduzioneVeloce(benchmark::State& state) { Riduzione(state, int(state.range(0)), int(state.range(1)), false); }
void BM_RiduzioneDistanza(benchmark::State& state) { Riduzione(state, int(state.range(0)), 0, true); }
void BM_RiduzioneVeloceSmoke(benchmark::State& state) { Riduzione(state, 12, 2, false); }

}  // namespace

BENCHMARK(BM_CicloNudo)->Arg(90)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CicloNudoSmoke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SviluppoCompletoDue90)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SviluppoCompletoDueSmoke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SviluppoTestColonnaDue90)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SviluppoEnumerazione90)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SviluppoTestColonna90)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SviluppoCompleto90)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SviluppoCompletoSmoke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SviluppoAccettazioneCondizioni)->Arg(1)->Arg(2)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stima90)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StimaSmoke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SviluppoMemoria40)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiduzioneVeloce)->Args({20, 1})->Args({20, 2})->Args({30, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiduzioneDistanza)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiduzioneVeloceSmoke)->Unit(benchmark::kMillisecond);
