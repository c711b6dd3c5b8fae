// The script files of the custom condition: plain (Windows-1252 text, one
// script line per line) or scrambled (first line "-codice criptato-", then each
// line scrambled with the key, one byte per code unit 0..254). Scrambling hides
// a script from a casual look; it protects nothing.
#pragma once
#include <QString>
#include <QStringList>

inline constexpr const char* IntestazioneScriptCriptato = "-codice criptato-";

QString CodificaScript(const QString& testo, const QString& chiave);
QString DecodificaScript(const QString& testo, const QString& chiave);

// False (and no file) on a write failure, or, scrambled, when a line could
// not come back identical (a character above U+00FE, a unit that is a line
// break).
bool SalvaScriptCondizione(const QString& nomeFile, const QStringList& linee, bool cripta, const QString& chiave);
// False on a read failure; linee and nascosto are then untouched.
bool CaricaScriptCondizione(const QString& nomeFile, const QString& chiave, QStringList& linee, bool& nascosto);
// The syntax of a file by its extension: ".pas" 0, ".js"/".j" 2, ".vbs"/".bas"
// 1 (any case); any other keeps attuale.
int SintassiDaEstensione(const QString& nomeFile, int attuale);
