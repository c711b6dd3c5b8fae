#include "core/ServiziWeb.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

#include "platform/FileBinario.h"
#include "core/Messaggi.h"
#include "core/TApriEsterno.h"

bool ApriUrl(const QString& Url) {
    const QUrl u = QUrl::fromUserInput(Url.trimmed());
    const QString schema = u.scheme().toLower();
    if (!u.isValid() || (schema != "http" && schema != "https" && schema != "mailto")) return false;
    return ApriEsternamente(u);
}

bool ScaricaFile(QNetworkAccessManager& Client, const QString& Url, const QString& NomeFile, int TimeoutMs) {
    QSaveFile file(NomeFile);
    if (!file.open(QIODevice::WriteOnly)) {
        MostraMessaggio(file.errorString(), mtErrore, mbOK);
        return false;
    }
    QNetworkRequest richiesta{QUrl(Url)};
    richiesta.setTransferTimeout(TimeoutMs);
    QNetworkReply* risposta = Client.get(richiesta);
    bool scritturaFallita = false;
    QObject::connect(risposta, &QNetworkReply::readyRead, [&] {
        if (!ScriviTutto(file, risposta->readAll())) scritturaFallita = true;
    });
    QEventLoop attesa;
    QObject::connect(risposta, &QNetworkReply::finished, &attesa, &QEventLoop::quit);
    if (!risposta->isFinished()) attesa.exec(QEventLoop::ExcludeUserInputEvents);
    if (!ScriviTutto(file, risposta->readAll())) scritturaFallita = true;

    const int stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString errore;
    if (risposta->error() != QNetworkReply::NoError)
        errore = risposta->errorString();
    else if (stato >= 400)
        errore = QString("HTTP %1 %2").arg(stato).arg(risposta->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    else if (scritturaFallita)
        errore = file.errorString();
    risposta->deleteLater();
    if (!errore.isEmpty()) {
        file.cancelWriting();
        MostraMessaggio(errore, mtErrore, mbOK);
        return false;
    }
    QString motivo;
    if (!ConfermaSalvataggio(file, true, &motivo)) {
        MostraMessaggio(motivo.isEmpty() ? QStringLiteral("Impossibile salvare il file") : motivo, mtErrore, mbOK);
        return false;
    }
    QFile letto(NomeFile);
    if (!letto.open(QIODevice::ReadOnly)) return false;
    const QByteArray testo = letto.readAll();
    if (testo.toUpper().contains("NOT FOUND")) return false;
    return !testo.isEmpty();
}
