/*
 * These tests hold the system helpers to their observable results: names and versions cut from
 * text, hexadecimal digits, error texts, programs started, files deleted by mask and the per-user
 * folders. The text helpers run through tables of input and expected output, with SCOPED_TRACE
 * naming the failing row. The helpers that touch the disk work in folders from
 * testsupport::NuovaCartella and are judged by what is left there.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include "core/FunzioniSistema.h"
#include "support/TestSupport.h"

TEST(FunzioniSistema, NomeFileDaUrl) {
    struct Caso { const char* testo; const char* atteso; };
    // Slash and backslash both separate, and the last of either counts: "a/b\c" gives "c". An
    // address ending in a separator has no file name and gives an empty text.
    const Caso casi[] = {
        {"http://www.marlocor.it/update/Brivasto815.exe", "Brivasto815.exe"},
        {"Brivasto815.exe", "Brivasto815.exe"},
        {"http://www.marlocor.it/update/", ""},
        {"C:\\Temp\\archivio.zip", "archivio.zip"},
        {"a/b\\c", "c"},
        {"", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(NomeFileDaUrl(c.testo), c.atteso);
    }
}

TEST(FunzioniSistema, VersioneDaNomeFile) {
    struct Caso { const char* nome; const char* atteso; };
    // The three digits before the first dot make the version, one before the point and two after:
    // "x123.tar.gz" gives 1.23. A final zero goes, so 200 gives 2.0, and fewer than three digits
    // or no dot gives an empty text.
    const Caso casi[] = {
        {"Brivasto205.exe", "2.05"}, {"Brivasto200.exe", "2.0"}, {"Setup815.exe", "8.15"},
        {"x123.tar.gz", "1.23"}, {"12.exe", ""}, {"senzapunto", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(VersioneDaNomeFile(c.nome), c.atteso);
    }
}

TEST(FunzioniSistema, Esadecimali) {
    struct CasoC { char16_t c; int v; };
    const CasoC cifre[] = {{u'0', 0}, {u'9', 9}, {u'a', 10}, {u'F', 15}, {u'g', -1}, {u' ', -1}};
    for (const auto& c : cifre) {
        SCOPED_TRACE(int(c.c));
        EXPECT_EQ(ValoreEsadecimale(QChar(c.c)), c.v);
    }
    struct CasoT { const char* testo; qint64 v; };
    // An empty text counts as 0, while -1 marks a wrong digit or too long a text. Fifteen digits
    // still pass; the sixteen of the last row are refused although their value would fit a qint64.
    const CasoT testi[] = {{"", 0}, {"ff", 255}, {"1A2b", 0x1A2B}, {"7FFFFFFF", 0x7FFFFFFF},
                           {"FFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFll}, {"1G", -1}, {"1000000000000000", -1}};
    for (const auto& c : testi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(EsadecimaleAIntero(c.testo), c.v);
    }
}

TEST(FunzioniSistema, TestiErroreShell) {
    struct Caso { int codice; const char* descrizione; };
    const Caso casi[] = {{0, "Out of memory/resources"}, {8, "Out of memory/resources"},
                         {2, "File \"a b.txt\" not found"}, {3, "Path not found"}, {5, "Access denied"},
                         {11, "Damaged or invalid exe"}, {26, "Sharing violation"},
                         {27, "Filename association invalid"}, {31, "Filename association invalid"},
                         {28, "DDE error"}, {30, "DDE error"}, {99, "no text"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        EXPECT_EQ(TestoErroreShell(c.codice, "a b.txt"),
                  QStringLiteral("ShellExecute error #%1: %2").arg(c.codice).arg(c.descrizione));
    }
}

TEST(FunzioniSistema, EseguiShellFileOCartellaMancanti) {
    const QString cartella = testsupport::NuovaCartella();
    QString errore;
    EXPECT_FALSE(EseguiShell(cartella + "/manca.exe", "", "", &errore));
    EXPECT_EQ(errore, "ShellExecute error #2: File \"" + cartella + "/manca.exe\" not found");
    EXPECT_FALSE(EseguiShell("manca.exe", "", cartella, &errore));
    EXPECT_EQ(errore, "ShellExecute error #2: File \"manca.exe\" not found");
    // A missing working folder is error 3, kept apart from the error 2 of a missing program.
    EXPECT_FALSE(EseguiShell("true", "", cartella + "/non/esiste", &errore));
    EXPECT_EQ(errore, "ShellExecute error #3: Path not found");
}

TEST(FunzioniSistema, EseguiShellAvviaUnProgrammaNellaCartella) {
    const QString touch = QStandardPaths::findExecutable("touch");
    if (touch.isEmpty()) GTEST_SKIP() << "no touch program on this machine";
    const QString cartella = testsupport::NuovaCartella();
    QString errore;
    // Parameters are split like a command line, never given to a shell.
    ASSERT_TRUE(EseguiShell("touch", "\"primo file.txt\" secondo;rm", cartella, &errore)) << errore.toStdString();
    // The files are awaited for up to ten seconds, since the started program may still be running
    // when EseguiShell returns. On a timeout the checks below fail.
    QElapsedTimer t;
    t.start();
    while (!(QFileInfo::exists(cartella + "/primo file.txt") && QFileInfo::exists(cartella + "/secondo;rm")) &&
           t.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_TRUE(QFileInfo::exists(cartella + "/primo file.txt"));
    EXPECT_TRUE(QFileInfo::exists(cartella + "/secondo;rm"));
}

TEST(FunzioniSistema, CancellaFileMaschera) {
    const QString c = testsupport::NuovaCartella();
    // The mask must cover the whole name, so a.tmp.bak stays; letter case does not matter and
    // hidden files go too.
    for (const char* n : {"a.tmp", "B.TMP", ".nascosto.tmp", "c.txt", "a.tmp.bak"})
        ASSERT_TRUE(testsupport::ScriviFile(c + "/" + n, "x"));
    // A folder whose name fits the mask must survive.
    ASSERT_TRUE(QDir().mkpath(c + "/cartella.tmp"));
    CancellaFileMaschera(c + "/*.tmp");
    EXPECT_EQ(QDir(c).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"a.tmp.bak", "c.txt", "cartella.tmp"}));
    CancellaFileMaschera(c + "/nessuno?.xyz");  // no match: nothing happens
    CancellaFileMaschera(c + "/c.txt");
    EXPECT_FALSE(QFileInfo::exists(c + "/c.txt"));
}

TEST(FunzioniSistema, CartelleDelProduttore) {
    const QString h = testsupport::CartellaHome();
    EXPECT_EQ(CartellaAppData(), h + "/.config");
    EXPECT_EQ(CartellaAppDataLocale(), h + "/.local/share");
    EXPECT_EQ(CartellaAppDataProduttore(), h + "/.config/Marlocor");
    EXPECT_EQ(CartellaAppDataLocaleProduttore(), h + "/.local/share/Marlocor");
    EXPECT_EQ(CartellaDocumentiProduttore(), h + "/Documents/Marlocor");
}
