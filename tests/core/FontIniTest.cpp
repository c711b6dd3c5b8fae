/*
 * Writes a font to a settings file and reads it back, and checks how colours and styles are turned
 * into numbers and words. Reading changes only what the file supplies, so the tests start from
 * fonts with known values to see what is kept.
 */
#include "core/FontIni.h"
#include "core/TFont.h"
#include "platform/TFileIni.h"
#include "support/TestSupport.h"

TEST(FontIni, ScrittoERilettoUguale) {
    const QString nome = testsupport::NuovaCartella() + "/Brivasto.ini";
    TFont f("Arial", 14);
    f.Color = InteroDaColore(QColor(10, 20, 30));
    f.Bold = true;
    f.StrikeOut = true;
    {
        // The block ends the first settings object, so the font is read back through a new one
        // that has only the saved file to go by.
        TFileIni ini(nome);
        ScriviFontIni(ini, "Tabulato", f);
        ASSERT_TRUE(ini.UpdateFile());
        const QByteArray t = ini.Testo();
        // Colours keep the settings file's integer: blue in the third byte.
        EXPECT_TRUE(t.contains("Font Color=1971210\r\n")) << t.constData();
        EXPECT_TRUE(t.contains("Font Bold=1\r\nFont Italic=0\r\n")) << t.constData();
    }
    TFileIni ini(nome);
    TFont letto;
    LeggiFontIni(ini, "Tabulato", letto);
    EXPECT_EQ(letto, f);
    EXPECT_EQ(letto.ColoreQt(), QColor(10, 20, 30));

    // This section was never written, so the font must keep its own values and not fall back to
    // defaults.
    TFont intatto("Courier New", 10);
    intatto.Italic = true;
    const TFont prima = intatto;
    LeggiFontIni(ini, "Prospetto", intatto);
    EXPECT_EQ(intatto, prima);
}

TEST(FontIni, ColoreDiSistemaSopravvive) {
    const QString nome = testsupport::NuovaCartella() + "/Brivasto.ini";
    TFileIni ini(nome);
    // As 32 bits this is 0x80000008. It must come back as the system colour itself, not be turned
    // into fixed red, green and blue values.
    ini.WriteString("S", "Font Color", "-2147483640");
    ini.WriteString("S", "Font Size", "9");
    TFont f;
    // A different starting colour, so the check proves that the value was read.
    f.Color = clRosso;
    LeggiFontIni(ini, "S", f);
    EXPECT_EQ(f.Color, clTestoFinestra);
    EXPECT_EQ(f.Size, 9);
    EXPECT_EQ(ColoreDaIntero(clRosso), QColor(255, 0, 0));
    EXPECT_EQ(InteroDaColore(QColor(0, 0, 255)), 0xFF0000);
}

TEST(FontIni, TestoDelloStile) {
    struct Caso {
        bool grassetto, corsivo, sottolineato, barrato;
        const char* atteso;
    };
    // Only bold and italic have a wording. With underline or strike-out set the caller's text
    // stays as it was, even when bold is set too.
    const Caso casi[] = {
        {false, false, false, false, "Normale"},
        {true, false, false, false, "Grassetto"},
        {false, true, false, false, "Corsivo"},
        {true, true, false, false, "Grassetto corsivo"},
        {true, false, true, false, "prima"},
        {false, false, false, true, "prima"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.atteso);
        TFont f;
        f.Bold = c.grassetto;
        f.Italic = c.corsivo;
        f.Underline = c.sottolineato;
        f.StrikeOut = c.barrato;
        QString testo = "prima";
        TestoStileFont(f, testo);
        EXPECT_EQ(testo, c.atteso);
    }
}
