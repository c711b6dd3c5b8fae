/*
 * Passes addresses with an admitted scheme on to the registered opener, and reduces the outcome of
 * a download to true or false, with a message for a timeout or a failure.
 */
#include "core/ServiziWeb.h"

#include <QUrl>

#include "core/Messaggi.h"
#include "core/TApriEsterno.h"
#include "core/TScaricamento.h"

bool ApriUrl(const QString& Url) {
    const QUrl u = QUrl::fromUserInput(Url.trimmed());
    const QString schema = u.scheme().toLower();
    if (!u.isValid() || (schema != "http" && schema != "https" && schema != "mailto")) return false;
    return ApriEsternamente(u);
}

bool ScaricaFile(TScaricamento& Client, const QString& Url, const QString& NomeFile) {
    QString errore;
    switch (Client.ScaricaSuFile(Url, NomeFile, &errore, -1, TScaricamento::CercaNonTrovato,
                                 TScaricamento::AncheRespinto)) {
    case TScaricamento::Riuscito:
        return true;
    case TScaricamento::Respinto:  // kept as written
    case TScaricamento::Annullato:
        return false;
    case TScaricamento::Scaduto:
    case TScaricamento::Fallito:
        break;
    }
    MostraMessaggio(errore, mtErrore, mbOK);
    return false;
}
