/*
 * Checks the sets of weights for the numbers 1 to 90 and the manager that holds and stores them.
 * On file they are a 4-byte little-endian count followed by 360 bytes for each set, that is 90
 * weights of 4 bytes. Loading replaces the sets held, but only when the whole record can be read.
 */
#include <QBuffer>

#include "core/TGestorePicchetti.h"
#include "platform/FileBinario.h"
#include "support/TestSupport.h"

namespace {
QByteArray Salvato(const TGestorePicchetti& g) {
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    TFileBinario f(b);
    EXPECT_TRUE(g.Salva(f));
    return dati;
}

bool Carica(TGestorePicchetti& g, QByteArray dati) {
    QBuffer b(&dati);
    b.open(QIODevice::ReadOnly);
    TFileBinario f(b);
    return g.Carica(f);
}

// Positive weights fill up from number 1, each equal to its number, and negative ones go down from
// 90. With 5 and 40 they cover 1 to 5 and 51 to 90. Beyond 90 in total they would overlap and the
// negative ones would win.
TPicchetto ConPesi(int positivi, int negativi = 0) {
    TPicchetto p;
    for (int n = 1; n <= positivi; ++n) p.Valori[n] = n;
    for (int n = 0; n < negativi; ++n) p.Valori[90 - n] = -5;
    return p;
}
}  // namespace

TEST(TPicchetto, ValidoECompleto) {
    struct Caso { int positivi, negativi; bool valido, completo; };
    // The pairs stand on both sides of each limit: 6 positive weights make a set complete, and
    // more than 30 make it valid. Negative weights do not count, so 30 with 20 negative is still
    // not valid.
    const Caso casi[] = {{0, 0, false, false}, {5, 0, false, false}, {6, 0, false, true},
                         {5, 40, false, false}, {30, 0, false, true}, {31, 0, true, true},
                         {30, 20, false, true}, {90, 0, true, true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.positivi);
        TGestorePicchetti g;
        g.Picchetti[0] = ConPesi(c.positivi, c.negativi);
        EXPECT_EQ(g.Picchetti[0].Valido(), c.valido);
        EXPECT_EQ(g.PicchettoCompleto(0), c.completo);
    }
    TGestorePicchetti g;
    // A new manager holds one set, so 1 is just past the end; indexes outside the list answer
    // false.
    EXPECT_FALSE(g.PicchettoCompleto(1));
    EXPECT_FALSE(g.PicchettoCompleto(-1));
}

TEST(TGestorePicchetti, RecordNelFileDelSistema) {
    TGestorePicchetti g;
    ASSERT_EQ(g.Conteggio(), 1);
    const QByteArray vuoto = Salvato(g);
    ASSERT_EQ(vuoto.size(), 364);
    EXPECT_EQ(vuoto, QByteArray::fromHex("01000000") + QByteArray(360, '\0'));

    g.Picchetti[0].Valori[1] = 7;
    g.Picchetti[0].Valori[90] = -2;
    g.Picchetti.push_back(ConPesi(3));
    const QByteArray dati = Salvato(g);
    ASSERT_EQ(dati.size(), 4 + 2 * 360);
    // The weight of number 1 follows the count directly, so place 0 of Valori is not stored.
    EXPECT_EQ(dati.mid(0, 8), QByteArray::fromHex("0200000007000000"));
    // Number n lies at 4 + 4 * (n - 1), which for 90 is 4 + 356; -2 is stored in two's complement.
    EXPECT_EQ(dati.mid(4 + 356, 4), QByteArray::fromHex("feffffff"));

    TGestorePicchetti letto;
    ASSERT_TRUE(Carica(letto, dati));
    ASSERT_EQ(letto.Conteggio(), 2);
    EXPECT_EQ(letto.Picchetti[0].Valori[1], 7);
    EXPECT_EQ(letto.Picchetti[0].Valori[90], -2);
    EXPECT_EQ(letto.Picchetti[1].Valori[3], 3);
    EXPECT_EQ(letto.Picchetti[1].Valori[4], 0);

    // Loading one empty set over two shows that the old sets are replaced, not added to.
    ASSERT_TRUE(Carica(letto, vuoto));
    ASSERT_EQ(letto.Conteggio(), 1);
    for (int n = 1; n <= 90; ++n) EXPECT_EQ(letto.Picchetti[0].Valori[n], 0);

    // A count of zero is a good record and leaves no set at all, so asking for the first gives
    // null.
    ASSERT_TRUE(Carica(letto, QByteArray(4, '\0')));
    EXPECT_EQ(letto.Conteggio(), 0);
    EXPECT_EQ(letto.Picchetto(0), nullptr);
}

TEST(TGestorePicchetti, CaricamentoFallitoLasciaIPicchetti) {
    TGestorePicchetti g;
    g.Picchetti[0] = ConPesi(10);
    const QByteArray casi[] = {
        QByteArray(2, '\0'),                                       // count cut short
        QByteArray::fromHex("02000000") + QByteArray(500, '\0'),   // second picchetto cut short
        QByteArray::fromHex("ffffffff") + QByteArray(360, '\0'),   // negative count
        QByteArray::fromHex("ffffff7f") + QByteArray(360, '\0'),   // count past the bytes left
    };
    for (const auto& dati : casi) {
        SCOPED_TRACE(dati.size());
        // The same manager goes through each case, so damage done by one failed load would also
        // show in the next.
        EXPECT_FALSE(Carica(g, dati));
        ASSERT_EQ(g.Conteggio(), 1);
        EXPECT_EQ(g.Picchetti[0].Valori[10], 10);
    }
}

TEST(TGestorePicchetti, CopiaIndipendente) {
    TGestorePicchetti a, b;
    a.Picchetti.push_back(ConPesi(4));
    b.Copia(a);
    ASSERT_EQ(b.Conteggio(), 2);
    // Changing the copy must not reach the source, so the sets may not be shared.
    b.Picchetti[1].Valori[1] = 99;
    EXPECT_EQ(a.Picchetti[1].Valori[1], 1);
}
