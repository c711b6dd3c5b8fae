#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>

#include <cerrno>
#include <chrono>
#include <thread>
#include <cstring>

#include "core/AggiornamentoArchivio.h"
#include "core/ServiziWeb.h"
#include "core/TArchivio.h"
#include "core/TScaricamento.h"
#include "core/TApriEsterno.h"
#include "core/TRegistroMessaggi.h"
#include "support/DiscoPieno.h"
#include "support/TestSupport.h"
#include "ui/ServerVeloce.h"

namespace {

// A tiny HTTP server on 127.0.0.1: each path gives a fixed reply.
class ServerProva : public QObject {
public:
    QMap<QString, QByteArray> risposte;
    ServerProva() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                auto richiesta = std::make_shared<QByteArray>();
                connect(s, &QTcpSocket::readyRead, s, [this, s, richiesta] {
                    richiesta->append(s->readAll());
                    if (!richiesta->contains("\r\n\r\n")) return;
                    const QString percorso = QString::fromLatin1(richiesta->split(' ').value(1));
                    s->write(risposte.value(percorso, Risposta(404, "Not Found", "missing")));
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 Porta() const { return server_.serverPort(); }
    QString Url(const QString& percorso) const { return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(percorso); }
    static QByteArray Risposta(int stato, const char* motivo, const QByteArray& corpo) {
        return QByteArray("HTTP/1.1 ") + QByteArray::number(stato) + " " + motivo +
               "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\nContent-Length: " +
               QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo;
    }

private:
    QTcpServer server_;
};

}  // namespace

TEST(ScaricaFile, RisposteEdErrori) {
    ServerProva srv;
    const QByteArray archivio(70000, 'a');
    srv.risposte["/archivio.zip"] = ServerProva::Risposta(200, "OK", archivio);
    srv.risposte["/nf"] = ServerProva::Risposta(200, "OK", "<html>The page was not Found</html>");
    srv.risposte["/vuoto"] = ServerProva::Risposta(200, "OK", "");
    srv.risposte["/errore"] = ServerProva::Risposta(500, "Internal Server Error", "guasto");
    TScaricamento rete;
    const QString cartella = testsupport::NuovaCartella();

    struct Caso {
        const char* percorso;
        bool riuscito;
        bool messaggio;
        bool fileRimane;  // the file holds the reply
    };
    const Caso casi[] = {
        {"/archivio.zip", true, false, true},
        {"/nf", false, false, true},        // "not found" in any case
        {"/vuoto", false, false, true},
        {"/errore", false, true, false},    // an HTTP error status, whatever the body
        {"/manca", false, true, false},     // 404
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.percorso);
        TRegistroMessaggi messaggi;
        const QString nome = cartella + c.percorso + ".dat";
        EXPECT_EQ(ScaricaFile(rete, srv.Url(c.percorso), nome), c.riuscito);
        EXPECT_EQ(!messaggi.Messaggi.isEmpty(), c.messaggio);
        EXPECT_EQ(QFileInfo::exists(nome), c.fileRimane);
    }
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/archivio.zip.dat"), archivio);

    // A failed download leaves the previous file whole.
    TRegistroMessaggi messaggi;
    const QString esistente = cartella + "/esistente.dat";
    ASSERT_TRUE(testsupport::ScriviFile(esistente, "vecchio"));
    EXPECT_FALSE(ScaricaFile(rete, srv.Url("/errore"), esistente));
    EXPECT_EQ(testsupport::LeggiFile(esistente), "vecchio");

    // Nobody listening, and a file that cannot be created.
    QTcpServer chiuso;
    chiuso.listen(QHostAddress::LocalHost, 0);
    const quint16 porta = chiuso.serverPort();
    chiuso.close();
    EXPECT_FALSE(ScaricaFile(rete, QString("http://127.0.0.1:%1/x").arg(porta), cartella + "/rifiutato.dat"));
    EXPECT_FALSE(QFileInfo::exists(cartella + "/rifiutato.dat"));
    EXPECT_FALSE(ScaricaFile(rete, srv.Url("/archivio.zip"), cartella + "/non/esiste.dat"));
    EXPECT_EQ(messaggi.Messaggi.size(), 3);
}

// Through an HTTP proxy an http address goes to the proxy whole.
TEST(ScaricaFile, AttraversoIlProxy) {
    ServerProva proxy;
    proxy.risposte["http://archivi.prova/archivio.zip"] = ServerProva::Risposta(200, "OK", "archivio");
    TScaricamento rete;
    rete.Proxy = QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.Porta());
    const QString nome = testsupport::NuovaCartella() + "/archivio.zip";
    TRegistroMessaggi messaggi;
    EXPECT_TRUE(ScaricaFile(rete, "http://archivi.prova/archivio.zip", nome));
    EXPECT_EQ(testsupport::LeggiFile(nome), "archivio");
    EXPECT_TRUE(messaggi.Messaggi.isEmpty());
}

// From a server faster than the disk (each block taken no faster than
// 300 MB/s) the file arrives whole, streamed: the download holds at no time
// more than twice its buffer of the answer.
TEST(ScaricaFile, ServerVeloceMemoriaLimitata) {
    constexpr qint64 MB = qint64(1) << 20;
    TServerVeloce veloce(64 * MB, TServerVeloce::AllaChiusura);
    ASSERT_TRUE(veloce.Pronto());
    TScaricamento rete;
    const auto inizio = std::chrono::steady_clock::now();
    rete.Blocco = [&](qint64 fatti, qint64) {
        std::this_thread::sleep_until(inizio + std::chrono::microseconds(fatti / 300));
    };
    const QString nome = testsupport::NuovaCartella() + "/grande.bin";
    TRegistroMessaggi messaggi;
    EXPECT_TRUE(ScaricaFile(rete, veloce.Url("/grande.bin"), nome));
    EXPECT_EQ(QFileInfo(nome).size(), 64 * MB);
    EXPECT_GT(rete.BloccoMassimo(), 0);
    EXPECT_LE(rete.TenutoMassimo(), 2 * TScaricamento::BufferRisposta);
    EXPECT_TRUE(messaggi.Messaggi.isEmpty());
}

TEST(ApriUrl, SoloIndirizziWebEPosta) {
    struct Registro : TApriEsterno {
        QList<QUrl> aperti;
        bool Apri(const QUrl& u) override {
            aperti << u;
            return true;
        }
    } registro;
    EXPECT_FALSE(ApriUrl("https://www.example.com"));  // nothing registered: nothing opened
    RegistraApriEsterno(&registro);
    struct Caso {
        const char* url;
        bool aperto;
    };
    const Caso casi[] = {
        {"https://www.example.com/a?b=1", true}, {"http://example.com", true}, {"mailto:info@example.com", true},
        {"HTTP://EXAMPLE.COM", true},           {"file:///etc/passwd", false}, {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},         {"ftp://example.com/x", false}, {"", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.url);
        registro.aperti.clear();
        EXPECT_EQ(ApriUrl(c.url), c.aperto);
        EXPECT_EQ(registro.aperti.size(), c.aperto ? 1 : 0);
    }
    RegistraApriEsterno(nullptr);
}

// The download saved over an existing file on a full, a read-only and a
// blocked disk: a reply small enough to sit in the write buffer until the end.
TEST(ScaricaFile, DiscoPienoSolaLetturaOCartellaAlPosto) {
    RICHIEDE_MONTAGGIO();
    ServerProva srv;
    srv.risposte["/archivio.zip"] = ServerProva::Risposta(200, "OK", QByteArray(200, 'a'));
    TScaricamento rete;
    TRegistroMessaggi messaggi;
    const QString nome = testsupport::NuovaCartella() + "/scaricato/archivio.zip";
    testsupport::VerificaSalvataggioImpossibile(nome, [&] { return ScaricaFile(rete, srv.Url("/archivio.zip"), nome); });
}

namespace {
QString DiscoPieno() { return QString::fromLocal8Bit(std::strerror(ENOSPC)); }
}  // namespace

// A disk that fills as the download is saved, at its flush or part way
// through a write: the message gives the system's reason and no file is left.
TEST(ScaricaFile, DiscoCheSiRiempieDiceIlMotivo) {
    RICHIEDE_MONTAGGIO();
    ServerProva srv;
    TScaricamento rete;
    const struct {
        const char* nome;
        qint64 corpo, libero;
    } casi[] = {
        {"pieno, nel buffer", 200, 0},
        {"buffer scritto in parte", 12000, 8192},
        {"scrittura in parte", 70000, 8192},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString cartella = testsupport::NuovaCartella() + "/scaricato";
        ASSERT_TRUE(QDir().mkpath(cartella));
        testsupport::TMontaggio montaggio(cartella);
        ASSERT_TRUE(montaggio.Montato()) << montaggio.Motivo().toStdString();
        ASSERT_TRUE(testsupport::RiempiLasciando(cartella, c.libero));
        srv.risposte["/a"] = ServerProva::Risposta(200, "OK", QByteArray(c.corpo, 'a'));
        TRegistroMessaggi messaggi;
        EXPECT_FALSE(ScaricaFile(rete, srv.Url("/a"), cartella + "/archivio.zip"));
        EXPECT_EQ(messaggi.Testi(), QStringList{DiscoPieno()});
        EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden), QStringList{"riempimento"});
    }
}

// The archive replaced by a download on a disk that fills part way through
// the write (the small file system holds about half of it): the reason is the
// system's and the old archive stays whole.
TEST(SostituisciArchivio, DiscoCheSiRiempieDiceIlMotivo) {
    RICHIEDE_MONTAGGIO();
    const QByteArray dati = testsupport::LeggiFile(QStringLiteral(BRIVASTO_SOURCE_DIR "/data/EstrazioniSED.dat"));
    ASSERT_TRUE(ArchivioScaricatoValido(dati));
    ASSERT_GT(dati.size(), 300 * 1024);
    const QString cartella = testsupport::NuovaCartella() + "/concorsi";
    ASSERT_TRUE(QDir().mkpath(cartella));
    testsupport::TMontaggio montaggio(cartella);
    ASSERT_TRUE(montaggio.Montato()) << montaggio.Motivo().toStdString();
    const QString archivio = TArchivio::NomeFile(cartella);
    ASSERT_TRUE(testsupport::ScriviFile(archivio, "l'archivio di prima"));
    QString motivo;
    EXPECT_FALSE(SostituisciArchivio(TArchivio(), dati, cartella, &motivo));
    EXPECT_EQ(motivo, DiscoPieno());
    EXPECT_EQ(testsupport::LeggiFile(archivio), "l'archivio di prima");
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(archivio).fileName()});
}
