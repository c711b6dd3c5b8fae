/*
 * Checks how automatic slips are priced, laid out and filled: the cost and shape of a format, the
 * cycle through the selected bases, the columns drawn for thirty slips and the split into base and
 * variant numbers. The drawing tests build a TGenColonneCasuali and call PreparaPesi on it before
 * any draw. The seed source outlives the test that replaces it, so that test puts the earlier one
 * back at its end.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/Colonne.h"
#include "core/TPronosticoSuperStar.h"
#include "core/T_GestoreListaColonne.h"
#include "system/GeneratoreCasuale.h"
#include "system/SchedineAutomatiche.h"
#include "system/TGenColonneCasuali.h"

using namespace SchedineAutomatiche;

TEST(SchedineAutomatiche, FormatTablesCostsAndUniformity) {
    TPronosticoSuperStar senza;
    struct Caso {
        int pannelli, formato;
        double costo;
        bool uniforme;
        int primo;
    };
    // A panel of 7 numbers costs C(7, 6) = 7, so five of them make 35 in format 20; two panels of
    // 8 make 2 * 28 = 56. Format 25 lies past the last one for five panels and gives 0, false and
    // 0, while 9 lies past UltimoFormato(2) and still has a price.
    const Caso casi[] = {
        {5, 1, 1, false, 6},   {5, 4, 4, false, 6},  {5, 5, 5, true, 6},   {5, 6, 7, false, 7},
        {5, 20, 35, true, 7}, {5, 24, 42, false, 8}, {5, 25, 0, false, 0}, {2, 1, 1, false, 6},
        {2, 2, 2, true, 6},   {2, 5, 14, true, 7},  {2, 8, 35, false, 8}, {2, 9, 56, true, 8},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.pannelli << "/" << c.formato);
        EXPECT_DOUBLE_EQ(CostoFormato(c.pannelli, c.formato, senza), c.costo);
        EXPECT_EQ(FormatoUniforme(c.pannelli, c.formato), c.uniforme);
        EXPECT_EQ(LunghezzaPannello(c.pannelli, c.formato, 0), c.primo);
    }
    EXPECT_EQ(UltimoFormato(5), 24);
    EXPECT_EQ(UltimoFormato(2), 8);
    TPronosticoSuperStar ss;
    ss.UsaSuperStar = true;
    ss.NumeriPerSchedina = 2;
    ss.Pronostico.AggiungiNumeri({5, 9});
    // The same format costs 4 in the table above, without SuperStar.
    EXPECT_DOUBLE_EQ(CostoFormato(5, 4, ss), 12.0);
}

TEST(SchedineAutomatiche, BaseCountsCycleAndTheLastOneStays) {
    std::array<bool, 5> sel{true, false, false, true, false};
    // The cursor starts before the first base. Indices 0 and 3 are selected and results count from
    // 1, hence 1, 4 and round again.
    int cursore = -1;
    std::vector<int> giri;
    for (int i = 0; i < 4; ++i) giri.push_back(ProssimaBase(sel, cursore));
    EXPECT_EQ(giri, (std::vector<int>{1, 4, 1, 4}));
    const TStatoBasi s = TStatoBasi::Da(sel);
    EXPECT_EQ(s.Min, 1);
    EXPECT_EQ(s.Max, 4);
    const TStatoBasi vuoto = TStatoBasi::Da({});
    // No selection is told by an empty range, Min above Max, and by base 0 from ProssimaBase.
    EXPECT_GT(vuoto.Min, vuoto.Max);
    int c = -1;
    EXPECT_EQ(ProssimaBase({}, c), 0);
}

TEST(SchedineAutomatiche, SlipsFillTheirPlacesAndAFixedSeedRepeats) {
    const auto prima = ImpostaSorgenteSeme([] { return 1234u; });
    auto genera = [](bool casuale, int fisso, int minimo, int massimo) {
        // A fresh generator for each call, so that no drawing state passes between the runs
        // compared below.
        TGenColonneCasuali g(nullptr);
        g.PreparaPesi(true, false, 0, false, nullptr);
        T_GestoreListaColonne colonne;
        std::vector<T5Colonne> schedine;
        EXPECT_TRUE(GeneraSchedineNormali(g, 5, casuale, fisso, minimo, massimo, 30, colonne, schedine));
        std::vector<T_Colonna> v(colonne.begin(), colonne.end());
        EXPECT_EQ(v.size(), 150u);
        EXPECT_EQ(schedine.size(), 30u);
        return v;
    };
    // Formats 1 to 3 drawn (the minimum above the maximum draws between them).
    for (auto [minimo, massimo] : {std::pair{1, 3}, std::pair{3, 1}}) {
        const std::vector<T_Colonna> v = genera(true, 0, minimo, massimo);
        std::set<int> piene;
        for (size_t s = 0; s < 30; ++s) {
            int n = 0;
            for (size_t p = 0; p < 5; ++p) {
                const T_Colonna& c = v[s * 5 + p];
                if (ColonnaVuota(c)) continue;
                // n counts the filled places so far; an empty place before a filled one would
                // leave it below p.
                EXPECT_EQ(n, int(p));  // columns first, empty places after
                EXPECT_EQ(NumeriInColonna(c), 6);
                ++n;
            }
            piene.insert(n);
        }
        EXPECT_EQ(piene, (std::set<int>{1, 2, 3}));
    }
    EXPECT_EQ(genera(false, 20, 0, 0), genera(false, 20, 0, 0));  // the same seed, the same slips
    const std::vector<T_Colonna> f20 = genera(false, 20, 0, 0);
    EXPECT_EQ(NumeriInColonna(f20[0]), 7);
    ImpostaSorgenteSeme(prima);
}

TEST(SchedineAutomatiche, BaseAndVariantSplitInDrawingOrder) {
    TGenColonneCasuali g(nullptr);
    g.PreparaPesi(true, false, 0, false, nullptr);
    TCombinazione basi, varianti;
    ASSERT_TRUE(DividiBaseVariante(g, 85, 5, basi, varianti));
    EXPECT_EQ(basi.NumElementi, 85);
    EXPECT_EQ(varianti.NumElementi, 5);
    // Numeri is read from index 1. No variant may also be a base, so 85 + 5 are 90 distinct
    // numbers.
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(basi.Contiene(varianti.Numeri[i]));
}
