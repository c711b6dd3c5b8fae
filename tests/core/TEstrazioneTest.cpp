/*
 * Checks how one draw is written to and read from its binary record in three layouts, and how a
 * few helpers name categories and reductions. RecordAtteso assembles the expected bytes without
 * calling the code under test, Esempio holds the same values as an object, and Scrivi turns an
 * object into bytes through an in-memory buffer. The layout test compares the two in both
 * directions, so a value changed in RecordAtteso must change in Esempio too.
 */
#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

#include "core/TEstrazione.h"
#include "platform/FileBinario.h"

namespace {
// A record as the file lays it out, built byte by byte.
QByteArray RecordAtteso(bool estesa, int offset) {
    QByteArray r;
    auto i32 = [&](int32_t v) { char b[4]; qToLittleEndian(v, b); r.append(b, 4); };
    // The double goes through an integer of the same bits, so that its bytes can be put in
    // little-endian order on any host.
    auto f64 = [&](double v) { uint64_t u; std::memcpy(&u, &v, 8); char b[8]; qToLittleEndian(u, b); r.append(b, 8); };
    r.append(char(42));
    r.append("\x03\x0c\x2d\x3c\x3d\x58", 6);
    r.append(char(77));
    i32(37261);  // 2002-01-05
    if (!estesa) return r;
    f64(1234567.5);
    // An offset of 1 drops category 2, one 4-byte count and one 8-byte prize, which is why the old
    // record has 80 bytes and not 92.
    for (int c = 2 + offset; c <= 7; ++c) {
        // Category 6 shares its count with the SuperStar: 57 sits in the top byte and the 3
        // winners in the lowest one.
        i32(c == 6 ? 57 * 16777216 + 3 : c * 100);
        f64(c * 10.25);
    }
    return r;
}

TEstrazione Esempio() {
    TEstrazione e;
    e.Numero = 42;
    const uint8_t numeri[6] = {3, 12, 45, 60, 61, 88};
    e.ImpostaNumeri(numeri);
    e.NumCompl = 77;
    e.SuperStar = 57;
    e.Data = QDate(2002, 1, 5);
    e.Quote.Montepremi = 1234567.5;
    for (int c = 2; c <= 7; ++c) {
        e.Quote.VinCat[c].Vincitori = c == 6 ? 3 : c * 100;
        // Multiples of 10.25 are exact in binary, so the tests can compare prizes with EXPECT_EQ.
        e.Quote.VinCat[c].Quota = c * 10.25;
    }
    return e;
}

QByteArray Scrivi(const TEstrazione& e, bool estesa, int offset) {
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    TFileBinario f(b);
    EXPECT_TRUE(e.Salva(f, estesa, offset));
    return dati;
}
}  // namespace

TEST(Estrazione, RecordDeiTreFormatiByteEsatti) {
    struct Caso { const char* nome; bool estesa; int offset; int dimensione; };
    const Caso casi[] = {{"corto", false, 0, 12}, {"esteso", true, 0, 92}, {"vecchio", true, 1, 80}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QByteArray atteso = RecordAtteso(c.estesa, c.offset);
        ASSERT_EQ(atteso.size(), c.dimensione);
        EXPECT_EQ(TEstrazione::DimensioneRecord(c.estesa, c.offset), c.dimensione);
        EXPECT_EQ(Scrivi(Esempio(), c.estesa, c.offset), atteso);

        QByteArray dati = atteso;
        QBuffer b(&dati);
        b.open(QIODevice::ReadOnly);
        TFileBinario f(b);
        TEstrazione letta;
        ASSERT_TRUE(letta.Carica(f, c.estesa, c.offset));
        EXPECT_EQ(letta.Numero, 42);
        EXPECT_EQ(letta.NumeroEstratto(1), 3);
        EXPECT_EQ(letta.NumeroEstratto(6), 88);
        EXPECT_EQ(letta.NumCompl, 77);
        EXPECT_EQ(letta.Data, QDate(2002, 1, 5));
        EXPECT_EQ(Scrivi(letta, c.estesa, c.offset), atteso);
        if (c.estesa) {
            EXPECT_EQ(letta.SuperStar, 57);
            EXPECT_EQ(letta.Quote.VinCat[6].Vincitori, 3);
            EXPECT_EQ(letta.Quote.VinCat[7].Quota, 7 * 10.25);
        } else {
            // A short record carries no SuperStar and no prizes.
            EXPECT_EQ(letta.SuperStar, 0);
            EXPECT_EQ(letta.Quote.Montepremi, 0.0);
        }
        // Category 2 is not in the old layout.
        EXPECT_EQ(letta.Quote.VinCat[2].Vincitori, c.estesa && c.offset == 0 ? 200 : 0);
    }
}

TEST(Estrazione, VincitoriDelSeiOltre255TaglianoAlByteBasso) {
    TEstrazione e = Esempio();
    e.Quote.VinCat[6].Vincitori = 300;
    const QByteArray r = Scrivi(e, true, 0);
    // The count of category 6 starts at 12 + 8 + 4 * 12 = 68. Only the low byte of 300 is kept,
    // 300 - 256 = 44, so the SuperStar above it stays 57.
    EXPECT_EQ(qFromLittleEndian<int32_t>(r.constData() + 68), 57 * 16777216 + 44);
}

TEST(Estrazione, RecordTroncatoDaFalsoETieneIlResto) {
    // Fifty bytes end inside the prize of category 4, whose count starts at 44. What was read
    // before the cut stays in the object, and category 7 is never reached.
    QByteArray dati = RecordAtteso(true, 0).left(50);
    QBuffer b(&dati);
    b.open(QIODevice::ReadOnly);
    TFileBinario f(b);
    TEstrazione e(TEstrazione::SenzaData{});
    EXPECT_FALSE(e.Carica(f, true));
    EXPECT_EQ(e.Numero, 42);
    EXPECT_EQ(e.Quote.Montepremi, 1234567.5);
    EXPECT_EQ(e.Quote.VinCat[7].Vincitori, 0);
}

TEST(Estrazione, CreaEAnno) {
    TEstrazione e;
    EXPECT_EQ(e.Numero, 1);
    EXPECT_EQ(e.NumCompl, 1);
    EXPECT_EQ(e.SuperStar, 0);
    EXPECT_EQ(e.Data, QDate::currentDate());
    EXPECT_EQ(e.NumeroEstratto(1), 0);
    e.Data = QDate(2001, 5, 14);
    EXPECT_FALSE(e.EuroConcorso());
    e.Data = QDate(2002, 1, 2);
    EXPECT_TRUE(e.EuroConcorso());
    EXPECT_EQ(TEstrazione::DataInSeriale(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(TEstrazione::SerialeInData(-1), QDate(1899, 12, 29));
}

TEST(Estrazione, NomiDelleCategorieEGaranzie) {
    struct Caso { int indice; const char* nome; };
    const Caso casi[] = {{1, "prima"}, {2, "Due"}, {3, "Tre"}, {4, "Quattro"},
                         {5, "Cinque"}, {6, "Sei"}, {7, "Cinque+"}, {8, "prima"}};
    // Indices 1 and 8 have no name and leave the string as it was, which the starting value
    // "prima" makes visible.
    for (const Caso& c : casi) {
        QString s = "prima";
        NomeCategoria(c.indice, s);
        EXPECT_EQ(s, QString::fromUtf8(c.nome)) << c.indice;
    }
    QString s;
    DescrizioneRidotto(6, 1, s);
    EXPECT_EQ(s, "Ridotto a garanzia del Cinque con 6 estratti");
    DescrizioneRidotto(7, 2, s);
    EXPECT_EQ(s, "Ridotto a garanzia N-2");
    DescrizioneOrtogonale(8, 4, s);
    EXPECT_EQ(s, "Ortogonale a garanzia Quattro con 4 estratti");
}
