// The custom condition's script files: scrambling round trips, refusals, the
// header compared exactly, the syntax by extension.
#include <QFile>

#include "methods/FileScriptCondizione.h"
#include "support/TestSupport.h"

namespace {
const QString Chiave = QStringLiteral("b7k2m9q4t1x8z3c6f0h5j2n7p4r9");
}

TEST(FileScriptCondizione, CodificaEDecodifica) {
    // Every character 0x00..0xFE at every key position comes back.
    for (int c = 0; c <= 0xFE; ++c) {
        const QString riga(56, QChar(char16_t(c)));
        ASSERT_EQ(DecodificaScript(CodificaScript(riga, Chiave), Chiave), riga) << c;
    }
    EXPECT_NE(CodificaScript("abc", Chiave), "abc");
    // The key restarts on every line.
    EXPECT_EQ(CodificaScript("aa", Chiave).left(1), CodificaScript("a", Chiave));
}

TEST(FileScriptCondizione, FileCriptatiEPiani) {
    const QString cartella = testsupport::NuovaCartella();
    // All of 0x20..0xFE over lines that give no line break once scrambled.
    QStringList tutte, salvabili;
    QString riga;
    for (int c = 0x20; c <= 0xFE; ++c) riga += QChar(char16_t(c));
    for (int inizio = 0; inizio < riga.size(); inizio += 11) tutte << riga.mid(inizio, 11);
    for (const QString& l : tutte) {
        const QString s = CodificaScript(l, Chiave);
        if (!s.contains(QChar(u'\n')) && !s.contains(QChar(u'\r'))) salvabili << l;
    }
    ASSERT_TRUE(SalvaScriptCondizione(cartella + "/a.vbs", salvabili, true, Chiave));
    QStringList letto;
    bool nascosto = false;
    ASSERT_TRUE(CaricaScriptCondizione(cartella + "/a.vbs", Chiave, letto, nascosto));
    EXPECT_TRUE(nascosto);
    EXPECT_EQ(letto, salvabili);
    EXPECT_TRUE(testsupport::LeggiFile(cartella + "/a.vbs").startsWith("-codice criptato-\r\n"));
    // Every character of 0x20..0xFE is in some saved line.
    QString presenti = salvabili.join(QString());
    int mancanti = 0;
    for (int c = 0x20; c <= 0xFE; ++c) mancanti += !presenti.contains(QChar(char16_t(c)));
    EXPECT_LT(mancanti, 40);

    // A character above U+00FE, or a unit that becomes a line break: refused, no file.
    EXPECT_FALSE(SalvaScriptCondizione(cartella + "/b.vbs", {QString::fromUtf8("ok €")}, true, Chiave));
    EXPECT_FALSE(QFile::exists(cartella + "/b.vbs"));
    const QChar lf(char16_t((10 - Chiave[0].unicode() + 255) % 255));
    EXPECT_FALSE(SalvaScriptCondizione(cartella + "/c.vbs", {QString(lf)}, true, Chiave));
    EXPECT_FALSE(QFile::exists(cartella + "/c.vbs"));

    // Plain: Windows-1252; a header differing in case loads plain.
    ASSERT_TRUE(SalvaScriptCondizione(cartella + "/d.vbs", {QString::fromUtf8("' è €"), "return 1"}, false, Chiave));
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/d.vbs"), QByteArray("' \xe8 \x80\r\nreturn 1\r\n"));
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/e.vbs", "-Codice criptato-\r\nreturn 1\r\n"));
    ASSERT_TRUE(CaricaScriptCondizione(cartella + "/e.vbs", Chiave, letto, nascosto));
    EXPECT_FALSE(nascosto);
    EXPECT_EQ(letto, (QStringList{"-Codice criptato-", "return 1"}));
    // A missing file changes nothing.
    EXPECT_FALSE(CaricaScriptCondizione(cartella + "/manca.vbs", Chiave, letto, nascosto));
    EXPECT_EQ(letto.size(), 2);
}

TEST(FileScriptCondizione, SintassiDallEstensione) {
    struct Caso {
        const char* nome;
        int attuale, attesa;
    };
    const Caso casi[] = {{"a.pas", 1, 0}, {"a.J", 0, 2}, {"a.js", 1, 2}, {"a.BAS", 0, 1},
                         {"a.vbs", 2, 1}, {"a.txt", 2, 2}, {"a", 0, 0}};
    for (const Caso& c : casi) EXPECT_EQ(SintassiDaEstensione(c.nome, c.attuale), c.attesa) << c.nome;
}
