/*
 * Saves a client table to a binary file in a fresh folder and loads it into another TDbClienti, so
 * what is compared has passed through the disk. The cases follow one file through a good round
 * trip, then through damage, where a refused load must leave the rows in memory alone and the next
 * save must keep the bad bytes beside the new file.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/TCliente.h"
#include "printing/TDbClienti.h"
#include "support/TestSupport.h"

TEST(DbClienti, RoundTripsSortedAndCutToTheTableSizes) {
    const QString nome = testsupport::NuovaCartella() + "/DbClienti.bin";
    {
        TDbClienti db(nome);
        EXPECT_TRUE(db.Carica());  // no file: nothing to read
        db.Aggiungi({"Zeta Rossi", "0123", "Via Roma 1", "note"});
        db.Aggiungi({QString(60, 'a'), QString(30, '9'), QString(100, 'i'), QString(300, 'n')});
        db.Aggiungi({"Bianchi", "", "", ""});
        ASSERT_TRUE(db.Salva());
    }
    const QByteArray dati = testsupport::LeggiFile(nome);
    // A 12-byte head, then one record of fixed size for each client, however short its texts.
    EXPECT_EQ(dati.size(), 12 + 3 * TDbClienti::DimensioneRecord);
    EXPECT_EQ(dati.left(4), QByteArray("DBCL"));
    TDbClienti letto(nome);
    ASSERT_TRUE(letto.Carica());
    ASSERT_EQ(letto.Righe.size(), 3u);
    // The lowercase name comes before Bianchi, so the order ignores case: by character code 'B'
    // (66) would precede 'a' (97).
    EXPECT_EQ(letto.Righe[0].Nome, QString(50, 'a'));
    EXPECT_EQ(letto.Righe[0].Telefono, QString(20, '9'));
    EXPECT_EQ(letto.Righe[0].Indirizzo, QString(90, 'i'));
    EXPECT_EQ(letto.Righe[0].Note, QString(255, 'n'));
    EXPECT_EQ(letto.Righe[1].Nome, "Bianchi");
    EXPECT_EQ(letto.Righe[2].Nome, "Zeta Rossi");
    EXPECT_EQ(letto.Righe[2].Indirizzo, "Via Roma 1");
    // Saving again writes the same bytes.
    ASSERT_TRUE(letto.Salva());
    EXPECT_EQ(testsupport::LeggiFile(nome), dati);
}

TEST(DbClienti, UnreadableFileChangesNothingAndSurvivesAsBak) {
    const QString cartella = testsupport::NuovaCartella();
    const QString nome = cartella + "/DbClienti.bin";
    TDbClienti buono(nome);
    buono.Aggiungi({"Mario", "1", "2", "3"});
    ASSERT_TRUE(buono.Salva());
    const QByteArray intero = testsupport::LeggiFile(nome);
    // One byte short, a wrong signature, one byte too many, and an empty file, which is refused
    // although an absent file loads as true.
    const QByteArray casi[] = {intero.left(intero.size() - 1), QByteArray("XXXX") + intero.mid(4),
                               intero + QByteArray(1, '\0'), QByteArray()};
    for (const QByteArray& guasto : casi) {
        ASSERT_TRUE(testsupport::ScriviFile(nome, guasto));
        // Removed so that the copy found below can come only from this round's save.
        QFile::remove(nome + ".bak");
        TDbClienti db(nome);
        db.Righe.push_back({"Prima", "", "", ""});
        EXPECT_FALSE(db.Carica());
        ASSERT_EQ(db.Righe.size(), 1u);
        EXPECT_EQ(db.Righe[0].Nome, "Prima");
        EXPECT_TRUE(db.LetturaFallita());
        ASSERT_TRUE(db.Salva());
        EXPECT_EQ(testsupport::LeggiFile(nome + ".bak"), guasto);
        TDbClienti dopo(nome);
        ASSERT_TRUE(dopo.Carica());
        EXPECT_EQ(dopo.Righe.size(), 1u);
    }
}

TEST(DbClienti, ClientCopiesCutTo80) {
    TCliente c;
    // A client's name holds 80 characters, against the 50 of a table record.
    TDbClienti::InCliente({QString(90, 'x'), "t", "i", "n"}, c);
    EXPECT_EQ(c.Nome.size(), 80);
    EXPECT_EQ(TDbClienti::DaCliente(c).Telefono, "t");
}
