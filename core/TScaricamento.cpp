#include "core/TScaricamento.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <cmath>

TScaricamento::TScaricamento() : client_(new QNetworkAccessManager(this)) {}
TScaricamento::~TScaricamento() = default;

int PercentualeScaricata(qint64 ricevuti, qint64 totale) {
    if (totale <= 0) return 0;
    return int(std::lround(double(ricevuti) * 100.0 / double(totale)));
}

void TScaricamento::Annulla() {
    annullata_ = true;
    if (corrente_) corrente_->abort();
}

void TScaricamento::Prepara(QNetworkRequest& richiesta) const {
    richiesta.setRawHeader("Accept", "text/html, */*");
    richiesta.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!CertificatiFidati.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        QList<QSslCertificate> ca = ssl.caCertificates();
        ca += CertificatiFidati;
        ssl.setCaCertificates(ca);
        richiesta.setSslConfiguration(ssl);
    }
}

TScaricamento::TEsito TScaricamento::Scarica(const QString& url, QByteArray& dati, QString* errore,
                                             qint64 massimoByte) {
    QNetworkRequest richiesta{QUrl(url)};
    Prepara(richiesta);
    client_->setProxy(Proxy);
    return Esegui(client_->get(richiesta), true, dati, errore, massimoByte);
}

TScaricamento::TEsito TScaricamento::Invia(const QString& url, const QByteArray& corpo,
                                           const QList<QPair<QByteArray, QByteArray>>& intestazioni,
                                           QByteArray& risposta, QString* errore) {
    QNetworkRequest richiesta{QUrl(url)};
    Prepara(richiesta);
    for (const auto& [nome, valore] : intestazioni) richiesta.setRawHeader(nome, valore);
    client_->setProxy(Proxy);
    return Esegui(client_->post(richiesta, corpo), false, risposta, errore, -1);
}

TScaricamento::TEsito TScaricamento::Esegui(QNetworkReply* r, bool cercaNonTrovato, QByteArray& dati, QString* errore,
                                            qint64 massimoByte) {
    annullata_ = false;
    corrente_ = r;
    bool scaduto = false, iniziato = false, troppo = false;
    QByteArray ricevuti;
    const auto oltre = [&](qint64 n) { return massimoByte >= 0 && n > massimoByte; };
    const auto rifiuta = [&] {
        troppo = true;
        ricevuti.clear();
        r->abort();
    };
    connect(r, &QNetworkReply::metaDataChanged, r, [&] {
        const QVariant annunciata = r->header(QNetworkRequest::ContentLengthHeader);
        if (!troppo && annunciata.isValid() && oltre(annunciata.toLongLong())) rifiuta();
    });
    QTimer guardia;
    guardia.setSingleShot(true);
    guardia.setInterval(SilenzioMassimoMs);
    connect(&guardia, &QTimer::timeout, r, [&] {
        scaduto = true;
        r->abort();
    });
    connect(r, &QNetworkReply::readyRead, r, [&] {
        if (troppo || !r->isOpen()) return;
        if (oltre(ricevuti.size() + r->bytesAvailable())) return rifiuta();
        ricevuti += r->readAll();
    });
    connect(r, &QNetworkReply::downloadProgress, r, [&](qint64 fatti, qint64 totale) {
        guardia.stop();
        if (!iniziato) {
            iniziato = true;
            if (Inizio) Inizio(totale);
        }
        if (Blocco) Blocco(fatti, totale);
        if (!annullata_ && !r->isFinished()) guardia.start();
    });
    QEventLoop attesa;
    connect(r, &QNetworkReply::finished, &attesa, &QEventLoop::quit);
    guardia.start();
    if (!r->isFinished()) attesa.exec();
    guardia.stop();
    corrente_ = nullptr;
    if (!troppo && r->isOpen()) {
        if (oltre(ricevuti.size() + r->bytesAvailable())) rifiuta();
        else ricevuti += r->readAll();
    }

    const int stato = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant lunghezza = r->header(QNetworkRequest::ContentLengthHeader);
    QString motivo;
    TEsito esito = Fallito;
    if (annullata_) {
        esito = Annullato;
    } else if (scaduto) {
        esito = Scaduto;
    } else if (troppo) {
        motivo = QStringLiteral("Risposta troppo grande");
    } else if (r->error() != QNetworkReply::NoError && stato < 300) {
        motivo = r->errorString();
    } else if (stato < 200 || stato >= 300) {
        motivo = QStringLiteral("HTTP %1").arg(stato);
    } else if (ricevuti.isEmpty()) {
        motivo = QStringLiteral("Risposta vuota");
    } else if (lunghezza.isValid() && lunghezza.toLongLong() != ricevuti.size()) {
        motivo = QStringLiteral("Risposta incompleta");
    } else if (cercaNonTrovato && ricevuti.toUpper().contains("NOT FOUND")) {
        motivo = QStringLiteral("File non trovato");
    } else {
        esito = Riuscito;
        dati = ricevuti;
    }
    r->deleteLater();
    if (errore) *errore = motivo;
    return esito;
}
