#include "core/TScaricamento.h"

#include <algorithm>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSaveFile>
#include <QTimer>
#include <cmath>

#include "platform/FileBinario.h"

namespace {
// The body gathered in memory (held by the caller only when it is good).
TScaricamento::TDestinazione InMemoria(QByteArray& corpo) {
    return [&corpo](const QByteArray& blocco) {
        corpo += blocco;
        return true;
    };
}
}  // namespace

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
    QByteArray corpo;
    const TEsito esito = Scarica(url, InMemoria(corpo), errore, massimoByte);
    if (esito == Riuscito) dati = corpo;
    return esito;
}

TScaricamento::TEsito TScaricamento::ScaricaSuFile(const QString& url, const QString& nomeFile, QString* errore,
                                                   qint64 massimoByte) {
    QSaveFile file(nomeFile);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errore) *errore = file.errorString();
        return Fallito;
    }
    bool nonScritto = false;
    const auto scrivi = [&](const QByteArray& blocco) {
        nonScritto = !ScriviTutto(file, blocco);
        return !nonScritto;
    };
    const TEsito esito = Scarica(url, scrivi, errore, massimoByte);
    QString motivo;
    if (ConfermaSalvataggio(file, esito == Riuscito, &motivo)) return esito;
    // The disk's own reason for a file that could not be written.
    if ((esito == Riuscito || nonScritto) && errore)
        *errore = motivo.isEmpty() ? QStringLiteral("Impossibile salvare il file") : motivo;
    return esito == Riuscito ? Fallito : esito;
}

TScaricamento::TEsito TScaricamento::Scarica(const QString& url, const TDestinazione& scrivi, QString* errore,
                                             qint64 massimoByte) {
    QNetworkRequest richiesta{QUrl(url)};
    Prepara(richiesta);
    client_->setProxy(Proxy);
    return Esegui(client_->get(richiesta), true, scrivi, errore, massimoByte);
}

TScaricamento::TEsito TScaricamento::Invia(const QString& url, const QByteArray& corpo,
                                           const QList<QPair<QByteArray, QByteArray>>& intestazioni,
                                           QByteArray& risposta, qint64 massimoByte, QString* errore) {
    QNetworkRequest richiesta{QUrl(url)};
    Prepara(richiesta);
    for (const auto& [nome, valore] : intestazioni) richiesta.setRawHeader(nome, valore);
    client_->setProxy(Proxy);
    QByteArray ricevuta;
    const TEsito esito = Esegui(client_->post(richiesta, corpo), false, InMemoria(ricevuta), errore, massimoByte);
    if (esito == Riuscito) risposta = ricevuta;
    return esito;
}

TScaricamento::TEsito TScaricamento::Esegui(QNetworkReply* r, bool cercaNonTrovato, const TDestinazione& scrivi,
                                            QString* errore, qint64 massimoByte) {
    annullata_ = false;
    bloccoMassimo_ = 0;
    corrente_ = r;
    r->setReadBufferSize(BufferRisposta);
    bool scaduto = false, iniziato = false, troppo = false, nonScritto = false, nonTrovato = false;
    qint64 ricevuti = 0;
    QByteArray coda;  // the last bytes, for a "NOT FOUND" across two blocks
    const QByteArray segno = "NOT FOUND";
    const auto oltre = [&](qint64 n) { return massimoByte >= 0 && n > massimoByte; };
    const auto ferma = [&](bool& motivo) {
        motivo = true;
        r->abort();
    };
    // What has arrived goes on at most a buffer at a time, whatever the
    // reply holds (without a length Qt may hand over far more at once);
    // nothing past the bound is taken.
    const auto prendi = [&] {
        while (!troppo && !nonScritto && r->isOpen() && r->bytesAvailable() > 0) {
            if (oltre(ricevuti + r->bytesAvailable())) return ferma(troppo);
            const QByteArray blocco = r->read(BufferRisposta);
            if (blocco.isEmpty()) return;
            ricevuti += blocco.size();
            bloccoMassimo_ = std::max<qint64>(bloccoMassimo_, blocco.size());
            if (cercaNonTrovato && !nonTrovato) {
                const QByteArray visto = (coda + blocco).toUpper();
                nonTrovato = visto.contains(segno);
                coda = visto.right(segno.size() - 1);
            }
            if (!scrivi(blocco)) ferma(nonScritto);
        }
    };
    connect(r, &QNetworkReply::metaDataChanged, r, [&] {
        const QVariant annunciata = r->header(QNetworkRequest::ContentLengthHeader);
        if (!troppo && annunciata.isValid() && oltre(annunciata.toLongLong())) ferma(troppo);
    });
    QTimer guardia;
    guardia.setSingleShot(true);
    guardia.setInterval(SilenzioMassimoMs);
    connect(&guardia, &QTimer::timeout, r, [&] {
        scaduto = true;
        r->abort();
    });
    connect(r, &QNetworkReply::readyRead, r, prendi);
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
    prendi();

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
    } else if (nonScritto) {
        motivo = QStringLiteral("Impossibile salvare il file");
    } else if (r->error() != QNetworkReply::NoError && stato < 300) {
        motivo = r->errorString();
    } else if (stato < 200 || stato >= 300) {
        motivo = QStringLiteral("HTTP %1").arg(stato);
    } else if (ricevuti == 0) {
        motivo = QStringLiteral("Risposta vuota");
    } else if (lunghezza.isValid() && lunghezza.toLongLong() != ricevuti) {
        motivo = QStringLiteral("Risposta incompleta");
    } else if (nonTrovato) {
        motivo = QStringLiteral("File non trovato");
    } else {
        esito = Riuscito;
    }
    r->deleteLater();
    if (errore) *errore = motivo;
    return esito;
}
