// A small HTTPS server on 127.0.0.1 for the update tests, with a certificate
// made for the tests (tests/data/servizio-prova.*). Each path answers as set;
// an answer can stop after part of its body (a stalled or truncated
// transfer). Every request is recorded.
#pragma once
#include <QFile>
#include <QHash>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

#include "support/TestSupport.h"

struct TRispostaProva {
    int Stato = 200;
    QByteArray Corpo;
    qint64 Invia = -1;      // bytes of the body sent; -1 all
    bool Chiudi = true;     // close after what was sent (false: stall)
    qint64 Lunghezza = -1;  // Content-Length announced; -1 the body's, -2 none (the body ends at the close)
    QByteArray Intestazioni{};  // more header lines, each with its "\r\n"
};

struct TRichiestaProva {
    QByteArray Metodo, Percorso, Corpo;
    QHash<QByteArray, QByteArray> Intestazioni;  // lower-case names
};

class TServerProva : public QSslServer {
public:
    QHash<QByteArray, TRispostaProva> Risposte;
    QList<TRichiestaProva> Richieste;
    QSslCertificate Certificato;

    TServerProva() {
        Certificato = QSslCertificate(testsupport::LeggiFile(testsupport::CartellaFixture() + "/servizio-prova.crt"));
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(Certificato);
        c.setPrivateKey(QSslKey(testsupport::LeggiFile(testsupport::CartellaFixture() + "/servizio-prova.key"),
                                QSsl::Rsa));
        c.setPeerVerifyMode(QSslSocket::VerifyNone);
        setSslConfiguration(c);
        setHandshakeTimeout(5000);
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) Servi(s);
        });
        listen(QHostAddress::LocalHost, 0);
    }
    QString Base() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

private:
    void Servi(QTcpSocket* s) {
        auto* buffer = new QByteArray;
        connect(s, &QObject::destroyed, [buffer] { delete buffer; });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            *buffer += s->readAll();
            const qsizetype fine = buffer->indexOf("\r\n\r\n");
            if (fine < 0) return;
            TRichiestaProva r;
            const QList<QByteArray> righe = buffer->left(fine).split('\n');
            const QList<QByteArray> prima = righe.value(0).trimmed().split(' ');
            r.Metodo = prima.value(0);
            r.Percorso = prima.value(1);
            for (qsizetype i = 1; i < righe.size(); ++i) {
                const qsizetype p = righe[i].indexOf(':');
                if (p > 0) r.Intestazioni.insert(righe[i].left(p).trimmed().toLower(), righe[i].mid(p + 1).trimmed());
            }
            const qint64 lunghezza = r.Intestazioni.value("content-length", "0").toLongLong();
            if (buffer->size() - fine - 4 < lunghezza) return;
            r.Corpo = buffer->mid(fine + 4, lunghezza);
            buffer->clear();
            Richieste << r;
            const TRispostaProva risposta =
                Risposte.value(r.Percorso, TRispostaProva{404, "not found", -1, true, -1});
            const qint64 dichiarata = risposta.Lunghezza >= 0 ? risposta.Lunghezza : risposta.Corpo.size();
            QByteArray testa = "HTTP/1.1 " + QByteArray::number(risposta.Stato) + " X\r\n";
            if (risposta.Lunghezza != -2) testa += "Content-Length: " + QByteArray::number(dichiarata) + "\r\n";
            testa += "Content-Type: application/octet-stream\r\n" + risposta.Intestazioni + "\r\n";
            s->write(testa);
            s->write(risposta.Invia >= 0 ? risposta.Corpo.left(risposta.Invia) : risposta.Corpo);
            s->flush();
            if (risposta.Chiudi) s->disconnectFromHost();
        });
    }
};
