#include "core/PrimoAvvio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

#include "core/CartelleComuni.h"
#include "core/CartelleDati.h"
#include "core/StringaRiservata.h"
#include "core/TConfigurazione.h"
#include "core/TGestoreFormazioni.h"
#include "platform/FileBinario.h"

namespace {
bool primoAvvio = false;

// Copies Sorgente to Destinazione through a temporary file when Destinazione is missing.
bool CopiaSeManca(const QString& Sorgente, const QString& Destinazione) {
    if (QFileInfo::exists(Destinazione)) return false;
    QFile f(Sorgente);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray dati = f.readAll();
    if (f.error() != QFileDevice::NoError || dati.size() != f.size() || dati.isEmpty()) return false;
    QDir().mkpath(QFileInfo(Destinazione).absolutePath());
    return SalvaFileDati(Destinazione, dati);
}

// Sorgente copied to the new file Destinazione, with no sync of its own.
bool CopiaInNuovo(const QString& Sorgente, const QString& Destinazione) {
    QFile da(Sorgente);
    if (!da.open(QIODevice::ReadOnly)) return false;
    const QByteArray dati = da.readAll();
    if (da.error() != QFileDevice::NoError || dati.size() != da.size()) return false;
    QFile a(Destinazione);
    if (!a.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    const bool scritto = a.write(dati) == dati.size();
    a.close();
    return scritto && a.error() == QFileDevice::NoError;
}

// The file system holding the folder written to disk: every file copied into
// it at once, in place of one sync per file.
bool SincronizzaCartella(const QString& cartella) {
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

QString CartellaDatiProgramma() {
    return QDir::cleanPath(CartellaBaseProgramma() + QStringLiteral("/../share/brivasto"));
}

QString FileArchivioProgramma() {
    return CartellaDatiProgramma() + QLatin1Char('/') + QString::fromLatin1(NomeFileArchivioEstrazioni);
}

bool InstallaArchivioIniziale(const QString& cartella) {
    const QString c = cartella.isEmpty() ? CartellaConcorsi() : cartella;
    return CopiaSeManca(FileArchivioProgramma(), c + QLatin1Char('/') + QString::fromLatin1(NomeFileArchivioEstrazioni));
}

bool InstallaSfondoPredefinito() {
    return CopiaSeManca(CartellaDatiProgramma() + QStringLiteral("/Immagini/Sfondi/yello032.bmp"),
                        TConfigurazione::SfondoPredefinito());
}

bool InstallaMatriciIniziali(const QString& cartella) {
    const QString destinazione = cartella.isEmpty() ? CartellaMatrici() : cartella;
    const QDir sorgente(CartellaDatiProgramma() + QStringLiteral("/Matrici"));
    if (QFileInfo::exists(destinazione) || !sorgente.exists()) return false;
    const QStringList file = sorgente.entryList(QDir::Files, QDir::Name);
    if (file.isEmpty()) return false;
    // Filled beside its place, written to disk once, then renamed into it in
    // one step.
    QDir temporanea(destinazione + QStringLiteral(".installazione"));
    temporanea.removeRecursively();
    bool ok = QDir().mkpath(temporanea.path());
    for (const QString& f : file) {
        if (!ok) break;
        ok = CopiaInNuovo(sorgente.filePath(f), temporanea.filePath(f));
    }
    ok = ok && SincronizzaCartella(temporanea.path()) && QDir().rename(temporanea.path(), destinazione);
    if (!ok) temporanea.removeRecursively();
    return ok;
}

void ImpostaPrimoAvvio(bool primo) { primoAvvio = primo; }
bool PrimoAvvio() { return primoAvvio; }

void PreparaDatiAvvio() {
    if (primoAvvio) {
        QDir().mkpath(CartellaConcorsi());
        if (!QFileInfo::exists(TGestoreFormazioni::NomeFilePredefinito())) TGestoreFormazioni().Salva();
    }
    InstallaArchivioIniziale();
    InstallaSfondoPredefinito();
    InstallaMatriciIniziali();
}
