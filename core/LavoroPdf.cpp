/*
 * Runs a PDF job in three steps: Inizia reserves a temporary file, a writer fills it at the path
 * from Temporaneo, and Concludi reads it back, checks it with PdfCompleto and saves it under the
 * final name. A non-empty temporaneo_ is what marks a job as running.
 */
#include "core/LavoroPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/FileBinario.h"

bool TLavoroPdf::Inizia(const QString& file) {
    // A job still running is dropped first, or its temporary would be left behind.
    Annulla();
    file_ = file;
    const QFileInfo info(file);
    QDir().mkpath(info.absolutePath());
    QTemporaryFile t(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // The file must outlive this local object, since the writer fills it later; Annulla removes it
    // instead.
    t.setAutoRemove(false);
    if (!t.open()) return false;
    temporaneo_ = t.fileName();
    return true;
}

bool TLavoroPdf::Concludi(bool riuscito) {
    if (!InCorso()) return false;
    bool ok = false;
    if (riuscito) {
        QFile t(temporaneo_);
        if (t.open(QIODevice::ReadOnly)) {
            const QByteArray dati = t.readAll();
            ok = t.error() == QFileDevice::NoError && PdfCompleto(dati) && SalvaFileDati(file_, dati);
        }
    }
    Annulla();
    return ok;
}

void TLavoroPdf::Annulla() {
    if (!temporaneo_.isEmpty()) QFile::remove(temporaneo_);
    temporaneo_.clear();
}

namespace {
// The decimal number at p (after blanks), or -1.
qint64 Numero(const QByteArray& d, qsizetype& p) {
    while (p < d.size() && (d[p] == ' ' || d[p] == '\r' || d[p] == '\n')) ++p;
    // At most 18 digits are read, which keeps n within a qint64.
    const qsizetype inizio = p;
    qint64 n = 0;
    while (p < d.size() && d[p] >= '0' && d[p] <= '9' && p - inizio < 18) n = n * 10 + (d[p++] - '0');
    return p > inizio ? n : -1;
}
}  // namespace

bool PdfCompleto(const QByteArray& dati) {
    const QByteArray fine = dati.trimmed();
    if (!dati.startsWith("%PDF-") || !fine.endsWith("%%EOF")) return false;
    const qsizetype s = fine.lastIndexOf("startxref");
    if (s < 0) return false;
    // Skips the nine letters of "startxref". The index found in fine also holds in dati: dati
    // starts with "%PDF-", so trimming took characters only from its end.
    qsizetype p = s + 9;
    const qint64 xref = Numero(dati, p);
    if (xref <= 0 || xref >= dati.size() || dati.mid(xref, 4) != "xref") return false;
    p = xref + 4;
    // Sections of "first count" and count entries "offset generation n|f".
    bool qualcuno = false;
    while (true) {
        // The read is tried on a copy, so p still stands before "trailer" when no further section
        // follows.
        qsizetype q = p;
        const qint64 primo = Numero(dati, q);
        if (primo < 0) break;
        const qint64 quanti = Numero(dati, q);
        if (quanti < 0) return false;
        p = q;
        for (qint64 i = 0; i < quanti; ++i) {
            const qint64 posizione = Numero(dati, p);
            const qint64 generazione = Numero(dati, p);
            while (p < dati.size() && dati[p] == ' ') ++p;
            if (posizione < 0 || generazione < 0 || p >= dati.size()) return false;
            const char tipo = dati[p++];
            if (tipo == 'f') continue;
            if (tipo != 'n' || posizione >= dati.size()) return false;
            // In a section starting at 0, entry 3 with generation 0 must find "3 0 obj" at its
            // offset.
            const QByteArray intestazione = QByteArray::number(primo + i) + ' ' + QByteArray::number(generazione) + " obj";
            if (dati.mid(posizione, intestazione.size()) != intestazione) return false;
            qualcuno = true;
        }
    }
    // A table of free entries alone is refused.
    return qualcuno && dati.indexOf("trailer", p) >= 0;
}
