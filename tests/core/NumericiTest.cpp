/*
 * These tests fix the exact results of the numeric helpers: rounding, factorials and binomials,
 * and the texts made from numbers. Some texts have one fixed form, others follow the default
 * QLocale. That locale is shared by the whole process, so each test that changes it first keeps a
 * copy and puts it back at the end, or later tests would read another format.
 */
#include <QLocale>
#include <cmath>

#include "core/Numerici.h"
#include "support/TestSupport.h"

TEST(Numerici, Arrotondamenti) {
    struct Caso { double x; int32_t atteso; };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; schoolbook rounding would
    // fail here. The last row checks a half near the top of the int32_t range.
    const Caso casi[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.0, 0}, {1e9 + 0.5, 1000000000}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(ArrotondaGrande(c.x), c.atteso);
    }
    // 0.125 and 0.375 are exact in binary, so they are true halves at two decimals: 12.5
    // hundredths go to 12 and 37.5 to 38.
    EXPECT_DOUBLE_EQ(Arrotonda2Decimali(0.125), 0.12);
    EXPECT_DOUBLE_EQ(Arrotonda2Decimali(0.375), 0.38);
    EXPECT_DOUBLE_EQ(Arrotonda2Decimali(-1.5), -1.5);
    EXPECT_EQ(Massimo(-3, 2), 2);
    EXPECT_EQ(Massimo(7, 7), 7);
}

TEST(Numerici, FattorialiEBinomiali) {
    EXPECT_EQ(Fattoriale(0), 1.0);
    // Zero and negative arguments both give 1, the empty product.
    EXPECT_EQ(Fattoriale(-4), 1.0);
    EXPECT_EQ(Fattoriale(5), 120.0);
    EXPECT_EQ(Fattoriale(12), 479001600.0);

    struct Caso { int32_t n, k; int64_t atteso; };
    // A k of zero or less gives 1, and a k above n gives 0. From 90 over 7 on, results can pass 32
    // bits, hence int64_t. The last row has a k above n/2: 90 over 85 equals 90 over 5.
    const Caso casi[] = {
        {90, 6, 622614630},       {90, 7, 7471375560LL},     {90, 8, 77515521435LL},
        {100, 8, 186087894300LL}, {10, 0, 1},                {10, -1, 1},
        {5, 7, 0},                {0, 0, 1},                 {0, 3, 0},
        {6, 6, 1},                {90, 2, 4005},             {90, 85, 43949268},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.n) + " su " + std::to_string(c.k));
        EXPECT_EQ(CoefficienteBinomiale(c.n, c.k), c.atteso);
    }
    // Exact for every n up to 100 and k up to 8: Pascal's rule holds everywhere.
    for (int n = 1; n <= 100; ++n)
        for (int k = 1; k <= 8; ++k)
            ASSERT_EQ(CoefficienteBinomiale(n, k), CoefficienteBinomiale(n - 1, k - 1) + CoefficienteBinomiale(n - 1, k))
                << n << " " << k;
}

TEST(Numerici, PotenzaECaricoMemoria) {
    EXPECT_NEAR(Potenza(2.0, 10.0), 1024.0, 1e-9);
    EXPECT_NEAR(Potenza(9.0, 0.5), 3.0, 1e-12);
    // The load changes from moment to moment and from machine to machine, so only its range as a
    // percentage can be checked.
    const int carico = CaricoMemoria();
    EXPECT_GE(carico, 0);
    EXPECT_LE(carico, 100);
}

TEST(Numerici, Testi) {
    struct Reale { double x; const char* testo; };
    // Zeros are dropped only after the decimal point: 100 keeps its own. A value too small for the
    // decimals shown becomes plain "0".
    const Reale reali[] = {{2.5, "2.5"}, {3, "3"}, {100, "100"}, {0, "0"}, {-1.5, "-1.5"}, {0.125, "0.125"}, {1e-9, "0"}};
    for (const auto& c : reali) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(TestoReale(c.x), QString(c.testo));
    }

    struct Decimali { int larghezza, decimali; bool mostraZero; double x; const char* testo; };
    // With mostraZero false, a value that rounds to zero gives an empty text instead of "0". The
    // width is a minimum, reached before the final zeros are cut: 2.5 becomes "2.50" padded to 8,
    // then loses its zero and ends at 7 characters. A width of 1 does not shorten "-0.25".
    const Decimali decimali[] = {
        {5, 5, false, 0.00000005, ""},
        {5, 5, true, 0.00000005, "0"},
        {8, 2, false, 2.5, "    2.5"},
        {8, 2, false, 100.0, "  100"},  // padded first, then the zeros go
        {1, 3, false, -0.25, "-0.25"},
    };
    for (const auto& c : decimali) {
        SCOPED_TRACE(c.testo);
        // The starting text shows that the call replaces the content, even where the result is
        // empty.
        QString t = "x";
        TestoRealeDecimali(c.larghezza, c.decimali, c.mostraZero, t, c.x);
        EXPECT_EQ(t, QString(c.testo));
    }

    EXPECT_EQ(NumeroConZeri(7, 3), "007");
    EXPECT_EQ(NumeroConZeri(1234, 3), "1234");
    EXPECT_EQ(NumeroConSpazi(7, 3), "  7");
    // A number longer than the width is given whole, never cut.
    EXPECT_EQ(NumeroConSpazi(1234, 3), "1234");
    EXPECT_EQ(StringaSpazi(3), "   ");
    EXPECT_EQ(StringaSpazi(0), "");
    EXPECT_EQ(StringaSpazi(-2), "");
}

// A duration is hours, minutes and seconds, never a time zone, in any locale.
TEST(Numerici, TestoDurata) {
    const QLocale prima;
    for (const QLocale& l : {QLocale::c(), QLocale(QLocale::Italian, QLocale::Italy)}) {
        QLocale::setDefault(l);
        SCOPED_TRACE(l.name().toStdString());
        EXPECT_EQ(TestoDurata(0), "00:00:00");
        // 3723999 ms are 1 hour, 2 minutes, 3 seconds and 999 ms; the milliseconds are dropped,
        // not rounded up to 01:02:04.
        EXPECT_EQ(TestoDurata(3723999), "01:02:03");
        EXPECT_EQ(TestoDurata(86399000), "23:59:59");
    }
    QLocale::setDefault(prima);
}

TEST(Numerici, FormattaImportoNelFormatoDellUtente) {
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(FormattaImporto(1234567.5), "1.234.567,50");
    EXPECT_EQ(FormattaImporto(0), "0,00");
    EXPECT_EQ(FormattaImporto(-12.345), "-12,35");
    EXPECT_EQ(FormattaImporto(2329668), "2.329.668,00");
    EXPECT_EQ(FormattaIntero(622614630), "622.614.630");
    EXPECT_EQ(FormattaIntero(70), "70");
    // The same calls now swap the two separators: comma for thousands, point for decimals.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormattaImporto(1234.5), "1,234.50");
    EXPECT_EQ(FormattaIntero(-1234), "-1,234");
    QLocale::setDefault(prima);
}

// The numbers a player reads: decimals, percentages and the short form
// ("0.#") in the user's number format, Italian and C alike.
TEST(Numerici, DecimaliEPercentualiNelFormatoDellUtente) {
    const QLocale prima;
    struct Caso {
        double x;
        int decimali;
        const char* decimale;    // FormattaDecimale
        const char* percentuale; // FormattaPercentuale
        const char* breve;       // FormattaDecimaleBreve
    };
    // The value is already a percentage and is not multiplied by 100. The short form drops final
    // zeros and the thousands separator, so 1234.5 gives "1234,5" beside "1.234,50". For -0.01 at
    // one decimal it also loses the sign that the other two keep.
    const Caso italiani[] = {
        {39.656, 2, "39,66", "39,66 %", "39,66"},
        {88.4, 1, "88,4", "88,4 %", "88,4"},
        {12.0, 1, "12,0", "12,0 %", "12"},
        {6.26440678, 2, "6,26", "6,26 %", "6,26"},
        {1234.5, 2, "1.234,50", "1.234,50 %", "1234,5"},
        {-0.01, 1, "-0,0", "-0,0 %", "0"},
        {0.10000, 5, "0,10000", "0,10000 %", "0,1"},
        {7.6, 0, "8", "8 %", "8"},
    };
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    for (const Caso& c : italiani) {
        SCOPED_TRACE(c.decimale);
        EXPECT_EQ(FormattaDecimale(c.x, c.decimali), QString::fromUtf8(c.decimale));
        EXPECT_EQ(FormattaPercentuale(c.x, c.decimali), QString::fromUtf8(c.percentuale));
        EXPECT_EQ(FormattaDecimaleBreve(c.x, c.decimali), QString::fromUtf8(c.breve));
    }
    EXPECT_EQ(FormattaPercentuale(39.656), "39,66 %");  // two decimals unless told
    QLocale::setDefault(QLocale::c());
    // The C locale writes no thousands separator here, unlike the Italian rows.
    EXPECT_EQ(FormattaDecimale(1234.5, 2), "1234.50");
    EXPECT_EQ(FormattaPercentuale(88.44, 1), "88.4 %");
    EXPECT_EQ(FormattaDecimaleBreve(2.5, 8), "2.5");
    EXPECT_EQ(FormattaDecimaleBreve(3, 8), "3");
    QLocale::setDefault(prima);
}
