// One HTTP(S) download into memory or a file, run on the user-interface thread with the
// events pumped (so a cancel button can be pressed), reporting each block
// received. A watchdog ends it after SilenzioMassimoMs without data (silence,
// not the whole transfer); Annulla ends it at once. Success needs a 2xx
// status, a non-empty body without "NOT FOUND", and the announced length.
#pragma once
#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

class TScaricamento : public QObject {
    Q_OBJECT
public:
    enum TEsito { Riuscito, Annullato, Scaduto, Fallito };
    static constexpr int SilenzioPredefinitoMs = 30000;
    // What a reply holds of its body before it is taken: the network waits
    // for the writes, so a fast server never piles the body up in memory.
    static constexpr qint64 BufferRisposta = qint64(1) << 20;

    TScaricamento();
    ~TScaricamento() override;

    int SilenzioMassimoMs = SilenzioPredefinitoMs;
    QNetworkProxy Proxy = QNetworkProxy(QNetworkProxy::NoProxy);
    // Certificates trusted beside the system's (a test's own server).
    QList<QSslCertificate> CertificatiFidati;
    // The expected size (-1 unknown) when the transfer starts, then the bytes so far at each block.
    std::function<void(qint64 totale)> Inizio;
    std::function<void(qint64 ricevuti, qint64 totale)> Blocco;

    // Where the body goes, block by block as it arrives; false stops the transfer.
    using TDestinazione = std::function<bool(const QByteArray& blocco)>;

    // massimoByte (when not negative): a longer body fails as soon as it is
    // announced or received, and no more of it is taken.
    TEsito Scarica(const QString& url, QByteArray& dati, QString* errore = nullptr, qint64 massimoByte = -1);
    TEsito Scarica(const QString& url, const TDestinazione& scrivi, QString* errore, qint64 massimoByte);
    // The body streamed into a file that replaces nomeFile in one step, only
    // when the whole body arrived and passed the checks; on any failure or a
    // cancel the old file stays and no partial file is left.
    TEsito ScaricaSuFile(const QString& url, const QString& nomeFile, QString* errore, qint64 massimoByte);
    // A POST of a body with its headers (the SOAP calls); the same checks but
    // "NOT FOUND", the reply bounded as a download is.
    TEsito Invia(const QString& url, const QByteArray& corpo, const QList<QPair<QByteArray, QByteArray>>& intestazioni,
                 QByteArray& risposta, qint64 massimoByte, QString* errore = nullptr);
    void Annulla();
    bool Annullata() const { return annullata_; }
    // The largest block the last transfer took from its reply at once: what
    // it held of the body beside what its destination keeps.
    qint64 BloccoMassimo() const { return bloccoMassimo_; }

private:
    TEsito Esegui(QNetworkReply* r, bool cercaNonTrovato, const TDestinazione& scrivi, QString* errore,
                  qint64 massimoByte);
    void Prepara(QNetworkRequest& richiesta) const;
    QNetworkAccessManager* client_;
    QNetworkReply* corrente_ = nullptr;
    bool annullata_ = false;
    qint64 bloccoMassimo_ = 0;
};

// The gauge's percentage: 0 with no total.
int PercentualeScaricata(qint64 ricevuti, qint64 totale);
