// The program speaks Italian whatever the machine's language: Qt's own texts
// (the standard dialogs' "Cerca in", "Nome file", "Annulla") from the Italian
// translations the distribution installs (qt6-translations-l10n), and numbers,
// amounts and dates on screen and in prints in the Italian format. Files keep
// their own fixed formats: they never go through the default locale.
#pragma once

// Sets the default locale to Italian and installs Qt's Italian translations
// on the running application; false when the translations were not found
// (the dialogs then speak English). Once per run.
bool InstallaLinguaItaliana();
