/*
 * Takes file paths apart at the last "/" and lists files by extension. InizioNome finds where the
 * name part starts and the name functions build on it, so a dot in a folder name is not taken for
 * an extension. NomeFileValido and the listing read the disk. ElencoFileRicorsivo empties the list
 * and prepares the extension once, then Elenca walks the folders and appends to that same list.
 */
#include "core/NomiFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "core/Testi.h"

namespace {
// 0 when there is no "/", which the callers read as no folder part.
qsizetype InizioNome(const QString& nomeFile) { return nomeFile.lastIndexOf(u'/') + 1; }

QString Unisci(const QString& cartella, const QString& nome) {
    return cartella.endsWith(u'/') ? cartella + nome : cartella + u'/' + nome;
}

void Elenca(const QString& cartella, const QString& estensioneM, bool ricorsivo, QStringList& lista) {
    QFileInfoList voci = QDir(cartella).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    // A fixed order whatever the file system returns: by name ignoring case,
    // ties by exact name.
    std::sort(voci.begin(), voci.end(), [](const QFileInfo& a, const QFileInfo& b) {
        // std::sort is not stable: without the tie rule "a.txt" and "A.txt" could change places.
        const int c = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.fileName() < b.fileName();
    });
    for (const QFileInfo& voce : voci) {
        const QString percorso = Unisci(cartella, voce.fileName());
        if (voce.isDir()) {
            // isDir() is true for a link to a folder too, and following one that points to a
            // parent would walk in circles.
            if (ricorsivo && !voce.isSymLink()) Elenca(percorso, estensioneM, ricorsivo, lista);
            continue;
        }
        if (!voce.isFile()) continue;  // sockets, devices, broken links
        const QString nome = voce.fileName();
        const qsizetype punto = nome.lastIndexOf(u'.');
        if (punto >= 0 && MaiuscoloAscii(nome.mid(punto)) == estensioneM) lista.append(percorso);
    }
}
}  // namespace

QString NomeFileBase(const QString& nomeFile) {
    const QString nome = nomeFile.mid(InizioNome(nomeFile));
    const qsizetype punto = nome.lastIndexOf(u'.');
    return punto >= 0 ? nome.left(punto) : nome;
}

bool NomeFileValido(const QString& nomeFile) {
    const qsizetype inizio = InizioNome(nomeFile);
    const QString nome = nomeFile.mid(inizio);
    if (nome.isEmpty()) return false;
    static const QString vietati = QStringLiteral("\"'+/;<=>[\\]|");
    for (QChar c : nome)
        if (c.unicode() == 0 || vietati.contains(c)) return false;
    if (inizio > 0) {
        // The "/" stays in, so for "/x" the folder tested is "/" and not an empty name.
        const QString cartella = nomeFile.left(inizio);
        if (!QFileInfo(cartella).isDir()) return false;
    }
    return true;
}

void CompletaNomeFile(const QString& nome, const QString& cartella, const QString& estensione,
                      QString& risultato) {
    // risultato may be the same string as nome, but not as cartella or estensione, which are read
    // after this write.
    risultato = nome;
    if (InizioNome(risultato) == 0) risultato = Unisci(cartella, risultato);
    if (!risultato.mid(InizioNome(risultato)).contains(u'.')) risultato += u'.' + estensione;
}

QString CompletaNomeFile(const QString& nome, const QString& cartella, const QString& estensione) {
    QString r;
    CompletaNomeFile(nome, cartella, estensione, r);
    return r;
}

void ElencoFileRicorsivo(const QString& cartella, const QString& estensione, bool ricorsivo,
                         QStringList& lista) {
    lista.clear();
    // QDir would take an empty name as the current folder.
    if (cartella.isEmpty()) return;
    Elenca(cartella, MaiuscoloAscii(u'.' + estensione), ricorsivo, lista);
}
