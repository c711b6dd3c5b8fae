/*
 * Opens files, addresses and programs through Qt, works out the user, data and program folders,
 * and parses small texts such as update file names and hexadecimal numbers. EseguiShell is the
 * main path: it checks the working folder, sends addresses to the desktop, resolves other names
 * with TrovaFile, then starts or opens what was found, turning a failure into a numbered text. The
 * maker's folders are built from the base folder functions, so a change to Posizione moves them
 * all.
 */
#include "core/FunzioniSistema.h"

#include "core/CartelleComuni.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace {

const QString Produttore = QStringLiteral("Marlocor");

QString Posizione(QStandardPaths::StandardLocation dove, const char* riserva) {
    QString p = QStandardPaths::writableLocation(dove);
    // Qt may know no place for this kind of folder; the fixed path under the home folder then
    // stands in.
    if (p.trimmed().isEmpty()) p = QDir::homePath() + QLatin1String(riserva);
    return QDir::cleanPath(p);
}

bool Indirizzo(const QString& testo) {
    const QUrl u(testo);
    // The scheme must be longer than one letter, so the drive in "c:/x" is not taken for one. A
    // colon alone is not enough either: "host:80" has no "://" and is treated as a file name.
    return u.isValid() && !u.scheme().isEmpty() && u.scheme().size() > 1 &&
           (testo.contains(QLatin1String("://")) || u.scheme() == QLatin1String("mailto"));
}

// Where the shell would find File: in the working folder, then as given, then
// on the search path for a bare program name.
QString TrovaFile(const QString& file, const QString& cartella) {
    const QFileInfo fi(file);
    // A relative name is tried in the working folder first, so a file there wins over one of the
    // same name in the current folder.
    if (fi.isRelative() && !cartella.isEmpty()) {
        const QFileInfo nellaCartella(QDir(cartella).filePath(file));
        if (nellaCartella.exists()) return nellaCartella.absoluteFilePath();
    }
    if (fi.exists()) return fi.absoluteFilePath();
    // Only a name without "/" is searched on the path; a missing "dir/tool" gives an empty result,
    // which EseguiShell reports as code 2.
    if (!file.contains(QLatin1Char('/'))) return QStandardPaths::findExecutable(file);
    return {};
}

}  // namespace

QString TestoErroreShell(int Codice, const QString& File) {
    QString descrizione;
    switch (Codice) {
        case 0: case 8: descrizione = QStringLiteral("Out of memory/resources"); break;
        case 2: descrizione = QStringLiteral("File \"") + File + QStringLiteral("\" not found"); break;
        case 3: descrizione = QStringLiteral("Path not found"); break;
        case 5: descrizione = QStringLiteral("Access denied"); break;
        case 11: descrizione = QStringLiteral("Damaged or invalid exe"); break;
        case 26: descrizione = QStringLiteral("Sharing violation"); break;
        case 27: case 31: descrizione = QStringLiteral("Filename association invalid"); break;
        case 28: case 29: case 30: descrizione = QStringLiteral("DDE error"); break;
        default: descrizione = QStringLiteral("no text"); break;
    }
    // The code is put in before the description, so a "%1" inside a file name is not taken for a
    // place marker.
    return QStringLiteral("ShellExecute error #%1: %2").arg(Codice).arg(descrizione);
}

bool EseguiShell(const QString& File, const QString& Parametri, const QString& Cartella, QString* Errore) {
    auto fallisce = [&](int codice) {
        if (Errore) *Errore = TestoErroreShell(codice, File);
        return false;
    };
    // Checked before anything else, so a wrong working folder fails with code 3 even when File is
    // a web address.
    if (!Cartella.isEmpty() && !QFileInfo(Cartella).isDir()) return fallisce(3);
    if (Indirizzo(File)) return QDesktopServices::openUrl(QUrl(File)) ? true : fallisce(31);

    const QString percorso = File.isEmpty() ? QString() : TrovaFile(File, Cartella);
    if (percorso.isEmpty()) return fallisce(2);
    const QFileInfo fi(percorso);
    // isFile is needed beside isExecutable because folders normally carry the execute permission
    // too; a folder goes on to the desktop's handler below.
    if (fi.isFile() && fi.isExecutable()) {
        const QString lavoro = Cartella.isEmpty() ? QDir::currentPath() : Cartella;
        // The program runs on its own: true means it was started, and its exit code is not seen
        // here.
        if (!QProcess::startDetached(percorso, QProcess::splitCommand(Parametri), lavoro)) return fallisce(11);
        return true;
    }
    if (!fi.isReadable()) return fallisce(5);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(percorso)) ? true : fallisce(31);
}

QString CartellaAppData() { return Posizione(QStandardPaths::GenericConfigLocation, "/.config"); }
QString CartellaAppDataLocale() { return Posizione(QStandardPaths::GenericDataLocation, "/.local/share"); }
QString CartellaDocumentiUtente() { return Posizione(QStandardPaths::DocumentsLocation, "/Documents"); }
QString CartellaAppDataProduttore() { return CartellaAppData() + QLatin1Char('/') + Produttore; }
QString CartellaAppDataLocaleProduttore() { return CartellaAppDataLocale() + QLatin1Char('/') + Produttore; }
QString CartellaDocumentiProduttore() { return CartellaDocumentiUtente() + QLatin1Char('/') + Produttore; }

QString CartellaProgramma() {
    if (!QCoreApplication::instance()) return QStringLiteral(".");
    const QString p = CartellaBaseProgramma();
    return p.isEmpty() ? QStringLiteral(".") : p;
}

QString CartellaDelProgramma() {
    const QString p = CartellaProgramma();
    // This changes the current folder of the whole process, which EseguiShell also uses when it
    // gets no working folder.
    QDir::setCurrent(p);
    return p;
}

QString CartellaDati() { return CartellaBaseDati(); }

QString FileInCartellaDati(const QString& Relativo) {
    // The writable copy is looked for first, so a changed resource hides the installed one. With
    // neither present the writable path is returned, where a caller may create the file.
    const QString scrivibile = CartellaDati() + QLatin1Char('/') + Relativo;
    if (QFileInfo::exists(scrivibile)) return scrivibile;
    const QString installato = CartellaProgramma() + QLatin1Char('/') + Relativo;
    return QFileInfo::exists(installato) ? installato : scrivibile;
}

bool CreaCartellaSeManca(const QString& Cartella, QStringList* Create, QString* Fallita) {
    const QFileInfo fi(Cartella);
    if (fi.isDir()) return true;
    // Something that exists but is not a folder, such as a file of that name, counts as a failure.
    // Parents made by mkpath on the way are not listed in *Create, only the folder asked for.
    if (fi.exists() || !QDir().mkpath(Cartella)) {
        if (Fallita) *Fallita = Cartella;
        return false;
    }
    if (Create) Create->append(Cartella);
    return true;
}

bool CreaCartelleProduttore(QStringList* Create, QString* Fallita) {
    // Stops at the first failure; folders made before it stay on disk and in *Create.
    return CreaCartellaSeManca(CartellaAppDataProduttore(), Create, Fallita) &&
           CreaCartellaSeManca(CartellaAppDataLocaleProduttore(), Create, Fallita) &&
           CreaCartellaSeManca(CartellaDocumentiProduttore(), Create, Fallita);
}

QString NomeFileDaUrl(const QString& Testo) {
    // A missing separator gives -1, so the larger index is the last separator of either kind, and
    // it is negative only when both are missing. A text ending in a separator gives an empty name.
    const qsizetype p = std::max(Testo.lastIndexOf(QLatin1Char('/')), Testo.lastIndexOf(QLatin1Char('\\')));
    return p < 0 ? Testo : Testo.mid(p + 1);
}

QString VersioneDaNomeFile(const QString& Nome) {
    const qsizetype punto = Nome.indexOf(QLatin1Char('.'));
    if (punto < 3) return {};
    QString v = Nome.mid(punto - 3, 3);
    v.insert(1, QLatin1Char('.'));
    // With the point in place "00" can only be the last two digits: "200" becomes "2.00" and loses
    // its last character, while "205" stays "2.05".
    if (v.contains(QLatin1String("00"))) v.remove(3, 1);
    return v;
}

int ValoreEsadecimale(QChar Cifra) {
    const char16_t c = Cifra.unicode();
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

qint64 EsadecimaleAIntero(const QString& Testo) {
    // Fifteen digits reach at most 2^60 - 1, so the sum below cannot overflow and -1 stays free to
    // mean an error. "1F" runs 1, then 1 * 16 + 15 = 31.
    if (Testo.size() > 15) return -1;
    qint64 v = 0;
    for (QChar c : Testo) {
        const int cifra = ValoreEsadecimale(c);
        if (cifra < 0) return -1;
        v = v * 16 + cifra;
    }
    return v;
}

void CancellaFileMaschera(const QString& Maschera) {
    const QFileInfo fi(Maschera);
    const QString nome = fi.fileName();
    // A mask ending in "/" has no name part and deletes nothing.
    if (nome.isEmpty()) return;
    QDir cartella = fi.dir();
    const QStringList trovati =
        cartella.entryList({nome}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& f : trovati) QFile::remove(cartella.filePath(f));
}
