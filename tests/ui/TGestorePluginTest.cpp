// Plug-ins: the sub-menu from the executable files of the plug-in folder, a
// test script that answers with "Result.dat", the archive copy for the search
// plug-in, and the answers that are refused.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "SupportoAvvio.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Plugin.h"
#include "core/TArchivio.h"
#include "support/TestSupport.h"
#include "system/T_Sistema.h"
#include "ui/TFormPrincipale.h"
#include "ui/TGestorePlugin.h"

namespace {
// A script writing the answer with numbers 5, 17 and 90 chosen, in one step.
const char* const ScriptRisposta =
    "#!/bin/sh\n"
    "head -c 91 /dev/zero > Result.tmp\n"
    "for n in 5 17 90; do printf '\\001' | dd of=Result.tmp bs=1 seek=$n conv=notrunc 2>/dev/null; done\n"
    "pwd > cartella.txt\n"
    "mv Result.tmp Result.dat\n";

// Writes a file into the plug-in folder and, unless told otherwise, makes it executable. The file
// is closed before it can be started, because Linux refuses to run a file still open for writing.
// A failed open ends only this helper: the test that called it goes on.
void Script(const QString& nome, const QByteArray& testo, bool eseguibile = true) {
    QFile f(CartellaPlugin() + "/" + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
    f.close();
    if (eseguibile) f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// SetUp leaves an empty plug-in folder and opens no window. The sub-menu reflects the files
// present when the window is built, so a test writes its scripts first and then calls Apri().
class Plugin : public ::testing::Test {
protected:
    TAvvioProgramma avvio;
    std::unique_ptr<TFormPrincipale> w;

    void SetUp() override {
        QDir(CartellaPlugin()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(CartellaPlugin()));
    }
    void Apri() {
        w = std::make_unique<TFormPrincipale>();
        ImpostaFinestraPrincipale(w.get());
        w->show();
    }
    // The global pointer to the main window is cleared before the window is destroyed, so that it
    // never points to a dead object. The folder goes last, when the window no longer needs it.
    void TearDown() override {
        ImpostaFinestraPrincipale(nullptr);
        w.reset();
        QDir(CartellaPlugin()).removeRecursively();
    }
    TGestorePlugin* G() const { return w->findChild<TGestorePlugin*>(); }
    // Finds an entry by its object name, a menu path ending in the file name without extension:
    // "altro.sh" is looked up as "altro". Gives null when there is no such entry.
    QAction* Voce(const char* nome) const {
        return w->findChild<QAction*>(QStringLiteral("Elaborazione/Plug-ins/") + nome);
    }
    QString Pronostico() const { return SistemaCorrente->Pronostico.ComeTesto(true); }
};
}  // namespace

// Of four items in the folder only two become entries. They are listed by name and not in order of
// creation, and lose their extension: "b.sh" and "a.exe" give "a", "b".
TEST_F(Plugin, SottomenuDaiFileEseguibili) {
    Script("b.sh", "#!/bin/sh\n");
    Script("a.exe", "#!/bin/sh\n");
    Script("note.txt", "testo", false);
    // A folder normally has the execute permission as well, so that bit alone is not enough to
    // make an entry.
    QDir().mkpath(CartellaPlugin() + "/cartella");
    Apri();
    ASSERT_NE(G(), nullptr);
    ASSERT_NE(G()->MenuPlugin, nullptr);
    QMenu* elaborazione = w->menuBar()->findChild<QMenu*>("Elaborazione");
    EXPECT_EQ(elaborazione->actions().last(), G()->MenuPlugin->menuAction());
    QStringList voci;
    for (QAction* a : G()->MenuPlugin->actions()) voci << a->text();
    EXPECT_EQ(voci, (QStringList{"a", "b"}));
}

// With an empty folder the manager still exists, but its menu pointer stays null; code that uses
// it has to check.
TEST_F(Plugin, NessunPluginNessunSottomenu) {
    Apri();
    EXPECT_EQ(G()->MenuPlugin, nullptr);
}

// The whole path: the entry starts the script, the timer waits for "Result.dat", and the answer
// replaces the forecast. The position of a byte is the number it stands for, so reaching 90 takes
// 91 bytes.
TEST_F(Plugin, LaRispostaDiventaIlPronostico) {
    Script("Zentra Jolly.sh", ScriptRisposta);
    Apri();
    QAction* a = Voce("Zentra Jolly");
    ASSERT_NE(a, nullptr);
    a->trigger();
    EXPECT_TRUE(G()->TimerCP->isActive());
    // Waits up to ten seconds while events keep running, which the timer needs in order to fire.
    // It stops by itself once the answer has been handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !G()->TimerCP->isActive(); }, 10000));
    EXPECT_EQ(SistemaCorrente->Pronostico.NumElementi, 3);
    EXPECT_TRUE(SistemaCorrente->Pronostico.Contiene(5) && SistemaCorrente->Pronostico.Contiene(17) &&
                SistemaCorrente->Pronostico.Contiene(90));
    EXPECT_EQ(avvio.messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioNumeriPlugin)});
    // Started in the plug-in folder; the answer stays in place.
    EXPECT_EQ(testsupport::LeggiFile(CartellaPlugin() + "/cartella.txt").trimmed(),
              QDir(CartellaPlugin()).canonicalPath().toLocal8Bit());
    EXPECT_TRUE(QFile::exists(FileRisultatoPlugin()));
}

// An old answer of 91 bytes would be taken as the new one at the first tick, so it must be gone as
// soon as the entry has been triggered.
TEST_F(Plugin, RicercaCopiaLArchivioECancellaLaVecchiaRisposta) {
    Script("VELTRA", "#!/bin/sh\nsleep 0.3\n");
    ASSERT_TRUE(testsupport::ScriviFile(FileRisultatoPlugin(), QByteArray(91, 1)));
    // Removed so that the copy compared below has to come from this start.
    QFile::remove(CartellaArchivioPlugin() + "/EstrazioniSE.dat");
    Apri();
    Voce("VELTRA")->trigger();
    EXPECT_FALSE(QFile::exists(FileRisultatoPlugin()));
    EXPECT_TRUE(G()->TimerCP->isActive());
    EXPECT_EQ(testsupport::LeggiFile(CartellaArchivioPlugin() + "/EstrazioniSE.dat"), ArchivioEstrazioni->DatiFile(true));
    // This script never writes an answer, so the wait is ended by hand.
    G()->TimerCP->stop();
}

// An entry such as "altro" is started and then forgotten: no timer, no message, and an answer
// already in the folder is left alone.
TEST_F(Plugin, AltriPluginNonAttendonoNulla) {
    Script("altro.sh", "#!/bin/sh\n");
    ASSERT_TRUE(testsupport::ScriviFile(FileRisultatoPlugin(), QByteArray(91, 1)));
    Apri();
    Voce("altro")->trigger();
    EXPECT_FALSE(G()->TimerCP->isActive());
    EXPECT_TRUE(QFile::exists(FileRisultatoPlugin()));
    EXPECT_TRUE(avvio.messaggi.Testi().isEmpty());
}

// Calls the timer's handler directly, with no plug-in running. The timer is started first each
// time, so that finding it stopped after the short answer means something.
TEST_F(Plugin, RisposteRifiutateOVuote) {
    Apri();
    SistemaCorrente->Pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7});
    // Shorter than 91 bytes: an error, the forecast unchanged.
    ASSERT_TRUE(testsupport::ScriviFile(FileRisultatoPlugin(), QByteArray(90, 1)));
    G()->TimerCP->start();
    G()->TimerCPTimer();
    EXPECT_FALSE(G()->TimerCP->isActive());
    EXPECT_EQ(SistemaCorrente->Pronostico.NumElementi, 7);
    EXPECT_EQ(avvio.messaggi.Testi().size(), 1);
    // All zero: the forecast emptied, the message still shown.
    ASSERT_TRUE(testsupport::ScriviFile(FileRisultatoPlugin(), QByteArray(91, 0)));
    G()->TimerCP->start();
    G()->TimerCPTimer();
    EXPECT_EQ(SistemaCorrente->Pronostico.NumElementi, 0);
    // The error from the short answer is still in the list, so only the last message is compared.
    EXPECT_EQ(avvio.messaggi.Testi().last(), QString::fromUtf8(MessaggioNumeriPlugin));
}

// Only a file of exactly 91 bytes is taken. Shorter ones, the empty file included, are reported as
// incomplete and longer ones as not valid.
TEST(RispostaPlugin, SoloNovantunoByte) {
    const QString nome = testsupport::NuovaCartella() + "/Result.dat";
    QByteArray propria(91, 0);
    propria[5] = propria[17] = propria[90] = 1;
    // The two long cases begin with the complete good answer and add 1 or 4005 bytes, giving 92
    // and 4096. A reader that looked only at the first 91 bytes would wrongly accept them.
    const struct {
        const char* caso;
        QByteArray dati;
        const char* errore;  // empty when taken
    } casi[] = {
        {"propria", propria, ""},
        {"vuota", QByteArray(), "è incompleto"},
        {"90 byte", propria.left(90), "è incompleto"},
        {"92 byte", propria + QByteArray(1, 0), "non è una risposta valida"},
        {"4096 byte", propria + QByteArray(4005, 1), "non è una risposta valida"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(testsupport::ScriviFile(nome, c.dati));
        TCombinazione comb;
        // Starting from 1 2 3 shows both outcomes: a good answer replaces these numbers instead of
        // adding to them, and a refused one leaves them as they were.
        comb.ImpostaDaByte({1, 2, 3});
        QString errore;
        const bool letta = LeggiRisultatoPlugin(nome, comb, &errore);
        // An empty text begins with its terminating zero, so this comparison is true just for the
        // row expected to be taken.
        EXPECT_EQ(letta, *c.errore == 0);
        if (letta) {
            EXPECT_EQ(comb.ToString(), "5 17 90");
            continue;
        }
        EXPECT_EQ(errore, QString("Il file %1 ").arg(nome) + QString::fromUtf8(c.errore));
        EXPECT_EQ(comb.ToString(), "1 2 3");
    }
}
