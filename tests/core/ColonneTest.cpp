/*
 * Checks the column routines: counting, comparing, converting, parsing, validating and pricing
 * columns of six to eight numbers. A column is eight bytes with 0 for an empty place, while a
 * combination counts its numbers from place 1. Many results depend on the global length
 * NumeriPerColonna, which the tests set through a scoped StatoGlobale object, so a nested block
 * can use another length and the outer one returns after it. The fast routines, on masks and on
 * blocks of columns, are compared with slower ones over many generated columns.
 */
#include <QStringList>
#include <QString>
#include <random>
#include <set>
#include <vector>

#include "core/TRegistroMessaggi.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "support/TestSupport.h"
#include "support/StatoGlobale.h"

namespace {
// Builds a combination from a list. The count is raised before it is used as an index, so the
// first number lands in Numeri[1] and place 0 stays unused.
TCombinazione Di(std::initializer_list<int> numeri) {
    TCombinazione c;
    for (int n : numeri) c.Numeri[++c.NumElementi] = int16_t(n);
    return c;
}

// Copies only the numbers within the count, so what is left in later places does not affect a
// comparison.
std::vector<int> Elenco(const TCombinazione& c) { return std::vector<int>(c.begin(), c.end()); }
}  // namespace

TEST(Colonne, LunghezzeEConteggi) {
    const testsupport::StatoGlobale l(6);
    struct Caso { T_Colonna col; int lunghezza, numeri, ultima; bool completa, vuota; };
    // The length comes from the column itself and is never below 6 here, even for an empty one.
    // The last occupied place is limited by the current length instead: with eight numbers at
    // length 6 it is 6. A gap does not end the count, so {1, 2, 0, 4} holds three numbers up to
    // place 4 only in position, and its count of numbers is 2.
    const Caso casi[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, 6, 0, 0, false, true},
        {{1, 2, 3, 4, 5, 6, 7, 0}, 7, 7, 6, true, false},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 8, 8, 6, true, false},
        {{1, 2, 3, 0, 0, 0, 0, 0}, 6, 3, 3, false, false},
        {{1, 2, 0, 4, 0, 0, 0, 0}, 6, 2, 4, false, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::PrintToString(c.col));
        EXPECT_EQ(LunghezzaColonna(c.col), c.lunghezza);
        EXPECT_EQ(NumeriInColonna(c.col), c.numeri);
        EXPECT_EQ(UltimaPosizioneOccupata(c.col), c.ultima);
        EXPECT_EQ(ColonnaCompleta(c.col), c.completa);
        EXPECT_EQ(ColonnaVuota(c.col), c.vuota);
    }
    {
        // Hides the outer length of 6 until the block ends. Six numbers no longer make a complete
        // column, and a column of eight holds C(8,6) = 28 groups of six.
        const testsupport::StatoGlobale otto(8);
        EXPECT_FALSE(ColonnaCompleta({1, 2, 3, 4, 5, 6, 0, 0}));
        EXPECT_EQ(UltimaPosizioneOccupata({1, 2, 3, 4, 5, 6, 7, 8}), 8);
        EXPECT_EQ(SestinePerColonna(), 28);
    }
    EXPECT_EQ(SestinePerColonna(), 1);
    { const testsupport::StatoGlobale sette(7); EXPECT_EQ(SestinePerColonna(), 7); EXPECT_EQ(NumeroColonneSviluppo(Di({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})), 120); }
    // C(10,6) = 210 at length 6, against C(10,7) = 120 in the block above at length 7.
    EXPECT_EQ(NumeroColonneSviluppo(Di({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})), 210);
    // Picks 2 of 3 numbers and fills the other 4 places from 10: C(3,2) * C(10,4) = 3 * 210 = 630.
    EXPECT_EQ(ColonneBV(3, 10, 2), 3 * 210);
    // C(90,3) = 117480, and its square is 13801550400. The cast makes the expected product 64 bits
    // wide too.
    EXPECT_EQ(ColonneBV(90, 90, 3), int64_t(117480) * 117480);  // past 32 bits
}

TEST(Colonne, PilaDelleLunghezze) {
    testsupport::StatoGlobale l(6);
    SalvaLunghezzaColonne();
    l.Lunghezza(8);
    SalvaLunghezzaColonne();
    // The length 7 is never saved, so the first restore must bring back 8, the last one pushed,
    // and the second 6.
    l.Lunghezza(7);
    RipristinaLunghezzaColonne();
    EXPECT_EQ(NumeriPerColonna, 8);
    RipristinaLunghezzaColonne();
    EXPECT_EQ(NumeriPerColonna, 6);
    RipristinaLunghezzaColonne();  // empty stack: nothing happens
    EXPECT_EQ(NumeriPerColonna, 6);
    // Deeper than the stack: the extra pops leave the length, the rest unwind.
    for (int i = 0; i < 12; ++i) {
        l.Lunghezza(6 + i % 3);
        SalvaLunghezzaColonne();
    }
    l.Lunghezza(7);
    RipristinaLunghezzaColonne();
    RipristinaLunghezzaColonne();
    EXPECT_EQ(NumeriPerColonna, 7);
    // Lengths come back last in, first out: i = 9 expects 6 + 0 = 6, i = 8 expects 6 + 2 = 8, and
    // so on down to 6 for i = 0.
    for (int i = 9; i >= 0; --i) {
        RipristinaLunghezzaColonne();
        EXPECT_EQ(NumeriPerColonna, 6 + i % 3) << i;
    }
}

TEST(Colonne, StessaLunghezzaAvvisa) {
    // Collects the messages, so the test can see that equal lengths give none and that lengths 6
    // and 7 give exactly one.
    TRegistroMessaggi registro;
    EXPECT_TRUE(StessaLunghezza({1, 2, 3, 4, 5, 6, 0, 0}, {7, 8, 9, 10, 11, 12, 0, 0}));
    EXPECT_TRUE(registro.Testi().isEmpty());
    EXPECT_FALSE(StessaLunghezza({1, 2, 3, 4, 5, 6, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 0}));
    const QStringList avvisi = registro.Testi();
    ASSERT_EQ(avvisi.size(), 1);
    EXPECT_EQ(avvisi[0], "Impossibile effettuare operazioni su combinazioni di lunghezza differente");
}

TEST(Colonne, NumeriComuniColonne) {
    struct Caso { int lunghezza; T_Colonna a, b; int comuni; };
    // The counts follow from walking both columns in ascending order and stepping past the smaller
    // value. At length 8, {1,2,3,4,5,9,0,0} and {1,2,3,4,6,9,0,0} share 1 to 4 and 9, then two
    // pairs of zeros: 7. Against {1,2,3,4,6,7,9,0} only one pair of zeros is met before the second
    // column ends: 6. At length 6 the last two places are not looked at.
    const Caso casi[] = {
        {6, {1, 2, 3, 4, 5, 6, 0, 0}, {1, 2, 3, 4, 5, 6, 0, 0}, 6},
        {8, {1, 2, 3, 4, 5, 6, 0, 0}, {1, 2, 3, 4, 5, 6, 0, 0}, 8},   // shared empty places count
        {8, {1, 2, 3, 4, 5, 6, 0, 0}, {1, 2, 3, 4, 5, 7, 8, 0}, 5},   // ... only when both are reached
        {8, {1, 2, 3, 4, 5, 9, 0, 0}, {1, 2, 3, 4, 6, 9, 0, 0}, 7},
        {8, {1, 2, 3, 4, 5, 9, 0, 0}, {1, 2, 3, 4, 6, 7, 9, 0}, 6},
        {8, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 8},
        {7, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 0}, 0},
        {6, {10, 20, 30, 40, 50, 60, 0, 0}, {5, 15, 25, 35, 45, 55, 0, 0}, 0},
        {6, {10, 20, 30, 40, 50, 60, 0, 0}, {20, 40, 60, 70, 80, 90, 0, 0}, 3},
        {6, {1, 2, 3, 4, 5, 0x80 | 6, 0, 0}, {1, 2, 3, 4, 5, 6, 0, 0}, 6},  // top bit ignored
        {8, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 9}, 7},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " " + testing::PrintToString(c.b) + " L" + std::to_string(c.lunghezza));
        const testsupport::StatoGlobale l(c.lunghezza);
        EXPECT_EQ(NumeriComuniColonne(c.a, c.b), c.comuni);
        // The count must not depend on which column comes first.
        EXPECT_EQ(NumeriComuniColonne(c.b, c.a), c.comuni);
        EXPECT_EQ(NumeriComuniMaschere(MascheraColonna(c.a), MascheraColonna(c.b)), c.comuni);
    }
}

// The masks of the fast loops must agree with the merge on every ascending
// column: complete ones (plain popcount) and those with empty places.
TEST(Colonne, MaschereComeNumeriComuni) {
    // A fixed seed, reduced with a plain remainder and not with a library distribution, keeps the
    // generated numbers repeatable, so a failure can be reproduced.
    std::mt19937 gen(12345);
    auto casuale = [&](int numeri, int massimo) {
        // The set drops repeats and keeps the numbers ascending, which the comparison needs. The
        // loop ends because no more than 8 numbers are asked for and the smaller range already
        // offers 12.
        std::set<int> s;
        while (int(s.size()) < numeri) s.insert(int(gen() % massimo) + 1);
        T_Colonna c{};
        int i = 0;
        for (int n : s) c[i++] = uint8_t(n);
        return c;
    };
    for (int l = 6; l <= 8; ++l) {
        const testsupport::StatoGlobale lunghezza(l);
        for (int prova = 0; prova < 20000; ++prova) {
            // Small ranges make shared numbers and equal last numbers frequent.
            const int massimo = prova % 2 ? 12 : 90;
            const T_Colonna a = casuale(int(gen() % (l + 1)), massimo);
            // Two times out of three the second column is full, so both full and partly empty
            // columns are compared often.
            const T_Colonna b = casuale(prova % 3 ? l : int(gen() % (l + 1)), massimo);
            const TMascheraColonna ma = MascheraColonna(a), mb = MascheraColonna(b);
            const int atteso = NumeriComuniColonne(a, b);
            ASSERT_EQ(NumeriComuniMaschere(ma, mb), atteso)
                << testing::PrintToString(a) << " " << testing::PrintToString(b) << " L" << l;
            // A complete column has no empty place within the length, so no pair of zeros can add
            // to the count and the shared bits alone give the answer. When neither is complete
            // that shortcut does not hold.
            if (ColonnaCompleta(a) || ColonnaCompleta(b)) {
                ASSERT_EQ(std::popcount(ma.Basso & mb.Basso) + std::popcount(ma.Alto & mb.Alto), atteso);
            }
        }
    }
}

TEST(Colonne, Presenze) {
    const testsupport::StatoGlobale l(6);
    // Values that no count can take, so a result the routine failed to write would show.
    int p = -1, s = -1;
    // Five numbers are shared, but the longest run is 3. The 7 in the second column parts 2, 3
    // from 4, 5, 6, even though the first column holds 2 to 6 unbroken.
    PresenzeConsecutive({1, 2, 3, 4, 5, 6, 0, 0}, {2, 3, 7, 4, 5, 6, 0, 0}, p, s);
    EXPECT_EQ(p, 5);
    EXPECT_EQ(s, 3);
    PresenzeConsecutive({1, 2, 3, 4, 5, 6, 0, 0}, {7, 8, 9, 10, 11, 12, 0, 0}, p, s);
    EXPECT_EQ(p, 0);
    EXPECT_EQ(s, 0);

    // The run follows the combination's order: 9 and 3 are held, 4 breaks the run, then 5, 11 and
    // 20 make 3.
    ContaPresenze({3, 5, 9, 11, 20, 0, 0, 0}, Di({9, 3, 4, 5, 11, 20, 0}), p, s);
    EXPECT_EQ(p, 5);  // 0 is never held: the scan stops at an empty place
    EXPECT_EQ(s, 3);

    // Starts with more numbers than the result will have, which shows that the count is set anew.
    // The 50 is in both inputs but sits in the seventh place, so it is left out.
    TCombinazione ris = Di({99, 98, 97, 96, 95, 94, 93, 92});
    EstraiNumeriPresenti({4, 8, 15, 16, 23, 42, 50, 0}, Di({42, 4, 50, 16}), ris);
    EXPECT_EQ(Elenco(ris), (std::vector<int>{4, 16, 42}));  // always six places, column order
}

TEST(Colonne, Speculare) {
    const uint8_t a[] = {1, 2, 3}, b[] = {3, 2, 1}, c[] = {1, 2, 1};
    EXPECT_TRUE(Speculare(a, b, 3));
    EXPECT_FALSE(Speculare(c, c, 3));  // a palindrome equals itself forwards
    EXPECT_FALSE(Speculare(a, a, 3));
}

TEST(Colonne, Conversioni) {
    // Filled with nines so that places left unwritten would show: a short combination must clear
    // the rest to 0, and one of ten numbers is cut to eight.
    T_Colonna col{9, 9, 9, 9, 9, 9, 9, 9};
    CombinazioneAColonna(Di({5, 17, 33}), col);
    EXPECT_EQ(col, (T_Colonna{5, 17, 33, 0, 0, 0, 0, 0}));
    CombinazioneAColonna(Di({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), col);
    EXPECT_EQ(col, (T_Colonna{1, 2, 3, 4, 5, 6, 7, 8}));

    TCombinazione c = Di({70, 71, 72, 73, 74, 75, 76, 77, 78});
    // Copying stops at the first empty place, so the 23 after the gap is dropped and the count
    // becomes 3.
    ColonnaACombinazione({4, 8, 15, 0, 23, 0, 0, 0}, c);
    EXPECT_EQ(Elenco(c), (std::vector<int>{4, 8, 15}));
    EXPECT_EQ(c.Numeri[4], 73);  // other places keep their values
    ColonnaACombinazione({1, 2, 3, 4, 5, 6, 7, 8}, c);
    EXPECT_EQ(c.NumElementi, 8);

    T_Colonna d{40, 3, 22, 1, 0, 7, 0, 0};
    // Sorts only the numbers before the first empty place: 40, 3, 22, 1 are put in order, while
    // the 7 after the gap stays where it was.
    OrdinaColonna(d);
    EXPECT_EQ(d, (T_Colonna{1, 3, 22, 40, 0, 7, 0, 0}));

    const testsupport::StatoGlobale l(6);
    TCodiciPariDispari codici{};
    CodificaPariDispari({2, 7, 10, 33, 50, 89, 0, 0}, codici);
    QString s;
    SchemaPariDispari(codici, s);
    EXPECT_EQ(s, "PDPDPD");
    CodificaPariDispari({1, 2, 3, 0, 0, 0, 0, 0}, codici);
    SchemaPariDispari(codici, s);
    EXPECT_EQ(s, "DPDPPP");  // an empty place counts as even
}

TEST(Colonne, Testo) {
    struct Caso { int lunghezza; T_Colonna col; bool allinea; const char* testo; };
    const Caso casi[] = {
        {8, {3, 12, 45, 60, 61, 88, 0, 0}, true, " 3 12 45 60 61 88 "},
        {6, {3, 12, 45, 60, 61, 88, 0, 0}, true, " 3 12 45 60 61 88"},
        {6, {3, 12, 45, 60, 61, 88, 0, 0}, false, "3 12 45 60 61 88"},
        {7, {1, 2, 3, 4, 5, 6, 7, 0}, false, "1 2 3 4 5 6 7"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const testsupport::StatoGlobale l(c.lunghezza);
        QString s;
        ColonnaATesto(c.col, c.allinea, s);
        EXPECT_EQ(s, QString(c.testo));
        // Reading the text back must give the same column, with or without the padding that lines
        // up one-digit numbers.
        T_Colonna letta{};
        EXPECT_TRUE(TestoAColonna(s, letta));
        EXPECT_EQ(letta, c.col);
    }

    struct Lettura { const char* testo; bool ok; T_Colonna col; };
    const Lettura letture[] = {
        {"  3  12 45", true, {3, 12, 45, 0, 0, 0, 0, 0}},
        {"3 x 5", false, {}},
        {"", false, {}},
        {"   ", false, {}},
        {"1 2 3 4 5 6 7 8 9", false, {}},
        {"1 300", false, {}},
    };
    for (const auto& c : letture) {
        SCOPED_TRACE(c.testo);
        // The nines show that a failed reading also writes the column, leaving it all zeros. A
        // caller cannot count on its old contents after a false result.
        T_Colonna col{9, 9, 9, 9, 9, 9, 9, 9};
        EXPECT_EQ(TestoAColonna(c.testo, col), c.ok);
        EXPECT_EQ(col, c.col);
    }
}

TEST(Colonne, IndiceAmbo) {
    struct Caso { int a, b, indice; };
    // Pairs are numbered in lexicographic order from 0. Those starting with 1 take 0 to 88 and
    // those with 2 take 89 to 176, so 3-4 is 177 and 3-5 is 178. The last is C(90,2) - 1 = 4004.
    const Caso casi[] = {{1, 2, 0}, {1, 90, 88}, {2, 3, 89}, {3, 5, 178}, {5, 3, 178}, {89, 90, 4004}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.a) + "-" + std::to_string(c.b));
        // Not const, because the routine also puts the two numbers in ascending order in the
        // caller's combination.
        TCombinazione comb = Di({c.a, c.b});
        EXPECT_EQ(IndiceAmbo(comb), c.indice);
        EXPECT_EQ(Elenco(comb), (std::vector<int>{std::min(c.a, c.b), std::max(c.a, c.b)}));
    }
    // Every pair, in lexicographic order, round-trips.
    int atteso = 0;
    for (int a = 1; a <= 89; ++a) {
        for (int b = a + 1; b <= 90; ++b, ++atteso) {
            TCombinazione comb = Di({b, a});
            ASSERT_EQ(IndiceAmbo(comb), atteso);
            // Three places are set so the check can see that only the first two numbers are
            // replaced and the count is not touched.
            TCombinazione ambo = Di({0, 0, 77});
            AmboDaIndice(int16_t(atteso), ambo);
            ASSERT_EQ(ambo.Numeri[1], a);
            ASSERT_EQ(ambo.Numeri[2], b);
            ASSERT_EQ(ambo.NumElementi, 3);  // count unchanged
        }
    }
    TCombinazione fuori = Di({7, 8});
    // 4005 and -1 lie just outside the valid range 0 to 4004 and must leave the combination alone.
    AmboDaIndice(4005, fuori);
    AmboDaIndice(-1, fuori);
    EXPECT_EQ(Elenco(fuori), (std::vector<int>{7, 8}));
}

TEST(Colonne, PerOgniSottocombinazione) {
    const TCombinazione sei = Di({1, 2, 3, 4, 5, 6});
    struct Caso { int classe; int chiamate; };
    // The calls are C(6,k): 6, 15, 20 and 1. Class 0 makes none, although mathematics counts one
    // empty subset, and neither does a class larger than the combination.
    const Caso casi[] = {{0, 0}, {1, 6}, {2, 15}, {3, 20}, {6, 1}, {7, 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.classe);
        int chiamate = 0;
        PerOgniSottocombinazione(sei, c.classe, [&](const TCombinazione& s) {
            ++chiamate;
            EXPECT_EQ(s.NumElementi, c.classe);
        });
        EXPECT_EQ(chiamate, c.chiamate);
    }
    std::vector<std::vector<int>> viste;
    PerOgniSottocombinazione(Di({10, 20, 30, 40}), 2, [&](const TCombinazione& s) { viste.push_back(Elenco(s)); });
    const std::vector<std::vector<int>> attese = {{10, 20}, {10, 30}, {10, 40}, {20, 30}, {20, 40}, {30, 40}};
    EXPECT_EQ(viste, attese);
    int troppe = 0;
    PerOgniSottocombinazione(Di({1, 2}), 3, [&](const TCombinazione&) { ++troppe; });
    EXPECT_EQ(troppe, 0);
}

TEST(Colonne, CostoDiUnaColonna) {
    // The default price applies only while no settings object is installed, so one left behind by
    // another test would spoil the next check.
    ASSERT_EQ(ConfigurazioneProgramma, nullptr);
    EXPECT_DOUBLE_EQ(CostoDiUnaColonna(7), 7.0);  // settings default before start-up
    TConfigurazione configurazione;
    configurazione.CostoColonna = 1.5;
    ConfigurazioneProgramma = &configurazione;
    // The price is that of one group of six times the groups in the column: 28 * 1.5 = 42 for
    // eight numbers, and 0 for five, which hold none.
    EXPECT_DOUBLE_EQ(CostoDiUnaColonna(8), 28 * 1.5);
    EXPECT_DOUBLE_EQ(CostoDiUnaColonna(6), 1.5);
    EXPECT_DOUBLE_EQ(CostoDiUnaColonna(5), 0.0);
    // The global points at a local object, so it must be cleared before that object goes out of
    // scope. The checks above do not leave the test when they fail, so this line is still reached.
    ConfigurazioneProgramma = nullptr;
}

namespace {
// The rule spelled out place by place.
bool ValidaPostoPerPosto(const T_Colonna& c) {
    int i = 0;
    // Walks up to the first 0. Since prima starts at 0 and then takes the value just passed, each
    // number must be greater than the one before it and at most 90.
    for (int prima = 0; i < 8 && c[size_t(i)] != 0; prima = c[size_t(i++)])
        if (c[size_t(i)] <= prima || c[size_t(i)] > 90) return false;
    // After the first empty place the rest must be empty too: {1, 2, 0, 4} stops the first loop at
    // place 2 and fails here on the 4.
    for (; i < 8; ++i)
        if (c[size_t(i)] != 0) return false;
    return true;
}
}  // namespace

TEST(Colonne, ColonneValideComeIlControlloPostoPerPosto) {
    const struct {
        const char* caso;
        T_Colonna col;
        bool valida;
    } casi[] = {
        {"sei numeri", {1, 2, 3, 4, 5, 6, 0, 0}, true},
        {"otto fino a 90", {10, 20, 30, 40, 50, 60, 89, 90}, true},
        {"corta", {7, 0, 0, 0, 0, 0, 0, 0}, true},
        {"vuota", {}, true},
        {"91", {1, 2, 3, 4, 5, 91, 0, 0}, false},
        {"255 dopo l'ultimo", {1, 2, 3, 4, 5, 6, 0, 255}, false},
        {"0 in mezzo", {1, 2, 0, 4, 5, 6, 0, 0}, false},
        {"0 al primo posto", {0, 2, 3, 4, 5, 6, 0, 0}, false},
        {"ripetuto", {1, 2, 3, 3, 5, 6, 0, 0}, false},
        {"decrescente", {6, 5, 4, 3, 2, 1, 0, 0}, false},
        {"numero dopo gli zeri", {1, 2, 3, 4, 5, 6, 0, 7}, false},
    };
    std::vector<T_Colonna> valide;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(ColonnaValida(c.col), c.valida);
        // Tests the slow rule against the hand-written answers as well, because the block test
        // below takes it as its reference.
        EXPECT_EQ(ValidaPostoPerPosto(c.col), c.valida);
        if (c.valida) valide.push_back(c.col);
    }
    // In a block, one bad column anywhere (paired or last) spoils it.
    std::mt19937 caso(36);
    // Goes a little past 90, so bytes on both sides of the upper limit turn up. Zeros make gaps
    // and short columns.
    std::uniform_int_distribution<int> byte(0, 95), posto(0, 7);
    for (int prova = 0; prova < 20000; ++prova) {
        // Blocks of 1 to 7 copies of a valid column, so odd and even sizes both occur.
        std::vector<T_Colonna> blocco(size_t(1 + prova % 7), valide[size_t(prova) % valide.size()]);
        T_Colonna& cambiata = blocco[size_t(prova) % blocco.size()];
        // Changes one to three places, and every eleventh round uses 200, a byte with its top bit
        // set. The column may still be valid afterwards. As it is the only one changed, its own
        // validity decides the answer for the whole block.
        for (int k = 0; k < 1 + prova % 3; ++k) cambiata[size_t(posto(caso))] = uint8_t(prova % 11 ? byte(caso) : 200);
        ASSERT_EQ(ColonneValide(blocco.data(), int64_t(blocco.size())), ValidaPostoPerPosto(cambiata))
            << prova;
    }
}
