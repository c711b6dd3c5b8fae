// The development of a forecast by stages: the enumeration alone, the column
// test of three conditions (even/odd, sum, presence of distances), and the
// whole development into a destination that takes the bytes and keeps none;
// the estimate at 90 numbers; the development of 40 numbers into memory; the
// fast reduction inside the development. Beside each figure, its ratios to a
// bare six-deep loop applying even/odd (2 to 4 evens) and sum (150 to 400) to
// the same numbers ("nudo") and to a strong loop built for this processor
// ("forte"), both timed in the same rounds as the program (Rapporti.h).
#include <benchmark/benchmark.h>

#include <QIODevice>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "conditions/T_Baricentri.h"
#include "conditions/T_CondizionatoreMultiplo.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_GestoreListaPD.h"
#include "conditions/T_GestoreListaSO.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "conditions/T_NumeriConsecutivi.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Quadro.h"
#include "conditions/T_Resti.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_Somme.h"
#include "core/Processore.h"
#include "core/T_GestoreListaColonne.h"
#include "system/SviluppoIntegrale.h"
#include "system/TContestoSviluppo.h"
#include "system/TStimaColonne.h"
#include "system/TSviluppo.h"

#include "Rapporti.h"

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

// The conditions as the program holds them, set as their editors leave them:
// bit 0 even/odd (slot 2) accepting 2 to 4 evens; bit 1 an item of the sums
// list (slot 1) over all the numbers ("Tutti"), sum 150 to 400 (or the
// bounds given); bit 2 an item of the presences-of-distances list (slot 21),
// distance 1, at most two such pairs.
void ImpostaCondizioni(T_GestoreCondizionamenti& g, unsigned quali = 7, int sommaMin = 150, int sommaMax = 400) {
    if (quali & 1) {
        auto& pd = dynamic_cast<T_PariDispari&>(*g.Condizione(T_PariDispari::Codice));
        for (int v : {2, 3, 4}) pd.TabPari->Presenza.Valori[size_t(v)].Stato = 1;
    }
    if (quali & 2) {
        std::unique_ptr<T_Cond_Common> c = g.CreaElemento(T_GestoreListaSO::Codice);
        auto& s = dynamic_cast<T_Somme&>(*c);
        for (int n = 1; n <= 90; ++n) s.Numeri.AggiungiNumeri({uint8_t(n)});
        T_PunteggioInt_Common& t = *s.TabSomma;
        t.Intervalli[0] = {double(sommaMin), double(sommaMax), 1, 1};
        t.NumeroIntervalli = 1;
        dynamic_cast<T_CondizionatoreMultiplo&>(*g.Condizione(T_GestoreListaSO::Codice)).Lista->Aggiungi(std::move(c));
    }
    if (quali & 4) {
        std::unique_ptr<T_Cond_Common> c = g.CreaElemento(T_GestoreListaPD::Codice);
        auto& d = dynamic_cast<T_PresenzaDistanza&>(*c);
        d.Distanza = 1;
        for (int v : {0, 1, 2}) d.TabDistanza->Presenza.Valori[size_t(v)] = {1, 0};
        dynamic_cast<T_CondizionatoreMultiplo&>(*g.Condizione(T_GestoreListaPD::Codice)).Lista->Aggiungi(std::move(c));
    }
}

// The bare loop over 1..n: the even count and the sum kept per level, the two
// tests, the accepted columns stored in a 1000-column buffer that goes, full
// and at the end, to `d`. Returns the columns examined. With `fili` > 1, only
// the pairs of first numbers whose index is `filo` modulo `fili`.
int64_t CicloNudo(int n, int64_t& accettate, TDestinazioneNulla& destinazione, int fili = 1, int filo = 0) {
    std::array<T_Colonna, 1000> buffer;
    int pos = 0;
    int64_t colonne = 0;
    int coppia = 0;
    accettate = 0;
    for (int a = 1; a <= n - 5; ++a) {
        const int pa = !(a & 1), sa = a;
        for (int b = a + 1; b <= n - 4; ++b) {
            if (coppia++ % fili != filo) continue;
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
                                    destinazione.write(reinterpret_cast<const char*>(buffer.data()),
                                                       qint64(sizeof buffer));
                                    pos = 0;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    destinazione.write(reinterpret_cast<const char*>(buffer.data()), qint64(pos) * qint64(sizeof(T_Colonna)));
    return colonne;
}

// The strong loop, the yardstick of the development: per level the sum and
// the even count of the prefix; the last place's accepted numbers, a run of
// consecutive numbers or of one parity, counted in closed form and written
// as columns into a buffer four at a time with vector stores, the buffer
// going to `d` once it holds 4,096 columns or more, and at the end. The same
// columns, in the same order, as the bare loop.
using TQuattro = uint64_t __attribute__((vector_size(32)));
[[gnu::always_inline]] inline int64_t CorpoForte(int n, int64_t& accettate, TDestinazioneNulla& destinazione,
                                                 int fili, int filo) {
    constexpr int Capienza = 4096;
    alignas(32) uint64_t buffer[Capienza + 128];  // a run of at most 90, and 3 past it
    int pos = 0;
    int64_t colonne = 0, conto = 0;
    int coppia = 0;
    const uint64_t uno = uint64_t(1) << 40;
    for (int a = 1; a <= n - 5; ++a) {
        const int pa = !(a & 1), sa = a;
        for (int b = a + 1; b <= n - 4; ++b) {
            if (coppia++ % fili != filo) continue;
            const int pb = pa + !(b & 1), sb = sa + b;
            for (int c = b + 1; c <= n - 3; ++c) {
                const int pc = pb + !(c & 1), sc = sb + c;
                for (int d = c + 1; d <= n - 2; ++d) {
                    const int pd = pc + !(d & 1), sd = sc + d;
                    const uint64_t pref4 = uint64_t(a) | uint64_t(b) << 8 | uint64_t(c) << 16 | uint64_t(d) << 24;
                    for (int e = d + 1; e <= n - 1; ++e) {
                        const int pe = pd + !(e & 1), se = sd + e;
                        colonne += n - e;
                        // Evens of the column 2 to 4: any last number with 2
                        // or 3 in the prefix, an even one with 1, an odd one with 4.
                        if (pe < 1 || pe > 4) continue;
                        int lo = std::max(e + 1, 150 - se), hi = std::min(n, 400 - se);
                        int passo = 1;
                        if (pe == 1 || pe == 4) {
                            const int resto = pe == 1 ? 0 : 1;  // the parity wanted
                            if ((lo & 1) != resto) ++lo;
                            if ((hi & 1) != resto) --hi;
                            passo = 2;
                        }
                        if (lo > hi) continue;
                        const int k = (hi - lo) / passo + 1;
                        conto += k;
                        const uint64_t base = pref4 | uint64_t(e) << 32 | uint64_t(lo) << 40;
                        const uint64_t salto = uno * uint64_t(passo);
                        TQuattro v = {base, base + salto, base + 2 * salto, base + 3 * salto};
                        const TQuattro avanti = {4 * salto, 4 * salto, 4 * salto, 4 * salto};
                        for (int i = 0; i < k; i += 4) {
                            std::memcpy(&buffer[pos + i], &v, sizeof v);
                            v += avanti;
                        }
                        pos += k;
                        if (pos >= Capienza) {
                            destinazione.write(reinterpret_cast<const char*>(buffer), qint64(pos) * 8);
                            pos = 0;
                        }
                    }
                }
            }
        }
    }
    destinazione.write(reinterpret_cast<const char*>(buffer), qint64(pos) * 8);
    accettate = conto;
    return colonne;
}
int64_t CicloForteGenerico(int n, int64_t& accettate, TDestinazioneNulla& d, int fili, int filo) {
    return CorpoForte(n, accettate, d, fili, filo);
}
[[gnu::target("avx2")]] int64_t CicloForteAvx2(int n, int64_t& accettate, TDestinazioneNulla& d, int fili,
                                               int filo) {
    return CorpoForte(n, accettate, d, fili, filo);
}
// Built for the processor: the AVX2 body where the processor has it.
int64_t CicloForte(int n, int64_t& accettate, TDestinazioneNulla& d, int fili = 1, int filo = 0) {
    static const bool avx2 = processore::Avx2();
    return avx2 ? CicloForteAvx2(n, accettate, d, fili, filo) : CicloForteGenerico(n, accettate, d, fili, filo);
}

// A loop on `fili` threads at once, each into a destination of its own:
// what the machine gives of parallel work with no joining. Returns the
// columns examined, the accepted in `accettate`, the columns delivered to
// the destinations in `consegnate`.
template <class CICLO>
int64_t InParallelo(CICLO&& ciclo, int n, int fili, int64_t& accettate, int64_t& consegnate) {
    std::vector<std::thread> t;
    std::vector<int64_t> colonne(size_t(fili), 0), prese(size_t(fili), 0);
    std::unique_ptr<TDestinazioneNulla[]> destinazioni(new TDestinazioneNulla[size_t(fili)]);
    if (fili == 1) {
        colonne[0] = ciclo(n, prese[0], destinazioni[0], 1, 0);
    } else {
        for (int f = 0; f < fili; ++f)
            t.emplace_back(
                [&, f] { colonne[size_t(f)] = ciclo(n, prese[size_t(f)], destinazioni[size_t(f)], fili, f); });
        for (std::thread& x : t) x.join();
    }
    int64_t totale = 0;
    accettate = consegnate = 0;
    for (int f = 0; f < fili; ++f) {
        totale += colonne[size_t(f)];
        accettate += prese[size_t(f)];
        consegnate += destinazioni[size_t(f)].byte / int64_t(sizeof(T_Colonna));
    }
    return totale;
}
int64_t CicloNudoParallelo(int n, int fili) {
    int64_t accettate = 0, consegnate = 0;
    return InParallelo([](int m, int64_t& a, TDestinazioneNulla& d, int fi, int fo) { return CicloNudo(m, a, d, fi, fo); },
                       n, fili, accettate, consegnate);
}
int64_t CicloFortePar(int n, int fili, int64_t& accettate, int64_t& consegnate) {
    return InParallelo(
        [](int m, int64_t& a, TDestinazioneNulla& d, int fi, int fo) { return CicloForte(m, a, d, fi, fo); }, n, fili,
        accettate, consegnate);
}

// CPU seconds used so far by every thread of the process.
double CpuProcesso() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + 1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

// Rounds of a benchmark of the development over n numbers on `fili`
// threads: in each, the program's ns per column ("ns_giro") and, beside it,
// the bare loop's over n ("nudo_ns") and the strong loop's on as many threads
// ("forte_ns").
struct TGiriSviluppo {
    TGiriSviluppo(int numeri, int thread) : n(numeri), fili(thread) {}
    int n, fili;
    TGiri giri;
    void Metri() {
        int64_t accettate = 0, consegnate = 0;
        TDestinazioneNulla d;
        auto t0 = std::chrono::steady_clock::now();
        int64_t colonne = CicloNudo(n, accettate, d);
        giri.Misura("nudo_ns", TGiri::Ns(t0) / double(std::max<int64_t>(colonne, 1)));
        t0 = std::chrono::steady_clock::now();
        colonne = CicloFortePar(n, fili, accettate, consegnate);
        giri.Misura("forte_ns", TGiri::Ns(t0) / double(std::max<int64_t>(colonne, 1)));
    }
    // The program's round: `colonne` examined in the time since t0.
    void Programma(std::chrono::steady_clock::time_point t0, int64_t colonne) {
        giri.Misura("ns_giro", TGiri::Ns(t0) / double(std::max<int64_t>(colonne, 1)));
    }
    // rapporto_nudo and rapporto_forte: the median over the rounds of the
    // program's ns per column over the yardstick's, with their _min and _max.
    void Riporta(benchmark::State& state) const {
        giri.Mediana(state, "nudo_ns");
        giri.Mediana(state, "forte_ns");
        giri.Rapporto(state, "rapporto_nudo", "ns_giro", "nudo_ns");
        giri.Rapporto(state, "rapporto_forte", "ns_giro", "forte_ns");
    }
    // The benchmark's loop, `programma` returning the columns it examined.
    template <class PROGRAMMA>
    void PerGiri(benchmark::State& state, PROGRAMMA&& programma) {
        TGiri::PerGiri(
            state,
            [&] {
                const auto t0 = std::chrono::steady_clock::now();
                Programma(t0, programma());
            },
            [&] { Metri(); });
        Riporta(state);
    }
};

// The rounds of the benchmarks with ratios (their Iterations).
constexpr int Giri = 5;

// "consegnate": the columns delivered to the destination, which equal
// "accettate", the exact count (476,097,625 at 90 numbers).
void BM_CicloNudo(benchmark::State& state) {
    const int n = int(state.range(0));
    int64_t colonne = 0, accettate = 0;
    TDestinazioneNulla d;
    for (auto _ : state) {
        d.byte = 0;
        colonne += CicloNudo(n, accettate, d);
    }
    state.counters["ns_colonna"] =
        benchmark::Counter(double(colonne), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["accettate"] = double(accettate);
    state.counters["consegnate"] = double(d.byte / int64_t(sizeof(T_Colonna)));
}

// The bare loop on several threads (the pairs of first numbers dealt round): the
// ceiling of the workers' speed-up on this machine.
void BM_CicloNudoLavoratori(benchmark::State& state) {
    const int n = int(state.range(0));
    int64_t colonne = 0;
    TGiriSviluppo g{n, 1};
    g.PerGiri(state, [&] {
        const int64_t c = CicloNudoParallelo(n, int(state.range(1)));
        colonne += c;
        return c;
    });
    state.counters["ns_colonna"] =
        benchmark::Counter(double(colonne), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The strong loop on one thread and on state.range(1) threads, delivering
// the same columns as the bare loop.
void BM_CicloForte(benchmark::State& state) {
    const int n = int(state.range(0)), fili = int(state.range(1));
    int64_t colonne = 0, accettate = 0, consegnate = 0;
    for (auto _ : state) colonne += CicloFortePar(n, fili, accettate, consegnate);
    state.counters["ns_colonna"] =
        benchmark::Counter(double(colonne), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["accettate"] = double(accettate);
    state.counters["consegnate"] = double(consegnate);
}

void BM_CicloNudoSmoke(benchmark::State& state) {
    int64_t accettate = 0;
    TDestinazioneNulla d;
    for (auto _ : state) benchmark::DoNotOptimize(CicloNudo(30, accettate, d));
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
    TGiriSviluppo g{n, 1};
    g.PerGiri(state, [&] {
        const int64_t prima = colonne;
        bool annullato = false;
        SviluppaIntegrale(Numeri(n), 6,
                          [&](T_Colonna& c, int) {
                              accettate += s.gestore.ColonnaAccettata(c);
                              ++colonne;
                          },
                          annullato, 0);
        return colonne - prima;
    });
    state.counters["ns_colonna"] =
        benchmark::Counter(double(colonne), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["accettate"] = double(accettate) / double(state.iterations());
}

// Values of a table accepted unless divisible by `ogni`.
void Parziale(T_Punteggio_Common& t, int ogni) {
    t.Presenza.Usata = true;
    for (int v = 0; v <= t.Max; ++v) t.Presenza.Valori[size_t(v)].Stato = (v % ogni) != 0 ? 1 : 0;
}

// A quadro of three (centre of gravity, runs, remainder) accepting 2 or 3 of them.
void ImpostaQuadro(T_GestoreCondizionamenti& g) {
    auto q = std::make_unique<T_Quadro>(&g);
    auto b = std::make_unique<T_Baricentri>(&g);
    Parziale(*b->TabTutti, 2);
    auto c = std::make_unique<T_NumeriConsecutivi>(&g);
    Parziale(*c->TabConsecutivita, 2);
    auto r = std::make_unique<T_Resti>(&g);
    Parziale(*r->TabResto, 3);
    q->Lista->Aggiungi(std::move(b));
    q->Lista->Aggiungi(std::move(c));
    q->Lista->Aggiungi(std::move(r));
    for (auto& v : q->TabAccettate->Presenza.Valori) v.Stato = 0;
    q->TabAccettate->Presenza.Valori[2].Stato = q->TabAccettate->Presenza.Valori[3].Stato = 1;
    q->TabAccettate->AggiornaAttiva(true);
    g.ImpostaCondizione(18, std::move(q));
}

// Two tables in recovery on the link letters A and B, each letter allowing one error.
struct TLinkBench {
    T_Link_Common link;
    std::unique_ptr<T_GestoreSuperlink_Common> superlink;
    explicit TLinkBench(T_GestoreCondizionamenti& g) {
        g.Link = &link;
        link.Inizializza(&g);
        superlink = std::make_unique<T_GestoreSuperlink_Common>(&link, &g);
        g.Superlink = superlink.get();
        auto b = std::make_unique<T_Baricentri>(&g);
        Lettera(*b->TabTutti, u'A', 45);
        g.ImpostaCondizione(3, std::move(b));
        auto c = std::make_unique<T_NumeriConsecutivi>(&g);
        Lettera(*c->TabConsecutivita, u'B', 1);
        g.ImpostaCondizione(6, std::move(c));
        for (QChar l : {QChar(u'A'), QChar(u'B')}) {
            T_Punteggio_Common& e = *link.Lettera(l).ErroriAmmessi;
            e.Presenza.Usata = true;
            e.Presenza.Valori[0].Stato = e.Presenza.Valori[1].Stato = 1;
        }
        link.AggiornaLinkUsate();
        link.Prepara();
        superlink->Prepara();
    }
    static void Lettera(T_Punteggio_Common& t, QChar lettera, int v) {
        t.Presenza.Usata = true;
        for (int x = 0; x <= t.Max; ++x) t.Presenza.Valori[size_t(x)].Stato = 1;
        t.Presenza.Lettera = lettera;
        t.Presenza.Valori[size_t(v)] = {2, 1};
    }
};

// Develops d once per iteration into its destination, with the yardsticks of
// n numbers on as many threads as d's workers in the same rounds when
// `metri`; the columns examined over all iterations. Counters: CPU seconds
// of every thread of the process per run (the work the run took, the
// yardsticks' not counted), ns per column, the final columns.
int64_t Sviluppi(benchmark::State& state, const TDatiSviluppo& d, TSistemaBench& s, bool metri = false) {
    int64_t colonne = 0, accettate = 0;
    double cpu = 0;
    const auto sviluppa = [&] {
        const double cpu0 = CpuProcesso();
        TSviluppo v(d, s);
        v.Sviluppa();
        colonne += v.Richiami;
        accettate = v.Esito().ColonneFinali;
        cpu += CpuProcesso() - cpu0;
        return v.Richiami;
    };
    if (metri) {
        TGiriSviluppo g{int(d.Pronostico.NumElementi), std::max(1, d.Lavoratori)};
        g.PerGiri(state, sviluppa);
    } else {
        for (auto _ : state) sviluppa();
    }
    state.counters["cpu_s"] = cpu / double(state.iterations());
    state.counters["ns_colonna"] =
        benchmark::Counter(double(colonne), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["accettate"] = double(accettate);
    return colonne;
}

// Stage 3: the whole development into a destination that keeps nothing, on
// `lavoratori` threads. Which, beyond ImpostaCondizioni's bits: 8 a quadro of
// three, 16 a link with two letters; 0 no condition active.
void SviluppoCompleto(benchmark::State& state, int n, unsigned quali = 7, bool perNumero = true, int lavoratori = 1,
                      int L = 6) {
    NumeriPerColonna = L;
    TSistemaBench s;
    std::unique_ptr<TLinkBench> link;
    if (quali & 16) link = std::make_unique<TLinkBench>(s.gestore);
    ImpostaCondizioni(s.gestore, quali);
    if (quali & 8) ImpostaQuadro(s.gestore);
    const bool prima = TSviluppo::TestPerNumero;
    TSviluppo::TestPerNumero = perNumero;
    TDestinazioneNulla nulla;
    TDatiSviluppo d = Dati(s, n);
    d.Opzioni.SviluppaInMemoria = false;
    d.Destinazione = &nulla;
    d.Lavoratori = lavoratori;
    Sviluppi(state, d, s, true);
    TSviluppo::TestPerNumero = prima;
    NumeriPerColonna = 6;
}

// The bare loop's two conditions at 90 numbers on 1..8 workers.
// The second argument: the ranges per worker that may wait, finished, to be joined.
void BM_SviluppoLavoratori90(benchmark::State& state) {
    const int prima = TSviluppo::TrattiPerLavoratore;
    TSviluppo::TrattiPerLavoratore = int(state.range(1));
    SviluppoCompleto(state, 90, 3, true, int(state.range(0)));
    TSviluppo::TrattiPerLavoratore = prima;
}
// No condition active: the cost per column from 30 to 90 numbers.
void BM_SviluppoSenzaCondizioni(benchmark::State& state) { SviluppoCompleto(state, int(state.range(0)), 0); }
// The same on the given workers.
void BM_SviluppoSenzaCondizioniLavoratori(benchmark::State& state) {
    SviluppoCompleto(state, int(state.range(0)), 0, true, int(state.range(1)));
}
// Three conditions at 90 numbers; a quadro of three, a link with two letters
// at 60 numbers; length 7 at 50 numbers with the two conditions; by workers.
void BM_SviluppoTre90(benchmark::State& state) { SviluppoCompleto(state, 90, 7, true, int(state.range(0))); }
void BM_SviluppoQuadro60(benchmark::State& state) { SviluppoCompleto(state, 60, 8, true, int(state.range(0))); }
void BM_SviluppoLink60(benchmark::State& state) { SviluppoCompleto(state, 60, 16, true, int(state.range(0))); }
void BM_SviluppoL7_50(benchmark::State& state) { SviluppoCompleto(state, 50, 3, true, int(state.range(0)), 7); }
void BM_SviluppoLavoratoriSmoke(benchmark::State& state) { SviluppoCompleto(state, 30, 3, true, 4); }

// A forecast of six numbers: one column, with the test context.
void BM_SviluppoUnaColonna(benchmark::State& state) {
    NumeriPerColonna = 6;
    TSistemaBench s;
    ImpostaCondizioni(s.gestore, 3);
    TDatiSviluppo d = Dati(s, 6);
    d.Lavoratori = 8;
    for (auto _ : state) {
        TSviluppo v(d, s);
        v.Sviluppa();
        benchmark::DoNotOptimize(v.Esito().ColonneFinali);
    }
}

void BM_SviluppoEnumerazione90(benchmark::State& state) {
    int64_t colonne = 0;
    TGiriSviluppo g{90, 1};
    g.PerGiri(state, [&] {
        const int64_t prima = colonne;
        bool annullato = false;
        SviluppaIntegrale(Numeri(90), 6, [&](T_Colonna& c, int) { benchmark::DoNotOptimize(c); ++colonne; }, annullato, 0);
        return colonne - prima;
    });
    state.counters["ns_colonna"] =
        benchmark::Counter(double(colonne), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
void Stima(benchmark::State& state, int n, unsigned quali = 7) {
    NumeriPerColonna = 6;
    TSistemaBench s;
    ImpostaCondizioni(s.gestore, quali);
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
// Even/odd and sums only: the per-number tables apply.
void BM_StimaDue90(benchmark::State& state) { Stima(state, 90, 3); }
void BM_StimaSmoke(benchmark::State& state) { Stima(state, 34); }

// 40 numbers into memory (3,838,380 columns): no active condition (0), the
// even/odd condition accepting 1 to 5 evens (1), or even/odd (2 to 4 evens)
// and a sums item of 90 to 160 (2); on 1 or 8 workers.
void BM_SviluppoMemoria40(benchmark::State& state) {
    NumeriPerColonna = 6;
    TSistemaBench s;
    if (state.range(0) == 1) {
        auto& pd = dynamic_cast<T_PariDispari&>(*s.gestore.Condizione(T_PariDispari::Codice));
        for (int v = 1; v <= 5; ++v) pd.TabPari->Presenza.Valori[size_t(v)].Stato = 1;
    } else if (state.range(0) == 2) {
        ImpostaCondizioni(s.gestore, 3, 90, 160);
    }
    TDatiSviluppo d = Dati(s, 40);
    d.Lavoratori = int(state.range(1));
    int64_t finali = 0;
    for (auto _ : state) {
        TSviluppo v(d, s);
        v.Sviluppa();
        finali = v.Esito().ColonneFinali;
    }
    state.counters["colonne"] = double(finali);
}

// A column file of every 6-combination of 1..n, made once per run of the program.
QString FileColonne(int n) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> cartelle;
    auto& c = cartelle[n];
    const QString nome = QStringLiteral("colonne.cmb");
    if (c) return c->filePath(nome);
    c = std::make_unique<QTemporaryDir>();
    T_GestoreListaColonne colonne;
    bool annullato = false;
    SviluppaIntegrale(Numeri(n), 6, [&](T_Colonna& k, int) { colonne.AggiungiColonna(k); }, annullato, 0);
    colonne.SalvaSuFile(c->filePath(nome));
    return c->filePath(nome);
}

// A column file of 40 numbers (3,838,380 columns) through the three conditions
// into the discarding destination, on 1 or 8 workers.
void BM_SviluppoFile40(benchmark::State& state) {
    NumeriPerColonna = 6;
    TSistemaBench s;
    ImpostaCondizioni(s.gestore, 7);
    TDestinazioneNulla nulla;
    TDatiSviluppo d = Dati(s, 40);
    d.Provenienza = TDatiSviluppo::DaFile;
    d.FileSorgente = FileColonne(40);
    d.Opzioni.SviluppaInMemoria = false;
    d.Destinazione = &nulla;
    d.Lavoratori = int(state.range(0));
    Sviluppi(state, d, s);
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

BENCHMARK(BM_CicloNudo)->Arg(90)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CicloNudoLavoratori)->Args({90, 8})->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(Giri);
BENCHMARK(BM_CicloNudoSmoke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CicloForte)->Args({90, 1})->Args({90, 8})->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SviluppoCompletoDue90)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(Giri);
BENCHMARK(BM_SviluppoCompletoDueSmoke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SviluppoTestColonnaDue90)->Unit(benchmark::kMillisecond)->Iterations(Giri);
BENCHMARK(BM_SviluppoEnumerazione90)->Unit(benchmark::kMillisecond)->Iterations(Giri);
BENCHMARK(BM_SviluppoTestColonna90)->Unit(benchmark::kMillisecond)->Iterations(Giri);
BENCHMARK(BM_SviluppoCompleto90)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(Giri);
BENCHMARK(BM_SviluppoCompletoSmoke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SviluppoAccettazioneCondizioni)->Arg(1)->Arg(2)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stima90)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StimaDue90)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StimaSmoke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SviluppoMemoria40)->Args({0, 1})->Args({1, 1})->Args({2, 1})->Args({0, 8})->Args({1, 8})->Args({2, 8})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SviluppoLavoratori90)->Args({1, 4})->Args({2, 4})->Args({4, 4})->Args({8, 4})->Args({8, 16})->Args({8, 64})->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(Giri);
BENCHMARK(BM_SviluppoSenzaCondizioni)->Arg(30)->Arg(45)->Arg(60)->Arg(90)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(Giri);
BENCHMARK(BM_SviluppoSenzaCondizioniLavoratori)->Args({30, 8})->Args({45, 8})->Args({60, 8})->Args({90, 8})->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(Giri);
BENCHMARK(BM_SviluppoTre90)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(Giri);
BENCHMARK(BM_SviluppoQuadro60)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(Giri);
BENCHMARK(BM_SviluppoLink60)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(Giri);
BENCHMARK(BM_SviluppoL7_50)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(Giri);
BENCHMARK(BM_SviluppoLavoratoriSmoke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SviluppoFile40)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SviluppoUnaColonna)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RiduzioneVeloce)->Args({20, 1})->Args({20, 2})->Args({30, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiduzioneDistanza)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiduzioneVeloceSmoke)->Unit(benchmark::kMillisecond);
