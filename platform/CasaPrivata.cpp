/*
 * The path is made absolute before it goes into the environment, so a later change of the working
 * directory cannot move the folders derived from it.
 */
#include "platform/CasaPrivata.h"

#include <QDir>

void UsaCasaPrivata(const QString& cartella) {
    const QByteArray h = QDir(cartella).absolutePath().toLocal8Bit();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", h + "/Documents");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(QString::fromLocal8Bit(h) + "/Documents");
}
