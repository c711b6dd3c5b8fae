/*
 * Checks that installing the Italian language changes number formats and Qt's own texts, first by
 * direct calls and then inside a real file dialog. Installing replaces the default QLocale of the
 * whole process, so both tests save the earlier one and put it back at the end. The dialog test
 * builds a folder with known contents and compares the cells shown with what an Italian QLocale
 * formats.
 */
#include "core/windows/Lingua.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTest>
#include <QTreeView>
#include <QLibraryInfo>
#include <QLocale>
#include <gtest/gtest.h>

#include "core/Numerici.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"

TEST(Lingua, DialoghiENumeriInItaliano) {
    const QLocale prima;
    // The result tells whether Qt's translations were found. The locale is set either way, so the
    // formats are checked before the test may skip.
    const bool installata = InstallaLinguaItaliana();
    EXPECT_EQ(QLocale().language(), QLocale::Italian);
    EXPECT_EQ(FormattaImporto(2329668), "2.329.668,00");
    EXPECT_EQ(FormattaIntero(622614630), "622.614.630");
    QLocale::setDefault(prima);  // the other tests keep the machine's format
    if (!installata)
        GTEST_SKIP() << "Qt's Italian translations are not in " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()
                     << " (qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Cerca in:");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annulla");
    EXPECT_TRUE(InstallaLinguaItaliana());  // a second call adds nothing
}

// A file dialog on a C.UTF-8 machine: sizes and dates in the program's
// Italian, every column header whole.
TEST(Lingua, DialoghiFileNellaLinguaDelProgramma) {
    const QLocale prima;
    InstallaLinguaItaliana();
    const QString cartella = testsupport::NuovaCartella();
    // Four bytes, the size expected in the dialog's second column.
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/Prova.Cmb", "1234"));
    ASSERT_TRUE(QDir().mkpath(cartella + "/Sotto"));
    const QDateTime quando(QDate(2026, 12, 19), QTime(15, 54));
    {
        // The time can be set only on an open file. The block closes it before the dialog lists
        // the folder.
        QFile f(cartella + "/Prova.Cmb");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }
    {
        QFileDialog d(nullptr, QStringLiteral("Carica"), cartella, QStringLiteral("Cmb file (*.Cmb)"));
        // Qt's own dialog is needed: a native one has no "treeView" child to inspect.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setViewMode(QFileDialog::Detail);
        d.show();
        auto* vista = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(vista, nullptr);
        // The file model reads the folder in the background, so the rows appear some time after
        // show().
        ASSERT_TRUE(QTest::qWaitFor([&] { return vista->model()->rowCount(vista->rootIndex()) == 2; }, 5000));
        QModelIndex riga, sotto;  // the file and the folder
        for (int r = 0; r < 2; ++r) {
            // The order of the two rows is not assumed; the name decides which index is the file.
            const QModelIndex i = vista->model()->index(r, 0, vista->rootIndex());
            (i.data().toString() == "Prova.Cmb" ? riga : sotto) = i;
        }
        ASSERT_TRUE(riga.isValid() && sotto.isValid());
        // The expected texts come from an explicit locale, not the default one, so they stay
        // Italian even if installing had failed to change the default.
        const QLocale it(QLocale::Italian, QLocale::Italy);
        EXPECT_EQ(riga.siblingAtColumn(1).data().toString(), it.formattedDataSize(4));
        EXPECT_EQ(riga.siblingAtColumn(3).data().toString(), it.toString(quando, QLocale::ShortFormat));
        EXPECT_EQ(sotto.siblingAtColumn(1).data().toString(), "");
        EXPECT_EQ(sotto.siblingAtColumn(2).data().toString(), "Cartella");
        // Headers and texts whole, every column in view once the folder is read.
        QApplication::processEvents();
        QStringList tagliati;
        testsupport::TestiTagliatiIntestazione(*vista->header(), tagliati);
        testsupport::TestiTagliatiCelle(*vista, tagliati);
        EXPECT_EQ(tagliati.join(u'\n').toStdString(), "");
        EXPECT_EQ(testsupport::ColonneFuoriVista(*vista->header()), "");
        d.hide();
        d.show();  // shown again: the same list
        EXPECT_EQ(riga.siblingAtColumn(1).data().toString(), it.formattedDataSize(4));
    }
    QLocale::setDefault(prima);
}
