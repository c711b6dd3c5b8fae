/*
 * Saves and loads the script of a condition as plain or scrambled lines, and picks a syntax from a
 * file name. Scrambling adds the repeated key to each character modulo 255, and unscrambling
 * subtracts it the same way. Saving builds the whole content in memory before writing; loading
 * recognises a scrambled file by its first line and hands over its results only at the end.
 */
#include "methods/FileScriptCondizione.h"

#include <QFile>
#include <QFileInfo>

#include "platform/FileBinario.h"
#include "platform/TestoAnsi.h"

namespace {
// The key repeats along the line: with "AB" positions 0, 1, 2 use A, B, A. An empty key counts as
// 0 and avoids a modulo by zero.
QChar Chiave(const QString& chiave, qsizetype i) { return chiave.isEmpty() ? QChar(0) : chiave[i % chiave.size()]; }

QList<QByteArray> Righe(const QByteArray& dati) {
    QList<QByteArray> righe = dati.split('\n');
    // A file ending in a line break splits into one extra empty piece, which is no script line. An
    // empty file thus gives no lines.
    if (!righe.isEmpty() && righe.back().isEmpty()) righe.removeLast();
    for (QByteArray& r : righe)
        if (r.endsWith('\r')) r.chop(1);
    return righe;
}
}  // namespace

QString CodificaScript(const QString& testo, const QString& chiave) {
    QString r(testo.size(), QChar(0));
    for (qsizetype i = 0; i < testo.size(); ++i)
        r[i] = QChar(char16_t((testo[i].unicode() + Chiave(chiave, i).unicode()) % 255));
    return r;
}

// Undoes CodificaScript with the same key. A text unit 122 with key unit 200 is stored as 322 %
// 255 = 67; here 67 - 200 = -133, and adding 255 gives 122 again. The addition is needed because %
// keeps the negative sign.
QString DecodificaScript(const QString& testo, const QString& chiave) {
    QString r(testo.size(), QChar(0));
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const int x = (int(testo[i].unicode()) - int(Chiave(chiave, i).unicode())) % 255;
        r[i] = QChar(char16_t(x < 0 ? x + 255 : x));
    }
    return r;
}

bool SalvaScriptCondizione(const QString& nomeFile, const QStringList& linee, bool cripta, const QString& chiave) {
    QByteArray dati;
    if (!cripta) {
        for (const QString& l : linee) dati += InAnsi(l) + "\r\n";
        return SalvaFileDati(nomeFile, dati);
    }
    dati += QByteArray(IntestazioneScriptCriptato) + "\r\n";
    for (const QString& l : linee) {
        const QString c = CodificaScript(l, chiave);
        QByteArray b(c.size(), '\0');
        for (qsizetype i = 0; i < c.size(); ++i) {
            const char16_t u = c[i].unicode();
            // Unit 255 would fold onto 0, and a scrambled line break would split the line on
            // reading. Leaving here comes before any write.
            if (l[i].unicode() > 0xFE || u == '\n' || u == '\r') return false;
            b[i] = char(uint8_t(u));
        }
        dati += b + "\r\n";
    }
    return SalvaFileDati(nomeFile, dati);
}

bool CaricaScriptCondizione(const QString& nomeFile, const QString& chiave, QStringList& linee, bool& nascosto) {
    QFile f(nomeFile);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray dati = f.readAll();
    // readAll can return part of the data on an error, so the error is checked before anything is
    // parsed.
    if (f.error() != QFile::NoError) return false;
    const QList<QByteArray> righe = Righe(dati);
    QStringList lette;
    const bool criptato = !righe.isEmpty() && righe.front() == QByteArray(IntestazioneScriptCriptato);
    if (criptato) {
        for (qsizetype k = 1; k < righe.size(); ++k) {
            QString u(righe[k].size(), QChar(0));
            // The step through uint8_t keeps bytes above 127 positive where char is signed.
            for (qsizetype i = 0; i < righe[k].size(); ++i) u[i] = QChar(char16_t(uint8_t(righe[k][i])));
            lette << DecodificaScript(u, chiave);
        }
    } else {
        for (const QByteArray& r : righe) lette << DaAnsi(r);
    }
    linee = lette;
    nascosto = criptato;
    return true;
}

int SintassiDaEstensione(const QString& nomeFile, int attuale) {
    // Only the last suffix counts: "a.pas.txt" keeps attuale.
    const QString e = QFileInfo(nomeFile).suffix().toUpper();
    if (e == QLatin1String("PAS")) return 0;
    if (e == QLatin1String("JS") || e == QLatin1String("J")) return 2;
    if (e == QLatin1String("VBS") || e == QLatin1String("BAS")) return 1;
    return attuale;
}
