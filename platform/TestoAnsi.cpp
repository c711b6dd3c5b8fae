#include "platform/TestoAnsi.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString DaAnsi(const char* dati, qsizetype n) {
    // Decoders keep state between calls, so each call gets its own.
    QStringDecoder dec("windows-1252");
    return dec.decode(QByteArrayView(dati, n));
}

QByteArray InAnsi(const QString& testo) {
    QStringEncoder enc("windows-1252");
    return enc.encode(testo);
}
