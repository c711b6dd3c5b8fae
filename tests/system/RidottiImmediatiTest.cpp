/*
 * Checks the ready-made reductions: the filter on matrix shapes, the .Rid file that stores a
 * filled-in form, the rows listed for a page and the guarantee text. DatiDiProva is the form that
 * the file tests save with SalvaRidotto; they then alter the bytes and load them again with
 * CaricaRidotto. A load that does not return Letto must leave the caller's data untouched, which
 * is why those tests put a Quote of 9 in the target beforehand.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/T_GestoreListaColonne.h"
#include "support/TestSupport.h"
#include "system/Matrici.h"
#include "system/RidottiImmediati.h"
#include "system/TGestoreListaMatrici.h"

TEST(RidottiImmediati, FilterAsATable) {
    const TFiltroRidotti tutto = FiltroRidottiPredefinito();
    TFiltroRidotti soloZero = tutto;
    soloZero[0] = false;
    soloZero[1] = true;
    TFiltroRidotti senzaCinque = tutto;
    senzaCinque[11] = false;
    TFiltroRidotti senzaTre = tutto;
    senzaTre[9] = false;
    TFiltroRidotti soloOrtogonali = tutto;
    soloOrtogonali[7] = false;
    struct Caso {
        const TFiltroRidotti* filtro;
        int F, G, E;
        bool passa;
    };
    // The three numbers are F, G and E. Slot 11 off refuses G one below E (4 of 5) but not 3 of 5;
    // slot 9 off refuses three below (2 of 5) but not 1 of 5. Slot 7 off refuses G below E and
    // keeps G equal to E, the orthogonal shape. The default filter still refuses some shapes, such
    // as 2, 6, 6.
    const Caso casi[] = {
        {&tutto, 0, 3, 3, true},        {&tutto, 2, 6, 6, false},       {&tutto, 1, 1, 1, false},
        {&soloZero, 0, 4, 4, true},     {&soloZero, 1, 4, 4, false},    {&soloZero, 5, 4, 4, true},
        {&senzaCinque, 0, 4, 5, false}, {&senzaCinque, 0, 3, 5, true},  {&senzaTre, 0, 2, 5, false},
        {&senzaTre, 0, 1, 5, true},     {&soloOrtogonali, 0, 3, 5, false}, {&soloOrtogonali, 0, 5, 5, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.F << " " << c.G << " " << c.E);
        EXPECT_EQ(FiltroValido(*c.filtro, c.F, c.G, c.E), c.passa);
    }
}

namespace {
TDatiRidotto DatiDiProva() {
    TDatiRidotto d;
    d.Pagina = 2;
    d.Voce = "N12F2G3V1E5L6.Cmb";
    d.Numeri1.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7});
    d.Numeri2.ImpostaDaByte({10, 20, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
    d.Fisse2.ImpostaDaByte({10, 20});
    d.SuperStar.UsaSuperStar = true;
    d.SuperStar.Pronostico.AggiungiNumeri({7});
    // Longer than the 50 characters the file keeps, so the round trip also shows the cut.
    d.Nome = QString(60, 'n');
    d.Quote = 4;
    d.CedolaPerQuota = false;
    d.StampaConcorso = true;
    return d;
}
}  // namespace

TEST(RidottiImmediati, FileRoundTripsAndOlderLayoutsLoadTheSame) {
    const QString cartella = testsupport::NuovaCartella();
    const QString nome = cartella + "/a.Rid";
    ASSERT_TRUE(SalvaRidotto(nome, DatiDiProva()));
    const QByteArray dati = testsupport::LeggiFile(nome);
    ASSERT_EQ(dati.size(), 1132);
    TDatiRidotto letto;
    ASSERT_EQ(CaricaRidotto(nome, letto), TEsitoRidotto::Letto);
    EXPECT_EQ(letto.Nome, QString(50, 'n'));
    EXPECT_EQ(letto.Quote, 4);
    EXPECT_TRUE(letto.SuperStar.UsaSuperStar);
    // Saving what was loaded must give the same bytes: the name is already cut to 50 here, so a
    // second cut changes nothing.
    ASSERT_TRUE(SalvaRidotto(nome, letto));
    EXPECT_EQ(testsupport::LeggiFile(nome), dati);  // byte for byte

    // Without the SuperStar block (614-626), and without the repeated byte too (600-613).
    auto versione = [](QByteArray b, int32_t v) {
        // The version is the first 32-bit field of the file; changing it alone makes the loader
        // expect another layout.
        std::memcpy(b.data(), &v, 4);
        return b;
    };
    // Bytes 870 to 1073 are the SuperStar block, 204 in all, so 1132 - 204 = 928; dropping the
    // final byte as well gives the 927 of version 605.
    const QByteArray v620 = versione(dati.left(870) + dati.mid(1074), 620);
    const QByteArray v605 = versione(v620.left(927), 605);
    ASSERT_EQ(v620.size(), 928);
    for (const QByteArray& vecchio : {v620, v605}) {
        ASSERT_TRUE(testsupport::ScriviFile(nome, vecchio));
        TDatiRidotto d;
        ASSERT_EQ(CaricaRidotto(nome, d), TEsitoRidotto::Letto);
        EXPECT_EQ(d.Pagina, 2);
        EXPECT_EQ(d.Numeri2, letto.Numeri2);
        EXPECT_EQ(d.Fisse2, letto.Fisse2);
        EXPECT_EQ(d.Nome, letto.Nome);
        EXPECT_EQ(d.Quote, 4);
        EXPECT_FALSE(d.CedolaPerQuota);
        EXPECT_FALSE(d.SuperStar.UsaSuperStar);
    }
    // Too old, cut or bad: nothing changes.
    const QByteArray guasti[] = {versione(dati, 599), dati.left(1000), versione(dati, 620), QByteArray("xy")};
    const TEsitoRidotto esiti[] = {TEsitoRidotto::Vecchio, TEsitoRidotto::Illeggibile, TEsitoRidotto::Illeggibile,
                                   TEsitoRidotto::Illeggibile};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(testsupport::ScriviFile(nome, guasti[i]));
        TDatiRidotto d;
        d.Quote = 9;
        EXPECT_EQ(CaricaRidotto(nome, d), esiti[i]);
        EXPECT_EQ(d.Quote, 9);
    }
}

TEST(RidottiImmediati, ValoriCheNessunoScriveRifiutati) {
    const QString nome = testsupport::NuovaCartella() + "/a.Rid";
    ASSERT_TRUE(SalvaRidotto(nome, DatiDiProva()));
    const QByteArray buono = testsupport::LeggiFile(nome);
    // Numeri1 at 264, Numeri2 at 466, Fisse2 at 668 (a SmallInt count, then
    // the places), the SuperStar block at 870, Quote at 1125.
    const auto Cambia = [&](qsizetype posto, std::initializer_list<uint8_t> byte) {
        QByteArray d = buono;
        for (uint8_t b : byte) d[posto++] = char(b);
        return d;
    };
    // Numbers are 16-bit, low byte first, after the two-byte count: 266 is the first place of
    // Numeri1 and 268 the second. {1, 1} reads as 1 + 256 = 257, which would pass as 1 if narrowed
    // to a byte. Offset 490 is 466 + 2 + 2 * 11, the twelfth and last place of Numeri2, and 672
    // the second fixed number, made equal to the first, 10.
    const struct {
        const char* caso;
        QByteArray dati;
    } casi[] = {
        {"numero 91", Cambia(266, {91, 0})},
        {"numero 0", Cambia(268, {0, 0})},
        {"numero 257", Cambia(266, {1, 1})},
        {"numero ripetuto", Cambia(268, {1, 0})},
        {"secondo pronostico con 91", Cambia(490, {91, 0})},
        {"fissa ripetuta", Cambia(672, {10, 0})},
        {"quote 0", Cambia(1125, {0, 0, 0, 0})},
        {"quote negative", Cambia(1125, {0xff, 0xff, 0xff, 0xff})},
        {"SuperStar per schedina oltre i numeri", Cambia(871, {2})},
        {"SuperStar con un numero ripetuto", Cambia(872, {2, 0, 7, 0, 7, 0})},  // {7, 7}
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(testsupport::ScriviFile(nome, c.dati));
        // Filled like the saved form apart from Quote, so a damaged value that got through would
        // differ from the copy kept in prima.
        TDatiRidotto d = DatiDiProva();
        d.Quote = 9;
        const TDatiRidotto prima = d;
        EXPECT_EQ(CaricaRidotto(nome, d), TEsitoRidotto::Illeggibile);
        EXPECT_EQ(d.Quote, prima.Quote);
        EXPECT_EQ(d.Numeri1, prima.Numeri1);
        EXPECT_EQ(d.Numeri2, prima.Numeri2);
        EXPECT_EQ(d.Fisse2, prima.Fisse2);
        EXPECT_EQ(d.SuperStar.NumeriPerSchedina, prima.SuperStar.NumeriPerSchedina);
    }
}

TEST(RidottiImmediati, PageTwoListsOnlyTheForecastsShape) {
    const QString cartella = testsupport::NuovaCartella();
    T_GestoreListaColonne una;
    una.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    // Only the first name has both 12 numbers and 2 fixed ones; the others differ in one or the
    // other.
    for (const QString& n : {NomeMatrice(12, 2, 3, 6, 5, 1), NomeMatrice(12, 0, 3, 6, 3, 1),
                             NomeMatrice(10, 2, 4, 6, 4, 1), NomeMatrice(14, 2, 3, 6, 4, 1)})
        ASSERT_TRUE(una.SalvaSuFile(cartella + "/" + n));
    // The shape is right but the file holds no columns; a row for it would fail the check below
    // that each row has one column.
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/" + NomeMatrice(12, 2, 4, 6, 4, 1), QByteArray()));
    TGestoreListaMatrici lista(cartella);
    lista.AggiornaLista(3, false);
    TPronosticoSuperStar ss;
    const auto righe = RigheRidotti(lista, 2, FiltroRidottiPredefinito(), 2, 12, ss);
    ASSERT_FALSE(righe.empty());
    for (const TRigaRidotto& r : righe) {
        EXPECT_EQ(r.N, 12);
        EXPECT_EQ(r.F, 2);
        EXPECT_EQ(r.Colonne, 1);
    }
    // Page 1 is asked with 0 and 0 in place of a forecast's shape, so it must list at least as
    // many rows as page 2.
    const auto pagina1 = RigheRidotti(lista, 1, FiltroRidottiPredefinito(), 0, 0, ss);
    EXPECT_GE(pagina1.size(), righe.size());
    EXPECT_EQ(righe[0].Tipo(), "Ridotto");
    EXPECT_EQ(righe[0].Formato(), "Sestine");
}

// The guarantee column names the prize categories, "Cinque+" for 7 (an
// orthogonal base of four numbers with three fixed ones in ottine).
TEST(RidottiImmediati, GaranziaColNomeDellaCategoria) {
    struct Caso {
        int G, V, E, L;
        const char* testo;
    };
    // V is put in front of a category name only above 1, as in "2 Cinque+". With 5 of 7 the text
    // is "1*(N-2)", where 2 is E - G and the 1 is written out; 8 of 8 has no category name and
    // stays a plain number.
    const Caso casi[] = {{3, 1, 6, 6, "Tre"},      {5, 1, 5, 6, "Cinque"}, {6, 1, 6, 6, "Sei"},
                         {7, 1, 7, 8, "Cinque+"},  {7, 2, 7, 8, "2 Cinque+"}, {5, 1, 7, 7, "1*(N-2)"},
                         {8, 1, 8, 8, "8"}};
    for (const Caso& c : casi) {
        TRigaRidotto r;
        r.G = c.G, r.V = c.V, r.E = c.E, r.L = c.L;
        EXPECT_EQ(r.Garanzia(), QString::fromUtf8(c.testo)) << c.testo;
    }
    EXPECT_EQ(NomeCategoriaRidotto(7), "Cinque+");
}
