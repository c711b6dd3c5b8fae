// A plain HTTP server on 127.0.0.1 that sends a body of zeros as fast as the
// loopback takes it, from a thread of its own (so the program's event loop
// does not pace it) with blocking writes (so its own memory stays small).
// One GET at a time; bounded in size (the body) and in time (each write
// waits at most 10 seconds, the whole answer at most Durata). The body goes
// with its length, without one (it ends at the close) or in chunks.
#pragma once
#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <thread>

#include "../support/SocketProva.h"

class TServerVeloce {
public:
    enum TForma { ConLunghezza, AllaChiusura, APezzi };
    TServerVeloce(qint64 corpo, TForma forma, std::chrono::seconds durata = std::chrono::seconds(60))
        : corpo_(corpo), forma_(forma), durata_(durata) {
        ascolto_ = testsupport::AscoltoLocale(porta_);
        if (!porta_) return;
        filo_ = std::thread([this] { Servi(); });
    }
    ~TServerVeloce() {
        fine_ = true;
        ::shutdown(ascolto_, SHUT_RDWR);
        ::close(ascolto_);
        if (filo_.joinable()) filo_.join();
    }
    bool Pronto() const { return porta_ != 0; }
    QString Url(const QString& percorso) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(porta_).arg(percorso); }
    // Body bytes the last answer sent.
    qint64 Inviati() const { return inviati_; }

private:
    void Servi() {
        while (!fine_) {
            const int s = ::accept4(ascolto_, nullptr, nullptr, SOCK_CLOEXEC);
            if (s < 0) return;
            testsupport::LeggiRichiesta(s, 10);
            QByteArray testa = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
            if (forma_ == ConLunghezza) testa += "Content-Length: " + QByteArray::number(corpo_) + "\r\n";
            if (forma_ == APezzi) testa += "Transfer-Encoding: chunked\r\n";
            testa += "\r\n";
            inviati_ = 0;
            bool ok = ::send(s, testa.constData(), size_t(testa.size()), MSG_NOSIGNAL) == testa.size();
            static const QByteArray zeri(256 * 1024, '\0');
            const auto scadenza = std::chrono::steady_clock::now() + durata_;
            const auto invia = [s](const QByteArray& b) {
                return ::send(s, b.constData(), size_t(b.size()), MSG_NOSIGNAL) == b.size();
            };
            while (ok && !fine_ && inviati_ < corpo_ && std::chrono::steady_clock::now() < scadenza) {
                const qint64 quanti = std::min<qint64>(zeri.size(), corpo_ - inviati_);
                if (forma_ == APezzi) {
                    ok = invia(QByteArray::number(quanti, 16) + "\r\n") && invia(zeri.left(quanti)) && invia("\r\n");
                    if (ok) inviati_ += quanti;
                    continue;
                }
                const ssize_t n = ::send(s, zeri.constData(), size_t(quanti), MSG_NOSIGNAL);
                ok = n > 0;
                if (ok) inviati_ += n;
            }
            if (ok && forma_ == APezzi) invia("0\r\n\r\n");
            ::shutdown(s, SHUT_WR);
            ::close(s);
        }
    }
    qint64 corpo_;
    TForma forma_;
    std::chrono::seconds durata_;
    int ascolto_ = -1;
    quint16 porta_ = 0;
    std::atomic<bool> fine_{false};
    std::atomic<qint64> inviati_{0};
    std::thread filo_;
};
