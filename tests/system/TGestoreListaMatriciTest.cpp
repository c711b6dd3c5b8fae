/*
 * Checks how matrix file names are parsed, rebuilt and listed, and how a matrix with fixed numbers
 * is obtained from a smaller base. A name carries its values in the order N F G V E L, while the
 * parsing and building functions take them as N, F, G, L, E, V. The tests put small files in a new
 * folder, point a TGestoreListaMatrici at it and read back Lista or the base name given by
 * Nome2NomeEffettivo. That base name and the count of fixed numbers then go to CaricaMatrice,
 * which gives the full columns.
 */
#include "system/TGestoreListaMatrici.h"

#include <gtest/gtest.h>

#include "core/Colonne.h"
#include "core/TCombinazione.h"
#include "core/T_GestoreListaColonne.h"
#include "support/TestSupport.h"
#include "system/Matrici.h"

namespace {
// The default content is eight zero bytes, the size of one column, enough where a test looks at
// names alone. A failed ASSERT leaves only this function, so the calling test goes on.
void Crea(const QString& cartella, const QString& nome, const QByteArray& dati = QByteArray(8, '\0')) {
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/" + nome, dati));
}
}  // namespace

TEST(TGestoreListaMatrici, NomiAnalizzatiECostruiti) {
    struct Caso {
        const char* nome;
        bool ok;
        // The order of the arguments of AnalizzaNomeMatrice, not of the name: N12F1G4V12E6L6 is
        // written here as 12, 1, 4, 6, 6, 12.
        int N, F, G, L, E, V;
    };
    const Caso casi[] = {
        {"N10F0G5V1E6L6.Cmb", true, 10, 0, 5, 6, 6, 1},
        {"n08f0g4v1e5l5.cmb", true, 8, 0, 4, 5, 5, 1},
        {"/cartella/N12F1G4V12E6L6_Pers.Cmb", true, 12, 1, 4, 6, 6, 12},
        {"N90F5G9V10E8L8_2.Cmb", true, 90, 5, 9, 8, 8, 10},
        {"N10F0G5V1E6L", false, 0, 0, 0, 0, 0, 0},
        {"N1XF0G5V1E6L6.Cmb", false, 0, 0, 0, 0, 0, 0},
        {"N10F0G5VxE6L6.Cmb", false, 0, 0, 0, 0, 0, 0},
        {"N10F0G5V1E6L6_", true, 10, 0, 5, 6, 6, 1},
        {"N10F0G5V1X6L6.Cmb", false, 0, 0, 0, 0, 0, 0},
        {"Matrice.Cmb", false, 0, 0, 0, 0, 0, 0},
        {"/x/y/n08f0g4v1e5l5.cmb", true, 8, 0, 4, 5, 5, 1},
        {"N12F1G4V12E6L6_2.Cmb", true, 12, 1, 4, 6, 6, 12},
        {"N10F0G5V1E6.Cmb", false, 0, 0, 0, 0, 0, 0},
        {"N10F0G5V1E6LX.Cmb", false, 0, 0, 0, 0, 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        int N = -1, F = -1, G = -1, L = -1, E = -1, V = -1;
        ASSERT_EQ(AnalizzaNomeMatrice(c.nome, N, F, G, L, E, V), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ((std::array<int, 6>{N, F, G, L, E, V}), (std::array<int, 6>{c.N, c.F, c.G, c.L, c.E, c.V}));
        // NomeMatrice gives back neither folder, suffix nor lower case, so a name having one of
        // them cannot come back equal. In this table only N10F0G5V1E6L6.Cmb goes through the round
        // trip.
        if (!QString(c.nome).contains('_') && QString(c.nome).startsWith('N')) {
            EXPECT_EQ(NomeMatrice(N, F, G, L, E, V), QString(c.nome));
        }
    }
}

TEST(TGestoreListaMatrici, VociDerivateEOrdine) {
    const QString cartella = testsupport::NuovaCartella();
    Crea(cartella, "N08F0G4V1E5L5.Cmb");  // not listed itself, derives three
    Crea(cartella, "N10F0G5V1E6L6.Cmb");
    Crea(cartella, "N10F0G4V1E6L6.Cmb");  // two errors: after the one-error matrix
    Crea(cartella, "N10F0G4V1E4L6.Cmb");  // orthogonal
    Crea(cartella, "N12F0G5V1E6L6_2.Cmb");  // suffix: listed, derives nothing
    Crea(cartella, "N12F0G5V1E6L6_2.txt");
    Crea(cartella, "N11F0G1V1E6L6.Cmb");  // G 1: not listed; L 6 + 1 = 7 derived
    Crea(cartella, "Altro.Cmb");
    TGestoreListaMatrici m(cartella);
    // Each derived step adds one to N, F, G, E and L together, up to three fixed numbers and L 8:
    // N10F0G4V1E4L6 gives N11F1G5V1E5L7 and N12F2G6V1E6L8, but nothing with F3.
    m.AggiornaLista(3, false);
    // Within N and F: the orthogonal one (G = E) by its G, the reduced ones by
    // their errors E - G; N11F0G1 is not listed (G 1) but derives.
    EXPECT_EQ(m.Lista, (QStringList{"N09F1G5V1E6L6.Cmb", "N10F0G4V1E4L6.Cmb", "N10F0G5V1E6L6.Cmb",
                                    "N10F0G4V1E6L6.Cmb", "N10F2G6V1E7L7.Cmb", "N11F1G5V1E5L7.Cmb",
                                    "N11F1G6V1E7L7.Cmb", "N11F1G5V1E7L7.Cmb", "N11F3G7V1E8L8.Cmb",
                                    "N12F0G5V1E6L6_2.Cmb", "N12F1G2V1E7L7.Cmb", "N12F2G6V1E6L8.Cmb",
                                    "N12F2G7V1E8L8.Cmb", "N12F2G6V1E8L8.Cmb", "N13F2G3V1E8L8.Cmb"}));
    // With true the L6 entry derived from N08F0G4V1E5L5 stays, while the L7 and L8 entries from
    // that same base go.
    m.AggiornaLista(3, true);
    EXPECT_TRUE(m.Lista.contains("N09F1G5V1E6L6.Cmb"));
    EXPECT_FALSE(m.Lista.contains("N10F2G6V1E7L7.Cmb"));
    EXPECT_FALSE(m.Lista.contains("N11F3G7V1E8L8.Cmb"));
}

TEST(TGestoreListaMatrici, VoceDerivataCaricataDallaBase) {
    const QString cartella = testsupport::NuovaCartella();
    QByteArray dati;
    for (const T_Colonna& c : {T_Colonna{1, 2, 3, 4, 5, 0, 0, 0}, T_Colonna{4, 5, 6, 7, 8, 0, 0, 0}})
        dati.append(reinterpret_cast<const char*>(c.data()), 8);
    Crea(cartella, "N08F0G4V1E5L5.Cmb", dati);
    Crea(cartella, "N10F0G5V1E6L6.Cmb");
    TGestoreListaMatrici m(cartella);
    QString nome = "N10F0G5V1E6L6.Cmb";
    int fisse = -1;
    // The call rewrites nome in place and sets fisse. An F0 matrix present in the folder keeps its
    // name with fisse 0; the F1 name below has no file and becomes its base with fisse 1.
    m.Nome2NomeEffettivo(nome, fisse);
    EXPECT_EQ(nome, "N10F0G5V1E6L6.Cmb");
    EXPECT_EQ(fisse, 0);
    nome = "N09F1G5V1E6L6.Cmb";
    m.Nome2NomeEffettivo(nome, fisse);
    EXPECT_EQ(nome, "N08F0G4V1E5L5.Cmb");
    EXPECT_EQ(fisse, 1);

    TCombinazione numeri;
    // Nine numbers serve a base of eight, since the first is taken by the fixed one. They are not
    // ascending, so the expected columns also show that the result is sorted after the
    // substitution.
    numeri.ImpostaDaByte({40, 3, 17, 22, 8, 61, 70, 12, 90});  // 40 the fixed one
    T_GestoreListaColonne colonne;
    ASSERT_TRUE(CaricaMatrice(nome, colonne, fisse, numeri, cartella));
    ASSERT_EQ(colonne.NumeroDiColonne(), 2);
    // 1 2 3 4 5 -> 1 + (2 3 4 5 6) -> 40 3 17 22 8 61, sorted.
    EXPECT_EQ(colonne[0], (T_Colonna{3, 8, 17, 22, 40, 61, 0, 0}));
    // 4 5 6 7 8 -> 1 5 6 7 8 9 -> 40 8 61 70 12 90.
    EXPECT_EQ(colonne[1], (T_Colonna{8, 12, 40, 61, 70, 90, 0, 0}));
}

// A guarantee the fixed numbers give alone asks the base for guarantee 0 (one
// column), never for a negative one, in the windows and in the development.
TEST(TGestoreListaMatrici, BaseDiUnaGaranziaDataDalleFisse) {
    struct Caso {
        const char* richiesto;
        const char* base;
        int fisse;
    };
    // N, G, E and L each lose F, with G and E stopped at 0: N13F5G4V1E4L6 gives N 8 and L 1, while
    // G and E would both be 4 - 5 = -1 and become 0.
    const Caso casi[] = {
        {"N12F3G3V1E6L6.Cmb", "N09F0G0V1E3L3.Cmb", 3},  // reduced "Tre", 3 fixed
        {"N12F3G3V1E3L6.Cmb", "N09F0G0V1E0L3.Cmb", 3},  // orthogonal
        {"N13F4G3V1E6L6.Cmb", "N09F0G0V1E2L2.Cmb", 4},
        {"N13F4G5V1E6L6.Cmb", "N09F0G1V1E2L2.Cmb", 4},
        {"N13F5G4V1E4L6.Cmb", "N08F0G0V1E0L1.Cmb", 5},
        {"N13F5G5V1E6L6.Cmb", "N08F0G0V1E1L1.Cmb", 5},
    };
    // The folder is empty and AggiornaLista is not called, so the base names must come from the
    // requested name alone.
    TGestoreListaMatrici m(testsupport::NuovaCartella());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.richiesto);
        QString nome = c.richiesto;
        int fisse = -1;
        m.Nome2NomeEffettivo(nome, fisse);
        EXPECT_EQ(nome, c.base);
        EXPECT_EQ(fisse, c.fisse);
    }
    EXPECT_EQ(NomeMatriceBase(14, 4, 3, 6, 6, 1), "N10F0G0V1E2L2.Cmb");
}
