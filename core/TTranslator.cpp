#include "core/TTranslator.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "core/Globali.h"
#include "platform/TestoAnsi.h"

namespace {
// Lower case of the letters A to Z only, as the first line is compared.
QString MinuscoleAZ(const QString& s) {
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return r;
}
}  // namespace

TTranslator::TTranslator(const QString& NomeFile) {
    if (QFile::exists(NomeFile)) Carica(NomeFile);
}

void TTranslator::Carica(const QString& nomeFile) {
    QFile f(nomeFile);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray dati = f.readAll();
    if (f.error() != QFileDevice::NoError) return;

    // Lines end with CR LF, LF or CR; a final line break adds no empty entry.
    QStringList righe = DaAnsi(dati).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();

    if (!righe.isEmpty() && MinuscoleAZ(righe.first()) == QLatin1String("italiano")) {
        Lingua = 0;
        righe.removeFirst();
    } else if (!righe.isEmpty() && MinuscoleAZ(righe.first()) == QLatin1String("inglese")) {
        Lingua = 1;
        righe.removeFirst();
    }
    if (!righe.isEmpty() && MinuscoleAZ(righe.first()) == QLatin1String("tedesco")) {
        Lingua = 2;
        righe.removeFirst();
    }

    // "source"="target": the source between the opening quote and the
    // separator, the target between the separator and the closing quote.
    static const QString separatore = QStringLiteral("\"=\"");
    for (const QString& r : righe) {
        const qsizetype p = r.indexOf(separatore);
        if (p < 0) {
            // No separator: an entry that matches nothing but the empty text,
            // and translates it to itself.
            Origini << QString();
            Traduzioni << QString();
            continue;
        }
        Origini << r.mid(1, std::max<qsizetype>(0, p - 1));
        const qsizetype inizio = p + separatore.size();
        Traduzioni << r.mid(inizio, std::max<qsizetype>(0, r.size() - 1 - inizio));
    }
}

QString TTranslator::Traduci(const QString& Testo) const {
    for (qsizetype i = 0; i < Origini.size(); ++i)
        if (Origini[i].compare(Testo, Qt::CaseInsensitive) == 0) return Traduzioni[i];
    return Testo;
}

QString TraduciTesto(const QString& Testo) {
    if (!Traduttore || Traduttore->Vuota()) return Testo;
    return Traduttore->Traduci(Testo);
}
