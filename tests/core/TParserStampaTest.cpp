/*
 * Checks the parser of selections such as "1,6,10-14". Analizza turns the text into items within a
 * maximum and leaves the mode that takes every number, and the queries then answer from those
 * items.
 */
#include "core/TParserStampa.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Asks only about 1 to n, so a selected number outside that range would not appear.
std::vector<int> Scelti(const TParserStampa& p, int n) {
    std::vector<int> v;
    for (int k = 1; k <= n; ++k)
        if (p.Selezionato(k)) v.push_back(k);
    return v;
}
}  // namespace

TEST(TParserStampa, Selezioni) {
    struct Caso {
        const char* testo;
        int n;
        bool valida;
        std::vector<int> scelti;
        int ultimo;
    };
    // Reading stops at the first bad item but keeps those before it: "2,x,3" is invalid, yet 2
    // stays selected and 3 is not reached. A single trailing comma is accepted, and "0" is valid
    // while selecting nothing.
    const Caso casi[] = {
        {"1,6,10-14", 20, true, {1, 6, 10, 11, 12, 13, 14}, 14},
        {"1, 3 - 5", 5, true, {1, 3, 4, 5}, 5},
        {"4,", 5, true, {4}, 4},
        {"3-2", 5, false, {}, 0},
        {"7", 5, false, {}, 0},
        {"1-x", 5, false, {}, 0},
        {"", 5, false, {}, 0},
        {"1,,2", 5, false, {1}, 1},
        {",", 5, false, {}, 0},
        {"2,x,3", 5, false, {2}, 2},
        {"0", 5, true, {}, 0},
        {"5-5", 5, true, {5}, 5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        TParserStampa p;
        EXPECT_EQ(p.Analizza(QString::fromUtf8(c.testo), c.n), c.valida);
        EXPECT_FALSE(p.ModoTutti);
        EXPECT_EQ(Scelti(p, c.n), c.scelti);
        EXPECT_EQ(p.Ultimo, c.ultimo);
        EXPECT_EQ(p.NumeroMassimo, c.n);
    }
}

TEST(TParserStampa, TuttiEUltimo) {
    TParserStampa p;
    EXPECT_TRUE(p.ModoTutti);
    EXPECT_EQ(p.NumeroMassimo, 0);
    p.Tutti(12);
    // No items are needed in this mode: the maximum alone bounds the selection and is its last
    // number.
    EXPECT_TRUE(p.Selezionato(12));
    EXPECT_FALSE(p.Selezionato(13));
    EXPECT_TRUE(p.UltimoSelezionato(12));
    EXPECT_FALSE(p.UltimoSelezionato(11));
    // A new analysis replaces the old items.
    EXPECT_TRUE(p.Analizza("2-3", 12));
    EXPECT_TRUE(p.Analizza("8", 12));
    EXPECT_EQ(Scelti(p, 12), std::vector<int>{8});
}
