/*
 * Stores a font in a settings section and reads it back, key for key, so writer and reader must
 * keep the same key names. A third function turns the style flags into a label.
 */
#include "core/FontIni.h"

#include "core/TFont.h"
#include "platform/TFileIni.h"

void ScriviFontIni(TFileIni& Ini, const QString& Sezione, const TFont& Font) {
    Ini.WriteString(Sezione, "Font Name", Font.Name);
    Ini.WriteInteger(Sezione, "Font Color", Font.Color);
    Ini.WriteInteger(Sezione, "Font Size", Font.Size);
    Ini.WriteBool(Sezione, "Font Bold", Font.Bold);
    Ini.WriteBool(Sezione, "Font Italic", Font.Italic);
    Ini.WriteBool(Sezione, "Font Underline", Font.Underline);
    Ini.WriteBool(Sezione, "Font StrikeOut", Font.StrikeOut);
}

void LeggiFontIni(const TFileIni& Ini, const QString& Sezione, TFont& Font) {
    // The font's present value goes in as the default, so the caller must fill Font before
    // calling.
    Font.Name = Ini.ReadString(Sezione, "Font Name", Font.Name);
    Font.Color = Ini.ReadInteger(Sezione, "Font Color", Font.Color);
    Font.Size = Ini.ReadInteger(Sezione, "Font Size", Font.Size);
    Font.Bold = Ini.ReadBool(Sezione, "Font Bold", Font.Bold);
    Font.Italic = Ini.ReadBool(Sezione, "Font Italic", Font.Italic);
    Font.Underline = Ini.ReadBool(Sezione, "Font Underline", Font.Underline);
    Font.StrikeOut = Ini.ReadBool(Sezione, "Font StrikeOut", Font.StrikeOut);
}

void TestoStileFont(const TFont& Font, QString& Testo) {
    if (Font.Underline || Font.StrikeOut) return;
    // Both flags are tested together first, since a bold italic font would also pass either single
    // test below.
    if (Font.Bold && Font.Italic)
        Testo = "Grassetto corsivo";
    else if (Font.Bold)
        Testo = "Grassetto";
    else if (Font.Italic)
        Testo = "Corsivo";
    else
        Testo = "Normale";
}
