/*
 * Checks the folder paths the program builds, the names and extensions of the script languages,
 * the version text, and the creation of folders at start-up. The path routines follow the
 * environment, so the tests that write to disk first point HOME and the two XDG variables at a new
 * folder through a scoped object, and the old values come back when it goes. Start-up also moves
 * the current directory of the whole process, so the tests that run it save that directory first
 * and set it back afterwards.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/CartelleDati.h"
#include "core/FunzioniSistema.h"
#include "support/TestSupport.h"

namespace {
// A home of its own for one test: a first run of the program.
class CasaNuova {
public:
    // The member casa_ is declared before vecchi_ and filled first, so the new folder is made
    // while the old environment still holds. The old values go into vecchi_ in the order HOME,
    // XDG_CONFIG_HOME, XDG_DATA_HOME, and the destructor relies on that order.
    CasaNuova() : casa_(testsupport::NuovaCartella()) {
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) vecchi_.append(qgetenv(v));
        // The XDG variables are set as well as HOME: one left over from the user's session would
        // take precedence over the defaults under HOME and send the test's folders into the real
        // profile.
        qputenv("HOME", casa_.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (casa_ + "/.config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (casa_ + "/.local/share").toLocal8Bit());
    }
    ~CasaNuova() {
        // Must list the names in the constructor's order, because value i is given back to name i.
        const char* nomi[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
        for (int i = 0; i < 3; ++i) qputenv(nomi[i], vecchi_[i]);
    }
    const QString& Percorso() const { return casa_; }

private:
    QString casa_;
    QList<QByteArray> vecchi_;
};
}  // namespace

TEST(CartelleDati, PercorsiXdg) {
    const QString h = testsupport::CartellaHome();
    // The routines take no arguments and return a QString, so plain function pointers are enough
    // to drive them from a table.
    struct Caso { QString (*routine)(); const char* sotto; };
    const Caso casi[] = {
        {CartellaDatiApplicazione, "/.config/Marlocor/Brivasto"},
        {CartellaDocumenti, "/Documents/Marlocor/Brivasto"},
        {CartellaShared, "/.local/share/Marlocor/Shared"},
        {CartellaDBClienti, "/.local/share/Marlocor/Shared/DBClienti"},
        {CartellaAgenda, "/.local/share/Marlocor/Shared/Agenda Delle Giocate"},
        {CartellaDati, "/.local/share/Marlocor/Brivasto"},
        {CartellaSistemi, "/Documents/Marlocor/Brivasto/Sistemi"},
        {CartellaMetodi, "/Documents/Marlocor/Brivasto/Metodi"},
        {CartellaQuadri, "/Documents/Marlocor/Brivasto/Quadri"},
        {CartellaSistemiAutomatici, "/Documents/Marlocor/Brivasto/Sistemi Automatici"},
        {CartellaCombinazioni, "/Documents/Marlocor/Brivasto/Combinazioni"},
        {CartellaFasce, "/Documents/Marlocor/Brivasto/Fasce"},
        {CartellaMatrici, "/Documents/Marlocor/Brivasto/Matrici"},
        {CartellaRidotti, "/Documents/Marlocor/Brivasto/Ridotti"},
        {CartellaArchivioGiocate, "/Documents/Marlocor/Brivasto/ArchivioGiocate"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.sotto);
        EXPECT_EQ(c.routine(), h + c.sotto);
    }
    // Checked against CartellaDati() rather than spelled out, since the table above has already
    // pinned that path.
    EXPECT_EQ(CartellaPlugin(), CartellaDati() + "/Plug-ins");
    EXPECT_EQ(CartellaProgramma(), QCoreApplication::applicationDirPath());
}

TEST(CartelleDati, CartelleScriptENomi) {
    struct Caso { int tipo; const char* cartella; const char* nome; const char* estensione; };
    // The folder, the language name and the extension differ for one type: type 1 gives VBScript,
    // BasicScript and vbs. Swapping two of the routines would therefore show.
    const Caso casi[] = {{0, "DelphiScript", "PascalScript", "pas"},
                         {1, "VBScript", "BasicScript", "vbs"},
                         {2, "JavaScript", "JScript", "js"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        QString s;
        CartellaScriptCondizioni(c.tipo, s);
        EXPECT_EQ(s, CartellaDocumenti() + "/Script/Condizioni/" + c.cartella);
        NomeLinguaggioScript(c.tipo, s);
        EXPECT_EQ(s, c.nome);
        EstensioneScript(c.tipo, s);
        EXPECT_EQ(s, c.estensione);
    }
    // These are the first values outside 0 to 2 on either side. The routines must leave the
    // caller's string as it was, so all three run on the same string and one check at the end
    // covers them.
    for (int tipo : {-1, 3}) {
        QString s = "invariato";
        CartellaScriptCondizioni(tipo, s);
        NomeLinguaggioScript(tipo, s);
        EstensioneScript(tipo, s);
        EXPECT_EQ(s, "invariato");
    }
}

TEST(CartelleDati, TestoVersione) {
    EXPECT_EQ(VersioneProgramma(), "8.15");
    struct Caso { int versione; const char* testo; };
    // The last two digits follow the point and keep their leading zero, so 805 gives 8.05. A
    // remainder of zero is written as a single digit: 800 gives 8.0, not 8.00.
    const Caso casi[] = {{815, "8.15"}, {800, "8.0"}, {805, "8.05"}, {1000, "10.0"}, {1005, "10.05"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.versione);
        EXPECT_EQ(TestoVersione(c.versione), c.testo);
    }
}

TEST(CartelleDati, PrimoAvvioCreaLeCartelleInOrdine) {
    CasaNuova casa;
    const QString h = casa.Percorso();
    // The current directory belongs to the whole process, so it is remembered here and set back at
    // the end for the tests that follow.
    const QString corrente = QDir::currentPath();
    QStringList create;
    QString fallita;
    ASSERT_TRUE(CreaCartelleAvvio(&create, &fallita)) << fallita.toStdString();
    const QString doc = h + "/Documents/Marlocor/Brivasto";
    // The order is part of the check: each product folder comes after its parent, for example
    // Shared before DBClienti, and doc before its subfolders.
    const QStringList attese = {
        h + "/.config/Marlocor", h + "/.local/share/Marlocor", h + "/Documents/Marlocor",
        h + "/.local/share/Marlocor/Shared", h + "/.local/share/Marlocor/Shared/Agenda Delle Giocate",
        h + "/.local/share/Marlocor/Shared/DBClienti",
        h + "/.config/Marlocor/Brivasto", doc, doc + "/ArchivioGiocate", doc + "/Metodi", doc + "/Ridotti",
        doc + "/Sistemi", doc + "/Sistemi Automatici", doc + "/Combinazioni", doc + "/Quadri",
    };
    EXPECT_EQ(create, attese);
    for (const QString& c : attese) EXPECT_TRUE(QFileInfo(c).isDir()) << c.toStdString();
    // Not made at start-up.
    EXPECT_FALSE(QFileInfo::exists(CartellaMatrici()));
    EXPECT_FALSE(QFileInfo::exists(CartellaFasce()));
    // The program folder became the current one.
    EXPECT_EQ(QDir::currentPath(), QCoreApplication::applicationDirPath());

    // A second run creates nothing.
    create.clear();
    ASSERT_TRUE(CreaCartelleAvvio(&create, &fallita));
    EXPECT_TRUE(create.isEmpty());
    QDir::setCurrent(corrente);
}

TEST(CartelleDati, CartellaImpossibileFermaLAvvio) {
    CasaNuova casa;
    // A file where the documents folder of the product should be.
    ASSERT_TRUE(QDir().mkpath(casa.Percorso() + "/Documents/Marlocor"));
    // A plain file holding the folder's name makes the creation fail without any change of
    // permissions, so the test also works for a user who may write anywhere.
    ASSERT_TRUE(testsupport::ScriviFile(casa.Percorso() + "/Documents/Marlocor/Brivasto", "x"));
    const QString corrente = QDir::currentPath();
    QStringList create;
    QString fallita;
    EXPECT_FALSE(CreaCartelleAvvio(&create, &fallita));
    // Set back before the checks, so the later tests start from the old directory whatever the
    // failed run did to it.
    QDir::setCurrent(corrente);
    EXPECT_EQ(fallita, casa.Percorso() + "/Documents/Marlocor/Brivasto");
    // In the start-up order this folder comes just before the documents folder of the product.
    // Finding it last in the list shows that the run stopped at the first failure and did not skip
    // ahead.
    EXPECT_EQ(create.last(), casa.Percorso() + "/.config/Marlocor/Brivasto");
    EXPECT_FALSE(QFileInfo::exists(casa.Percorso() + "/Documents/Marlocor/Brivasto/Sistemi"));
}

TEST(CartelleDati, ImmagineCercataNellaCartellaDatiPoiNelProgramma) {
    // Gives an empty data folder, so at first nothing there can hide the copy beside the program.
    CasaNuova casa;
    // Only in the program folder's resources: a name that the build folder does not hold.
    EXPECT_EQ(FileInCartellaDati("Immagini/manca.bmp"), CartellaDati() + "/Immagini/manca.bmp");
    // The running test program is the one file sure to exist in the program folder, so its own
    // name exercises the second place searched without installing anything.
    const QString installato = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(FileInCartellaDati(installato), CartellaProgramma() + "/" + installato);
    // A copy under the writable folder wins.
    ASSERT_TRUE(QDir().mkpath(CartellaDati()));
    ASSERT_TRUE(testsupport::ScriviFile(CartellaDati() + "/" + installato, "copia"));
    EXPECT_EQ(FileInCartellaDati(installato), CartellaDati() + "/" + installato);
}
