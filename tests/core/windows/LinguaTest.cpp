#include "core/windows/Lingua.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <gtest/gtest.h>

#include "core/Numerici.h"

TEST(Lingua, DialoghiENumeriInItaliano) {
    const QLocale prima;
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
