// What a start needs on a fresh home: the data shipped with the program (the
// draws archive, the default background and the matrix library, in
// share/brivasto beside the program's bin folder, in a build tree as once
// installed) copied into the user's data folders when missing, and on the
// very first start the draws folder and an empty formations file. A file
// already in place, readable or not, is never overwritten.
#pragma once
#include <QString>
#include <functional>

// share/brivasto beside the program's folder.
QString CartellaDatiProgramma();
// The draws archive shipped with the program.
QString FileArchivioProgramma();

// Copies the shipped archive to the archive folder when no archive file is
// there. False when a file is there already, nothing is shipped or the copy
// failed (the folder then holds no partial file).
bool InstallaArchivioIniziale(const QString& cartella = QString());
// The default background, when missing.
bool InstallaSfondoPredefinito();
// Copies the shipped matrix library (its column files and descriptions) to
// the matrices folder when that folder is missing. The folder appears whole
// or not at all. False when it exists already, nothing is shipped or the copy
// failed. After any install under way in the background.
bool InstallaMatriciIniziali(const QString& cartella = QString());
// Until the install PreparaDatiAvvio started in the background has ended;
// at once when none is under way. CartellaMatrici() waits here.
void AttendiMatriciIniziali();
// For the tests: run by the background install once the files are copied,
// before they are written to disk and renamed into place; empty for none.
void ImpostaSospensioneInstallazione(std::function<void()> sospensione);

// Set by the start-up when it has just created the program's folders.
void ImpostaPrimoAvvio(bool primo);
bool PrimoAvvio();
// Before the managers load: on the first start the draws folder and, when
// missing, the empty formations file; always the archive and the background
// when missing; and the matrix library when missing, installed on a thread of
// its own that this returns without waiting for (CartellaMatrici() waits).
void PreparaDatiAvvio();
