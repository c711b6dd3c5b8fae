#include <gtest/gtest.h>

#include "platform/FileBinario.h"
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
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(SalvaFileBinario(nome, c.scrivi), c.ok);
        EXPECT_EQ(testsupport::LeggiFile(nome), c.dopo);
    }
    EXPECT_FALSE(SalvaFileBinario(testsupport::NuovaCartella() + "/manca/f.bin",
                                  [](TFileBinario& f) { return ScriviValore<uint8_t>(f, 1); }));
}
