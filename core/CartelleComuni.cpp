/*
 * Builds each path by adding a fixed suffix to the executable's folder or to Qt's generic data
 * location, so changing a base moves the folders derived from it.
 */
#include "core/CartelleComuni.h"

#include <QCoreApplication>
#include <QStandardPaths>

// Qt can give this folder only once the application object exists.
QString CartellaBaseProgramma() { return QCoreApplication::applicationDirPath(); }

QString CartellaBaseDati() { return CartellaProgrammi() + QStringLiteral("/Marlocor/Brivasto"); }

QString CartellaImmagini() { return CartellaBaseDati() + QStringLiteral("/Immagini"); }

QString CartellaSfondi() { return CartellaImmagini() + QStringLiteral("/Sfondi"); }

QString CartellaImmaginiProgramma() { return CartellaBaseProgramma() + QStringLiteral("/Immagini"); }

QString CartellaConcorsi() { return CartellaBaseDati() + QStringLiteral("/Concorsi/Super Enalotto"); }

QString CartellaProgrammi() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
