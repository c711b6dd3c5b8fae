/*
 * Tests the two ways of saving a file whole: SalvaFileBinario, which hands a TFileBinario to a
 * writing function, and SalvaFileDati, which takes the bytes ready made. Each test starts from a
 * file holding "vecchio", makes saves succeed and fail, and reads the file back. A failed save
 * must return false and leave the former bytes.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "platform/FileBinario.h"
#include "support/LimiteScrittura.h"
#include "support/TestSupport.h"

TEST(SalvaFileBinario, SostituisceInUnColpoOLasciaIlVecchio) {
    const QString nome = testsupport::NuovaCartella() + "/f.bin";
    ASSERT_TRUE(testsupport::ScriviFile(nome, "vecchio"));
    const struct {
        const char* caso;
        std::function<bool(TFileBinario&)> scrivi;
        bool ok;
        QByteArray dopo;
    } casi[] = {
        {"scrittura fallita", [](TFileBinario& f) { return ScriviValore<uint8_t>(f, 1) && false; }, false, "vecchio"},
        {"errore di I/O", [](TFileBinario&) -> bool { throw EErroreIO("x"); }, false, "vecchio"},
        {"riuscita", [](TFileBinario& f) { return ScriviValore<int32_t>(f, 0x01020304); }, true, "\x04\x03\x02\x01"},
    };
    // The cases share one file, so the successful one comes last: it leaves 0x01020304 lowest byte
    // first, 04 03 02 01, and "vecchio" would no longer be there to check.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(SalvaFileBinario(nome, c.scrivi), c.ok);
        EXPECT_EQ(testsupport::LeggiFile(nome), c.dopo);
    }
    EXPECT_FALSE(SalvaFileBinario(testsupport::NuovaCartella() + "/manca/f.bin",
                                  [](TFileBinario& f) { return ScriviValore<uint8_t>(f, 1); }));
}

TEST(SalvaFileDati, SostituisceInUnColpoOLasciaIlVecchio) {
    const QString cartella = testsupport::NuovaCartella();
    const QString nome = cartella + "/f.txt";
    ASSERT_TRUE(testsupport::ScriviFile(nome, "vecchio"));
    EXPECT_TRUE(SalvaFileDati(nome, "nuovo"));
    EXPECT_EQ(testsupport::LeggiFile(nome), "nuovo");
    {
        testsupport::LimiteScrittura limite(4096);  // a full disk
        EXPECT_FALSE(SalvaFileDati(nome, QByteArray(100000, 'x')));
    }
    EXPECT_EQ(testsupport::LeggiFile(nome), "nuovo");
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{"f.txt"});  // no temporary left
    EXPECT_FALSE(SalvaFileDati(cartella + "/manca/f.txt", "x"));
}
