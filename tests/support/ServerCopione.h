// A raw HTTP server on 127.0.0.1 that answers every request with a script of
// bytes, for answers no real server library would send: each step goes out
// whole or a few bytes at a time with a pause after each send, once or (the
// last step) over and over until the client leaves. A thread of its own with
// blocking sockets, so the program's event loop does not pace it. Each
// connection lasts at most Durata; the server then closes it.
#pragma once
#include <poll.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "SocketProva.h"

struct TPassoCopione {
    QByteArray Dati;
    int PausaMs = 0;      // after each send
    int Pezzo = 0;        // bytes a send; 0 the whole step at once
    bool Ripeti = false;  // over and over: the last step
};

class TServerCopione {
public:
    // tieniAperta: after the script the connection stays open, silent.
    explicit TServerCopione(QList<TPassoCopione> copione, bool tieniAperta = false,
                            std::chrono::milliseconds durata = std::chrono::seconds(8))
        : copione_(std::move(copione)), tieniAperta_(tieniAperta), durata_(durata) {
        ascolto_ = testsupport::AscoltoLocale(porta_);
        if (!porta_) return;
        filo_ = std::thread([this] { Servi(); });
    }
    ~TServerCopione() {
        fine_ = true;
        ::shutdown(ascolto_, SHUT_RDWR);
        ::close(ascolto_);
        {
            std::lock_guard<std::mutex> l(mutex_);
            if (cliente_ >= 0) ::shutdown(cliente_, SHUT_RDWR);
        }
        if (filo_.joinable()) filo_.join();
    }
    bool Pronto() const { return porta_ != 0; }
    quint16 Porta() const { return porta_; }
    QString Url(const QString& percorso) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(porta_).arg(percorso);
    }
    // The heads of the requests received, in order, each line with its CRLF.
    QList<QByteArray> Richieste() const {
        std::lock_guard<std::mutex> l(mutex_);
        return richieste_;
    }

private:
    using Orologio = std::chrono::steady_clock;

    // Waits up to ms for the client; false when it has left.
    static bool Attendi(int s, int ms) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return true;
        char b[4096];
        return ::recv(s, b, sizeof b, MSG_DONTWAIT) > 0;
    }
    void Servi() {
        while (!fine_) {
            const int s = ::accept4(ascolto_, nullptr, nullptr, SOCK_CLOEXEC);
            if (s < 0) return;
            const auto scadenza = Orologio::now() + durata_;
            const QByteArray richiesta = testsupport::LeggiRichiesta(s, 2);
            {
                std::lock_guard<std::mutex> l(mutex_);
                cliente_ = s;
                richieste_ << richiesta.left(richiesta.indexOf("\r\n\r\n") + 2);
            }
            const auto aperta = [&] { return !fine_ && Orologio::now() < scadenza; };
            bool presente = true;
            for (const TPassoCopione& p : copione_) {
                do {
                    const qsizetype pezzo = p.Pezzo > 0 ? p.Pezzo : p.Dati.size();
                    for (qsizetype i = 0; presente && aperta() && i < p.Dati.size(); i += pezzo) {
                        const qsizetype n = std::min(pezzo, p.Dati.size() - i);
                        presente = ::send(s, p.Dati.constData() + i, size_t(n), MSG_NOSIGNAL) == n;
                        if (presente && p.PausaMs > 0) presente = Attendi(s, p.PausaMs);
                    }
                } while (p.Ripeti && presente && aperta());
            }
            while (tieniAperta_ && presente && aperta()) presente = Attendi(s, 20);
            std::lock_guard<std::mutex> l(mutex_);
            cliente_ = -1;
            ::shutdown(s, SHUT_WR);
            ::close(s);
        }
    }
    QList<TPassoCopione> copione_;
    bool tieniAperta_;
    std::chrono::milliseconds durata_;
    int ascolto_ = -1;
    quint16 porta_ = 0;
    std::atomic<bool> fine_{false};
    mutable std::mutex mutex_;  // over cliente_ and richieste_
    int cliente_ = -1;
    QList<QByteArray> richieste_;
    std::thread filo_;
};
