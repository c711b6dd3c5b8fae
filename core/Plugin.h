// Plug-ins: separate programs placed in CartellaPlugin, listed as commands and
// started without a shell, with the plug-in folder as working folder. Two are
// known by name ("VELTRA", "ZENTRA JOLLY"): they answer with "Result.dat" in
// the same folder, 91 bytes, byte n non-zero when number n is chosen; for
// "VELTRA" the archive is first copied in the old record layout where that
// plug-in reads it.
#pragma once
#include <QString>
#include <QStringList>

class TArchivio;
class TCombinazione;

// The executable regular files of the folder, in alphabetical order.
QStringList ElencoPlugin(const QString& cartella);
// The file name without folder and extension.
QString NomePlugin(const QString& file);
// "VELTRA" or "ZENTRA JOLLY", by the name with its first "&" removed, in any case.
bool PluginConRisposta(const QString& nome);
bool PluginDiRicerca(const QString& nome);

QString FileRisultatoPlugin();       // CartellaPlugin + "/Result.dat"
QString CartellaArchivioPlugin();    // CartellaProgrammi + "/Marlocor/Shared/Concorsi/Super Enalotto"

// Reads an answer file: false, with the reason in *errore, when it cannot be
// read or holds fewer than 91 bytes (comb is then unchanged).
bool LeggiRisultatoPlugin(const QString& file, TCombinazione& comb, QString* errore = nullptr);

// Starts a plug-in: for the search plug-in the old-layout archive copy (a
// failing copy is reported by the archive and the start goes on) and the old
// answer file deleted; then the program itself. False, with the reason in
// *errore, when a folder cannot be made or the start fails. *attendi tells
// whether an answer file is awaited.
bool AvviaPlugin(const QString& file, const TArchivio* archivio, bool* attendi, QString* errore);

inline constexpr const char* MessaggioNumeriPlugin = "I numeri trovati sono stati copiati nel pronostico.";
