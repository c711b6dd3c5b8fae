// One HTTP(S) download into memory or a file, run on the user-interface thread with the
// events pumped (so a cancel button can be pressed), reporting each block
// received. A watchdog ends it after SilenzioMassimoMs without body bytes:
// it starts with the request and restarts only when a block of the body
// arrives, so the connection, the head and any interim answer before the
// body share one period, and so do the trailers after it. Annulla ends it at
// once. Success needs a 2xx status, a non-empty body (on the archive's road
// without "NOT FOUND"), and the announced length.
// HTTP/1.1 is spoken here on a socket of its own for each request, whose read
// buffer holds at most BufferRisposta: when the download takes the bytes
// slower than they come, the socket stops reading and TCP holds the server back.
// What the socket holds is taken at most PassiPerGiro lines or blocks at a
// time; the events run before the rest is taken.
#pragma once
#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <functional>

inline constexpr const char* MessaggioServerNonRaggiungibile = "Il Server non è raggiungibile.";

class TScaricamento : public QObject {
    Q_OBJECT
public:
    // Respinto: a whole answer with a 2xx status refused for what it holds
    // (empty, a 204 or 304 included, or "NOT FOUND" in any case when looked for).
    enum TEsito { Riuscito, Annullato, Scaduto, Fallito, Respinto };
    // Whether a body holding "NOT FOUND" in any case is refused (the archive's
    // download) or taken whole (an installer, whose bytes may hold the words).
    enum TContenuto { CercaNonTrovato, PresoIntero };
    // What ScaricaSuFile keeps: only a body that passed every check, or also a refused one.
    enum TConserva { SoloValido, AncheRespinto };
    static constexpr int SilenzioPredefinitoMs = 30000;
    // What the socket holds of a body before it is taken, and the largest
    // block taken at once.
    static constexpr qint64 BufferRisposta = qint64(1) << 20;
    // Redirects followed (never from https to http).
    static constexpr int MassimoRinvii = 50;
    // Lines and blocks of the answer taken before the events run again.
    static constexpr int PassiPerGiro = 128;

    TScaricamento();
    ~TScaricamento() override;

    int SilenzioMassimoMs = SilenzioPredefinitoMs;
    // An http address goes to an HTTP proxy as a whole; any other connection
    // is tunnelled through the proxy.
    QNetworkProxy Proxy = QNetworkProxy(QNetworkProxy::NoProxy);
    // Certificates trusted beside the system's (a test's own server).
    QList<QSslCertificate> CertificatiFidati;
    // The expected size (-1 unknown) when the transfer starts, then the bytes so far at each block.
    std::function<void(qint64 totale)> Inizio;
    std::function<void(qint64 ricevuti, qint64 totale)> Blocco;

    // Where the body goes, block by block as it arrives; false stops the transfer.
    using TDestinazione = std::function<bool(const QByteArray& blocco)>;
    using TIntestazioni = QList<QPair<QByteArray, QByteArray>>;

    // massimoByte (when not negative): a longer body fails as soon as it is
    // announced or received, and no more of it is taken.
    TEsito Scarica(const QString& url, QByteArray& dati, QString* errore = nullptr, qint64 massimoByte = -1,
                   TContenuto contenuto = CercaNonTrovato);
    TEsito Scarica(const QString& url, const TDestinazione& scrivi, QString* errore, qint64 massimoByte,
                   TContenuto contenuto = CercaNonTrovato);
    // The body streamed into a file that replaces nomeFile in one step, only
    // when the whole body arrived and passed the checks (or, with
    // AncheRespinto, failed only them); on any other failure or a cancel the
    // old file stays and no partial file is left.
    TEsito ScaricaSuFile(const QString& url, const QString& nomeFile, QString* errore, qint64 massimoByte,
                         TContenuto contenuto, TConserva conserva = SoloValido);
    // A POST of a body with its headers (the SOAP calls); the same checks but
    // "NOT FOUND", the reply bounded as a download is. Each header's name must
    // be a token and its value free of CR, LF and NUL; the Content-Length is
    // computed here, never the caller's. A request that breaks these is
    // refused ("Richiesta non valida") before anything is sent.
    TEsito Invia(const QString& url, const QByteArray& corpo, const TIntestazioni& intestazioni, QByteArray& risposta,
                 qint64 massimoByte, QString* errore = nullptr);
    void Annulla();
    bool Annullata() const { return annullata_; }
    // The largest block the last transfer took from its socket at once.
    qint64 BloccoMassimo() const { return bloccoMassimo_; }
    // The most the last transfer held of its answer at one time, gauged at
    // each read: what its socket still buffered (TLS: also the bytes not yet
    // decrypted) beside the block being taken.
    qint64 TenutoMassimo() const { return tenutoMassimo_; }

private:
    struct TTrasferimento;
    TEsito Esegui(QByteArray metodo, const QString& url, QByteArray corpo, const TIntestazioni& intestazioni,
                  bool cercaNonTrovato, const TDestinazione& scrivi, QString* errore, qint64 massimoByte);
    TTrasferimento* corrente_ = nullptr;
    bool annullata_ = false;
    qint64 bloccoMassimo_ = 0;
    qint64 tenutoMassimo_ = 0;
};

// The gauge's percentage: 0 with no total.
int PercentualeScaricata(qint64 ricevuti, qint64 totale);
