// The column tests that look their answer up in tables built by Prepara give
// what the score tables answer value by value, over random tables (refused,
// accepted, in recovery) and random columns.
#include <algorithm>
#include <random>
#include <vector>

#include "SupportoCondizioni.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_Somme.h"

namespace {

// Draws numbers from 1 to 90 until there are lunghezza different ones, then sorts them. The column
// starts zeroed, so places past the last number stay 0, and the copy is capped at the column's
// size.
T_Colonna ColonnaCasuale(std::mt19937& g, int lunghezza) {
    std::uniform_int_distribution<int> n(1, 90);
    std::vector<uint8_t> numeri;
    while (int(numeri.size()) < lunghezza) {
        const uint8_t x = uint8_t(n(g));
        if (std::find(numeri.begin(), numeri.end(), x) == numeri.end()) numeri.push_back(x);
    }
    std::sort(numeri.begin(), numeri.end());
    T_Colonna c{};
    std::copy_n(numeri.begin(), std::min(numeri.size(), c.size()), c.begin());
    return c;
}

// Fills values 0 to massimo of both parts: on average one in six is in recovery {2, 1}, two are
// refused {0, 0} and three accepted {1, 0}. massimo must be a valid index of Valori.
void TabellaCasuale(std::mt19937& g, T_Punteggio& t, int massimo) {
    std::uniform_int_distribution<int> stato(0, 5);
    for (TPartePunteggio* parte : {&t.Presenza, &t.Consecutivi})
        for (int v = 0; v <= massimo; ++v) {
            // Refused, accepted, or in recovery (no link counters here: refused).
            const int s = stato(g);
            parte->Valori[size_t(v)] = s == 0 ? TValorePunteggio{2, 1} : s <= 2 ? TValorePunteggio{0, 0}
                                                                               : TValorePunteggio{1, 0};
        }
}

}  // namespace

TEST(EsitiTabellati, PariDispariEPresenzaDistanza) {
    TAmbienteCondizioni amb;
    std::mt19937 g(12);
    for (int prova = 0; prova < 60; ++prova) {
        // Lengths go from 5 to 8 and distances from 1 to 3; cycles of 4 and 3 meet in all 12
        // combinations within 12 rounds.
        const int lunghezza = 5 + prova % 4;
        amb.stato.Lunghezza(lunghezza);
        T_PariDispari pd(&amb.gestore);
        T_PresenzaDistanza dist(&amb.gestore);
        dist.Distanza = 1 + prova % 3;
        TabellaCasuale(g, *pd.TabPari, 10);
        TabellaCasuale(g, *pd.TabDispari, 10);
        TabellaCasuale(g, *dist.TabDistanza, 7);
        // Prepara must come after the tables are filled, since the lookups used by VerificaColonna
        // are built from them.
        pd.Prepara();
        dist.Prepara();
        for (int k = 0; k < 300; ++k) {
            const T_Colonna c = ColonnaCasuale(g, lunghezza);
            // VerificaColonna takes no argument and reads this global, so it must hold the same
            // column that CalcolaValori receives below.
            ColonnaCorrente = c;
            int32_t p, pc, d, dc;
            pd.CalcolaValori(c, false, p, pc, d, dc);
            const bool attesoPd = pd.TabPari->ValoreAccettato(p, pc) && pd.TabDispari->ValoreAccettato(d, dc);
            ASSERT_EQ(pd.VerificaColonna(), attesoPd) << "prova " << prova;
            int32_t pr, cs;
            dist.CalcolaValori(c, pr, cs);
            ASSERT_EQ(dist.VerificaColonna(), dist.TabDistanza->ValoreAccettato(pr, cs)) << "prova " << prova;
        }
    }
}

TEST(EsitiTabellati, SommaVeloce) {
    TAmbienteCondizioni amb;
    std::mt19937 g(7);
    for (int prova = 0; prova < 30; ++prova) {
        T_Somme s(&amb.gestore);
        // By round, the set holds all ninety numbers (remainder 0), the even ones (remainder 1) or
        // the odd ones (remainder 2).
        for (int n = 1; n <= 90; ++n)
            if (prova % 3 == 0 || n % 2 == prova % 3 - 1) s.Numeri.AggiungiNumeri({uint8_t(n)});
        std::uniform_int_distribution<int> limite(0, 540);
        const int a = limite(g), b = limite(g);
        // min and max put the random limits in order, and odd rounds add 0.5 to the upper one to
        // try a limit that lies between whole sums.
        s.TabSomma->Intervalli[0] = {double(std::min(a, b)), double(std::max(a, b)) + 0.5 * (prova % 2), 1, 1};
        s.TabSomma->NumeroIntervalli = 1;
        s.Prepara();
        // The comparison below has a meaning only if Prepara chose the fast test, so the test ends
        // here otherwise.
        ASSERT_TRUE(s.TestVeloce) << "prova " << prova;
        for (int k = 0; k < 300; ++k) {
            ColonnaCorrente = ColonnaCasuale(g, 6);
            ASSERT_EQ(s.VerificaColonna(), s.VerificaVeloce()) << "prova " << prova;
        }
    }
}
