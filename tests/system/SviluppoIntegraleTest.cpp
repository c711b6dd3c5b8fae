/*
 * Checks the enumeration of all K-number combinations and the sampler that delivers each n-th of
 * them. Both are compared with Riferimento, a plain recursive listing whose order is the expected
 * one. The other tests cover what a callback may change in the column it receives, where a
 * cancellation takes effect, the limits of K and an exception thrown by the callback. The cancel
 * flag belongs to the caller: the enumeration clears it when it starts, while the sampler leaves
 * it as it is.
 */
#include <QStringList>
#include <algorithm>
#include <new>
#include <numeric>
#include <vector>

#include "core/Numerici.h"
#include "core/TRegistroMessaggi.h"
#include "support/TestSupport.h"
#include "system/SviluppoIntegrale.h"

namespace {

std::vector<uint8_t> Da1A(int n) {
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), uint8_t(1));
    return v;
}

int64_t Binomiale(int n, int k) { return CoefficienteBinomiale(n, k); }

// Every K-subset by plain recursion: the reference order.
void Tutte(const std::vector<uint8_t>& num, int k, int da, T_Colonna& c, int livello,
           std::vector<T_Colonna>& out) {
    // A full column is copied out. Each level chooses a position after the previous one, so no
    // number is used twice: 3 17 40 taken two at a time gives 3 17, 3 40, 17 40.
    if (livello == k) {
        out.push_back(c);
        return;
    }
    for (int p = da; p < int(num.size()); ++p) {
        c[livello] = num[p];
        Tutte(num, k, p + 1, c, livello + 1, out);
    }
}

std::vector<T_Colonna> Riferimento(const std::vector<uint8_t>& num, int k) {
    std::vector<T_Colonna> out;
    // Zeroed here and written only below position k, so the slots past k stay 0 in every reference
    // column.
    T_Colonna c{};
    Tutte(num, k, 0, c, 0, out);
    return out;
}

// A progress window whose "Annulla" is pressed while it processes its events.
class TAnnullaAlPrimoEvento : public TProgresso {
public:
    void Inizializza(int) override {}
    void Aggiorna(int) override {}
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return annullato; }
    void ElaboraEventi() override {
        ++eventi;
        // The flag goes up at the third round of events, so some blocks of combinations are
        // completed before the stop.
        if (eventi == 3) annullato = true;
    }
    bool annullato = false;
    int eventi = 0;
};

}  // namespace

TEST(SviluppaIntegrale, ConteggiEPrimaEUltimaPerOgniLunghezza) {
    struct Caso {
        int k;
        T_Colonna prima, ultima;
    };
    // Over 1..12.
    const Caso casi[] = {
        {1, {1}, {12}},
        {2, {1, 2}, {11, 12}},
        {3, {1, 2, 3}, {10, 11, 12}},
        {4, {1, 2, 3, 4}, {9, 10, 11, 12}},
        {5, {1, 2, 3, 4, 5}, {8, 9, 10, 11, 12}},
        {6, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
        {7, {1, 2, 3, 4, 5, 6, 7}, {6, 7, 8, 9, 10, 11, 12}},
        {8, {1, 2, 3, 4, 5, 6, 7, 8}, {5, 6, 7, 8, 9, 10, 11, 12}},
    };
    const auto num = Da1A(12);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.k);
        std::vector<T_Colonna> visti;
        // Starts as true on purpose: a run that did not clear it would stop early for the longer
        // columns.
        bool annullato = true;
        EXPECT_TRUE(SviluppaIntegrale(num, c.k, [&](T_Colonna& col, int) { visti.push_back(col); }, annullato, 0));
        EXPECT_FALSE(annullato) << "the flag is cleared at the start";
        ASSERT_EQ(int64_t(visti.size()), Binomiale(12, c.k));
        EXPECT_EQ(visti.front(), c.prima);
        EXPECT_EQ(visti.back(), c.ultima);
        EXPECT_EQ(visti, Riferimento(num, c.k)) << "lexicographic order of positions";
    }
}

TEST(SviluppaIntegrale, DieciNumeriInSestine) {
    std::vector<T_Colonna> visti;
    bool annullato = false;
    int argomenti = 0;
    EXPECT_TRUE(SviluppaIntegrale(
        Da1A(10), 6,
        [&](T_Colonna& col, int arg) {
            visti.push_back(col);
            argomenti += arg == 77;
            col[6] = 99;  // the tail is zeroed again before the next call
            col[7] = 99;
        },
        annullato, 77));
    // C(10,6) = 210, and the argument must have arrived as 77 at each of the calls.
    ASSERT_EQ(visti.size(), 210u);
    EXPECT_EQ(argomenti, 210);
    EXPECT_EQ(visti.front(), (T_Colonna{1, 2, 3, 4, 5, 6, 0, 0}));
    EXPECT_EQ(visti.back(), (T_Colonna{5, 6, 7, 8, 9, 10, 0, 0}));
    for (const auto& c : visti) EXPECT_TRUE(c[6] == 0 && c[7] == 0);
}

TEST(SviluppaIntegrale, NumeriNonContiguiEBordi) {
    // 12 stands last although it is smaller than the others: combinations follow the positions in
    // the list, not the values.
    const std::vector<uint8_t> num{3, 17, 40, 41, 88, 90, 12};  // caller's order is kept
    std::vector<T_Colonna> visti;
    bool annullato = false;
    EXPECT_TRUE(SviluppaIntegrale(num, 3, [&](T_Colonna& c, int) { visti.push_back(c); }, annullato, 0));
    EXPECT_EQ(visti, Riferimento(num, 3));

    // Fewer numbers than K, K out of range: true and no callback.
    int chiamate = 0;
    // One counter serves all five calls below, so a single unexpected callback from any of them
    // shows up at the end.
    auto conta = [&](T_Colonna&, int) { ++chiamate; };
    EXPECT_TRUE(SviluppaIntegrale(Da1A(5), 6, conta, annullato, 0));
    EXPECT_TRUE(SviluppaIntegrale(Da1A(10), -1, conta, annullato, 0));
    EXPECT_TRUE(SviluppaIntegrale(Da1A(10), 9, conta, annullato, 0));
    // With a step of 1 the sampler would deliver every combination, so a count of 0 comes from the
    // refused K and not from the step. It also declines K = 5, which the full enumeration does
    // develop.
    EXPECT_TRUE(SviluppaIntegraleCampione(1, Da1A(5), 6, annullato, 0, conta));
    EXPECT_TRUE(SviluppaIntegraleCampione(1, Da1A(10), 5, annullato, 0, conta));
    EXPECT_EQ(chiamate, 0);

    // K = 0: the one combination of no number, an empty column, of any
    // numbers (none too), with the caller's argument.
    std::vector<T_Colonna> vuote;
    const auto raccogli = [&](T_Colonna& c, int a) {
        EXPECT_EQ(a, 5);
        vuote.push_back(c);
    };
    EXPECT_TRUE(SviluppaIntegrale(Da1A(10), 0, raccogli, annullato, 5));
    EXPECT_TRUE(SviluppaIntegrale(TCombinazione(), 0, raccogli, annullato, 5));
    // One empty column from each of the two calls.
    EXPECT_EQ(vuote, std::vector<T_Colonna>(2, T_Colonna{}));
}

TEST(SviluppaIntegrale, SottoSeiLaCodaRestaQuellaDellaCallback) {
    std::vector<T_Colonna> visti;
    bool annullato = false;
    EXPECT_TRUE(SviluppaIntegrale(
        Da1A(6), 4,
        [&](T_Colonna& c, int) {
            visti.push_back(c);
            c[0] = 0;   // overwritten for the next tuple
            c[5] = 50;  // past K: kept
        },
        annullato, 0));
    ASSERT_EQ(visti.size(), 15u);
    EXPECT_EQ(visti[0], (T_Colonna{1, 2, 3, 4, 0, 0, 0, 0}));
    // The second tuple rewrites the first four slots, which repairs c[0], but the 50 left in c[5]
    // is still there. With K below 6 the tail is not zeroed between calls.
    EXPECT_EQ(visti[1], (T_Colonna{1, 2, 3, 5, 0, 50, 0, 0}));
}

TEST(SviluppaIntegrale, Annullamento) {
    // Set by the callback: stops at the next check point (after a value of position 3).
    int chiamate = 0;
    bool annullato = false;
    EXPECT_FALSE(SviluppaIntegrale(
        Da1A(20), 6,
        [&](T_Colonna&, int) {
            // The flag rises at the fifth call, but it is read only when a value of position 3 is
            // finished, so all C(17,3) = 680 tuples beginning 1 2 3 are delivered.
            if (++chiamate == 5) annullato = true;
        },
        annullato, 0));
    EXPECT_EQ(chiamate, Binomiale(17, 3)) << "tuples with positions 1-3 at 1 2 3";

    // K = 2 has no check point: runs to its end.
    chiamate = 0;
    // The flag is raised at every call, yet all C(90,2) = 4005 pairs arrive and the result is
    // true.
    EXPECT_TRUE(SviluppaIntegrale(Da1A(90), 2, [&](T_Colonna&, int) { annullato = ++chiamate > 0; }, annullato, 0));
    EXPECT_EQ(chiamate, 4005);

    // K = 4: checked after each value of position 2.
    chiamate = 0;
    EXPECT_FALSE(SviluppaIntegrale(Da1A(10), 4, [&](T_Colonna&, int) { annullato = ++chiamate > 0; }, annullato, 0));
    // Positions 1 and 2 stay at 1 2 while the other two run over the remaining 8 numbers: 28
    // calls.
    EXPECT_EQ(chiamate, Binomiale(8, 2));

    // The sampler keeps a flag already set and stops at its first check.
    chiamate = 0;
    annullato = true;
    EXPECT_FALSE(SviluppaIntegraleCampione(1, Da1A(10), 6, annullato, 0, [&](T_Colonna&, int) { ++chiamate; }));
    // The flag was set before the start, and still the first block, 1 2 3 with three of the other
    // 7 numbers, is delivered: 35 calls.
    EXPECT_EQ(chiamate, Binomiale(7, 3));
    EXPECT_TRUE(annullato);
}

TEST(SviluppaIntegrale, GliEventiDellaFinestraPossonoAnnullare) {
    bool annullato = false;
    TAnnullaAlPrimoEvento finestra;
    int64_t chiamate = 0;
    // Events are processed once after each value of position 3, so the third round ends the run
    // after 84 + 56 + 35 = 175 calls.
    EXPECT_FALSE(SviluppaIntegrale(Da1A(12), 6, [&](T_Colonna&, int) { ++chiamate; }, annullato, 0, &finestra));
    EXPECT_TRUE(annullato);
    EXPECT_EQ(finestra.eventi, 3);
    EXPECT_EQ(chiamate, Binomiale(9, 3) + Binomiale(8, 3) + Binomiale(7, 3))
        << "tuples under positions 1-3 at 1 2 3, 1 2 4, 1 2 5";

    // The same with a set of numbers of the core type.
    TCombinazione c;
    c.ImpostaDaByte({4, 9, 33, 60, 61, 70, 88});
    std::vector<T_Colonna> visti;
    // The flag is still true from the cancelled run. This call clears it, and the sampler below
    // depends on that.
    EXPECT_TRUE(SviluppaIntegrale(c, 6, [&](T_Colonna& col, int) { visti.push_back(col); }, annullato, 0));
    EXPECT_EQ(visti, Riferimento({4, 9, 33, 60, 61, 70, 88}, 6));
    int campioni = 0;
    EXPECT_TRUE(SviluppaIntegraleCampione(2, c, 6, annullato, 0, [&](T_Colonna&, int) { ++campioni; }));
    // Seven numbers give C(7,6) = 7 sixes, and a step of 2 picks the 2nd, 4th and 6th.
    EXPECT_EQ(campioni, 3);
}

TEST(SviluppaIntegrale, UnErroreNellaCallbackMostraIlMessaggio) {
    bool annullato = false;
    TRegistroMessaggi messaggi;
    // K = 0 makes its single call outside the usual nesting of positions, so it is tried as well:
    // there too the exception must end in one message and a false result.
    for (int k : {3, 0}) {
        SCOPED_TRACE(k);
        messaggi.Messaggi.clear();
        EXPECT_FALSE(SviluppaIntegrale(Da1A(10), k, [&](T_Colonna&, int) { throw std::bad_alloc(); }, annullato, 0));
        ASSERT_EQ(messaggi.Testi().size(), 1);
        EXPECT_TRUE(messaggi.Testi()[0].startsWith("Memoria insufficiente per completare lo svilippo."));
    }
}

TEST(SviluppaIntegraleCampione, UgualeAOgniEnnesimaDelleIntegrali) {
    struct Caso {
        int n, k;
        int64_t passo;
    };
    // C(11,6) = 462, so steps of 461 and 462 give one column each and 463 gives none. Likewise
    // 38761 is one more than C(20,6) = 38760. An empty result still returns true.
    const Caso casi[] = {{12, 6, 1},  {12, 6, 2},  {12, 6, 7},  {13, 7, 5},   {14, 8, 3},  {14, 8, 13},
                         {11, 6, 461}, {11, 6, 462}, {11, 6, 463}, {16, 6, 999}, {9, 8, 4}, {20, 6, 38761}};
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.k << " " << c.passo);
        const auto num = Da1A(c.n);
        std::vector<T_Colonna> attesi;
        int64_t i = 0;
        // Counting starts from 1, so the first column kept is the one numbered as the step, not
        // the very first.
        for (const auto& col : Riferimento(num, c.k))
            if (++i % c.passo == 0) attesi.push_back(col);
        std::vector<T_Colonna> visti;
        bool annullato = false;
        EXPECT_TRUE(SviluppaIntegraleCampione(c.passo, num, c.k, annullato, 3,
                                              [&](T_Colonna& col, int arg) {
                                                  EXPECT_EQ(arg, 3);
                                                  visti.push_back(col);
                                              }));
        EXPECT_EQ(int64_t(visti.size()), Binomiale(c.n, c.k) / c.passo);
        EXPECT_EQ(visti, attesi);
    }
}

TEST(SviluppaIntegraleCampione, NovantaNumeriPasso999) {
    // The 999th sestina in lexicographic order, found by walking the full enumeration.
    T_Colonna millesima{};
    int64_t i = 0;
    bool annullato = false;
    // The result is ignored because the cancelled run returns false. After the flag is raised the
    // callback still gets the rest of the block beginning 1 2 3, C(87,3) = 105995 calls in all, so
    // the test on 999 has to be an equality and the final count is larger.
    SviluppaIntegrale(
        Da1A(90), 6,
        [&](T_Colonna& c, int) {
            if (++i == 999) {
                millesima = c;
                annullato = true;
            }
        },
        annullato, 0);
    ASSERT_GE(i, 999);

    int64_t chiamate = 0;
    T_Colonna prima{};
    // The sampler does not clear the flag, and left at true it would stop the run at the first
    // check.
    annullato = false;
    EXPECT_TRUE(SviluppaIntegraleCampione(999, Da1A(90), 6, annullato, 0, [&](T_Colonna& c, int) {
        if (chiamate++ == 0) prima = c;
    }));
    // C(90,6) = 622614630, and the whole division by 999 gives 623237 columns; the 867
    // combinations left over yield no further one.
    EXPECT_EQ(chiamate, Binomiale(90, 6) / 999);
    EXPECT_EQ(prima, millesima);
}
