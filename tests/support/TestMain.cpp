// Test entry: every run gets a temporary home so that no test touches the real
// one, and sees no print queue but the tests' own. The window tests (BRIVASTO_TEST_GUI) run on a QApplication with the
// machine's printers installed, as the program does; the engine tests on a
// QGuiApplication, without Qt Widgets. Both on the offscreen platform.
#ifdef BRIVASTO_TEST_GUI
#include <QApplication>

#include "core/windows/Stampanti.h"
using TApplicazioneTest = QApplication;
#else
#include <QGuiApplication>
using TApplicazioneTest = QGuiApplication;
#endif
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/CasaPrivata.h"

int main(int argc, char** argv) {
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    UsaCasaPrivata(home.path());
    // Never the machine's print queues: the tests' own print system when the
    // run started one (scripts/test), else none.
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        qputenv("CUPS_SERVER", QDir(home.path()).absolutePath().toLocal8Bit() + "/nessun-cups.sock");
    TApplicazioneTest app(argc, argv);
    // Numbers in one format whatever the machine's locale; a test of the
    // Italian texts sets that locale itself.
    QLocale::setDefault(QLocale::c());
#ifdef BRIVASTO_TEST_GUI
    InstallaStampanti();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
