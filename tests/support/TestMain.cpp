// Test entry: every run gets a temporary home so that no test touches the real
// one, and sees no print queue but the tests' own. The window tests (BRIVASTO_TEST_GUI) run on a QApplication with the
// machine's printers installed, as the program does, and a watchdog on modal
// windows left open (SorveglianzaModale.h); the engine tests on a
// QGuiApplication, without Qt Widgets. Both on the offscreen platform.
#ifdef BRIVASTO_TEST_GUI
#include <QApplication>

#include "core/Stampanti.h"
#include "core/windows/Stampanti.h"
#include "support/SorveglianzaModale.h"
using TApplicazioneTest = QApplication;
#else
#include <QGuiApplication>
using TApplicazioneTest = QGuiApplication;
#endif
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/CasaPrivata.h"

namespace {
// With BRIVASTO_CASI_SALTATI naming a folder, every skipped case is written
// to <folder>/<program>.txt, one line each with its reason, for the run's
// own count.
class TElencoSaltati : public ::testing::EmptyTestEventListener {
public:
    explicit TElencoSaltati(QString file) : file_(std::move(file)) {}
    void OnTestEnd(const ::testing::TestInfo& caso) override {
        if (!caso.result()->Skipped()) return;
        QString motivo;
        for (int i = 0; i < caso.result()->total_part_count(); ++i) {
            const ::testing::TestPartResult& p = caso.result()->GetTestPartResult(i);
            if (p.skipped()) motivo = QString::fromUtf8(p.message()).simplified();
        }
        QFile f(file_);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
        f.write(QStringLiteral("%1 %2.%3: %4\n")
                        .arg(QFileInfo(file_).completeBaseName(), QString::fromUtf8(caso.test_suite_name()),
                             QString::fromUtf8(caso.name()), motivo.isEmpty() ? QStringLiteral("no reason given") : motivo)
                        .toUtf8());
    }

private:
    QString file_;
};
}  // namespace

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
    // The new PDF files named by a clock that stands still: a test that names
    // the file a print will write is not undone by the second changing.
    ImpostaOrologioStampe([] { return QDateTime(QDate(2026, 1, 2), QTime(10, 0)); });
    testsupport::AvviaSorveglianzaModale();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    if (const QString saltati = qEnvironmentVariable("BRIVASTO_CASI_SALTATI"); !saltati.isEmpty())
        ::testing::UnitTest::GetInstance()->listeners().Append(
                new TElencoSaltati(saltati + "/" + QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() + ".txt"));
    return RUN_ALL_TESTS();
}
