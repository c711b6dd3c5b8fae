/*
 * Checks how random columns are drawn from weighted numbers. PreparaPesi turns one source of
 * weights (uniform, a forecast, a picchetto or the archive) into the running totals in Pesi, and
 * ColonnaCasuale draws from them, so it must be called after the weights are prepared. Tests that
 * depend on particular draws set the global SemeCasuale first, which makes them repeatable. The
 * last test compares long runs with the expected frequencies.
 */
#include "system/TGenColonneCasuali.h"

#include <gtest/gtest.h>

#include "core/TArchivio.h"
#include "core/TCombinazione.h"
#include "core/TGestore90Numeri.h"
#include "core/TGestorePicchetti.h"
#include "core/TRegistroMessaggi.h"
#include "system/GeneratoreCasuale.h"

namespace {
TCombinazione Da1A(int n) {
    TCombinazione c;
    for (int i = 1; i <= n; ++i) c.Numeri[++c.NumElementi] = int16_t(i);
    return c;
}

TGestorePicchetti Picchetti(std::initializer_list<std::pair<int, int32_t>> pesi) {
    TGestorePicchetti g;
    // Only the picchetto at index 0 is filled, the one the tests select by passing 0.
    for (const auto& [n, w] : pesi) g.Picchetti[0].Valori[n] = w;
    return g;
}
}  // namespace

TEST(TGenColonneCasuali, PesiUniformiEDelPronostico) {
    TGenColonneCasuali g(nullptr);
    g.PreparaPesi(true, false, 0, false, nullptr);
    EXPECT_EQ(g.Pesi[0], 0);
    EXPECT_EQ(g.Pesi[90], 90);
    // Pesi is cumulative: with weight 1 for each number, Pesi[n] is n, and Pesi[90] is the total.
    EXPECT_EQ(g.Pesi[45], 45);

    TCombinazione pro;
    // Steps of 7 modulo 90 do not repeat within 40 terms, so the total weight must be exactly 40.
    for (int i = 0; i < 40; ++i) pro.Numeri[++pro.NumElementi] = int16_t(1 + (i * 7) % 90);
    g.PreparaPesi(true, true, 0, false, &pro);
    EXPECT_EQ(g.NumeriConPeso(), 40);
    EXPECT_EQ(g.Pesi[90], 40);
    SemeCasuale = 11;
    for (int k = 0; k < 500; ++k) {
        TCombinazione c;
        ASSERT_TRUE(g.ColonnaCasuale(6, c, true));
        ASSERT_EQ(c.NumElementi, 6);
        for (int j = 1; j <= 6; ++j) ASSERT_TRUE(pro.Contiene(c.Numeri[j]));
        // Strictly ascending also rules out a number drawn twice.
        for (int j = 2; j <= 6; ++j) ASSERT_LT(c.Numeri[j - 1], c.Numeri[j]);
    }
}

TEST(TGenColonneCasuali, PesiDelPicchetto) {
    TGestorePicchetti gp = Picchetti({{1, 3}, {2, 0}, {5, 10}, {90, 2}, {7, -4}});
    TGenColonneCasuali g(nullptr);
    g.PreparaPesi(false, true, 0, true, nullptr, &gp);  // Casuale and UsaPro ignored
    EXPECT_EQ(g.Pesi[1], 3);
    EXPECT_EQ(g.Pesi[4], 3);
    // The running total goes 3 at number 1, still 3 at 4, 13 at 5, unchanged at 7 and 15 at 90.
    // Counting -4 as 0 keeps the totals from ever going down.
    EXPECT_EQ(g.Pesi[5], 13);
    EXPECT_EQ(g.Peso(7), 0);  // a negative weight draws nothing
    EXPECT_EQ(g.Pesi[90], 15);
    EXPECT_EQ(g.NumeriConPeso(), 3);
    g.PreparaPesi(true, false, 5, true, nullptr, &gp);  // no such picchetto
    EXPECT_EQ(g.Pesi[90], 0);
}

TEST(TGenColonneCasuali, PesiStatisticiDelJolly) {
    TArchivio a;
    for (int i = 0; i < 10; ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.Comb = {10, 20, 30, 40, 50, 60, 0, 0};
        // 5 and 7 alternate as the Jolly, five times each, and 7 has the last draw, i = 9.
        e.NumCompl = uint8_t(i % 2 == 0 ? 5 : 7);
        a.Estrazioni.push_back(e);
    }
    TGenColonneCasuali g(&a);
    g.PreparaPesi(false, false, 0, false, nullptr);
    // The product used for 5 would give 0.5 x 0 x 10 = 0 here; the expected 1 keeps a number just
    // drawn in play.
    EXPECT_EQ(g.Peso(7), 1);   // out in the last draw
    EXPECT_EQ(g.Peso(5), 5);   // 5 of 10 draws, one draw ago: 0.5 x 1 x 10
    EXPECT_EQ(g.Peso(3), 0);   // never the Jolly
    EXPECT_EQ(g.Peso(10), 0);  // drawn among the six, never the Jolly
    EXPECT_EQ(g.NumeriConPeso(), 2);
    SemeCasuale = 3;
    for (int k = 0; k < 50; ++k) {
        TCombinazione c;
        // Both numbers with a weight are asked for, so each column must be 5 and 7 whatever the
        // seed.
        ASSERT_TRUE(g.ColonnaCasuale(2, c, true));
        EXPECT_EQ(c.Numeri[1], 5);
        EXPECT_EQ(c.Numeri[2], 7);
    }
}

TEST(TGenColonneCasuali, PochiNumeriConPesoUnMessaggioNonUnCiclo) {
    TRegistroMessaggi msg;
    TGestorePicchetti gp = Picchetti({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1000000}});
    TGenColonneCasuali g(nullptr);
    g.PreparaPesi(false, false, 0, true, nullptr, &gp);
    // Starts with three numbers, so the count of 0 after the refusal shows that the old contents
    // are cleared.
    TCombinazione c = Da1A(3);
    EXPECT_FALSE(g.ColonnaCasuale(6, c, false));
    EXPECT_EQ(c.NumElementi, 0);
    EXPECT_EQ(msg.Testi(), QStringList{QString::fromUtf8(MessaggioNumeriInsufficienti)});
    // Exactly as many as the weighted numbers: all of them, even with one far heavier.
    ASSERT_TRUE(g.ColonnaCasuale(5, c, true));
    EXPECT_EQ(c, Da1A(5));
    // Asking for no numbers succeeds with an empty column and adds no message, so the register
    // still holds one.
    EXPECT_TRUE(g.ColonnaCasuale(0, c, true));
    EXPECT_EQ(c.NumElementi, 0);
    EXPECT_EQ(msg.Messaggi.size(), 1);
}

TEST(TGenColonneCasuali, OrdineDiEstrazioneSenzaOrdina) {
    TGenColonneCasuali g(nullptr);
    g.PreparaPesi(true, false, 0, false, nullptr);
    SemeCasuale = 99;
    bool disordinata = false;
    for (int k = 0; k < 20 && !disordinata; ++k) {
        TCombinazione c;
        ASSERT_TRUE(g.ColonnaCasuale(6, c, false));
        // Six distinct numbers come out already ascending once in 720 times, so twenty such
        // columns in a row would mean that they are being sorted.
        for (int j = 2; j <= 6; ++j) disordinata |= c.Numeri[j - 1] > c.Numeri[j];
    }
    EXPECT_TRUE(disordinata);
}

// Single draws follow the weights, and columns of 6 from 90 uniform numbers
// hold each number equally often: chi-square under the 0.999 quantile.
TEST(TGenColonneCasuali, FrequenzeSecondoIPesi) {
    TGestorePicchetti gp;
    for (int n = 1; n <= 10; ++n) gp.Picchetti[0].Valori[n] = n;  // total 55
    TGenColonneCasuali g(nullptr);
    g.PreparaPesi(false, false, 0, true, nullptr, &gp);
    SemeCasuale = 12345;
    const int prove = 55000;
    std::array<int, 91> f{};
    for (int k = 0; k < prove; ++k) {
        TCombinazione c;
        ASSERT_TRUE(g.ColonnaCasuale(1, c, false));
        ++f[size_t(c.Numeri[1])];
    }
    double chi = 0;
    for (int n = 1; n <= 10; ++n) {
        // Number n has n chances in 55, so 55000 draws should give 1000 for number 1 and 10000 for
        // number 10.
        const double atteso = prove * n / 55.0;
        chi += (f[size_t(n)] - atteso) * (f[size_t(n)] - atteso) / atteso;
    }
    EXPECT_LT(chi, 27.88);  // 9 degrees of freedom
    for (int n = 11; n <= 90; ++n) EXPECT_EQ(f[size_t(n)], 0);

    g.PreparaPesi(true, false, 0, false, nullptr);
    SemeCasuale = 777;
    f.fill(0);
    const int colonne = 30000;
    for (int k = 0; k < colonne; ++k) {
        TCombinazione c;
        ASSERT_TRUE(g.ColonnaCasuale(6, c, true));
        for (int j = 1; j <= 6; ++j) ++f[size_t(c.Numeri[j])];
    }
    chi = 0;
    // 180000 numbers over 90 gives 2000 each.
    const double atteso = colonne * 6 / 90.0;
    for (int n = 1; n <= 90; ++n) chi += (f[size_t(n)] - atteso) * (f[size_t(n)] - atteso) / atteso;
    // A column cannot repeat a number, which narrows the spread: the sum averages 90 x 14/15 = 84
    // instead of 89, so this bound is slightly loose.
    EXPECT_LT(chi, 137.2);  // 89 degrees of freedom
}
