// The back-test on small hand-made archives (one case per behaviour of the
// run), the sweep of X1/X2, script errors, and the real draws against a count
// made here.
#include <algorithm>

#include "SupportoMetodi.h"
#include "core/TEngineMetodi.h"
#include "core/TProgresso.h"
#include "methods/TFinestraMetodo.h"
#include "methods/TMetodo.h"
#include "support/TestSupport.h"

namespace {
// Y1..Yk from constant numbers; one play of those positions.
void Costanti(TMetodo& m, std::initializer_list<int> numeri) {
    int p = 1;
    for (int n : numeri) m.EspressioniSemplici[size_t(p++)] = QString::number(n);
}

// Marks the positions of play g in one entry of Giocate and returns that play, so that a caller
// can go on to set flags such as AnnullaPrima. Positions are those of Y, counted from 1, while
// Numeri counts from 0: Y1 sets Numeri[0]. The tests call it after Intervallo, which prepares the
// entries it indexes. The number of combinations is taken as given, not worked out from the
// positions.
TGiocataMetodo& Gioca(TMetodo& m, int entry, int g, std::initializer_list<int> posizioni, int garanzia = 0,
                      int combinazioni = 1) {
    TGiocataMetodo& x = m.Gioco.Giocate[size_t(entry)]->Giocata(g);
    for (int p : posizioni) x.Numeri[size_t(p - 1)] = 1;
    x.Garanzia = uint8_t(garanzia);
    x.Combinazioni = combinazioni;
    return x;
}

// The range is given in draw indexes from 0, both ends included, not in calendar dates: 0 to 1
// examines two draws. RicreaGiocate comes last because it builds the plays from the two counts set
// just above it.
void Intervallo(TMetodo& m, int primo, int ultimo, int colpi, int giocate = 1) {
    m.Ricerca.DataIniziale = primo;
    m.Ricerca.DataFinale = ultimo;
    m.Gioco.NumeroDiColpi = colpi;
    m.Gioco.GiocatePerColpo = giocate;
    m.RicreaGiocate();
}

// Returns a win when the whole run has exactly one, and null for none or for several, so a
// non-null result also proves there was no other. The pointer leads into m and must not outlive
// its list of wins.
const TVincita* UnicaVincita(const TMetodo& m) {
    int n = 0;
    const TVincita* v = nullptr;
    for (const auto& ev : m.EstrazioniVincenti)
        for (const auto& x : ev.Vincite) {
            ++n;
            v = &x;
        }
    return n == 1 ? v : nullptr;
}
}  // namespace

// Integral and guaranteed plays, prize amounts in euro and in lire.
TEST(BackTest, VinciteEImporti) {
    // Eight numbers are played against a draw holding five of them plus the jolly. Eight numbers
    // give C(8,6) = 28 columns, the number of combinations staked. Draw 0 shares no number with
    // the play and serves to make the forecast that is played on draw 1.
    struct Caso {
        const char* nome;
        int garanzia;
        int tipo;
        QDate data;            // of the winning draw
        int categoria, unita;  // expected; 0: no win
        double importo;
    };
    // The 2001 row expects the same three units divided by 1936.27, the fixed lira to euro rate:
    // about 1.08 euro. The last row sets TipoPronostico 1, where every number of the play must
    // come out: eight cannot in a draw of six, so it wins nothing.
    const Caso casi[] = {
        {"integrale 8, cinque e jolly", 0, 0, QDate(2020, 1, 8), 7, 3, 3 * 700.0},
        {"gar. 4 su 4 con cinque", 5, 0, QDate(2020, 1, 8), 4, 1, 40.0},
        {"gar. 3 su 3 con cinque", 4, 0, QDate(2020, 1, 8), 3, 1, 30.0},
        {"N-1 senza sei", 1, 0, QDate(2020, 1, 8), 0, 0, 0.0},
        {"lire prima del 2002", 0, 0, QDate(2001, 6, 6), 7, 3, 3 * 700.0 / 1936.27},
        {"fisse: non tutti usciti", 0, 1, QDate(2020, 1, 8), 0, 0, 0.0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TArchivioMetodi amb;
        amb.Aggiungi(c.data.addDays(-3), {11, 12, 13, 14, 15, 16}, 17);
        TEstrazione& vinc = amb.Aggiungi(c.data, {40, 1, 2, 3, 4, 5}, 6);
        // Each category pays a different sum, so a wrong category shows in the amount too: 30 for
        // category 3, 40 for category 4, 700 for category 7.
        for (int k = 3; k <= 7; ++k) vinc.Quote.VinCat[k].Quota = k == 7 ? 700.0 : 10.0 * k;
        TMetodo m;
        Intervallo(m, 0, 1, 1);
        m.TipoPronostico = c.tipo;
        Costanti(m, {1, 2, 3, 4, 5, 6, 7, 8});
        Gioca(m, 0, 1, {1, 2, 3, 4, 5, 6, 7, 8}, c.garanzia, 28);
        ASSERT_TRUE(m.ElaboraMetodo()) << m.Messaggi.join("|").toStdString();
        EXPECT_EQ(m.Casi.Esaminati, 2);
        EXPECT_EQ(m.Casi.InAttesa, 1);  // the forecast at the last draw plays nothing
        EXPECT_EQ(m.ColpiGiocati, 1);
        EXPECT_DOUBLE_EQ(m.CapitaleInvestito[0], 28.0);
        EXPECT_EQ(m.Casi.Positivi, c.unita ? 1 : 0);
        const TVincita* v = UnicaVincita(m);
        if (!c.unita) {
            EXPECT_TRUE(m.EstrazioniVincenti.empty());
            continue;
        }
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->CategoriaDiVincita, c.categoria);
        EXPECT_EQ(v->NumeroVincite, c.unita);
        EXPECT_EQ(v->Colpo, 1);
        EXPECT_EQ(v->EtrazioneVincente, 1);
        EXPECT_EQ(v->DataPronostico, c.data.addDays(-3));
        // Five and not six: 40 was not played, and the jolly 6 is not counted here although it
        // was.
        EXPECT_EQ(v->QuantitaNumeriVincenti(), 5);
        EXPECT_EQ(v->NumeriVincenti[0], 1);  // in the order drawn
        EXPECT_NEAR(m.VincitaTotaleCorrente, c.importo, 1e-9);
        EXPECT_TRUE(m.EstrazioniGiocate[1]);
        double cap, utile, vincita;
        int rend;
        m.AnalisiGiocata(1, cap, rend, utile, vincita);
        EXPECT_NEAR(vincita, c.importo, 1e-9);
        // The yield is profit over capital as a rounded percentage: 40 euro gives 12 / 28 = 42.86,
        // hence 43, and 30 euro gives 7. The lire row is negative, about -96.
        EXPECT_EQ(rend, int(std::nearbyint((c.importo - 28.0) / 28.0 * 100)));
        std::array<TRisColpo, 21> r;
        m.AnalisiColpo(1, r);
        EXPECT_EQ(r[1].Uscite, c.unita);
    }
}

// A fixed number: won at colpo 2, then with and without stopping at the first win.
TEST(BackTest, ColpiDopoLaVincitaERitardi) {
    struct Caso {
        bool annullaTutte, annullaPrima;
        int colpiGiocati, minimo, massimo, somma;
    };
    // Number 9 comes out at index 2, so the forecast at index 0 misses once and wins at colpo 2.
    // The first two rows, with AnnullaPrima set, stop there after 2 colpi; with both flags off all
    // 4 are played. The single miss before the win gives the maximum and the sum of 1.
    const Caso casi[] = {{true, true, 2, 1, 1, 1}, {false, true, 2, 0, 1, 1}, {false, false, 4, 0, 1, 1}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.annullaTutte << c.annullaPrima);
        TArchivioMetodi amb;
        amb.Aggiungi(QDate(2020, 1, 4), {1, 2, 3, 4, 5, 6});
        amb.Aggiungi(QDate(2020, 1, 8), {20, 21, 22, 23, 24, 25});
        amb.Aggiungi(QDate(2020, 1, 11), {30, 9, 31, 32, 33, 34});
        amb.Aggiungi(QDate(2020, 1, 15), {40, 41, 42, 43, 44, 45});
        amb.Aggiungi(QDate(2020, 1, 18), {50, 51, 52, 53, 54, 55});
        TMetodo m;
        Intervallo(m, 0, 4, 4);
        m.TipoPronostico = 1;
        m.AnnullaTutteLeGiocate = c.annullaTutte;
        m.UtilizzaCondizioni = true;
        // EstrazioneCorrente counts from 1, so this admits index 0 alone. Its four colpi then use
        // draws 1 to 4, exactly the rest of the archive, and nothing is left waiting.
        m.Condizioni[7] = "EstrazioneCorrente = 1";
        Costanti(m, {9});
        Gioca(m, 0, 1, {1}).AnnullaPrima = c.annullaPrima;
        ASSERT_TRUE(m.ElaboraMetodo()) << m.Messaggi.join("|").toStdString();
        EXPECT_EQ(m.Casi.Esaminati, 1);
        EXPECT_EQ(m.Casi.Positivi, 1);
        EXPECT_EQ(m.Casi.InAttesa, 0);
        EXPECT_EQ(m.ColpiGiocati, c.colpiGiocati);
        EXPECT_EQ(m.RitardiVincite.Min, c.minimo);
        EXPECT_EQ(m.RitardiVincite.Max, c.massimo);
        EXPECT_EQ(m.RitardiVincite.SommaRitardi, c.somma);
        EXPECT_EQ(m.PronosticiGiocati.size(), 1u);
        EXPECT_EQ(m.PronosticiGiocati[0].Pronostico[1], 9);
    }
}

// Which draws the method applies at: month positions, weekdays, conditions.
TEST(BackTest, EstrazioniUsate) {
    TArchivioMetodi amb;
    amb.Aggiungi(QDate(2020, 1, 4), {1, 2, 3, 4, 5, 6});    // Sat, 1st of the month
    amb.Aggiungi(QDate(2020, 1, 7), {1, 2, 3, 4, 5, 7});    // Tue
    amb.Aggiungi(QDate(2020, 1, 9), {1, 2, 3, 4, 5, 8});    // Thu
    amb.Aggiungi(QDate(2020, 1, 11), {1, 2, 3, 4, 5, 9});   // Sat, 4th
    amb.Aggiungi(QDate(2020, 1, 30), {1, 2, 3, 4, 5, 10});  // Thu, 5th and last of January
    amb.Aggiungi(QDate(2020, 2, 1), {1, 2, 3, 4, 5, 11});   // Sat, 1st of February
    struct Caso {
        const char* nome;
        std::vector<int> mese;  // month positions admitted (15: last)
        std::vector<int> giorni;
        const char* condizione;
        int esaminati;
    };
    // Weekday boxes count Thursday as 5 and Saturday as 7. The fourth draw is Saturday 11 January,
    // so the first row loses it by weekday and the second admits it. Position 15 gives 30 January
    // alone: 1 February is the newest draw and does not count as the last of its month. Position 1
    // adds 4 January and 1 February, making 3. E6 runs from 6 to 11, so E6 > 8 holds for three
    // draws, of which just 30 January is a Thursday.
    const Caso casi[] = {
        {"quarta, sabato escluso", {4}, {1, 2, 3, 4, 5, 6}, "", 0},
        {"quarta, sabato ammesso", {4}, {7}, "", 1},
        {"ultima del mese", {15}, {1, 2, 3, 4, 5, 6, 7}, "", 1},
        {"prime e ultima", {1, 15}, {1, 2, 3, 4, 5, 6, 7}, "", 3},
        {"condizione", {1, 2, 3, 4, 5, 15}, {1, 2, 3, 4, 5, 6, 7}, "E6 > 8", 3},
        {"condizione e giovedi", {1, 2, 3, 4, 5, 15}, {5}, "E6 > 8", 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TMetodo m;
        Intervallo(m, 0, 5, 1);
        m.Ricerca.EstrazioniNelMese.fill(false);
        for (int n : c.mese) m.Ricerca.EstrazioniNelMese[size_t(n)] = true;
        m.Ricerca.UsaGiorniDellaSettimana.fill(false);
        for (int g : c.giorni) m.Ricerca.UsaGiorniDellaSettimana[size_t(g)] = true;
        if (*c.condizione) {
            m.UtilizzaCondizioni = true;
            m.Condizioni[3] = c.condizione;
        }
        m.EspressioniSemplici[1] = "E1";
        Gioca(m, 0, 1, {1});
        ASSERT_TRUE(m.ElaboraMetodo()) << m.Messaggi.join("|").toStdString();
        EXPECT_EQ(m.Casi.Esaminati, c.esaminati);
    }
}

// The empty places before the draws are no draws: no forecast is made there,
// whatever the condition, and none is dated 30/12/1899.
TEST(BackTest, PostiVuotiNonSonoEstrazioni) {
    for (bool condizione : {false, true}) {
        SCOPED_TRACE(condizione);
        TArchivioMetodi amb;
        amb.AggiungiVuote(5);
        amb.Riempi(10);
        TMetodo m;
        Intervallo(m, 0, 14, 1);
        m.EspressioniSemplici[1] = "E1";
        if (condizione) {
            m.UtilizzaCondizioni = true;
            // Zero would meet this condition as well, so it cannot be what keeps the empty places
            // out.
            m.Condizioni[1] = "E1 >= 0";
        }
        Gioca(m, 0, 1, {1});
        ASSERT_TRUE(m.ElaboraMetodo()) << m.Messaggi.join("|").toStdString();
        EXPECT_EQ(m.Casi.Esaminati, 10);
        EXPECT_EQ(m.ColpiGiocati, 9);
        EXPECT_EQ(m.Casi.InAttesa, 1);
        // A forecast at an empty place d would be played at d + 1, hence the shifted index. It
        // reaches 5, the first real draw, which has no forecast before it.
        for (int d = 0; d < 5; ++d) EXPECT_FALSE(m.EstrazioniGiocate[size_t(d + 1)]) << d;
    }
}

// Numbers out of range, doubles, recently drawn numbers, missing texts, errors.
TEST(BackTest, NumeriAnnullamentiEMessaggi) {
    TArchivioMetodi amb;
    amb.Riempi(30);
    {
        TMetodo m;
        m.EspressioniSemplici[1] = "0";
        m.EspressioniSemplici[2] = "-5";
        m.EspressioniSemplici[3] = "E1 * 0 + 181";
        // Conditional expression 4 supplies Y94, since the conditional positions follow the ninety
        // simple ones. E1 cannot exceed 90, so the condition is false and the third text, E1 + 89,
        // is used: an E1 of 1 gives 90, an E1 of 2 gives 91 and so 1.
        m.EspressioniCondizionate[4] = {"E1 > 100", "1", "E1 + 89"};
        ASSERT_TRUE(m.PreparaScript());
        m.ImpostaIndice(2);
        ASSERT_TRUE(m.CalcolaNumeri());
        // Results are brought into 1 to 90: 0 becomes 90, -5 loses its sign, and 181 becomes (181
        // - 1) % 90 + 1 = 1. A position without an expression stays 0, as Y5 does.
        EXPECT_EQ(m.Numeri[1], 90);
        EXPECT_EQ(m.Numeri[2], 5);
        EXPECT_EQ(m.Numeri[3], 1);
        EXPECT_EQ(m.Numeri[94], (amb.archivio.Estrazioni[2].Comb[0] + 89 - 1) % 90 + 1);
        EXPECT_EQ(m.Numeri[5], 0);
    }
    struct Caso {
        const char* nome;
        std::function<void(TMetodo&)> prepara;
        bool esito;
        const char* messaggio;  // the first shown, "" none
    };
    // Faults in conditional expressions are named by position, 90 + k: slot 2 is reported as 92,
    // slot 3 as 93. Texts are compared by their beginning, so the row on personal functions can
    // stop before the line number. The last row shows that a double, 97 becoming 7 like Y1, is no
    // error.
    const Caso casi[] = {
        {"nessuna espressione", [](TMetodo&) {}, false,
         "Non è stata specificata nessuna espressione per i numeri da mettere in gioco"},
        {"nessuna condizione", [](TMetodo& m) { m.EspressioniSemplici[1] = "E1"; m.UtilizzaCondizioni = true; }, false,
         "Non è stata specificata nessuna condizione"},
        {"errore nell'espressione", [](TMetodo& m) { m.EspressioniSemplici[7] = "E1 +* 2"; }, false,
         "Errore nel codice sorgente\nErrore nell'espressione Nº 7"},
        {"errore nella condizione", [](TMetodo& m) { m.EspressioniCondizionate[2] = {"E1 >", "1", "2"}; }, false,
         "Errore nel codice sorgente\nErrore nella condizione dell'espressione Nº 92"},
        {"errore in allora", [](TMetodo& m) { m.EspressioniCondizionate[2] = {"E1 > 3", "1 +", "2"}; }, false,
         "Errore nel codice sorgente\nErrore nell'espressione \"allora\" Nº 92"},
        {"errore in altrimenti", [](TMetodo& m) { m.EspressioniCondizionate[3] = {"E1 > 3", "1", "(2"}; }, false,
         "Errore nel codice sorgente\nErrore nell'espressione \"altrimenti\" Nº 93"},
        {"errore in una condizione d'uso",
         [](TMetodo& m) { m.EspressioniSemplici[1] = "E1"; m.UtilizzaCondizioni = true; m.Condizioni[4] = "E1 >"; },
         false, "Errore nel codice sorgente\nErrore nella condizione Nº 4"},
        {"errore nelle funzioni",
         [](TMetodo& m) { m.EspressioniSemplici[1] = "E1"; m.ScriptPersonale = {"Function F", "return 1 +", "End Function"}; },
         false, "Errore nel codice sorgente\nErrore nelle funzioni personalizzate alla linea "},
        {"errore in esecuzione",
         [](TMetodo& m) { m.EspressioniSemplici[1] = "1 / (E1 - E1)"; }, false, "Errore durante l'esecuzione del metodo"},
        {"doppioni nel pronostico",
         [](TMetodo& m) { m.EspressioniSemplici[1] = "7"; m.EspressioniSemplici[2] = "97"; }, true, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        amb.messaggi.Messaggi.clear();
        TMetodo m;
        Intervallo(m, 0, 29, 2);
        Gioca(m, 0, 1, {1, 2});
        c.prepara(m);
        EXPECT_EQ(m.ElaboraMetodo(), c.esito);
        if (*c.messaggio) {
            ASSERT_FALSE(amb.messaggi.Testi().isEmpty());
            EXPECT_TRUE(amb.messaggi.Testi()[0].startsWith(QString::fromUtf8(c.messaggio)))
                << amb.messaggi.Testi()[0].toStdString();
        } else {
            EXPECT_TRUE(amb.messaggi.Testi().isEmpty());
        }
        // EngineMetodi is a global: it must be null again after a failed run too, or the next run
        // would find a stale engine.
        EXPECT_EQ(EngineMetodi, nullptr);
    }
    // Doubles annul the forecast; with that off, the play; with both off it is played.
    for (int modo = 0; modo < 3; ++modo) {
        SCOPED_TRACE(modo);
        TMetodo m;
        Intervallo(m, 0, 29, 2);
        m.EspressioniSemplici[1] = "7";
        m.EspressioniSemplici[2] = "97";
        Gioca(m, 0, 1, {1, 2});
        // 7 and 97 are the same number, so all 30 forecasts hold a double. In modo 0 each is
        // annulled once, before any play. In modo 1 the count is per play: 29 forecasts have a
        // first colpo and 28 a second, 57 in all. In modo 2 those same 57 are played.
        m.AnnullaConDoppPro = modo == 0;
        m.AnnullaConDoppGiocata = modo <= 1;
        ASSERT_TRUE(m.ElaboraMetodo());
        EXPECT_EQ(m.DoppioniPronostico, modo == 0 ? 30 : 0);
        EXPECT_EQ(m.DoppioniGiocate, modo == 1 ? 29 + 28 : 0);
        EXPECT_EQ(m.ColpiGiocati, modo == 2 ? 29 + 28 : 0);
    }
    // Numbers drawn in the draws before the forecast annul it.
    TMetodo m;
    Intervallo(m, 10, 29, 1);
    m.EspressioniSemplici[1] = "E1";
    Gioca(m, 0, 1, {1});
    m.AnnullaPronostico = true;
    m.AnnullaEntro = 0;  // used as 1
    ASSERT_TRUE(m.ElaboraMetodo());
    int attesi = 0;
    for (int d = 10; d <= 29; ++d) {
        // Looking back one draw means seeking E1 of draw d among the first six numbers of draw d -
        // 1. The range starts at 10, so there is a draw before each forecast.
        const T_Colonna& prima = amb.archivio.Estrazioni[size_t(d - 1)].Comb;
        attesi += std::count(prima.begin(), prima.begin() + 6, amb.archivio.Estrazioni[size_t(d)].Comb[0]) ? 1 : 0;
    }
    EXPECT_EQ(m.PronosticiAnnullati, attesi);
}

// The sweep: every value runs, the best strictly greater yield is named, the
// results are those of the last value; X1 in the personal functions follows it.
TEST(BackTest, SweepDeiParametri) {
    TArchivioMetodi amb;
    amb.Aggiungi(QDate(2020, 1, 4), {80, 81, 82, 83, 84, 85});
    TEstrazione& e = amb.Aggiungi(QDate(2020, 1, 8), {2, 12, 22, 70, 71, 72});
    // With X1 = 2 the play is 2, 12, 22, 32, 42, 52 and hits three numbers, paying 10 for a stake
    // of 1: (10 - 1) / 1 = 900%. X1 = 1 and X1 = 3 hit nothing, so the best run is neither the
    // first nor the last.
    e.Quote.VinCat[3].Quota = 10.0;
    amb.Aggiungi(QDate(2020, 1, 11), {60, 61, 62, 63, 64, 65});
    TMetodo m;
    Intervallo(m, 0, 1, 1);  // the forecast at draw 1 waits for draw 2
    m.ScriptPersonale = {"Function Base", "return X1(7,8) * 100", "End Function"};
    m.EspressioniSemplici[1] = "X1 (1,3)";
    for (int k = 2; k <= 6; ++k) m.EspressioniSemplici[size_t(k)] = QStringLiteral("X1(1,3) + %1").arg((k - 1) * 10);
    // The two X1 terms cancel and leave Base(). There X1 has another range, 7 to 8, yet takes the
    // value of the sweep: 3 * 100 = 300 in the last run, which becomes 30.
    m.EspressioniSemplici[7] = "Base() + X1(1,3) - X1(1,3)";
    Gioca(m, 0, 1, {1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(m.ElaboraMetodo());
    ASSERT_EQ(amb.messaggi.Testi().size(), 1);
    EXPECT_EQ(amb.messaggi.Testi()[0], "Rendimento massimo del 900% ottenuto per X1=2");
    EXPECT_EQ(m.Casi.Positivi, 0);  // the last run, X1 = 3
    ASSERT_EQ(m.PronosticiGiocati.size(), 1u);
    EXPECT_EQ(m.PronosticiGiocati[0].Pronostico[1], 3);
    EXPECT_EQ(m.PronosticiGiocati[0].Pronostico[7], 300 % 90);

    // Equal yields keep the first value; X1 and X2 together.
    amb.messaggi.Messaggi.clear();
    m.EspressioniSemplici[7] = "X2(4, 5)";
    // Y1 is now 81 to 83 and cannot match, so X1 = 2 hits just 12 and 22, which pays nothing. All
    // six pairs, three X1 by two X2, yield -100%.
    m.EspressioniSemplici[1] = "X1(1,3) + 80";
    ASSERT_TRUE(m.ElaboraMetodo());
    ASSERT_EQ(amb.messaggi.Testi().size(), 1);
    EXPECT_EQ(amb.messaggi.Testi()[0], "Rendimento massimo del -100% ottenuto per X1=1 e X2=4");

    // Outside a sweep X1 gives its minimum.
    amb.messaggi.Messaggi.clear();
    for (int k = 1; k <= 7; ++k) m.EspressioniSemplici[size_t(k)].clear();
    // X1 now appears in Base alone, which starts no sweep and shows no message. Its minimum there
    // gives 7 * 100 = 700, which becomes 70.
    m.EspressioniSemplici[1] = "Base()";
    m.Gioco.Giocate[0]->Giocata(1).Numeri.fill(0);
    m.Gioco.Giocate[0]->Giocata(1).Numeri[0] = 1;
    ASSERT_TRUE(m.ElaboraMetodo());
    EXPECT_TRUE(amb.messaggi.Testi().isEmpty());
    ASSERT_EQ(m.PronosticiGiocati.size(), 1u);
    EXPECT_EQ(m.PronosticiGiocati[0].Pronostico[1], 700 % 90);
}

// Delay tables follow the draws, also when only the personal functions read them.
TEST(BackTest, TabelleDeiRitardi) {
    TArchivioMetodi amb;
    amb.Riempi(60);
    TMetodo m;
    Intervallo(m, 20, 40, 1);
    m.ScriptPersonale = {"Function Ritardato", "return numeroritardato(1)", "End Function"};
    m.EspressioniSemplici[1] = "Ritardato()";
    Gioca(m, 0, 1, {1});
    ASSERT_TRUE(m.ElaboraMetodo());
    EXPECT_TRUE(m.ContieneTabEngine);
    ASSERT_EQ(m.PronosticiGiocati.size(), 20u);
    for (const auto& p : m.PronosticiGiocati) {
        // The expected number comes from a separate engine placed anew for each forecast, so a
        // table that lagged behind the run would show here.
        TEngineMetodi t(&amb.archivio);
        t.Riordina(p.Estrazione + 1);
        int rit[91], usc[91];
        ASSERT_TRUE(TContestoScriptProgramma::LeggiTabelleMetodi(&t, rit, usc));
        int atteso = 1;
        // Going upwards with a strict comparison leaves equal delays to the lowest number, the
        // order that numeroritardato(1) has to match.
        for (int n = 2; n <= 90; ++n)
            if (rit[n] > rit[atteso]) atteso = n;
        EXPECT_EQ(p.Pronostico[1], atteso) << p.Estrazione;
    }
    EXPECT_EQ(EngineMetodi, nullptr);
    EXPECT_EQ(IndiceEstrazioneCorrente, 40);
}

// Real draws: Y1 = E1, Y2 = E2 as a fixed pair for 12 colpi, over the whole
// archive, against a count made here.
TEST(BackTest, EstrazioniReali) {
    RICHIEDE_DATI_CONDIVISI(csv, "draws-superenalotto.csv");
    TArchivioMetodi amb;
    amb.CaricaCsv(csv);
    const int n = amb.archivio.Count();
    ASSERT_GT(n, 1000);
    TMetodo m;
    Intervallo(m, 0, n - 1, 12);
    m.TipoPronostico = 1;
    m.EspressioniSemplici[1] = "E1";
    m.EspressioniSemplici[2] = "E2";
    Gioca(m, 0, 1, {1, 2});
    ASSERT_TRUE(m.ElaboraMetodo());

    int esaminati = 0, positivi = 0, attesa = 0, colpi = 0, vincite = 0;
    // attuale counts the misses since the last win and is not reset for a new forecast, so a delay
    // can run across several. The high start of minimo lets the first win set it.
    int attuale = 0, minimo = 100000, massimo = 0, somma = 0;
    auto in = [&](int d, int x) {
        const T_Colonna& c = amb.archivio.Estrazioni[size_t(d)].Comb;
        return std::count(c.begin(), c.begin() + 6, x) > 0;
    };
    for (int d = 0; d < n; ++d) {
        // Every box of the month positions ticked: every draw counts, those
        // past the 14th of months of four draws a week too.
        ++esaminati;
        const int a = amb.archivio.Estrazioni[size_t(d)].Comb[0], b = amb.archivio.Estrazioni[size_t(d)].Comb[1];
        bool vinto = false;
        for (int i = 1; i <= 12 && !vinto; ++i) {
            // A forecast waits once, even after some colpi: at d = n - 3 two are played on the
            // last two draws and the third finds none. A pair already won does not get here, since
            // the loop ends on vinto.
            if (d + i > n - 1) {
                ++attesa;
                break;
            }
            ++colpi;
            if (in(d + i, a) && in(d + i, b)) {
                vinto = true;
                ++vincite;
                massimo = std::max(massimo, attuale);
                minimo = std::min(minimo, attuale);
                somma += attuale;
                attuale = 0;
            } else {
                ++attuale;
            }
        }
        positivi += vinto;
    }
    EXPECT_EQ(m.Casi.Esaminati, esaminati);
    EXPECT_EQ(m.Casi.Positivi, positivi);
    EXPECT_EQ(m.Casi.InAttesa, attesa);
    EXPECT_EQ(m.ColpiGiocati, colpi);
    int trovate = 0;
    for (const auto& ev : m.EstrazioniVincenti) trovate += int(ev.Vincite.size());
    EXPECT_EQ(trovate, vincite);
    EXPECT_EQ(m.RitardiVincite.Attuale, attuale);
    EXPECT_EQ(m.RitardiVincite.Min, minimo);
    EXPECT_EQ(m.RitardiVincite.Max, massimo);
    EXPECT_EQ(m.RitardiVincite.SommaRitardi, somma);
    EXPECT_GT(vincite, 10);
}

// The cancel button stops the run, frees the tables and says so.
TEST(BackTest, AnnullaLibera) {
    // One object is both the window and its progress display, so Progresso returns itself. It is
    // declared before m and so outlives the pointer that m keeps in FormGM.
    class TFinestra : public TFinestraMetodo, public TProgresso {
    public:
        int valore = 0, pagine = 0;
        void MostraPagina(TPaginaMetodo) override { ++pagine; }
        TProgresso* Progresso() override { return this; }
        void Inizializza(int) override {}
        void Aggiorna(int v) override { valore = v; }
        void ImpostaStato(const QString&) override {}
        // Turns true at the first update to reach 50 and stays so, since nothing resets valore. A
        // final value of exactly 50 shows that no higher update follows the cancel.
        bool Annullato() const override { return valore >= 50; }
    } finestra;
    TArchivioMetodi amb;
    amb.Riempi(200);
    TMetodo m;
    Intervallo(m, 0, 199, 3);
    m.EspressioniSemplici[1] = "numeroritardato(1)";
    Gioca(m, 0, 1, {1});
    m.FormGM = &finestra;
    EXPECT_FALSE(m.ElaboraMetodo());
    EXPECT_TRUE(m.Annullato);
    EXPECT_EQ(finestra.valore, 50);
    EXPECT_LT(m.Casi.Esaminati, 200);
    EXPECT_EQ(EngineMetodi, nullptr);
    EXPECT_EQ(finestra.pagine, 0);
    // A faulty expression shows its page through the window.
    m.EspressioniSemplici[1] = "E1 +";
    // valore is still 50, so the window would still answer cancelled. That m.Annullato is false
    // shows that the expression error ends the run before the window is asked, and that the flag
    // of the earlier run is cleared.
    EXPECT_FALSE(m.ElaboraMetodo());
    EXPECT_FALSE(m.Annullato);
    EXPECT_EQ(finestra.pagine, 1);
}

// August 2024 had 19 draws (four a week). With every box of the month ticked
// each of them is examined; with one box off the boxes decide, the 15th to
// the 18th are not admitted and "Ultima" admits the 19th.
TEST(BackTest, MeseDiDiciannoveEstrazioni) {
    const QByteArray dati = testsupport::LeggiFile(BRIVASTO_SOURCE_DIR "/data/EstrazioniSED.dat");
    if (dati.isEmpty()) GTEST_SKIP() << "data/EstrazioniSED.dat is not here: real-data test skipped";
    TArchivio spedito;
    ASSERT_TRUE(spedito.CaricaDaDati(dati));
    TArchivioMetodi amb;
    // Early September stays in so that a draw follows August: the newest draw of an archive is not
    // taken as the last of its month, and the 19th would not be admitted by position 15.
    for (const TEstrazione& e : spedito.Estrazioni)
        if (e.Data >= QDate(2024, 8, 1) && e.Data <= QDate(2024, 9, 3)) amb.archivio.Estrazioni.push_back(e);
    int agosto = 0;
    for (const TEstrazione& e : amb.archivio.Estrazioni) agosto += e.Data.month() == 8;
    ASSERT_EQ(agosto, 19);
    ASSERT_GT(amb.archivio.Count(), agosto);
    struct Caso {
        const char* nome;
        int spenta;  // the box turned off, 0: none
        int esaminati;
    };
    // With a box off, positions 1 to 14 less that one give 13, and the 19th enters through
    // position 15, making 14 whichever of the two boxes is off.
    for (const Caso& c : {Caso{"tutte", 0, 19}, Caso{"senza la terza", 3, 14}, Caso{"senza la quattordicesima", 14, 14}}) {
        SCOPED_TRACE(c.nome);
        TMetodo m;
        Intervallo(m, 0, agosto - 1, 1);
        if (c.spenta) m.Ricerca.EstrazioniNelMese[size_t(c.spenta)] = false;
        m.EspressioniSemplici[1] = "E1";
        Gioca(m, 0, 1, {1});
        ASSERT_TRUE(m.ElaboraMetodo()) << m.Messaggi.join("|").toStdString();
        EXPECT_EQ(m.Casi.Esaminati, c.esaminati);
    }
}
