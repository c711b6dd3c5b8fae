// The standard file and folder dialogs with the program's rules, and the request
// of an interval. Each answers false (with empty or untouched results) when the
// user cancels.
#pragma once
#include <QString>

// The folder a file or folder chooser opens in: Cartella when it names an
// existing folder (or a file in one) by its full path; else the last folder
// chosen in this run; else the program's documents folder.
QString CartellaDialogo(const QString& Cartella);
// Remembers the folder of what the user chose (a file or a folder) for the next chooser.
void RicordaCartellaDialogo(const QString& Scelta);

// The question before an existing file is overwritten, unless a window asks its own.
inline constexpr const char* DomandaSovrascrivi = "Il file è già presente su disco. Vuoi sovrascriverlo ?";

// Save: one filter for Estensione, the folder must exist; an existing file is
// overwritten only when the user answers Yes to Domanda.
bool DialogoSalvaFile(const QString& Estensione, const QString& Cartella, const QString& Titolo, QString& NomeFile,
                      const QString& Domanda = QString::fromUtf8(DomandaSovrascrivi));
// Open: the folder and the file must exist.
bool DialogoApriFile(const QString& Estensione, const QString& Cartella, const QString& Titolo, QString& NomeFile);
// The folder chooser; Cartella gets the folder chosen, without a final separator.
bool SelezionaCartella(QString& Cartella, const QString& Titolo, bool MostraFile);
// Both spin edits bounded by Minimo and Massimo, preset to Minimo and Massimo.
bool ChiediIntervallo(const QString& Titolo, const QString& EtichettaInizio, const QString& EtichettaFine, int Minimo,
                      int Massimo, int& Inizio, int& Fine);
