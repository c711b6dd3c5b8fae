#include "core/TScaricamento.h"

#include <QEventLoop>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/FileBinario.h"

namespace {
// A status line, a header or a chunk's size line; and every line of one
// answer outside its body together: blank lines before the status, interim
// answers, the head and the trailers.
constexpr qint64 MassimaRiga = qint64(8) << 10;
constexpr qint64 MassimoFuoriCorpo = qint64(64) << 10;
const QByteArray SegnoNonTrovato = "NOT FOUND";

// The body gathered in memory (held by the caller only when it is good).
TScaricamento::TDestinazione InMemoria(QByteArray& corpo) {
    return [&corpo](const QByteArray& blocco) {
        corpo += blocco;
        return true;
    };
}

char Maiuscola(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Whether the text holds "NOT FOUND", in any case.
bool ContieneNonTrovato(const QByteArray& testo) {
    return std::search(testo.cbegin(), testo.cend(), SegnoNonTrovato.cbegin(), SegnoNonTrovato.cend(),
                       [](char x, char y) { return Maiuscola(x) == y; }) != testo.cend();
}

bool Sicuro(const QUrl& u) { return u.scheme() == QLatin1String("https"); }

bool Ammesso(const QUrl& u) {
    return u.isValid() && !u.host().isEmpty() && (Sicuro(u) || u.scheme() == QLatin1String("http"));
}

bool Rinvio(int stato) { return stato == 301 || stato == 302 || stato == 303 || stato == 307 || stato == 308; }

// A header's name: a token.
bool Token(const QByteArray& s) {
    static const QByteArray segni = "!#$%&'*+-.^_`|~";
    return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || segni.contains(c);
    });
}

// A header's value: nothing that would end it or the request.
bool ValoreAmmesso(const QByteArray& s) { return !s.contains('\r') && !s.contains('\n') && !s.contains('\0'); }
}  // namespace

// One transfer: its requests (one for each redirect followed), each on a
// connection of its own that the server closes, and the answer's body handed
// on block by block as the socket receives it.
struct TScaricamento::TTrasferimento {
    TScaricamento& rete;
    const bool cercaNonTrovato;
    const TDestinazione& scrivi;
    const qint64 massimoByte;

    // How the body of the answer ends.
    enum TFine { ConLunghezza, APezzi, AllaChiusura };
    // What comes next on the connection.
    enum TFase { RigaStato, Testa, Dati, MisuraPezzo, FinePezzo, Coda, Fatto };

    QEventLoop attesa;
    QTimer guardia;
    std::unique_ptr<QTcpSocket> socket;
    bool finito = false;  // of this request
    TFase fase = RigaStato;
    TFine fine = AllaChiusura;
    int stato = 0;
    qint64 annunciata = -1, restanti = 0;
    qint64 fuoriCorpo = 0;  // bytes of the lines outside the body
    bool pezzi = false;
    QByteArray posizione;
    TIntestazioni campi;  // of the head being read: lower-case names, folded lines joined
    bool chiuso = false;    // the server closed; what the socket holds is still to take
    bool ripresa = false;   // the rest is taken once the events have run

    bool scaduto = false, iniziato = false, troppo = false, nonScritto = false, nonTrovato = false;
    QString motivo;  // a failed connection or an answer out of form
    qint64 ricevuti = 0;
    QByteArray coda;  // the last bytes, for a "NOT FOUND" across two blocks

    TTrasferimento(TScaricamento& r, bool nonTrovato, const TDestinazione& s, qint64 massimo)
        : rete(r), cercaNonTrovato(nonTrovato), scrivi(s), massimoByte(massimo) {
        guardia.setSingleShot(true);
        guardia.setInterval(rete.SilenzioMassimoMs);
        QObject::connect(&guardia, &QTimer::timeout, &attesa, [this] {
            scaduto = true;
            Ferma();
        });
    }

    void Ferma() {
        finito = true;
        if (socket) socket->abort();
        attesa.quit();
    }
    void Fallisci(const QString& m) {
        if (motivo.isEmpty()) motivo = m;
        Ferma();
    }
    bool Oltre(qint64 n) const { return massimoByte >= 0 && n > massimoByte; }
    // A redirect to follow: its status and where it points.
    bool Rinviata() const { return Rinvio(stato) && !posizione.isEmpty() && motivo.isEmpty(); }

    void Misura(qint64 blocco) {
        qint64 tenuto = socket->bytesAvailable() + blocco;
        if (const auto* s = qobject_cast<const QSslSocket*>(socket.get())) tenuto += s->encryptedBytesAvailable();
        rete.tenutoMassimo_ = std::max(rete.tenutoMassimo_, tenuto);
    }

    void Passo(const QUrl& url, const QByteArray& metodo, const QByteArray& corpo, const TIntestazioni& intestazioni) {
        finito = false;
        fase = RigaStato;
        fine = AllaChiusura;
        stato = 0;
        annunciata = -1;
        restanti = fuoriCorpo = 0;
        pezzi = chiuso = ripresa = false;
        posizione.clear();
        campi.clear();
        socket.reset();
        if (!Ammesso(url)) return Fallisci(QStringLiteral("Indirizzo non valido: ") + url.toString());
        const bool sicuro = Sicuro(url);
        // An http address goes to an HTTP proxy whole; anything else through the socket's proxy.
        const bool inoltro = !sicuro && rete.Proxy.type() == QNetworkProxy::HttpProxy;
        QByteArray richiesta;
        if (!Richiesta(url, inoltro, metodo, corpo, intestazioni, richiesta))
            return Fallisci(QStringLiteral("Richiesta non valida"));
        QSslSocket* ssl = sicuro ? new QSslSocket : nullptr;
        socket.reset(ssl ? ssl : new QTcpSocket);
        QTcpSocket* s = socket.get();
        s->setReadBufferSize(BufferRisposta);
        s->setProxy(inoltro ? QNetworkProxy(QNetworkProxy::NoProxy) : rete.Proxy);
        const auto invia = [this, s, richiesta] {
            if (!finito) s->write(richiesta);
        };
        if (ssl)
            QObject::connect(ssl, &QSslSocket::encrypted, s, invia);
        else
            QObject::connect(s, &QTcpSocket::connected, s, invia);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this] {
            if (!finito && !ripresa) Leggi();
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, [this] {
            chiuso = true;
            if (!finito && !ripresa) Leggi();
        });
        QObject::connect(s, &QTcpSocket::errorOccurred, s, [this, s](QAbstractSocket::SocketError e) {
            // A close is an end for a body that runs to it; the disconnection tells.
            if (!finito && e != QAbstractSocket::RemoteHostClosedError) Fallisci(s->errorString());
        });
        // Armed before the first byte: a server that accepts and never answers ends here too.
        guardia.start();
        const quint16 porta = quint16(url.port(sicuro ? 443 : 80));
        if (ssl) {
            QSslConfiguration c = QSslConfiguration::defaultConfiguration();
            if (!rete.CertificatiFidati.isEmpty()) c.setCaCertificates(c.caCertificates() + rete.CertificatiFidati);
            ssl->setSslConfiguration(c);
            ssl->connectToHostEncrypted(url.host(), porta);
        } else if (inoltro) {
            s->connectToHost(rete.Proxy.hostName(), rete.Proxy.port());
        } else {
            s->connectToHost(url.host(), porta);
        }
        if (!finito) attesa.exec();
        guardia.stop();
    }

    static bool Richiesta(const QUrl& url, bool inoltro, const QByteArray& metodo, const QByteArray& corpo,
                          const TIntestazioni& intestazioni, QByteArray& testo) {
        // The path always begins with "/" ("http://host?x" asks for "/?x").
        QByteArray bersaglio = url.path(QUrl::FullyEncoded).toLatin1();
        if (!bersaglio.startsWith('/')) bersaglio.prepend('/');
        if (url.hasQuery()) bersaglio += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        if (inoltro)
            bersaglio.prepend(url.scheme().toLatin1() + "://" +
                              url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toLatin1());
        TIntestazioni campi = {{"Host", url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toLatin1()},
                               {"Accept", "text/html, */*"},
                               {"User-Agent", "Mozilla/5.0"},
                               {"Connection", "close"}};
        const bool conCorpo = metodo == "POST";
        if (conCorpo) campi.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
        for (const auto& [nome, valore] : intestazioni) {
            if (!Token(nome) || !ValoreAmmesso(valore) || nome.compare("Content-Length", Qt::CaseInsensitive) == 0)
                return false;
            const auto stesso = std::find_if(campi.begin(), campi.end(),
                                             [&](const auto& c) { return c.first.compare(nome, Qt::CaseInsensitive) == 0; });
            if (stesso != campi.end())
                stesso->second = valore;
            else
                campi.append(qMakePair(nome, valore));
        }
        if (conCorpo) campi.append(qMakePair(QByteArray("Content-Length"), QByteArray::number(corpo.size())));
        testo = metodo + ' ' + bersaglio + " HTTP/1.1\r\n";
        for (const auto& [nome, valore] : campi) testo += nome + ": " + valore + "\r\n";
        testo += "\r\n";
        if (conCorpo) testo += corpo;
        return true;
    }

    // What the socket holds, taken as far as it goes but at most PassiPerGiro
    // lines and blocks before the events run; then the end of a closed answer.
    void Leggi() {
        ripresa = false;
        for (int passi = 0; !finito; ++passi) {
            if (passi == PassiPerGiro) {
                ripresa = true;
                QMetaObject::invokeMethod(socket.get(), [this] { if (!finito) Leggi(); }, Qt::QueuedConnection);
                return;
            }
            if (!Avanza()) break;
        }
        if (!finito && chiuso) Chiuso();
    }

    // One line or one block of the body; false when nothing more can be taken now.
    bool Avanza() {
        if (fase == Fatto) {
            Ferma();
            return false;
        }
        if (fase == Dati) return Prendi();
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > MassimaRiga) Fallisci(QStringLiteral("Risposta non valida"));
            return false;
        }
        const QByteArray letta = socket->readLine(MassimaRiga + 1);
        Misura(letta.size());
        const bool fuori = fase == RigaStato || fase == Testa || fase == Coda;
        if (fuori) fuoriCorpo += letta.size();
        if (!letta.endsWith('\n') || (fuori && fuoriCorpo > MassimoFuoriCorpo)) {
            Fallisci(QStringLiteral("Risposta non valida"));
            return false;
        }
        Riga(letta.endsWith("\r\n") ? letta.chopped(2) : letta.chopped(1));
        return !finito;
    }

    void Riga(const QByteArray& riga) {
        const QString nonValida = QStringLiteral("Risposta non valida");
        switch (fase) {
        case RigaStato: {
            if (riga.trimmed().isEmpty()) return;  // a blank line before the status is allowed
            const QList<QByteArray> parti = riga.trimmed().split(' ');
            bool ok = false;
            stato = parti.value(1).toInt(&ok);
            if (!riga.trimmed().startsWith("HTTP/1.") || !ok || stato < 100 || stato > 999) return Fallisci(nonValida);
            campi.clear();
            fase = Testa;
            return;
        }
        case Testa: {
            if (riga.isEmpty()) return FineTesta();
            // A folded line goes on the one before, joined by a space.
            if (riga.startsWith(' ') || riga.startsWith('\t')) {
                if (campi.isEmpty()) return Fallisci(nonValida);
                campi.last().second = (campi.last().second + ' ' + riga.trimmed()).trimmed();
                return;
            }
            const qsizetype dp = riga.indexOf(':');
            if (dp <= 0) return Fallisci(nonValida);
            campi.append(qMakePair(riga.left(dp).trimmed().toLower(), riga.mid(dp + 1).trimmed()));
            return;
        }
        case MisuraPezzo: {
            bool ok = false;
            const qint64 n = riga.split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok || n < 0) return Fallisci(nonValida);
            restanti = n;
            fase = n > 0 ? Dati : Coda;
            return;
        }
        case FinePezzo:
            if (!riga.trimmed().isEmpty()) return Fallisci(nonValida);
            fase = MisuraPezzo;
            return;
        case Coda:
            if (riga.trimmed().isEmpty()) fase = Fatto;  // else a trailer, not used
            return;
        case Dati:
        case Fatto:
            return;
        }
    }

    // The head of the final answer read: how its body ends.
    bool Intestazioni() {
        QList<QByteArray> codifiche;
        bool codificata = false;
        for (const auto& [nome, valore] : campi) {
            if (nome == "content-length") {
                bool ok = false;
                const qint64 n = valore.toLongLong(&ok);
                if (!ok || n < 0 || (annunciata >= 0 && n != annunciata)) return false;
                annunciata = n;
            } else if (nome == "transfer-encoding") {
                codificata = true;
                for (const QByteArray& c : valore.toLower().split(',')) codifiche << c.trimmed();
            } else if (nome == "location") {
                posizione = valore;
            }
        }
        pezzi = !codifiche.isEmpty() && codifiche.last() == "chunked";
        // Both a length and a coding: which one frames the body cannot be told.
        return !(codificata && annunciata >= 0);
    }

    void FineTesta() {
        if (stato < 200) {  // an interim answer: the real one follows
            fase = RigaStato;
            return;
        }
        if (!Intestazioni()) return Fallisci(QStringLiteral("Risposta non valida"));
        // No content, whatever the head says: an empty answer.
        if (stato == 204 || stato == 304) return Ferma();
        // A redirect is followed, and a failing status says all, without their bodies.
        if (Rinviata() || stato >= 300) return Ferma();
        if (pezzi) {
            fine = APezzi;
            annunciata = -1;
            fase = MisuraPezzo;
        } else if (annunciata >= 0) {
            fine = ConLunghezza;
            restanti = annunciata;
            fase = annunciata > 0 ? Dati : Fatto;
        } else {
            fine = AllaChiusura;
            fase = Dati;
        }
        if (Oltre(annunciata)) {
            troppo = true;
            return Ferma();
        }
        if (!iniziato) {
            iniziato = true;
            if (rete.Inizio) rete.Inizio(annunciata);
        }
    }

    // One block of the body, at most a buffer; false when the socket has
    // nothing more of it now.
    bool Prendi() {
        qint64 quanti = std::min(socket->bytesAvailable(), BufferRisposta);
        if (fine != AllaChiusura) quanti = std::min(quanti, restanti);
        if (quanti <= 0) return false;
        // Nothing past the bound is taken.
        if (Oltre(ricevuti + quanti)) {
            troppo = true;
            Ferma();
            return false;
        }
        const QByteArray blocco = socket->read(quanti);
        Misura(blocco.size());
        if (blocco.isEmpty()) return false;
        guardia.start();  // body bytes: the silence starts again
        ricevuti += blocco.size();
        restanti -= blocco.size();
        rete.bloccoMassimo_ = std::max<qint64>(rete.bloccoMassimo_, blocco.size());
        if (cercaNonTrovato && !nonTrovato) {
            const qsizetype k = SegnoNonTrovato.size() - 1;
            const QByteArray bordo = coda + blocco.left(k);
            nonTrovato = ContieneNonTrovato(bordo) || ContieneNonTrovato(blocco);
            coda = (coda + blocco.right(k)).right(k);
        }
        if (!scrivi(blocco)) {
            nonScritto = true;
            Ferma();
            return false;
        }
        if (rete.Blocco) rete.Blocco(ricevuti, annunciata);
        if (fine != AllaChiusura && restanti == 0) fase = fine == APezzi ? FinePezzo : Fatto;
        return !finito;
    }

    // The server closed and all it sent has been taken.
    void Chiuso() {
        if (fase == Dati && fine == AllaChiusura) return Ferma();
        Fallisci(stato == 0 && socket->error() != QAbstractSocket::RemoteHostClosedError ? socket->errorString()
                                                                                          : QStringLiteral("Risposta incompleta"));
    }
};

TScaricamento::TScaricamento() = default;
TScaricamento::~TScaricamento() = default;

int PercentualeScaricata(qint64 ricevuti, qint64 totale) {
    if (totale <= 0) return 0;
    return int(std::lround(double(ricevuti) * 100.0 / double(totale)));
}

void TScaricamento::Annulla() {
    annullata_ = true;
    if (corrente_) corrente_->Ferma();
}

TScaricamento::TEsito TScaricamento::Scarica(const QString& url, QByteArray& dati, QString* errore,
                                             qint64 massimoByte, TContenuto contenuto) {
    QByteArray corpo;
    const TEsito esito = Scarica(url, InMemoria(corpo), errore, massimoByte, contenuto);
    if (esito == Riuscito) dati = corpo;
    return esito;
}

TScaricamento::TEsito TScaricamento::ScaricaSuFile(const QString& url, const QString& nomeFile, QString* errore,
                                                   qint64 massimoByte, TContenuto contenuto, TConserva conserva) {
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
    const TEsito esito = Scarica(url, scrivi, errore, massimoByte, contenuto);
    const bool tieni = esito == Riuscito || (esito == Respinto && conserva == AncheRespinto);
    QString motivo;
    if (ConfermaSalvataggio(file, tieni, &motivo)) return esito;
    // The disk's own reason for a file that could not be written.
    if ((tieni || nonScritto) && errore)
        *errore = motivo.isEmpty() ? QStringLiteral("Impossibile salvare il file") : motivo;
    return tieni ? Fallito : esito;
}

TScaricamento::TEsito TScaricamento::Scarica(const QString& url, const TDestinazione& scrivi, QString* errore,
                                             qint64 massimoByte, TContenuto contenuto) {
    return Esegui("GET", url, {}, {}, contenuto == CercaNonTrovato, scrivi, errore, massimoByte);
}

TScaricamento::TEsito TScaricamento::Invia(const QString& url, const QByteArray& corpo,
                                           const TIntestazioni& intestazioni, QByteArray& risposta,
                                           qint64 massimoByte, QString* errore) {
    QByteArray ricevuta;
    const TEsito esito = Esegui("POST", url, corpo, intestazioni, false, InMemoria(ricevuta), errore, massimoByte);
    if (esito == Riuscito) risposta = ricevuta;
    return esito;
}

TScaricamento::TEsito TScaricamento::Esegui(QByteArray metodo, const QString& indirizzo, QByteArray corpo,
                                            const TIntestazioni& intestazioni, bool cercaNonTrovato,
                                            const TDestinazione& scrivi, QString* errore, qint64 massimoByte) {
    annullata_ = false;
    bloccoMassimo_ = tenutoMassimo_ = 0;
    TTrasferimento t(*this, cercaNonTrovato, scrivi, massimoByte);
    corrente_ = &t;
    QUrl url(indirizzo);
    for (int rinvii = 0;; ++rinvii) {
        t.Passo(url, metodo, corpo, intestazioni);
        if (annullata_ || t.scaduto || !t.Rinviata()) break;
        const QUrl dopo = url.resolved(QUrl::fromEncoded(t.posizione));
        // Not followed: the redirect's status is the answer.
        if (rinvii == MassimoRinvii || !Ammesso(dopo) || (Sicuro(url) && !Sicuro(dopo))) break;
        // A 301, 302 or 303 is followed with a GET, a 307 or 308 with the same request.
        if (t.stato != 307 && t.stato != 308) {
            metodo = "GET";
            corpo.clear();
        }
        url = dopo;
    }
    corrente_ = nullptr;
    t.socket.reset();

    const int stato = t.stato;
    QString motivo;
    TEsito esito = Fallito;
    if (annullata_) {
        esito = Annullato;
    } else if (t.scaduto) {
        esito = Scaduto;
        motivo = QString::fromUtf8(MessaggioServerNonRaggiungibile);
    } else if (t.troppo) {
        motivo = QStringLiteral("Risposta troppo grande");
    } else if (t.nonScritto) {
        motivo = QStringLiteral("Impossibile salvare il file");
    } else if (!t.motivo.isEmpty()) {
        motivo = t.motivo;
    } else if ((stato < 200 || stato >= 300) && stato != 304) {
        motivo = QStringLiteral("HTTP %1").arg(stato);
    } else if (t.ricevuti == 0) {
        esito = Respinto;
        motivo = QStringLiteral("Risposta vuota");
    } else if (t.nonTrovato) {
        esito = Respinto;
        motivo = QStringLiteral("File non trovato");
    } else {
        esito = Riuscito;
    }
    if (errore) *errore = motivo;
    return esito;
}
