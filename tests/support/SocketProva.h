// The plain sockets of the tests' threaded HTTP servers: a listening socket
// on 127.0.0.1 and the head of one request read with blocking calls.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <QByteArray>

namespace testsupport {
// A socket listening on 127.0.0.1 at a free port (0 when it failed).
inline int AscoltoLocale(quint16& porta) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(s, 4) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    return s;
}

// Each send and receive on s waits at most that many seconds; then the
// request's head (up to its blank line, at most 64 KiB) is read.
inline QByteArray LeggiRichiesta(int s, int secondi) {
    const timeval attesa{secondi, 0};
    ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &attesa, sizeof attesa);
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &attesa, sizeof attesa);
    QByteArray richiesta;
    char buf[4096];
    while (!richiesta.contains("\r\n\r\n") && richiesta.size() < 65536) {
        const ssize_t letti = ::recv(s, buf, sizeof buf, 0);
        if (letti <= 0) break;
        richiesta.append(buf, letti);
    }
    return richiesta;
}
}  // namespace testsupport
