/*
 * Checks the column count and price of slips made of bases and variants, then the file that stores
 * them. The file case saves two slips, uses those bytes as the model for the record layout, and
 * alters single bytes of them to show which values a load refuses. A refused file must leave the
 * list in memory untouched.
 */
#include <gtest/gtest.h>

#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "printing/TGestoreBV.h"
#include "support/TestSupport.h"

namespace {
// b is how many of the bases go into each column; variants fill the rest of the six.
TSchedinaBV Schedina(std::initializer_list<uint8_t> basi, std::initializer_list<uint8_t> varianti, int b) {
    TSchedinaBV s;
    s.Basi.ImpostaDaByte(basi);
    s.Varianti.ImpostaDaByte(varianti);
    s.NumBasi = uint8_t(b);
    return s;
}
}  // namespace

TEST(SchedineBV, CombinationsAndCost) {
    // Two of three bases and four of six variants: 3 x 15 = 45.
    EXPECT_EQ(Schedina({1, 2, 3}, {10, 11, 12, 13, 14, 15}, 2).Combinazioni(), 45);
    // With 3 counted in one group only the result is 15 whichever group keeps it: 3 x 5 or 1 x 15.
    EXPECT_EQ(Schedina({1, 2, 3}, {3, 11, 12, 13, 14, 15}, 2).Combinazioni(), 15);  // a variant among the bases
    // Four bases cannot be picked out of three.
    EXPECT_EQ(Schedina({1, 2, 3}, {10, 11}, 4).Combinazioni(), 0);
    TConfigurazione c;
    c.CostoColonna = 0.5;
    ConfigurazioneProgramma = &c;
    EXPECT_DOUBLE_EQ(Schedina({1, 2, 3}, {10, 11, 12, 13, 14, 15}, 2).Costo(), 22.5);
    // The global points at the local c, so it must be cleared before c goes away.
    ConfigurazioneProgramma = nullptr;
}

TEST(SchedineBV, FileRoundTripsAndRefusesDamage) {
    const QString cartella = testsupport::NuovaCartella();
    TGestoreBV g;
    g.Schedine = {Schedina({1, 2, 3}, {10, 11, 12, 13, 14, 15}, 2), Schedina({90}, {5, 6, 7, 8, 9}, 1)};
    ASSERT_TRUE(g.Salva(cartella + "/due.Cbv"));
    const QByteArray dati = testsupport::LeggiFile(cartella + "/due.Cbv");
    // Two records of 405 bytes: 202 for the bases, 202 for the variants, each a two-byte count and
    // two-byte numbers, then one byte for NumBasi at 404.
    ASSERT_EQ(dati.size(), 810);
    EXPECT_EQ(uint8_t(dati[0]), 3);
    EXPECT_EQ(uint8_t(dati[404]), 2);
    TGestoreBV letto;
    ASSERT_TRUE(letto.Carica(cartella + "/due.Cbv"));
    ASSERT_TRUE(letto.Salva(cartella + "/copia.Cbv"));
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/copia.Cbv"), dati);

    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/vuoto.Cbv", {}));
    // An empty file is a valid empty list, and replaces the two slips loaded before.
    ASSERT_TRUE(letto.Carica(cartella + "/vuoto.Cbv"));
    EXPECT_TRUE(letto.Schedine.empty());

    struct Caso {
        const char* nome;
        QByteArray dati;
    };
    QByteArray conteggio = dati, numero = dati, basi0 = dati, basi6 = dati, basiRipetute = dati,
               variantiRipetute = dati;
    conteggio[0] = char(101);
    numero[2] = char(91);
    basi0[404] = 0;
    // NumBasi of the second record, at 809: one bad slip refuses the whole file, even after a good
    // one.
    basi6[405 + 404] = 6;
    basiRipetute[4] = 1;         // bases 1 1 3
    variantiRipetute[206] = 10;  // variants 10 10 12 ...
    const Caso casi[] = {{"406 byte", dati.left(406)}, {"conteggio 101", conteggio}, {"numero 91", numero},
                         {"NumBasi 0", basi0},         {"NumBasi 6", basi6},         {"base ripetuta", basiRipetute},
                         {"variante ripetuta", variantiRipetute}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TGestoreBV h;
        // A slip found in none of the files, so a partial load would show.
        h.Schedine = {Schedina({4}, {5}, 1)};
        ASSERT_TRUE(testsupport::ScriviFile(cartella + "/x.Cbv", c.dati));
        EXPECT_FALSE(h.Carica(cartella + "/x.Cbv"));
        ASSERT_EQ(h.Schedine.size(), 1u);  // the list as it was
        EXPECT_EQ(h.Schedine[0].Basi.Numeri[1], 4);
    }
}
