/*
 * Builds test paths from the HOME variable and two compile-time directories, and reads or writes
 * whole files, reporting failure by an empty value or false.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace testsupport {

QString CartellaHome() { return QString::fromLocal8Bit(qgetenv("HOME")); }

QString NuovaCartella() {
    const QString p = CartellaHome() + "/t-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(p);
    return p;
}

QString CartellaFixture() { return QStringLiteral(BRIVASTO_TEST_DATA); }

QString FileDatiCondivisi(const QString& nome) {
    const QString p = QStringLiteral(BRIVASTO_SOURCE_DIR) + "/../shared/data/" + nome;
    return QFileInfo::exists(p) ? QFileInfo(p).absoluteFilePath() : QString();
}

QByteArray LeggiFile(const QString& percorso) {
    QFile f(percorso);
    // A file that cannot be opened gives the same empty bytes as an empty one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool ScriviFile(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short write counts as failure, as does write's -1.
    return f.write(dati) == dati.size();
}

}  // namespace testsupport
