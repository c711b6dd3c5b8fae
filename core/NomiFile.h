// File names and file listings, with Linux rules: "/" is the only separator.
#pragma once
#include <QString>
#include <QStringList>

// The name without its folder and without its extension.
QString NomeFileBase(const QString& nomeFile);

// The name part (after the last "/") is not empty and holds none of
// " ' + / ; < = > [ \ ] | (nor a NUL), and the folder part, when given, exists.
bool NomeFileValido(const QString& nomeFile);

// Nome with cartella + "/" before it when it has no folder part, then "." +
// estensione after it when its name part holds no ".".
void CompletaNomeFile(const QString& nome, const QString& cartella, const QString& estensione,
                      QString& risultato);
QString CompletaNomeFile(const QString& nome, const QString& cartella, const QString& estensione);

// Empties lista and fills it with the full path of every file of cartella whose
// extension equals "." + estensione ignoring case (hidden files too). Entries
// are taken in name order; with ricorsivo each sub-folder is walked where it
// stands in that order. Symbolic links to folders are not followed.
void ElencoFileRicorsivo(const QString& cartella, const QString& estensione, bool ricorsivo,
                         QStringList& lista);
