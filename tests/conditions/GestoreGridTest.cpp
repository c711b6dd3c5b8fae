/*
 * Exercises the passage between an interval table and two text grids, one for accepted and one for
 * recovery intervals. A fake view made of arrays holds the cells, so a test types into it, calls
 * the manager and then looks at the table, the messages and the cursor. The recovery grid shows
 * three intervals at a time, while the manager keeps the full list in Recuperi and swaps the shown
 * part when the bar moves. Reading checks the bounds and overlaps before the table is changed. The
 * number conversions are tested first on their own.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>

#include "conditions/TGestoreGrid.h"
#include "core/TRegistroMessaggi.h"

namespace {

// The controls as plain arrays.
class VistaFinta : public TVistaGriglieIntervalli {
public:
    // Indexed by grid, column and row: grid 0 holds the accepted intervals and grid 1 the recovery
    // ones, with the minimum in row 0 and the maximum in row 1. Both grids get 21 columns, but the
    // tests type only into the first three of grid 1.
    QString celle[2][21][2];
    int livelli[3] = {1, 1, 1};
    int barra = 0, pagina = -1, primaAmmessi = 0;
    // Grid, column and row of the last cursor request. -1 means that none was made.
    int cursore[3] = {-1, -1, -1};

    QString Cella(int g, int c, int r) const override { return celle[g][c][r]; }
    void ImpostaCella(int g, int c, int r, const QString& t) override { celle[g][c][r] = t; }
    int Livello(int i) const override { return livelli[i]; }
    void ImpostaLivello(int i, int l) override { livelli[i] = l; }
    int PosizioneBarra() const override { return barra; }
    void ImpostaPosizioneBarra(int p) override { barra = p; }
    void MostraPagina(int p) override { pagina = p; }
    void PrimaColonnaAmmessi(int c) override { primaAmmessi = c; }
    void PortaCursore(int g, int c, int r) override {
        cursore[0] = g;
        cursore[1] = c;
        cursore[2] = r;
    }
    // Writes straight into the cells, as typing would, without telling the manager.
    void Ammesso(int c, const QString& mn, const QString& mx) {
        celle[0][c][0] = mn;
        celle[0][c][1] = mx;
    }
    // The position is the one on screen, 0 to 2, not the interval's number. With the bar at 18,
    // position 2 is interval 20.
    void Recupero(int visibile, const QString& mn, const QString& mx, int livello) {
        celle[1][visibile][0] = mn;
        celle[1][visibile][1] = mx;
        livelli[visibile] = livello;
    }
};

// The manager works on the view it is given, so vista has to be declared, and so built, before
// gestore.
struct GestoreGrid : ::testing::Test {
    VistaFinta vista;
    TGestoreGrid gestore{vista};
    T_PunteggioInt_Common tabella{QStringLiteral("Somma"), nullptr, nullptr};
    TRegistroMessaggi messaggi;
};

}  // namespace

TEST(GestoreGridNumeri, ValidaNumeroTable) {
    struct Caso {
        const char* testo;
        bool soloInteri;
        double minimo, massimo;
        bool valido;
        double valore;  // what Valore holds after (starts at -1)
    };
    // A blank text is valid and leaves the value alone, and so does one that cannot be read,
    // though it is refused. A number that reads but breaks a rule is still stored: "120" against
    // 0..99 gives false with 120 in the value. Limits of 0 and 0 switch the range check off, which
    // is why "-3" passes there. The decimal mark is the point, so "1,234" is refused instead of
    // being read as 1234.
    const Caso casi[] = {
        {"", false, 0, 99, true, -1},          {"   ", false, 0, 99, true, -1},
        {" 7 ", false, 0, 99, true, 7},         {"2.5", false, 0, 99, true, 2.5},
        {"2,5", false, 0, 99, false, -1},       {"1,234", false, 0, 5000, false, -1},
        {"1.234", false, 0, 5000, true, 1.234}, {"2.5", true, 0, 99, false, 2.5},
        {"120", false, 0, 99, false, 120},      {"120", false, 0, 0, true, 120},
        {"-3", false, 0, 0, true, -3},          {"-3", false, 0, 99, false, -3},
        {"99", true, 0, 99, true, 99},          {"0", true, 0, 99, true, 0},
        {"12x", false, 0, 99, false, -1},       {"x", false, 0, 99, false, -1},
        {"inf", false, 0, 0, false, -1},        {"1e2", false, 0, 0, true, 100},
    };
    for (const Caso& c : casi) {
        double v = -1;
        EXPECT_EQ(ValidaNumero(QString::fromUtf8(c.testo), v, c.soloInteri, c.minimo, c.massimo), c.valido)
            << c.testo;
        EXPECT_DOUBLE_EQ(v, c.valore) << c.testo;
    }
}

TEST(GestoreGridNumeri, TestoNumeroIntervalloInEveryLocale) {
    // A default-built QLocale is the current default. It is kept because setDefault acts on the
    // whole process and has to be undone at the end.
    const QLocale prima;
    for (const char* nome : {"it_IT", "de_DE", "en_US", "C"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(nome)));
        EXPECT_EQ(TestoNumeroIntervallo(2.5), "2.5") << nome;
        EXPECT_EQ(TestoNumeroIntervallo(3), "3") << nome;
        // Seven digits show that there is neither a thousands separator nor an exponent, which a
        // format limited to six digits would give.
        EXPECT_EQ(TestoNumeroIntervallo(1234567), "1234567") << nome;
        EXPECT_EQ(TestoNumeroIntervallo(1234.5), "1234.5") << nome;
        EXPECT_EQ(TestoNumeroIntervallo(-0.125), "-0.125") << nome;
        EXPECT_EQ(TestoNumeroIntervallo(0.1), "0.1") << nome;
        EXPECT_EQ(TestoNumeroIntervallo(123456.7), "123456.7") << nome;
        // What is written reads back.
        for (double x : {2.5, 1234.5, 98765.4321, 0.001, -17.25}) {
            // The limits 0 and 0 leave the range open, so that -17.25 is not refused for its sign.
            double v = 0;
            EXPECT_TRUE(ValidaNumero(TestoNumeroIntervallo(x), v, false, 0, 0)) << nome << " " << x;
            EXPECT_DOUBLE_EQ(v, x) << nome;
        }
    }
    QLocale::setDefault(prima);
}

TEST_F(GestoreGrid, AcceptedAndRecoveryIntervals) {
    vista.Ammesso(0, "1", "3");
    vista.Recupero(0, "4", "6", 2);
    // Accepted intervals enter the table first with Stato 1, then the recovery ones with Stato 2
    // and their level.
    ASSERT_TRUE(gestore.AcquisiscePunteggio(tabella, false, 0, 99));
    ASSERT_EQ(tabella.NumeroIntervalli, 2);
    EXPECT_EQ(tabella.Intervalli[0].Stato, 1);
    EXPECT_DOUBLE_EQ(tabella.Intervalli[0].Minimo, 1);
    EXPECT_DOUBLE_EQ(tabella.Intervalli[0].Massimo, 3);
    EXPECT_EQ(tabella.Intervalli[1].Stato, 2);
    EXPECT_EQ(tabella.Intervalli[1].Livello, 2);
    EXPECT_DOUBLE_EQ(tabella.Intervalli[1].Minimo, 4);
    EXPECT_DOUBLE_EQ(tabella.Intervalli[1].Massimo, 6);
    EXPECT_TRUE(messaggi.Messaggi.isEmpty());
}

TEST_F(GestoreGrid, EmptyBoundsTakeTheLimits) {
    // The filled columns are 2 and 5. Empty columns are skipped, so they become intervals 0 and 1
    // in the table.
    vista.Ammesso(2, "", "7");
    // A blank counts as empty too, so the maximum becomes the upper limit, 99.
    vista.Ammesso(5, "90", " ");
    ASSERT_TRUE(gestore.AcquisiscePunteggio(tabella, true, 0, 99));
    ASSERT_EQ(tabella.NumeroIntervalli, 2);
    EXPECT_DOUBLE_EQ(tabella.Intervalli[0].Minimo, 0);
    EXPECT_DOUBLE_EQ(tabella.Intervalli[0].Massimo, 7);
    EXPECT_DOUBLE_EQ(tabella.Intervalli[1].Minimo, 90);
    EXPECT_DOUBLE_EQ(tabella.Intervalli[1].Massimo, 99);
}

TEST(GestoreGridErrori, ErrorTable) {
    // Each case: accepted columns typed (min, max) and recovery columns
    // (shown at position 0); the message and where the cursor goes.
    struct Caso {
        std::vector<std::pair<const char*, const char*>> ammessi;
        std::vector<std::pair<const char*, const char*>> recuperi;
        bool soloInteri;
        const char* messaggio;
        int griglia, colonna, riga, pagina;
    };
    // Intervals that merely share a bound clash: 1..3 and 3..5 both hold 3. The check covers all
    // pairs, since 0..9 clashes with earlier columns, and also runs across the grids, as 1..3
    // against a recovery 2..9 shows. The cursor goes to the later interval of the pair. In the
    // last row the bad text is in recovery interval 1 but column 0 is expected, because the grid
    // scrolls until that interval is the first one shown.
    const Caso casi[] = {
        {{{"1", "3"}, {"3", "5"}}, {}, false, "Errore. Gli intervalli non sono contigui", 0, 1, 0, 0},
        {{{"1", "3"}, {"4", "5"}, {"0", "9"}}, {}, false, "Errore. Gli intervalli non sono contigui", 0, 2, 0, 0},
        {{{"2.5", "3"}}, {}, true, "Errore nel valore minimo dell' intervallo", 0, 0, 0, 0},
        {{{"2", "2.5"}}, {}, true, "Errore nel valore massimo dell' intervallo", 0, 0, 1, 0},
        {{{"120", ""}}, {}, false, "Errore nel valore minimo dell' intervallo", 0, 0, 0, 0},
        {{{"", "120"}}, {}, false, "Errore nel valore massimo dell' intervallo", 0, 0, 1, 0},
        {{{"1,5", ""}}, {}, false, "Errore nel valore minimo dell' intervallo", 0, 0, 0, 0},
        {{{"8", "4"}}, {}, false, "Errore. Il valore minimo è superiore a quello massimo", 0, 0, 0, 0},
        {{{"1", "3"}}, {{"2", "9"}}, false, "Errore. Gli intervalli non sono contigui", 1, 0, 0, 1},
        {{}, {{"1", "3"}, {"x", "9"}}, false, "Errore nel valore minimo dell' intervallo", 1, 0, 0, 1},
    };
    for (const Caso& c : casi) {
        VistaFinta vista;
        TGestoreGrid gestore(vista);
        TRegistroMessaggi messaggi;
        for (size_t i = 0; i < c.ammessi.size(); ++i)
            vista.Ammesso(int(i), c.ammessi[i].first, c.ammessi[i].second);
        for (size_t i = 0; i < c.recuperi.size(); ++i)
            vista.Recupero(int(i), c.recuperi[i].first, c.recuperi[i].second, 1);
        T_PunteggioInt_Common tabella(QStringLiteral("x"), nullptr, nullptr);
        // Filled with a known interval, so the checks at the end can show that a refused reading
        // wrote nothing.
        tabella.NumeroIntervalli = 1;
        tabella.Intervalli[0] = {10, 20, 1, 0};
        EXPECT_FALSE(gestore.AcquisiscePunteggio(tabella, c.soloInteri, 0, 99)) << c.messaggio;
        // One message only: the reading stops at the first error.
        ASSERT_EQ(messaggi.Testi().size(), 1);
        EXPECT_EQ(messaggi.Testi()[0], QString::fromUtf8(c.messaggio));
        EXPECT_EQ(vista.cursore[0], c.griglia) << c.messaggio;
        EXPECT_EQ(vista.cursore[1], c.colonna) << c.messaggio;
        EXPECT_EQ(vista.cursore[2], c.riga) << c.messaggio;
        EXPECT_EQ(vista.pagina, c.pagina) << c.messaggio;
        // A failed check leaves the table as it was.
        EXPECT_EQ(tabella.NumeroIntervalli, 1);
        EXPECT_DOUBLE_EQ(tabella.Intervalli[0].Minimo, 10);
    }
}

TEST_F(GestoreGrid, ErrorInAFarColumnScrollsItIntoView) {
    vista.Ammesso(0, "1", "2");
    // The same interval as in column 0, so the clash is reported at column 20, the last one. The
    // view is asked to start two columns earlier, at 18.
    vista.Ammesso(20, "1", "2");
    EXPECT_FALSE(gestore.AcquisiscePunteggio(tabella, false, 0, 99));
    EXPECT_EQ(vista.primaAmmessi, 18);
    EXPECT_EQ(vista.cursore[1], 20);

    // A recovery error at interval 19: the bar goes to 18, the cursor to the second shown.
    VistaFinta v2;
    TGestoreGrid g2(v2);
    TRegistroMessaggi m2;
    // Written into the full list, since the bar is at 0 and interval 19 is not on screen. The
    // minimum 5 above the maximum 1 causes the error. Reading the three shown positions must not
    // disturb this entry.
    g2.Recuperi[19] = {QStringLiteral("5"), QStringLiteral("1"), 1};
    EXPECT_FALSE(g2.AcquisiscePunteggio(tabella, false, 0, 99));
    // The bar stops at 18, where intervals 18 to 20 fill the three positions. Interval 19 is
    // therefore shown at position 1.
    EXPECT_EQ(v2.barra, 18);
    EXPECT_EQ(v2.cursore[0], 1);
    EXPECT_EQ(v2.cursore[1], 1);
    EXPECT_EQ(v2.celle[1][1][0], "5");
}

TEST_F(GestoreGrid, ScrolledRecoveryIntervalsAreAllKept) {
    vista.Recupero(0, "1", "2", 3);
    vista.Recupero(1, "3", "4", 4);
    vista.Recupero(2, "5", "6", 5);
    // The bar has already moved when ScorriRecuperi runs, as with a real control. The manager must
    // store the cells under the position it remembers, 0, before it loads the intervals from 18
    // on; going by the bar would file them as 18 to 20.
    vista.barra = 18;
    gestore.ScorriRecuperi(18);
    EXPECT_TRUE(vista.celle[1][0][0].isEmpty());
    vista.Recupero(2, "50", "60", 7);  // interval 20
    // Finds intervals 0 to 2 in the list and takes interval 20 from the screen. The empty ones
    // between are skipped, so the last becomes number 3 of the table.
    ASSERT_TRUE(gestore.AcquisiscePunteggio(tabella, false, 0, 99));
    ASSERT_EQ(tabella.NumeroIntervalli, 4);
    EXPECT_EQ(tabella.Intervalli[0].Livello, 3);
    EXPECT_EQ(tabella.Intervalli[2].Livello, 5);
    EXPECT_DOUBLE_EQ(tabella.Intervalli[3].Minimo, 50);
    EXPECT_EQ(tabella.Intervalli[3].Livello, 7);
    // Back to the start: the first three are shown again.
    vista.barra = 0;
    gestore.ScorriRecuperi(0);
    EXPECT_EQ(vista.celle[1][1][0], "3");
    EXPECT_EQ(vista.livelli[1], 4);
}

TEST_F(GestoreGrid, ImpostaPunteggioFillsBothGrids) {
    // The two kinds are mixed on purpose: Stato 1 goes to the accepted grid and Stato 2 to the
    // recovery one. Table interval 2 therefore lands in accepted column 1.
    tabella.NumeroIntervalli = 3;
    tabella.Intervalli[0] = {2.5, 3, 1, 0};
    tabella.Intervalli[1] = {4, 1234.75, 2, 6};
    tabella.Intervalli[2] = {5000, 6000, 1, 0};
    // Leftover text from an earlier table, which filling the grids must blank.
    vista.Ammesso(7, "old", "old");
    gestore.ImpostaPunteggio(tabella);
    EXPECT_EQ(vista.celle[0][0][0], "2.5");
    EXPECT_EQ(vista.celle[0][0][1], "3");
    EXPECT_EQ(vista.celle[0][1][0], "5000");
    EXPECT_TRUE(vista.celle[0][7][0].isEmpty());
    EXPECT_EQ(vista.celle[1][0][1], "1234.75");
    EXPECT_EQ(vista.livelli[0], 6);
    // Filling the grids from a table does not count as an edit by the user.
    EXPECT_FALSE(gestore.Modificato);
    // And back, unchanged.
    T_PunteggioInt_Common copia(QStringLiteral("c"), nullptr, nullptr);
    // Limits of 0 and 0 leave the range open, otherwise 5000 would be refused.
    ASSERT_TRUE(gestore.AcquisiscePunteggio(copia, false, 0, 0));
    ASSERT_EQ(copia.NumeroIntervalli, 3);
    // Accepted intervals first, then the recovery ones.
    EXPECT_DOUBLE_EQ(copia.Intervalli[1].Minimo, 5000);
    EXPECT_DOUBLE_EQ(copia.Intervalli[2].Massimo, 1234.75);
    EXPECT_EQ(copia.Intervalli[2].Livello, 6);
}

TEST_F(GestoreGrid, AFortyThirdIntervalSurvivesAnEdit) {
    // 22 accepted and 21 recovery intervals: one finds no column.
    tabella.NumeroIntervalli = 43;
    // Builds 0..5, 10..15 and so on, with gaps so that none clash. The first 22 are accepted but
    // the grid has 21 columns, so i = 21, the interval 210..215, is the one left over and kept in
    // Eccedenti.
    for (int i = 0; i < 43; ++i)
        tabella.Intervalli[size_t(i)] = {double(10 * i), double(10 * i + 5), int16_t(i < 22 ? 1 : 2),
                                         int16_t(i < 22 ? 0 : 2)};
    gestore.ImpostaPunteggio(tabella);
    ASSERT_EQ(gestore.Eccedenti().size(), 1u);
    // Widens 30..35 by one, still clear of the next interval at 40.
    vista.Ammesso(3, "30", "36");  // an edit
    T_PunteggioInt_Common letta(QStringLiteral("c"), nullptr, nullptr);
    ASSERT_TRUE(gestore.AcquisiscePunteggio(letta, false, 0, 0));
    ASSERT_EQ(letta.NumeroIntervalli, 43);
    bool trovato = false;
    // Searches the whole table, so the test does not depend on where the kept interval is placed.
    for (const TIntervallo& t : letta.Intervalli)
        if (t.Minimo == 210 && t.Massimo == 215 && t.Stato == 1) trovato = true;
    EXPECT_TRUE(trovato);
    // A typed interval overlapping the kept one is refused.
    vista.Ammesso(3, "212", "213");
    EXPECT_FALSE(gestore.AcquisiscePunteggio(letta, false, 0, 0));
    EXPECT_EQ(messaggi.Testi().back(), "Errore. Gli intervalli non sono contigui");
    // Emptying the accepted grid drops it too.
    gestore.Azzera(1);
    EXPECT_TRUE(gestore.Eccedenti().empty());
}

TEST_F(GestoreGrid, AzzeraEmptiesOneGrid) {
    vista.Ammesso(4, "1", "2");
    vista.Recupero(0, "5", "6", 2);
    // Copies the shown cells into Recuperi from position 0, so that the later Azzera(2) has a
    // stored interval to remove as well as the cells.
    gestore.AcquisisceVisibili(0);
    gestore.Azzera(1);
    EXPECT_TRUE(vista.celle[0][4][0].isEmpty());
    EXPECT_EQ(vista.celle[1][0][0], "5");
    EXPECT_TRUE(gestore.Modificato);
    EXPECT_EQ(vista.cursore[0], 0);
    // Moved away from the start to show that emptying the recovery grid also brings the bar back
    // to 0.
    vista.barra = 7;
    gestore.Azzera(2);
    EXPECT_EQ(vista.barra, 0);
    EXPECT_TRUE(vista.celle[1][0][0].isEmpty());
    EXPECT_TRUE(gestore.Recuperi[0].Minimo.isEmpty());
    EXPECT_EQ(vista.cursore[0], 1);
    EXPECT_TRUE(gestore.Modificato);
}
