// Puts a downloaded archive file in the place of the archive file: only a
// whole archive (records of the archive's layout, every draw with sound
// numbers and date) replaces it, in one step through the program's save
// rule. An archive file that a load of archivio refused is first kept as its
// ".bak"; when that copy cannot be made the file is not replaced and errore
// is MessaggioCopiaArchivioRifiutato, then where the copy was to go and the
// system's reason. Any failure leaves the archive file as
// it was and no temporary file, and gives the reason in errore (the system's
// own on a disk error).
#pragma once
#include <QByteArray>
#include <QString>

class TArchivio;

bool ArchivioScaricatoValido(const QByteArray& dati);
bool SostituisciArchivio(const TArchivio& archivio, const QByteArray& dati, const QString& cartella,
                         QString* errore = nullptr);

inline constexpr const char* MessaggioCopiaArchivioRifiutato =
    "L'archivio dei concorsi in uso è danneggiato e non è stato sostituito";

// After an installation: when Cartella + "/postupdate.txt" has a first line
// holding "browseurl=", the rest of the line after its first 10 characters is
// opened in the browser and the file deleted; otherwise the file stays. True
// when a page was opened.
bool ApriPostAggiornamento(const QString& Cartella);
// When the text holds "http", opens the part from the first "http" on.
bool ApriUrlDaTesto(const QString& Testo);
