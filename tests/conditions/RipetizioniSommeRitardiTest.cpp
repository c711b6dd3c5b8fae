// Repetitions (47), sums (42) and sums of delays and IC (22).
#include <QScopeGuard>
#include <algorithm>

#include "ArchivioDiProva.h"
#include "StampaDiProva.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/T_Quadro.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/T_Ritardi_IC.h"
#include "conditions/T_Somme.h"
#include "core/TGestorePicchetti.h"
#include "support/StatoGlobale.h"
#include "support/TestSupport.h"

namespace {
bool Verifica(T_Cond_Common& c, const T_Colonna& col) {
    ColonnaCorrente = col;
    return c.VerificaColonna();
}
void Intervallo(T_PunteggioInt_Common& t, double min, double max, int16_t stato = 1) {
    t.Intervalli[size_t(t.NumeroIntervalli)] = {min, max, stato, 1};
    ++t.NumeroIntervalli;
}
struct TPicchettiDiProva {
    TGestorePicchetti gestore;
    TGestorePicchetti* precedente = GestorePicchetti;
    TPicchettiDiProva() { GestorePicchetti = &gestore; }
    ~TPicchettiDiProva() { GestorePicchetti = precedente; }
};
}  // namespace

TEST(Ripetizioni, NumeriESegniAlleDistanze) {
    TAmbienteCondizioni amb;
    TArchivioDiProva arc({{1, 3, 5, 7, 9, 11}, {2, 12, 20, 33, 70, 80}, {5, 12, 33, 47, 60, 81}});
    T_Ripetizioni r(&amb.gestore);
    const T_Colonna colonna = Colonna({5, 12, 20, 33, 70, 81});
    struct Caso { uint8_t variante; int corrente, distanza, presenze, consecutivi; };
    const Caso casi[] = {
        {0, 3, 1, 4, 3},  // the last draw: its places 1-3 and 6
        {0, 3, 2, 4, 4},  // 12 20 33 70 at the draw's places 2-5
        {0, 3, 9, 1, 1},  // past the archive's start: draw 0, which holds 5
        {1, 3, 3, 3, 1},  // against six odd numbers: places 1, 4 and 6 are odd
        {1, 0, 1, 3, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.distanza * 10 + c.variante);
        r.Variante = c.variante;
        int32_t p = -1, s = -1;
        r.CalcolaValori(colonna, c.corrente, c.distanza, p, s);
        EXPECT_EQ(p, c.presenze);
        EXPECT_EQ(s, c.consecutivi);
    }
    // Signs: six even numbers against six odd ones share no parity.
    int32_t p = -1, s = -1;
    r.CalcolaValori(Colonna({2, 4, 6, 8, 10, 12}), 1, 1, p, s);
    EXPECT_EQ(p, 0);
    EXPECT_EQ(s, 0);
    // A seventh number meets an empty place of the draw, read as even.
    amb.stato.Lunghezza(7);
    r.CalcolaValori(Colonna({1, 3, 5, 7, 9, 11, 14}), 1, 1, p, s);
    EXPECT_EQ(p, 7);
    amb.stato.Lunghezza(6);
    // The manager's forced draw replaces the current one.
    r.Variante = 0;
    amb.gestore.EstrazioneForzata = 2;
    r.CalcolaValori(colonna, 3, 1, p, s);
    EXPECT_EQ(p, 4);  // against draw 1: 12 20 33 70
    amb.gestore.EstrazioneForzata = -1;

    // Sum: the distances not past the current draw, added.
    r.Concorsi = {1, 2, 5};
    int32_t t = -1;
    r.SommaRipetizioni(colonna, 3, t);
    EXPECT_EQ(t, 4 + 4);
}

TEST(Ripetizioni, TestModiERecord) {
    TAmbienteCondizioni amb;
    TArchivioDiProva arc({{1, 3, 5, 7, 9, 11}, {2, 12, 20, 33, 70, 80}, {5, 12, 33, 47, 60, 81}});
    T_Ripetizioni r(&amb.gestore);
    r.TabRipetizioni->Presenza.Valori[4] = {1, 0};
    r.Concorsi = {1, 2};
    ASSERT_TRUE(r.Prepara());
    EXPECT_TRUE(Verifica(r, Colonna({5, 12, 20, 33, 70, 81})));   // 4 and 4
    EXPECT_FALSE(Verifica(r, Colonna({5, 12, 33, 47, 60, 90})));  // 5 at distance 1
    // The quadro's archive analysis tests against the draws before an offset.
    amb.gestore.ScostamentoArchivio = 1;
    EXPECT_FALSE(Verifica(r, Colonna({5, 12, 20, 33, 70, 81})));  // 4 then 0
    amb.gestore.ScostamentoArchivio = 0;
    r.ImpostaNomeEsteso(QStringLiteral("\\Gruppo Ripetizioni"));
    EXPECT_EQ(r.NomeEsteso, "Gruppo Ripetizioni\\Ripetizioni");
    ColonnaCorrente = Colonna({5, 12, 33, 47, 60, 90});
    r.ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 2u);  // both distances refuse (5 and 2)
    EXPECT_EQ(amb.gestore.ListaErrori[0].Condizione, "Ripetizioni");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "Normali");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Punteggio, "5 (Pres.)");

    r.Somma = true;
    Intervallo(*r.TabSomma, 8, 8);
    ASSERT_TRUE(r.Prepara());
    EXPECT_TRUE(Verifica(r, Colonna({5, 12, 20, 33, 70, 81})));   // 8
    EXPECT_FALSE(Verifica(r, Colonna({5, 12, 33, 47, 60, 90})));  // 5 + 2
    r.ImpostaNomeEsteso(QString());
    EXPECT_EQ(r.NomeEsteso, "Somma Ripetizioni");
    r.Concorsi.clear();  // no distance: the sum 0 is tested
    EXPECT_FALSE(Verifica(r, Colonna({5, 12, 20, 33, 70, 81})));
    r.Somma = false;
    r.Prepara();
    EXPECT_TRUE(Verifica(r, Colonna({5, 12, 20, 33, 70, 81})));  // no distance: nothing to refuse

    r.Somma = true;
    r.Variante = 1;
    r.Concorsi = {1, 3, 7};
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return r.Salva(f); });
    ASSERT_EQ(d.size(), 1 + 3 + 60 + 691 + 4 + 3 * 4);
    EXPECT_EQ(d.left(4), QByteArray("\x2f\x01\x01\x01", 4));
    EXPECT_EQ(d.right(16), QByteArray::fromHex("03000000010000000300000007000000"));
    T_Ripetizioni l(&amb.gestore);
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }));
    EXPECT_TRUE(l.Somma);
    EXPECT_EQ(l.Variante, 1);
    EXPECT_EQ(l.Concorsi, (std::vector<int32_t>{1, 3, 7}));
    EXPECT_EQ(l.TabSomma->NumeroIntervalli, 1);
    EXPECT_EQ(l.TabRipetizioni->Presenza.Valori[4].Stato, 1);
    // A distance of 0 or less, a count the bytes left cannot hold, a cut list:
    // the load fails and the condition stays as it was.
    QByteArray zero = d.mid(1), negativo = d.mid(1), conto = d.mid(1);
    zero.replace(zero.size() - 8, 4, QByteArray::fromHex("00000000"));
    negativo.replace(negativo.size() - 4, 4, QByteArray::fromHex("ffffffff"));
    conto.replace(conto.size() - 16, 4, QByteArray::fromHex("04000000"));
    for (const QByteArray& e : {zero, negativo, conto, d.mid(1, d.size() - 3)}) {
        T_Ripetizioni t(&amb.gestore);
        EXPECT_FALSE(LeggiDaMemoria(e, [&](TFileBinario& f) { return t.Carica(f); }));
        EXPECT_EQ(t.Concorsi, (std::vector<int32_t>{1}));
        EXPECT_FALSE(t.Somma);
        EXPECT_EQ(t.TabSomma->NumeroIntervalli, 0);
    }
    // Files before version 500 hold the 864-byte interval record.
    const testsupport::StatoGlobale versione(testsupport::VersioneLetta{499});
    T_Ripetizioni o(&amb.gestore);
    const QByteArray vecchio = d.mid(1, 3 + 60) + QByteArray(864, '\0') + QByteArray::fromHex("0100000002000000");
    qint64 rimasti = -1;
    ASSERT_TRUE(LeggiDaMemoria(vecchio, [&](TFileBinario& f) { return o.Carica(f); }, &rimasti));
    EXPECT_EQ(rimasti, 0);
    EXPECT_EQ(o.Concorsi, (std::vector<int32_t>{2}));
}

TEST(Ripetizioni, StatisticheSuArchivioEColonne) {
    TAmbienteConColonne amb({Colonna({5, 12, 20, 33, 70, 81}), Colonna({1, 2, 3, 4, 5, 6})});
    TArchivioDiProva arc({{12, 23, 34, 45, 56, 67}, {3, 30, 33, 38, 81, 90}, {1, 2, 3, 4, 5, 6}, {5, 12, 33, 47, 60, 81}});
    T_Ripetizioni r(&amb.gestore);
    r.AnalizzaArchivio();
    // Draws 1..3 against the draw before each: 0, 1 (3) and 1 (5).
    EXPECT_EQ(r.StatRipetizioni->TotaleEventi, 3);
    EXPECT_EQ(Frequenze(*r.StatRipetizioni, 6), (std::vector<int>{1, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Ritardi(*r.StatRipetizioni, 1), (std::vector<int>{2, 0}));
    r.AnalizzaColonne();  // against the last draw
    EXPECT_EQ(Frequenze(*r.StatRipetizioniAccettati, 6), (std::vector<int>{0, 1, 0, 0, 1, 0, 0}));

    r.Somma = true;
    r.Concorsi = {1, 2};
    Intervallo(*r.TabSomma, 0, 0);
    Intervallo(*r.TabSomma, 1, 2);
    r.AnalizzaArchivio();
    // Draws 2 and 3: 1 + 0 = 1 and 1 + 2 = 3, in intervals 1 and "Altri" (2).
    EXPECT_EQ(r.StatRipetizioni->TotaleEventi, 2);
    EXPECT_EQ(Frequenze(*r.StatRipetizioni, 3), (std::vector<int>{0, 1, 1, 0}));
}

TEST(Somme, ValoriFiguraEPosizioni) {
    TAmbienteCondizioni amb;
    T_Somme s(&amb.gestore);
    EXPECT_EQ(s.Nome, "Somma");
    const T_Colonna colonna = Colonna({5, 12, 33, 47, 60, 88});
    struct Caso { const char* nome; bool pari, figura; std::array<bool, 8> posizioni; int valore; };
    const std::array<bool, 8> tutte{true, true, true, true, true, true, true, true};
    const Caso casi[] = {
        {"tutti", false, false, tutte, 245},
        {"figura", false, true, tutte, 2},
        {"pari", true, false, tutte, 160},
        {"figura pari", true, true, tutte, 7},
        {"posti 1 e 6", false, false, {true, false, false, false, false, true, false, false}, 93},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        s.Numeri.Azzera();
        for (int n = 1; n <= 90; ++n)
            if (!c.pari || n % 2 == 0) s.Numeri.AggiungiNumeri({uint8_t(n)});
        s.UsaFigura = c.figura;
        s.Posizioni = c.posizioni;
        int32_t v = -1;
        s.CalcolaValori(colonna, v);
        EXPECT_EQ(v, c.valore);
    }
    EXPECT_EQ(T_Somme::Figura(199), 1);
    EXPECT_EQ(T_Somme::Figura(0), 0);
    EXPECT_EQ(T_Somme::Figura(-38), 2);
    // A seventh tick with six-number columns: all places still count as ticked.
    s.Posizioni = {true, true, true, true, true, true, false, true};
    s.Prepara();
    EXPECT_TRUE(s.TuttePosizioni);
    s.Posizioni[2] = false;
    s.Prepara();
    EXPECT_FALSE(s.TuttePosizioni);
}

TEST(Somme, PercorsoVeloceETestCompleto) {
    TAmbienteCondizioni amb;
    T_Somme s(&amb.gestore);
    for (int n = 2; n <= 90; n += 2) s.Numeri.AggiungiNumeri({uint8_t(n)});
    Intervallo(*s.TabSomma, 150, 200);
    ASSERT_TRUE(s.Prepara());
    EXPECT_TRUE(s.SoloPari);
    EXPECT_TRUE(s.TestVeloce);
    EXPECT_TRUE(Verifica(s, Colonna({12, 20, 33, 45, 60, 88})));
    EXPECT_FALSE(Verifica(s, Colonna({2, 4, 6, 8, 10, 12})));
    // Two intervals turn the fast path off; the full test gives the same answers.
    Intervallo(*s.TabSomma, 1, 10);
    ASSERT_TRUE(s.Prepara());
    EXPECT_FALSE(s.TestVeloce);
    EXPECT_TRUE(Verifica(s, Colonna({12, 20, 33, 45, 60, 88})));
    EXPECT_FALSE(Verifica(s, Colonna({2, 4, 6, 8, 10, 12})));
    EXPECT_TRUE(Verifica(s, Colonna({1, 3, 5, 7, 9, 10})));
    // A single interval set as refused refuses the sums inside it, as the
    // table does, and takes the table's path.
    s.TabSomma->NumeroIntervalli = 1;
    s.TabSomma->Intervalli[0].Stato = 0;
    ASSERT_TRUE(s.Prepara());
    EXPECT_FALSE(s.TestVeloce);
    EXPECT_FALSE(Verifica(s, Colonna({12, 20, 33, 45, 60, 88})));
    s.TabSomma->Intervalli[0].Stato = 1;
    Intervallo(*s.TabSomma, 1, 10);
    s.ImpostaNomeEsteso(QString());
    ColonnaCorrente = Colonna({2, 4, 6, 8, 10, 12});
    s.ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
    EXPECT_EQ(amb.gestore.ListaErrori[0].Punteggio, "42");
    // An empty set leaves the interval mode inactive; the figure mode tests the figure.
    T_Somme f(&amb.gestore);
    Intervallo(*f.TabSomma, 1, 300);
    EXPECT_FALSE(f.Prepara());
    for (int n = 1; n <= 90; ++n) f.Numeri.AggiungiNumeri({uint8_t(n)});
    f.UsaFigura = true;
    f.TabFigura->Presenza.Valori[2] = {1, 0};
    ASSERT_TRUE(f.Prepara());
    EXPECT_FALSE(f.TestVeloce);
    EXPECT_TRUE(Verifica(f, Colonna({5, 12, 33, 47, 60, 88})));
    EXPECT_FALSE(Verifica(f, Colonna({5, 12, 33, 47, 60, 89})));
}

TEST(Somme, PesiDelPicchetto) {
    TAmbienteCondizioni amb;
    TPicchettiDiProva picchetti;
    picchetti.gestore.Picchetti.resize(2);
    for (int n = 1; n <= 90; ++n) picchetti.gestore.Picchetti[1].Valori[n] = n % 3;
    T_Somme s(&amb.gestore);
    for (int n = 1; n <= 90; ++n) s.Numeri.AggiungiNumeri({uint8_t(n)});
    s.UsaPicchetto = true;
    s.Picchetto = 3;
    Intervallo(*s.TabSomma, 5, 5);
    ASSERT_TRUE(s.Prepara());
    EXPECT_EQ(s.Picchetto, 2);  // lowered to the number of picchetti
    EXPECT_FALSE(s.TestVeloce);
    int32_t v = -1;
    s.CalcolaValori(Colonna({1, 2, 4, 5, 7, 9}), v);  // 1 2 1 2 1 0
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(Verifica(s, Colonna({1, 2, 4, 5, 7, 9})));
    EXPECT_TRUE(Verifica(s, Colonna({1, 3, 4, 7, 10, 13})));  // 1 0 1 1 1 1
    // No picchetto at all: nothing to add, and nothing read outside the list.
    picchetti.gestore.Picchetti.clear();
    ASSERT_TRUE(s.Prepara());
    EXPECT_EQ(s.Picchetto, 0);
    s.CalcolaValori(Colonna({1, 2, 4, 5, 7, 9}), v);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(Verifica(s, Colonna({1, 3, 4, 7, 10, 13})));
    GestorePicchetti = nullptr;
    s.CalcolaValori(Colonna({1, 2, 4, 5, 7, 9}), v);
    EXPECT_EQ(v, 0);
}

TEST(Somme, RecordPerVersione) {
    TAmbienteCondizioni amb;
    T_Somme s(&amb.gestore);
    s.Numeri.AggiungiNumeri({3, 9});
    Intervallo(*s.TabSomma, 10, 20);
    s.Posizioni[4] = false;
    s.UsaPicchetto = true;
    s.Picchetto = 2;
    s.UsaFigura = true;
    s.TabFigura->Presenza.Valori[9] = {1, 0};
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return s.Salva(f); });
    ASSERT_EQ(d.size(), 1 + 1 + 202 + 691 + 8 + 1 + 4 + 1 + 64);
    EXPECT_EQ(uint8_t(d[0]), 42);
    T_Somme l(&amb.gestore);
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }));
    EXPECT_EQ(l.Numeri.NumElementi, 2);
    EXPECT_FALSE(l.Posizioni[4]);
    EXPECT_TRUE(l.UsaPicchetto);
    EXPECT_EQ(l.Picchetto, 2);
    EXPECT_TRUE(l.UsaFigura);
    EXPECT_EQ(l.TabFigura->Presenza.Valori[9].Stato, 1);

    const QByteArray testa = d.mid(1, 1 + 202 + 691);
    const QByteArray posti = d.mid(1 + 1 + 202 + 691, 8 + 1 + 4);
    struct Caso { int32_t versione; QByteArray corpo; bool posti, picchetto, figura; int maxFigura; };
    T_Punteggio figura7(1, 7, 6, "x", false, nullptr, nullptr);
    figura7.Presenza.Valori[7] = {1, 0};
    const QByteArray tab7 = ScriviInMemoria([&](TFileBinario& f) { return figura7.SalvaPunteggio(f); });
    const Caso casi[] = {
        {399, d.mid(1, 1 + 202) + QByteArray(864, '\0'), false, false, false, 0},
        {599, testa + posti, true, true, false, 0},
        {707, testa + posti + QByteArray("\x01", 1) + tab7, true, true, true, 7},
        {815, d.mid(1), true, true, true, 9},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.versione);
        const testsupport::StatoGlobale versione(testsupport::VersioneLetta{c.versione});
        T_Somme o(&amb.gestore);
        qint64 rimasti = -1;
        ASSERT_TRUE(LeggiDaMemoria(c.corpo, [&](TFileBinario& f) { return o.Carica(f); }, &rimasti));
        EXPECT_EQ(rimasti, 0);
        EXPECT_EQ(o.Posizioni[4], !c.posti);
        EXPECT_EQ(o.UsaPicchetto, c.picchetto);
        EXPECT_EQ(o.UsaFigura, c.figura);
        EXPECT_EQ(o.TabFigura->Max, 9);
        if (c.maxFigura) {
            EXPECT_EQ(o.TabFigura->Presenza.Valori[size_t(c.maxFigura)].Stato, 1);
        }
    }
    T_Somme t(&amb.gestore);
    EXPECT_FALSE(LeggiDaMemoria(d.mid(1, 900), [&](TFileBinario& f) { return t.Carica(f); }));
    EXPECT_EQ(t.Numeri.NumElementi, 0);
}

TEST(Somme, StatisticheEStampa) {
    TAmbienteConColonne amb({Colonna({1, 2, 3, 4, 5, 6}), Colonna({40, 50, 60, 70, 80, 90})});
    TArchivioDiProva arc({{1, 2, 3, 4, 5, 6}, {10, 20, 30, 40, 50, 60}, {5, 12, 33, 47, 60, 88}});
    T_Somme s(&amb.gestore);
    for (int n = 1; n <= 90; ++n) s.Numeri.AggiungiNumeri({uint8_t(n)});
    Intervallo(*s.TabSomma, 0, 100);
    Intervallo(*s.TabSomma, 200, 250);
    s.AnalizzaArchivio();  // 21, 210, 245
    EXPECT_EQ(Frequenze(*s.StatSomma, 2), (std::vector<int>{1, 2, 0}));
    s.AnalizzaColonne();  // 21, 390
    EXPECT_EQ(Frequenze(*s.StatSommaAccettati, 2), (std::vector<int>{1, 0, 1}));
    s.UsaFigura = true;
    s.AnalizzaArchivio();  // 3, 3, 2
    EXPECT_EQ(Frequenze(*s.StatSomma, 9), (std::vector<int>{0, 0, 1, 2, 0, 0, 0, 0, 0, 0}));

    s.UsaFigura = false;
    s.Prepara();
    s.ImpostaNomeEsteso(QString());
    TStampaDiProva p;
    double y = 10;
    s.Stampa(y, p.st);
    EXPECT_GT(y, 10);
    EXPECT_TRUE(p.Testi().contains("Tutti    Posizioni : Tutte     Valori utilizzati per la somma : Numeri"));
}

TEST(RitardiIC, SommeTabellaERecord) {
    TAmbienteConColonne amb({Colonna({1, 2, 3, 4, 5, 6})});
    // Number 7 only in the first of three draws: delay 2; a number never out: 3.
    TArchivioDiProva arc({{7, 10, 20, 30, 40, 50}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 8}});
    T_Ritardi_IC r(&amb.gestore);
    Intervallo(*r.TabSommaRitardi, 0, 5);
    ASSERT_TRUE(r.Prepara());
    double ic = -1;
    int32_t rit = -1;
    r.CalcolaValori(Colonna({7, 9, 10, 1, 6, 8}), true, ic, rit);
    EXPECT_EQ(rit, 2 + 3 + 2 + 0 + 1 + 0);
    // IC = delay / (draws / appearances): 7 -> 2/3, 10 -> 2/3, 6 -> 1/3, others 0.
    EXPECT_NEAR(ic, 2.0 / 3 + 2.0 / 3 + 1.0 / 3, 1e-12);
    // With the IC table inactive the test leaves the IC sum alone.
    r.CalcolaValori(Colonna({7, 9, 10, 1, 6, 8}), false, ic, rit);
    EXPECT_EQ(ic, 0);
    EXPECT_TRUE(Verifica(r, Colonna({1, 2, 3, 4, 5, 8})));
    EXPECT_FALSE(Verifica(r, Colonna({7, 9, 10, 1, 6, 8})));
    r.ImpostaNomeEsteso(QString());
    ColonnaCorrente = Colonna({7, 9, 10, 1, 6, 8});
    r.ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "Somma Ritardi");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Punteggio, "8");

    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return r.Salva(f); });
    ASSERT_EQ(d.size(), 1 + 1 + 691 + 691);
    T_Ritardi_IC l(&amb.gestore);
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }));
    EXPECT_EQ(l.TabSommaRitardi->NumeroIntervalli, 1);
    EXPECT_FALSE(LeggiDaMemoria(d.mid(1, 1000), [&](TFileBinario& f) { return T_Ritardi_IC(&amb.gestore).Carica(f); }));
    const testsupport::StatoGlobale versione(testsupport::VersioneLetta{499});
    T_Ritardi_IC o(&amb.gestore);
    qint64 rimasti = -1;
    ASSERT_TRUE(LeggiDaMemoria(QByteArray("\x01", 1) + QByteArray(2 * 864, '\0'),
                               [&](TFileBinario& f) { return o.Carica(f); }, &rimasti));
    EXPECT_EQ(rimasti, 0);
}

TEST(RitardiIC, StatisticheSuArchivioEColonne) {
    TAmbienteConColonne amb({Colonna({1, 2, 3, 4, 5, 6}), Colonna({7, 8, 9, 10, 11, 12})});
    TArchivioDiProva arc({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6}});
    T_Ritardi_IC r(&amb.gestore);
    Intervallo(*r.TabSommaRitardi, 0, 0);
    Intervallo(*r.TabSommaRitardi, 1, 6);
    r.AnalizzaArchivio();
    // Draw 1 against draw 0 alone: six numbers never out, delay 1 each (6);
    // draw 2 against draws 0 and 1: 1..6 out one draw ago (6). The first draw
    // is never measured.
    EXPECT_EQ(r.StatRitardi->TotaleEventi, 2);
    EXPECT_EQ(Frequenze(*r.StatRitardi, 2), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(r.Numeri90->GestoreEventi.NumeroDiEventi(), 2);  // the last draw is not counted
    r.Prepara();
    EXPECT_EQ(r.Numeri90->GestoreEventi.NumeroDiEventi(), 3);
    r.AnalizzaColonne();  // 0 and 6
    EXPECT_EQ(Frequenze(*r.StatRitardiAccettati, 2), (std::vector<int>{1, 1, 0}));
}

TEST(Ripetizioni, MascheraComePresenzeConsecutive) {
    // Columns of every length against draws: the mask gives what the plain walk gives.
    TAmbienteCondizioni amb;
    TArchivioDiProva arc({{1, 2, 3, 4, 5, 6}, {10, 20, 30, 40, 50, 60}, {1, 12, 33, 64, 65, 90}});
    T_Ripetizioni r(&amb.gestore);
    uint32_t seme = 12345;
    for (int prova = 0; prova < 3000; ++prova) {
        amb.stato.Lunghezza(6 + prova % 3);
        T_Colonna c{};
        int x = 0;
        for (int k = 0; k < NumeriPerColonna; ++k) {
            seme = seme * 1103515245u + 12345u;
            x += 1 + int(seme >> 16) % 12;
            c[size_t(k)] = uint8_t(x > 90 ? 90 : x);
        }
        for (int d = 1; d <= 3; ++d) {
            int32_t p = -1, s = -1;
            r.CalcolaValori(c, 3, d, p, s);
            int pa = 0, sa = 0;
            PresenzeConsecutive(c, arc.archivio.Estrazioni[size_t(3 - d)].Comb, pa, sa);
            ASSERT_EQ(p, pa) << prova;
            ASSERT_EQ(s, sa) << prova;
        }
    }
}

// The shipped archive opens with empty historical records: a draw with no
// draw d places before it is not counted, so the first draw (07/01/1939) is
// never compared with an empty record, and the first d draws not at all.
TEST(Ripetizioni, ArchivioSpeditoSenzaRecordVuoti) {
    const QByteArray dati = testsupport::LeggiFile(BRIVASTO_SOURCE_DIR "/data/EstrazioniSED.dat");
    if (dati.isEmpty()) GTEST_SKIP() << "data/EstrazioniSED.dat is not here: real-data test skipped";
    TAmbienteConColonne amb({});
    TArchivio archivio;
    ASSERT_TRUE(archivio.CaricaDaDati(dati));
    TArchivio* prima = ArchivioEstrazioni;
    ArchivioEstrazioni = &archivio;
    const auto rimetti = qScopeGuard([&] { ArchivioEstrazioni = prima; });
    const auto& e = archivio.Estrazioni;
    int vuote = 0;
    while (vuote < int(e.size()) && e[size_t(vuote)].Vuota()) ++vuote;
    ASSERT_GT(vuote, 0);
    ASSERT_EQ(e[size_t(vuote)].Data, QDate(1939, 1, 7));
    // Independent count: values of the draws i >= vuote + d against draw i - d.
    auto conta = [&](int d, bool segni) {
        std::vector<int> f(7, 0);
        for (size_t i = size_t(vuote + d); i < e.size(); ++i) {
            const T_Colonna& a = e[i].Comb;
            const T_Colonna& b = e[i - size_t(d)].Comb;
            int v = 0;
            for (int p = 0; p < 6; ++p)
                v += segni ? (a[size_t(p)] % 2 == b[size_t(p)] % 2)
                           : int(std::count(a.begin(), a.begin() + 6, b[size_t(p)]));
            ++f[size_t(v)];
        }
        return f;
    };
    struct Caso {
        int distanza;
        uint8_t variante;
    };
    for (const Caso& c : {Caso{1, 0}, Caso{3, 0}, Caso{1, 1}}) {
        SCOPED_TRACE(c.distanza * 10 + c.variante);
        T_Ripetizioni r(&amb.gestore);
        r.Concorsi = {c.distanza};
        r.Variante = c.variante;
        r.AnalizzaArchivio();
        const std::vector<int> attese = conta(c.distanza, c.variante == 1);
        EXPECT_EQ(r.StatRipetizioni->TotaleEventi, int(e.size()) - vuote - c.distanza);
        EXPECT_EQ(Frequenze(*r.StatRipetizioni, 6), attese);
    }
    // The sum over distances 1 and 3 waits for a draw three places back.
    T_Ripetizioni somma(&amb.gestore);
    somma.Somma = true;
    somma.Concorsi = {1, 3};
    Intervallo(*somma.TabSomma, 0, 12);
    somma.AnalizzaArchivio();
    EXPECT_EQ(somma.StatRipetizioni->TotaleEventi, int(e.size()) - vuote - 3);
}

// The quadro's archive analysis tests each draw's repetitions against the
// draws before it: the first draw after an empty record has none, so its
// repetitions refuse nothing.
TEST(Ripetizioni, AnalisiDelQuadroDopoUnRecordVuoto) {
    TAmbienteConColonne amb({});
    TArchivioDiProva arc({{0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6}, {1, 12, 23, 34, 45, 56}, {7, 17, 27, 37, 47, 57}});
    T_Quadro q(&amb.gestore);
    auto r = std::make_unique<T_Ripetizioni>(&amb.gestore);
    for (auto& v : r->TabRipetizioni->Presenza.Valori) v.Stato = 0;
    r->TabRipetizioni->Presenza.Valori[1].Stato = 1;  // exactly one number of the draw before
    q.Lista->Aggiungi(std::move(r));
    q.TabAccettate->Presenza.Valori[1].Stato = 1;
    q.AnalizzaArchivio();
    // Draw 2: nothing before it, accepted; draw 3 shares 1 with draw 2; draw 4 none with draw 3.
    EXPECT_EQ(q.StatAccettate->TotaleEventi, 3);
    EXPECT_EQ(Frequenze(*q.StatAccettate, 1), (std::vector<int>{1, 2}));
}
