// The program speaks Italian whatever the machine's language: Qt's own texts
// (the standard dialogs' "Cerca in", "Nome file", "Annulla") from the Italian
// translations the distribution installs (qt6-translations-l10n), and numbers,
// amounts and dates on screen and in prints in the Italian format. Files keep
// their own fixed formats: they never go through the default locale.
#pragma once

class QFileDialog;

// Sets the default locale to Italian and installs Qt's Italian translations
// on the running application; false when the translations were not found
// (the dialogs then speak English). Once per run. Every file dialog shown
// afterwards goes through AdattaDialogoFile.
bool InstallaLinguaItaliana();

// A file dialog of Qt's own lists sizes and dates in the program's locale
// (the default one) and its columns fit their headers and texts. Nothing for
// the desktop's own dialog.
void AdattaDialogoFile(QFileDialog& d);
