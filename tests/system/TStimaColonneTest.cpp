/*
 * Checks the estimate of how many columns a system will have, which looks at one column in every
 * so many and multiplies those accepted by that step. The expected values come from a real
 * development, from a plain walk that counts the same samples, or from the known number of
 * combinations. The last test compares the sampler that jumps straight to each sample with the
 * full walk.
 */
#include <numeric>

#include "core/Numerici.h"
#include "support/TestSupport.h"
#include "system/CampionamentoDiretto.h"
#include "system/SviluppoIntegrale.h"
#include "system/TStimaColonne.h"
#include "tests/system/SupportoSviluppo.h"
#include "support/StatoGlobale.h"

namespace {

class TContestoStima : public TSistemaSviluppo {
public:
    // Stays at -1 until a report arrives with tutto set, so partial reports cannot be mistaken for
    // the final one.
    int64_t finaleMostrato = -1;
    void MostraProgressoStima(bool tutto, int64_t, int64_t f, int64_t) override {
        if (tutto) finaleMostrato = f;
    }
};
}  // namespace

TEST(Stima, PassoDiCampionamento) {
    // Up to 31 numbers the step is 1, so every column is examined and the estimate is exact.
    // Beyond that the step grows with the forecast, which limits the work.
    const std::pair<int, int64_t> tabella[] = {{6, 1},   {29, 1},  {30, 1},  {31, 1},  {32, 2},   {33, 3},
                                               {34, 5},  {35, 8},  {40, 29}, {45, 63}, {50, 112}, {60, 250},
                                               {70, 445}, {80, 694}, {90, 999}};
    for (auto [n, passo] : tabella) EXPECT_EQ(TStimaColonne::PassoStima(n), passo) << n;
}

TEST(Stima, StimaEsattaSotto30EFisse) {
    const testsupport::StatoGlobale stato(6);
    TContestoStima s;
    s.AggiungiCondizione(3, 0);
    s.dati.Pronostico = Da1A(29);
    // The estimate tests the conditions whatever the option says.
    s.dati.Opzioni.UsaCondizionamenti = true;
    TDatiStima d{s.dati.Pronostico, s.dati.Fisse, &s.colonne, &s.gestore};
    s.colonne.AggiungiColonna({1, 2, 3, 4, 5, 6});
    TStimaColonne stima(d, s);
    const int64_t e = stima.ExitPoll();
    // Every column tested: the exact conditioned count.
    s.dati.Opzioni.UsaCondizionamenti = true;
    s.dati.Colonne = &s.colonne;
    ASSERT_TRUE(s.Sviluppa());
    EXPECT_EQ(e, s.esito.ColonneFinali);
    // All the combinations of 29 numbers taken 6 at a time, which confirms that none was skipped.
    EXPECT_EQ(stima.CampioniEsaminati, 475020);
    EXPECT_EQ(s.terminato, s.esito.ColonneFinali);

    // Three fixed numbers, no active condition, 40 numbers (step 29): the
    // samples holding all three, times the step.
    TContestoStima t;
    t.dati.Pronostico = Da1A(40);
    t.dati.Fisse.ImpostaDaByte({3, 17, 33});
    TDatiStima d2{t.dati.Pronostico, t.dati.Fisse, &t.colonne, &t.gestore};
    TStimaColonne st(d2, t);
    int64_t conFisse = 0, indice = 0;
    {
        // Every 29th column of the plain walk.
        bool annullato = false;
        SviluppaIntegrale(
            t.dati.Pronostico, 6,
            [&](T_Colonna& c, int) {
                // Counting starts from 1, so the samples are columns 29, 58, 87 and so on;
                // starting from 0 would pick different ones.
                if (++indice % 29) return;
                int f = 0;
                for (int k = 0; k < 6; ++k) f += c[size_t(k)] == 3 || c[size_t(k)] == 17 || c[size_t(k)] == 33;
                conFisse += f == 3;
            },
            annullato, 0);
    }
    // The result is always a multiple of 29. The true count is 7770, the ways to add three of the
    // other 37 numbers, so the estimate can only come near it.
    EXPECT_EQ(st.ExitPoll(), conFisse * 29);
    EXPECT_EQ(t.finaleMostrato, conFisse * 29);
}

TEST(Stima, NovantaNumeriSenzaCondizioni) {
    const testsupport::StatoGlobale stato(6);
    TContestoStima s;
    s.dati.Pronostico = Da1A(90);
    TDatiStima d{s.dati.Pronostico, s.dati.Fisse, &s.colonne, &s.gestore};
    TStimaColonne stima(d, s);
    const int64_t e = stima.ExitPoll();
    EXPECT_EQ(stima.PassoCampione, 999);
    // The integer division drops the incomplete last step: 623237 samples times 999 give
    // 622613763, which is 867 short of the real total. The returned estimate keeps that gap, while
    // the window is shown the full total.
    EXPECT_EQ(stima.CampioniEsaminati, 622614630 / 999);
    EXPECT_EQ(e, stima.CampioniEsaminati * 999);  // 64-bit product
    EXPECT_EQ(s.finaleMostrato, 622614630);       // shown: every column passes
}

TEST(Stima, AnnullataRiportaIlCampionato) {
    const testsupport::StatoGlobale stato(6);
    TContestoStima s;
    s.dati.Pronostico = Da1A(40);
    s.annullaDopoEventi = 5;
    TDatiStima d{s.dati.Pronostico, s.dati.Fisse, &s.colonne, &s.gestore};
    TStimaColonne stima(d, s);
    const int64_t e = stima.ExitPoll();
    EXPECT_TRUE(stima.Annullata);
    EXPECT_GT(stima.CampioniEsaminati, 0);
    // A stopped estimate is not scaled up to the whole system; it reports only what the samples
    // examined so far stand for.
    EXPECT_EQ(e, stima.CampioniAccettati * 29);
    EXPECT_EQ(s.chiusure, 1);
}

// The sampler by rank gives the walk's samples, in its order.
TEST(Stima, CampioneDirettoComeIlPercorso) {
    struct Caso {
        int n, k;
        int64_t passo;
    };
    // The last two cases sit on the edge: 30 numbers give 593775 columns, so that step yields just
    // the final column and a step one larger yields none.
    const Caso casi[] = {{12, 6, 1}, {12, 6, 7}, {20, 6, 29}, {33, 7, 3}, {40, 6, 999}, {15, 8, 64},
                         {10, 3, 5}, {9, 1, 2},  {30, 6, 593775}, {30, 6, 593776}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.k << " " << c.passo);
        std::vector<uint8_t> num(static_cast<size_t>(c.n));
        // Uses the odd numbers 1, 3, 5 and so on, so a sampler that returned positions instead of
        // the forecast's numbers would fail.
        for (int i = 0; i < c.n; ++i) num[size_t(i)] = uint8_t(2 * i + 1);
        std::vector<T_Colonna> attesi, avuti;
        int64_t indice = 0;
        bool a = false;
        SviluppaIntegrale(num, c.k, [&](T_Colonna& col, int) {
            if (++indice % c.passo == 0) attesi.push_back(col);
        }, a, 0);
        SviluppaCampioneDiretto(c.passo, num, c.k, a, [&](T_Colonna& col, int) { avuti.push_back(col); });
        // Clears the places beyond k in the walk's columns, because the comparison covers all
        // eight and the direct sampler is expected to leave them at 0.
        for (auto& x : attesi)
            for (int i = c.k; i < 8; ++i) x[size_t(i)] = 0;
        EXPECT_EQ(avuti, attesi);
    }
}
