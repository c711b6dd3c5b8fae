#include "core/PrimoAvvio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "core/CartelleComuni.h"
#include "core/CartelleDati.h"
#include "core/StringaRiservata.h"
#include "core/TConfigurazione.h"
#include "core/TGestoreFormazioni.h"
#include "platform/FileBinario.h"

namespace {
bool primoAvvio = false;
std::function<void()> sospensioneInstallazione;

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
    const bool scritto = ScriviTutto(a, dati);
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

namespace {
// The shipped library copied into the missing folder destinazione: filled
// beside its place, written to disk once, then renamed into it in one step.
// A failed copy leaves neither folder, and the next start tries again.
bool Installa(const QDir& sorgente, const QString& destinazione) {
    if (QFileInfo::exists(destinazione) || !sorgente.exists()) return false;
    const QStringList file = sorgente.entryList(QDir::Files, QDir::Name);
    if (file.isEmpty()) return false;
    QDir temporanea(destinazione + QStringLiteral(".installazione"));
    temporanea.removeRecursively();
    bool ok = QDir().mkpath(temporanea.path());
    for (const QString& f : file) {
        if (!ok) break;
        ok = CopiaInNuovo(sorgente.filePath(f), temporanea.filePath(f));
    }
    if (ok && sospensioneInstallazione) sospensioneInstallazione();
    ok = ok && SincronizzaCartella(temporanea.path()) && QDir().rename(temporanea.path(), destinazione);
    if (!ok) temporanea.removeRecursively();
    return ok;
}

QDir MatriciSpedite() { return QDir(CartellaDatiProgramma() + QStringLiteral("/Matrici")); }

// The library's install on a thread of its own, so that the start does not
// wait for the disk; whoever needs the folder waits for it to end.
class TInstallazioneInCorso {
public:
    ~TInstallazioneInCorso() { Attendi(); }
    void Avvia(QDir sorgente, QString destinazione) {
        std::lock_guard<std::mutex> blocco(mutex_);
        if (thread_.joinable()) thread_.join();
        try {
            thread_ = std::thread([sorgente, destinazione] { Installa(sorgente, destinazione); });
            inCorso_ = true;
        } catch (const std::system_error&) {
            Installa(sorgente, destinazione);  // no thread to be had: here and now
        }
    }
    void Attendi() {
        if (!inCorso_.load(std::memory_order_acquire)) return;
        std::lock_guard<std::mutex> blocco(mutex_);
        // The installer never waits for itself.
        if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) return;
        thread_.join();
        inCorso_.store(false, std::memory_order_release);
    }

private:
    std::mutex mutex_;
    std::thread thread_;
    std::atomic<bool> inCorso_{false};
};

TInstallazioneInCorso& InstallazioneInCorso() {
    static TInstallazioneInCorso installazione;
    return installazione;
}

// The library's install started when its folder is missing; the path is the
// one CartellaMatrici() waits on, taken without waiting.
void AvviaInstallazioneMatrici() {
    const QString destinazione = PercorsoCartellaMatrici();
    const QDir sorgente = MatriciSpedite();
    if (QFileInfo::exists(destinazione) || !sorgente.exists()) return;
    InstallazioneInCorso().Avvia(sorgente, destinazione);
}
}  // namespace

bool InstallaMatriciIniziali(const QString& cartella) {
    AttendiMatriciIniziali();
    return Installa(MatriciSpedite(), cartella.isEmpty() ? PercorsoCartellaMatrici() : cartella);
}

void AttendiMatriciIniziali() { InstallazioneInCorso().Attendi(); }

void ImpostaSospensioneInstallazione(std::function<void()> sospensione) {
    sospensioneInstallazione = std::move(sospensione);
}

void ImpostaPrimoAvvio(bool primo) { primoAvvio = primo; }
bool PrimoAvvio() { return primoAvvio; }

void PreparaDatiAvvio() {
    // An earlier start's install in this process ends before anything else.
    AttendiMatriciIniziali();
    if (primoAvvio) {
        QDir().mkpath(CartellaConcorsi());
        if (!QFileInfo::exists(TGestoreFormazioni::NomeFilePredefinito())) TGestoreFormazioni().Salva();
    }
    InstallaArchivioIniziale();
    InstallaSfondoPredefinito();
    AvviaInstallazioneMatrici();
}
