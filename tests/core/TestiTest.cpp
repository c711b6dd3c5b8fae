/*
 * Checks the text helpers, the file name rules, the recursive file listing and the standard
 * folders against literal expected values. The tests with many inputs walk a table of cases, with
 * SCOPED_TRACE naming the one that failed. Where the result depends on the disk, the test works in
 * a folder from testsupport::NuovaCartella and puts files and links there before the call. Helpers
 * that hand back their result through a reference are also checked for what they do to the
 * variable's old content.
 */
#include <QDir>
#include <QFile>

#include "core/CartelleComuni.h"
#include "core/NomiFile.h"
#include "core/Testi.h"
#include "support/TestSupport.h"

TEST(Testi, SpaziECifre) {
    EXPECT_EQ(TogliSpaziEsterni("  a b "), "a b");
    EXPECT_EQ(TogliSpaziEsterni("\ta "), "\ta");  // only blanks go
    EXPECT_EQ(TogliSpazi("  a b "), "ab");
    // Blanks are accepted among the digits and an empty text passes too, so true does not promise
    // that there is a number to convert.
    EXPECT_TRUE(SoloCifre("12 34"));
    EXPECT_FALSE(SoloCifre("1a"));
    EXPECT_TRUE(SoloCifre(""));
    EXPECT_FALSE(SoloCifre("-1"));
    EXPECT_EQ(MaiuscoloAscii(QString::fromUtf8("àbz")), QString::fromUtf8("àBZ"));
}

TEST(Testi, PariDispari) {
    // The code is a sum, P = 1 and D = 2, so both letters give 3 in either order. The way back has
    // a single spelling: "dp" becomes 3 and 3 becomes "PD".
    EXPECT_EQ(CodicePariDispari("dp"), 3);
    EXPECT_EQ(CodicePariDispari("pd"), 3);
    EXPECT_EQ(CodicePariDispari("p"), 1);
    EXPECT_EQ(CodicePariDispari("D"), 2);
    EXPECT_EQ(CodicePariDispari("x"), 0);
    EXPECT_EQ(CodicePariDispari(""), 0);
    EXPECT_EQ(TestoPariDispari(3), "PD");
    EXPECT_EQ(TestoPariDispari(1), "P");
    EXPECT_EQ(TestoPariDispari(2), "D");
    EXPECT_EQ(TestoPariDispari(0), "");
}

TEST(Testi, SostituisciTesto) {
    struct Caso { const char* vecchio; const char* nuovo; const char* testo; const char* atteso; };
    const Caso casi[] = {
        {",", ".", "1,5", "1.5"},
        {"-", " ", "1-2-3", "1 2 3"},
        {"a", "A", "banana", "banana"},     // equal ignoring case: nothing
        {"a", "aa", "banana", "baanaanaa"}, // new text holds the old: one pass
        {"x", "", "axbxc", "abc"},
        {"AB", "-", "ab AB ab", "- - ab"},  // first ignoring case, then exact case
        {"zz", "y", "abc", "abc"},
        {"", "y", "abc", "abc"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.vecchio) + " -> " + c.nuovo + " in " + c.testo);
        // The text is changed in place, so every case starts from its own copy.
        QString t = c.testo;
        SostituisciTesto(c.vecchio, c.nuovo, t);
        EXPECT_EQ(t, QString(c.atteso));
    }
}

TEST(NomiFile, NomeFileBaseEValido) {
    const QString dir = testsupport::NuovaCartella();
    EXPECT_EQ(NomeFileBase("/a/b/Sistema.uno.Qst"), "Sistema.uno");
    EXPECT_EQ(NomeFileBase("Sistema"), "Sistema");
    EXPECT_EQ(NomeFileBase("/a.b/Sistema"), "Sistema");

    struct Caso { QString nome; bool valido; };
    // A bare name needs no folder, but a name with a path is valid only if that folder exists and
    // something follows the last slash.
    const Caso casi[] = {
        {"Sistema.Qst", true},
        {"Sis;tema.Qst", false},
        {dir + "/manca/Sistema.Qst", false},
        {dir + "/Sistema.Qst", true},
        {dir + "/", false},
        {"Sistema\\", false},
        {"a:b.Qst", true},  // ":" is an ordinary character here
        {QString::fromUtf8("Città €.Qst"), true},
        {"a|b", false},
        {"", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_EQ(NomeFileValido(c.nome), c.valido);
    }
}

TEST(NomiFile, CompletaNomeFile) {
    struct Caso { const char* nome; const char* cartella; const char* atteso; };
    const Caso casi[] = {
        {"Prova", "/home/u/Sistemi", "/home/u/Sistemi/Prova.Qst"},
        {"Prova", "/home/u/Sistemi/", "/home/u/Sistemi/Prova.Qst"},
        {"Prova.dat", "/home/u/Sistemi", "/home/u/Sistemi/Prova.dat"},
        {"/tmp/Prova", "/home/u/Sistemi", "/tmp/Prova.Qst"},
        {"/tmp.d/Prova", "/home/u", "/tmp.d/Prova.Qst"},  // a point in the folder is no extension
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QString r;
        // The extension is passed without its point. The form with a reference and the one that
        // returns the name must agree on every case.
        CompletaNomeFile(c.nome, c.cartella, "Qst", r);
        EXPECT_EQ(r, QString(c.atteso));
        EXPECT_EQ(CompletaNomeFile(c.nome, c.cartella, "Qst"), QString(c.atteso));
    }
}

TEST(NomiFile, ElencoFileRicorsivo) {
    const QString dir = testsupport::NuovaCartella();
    QDir(dir).mkpath("sub");
    QDir(dir).mkpath("altra");
    // The names cover upper and mixed case, a hidden file and subfolders. The last one, "mse", has
    // no point, so it has no extension and must not be listed.
    for (const char* f : {"b.mse", "A.MSE", "c.txt", "sub/d.Mse", "altra/e.mse", ".nascosto.mse", "mse"})
        ASSERT_TRUE(testsupport::ScriviFile(dir + "/" + f, "x"));
    // A link to a folder is not walked (it would list altra twice, or loop).
    ASSERT_TRUE(QFile::link(dir + "/altra", dir + "/collegamento"));
    ASSERT_TRUE(QFile::link(dir, dir + "/sub/giro"));

    // The old entry must be gone afterwards: the list is replaced, not added to.
    QStringList lista{"vecchio"};
    ElencoFileRicorsivo(dir, "mse", true, lista);
    // Sorted by whole path, not folder by folder: altra/e.mse falls between A.MSE and b.mse.
    const QStringList attesi = {dir + "/.nascosto.mse", dir + "/A.MSE", dir + "/altra/e.mse", dir + "/b.mse",
                                dir + "/sub/d.Mse"};
    EXPECT_EQ(lista, attesi);

    // The final slash must not be doubled in the results, and the case of the extension asked for
    // does not matter.
    ElencoFileRicorsivo(dir + "/", "MSE", false, lista);
    EXPECT_EQ(lista, (QStringList{dir + "/.nascosto.mse", dir + "/A.MSE", dir + "/b.mse"}));

    // The list still holds three files here, so this shows that a missing folder empties it.
    ElencoFileRicorsivo(dir + "/manca", "mse", true, lista);
    EXPECT_TRUE(lista.isEmpty());
}

TEST(CartelleComuni, SulleDueBasi) {
    const QString dati = CartellaBaseDati();
    EXPECT_TRUE(dati.startsWith(testsupport::CartellaHome())) << dati.toStdString();
    EXPECT_TRUE(dati.endsWith("/Marlocor/Brivasto"));
    EXPECT_EQ(CartellaImmagini(), dati + "/Immagini");
    EXPECT_EQ(CartellaSfondi(), dati + "/Immagini/Sfondi");
    EXPECT_EQ(CartellaConcorsi(), dati + "/Concorsi/Super Enalotto");
    EXPECT_EQ(CartellaImmaginiProgramma(), CartellaBaseProgramma() + "/Immagini");
}
