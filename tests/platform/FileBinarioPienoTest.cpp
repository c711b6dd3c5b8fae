// Writes on a device that fills up, and file sizes past 32 bits.
#include <QFile>

#include "platform/FileBinario.h"
#include "support/DispositivoPieno.h"
#include "support/TestSupport.h"


TEST(FileBinario, ScritturaSuDiscoPieno) {
    TDispositivoPieno disco(4);
    TFileBinario f(disco);
    const char dieci[10] = {};
    EXPECT_FALSE(ScriviBlocco(f, dieci, 10));
    EXPECT_EQ(disco.dati.size(), 4);

    // Every line that does not fit shows in the result of the list writer.
    for (int spazio : {0, 3, 4, 6, 13}) {
        SCOPED_TRACE(spazio);
        TDispositivoPieno d(spazio);
        TFileBinario g(d);
        EXPECT_FALSE(ScriviListaTesti(g, {"ab", ""}));
    }
    TDispositivoPieno basta(14);
    TFileBinario h(basta);
    EXPECT_TRUE(ScriviListaTesti(h, {"ab", ""}));
}

TEST(FileBinario, NumeroRecordFileOltre32Bit) {
    const QString nome = testsupport::NuovaCartella() + "/grande";
    QFile file(nome);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    if (!file.resize(qint64(5) << 30)) GTEST_SKIP() << "no sparse 5 GB file on this file system";
    file.close();
    EXPECT_EQ(NumeroRecordFile(nome, 8), (qint64(5) << 30) / 8);
    EXPECT_EQ(DimensioneFile(nome), qint64(5) << 30);
    QFile::remove(nome);
}
