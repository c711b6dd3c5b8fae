/*
 * Finds the plug-in programs, starts them and reads back the numbers they choose. Data passes
 * through the disk: AvviaPlugin leaves the archive copy for the search plug-in, and the answer
 * comes back in the file named by FileRisultatoPlugin. AvviaPlugin does not wait for that file.
 * When it sets *attendi, the caller has to watch for the answer and then pass it to
 * LeggiRisultatoPlugin.
 */
#include "core/Plugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/CartelleComuni.h"
#include "core/CartelleDati.h"
#include "core/FunzioniSistema.h"
#include "core/TArchivio.h"
#include "core/TCombinazione.h"

namespace {
// Places 0 to 90, so that the index is the number itself; place 0 is not used.
constexpr int DimensioneRisultato = 91;

QString NomeMaiuscolo(const QString& nome) {
    QString n = nome;
    // A menu text can carry "&" before its shortcut letter: "&Veltra" must still match.
    const qsizetype e = n.indexOf(QLatin1Char('&'));
    if (e >= 0) n.remove(e, 1);
    return n.toUpper();
}
}  // namespace

QStringList ElencoPlugin(const QString& cartella) {
    QStringList r;
    const QFileInfoList voci =
        QDir(cartella).entryInfoList(QDir::Files | QDir::Executable | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : voci)
        if (fi.isFile() && fi.isExecutable()) r << fi.absoluteFilePath();
    return r;
}

// Only the last suffix goes: "Veltra.1.sh" gives "Veltra.1", which is not recognised as the search
// plug-in.
QString NomePlugin(const QString& file) { return QFileInfo(file).completeBaseName(); }

bool PluginDiRicerca(const QString& nome) { return NomeMaiuscolo(nome) == QLatin1String("VELTRA"); }
bool PluginConRisposta(const QString& nome) {
    return PluginDiRicerca(nome) || NomeMaiuscolo(nome) == QLatin1String("ZENTRA JOLLY");
}

QString FileRisultatoPlugin() { return CartellaPlugin() + QStringLiteral("/Result.dat"); }

QString CartellaArchivioPlugin() {
    return CartellaProgrammi() + QStringLiteral("/Marlocor/Shared/Concorsi/Super Enalotto");
}

bool LeggiRisultatoPlugin(const QString& file, TCombinazione& comb, QString* errore) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (errore) *errore = QStringLiteral("Impossibile leggere il file %1").arg(file);
        return false;
    }
    const QByteArray dati = f.read(DimensioneRisultato);
    if (dati.size() < DimensioneRisultato) {
        if (errore) *errore = QStringLiteral("Il file %1 è incompleto").arg(file);
        return false;
    }
    // The answer is one byte per place 0 to 90, nothing more.
    if (!f.atEnd()) {
        if (errore) *errore = QStringLiteral("Il file %1 non è una risposta valida").arg(file);
        return false;
    }
    TCombinazione c;
    // The count is raised before the store, so Numeri fills from index 1 when the count starts at
    // 0: with bytes 5 and 12 set, Numeri[1] = 5 and Numeri[2] = 12. The numbers come out in
    // ascending order.
    for (int n = 1; n <= 90; ++n)
        if (dati[n] != 0) c.Numeri[++c.NumElementi] = int16_t(n);
    comb.Copia(c);
    return true;
}

bool AvviaPlugin(const QString& file, const TArchivio* archivio, bool* attendi, QString* errore) {
    const QString nome = NomePlugin(file);
    // Cleared first, so that each failure below leaves it false.
    if (attendi) *attendi = false;
    if (PluginDiRicerca(nome)) {
        const QString cartella = CartellaArchivioPlugin();
        if (!QDir().mkpath(cartella)) {
            if (errore) *errore = QStringLiteral("Impossibile creare la cartella \"%1\"").arg(cartella);
            return false;
        }
        if (archivio) archivio->Salva(cartella, true);
        // An old answer has to go before the start, or it could be read as the new one.
        QFile::remove(FileRisultatoPlugin());
    }
    if (!EseguiShell(file, QString(), CartellaPlugin(), errore)) return false;
    if (attendi) *attendi = PluginConRisposta(nome);
    return true;
}
