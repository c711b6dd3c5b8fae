// Helpers that wrap the operating system for the rest of the program: the
// shell (opening a document or a web address, starting a program), the user's
// folders and the maker's folders inside them, the program folder, and a few
// text functions for file names and update files. None keeps state.
// Folders follow the XDG places: roaming application data is ~/.config, local
// application data ~/.local/share, documents ~/Documents. No function here
// creates a folder except CreaCartelleProduttore.
#pragma once
#include <QString>
#include <QStringList>

// Opens File with its parameters in the working folder Cartella (empty: the
// current one): a web address or a document goes to the desktop's handler, a
// program is started directly (no shell in between, Parametri split as a
// command line). False on failure, with "ShellExecute error #n: ..." in *Errore.
bool EseguiShell(const QString& File, const QString& Parametri, const QString& Cartella,
                 QString* Errore = nullptr);
// The text EseguiShell gives for a failure code.
QString TestoErroreShell(int Codice, const QString& File);

QString CartellaAppData();                  // ~/.config
QString CartellaAppDataLocale();            // ~/.local/share
QString CartellaDocumentiUtente();          // ~/Documents
QString CartellaAppDataProduttore();        // ~/.config/Marlocor
QString CartellaAppDataLocaleProduttore();  // ~/.local/share/Marlocor
QString CartellaDocumentiProduttore();      // ~/Documents/Marlocor

// The folder of the executable: the program's read-only resources. "." when
// it cannot be known (no application object yet).
QString CartellaProgramma();
// The same folder, made the current one as well. A relative path given on the
// command line must be resolved before this is called.
QString CartellaDelProgramma();
// The writable twin of the program folder: what the program or its plug-ins
// write beside their resources lands here (~/.local/share/Marlocor/Brivasto).
QString CartellaDati();
// The full path of a resource under CartellaDati, or under the program folder
// when it is not there (the one installed with the program); CartellaDati's
// path when neither has it.
QString FileInCartellaDati(const QString& Relativo);

// Creates, when missing, CartellaAppDataProduttore, CartellaAppDataLocaleProduttore
// and CartellaDocumentiProduttore, in that order. Appends each folder it
// created to *Create; on failure returns false with the folder in *Fallita.
bool CreaCartelleProduttore(QStringList* Create = nullptr, QString* Fallita = nullptr);
// One folder, parents included, when missing; the same reporting.
bool CreaCartellaSeManca(const QString& Cartella, QStringList* Create, QString* Fallita);

// The part after the last "/" or "\" (the whole text when there is neither).
QString NomeFileDaUrl(const QString& Testo);
// The version in an update file name: the three characters before its first
// "." with a point after the first ("x205.exe" gives "2.05"; "x200.exe" gives
// "2.0"). Empty when fewer than three characters stand before the point.
QString VersioneDaNomeFile(const QString& Nome);
// 0 to 15 for a hexadecimal digit of either case, -1 for any other character.
int ValoreEsadecimale(QChar Cifra);
// The value of a hexadecimal text (0 for an empty one); -1 when a character
// is not a digit or the text is longer than 15 digits.
qint64 EsadecimaleAIntero(const QString& Testo);
// Deletes every file (hidden ones too) of the mask's folder whose name matches
// the mask's name part, wildcards "*" and "?", letters of either case. Files
// that cannot be deleted are left; folders are never touched.
void CancellaFileMaschera(const QString& Maschera);
