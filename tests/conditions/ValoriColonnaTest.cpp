/*
 * Compares parity tables and counting functions with results worked out by hand for short columns.
 * In the parity tests a column becomes a pattern of even and odd places, and the table for that
 * length yields four numbers for the pattern. The number tests use no table: they count runs,
 * digits and matching neighbours on the column itself. The length passed along decides how many
 * places count, so some cases hold more numbers than they use.
 */
#include <string>

#include "conditions/ValoriNumeri.h"
#include "conditions/ValoriPariDispari.h"
#include "support/TestSupport.h"

namespace {
// An ascending column with the given pattern (P even, D odd).
T_Colonna DaSchema(const std::string& schema) {
    T_Colonna c{};
    int x = 0;
    for (size_t k = 0; k < schema.size(); ++k) {
        // Each place takes the next number, or the one after it when the parity is wrong, so the
        // column stays strictly ascending. DPPDPD becomes 1, 2, 4, 5, 6, 7.
        ++x;
        if ((schema[k] == 'D') != (x % 2 == 1)) ++x;
        c[k] = uint8_t(x);
    }
    return c;
}

T_Colonna Col(std::initializer_list<int> numeri) {
    // Places past the end of the list stay 0; the list must fit in the column.
    T_Colonna c{};
    size_t k = 0;
    for (int n : numeri) c[k++] = uint8_t(n);
    return c;
}

std::array<int, 4> Valori(const valori_pari_dispari::TTabella& t, const T_Colonna& c, int n) {
    const auto& v = ValoriSchema(t, c, n);
    return {v[0], v[1], v[2], v[3]};
}
}  // namespace

TEST(ValoriPariDispari, SchemaDellaColonna) {
    EXPECT_EQ(SchemaPariDispari(Col({1, 2, 3, 4, 5, 6}), 6), 0b010101u);
    EXPECT_EQ(SchemaPariDispari(Col({1, 2, 3, 4, 5, 6, 7, 9}), 6), 0b010101u);
    EXPECT_EQ(SchemaPariDispari(Col({1, 2, 3, 4, 5, 6, 7, 9}), 8), 0b11010101u);
    // Bit k stands for place k + 1 and is set for an odd number: odds in places 1, 4 and 6 give 1
    // + 8 + 32, which is 0b101001.
    EXPECT_EQ(SchemaPariDispari(DaSchema("DPPDPD"), 6), 0b101001u);
}

TEST(ValoriPariDispari, Vortice) {
    struct Caso { const char* schema; std::array<int, 4> valori; };  // direct, inverse
    const Caso casi[] = {
        {"DPPDPD", {5, 3, 2, 4}},
        {"PPPPPP", {4, 5, 3, 5}},
        {"PDPDPD", {4, 3, 3, 3}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.schema);
        EXPECT_EQ(Valori(valori_pari_dispari::TabellaVortice, DaSchema(c.schema), 6), c.valori);
    }
    // Positions 1 and n never come out; the arms are never 0.
    for (int n = 6; n <= 8; ++n)
        for (unsigned m = 0; m < (1u << n); ++m) {
            // All 64, 128 and 256 patterns of the three lengths are tried. Entries 0 and 2 are
            // positions, each followed by its arm.
            const auto& v = valori_pari_dispari::TabellaVortice[size_t(n)][m];
            for (int i : {0, 2}) {
                EXPECT_GE(v[size_t(i)], 2);
                EXPECT_LE(v[size_t(i)], n - 1);
                EXPECT_GE(v[size_t(i) + 1], 1);
                EXPECT_LE(v[size_t(i) + 1], n - 1);
            }
        }
}

TEST(ValoriPariDispari, Simmetrie) {
    struct Caso { const char* schema; int n; std::array<int, 4> valori; };
    // The values are the direct pairs of equal parity and their longest run, then the same for the
    // inverse pairs. In PDDPPD the direct pairs 1-6, 2-5 and 3-4 all differ, giving 0 and 0; the
    // inverse pairs 1-4 and 3-6 match but 2-5 between them does not, giving 2 with run 1.
    const Caso casi[] = {
        {"PPDDPP", 6, {3, 3, 1, 1}},
        {"PDDPPD", 6, {0, 0, 2, 1}},
        {"PPPPPP", 6, {3, 3, 3, 3}},
        {"PDPDPD", 6, {0, 0, 0, 0}},
        // Seven places: direct 1-7, 2-6, 3-5 and inverse 1-4, 2-5, 3-6.
        {"PDPDDDP", 7, {2, 2, 1, 1}},
        {"PPPPPPP", 7, {3, 3, 3, 3}},
        {"PPPPPPPD", 8, {3, 3, 3, 3}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.schema);
        EXPECT_EQ(Valori(valori_pari_dispari::TabellaSimmetrie, DaSchema(c.schema), c.n), c.valori);
    }
}

TEST(ValoriPariDispari, Interruzioni) {
    struct Caso { const char* schema; std::array<int, 4> valori; };  // changes, run, into even, into odd
    // PPDDPP changes into odd at the third place and into even at the fifth: 2 changes that do not
    // follow each other directly, so the run is 1.
    const Caso casi[] = {
        {"PDPDPD", {5, 5, 2, 3}},
        {"PPDDPP", {2, 1, 1, 1}},
        {"PPPPPP", {0, 0, 0, 0}},
        {"DDDDDD", {0, 0, 0, 0}},
        {"DPPPPP", {1, 1, 1, 0}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.schema);
        EXPECT_EQ(Valori(valori_pari_dispari::TabellaInterruzioni, DaSchema(c.schema), 6), c.valori);
    }
}

TEST(ValoriPariDispari, SegniConsecutivi) {
    struct Caso { std::initializer_list<int> numeri; std::array<int, 4> valori; };  // even, run, odd, run
    // A run is made of neighbouring places, not neighbouring numbers: 2, 4, 6 is an even run of 3,
    // while 2 3 4 7 8 9 alternates and has runs of 1.
    const Caso casi[] = {
        {{2, 4, 6, 7, 9, 11}, {3, 3, 3, 3}},
        {{2, 3, 4, 7, 8, 9}, {3, 1, 3, 1}},
        {{2, 4, 6, 8, 9, 11}, {4, 4, 2, 2}},
        {{1, 3, 5, 7, 8, 10}, {2, 2, 4, 4}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(*c.numeri.begin());
        EXPECT_EQ(Valori(valori_pari_dispari::TabellaSegni, Col(c.numeri), 6), c.valori);
    }
}

TEST(ValoriNumeri, Sequenze) {
    struct Caso { std::initializer_list<int> numeri; int n; std::array<int, 4> conteggi; };  // lengths 1..4
    // A run longer than four goes into no slot: 1 2 3 4 5 70 counts just the 70, as a run of
    // length 1.
    const Caso casi[] = {
        {{4, 5, 6, 20, 21, 33}, 6, {1, 1, 1, 0}},
        {{1, 2, 3, 4, 5, 70}, 6, {1, 0, 0, 0}},
        {{10, 11, 12, 13, 14, 15}, 6, {0, 0, 0, 0}},
        {{1, 3, 5, 7, 9, 11}, 6, {6, 0, 0, 0}},
        {{1, 2, 4, 5, 7, 8, 9}, 7, {0, 2, 1, 0}},
        {{1, 2, 3, 4, 10, 11, 12, 13}, 8, {0, 0, 0, 2}},
        {{1, 2, 4, 5, 7, 8, 9}, 6, {0, 3, 0, 0}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(*c.numeri.begin());
        // Not initialised here, so ConteggiSequenze has to write all nine slots, zeros included.
        uint8_t conteggi[9];
        ConteggiSequenze(Col(c.numeri), c.n, conteggi);
        EXPECT_EQ((std::array<int, 4>{conteggi[1], conteggi[2], conteggi[3], conteggi[4]}), c.conteggi);
        EXPECT_EQ(conteggi[0] + conteggi[5] + conteggi[6] + conteggi[7] + conteggi[8], 0);
    }
}

TEST(ValoriNumeri, Specchi) {
    struct Caso { std::initializer_list<int> numeri; int n; int specchi; };
    // A pair counts when the last digit of a number equals the first digit of the next one. In 3
    // 30 33 38 81 90 this holds for 3-30, 33-38 and 38-81, so 3.
    const Caso casi[] = {
        {{12, 23, 34, 45, 56, 67}, 6, 5}, {{3, 30, 33, 38, 81, 90}, 6, 3}, {{1, 2, 3, 4, 5, 6}, 6, 0},
        {{10, 20, 30, 40, 50, 60}, 6, 0}, {{5, 51, 60, 70, 80, 90}, 6, 1}, {{12, 23, 34, 45, 56, 67, 78}, 6, 5},
        {{12, 23, 34, 45, 56, 67, 78}, 7, 6},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(*c.numeri.begin());
        EXPECT_EQ(ContaSpecchi(Col(c.numeri), c.n), c.specchi);
    }
}

TEST(ValoriNumeri, Cifre) {
    struct Caso { std::initializer_list<int> numeri; int cifra; bool prima, seconda; int conteggio; };
    // The lone digit of a number below 10 counts as first, not as second. For digit 1, the first
    // place matches in 1, 10 and 11 and the second in 11, 21, 31 and 41; 11 counts twice, so 7.
    const Caso casi[] = {
        {{1, 10, 11, 21, 31, 41}, 1, true, true, 7},
        {{1, 10, 11, 21, 31, 41}, 1, true, false, 3},
        {{10, 20, 30, 40, 50, 60}, 0, false, true, 6},
        {{10, 20, 30, 40, 50, 60}, 0, true, false, 0},
        {{9, 19, 29, 39, 49, 90}, 9, true, false, 2},
        {{9, 19, 29, 39, 49, 90}, 9, false, true, 4},
        {{1, 10, 11, 21, 31, 41}, 1, false, false, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.conteggio);
        EXPECT_EQ(ContaCifra(Col(c.numeri), 6, c.cifra, c.prima, c.seconda), c.conteggio);
    }
}
