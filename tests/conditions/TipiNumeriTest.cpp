// The condition types read from the numbers: sequences (17), mirrors (20),
// digits (46) and positions (43).
#include "ArchivioDiProva.h"
#include "StampaDiProva.h"
#include "conditions/ColonnaCorrente.h"
#include "conditions/T_NumeroDiCifre.h"
#include "conditions/T_NumeroDiSequenze.h"
#include "conditions/T_Posizioni.h"
#include "conditions/T_Specchi.h"

namespace {
// Marks values as accepted by writing Stato 1 at their index. Values set earlier stay set, so
// later calls add to the accepted list, and v must be a valid index of Valori because nothing
// checks it here.
void Accetta(T_Punteggio& t, std::initializer_list<int> valori) {
    for (int v : valori) t.Presenza.Valori[size_t(v)] = {1, 0};
}
bool Verifica(T_Cond_Common& c, const T_Colonna& col) {
    // VerificaColonna takes no argument and reads the column from this global, so it must be set
    // first. The column stays there after the call.
    ColonnaCorrente = col;
    return c.VerificaColonna();
}
}  // namespace

TEST(NumeroDiSequenze, ConteggiTestERecord) {
    TAmbienteCondizioni amb;
    T_NumeroDiSequenze s(&amb.gestore);
    EXPECT_EQ(s.Nome, "Numero di Sequenze");
    // The tables are sized for columns of eight numbers: at most 8 runs of length 1, 4 of length
    // 2, 2 of length 3 and 2 of length 4.
    EXPECT_EQ((std::array<int, 4>{s.Tabella(1).Max, s.Tabella(2).Max, s.Tabella(3).Max, s.Tabella(4).Max}),
              (std::array<int, 4>{8, 4, 2, 2}));
    uint8_t c[9];
    // The result is indexed by run length. 4-5-6 is one run of three, 20-21 one of two and 33
    // stands alone, so c[1], c[2] and c[3] are 1 and c[4] is 0.
    s.CalcolaValori(Colonna({4, 5, 6, 20, 21, 33}), c);
    EXPECT_EQ((std::array<int, 4>{c[1], c[2], c[3], c[4]}), (std::array<int, 4>{1, 1, 1, 0}));
    amb.stato.Lunghezza(7);
    // With seven numbers, 1-2 and 4-5 are two runs of two and 7-8-9 is one of three, leaving no
    // single number.
    s.CalcolaValori(Colonna({1, 2, 4, 5, 7, 8, 9}), c);
    EXPECT_EQ((std::array<int, 4>{c[1], c[2], c[3], c[4]}), (std::array<int, 4>{0, 2, 1, 0}));
    amb.stato.Lunghezza(6);

    // "Lunghezza 1" refuses: the column is refused, but every count reached
    // the Tra tallies first.
    Accetta(s.Tabella(1), {0, 1, 2});
    Accetta(s.Tabella(2), {0});
    ASSERT_TRUE(s.Prepara());
    EXPECT_TRUE(Verifica(s, Colonna({10, 11, 12, 13, 14, 15})));  // one run of 6: every count 0
    EXPECT_FALSE(Verifica(s, Colonna({1, 3, 5, 7, 9, 11})));
    // Four single numbers and one pair: "Lunghezza 1" accepts up to 2 and "Lunghezza 2" accepts
    // just 0, so both refuse. The report below therefore has two lines, while lengths 3 and 4,
    // with nothing accepted, add none.
    EXPECT_FALSE(Verifica(s, Colonna({1, 2, 5, 7, 9, 11})));
    s.ImpostaNomeEsteso(QString());
    ColonnaCorrente = Colonna({1, 2, 5, 7, 9, 11});
    s.ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 2u);
    EXPECT_EQ(amb.gestore.ListaErrori[0].Condizione, "Numero di Sequenze");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "Lunghezza 1");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Punteggio, "4");
    EXPECT_EQ(amb.gestore.ListaErrori[1].Tipo, "Lunghezza 2");
    EXPECT_EQ(amb.gestore.ListaErrori[1].Punteggio, "1");

    s.SequenzaCorrente = 3;
    s.Abilitata = false;
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return s.Salva(f); });
    // One type byte, the four tables, then two closing bytes. The table sizes fit 28 + 4 * Max:
    // Max 8 gives 60, Max 4 gives 44 and Max 2 gives 36.
    ASSERT_EQ(d.size(), 1 + 60 + 44 + 36 + 36 + 2);
    EXPECT_EQ(uint8_t(d[0]), 17);
    // Abilitata comes before SequenzaCorrente. The explicit size is needed because the first byte
    // is zero and would end a plain C string.
    EXPECT_EQ(d.right(2), QByteArray("\x00\x03", 2));
    T_NumeroDiSequenze l(&amb.gestore);
    // Carica expects the record without its type byte, hence mid(1).
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }));
    EXPECT_EQ(l.SequenzaCorrente, 3);
    EXPECT_FALSE(l.Abilitata);
    EXPECT_EQ(l.Tabella(2).Presenza.Valori[0].Stato, 1);
    // A chosen length outside 1..4 would pick no table: the load fails and
    // leaves the condition as it was.
    for (char sbagliata : {'\x00', '\x05', '\xff'}) {
        QByteArray e = d.mid(1);
        e[e.size() - 1] = sbagliata;
        T_NumeroDiSequenze t(&amb.gestore);
        EXPECT_FALSE(LeggiDaMemoria(e, [&](TFileBinario& f) { return t.Carica(f); }));
        EXPECT_EQ(t.SequenzaCorrente, 1);
        // The tables come before the bad byte in the record, so an untouched table shows that
        // nothing is stored until the whole record has been checked.
        EXPECT_EQ(t.Tabella(2).Presenza.Valori[0].Stato, 0);
    }
}

TEST(NumeroDiSequenze, StatisticheDellaLunghezzaScelta) {
    TAmbienteConColonne amb({Colonna({1, 2, 10, 11, 20, 30}), Colonna({1, 2, 3, 10, 20, 30})});
    TArchivioDiProva arc({{1, 2, 10, 11, 20, 30}, {1, 3, 5, 7, 9, 11}, {4, 5, 6, 20, 21, 33}});
    T_NumeroDiSequenze s(&amb.gestore);
    s.SequenzaCorrente = 2;
    s.AnalizzaArchivio();
    // Element v counts the draws with v runs of the chosen length. The three draws hold 2, 0 and 1
    // pairs, so 0, 1 and 2 occur once each.
    EXPECT_EQ(Frequenze(*s.StatSequenza, 6), (std::vector<int>{1, 1, 1, 0, 0, 0, 0}));
    // A delay is the number of draws since the value last came out: 1 pair is in the last draw
    // (0), no pairs one draw earlier (1), 2 pairs in the first (2).
    EXPECT_EQ(Ritardi(*s.StatSequenza, 2), (std::vector<int>{1, 0, 2}));
    s.SequenzaCorrente = 1;
    s.AnalizzaColonne();
    // Accepted columns feed their own statistics, read with the length chosen now: the two columns
    // have 2 and 3 single numbers.
    EXPECT_EQ(Frequenze(*s.StatSequenzaAccettati, 6), (std::vector<int>{0, 0, 1, 1, 0, 0, 0}));
}

TEST(Specchi, ValoriPreparaERecord) {
    TAmbienteConColonne amb({Colonna({12, 23, 34, 45, 56, 67}), Colonna({1, 2, 3, 4, 5, 6})});
    T_Specchi s(&amb.gestore);
    struct Caso { T_Colonna colonna; int specchi; };
    // The expected counts are neighbours where the units digit of one number equals the tens digit
    // of the next. In 3 30 33 38 81 90 these are 3-30, 33-38 and 38-81, with 3 read as 03, which
    // gives 3.
    const Caso casi[] = {{Colonna({12, 23, 34, 45, 56, 67}), 5},
                         {Colonna({3, 30, 33, 38, 81, 90}), 3},
                         {Colonna({1, 2, 3, 4, 5, 6}), 0},
                         {Colonna({10, 20, 30, 40, 50, 60}), 0}};
    for (const Caso& c : casi) {
        // Starts at a value no count can have, so an output left unwritten cannot pass for a 0.
        int32_t n = -1;
        s.CalcolaValori(c.colonna, n);
        EXPECT_EQ(n, c.specchi) << int(c.colonna[0]);
    }
    // Values past the column length are cleared by Prepara.
    Accetta(*s.TabSpecchi, {3, 7});
    ASSERT_TRUE(s.Prepara());
    EXPECT_EQ(s.TabSpecchi->Presenza.Valori[7].Stato, 0);
    EXPECT_TRUE(Verifica(s, Colonna({3, 30, 33, 38, 81, 90})));
    // This column has 5 mirrors and the table accepts 3, so it is refused.
    EXPECT_FALSE(Verifica(s, Colonna({12, 23, 34, 45, 56, 67})));
    s.ImpostaNomeEsteso(QString());
    ColonnaCorrente = Colonna({12, 23, 34, 45, 56, 67});
    s.ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
    EXPECT_EQ(amb.gestore.ListaErrori[0].Condizione, "Specchi");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, " ");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Punteggio, "5");

    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return s.Salva(f); });
    ASSERT_EQ(d.size(), 1 + 1 + 56);
    T_Specchi l(&amb.gestore);
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }));
    EXPECT_EQ(l.TabSpecchi->Presenza.Valori[3].Stato, 1);

    TArchivioDiProva arc({{12, 23, 34, 45, 56, 67}, {3, 30, 33, 38, 81, 90}, {1, 2, 3, 4, 5, 6}, {12, 23, 34, 45, 56, 67}});
    s.AnalizzaArchivio();
    // The draws have 5, 3, 0 and 5 mirrors.
    EXPECT_EQ(Frequenze(*s.StatSpecchi, 5), (std::vector<int>{1, 0, 0, 1, 0, 2}));
    // A value that never came out has a delay equal to the number of draws, here 4.
    EXPECT_EQ(Ritardi(*s.StatSpecchi, 5), (std::vector<int>{1, 4, 4, 2, 4, 0}));
    arc.Filtra(2);
    s.AnalizzaArchivio();
    // From index 2 on, the draws have 0 and 5 mirrors. The earlier counts are gone, so a new scan
    // replaces the statistics instead of adding to them.
    EXPECT_EQ(Frequenze(*s.StatSpecchi, 5), (std::vector<int>{1, 0, 0, 0, 0, 1}));
    s.AnalizzaColonne();
    EXPECT_EQ(Frequenze(*s.StatSpecchiAccettati, 5), (std::vector<int>{1, 0, 0, 0, 0, 1}));
}

TEST(NumeroDiCifre, ValoriAttivazioneRecordEStampa) {
    TAmbienteCondizioni amb;
    T_NumeroDiCifre c(&amb.gestore);
    struct Caso { int cifra; bool prima, seconda; int conteggio; };
    // A one-digit number counts as a first digit and has no leading zero. Digit 1 is first in 1,
    // 10 and 11 (3) and second in 11, 21, 31 and 41 (4), so 11 counts twice in the total of 7.
    // Digit 0 is found just once, as the second digit of 10.
    const Caso casi[] = {{1, true, true, 7}, {1, true, false, 3}, {1, false, true, 4}, {0, true, true, 1}, {0, true, false, 0}};
    for (const Caso& k : casi) {
        c.Cifra = uint8_t(k.cifra);
        c.PrimaCifra = k.prima;
        c.SecondaCifra = k.seconda;
        int32_t n = -1;
        c.CalcolaValori(Colonna({1, 10, 11, 21, 31, 41}), n);
        EXPECT_EQ(n, k.conteggio) << k.cifra << k.prima << k.seconda;
    }
    // A count of 7 in six numbers is accepted when the table accepts 7.
    c.Cifra = 1;
    c.PrimaCifra = c.SecondaCifra = true;
    Accetta(*c.TabCifre, {7});
    ASSERT_TRUE(c.Prepara());
    EXPECT_TRUE(Verifica(c, Colonna({1, 10, 11, 21, 31, 41})));
    // With neither place ticked there is nothing to count, so Prepara reports the condition as
    // inactive even though its table still accepts 7.
    c.PrimaCifra = c.SecondaCifra = false;
    EXPECT_FALSE(c.Prepara());

    c.Cifra = 4;
    c.SecondaCifra = true;
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return c.Salva(f); });
    ASSERT_EQ(d.size(), 1 + 4 + 92);
    // After type 46 the record holds four bytes; the last three are Cifra 4, PrimaCifra 0 and
    // SecondaCifra 1.
    EXPECT_EQ(d.left(5), QByteArray("\x2e\x01\x04\x00\x01", 5));
    T_NumeroDiCifre l(&amb.gestore);
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }));
    EXPECT_EQ(l.Cifra, 4);
    EXPECT_FALSE(l.PrimaCifra);
    EXPECT_TRUE(l.SecondaCifra);
    EXPECT_EQ(l.TabCifre->Presenza.Valori[7].Stato, 1);

    TStampaDiProva p;
    l.ImpostaNomeEsteso(QString());
    l.Prepara();
    double y = 10;
    l.Stampa(y, p.st);
    // The caption is built from the digit and the ticked place, and stays on the table after the
    // print.
    EXPECT_EQ(l.TabCifre->Caption, "Seconda Cifra 4");
    EXPECT_TRUE(p.Testi().contains("Seconda Cifra 4"));
}

TEST(Posizioni, TestRapportoRecordEStatistiche) {
    TAmbienteConColonne amb({Colonna({3, 15, 27, 40, 55, 78}), Colonna({5, 15, 27, 40, 55, 78})});
    T_Posizioni p(&amb.gestore);
    EXPECT_FALSE(p.Prepara());  // empty set
    // Index k stands for place k + 1, so these ticks choose places 1 and 6.
    p.Posizioni = {true, false, false, false, false, true, false, false};
    for (int n = 1; n <= 10; ++n) p.NumeriInGioco.AggiungiNumeri({uint8_t(n)});
    for (int n = 70; n <= 80; ++n) p.NumeriInGioco.AggiungiNumeri({uint8_t(n)});
    ASSERT_TRUE(p.Prepara());
    EXPECT_TRUE(Verifica(p, Colonna({3, 15, 27, 40, 55, 78})));
    // Every ticked place must hold a number of the set: 3 is in it, but 81 is not, so one miss
    // refuses the column.
    EXPECT_FALSE(Verifica(p, Colonna({3, 15, 27, 40, 55, 81})));
    p.NumeriInGioco.Azzera();
    p.NumeriInGioco.AggiungiNumeri({5});
    ASSERT_TRUE(p.Prepara());
    EXPECT_FALSE(Verifica(p, Colonna({3, 15, 27, 40, 55, 78})));
    p.ImpostaNomeEsteso(QString());
    ColonnaCorrente = Colonna({3, 15, 27, 40, 55, 78});
    p.ElencaErrori();
    // The report has a line for each ticked place that fails, with the place counted from 1 and
    // the number found there.
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 2u);
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "Pos. 1");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Punteggio, "3");
    EXPECT_EQ(amb.gestore.ListaErrori[1].Tipo, "Pos. 6");
    EXPECT_EQ(amb.gestore.ListaErrori[1].Punteggio, "78");
    // Ticks past the column length alone leave the condition inactive.
    T_Posizioni oltre(&amb.gestore);
    oltre.Posizioni = {false, false, false, false, false, false, true, true};
    oltre.NumeriInGioco.AggiungiNumeri({5});
    EXPECT_FALSE(oltre.Prepara());

    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return p.Salva(f); });
    // After the type come 1 byte, 8 place ticks, a two-byte count and 100 two-byte numbers: 1 + 8
    // + 2 + 200 = 211.
    ASSERT_EQ(d.size(), 1 + 211);
    EXPECT_EQ(d.mid(1, 9), QByteArray("\x01\x01\x00\x00\x00\x00\x01\x00\x00", 9));
    // Count and numbers are stored low byte first: one number, 5.
    EXPECT_EQ(d.mid(10, 4), QByteArray("\x01\x00\x05\x00", 4));
    T_Posizioni l(&amb.gestore);
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }));
    EXPECT_TRUE(l.Posizioni[5]);
    EXPECT_EQ(l.NumeriInGioco.NumElementi, 1);
    QByteArray rotto = d.mid(1);
    // Without the type byte, the low byte of the count sits at offset 9, after the first byte and
    // the eight ticks.
    rotto[9] = char(101);  // a count past the 100 places
    T_Posizioni t(&amb.gestore);
    EXPECT_FALSE(LeggiDaMemoria(rotto, [&](TFileBinario& f) { return t.Carica(f); }));
    EXPECT_EQ(t.NumeriInGioco.NumElementi, 0);
    // The ticks precede the bad count in the record, so a failed load must not have stored them.
    EXPECT_FALSE(t.Posizioni[5]);

    // Statistics of the place the editor chose, also in a copy.
    TArchivioDiProva arc({{3, 15, 27, 40, 55, 78}, {5, 16, 27, 41, 56, 79}, {3, 17, 28, 42, 57, 80}});
    // The record has no room for the chosen place, so it is set by hand here. It counts from 1:
    // place 3 holds 27, 27 and 28 in the three draws.
    l.CurrPosizione = 3;
    T_Posizioni copia(&amb.gestore);
    copia.Assegna(l);
    EXPECT_EQ(copia.CurrPosizione, 3);
    copia.AnalizzaArchivio();
    EXPECT_EQ(copia.StatPosizione->Frequenza(27), 2);
    EXPECT_EQ(copia.StatPosizione->Frequenza(28), 1);
    EXPECT_EQ(copia.StatPosizione->Ritardo(27), 1);
    copia.CurrPosizione = 1;
    copia.AnalizzaColonne();
    EXPECT_EQ(copia.StatPosizioneAccettati->Frequenza(3), 1);
    EXPECT_EQ(copia.StatPosizioneAccettati->Frequenza(5), 1);

    TStampaDiProva s;
    double y = 10;
    p.Stampa(y, s.st);
    // The heading lists the ticked places counted from 1; the numbers of the set are separate
    // texts after it.
    EXPECT_TRUE(s.Testi().contains("Posizioni : 1 6   Numeri in gioco : "));
    EXPECT_TRUE(s.Testi().contains("5 "));
}
