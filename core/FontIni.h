// A font stored in a section of the settings file under the seven fixed keys,
// and the name of a font's style for the font settings windows.
#pragma once
#include <QString>

class TFileIni;
class TFont;

void ScriviFontIni(TFileIni& Ini, const QString& Sezione, const TFont& Font);
// Each key missing from the section leaves that part of Font as it was.
void LeggiFontIni(const TFileIni& Ini, const QString& Sezione, TFont& Font);
// "Normale", "Grassetto", "Corsivo" or "Grassetto corsivo"; Testo is left as it
// was when the font is underlined or struck out.
void TestoStileFont(const TFont& Font, QString& Testo);
