#include "core/windows/Lingua.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallaLinguaItaliana() {
    static QTranslator* traduttore = nullptr;  // lives as long as the application
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italiano);
    if (traduttore) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(italiano, QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traduttore = t;
    return true;
}
