/*
 * Loads a shared library from an absolute path, resolves one export in it and calls it with a text
 * file's path.
 */
#include "platform/TLinkOstrane.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool TLinkOstrane::Carica(const QString& percorso) {
    Libera();
    if (percorso.isEmpty() || !QDir::isAbsolutePath(percorso) || !QFileInfo(percorso).isFile()) return false;
    lib_.setFileName(percorso);
    if (!lib_.load()) return false;
    invio_ = reinterpret_cast<FunzioneInvio>(lib_.resolve("SendToOstrane"));
    return true;
}

int32_t TLinkOstrane::Invia(FunzioneInvio f, const QString& fileTesto, FunzioneProgresso progresso,
                            int32_t porta) const {
    const QByteArray nome = QFile::encodeName(fileTesto);
    return f(nome.constData(), progresso, 0, porta);
}

void TLinkOstrane::Libera() {
    // Cleared before the unload, so that Funzione never hands out a pointer into an unloaded
    // library.
    invio_ = nullptr;
    if (lib_.isLoaded()) lib_.unload();
}
