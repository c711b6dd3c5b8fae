/*
 * Checks the draw statistics (times out, current absence, longest closed absence) kept for single
 * numbers, pairs, the SuperStar and whole played combinations. The tests on small archives put
 * draws straight into a TArchivio, run AnalizzaArchivio or Calcola and read the counters back; in
 * the number tables the index is the number minus one. Expected values are worked by hand or come
 * from Riferimento, a plain model fed the same draws as the class under test. ProgressoFinto
 * drives the scans that are cancelled halfway. One test reads real draws from a CSV file and
 * recounts them without the archive classes.
 */
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <random>

#include "ArchivioDiProva.h"
#include "core/TRegistroMessaggi.h"
#include "core/TAnalisiCombinazioniMultiple.h"
#include "core/TArchivio.h"
#include "core/TEngine.h"
#include "core/TEngineMetodi.h"
#include "core/TGestore90Numeri.h"
#include "core/TGestore90NumeriSuperStar.h"
#include "core/TGestoreAmbi.h"
#include "core/TProgresso.h"
#include "core/TRigaEvento.h"
#include "support/TestSupport.h"

namespace {
// A 0 stands for an empty place, no Jolly or no SuperStar. The date is the same for each draw
// built here, so the order of the draws in a test is simply their position in Estrazioni.
TEstrazione Estrazione(std::array<int, 6> numeri, int jolly = 0, int superStar = 0) {
    TEstrazione e(TEstrazione::SenzaData{});
    e.Data = QDate(2020, 1, 1);
    uint8_t n[6];
    for (int i = 0; i < 6; ++i) n[i] = uint8_t(numeri[size_t(i)]);
    e.ImpostaNumeri(n);
    e.NumCompl = uint8_t(jolly);
    e.SuperStar = uint8_t(superStar);
    return e;
}

// Counted the plain way: every event ages at every draw.
struct Riferimento {
    // Indexed by event code. The vectors start at zero, so before the first draw an event has
    // neither exits nor absence.
    std::vector<int> uscite, assenza, massima;
    int draws = 0;
    explicit Riferimento(int n) : uscite(size_t(n)), assenza(size_t(n)), massima(size_t(n)) {}
    // Codes must lie between 0 and n - 1. A code repeated within one draw adds to uscite twice,
    // but its second pass finds absence 0 and leaves massima alone. An empty list is still a draw
    // and ages the whole table.
    void Conta(const std::vector<int>& codici) {
        std::vector<bool> uscito(uscite.size());
        for (int c : codici) {
            ++uscite[size_t(c)];
            // The gap must be recorded before the reset on the next line, or its length would be
            // lost. Only closed gaps count: an event that never came out in 3 draws has absence 3
            // and massima 0.
            massima[size_t(c)] = std::max(massima[size_t(c)], assenza[size_t(c)]);
            assenza[size_t(c)] = 0;
            uscito[size_t(c)] = true;
        }
        ++draws;
        // Ageing follows the exits, so an event that came out in this draw ends it with absence 0,
        // not 1.
        for (size_t i = 0; i < uscite.size(); ++i)
            if (!uscito[i]) ++assenza[i];
    }
    // Needs a table in code order, since position i must hold code i; a sorted table would fail
    // here. A failing ASSERT_EQ leaves only this method, and the calling test goes on.
    void Verifica(const TGestoreEventi& g) const {
        ASSERT_EQ(g.NumeroDiEventi(), draws);
        for (int i = 0; i < g.Count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(g.Evento(i).Codice, i);
            EXPECT_EQ(g.Evento(i).Uscite, uscite[size_t(i)]);
            EXPECT_EQ(g.Evento(i).SettimaneDiAssenza, assenza[size_t(i)]);
            EXPECT_EQ(g.Evento(i).MassimaAssenza, massima[size_t(i)]);
            EXPECT_FALSE(g.Evento(i).AppenaUscito);
        }
    }
};

// A progress that asks to stop after a number of steps and counts the steps.
struct ProgressoFinto : TProgresso {
    // With fermaDopo at -1 the progress never asks to stop.
    int massimo = -1, passi = 0, fermaDopo = -1, ultimo = 0;
    QString stato;
    void Inizializza(int m) override { massimo = m; }
    void Aggiorna(int v) override {
        ++passi;
        ultimo = v;
    }
    void ImpostaStato(const QString& t) override { stato = t; }
    // passi is not reset by Inizializza, so once the limit is reached the object keeps answering
    // true, also to a later scan that receives it.
    bool Annullato() const override { return fermaDopo >= 0 && passi >= fermaDopo; }
};
}  // namespace

TEST(TGestoreEventi, TreEstrazioni) {
    TArchivio a;
    a.Estrazioni = {Estrazione({7, 1, 2, 3, 4, 5}), Estrazione({1, 2, 3, 4, 5, 6}), Estrazione({10, 2, 3, 4, 5, 6})};
    TGestore90Numeri t(&a);
    t.AnalizzaArchivio(true);
    // Index 6 is the number 7. It came out at the first of three draws, so it has missed 2; that
    // gap is still open and the longest absence stays 0.
    const TEvento& sette = t.GestoreEventi.Evento(6);
    EXPECT_EQ(sette.Uscite, 1);
    EXPECT_EQ(sette.SettimaneDiAssenza, 2);
    EXPECT_EQ(sette.MassimaAssenza, 0);
    EXPECT_EQ(t.GestoreEventi.Evento(89).SettimaneDiAssenza, 3);
    EXPECT_EQ(t.GestoreEventi.Evento(0).MassimaAssenza, 0);
    EXPECT_EQ(t.GestoreEventi.Evento(9).MassimaAssenza, 2);  // 10 came out at the third draw
    // An event that never came out has frequency 0 by rule, which avoids dividing the 3 draws by 0
    // exits; IC gives 0 as well.
    EXPECT_EQ(t.GestoreEventi.Evento(89).Frequenza(3), 0.0);
    EXPECT_EQ(t.GestoreEventi.Evento(89).IC(3), 0.0);
    EXPECT_DOUBLE_EQ(t.GestoreEventi.Evento(1).Frequenza(3), 1.0);
    // Frequenza is draws per exit: 3 draws / 1 exit = 3, while number 2, out each time, gives 3 /
    // 3 = 1. IC is the current absence over that value: 2 / 3.
    EXPECT_DOUBLE_EQ(sette.Frequenza(3), 3.0);
    EXPECT_DOUBLE_EQ(sette.IC(3), 2.0 / 3.0);

    // The Jolly alone; a draw with an empty place or Jolly 0 is not counted.
    a.Estrazioni.push_back(Estrazione({0, 2, 3, 4, 5, 6}, 0));
    // The Jolly values become 90, 8, 8 and 0, so three of the four draws count and 90 came out
    // once.
    a.Estrazioni[0].NumCompl = 90;
    a.Estrazioni[1].NumCompl = 8;
    a.Estrazioni[2].NumCompl = 8;
    TGestore90Numeri j(&a);
    j.AnalizzaArchivio(false);
    EXPECT_EQ(j.GestoreEventi.NumeroDiEventi(), 3);
    EXPECT_EQ(j.GestoreEventi.Evento(89).Uscite, 1);
    TGestore90Numeri s(&a);
    s.AnalizzaArchivio(true);
    // The same archive read by its six numbers also gives 3: the fourth draw has a 0 in its first
    // place.
    EXPECT_EQ(s.GestoreEventi.NumeroDiEventi(), 3);
}

TEST(TGestoreEventi, InvecchiamentoPigroComeQuelloSemplice) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 gen(42);
    TGestoreEventi g(200);
    Riferimento r(200);
    for (int estr = 0; estr < 3000; ++estr) {
        std::vector<int> codici;
        // From 0 to 6 codes a draw, possibly repeated: empty draws and duplicates are part of what
        // the two counts must agree on.
        const int k = int(gen() % 7);
        for (int i = 0; i < k; ++i) codici.push_back(int(gen() % 200));
        std::vector<int16_t> v(codici.begin(), codici.end());
        g.AggiornaEvento(v.data(), int(v.size()));
        r.Conta(codici);
        // Runs at draws 0, 997, 1994 and 2991. A read has to bring the ages up to date without
        // disturbing the draws that follow.
        if (estr % 997 == 0) r.Verifica(g);  // reading in the middle changes nothing
    }
    r.Verifica(g);
    TGestoreEventi copia(200);
    copia.Copia(g);
    // The copy must carry over whatever is needed to work out the absences, not just the exits.
    r.Verifica(copia);
    // The counters survive a restart of the draw count, as AnalizzaArchivio does.
    g.ImpostaNumeroDiEventi(0);
    r.draws = 0;
    const int16_t c = 5;
    g.AggiornaEvento(&c, 1);
    r.Conta({5});
    r.Verifica(g);
}

TEST(TGestoreEventi, Ordinamento) {
    TGestoreEventi g(5);
    // Exits for codes 0 to 4 are 1, 3, 1, 1, 0; absences 3, 1, 2, 0, 4; longest absences 0, 0, 1,
    // 3, 0. Each expected order below follows from these.
    const std::vector<std::vector<int16_t>> estrazioni = {{0, 1}, {1, 2}, {1}, {3}};
    for (const auto& e : estrazioni) g.AggiornaEvento(e.data(), int(e.size()));
    struct Caso {
        int chiave;
        bool crescente;
        std::vector<int> codici;
    };
    // Equal keys stay in ascending code order in both directions: 0, 2 and 3 have one exit each
    // and keep that order whether Crescente is true or false.
    const Caso casi[] = {
        {TGestoreEventi::OrdUscite, false, {1, 0, 2, 3, 4}},
        {TGestoreEventi::OrdUscite, true, {4, 0, 2, 3, 1}},
        {TGestoreEventi::OrdAssenza, false, {4, 0, 2, 1, 3}},
        {TGestoreEventi::OrdMassimaAssenza, false, {3, 2, 0, 1, 4}},
        {TGestoreEventi::OrdCodice, false, {4, 3, 2, 1, 0}},
        {TGestoreEventi::OrdIC, false, {0, 1, 2, 3, 4}},  // 0.75, 0.75, 0.5, 0, 0
    };
    for (const Caso& c : casi) {
        // Key and direction in one number: the last digit is 1 for ascending, 0 for descending.
        SCOPED_TRACE(c.chiave * 10 + c.crescente);
        TGestoreEventi s(5);
        // A fresh copy for each case starts from code order, so the result of one sort cannot
        // influence the ties of the next.
        s.Copia(g);
        s.TipoOrdinamento = c.chiave;
        s.Crescente = c.crescente;
        s.Sort();
        std::vector<int> codici;
        for (const TEvento& e : s.Eventi()) codici.push_back(e.Codice);
        EXPECT_EQ(codici, c.codici);
    }
}

TEST(TGestoreAmbi, Codici) {
    TGestoreAmbi t(nullptr);
    // The 90 x 89 / 2 = 4005 pairs take the codes 0 to 4004, whichever number is given first. Two
    // equal numbers or a 0 give -1.
    EXPECT_EQ(t.AmboNum2Codice(90, 89), 4004);
    EXPECT_EQ(t.AmboNum2Codice(89, 90), 4004);
    EXPECT_EQ(t.AmboNum2Codice(1, 2), 0);
    EXPECT_EQ(t.AmboNum2Codice(5, 5), -1);
    EXPECT_EQ(t.AmboNum2Codice(0, 5), -1);
    // Codes follow the pairs in the order 1-2, 1-3 ... 1-90, 2-3 and so on without holes. Passing
    // the larger number first tests the swap on each pair as well.
    int atteso = 0;
    for (int a = 1; a < 90; ++a)
        for (int b = a + 1; b <= 90; ++b) ASSERT_EQ(t.AmboNum2Codice(b, a), atteso++);
    TCombinazione ambo(2);
    // Numeri is filled from index 1, not 0. The numbers are given as 3 then 1, so the code must
    // not depend on their order.
    ambo.Numeri[1] = 3;
    ambo.Numeri[2] = 1;
    EXPECT_EQ(t.Ambo2Codice(ambo), 1);  // 1-3
}

TEST(TGestoreAmbi, AnnullatoSiFermaEntro50Estrazioni) {
    TArchivio a;
    // The sixth number runs from 6 to 85, so it never repeats one of the first five.
    for (int i = 0; i < 1000; ++i) a.Estrazioni.push_back(Estrazione({1, 2, 3, 4, 5, 6 + i % 80}));
    ProgressoFinto p;
    p.fermaDopo = 120;
    TGestoreAmbi t(&a);
    EXPECT_FALSE(t.AnalizzaArchivio(&p));
    EXPECT_TRUE(t.Annullata);
    EXPECT_EQ(p.massimo, 1000);
    EXPECT_EQ(p.stato, "Analisi dell'archivio in corso...");
    // The scan need not look at Annullato at each draw: it may run up to 50 steps past the
    // request, here to 170 at most.
    EXPECT_LE(p.passi, 120 + 50);
    EXPECT_LT(t.GestoreEventi.NumeroDiEventi(), 1000);

    ProgressoFinto libero;
    TGestoreAmbi u(&a);
    EXPECT_TRUE(u.AnalizzaArchivio(&libero));
    EXPECT_FALSE(u.Annullata);
    // One step for each draw, not one for each check of the cancel. The pair 1-2, code 0, is in
    // all 1000 draws.
    EXPECT_EQ(libero.passi, 1000);
    EXPECT_EQ(u.GestoreEventi.Evento(0).Uscite, 1000);

    // p is already past its limit, so it reports a cancel from the start. The engine must then say
    // it is incomplete, yet its number table still covers the whole archive.
    TEngine e(&a, &p);  // the scripted condition's tables say a cancelled scan
    EXPECT_FALSE(e.Completo);
    EXPECT_EQ(e.TabNumeri.GestoreEventi.NumeroDiEventi(), 1000);
}

TEST(TGestore90NumeriSuperStar, SoloLeEstrazioniConSuperStar) {
    TArchivio a;
    a.Estrazioni = {Estrazione({1, 2, 3, 4, 5, 6}, 7, 0), Estrazione({1, 2, 3, 4, 5, 6}, 7, 42),
                    Estrazione({1, 2, 3, 4, 5, 6}, 7, 0)};
    TGestore90NumeriSuperStar s(&a);
    s.AnalizzaArchivio();
    // Draws with SuperStar 0 are left out, not counted as misses. So 42 has absence 0 although a
    // draw follows it, and 1 has absence 1 instead of 3.
    EXPECT_EQ(s.GestoreEventi.NumeroDiEventi(), 1);
    EXPECT_EQ(s.GestoreEventi.Evento(41).Uscite, 1);
    EXPECT_EQ(s.GestoreEventi.Evento(41).SettimaneDiAssenza, 0);
    EXPECT_EQ(s.GestoreEventi.Evento(0).SettimaneDiAssenza, 1);
}

TEST(TGestore90Numeri, FileTab90Numeri) {
    TArchivio a;
    a.Estrazioni = {Estrazione({1, 2, 3, 4, 5, 6}), Estrazione({90, 2, 3, 4, 5, 6}), Estrazione({1, 2, 3, 4, 5, 7})};
    TGestore90Numeri t(&a);
    t.AnalizzaArchivio(true);
    const QString nome = testsupport::NuovaCartella() + "/tab90numeri.dat";
    ASSERT_TRUE(t.Salva(nome));
    const QByteArray b = testsupport::LeggiFile(nome);
    // A 4-byte draw count, then 90 records of three 4-byte integers: 4 + 90 x 12 = 1084. Record i
    // starts at 4 + 12 x i and holds exits, absence and longest absence.
    ASSERT_EQ(b.size(), 1084);
    // Reads the bytes as little-endian on any host, so the file format is fixed and not that of
    // the machine running the test.
    auto int32 = [&](int off) { return qFromLittleEndian<int32_t>(b.constData() + off); };
    EXPECT_EQ(int32(0), 3);
    for (int i = 0; i < 90; ++i) {
        SCOPED_TRACE(i);
        const TEvento& e = t.GestoreEventi.Evento(i);
        EXPECT_EQ(int32(4 + 12 * i), e.Uscite);
        EXPECT_EQ(int32(8 + 12 * i), e.SettimaneDiAssenza);
        EXPECT_EQ(int32(12 + 12 * i), e.MassimaAssenza);
    }
    EXPECT_EQ(int32(4 + 12 * 0), 2);       // number 1 twice
    EXPECT_EQ(int32(8 + 12 * 89), 1);      // 90 seen one draw ago
    EXPECT_EQ(int32(12 + 12 * 0), 1);      // 1 missed one draw
    // Number 51 never came out, so its absence is the full 3 draws.
    EXPECT_EQ(int32(8 + 12 * 50), 3);

    // A file that cannot be written: the message, and the old file stays.
    TRegistroMessaggi registro;
    // The folder "manca" does not exist inside the new folder, so the file cannot be created
    // there.
    EXPECT_FALSE(t.Salva(testsupport::NuovaCartella() + "/manca/tab90numeri.dat/x"));
    EXPECT_EQ(registro.Testi(), QStringList{"Impossibile salvare le tabelle dei numeri"});
}

TEST(TEngineMetodi, RiordinaPassoPasso) {
    std::mt19937 gen(7);
    TArchivio a;
    for (int i = 0; i < 300; ++i) {
        std::array<int, 6> n{};
        std::vector<int> usati;
        for (int k = 0; k < 6; ++k) {
            int x;
            // Draws again until the number is new, as an extraction holds six distinct numbers.
            do x = int(gen() % 90) + 1;
            while (std::find(usati.begin(), usati.end(), x) != usati.end());
            usati.push_back(x);
            n[size_t(k)] = x;
        }
        a.Estrazioni.push_back(Estrazione(n));
    }
    TEngineMetodi m(&a);
    // Steps must follow one another without gaps here; the point is that the tables moved on step
    // by step equal a count made from scratch.
    for (int curr = 200; curr < 300; ++curr) m.Riordina(curr);
    // The tables hold the draws before the last CurrEstr (299).
    Riferimento r(90);
    for (int i = 0; i < 299; ++i) {
        std::vector<int> c;
        // Comb holds numbers from 1 to 90, the model wants codes from 0.
        for (int k = 0; k < 6; ++k) c.push_back(a.Estrazioni[size_t(i)].Comb[size_t(k)] - 1);
        r.Conta(c);
    }
    // Only this table can go through Verifica, which needs code order; the other two are sorted,
    // by absence and by exits, both from the highest down.
    r.Verifica(m.TabNumeriCalcolata.GestoreEventi);
    const auto& rit = m.TabNumeriOrdRit.GestoreEventi.Eventi();
    const auto& usc = m.TabNumeriOrdUsc.GestoreEventi.Eventi();
    for (size_t i = 1; i < 90; ++i) {
        EXPECT_GE(rit[i - 1].SettimaneDiAssenza, rit[i].SettimaneDiAssenza);
        EXPECT_GE(usc[i - 1].Uscite, usc[i].Uscite);
    }
    EXPECT_EQ(usc[0].Uscite, *std::max_element(r.uscite.begin(), r.uscite.end()));
    EXPECT_EQ(rit[0].SettimaneDiAssenza, *std::max_element(r.assenza.begin(), r.assenza.end()));
    TRigaEvento riga;
    EXPECT_EQ(riga.Evento, nullptr);
    EXPECT_FALSE(riga.Selezionata);
    EXPECT_TRUE(riga.Nome.isEmpty());
    EXPECT_EQ(riga.Codice, 0);
    // The row only points at an event held by the table, so it is good only as long as that vector
    // is neither changed nor destroyed.
    riga.Evento = &usc[0];
    EXPECT_EQ(riga.Evento->Uscite, usc[0].Uscite);
}

// The tables over the real draws, against a count made here from the file.
TEST(StatisticheArchivio, EstrazioniReali) {
    RICHIEDE_DATI_CONDIVISI(superenalotto, "draws-superenalotto.csv");
    TArchivio a;
    a.Estrazioni = archivio_prova::LeggiCsv(superenalotto);
    ASSERT_GT(a.Count(), 3000);

    // Independent count straight from the CSV lines.
    QFile f(superenalotto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Skips the heading line.
    f.readLine();
    std::vector<std::vector<int>> righe;
    std::vector<int> superStar;
    while (!f.atEnd()) {
        const QList<QByteArray> c = f.readLine().trimmed().split(',');
        if (c.size() < 10) continue;
        std::vector<int> n;
        // Fields 2 to 7 are the six numbers and field 9 is the SuperStar; shorter lines, such as a
        // blank last one, were skipped above.
        for (int i = 2; i < 8; ++i) n.push_back(c[i].toInt());
        righe.push_back(n);
        superStar.push_back(c[9].toInt());
    }
    const int totale = int(righe.size());
    // The delay starts at the total, the value for a number never drawn, and each later hit
    // overwrites it. With 10 draws and the last hit at index 7 it is 10 - 1 - 7 = 2.
    auto contaNumero = [&](int x, int& uscite, int& ritardo) {
        uscite = 0;
        ritardo = totale;
        for (int i = 0; i < totale; ++i)
            if (std::count(righe[size_t(i)].begin(), righe[size_t(i)].end(), x)) {
                ++uscite;
                ritardo = totale - 1 - i;
            }
    };

    TGestore90Numeri numeri(&a);
    numeri.AnalizzaArchivio(true);
    // If the two readings differ in length, the delays below cannot be compared, so the test stops
    // here.
    ASSERT_EQ(numeri.GestoreEventi.NumeroDiEventi(), totale);
    for (int x : {1, 7, 45, 77, 90}) {
        SCOPED_TRACE(x);
        int uscite, ritardo;
        contaNumero(x, uscite, ritardo);
        EXPECT_EQ(numeri.GestoreEventi.Evento(x - 1).Uscite, uscite);
        EXPECT_EQ(numeri.GestoreEventi.Evento(x - 1).SettimaneDiAssenza, ritardo);
    }

    TGestoreAmbi ambi(&a);
    ASSERT_TRUE(ambi.AnalizzaArchivio());
    const std::pair<int, int> coppie[] = {{1, 2}, {7, 77}, {89, 90}, {13, 31}, {45, 46}};
    for (auto [x, y] : coppie) {
        SCOPED_TRACE(x * 100 + y);
        int uscite = 0, ritardo = totale;
        for (int i = 0; i < totale; ++i) {
            const auto& r = righe[size_t(i)];
            if (std::count(r.begin(), r.end(), x) && std::count(r.begin(), r.end(), y)) {
                ++uscite;
                ritardo = totale - 1 - i;
            }
        }
        const TEvento& e = ambi.GestoreEventi.Evento(ambi.AmboNum2Codice(x, y));
        EXPECT_EQ(e.Uscite, uscite);
        EXPECT_EQ(e.SettimaneDiAssenza, ritardo);
    }
    int somma = 0;
    for (const TEvento& e : ambi.GestoreEventi.Eventi()) somma += e.Uscite;
    // Six numbers make 6 x 5 / 2 = 15 pairs, so each draw must add exactly 15 exits over the whole
    // table.
    EXPECT_EQ(somma, 15 * totale);

    TGestore90NumeriSuperStar ss(&a);
    ss.AnalizzaArchivio();
    const int conSuperStar = int(std::count_if(superStar.begin(), superStar.end(), [](int s) { return s > 0; }));
    EXPECT_EQ(ss.GestoreEventi.NumeroDiEventi(), conSuperStar);
    int usciteSs = 0;
    // The comparison adds 1 when true; SuperStar 33 sits at index 32.
    for (int s : superStar) usciteSs += s == 33;
    EXPECT_EQ(ss.GestoreEventi.Evento(32).Uscite, usciteSs);
}

TEST(TAnalisiCombinazioniMultiple, ClassiDiVincita) {
    TArchivio a;
    a.Estrazioni = {Estrazione({1, 2, 3, 4, 5, 6}, 7), Estrazione({10, 20, 30, 40, 50, 60}, 70),
                    Estrazione({1, 2, 3, 4, 5, 9}, 6)};
    TAnalisiCombinazioniMultiple an(&a);
    TStatisticheCombinazioniEstese sestina(6);
    sestina.Combinazione.ImpostaDaByte({1, 2, 3, 4, 5, 6});
    TStatisticheCombinazioniEstese sette(7);
    // Seven numbers are played against draws of six: 80 never matches, and the results must equal
    // those of the six-number play.
    sette.Combinazione.ImpostaDaByte({1, 2, 3, 4, 5, 6, 80});
    TStatisticheCombinazioniEstese nulla(3);
    nulla.Combinazione.ImpostaDaByte({81, 82, 83});
    an.Combinazioni = {sestina, sette, nulla};
    ASSERT_TRUE(an.Calcola());
    EXPECT_EQ(an.NumeroDiEventi, 3);
    // Evento takes the winning class: the count of matched numbers, with 7 for five plus the
    // Jolly. A draw scores in its best class only.
    const auto& s = an.Combinazioni[0];
    EXPECT_EQ(s.Evento(6).Uscite, 1);        // the first draw: six, not five or five plus Jolly
    EXPECT_EQ(s.Evento(7).Uscite, 1);        // the third: five and the Jolly 6
    EXPECT_EQ(s.Evento(5).Uscite, 0);
    EXPECT_EQ(s.Evento(6).SettimaneDiAssenza, 2);
    EXPECT_EQ(s.Evento(7).SettimaneDiAssenza, 0);
    // Class 7 missed the first two draws before coming out at the third.
    EXPECT_EQ(s.Evento(7).MassimaAssenza, 2);
    EXPECT_EQ(an.Combinazioni[1].Evento(6).Uscite, 1);
    EXPECT_EQ(an.Combinazioni[1].Evento(7).Uscite, 1);
    for (const TEvento& e : an.Combinazioni[2].Eventi) {
        EXPECT_EQ(e.Uscite, 0);
        EXPECT_EQ(e.SettimaneDiAssenza, 3);
    }
    // A second run starts again from zero.
    ASSERT_TRUE(an.Calcola());
    EXPECT_EQ(an.Combinazioni[0].Evento(6).Uscite, 1);
    EXPECT_EQ(an.Combinazioni[2].Eventi[0].SettimaneDiAssenza, 3);

    TStatisticheCombinazioniEstese cinquePiuJolly(7);
    // Against the second draw this matches 10 to 50 and the Jolly 70, but not 60: class 7, and
    // nothing in class 5.
    cinquePiuJolly.Combinazione.ImpostaDaByte({10, 20, 30, 40, 50, 70, 88});
    an.Combinazioni = {cinquePiuJolly};
    ASSERT_TRUE(an.Calcola());
    EXPECT_EQ(an.Combinazioni[0].Evento(7).Uscite, 1);
    EXPECT_EQ(an.Combinazioni[0].Evento(5).Uscite, 0);
}

TEST(TAnalisiCombinazioniMultiple, AnnullatoDiceCheNonECompleta) {
    TArchivio a;
    for (int i = 0; i < 500; ++i) a.Estrazioni.push_back(Estrazione({1, 2, 3, 4, 5, 6}));
    TAnalisiCombinazioniMultiple an(&a);
    TStatisticheCombinazioniEstese c(2);
    c.Combinazione.ImpostaDaByte({1, 2});
    an.Combinazioni = {c};
    ProgressoFinto p;
    p.fermaDopo = 10;
    EXPECT_FALSE(an.Calcola(&p));
    EXPECT_TRUE(an.Annullata);
    // The stop is asked for at step 10 but noticed at draw 50. The count tells how many draws the
    // partial results cover.
    EXPECT_EQ(an.NumeroDiEventi, 50);
    ProgressoFinto q;
    // The same object runs again: the flag is cleared and the 50 draws already counted are
    // dropped, or the exits would be 550.
    EXPECT_TRUE(an.Calcola(&q));
    EXPECT_FALSE(an.Annullata);
    EXPECT_EQ(q.passi, 500);
    EXPECT_EQ(an.Combinazioni[0].Evento(2).Uscite, 500);
}
