/*
 * Pins down how TFileIni reads, changes and saves an INI file. Most tests write bytes to a file,
 * open it, and compare single values or the whole text from Testo() with what is expected. Edits
 * stay in memory, marked by Modificato(), until UpdateFile() writes them. Lookups ignore case,
 * while the order, spelling and comments of the file are kept. A missing key or an unreadable
 * number gives the caller's default.
 */
#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "platform/TFileIni.h"
#include "support/TestSupport.h"

using testsupport::LeggiFile;
using testsupport::NuovaCartella;
using testsupport::ScriviFile;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Reports a failed write with EXPECT_TRUE, because googletest's ASSERT macros return without a
// value and cannot be used in a function that returns a QString.
QString FileCon(const QByteArray& dati) {
    const QString p = NuovaCartella() + "/Prova.ini";
    EXPECT_TRUE(ScriviFile(p, dati));
    return p;
}
}  // namespace

TEST(TFileIni, GiroCompletoConSpaziAccentiEdEuro) {
    const QString p = NuovaCartella() + "/Brivasto.ini";
    {
        TFileIni ini(p);
        // The file does not exist yet, and that still counts as read: the object starts empty and
        // may be saved. A folder under the file's name, tested further down, gives false.
        EXPECT_TRUE(ini.Letto());
        ini.WriteString("Varie", "Sfondo", "/img/yello032.bmp");
        ini.WriteString("Dati Ricevitoria", U("Città"), U("Caffè Sport"));
        ini.WriteString("Dati Ricevitoria", "Costo in euro", U("2,50 €"));
        ini.WriteBool("Varie", "SalvaCombNelSistema", true);
        ini.WriteBool("Varie", "ValutazioneCompletaCnd", false);
        ini.WriteInteger("Varie", "TipoSchedina", 5);
        ini.WriteFloat("Varie", "CostoColonna", 0.5);
        EXPECT_TRUE(ini.Modificato());
        ASSERT_TRUE(ini.UpdateFile());
        EXPECT_FALSE(ini.Modificato());
    }
    // The bytes are Windows-1252, not UTF-8: à is E0, è is E8 and € is 80. Sections and keys come
    // in the order of their first write, a blank line parts the sections, and true is stored as 1.
    const QByteArray atteso =
        "[Varie]\r\n"
        "Sfondo=/img/yello032.bmp\r\n"
        "SalvaCombNelSistema=1\r\n"
        "ValutazioneCompletaCnd=0\r\n"
        "TipoSchedina=5\r\n"
        "CostoColonna=0.5\r\n"
        "\r\n"
        "[Dati Ricevitoria]\r\n"
        "Citt\xe0=Caff\xe8 Sport\r\n"
        "Costo in euro=2,50 \x80\r\n";
    EXPECT_EQ(LeggiFile(p), atteso);

    TFileIni letto(p);
    EXPECT_EQ(letto.ReadString("Dati Ricevitoria", U("Città"), ""), U("Caffè Sport"));
    EXPECT_EQ(letto.ReadString("Dati Ricevitoria", "Costo in euro", ""), U("2,50 €"));
    EXPECT_TRUE(letto.ReadBool("Varie", "SalvaCombNelSistema", false));
    EXPECT_FALSE(letto.ReadBool("Varie", "ValutazioneCompletaCnd", true));
    EXPECT_EQ(letto.ReadInteger("Varie", "TipoSchedina", 0), 5);
    EXPECT_DOUBLE_EQ(letto.ReadFloat("Varie", "CostoColonna", 0), 0.5);
    // Nothing changed: the same bytes come out again.
    EXPECT_EQ(letto.Testo(), atteso);
}

TEST(TFileIni, NomiSenzaRiguardoAlleMaiuscole) {
    const QString p = FileCon("[Varie]\r\nSfondo=a.bmp\r\n[Dati Ricevitoria]\r\nCitt\xe0=Roma\r\n");
    TFileIni ini(p);
    struct Caso { QString sezione, chiave; };
    // The accented names check that ignoring case covers letters outside ASCII: the E0 byte in the
    // file is à and has to match À too.
    const Caso casi[] = {
        {"Varie", "Sfondo"}, {"VARIE", "sfondo"}, {"vArIe", "SFONDO"},
        {"dati ricevitoria", U("CITTÀ")}, {"DATI RICEVITORIA", U("città")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE((c.sezione + "/" + c.chiave).toStdString());
        EXPECT_TRUE(ini.SectionExists(c.sezione));
        EXPECT_TRUE(ini.ValueExists(c.sezione, c.chiave));
        EXPECT_FALSE(ini.ReadString(c.sezione, c.chiave, "?") == "?");
    }
    // A write in another case keeps the spelling and place already in the file.
    ini.WriteString("VARIE", "SFONDO", "b.bmp");
    EXPECT_EQ(ini.ReadSection("Varie"), QStringList{"Sfondo"});
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Varie", "Dati Ricevitoria"}));
    EXPECT_TRUE(ini.Testo().startsWith("[Varie]\r\nSfondo=b.bmp\r\n"));
}

TEST(TFileIni, OrdineConservato) {
    TFileIni ini(FileCon("[Zeta]\nb=2\na=1\n[Alfa]\nz=26\ny=25\n"));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Zeta", "Alfa"}));
    EXPECT_EQ(ini.ReadSection("Zeta"), (QStringList{"b", "a"}));
    EXPECT_EQ(ini.ReadSectionValues("Alfa"), (QStringList{"z=26", "y=25"}));
    ini.WriteString("Zeta", "a", "uno");      // in place
    ini.WriteString("Zeta", "c", "3");        // at the end of its section
    ini.WriteString("Media", "m", "13");      // a new section at the end
    EXPECT_EQ(ini.ReadSection("Zeta"), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Zeta", "Alfa", "Media"}));
    EXPECT_EQ(ini.Testo(), QByteArray("[Zeta]\r\nb=2\r\na=uno\r\nc=3\r\n\r\n[Alfa]\r\nz=26\r\ny=25\r\n"
                                      "\r\n[Media]\r\nm=13\r\n"));
}

TEST(TFileIni, FineRigaLfOMistaAccettata) {
    // All three inputs must give the same text: line ends may be mixed, or missing on the last
    // line, blanks around names and values are dropped, and blank lines inside a section vanish.
    const QByteArray casi[] = {
        "[S]\nChiave lunga=valore uno\nK2=due\n",
        "[S]\r\nChiave lunga=valore uno\nK2=due",
        "  [S]  \r\n  Chiave lunga  =  valore uno  \r\n\r\n\r\nK2=due\r\n",
    };
    for (const auto& dati : casi) {
        SCOPED_TRACE(dati.toStdString());
        TFileIni ini(FileCon(dati));
        EXPECT_EQ(ini.ReadString("S", "Chiave lunga", ""), "valore uno");
        EXPECT_EQ(ini.ReadString("S", "K2", ""), "due");
        EXPECT_EQ(ini.Testo(), QByteArray("[S]\r\nChiave lunga=valore uno\r\nK2=due\r\n"));
    }
}

TEST(TFileIni, ValoriSenzaEscapeEChiaviMancanti) {
    // Backslashes and quotes are plain characters, and only the first equals sign splits a line,
    // so Uguale=a=b gives a=b. Vuota exists with an empty value, which is returned instead of the
    // default.
    TFileIni ini(FileCon("[S]\r\nPercorso=\\\\Nome\\C\\Spool\r\nUguale=a=b\r\nVuota=\r\nVirgolette=\"x\"\r\n"
                         "Doppia=prima\r\nDoppia=seconda\r\n"));
    EXPECT_EQ(ini.ReadString("S", "Percorso", ""), "\\\\Nome\\C\\Spool");
    EXPECT_EQ(ini.ReadString("S", "Uguale", ""), "a=b");
    EXPECT_EQ(ini.ReadString("S", "Vuota", "predefinito"), "");
    EXPECT_EQ(ini.ReadString("S", "Virgolette", ""), "\"x\"");
    EXPECT_EQ(ini.ReadString("S", "Manca", "predefinito"), "predefinito");
    EXPECT_EQ(ini.ReadString("Manca", "Percorso", "predefinito"), "predefinito");
    // A key written twice reads its first value; a write leaves one line.
    EXPECT_EQ(ini.ReadString("S", "Doppia", ""), "prima");
    ini.WriteString("S", "Doppia", "terza");
    EXPECT_EQ(ini.ReadString("S", "Doppia", ""), "terza");
    EXPECT_EQ(ini.Testo().count("Doppia="), 1);
    // A line break in a value would split the line: it becomes a blank.
    ini.WriteString("S", "Righe", "uno\r\ndue");
    // CR and LF are replaced one by one, hence two blanks between the words.
    EXPECT_EQ(ini.ReadString("S", "Righe", ""), "uno  due");
}

TEST(TFileIni, NumeriEBooleani) {
    TFileIni ini(FileCon("[N]\r\na=42\r\nb=-7\r\nc=0x1F\r\nd=$ff\r\ne=12abc\r\nf=\r\ng=99999999999\r\n"
                         "h=2\r\ni=0,25\r\nj=1.5\r\nk=1E20\r\nl=1.234,5\r\nm=-2147483648\r\n"));
    struct CasoI { const char* chiave; int atteso; };
    // 0x and $ both introduce hexadecimal. Text after the digits, an empty value, a missing key
    // and 99999999999, too large for an int, give the default -1. The smallest int is written as
    // -2147483647 - 1 because 2147483648 alone does not fit an int.
    const CasoI interi[] = {{"a", 42}, {"b", -7}, {"c", 31}, {"d", 255}, {"e", -1},
                            {"f", -1}, {"g", -1}, {"m", -2147483647 - 1}, {"zz", -1}};
    for (const auto& c : interi) {
        SCOPED_TRACE(c.chiave);
        EXPECT_EQ(ini.ReadInteger("N", c.chiave, -1), c.atteso);
    }
    struct CasoB { const char* chiave; bool predefinito, atteso; };
    // True is not limited to 1: the numbers 42 and 2 count as true as well. An empty value falls
    // back to the default.
    const CasoB booleani[] = {{"a", false, true}, {"h", false, true}, {"f", true, true},
                              {"e", false, false}, {"zz", true, true}};
    for (const auto& c : booleani) {
        SCOPED_TRACE(c.chiave);
        EXPECT_EQ(ini.ReadBool("N", c.chiave, c.predefinito), c.atteso);
    }
    struct CasoF { const char* chiave; double atteso; };
    // Comma and point both serve as the decimal sign, but not together: 1.234,5 is refused and
    // gives the default -9.
    const CasoF reali[] = {{"i", 0.25}, {"j", 1.5}, {"k", 1e20}, {"a", 42}, {"l", -9}, {"e", -9}, {"zz", -9}};
    for (const auto& c : reali) {
        SCOPED_TRACE(c.chiave);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("N", c.chiave, -9), c.atteso);
    }
}

TEST(TFileIni, RealiScrittiConIlPunto) {
    struct Caso { double v; const char* testo; };
    // The text does not keep every digit of a double: 0.1 + 0.2 is 0.30000000000000004 and is
    // written 0.3. Reading back is therefore compared with a relative tolerance of 1e-14 instead
    // of exactly.
    const Caso casi[] = {{1.0, "1"}, {0.5, "0.5"}, {1936.27, "1936.27"}, {-3.25, "-3.25"},
                         {1e20, "1E20"}, {1.5e-7, "1.5E-7"}, {0.1 + 0.2, "0.3"}};
    TFileIni ini(NuovaCartella() + "/r.ini");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        ini.WriteFloat("R", "v", c.v);
        EXPECT_EQ(ini.ReadString("R", "v", ""), c.testo);
        EXPECT_NEAR(ini.ReadFloat("R", "v", 0), c.v, std::fabs(c.v) * 1e-14);
    }
}

TEST(TFileIni, CancellazioniEdElenchi) {
    TFileIni ini(FileCon("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n"));
    // Deletion matches names without regard to case too: "a" and "X" remove x from [A].
    ini.DeleteKey("a", "X");
    EXPECT_FALSE(ini.ValueExists("A", "x"));
    EXPECT_TRUE(ini.ValueExists("A", "y"));
    ini.EraseSection("b");
    EXPECT_FALSE(ini.SectionExists("B"));
    EXPECT_TRUE(ini.ReadSection("B").isEmpty());
    EXPECT_EQ(ini.ReadSections(), QStringList{"A"});
    EXPECT_EQ(ini.Testo(), QByteArray("[A]\r\ny=2\r\n"));
}

TEST(TFileIni, CommentiConservati) {
    TFileIni ini(FileCon("; impostazioni\r\n[A]\r\n; nota\r\nx=1\r\n"));
    ini.WriteString("A", "x", "2");
    const QByteArray t = ini.Testo();
    EXPECT_TRUE(t.contains("; impostazioni\r\n"));
    EXPECT_TRUE(t.contains("; nota\r\nx=2\r\n"));
}

TEST(TFileIni, SalvataggioFallitoNonDistruggeNulla) {
    // A folder that does not exist: the save says so.
    TFileIni manca(NuovaCartella() + "/non/esiste/Brivasto.ini");
    manca.WriteString("A", "x", "1");
    EXPECT_FALSE(manca.UpdateFile());
    // The change still counts as pending after the failed save.
    EXPECT_TRUE(manca.Modificato());

    // A name that exists but cannot be read as a file is never replaced.
    const QString cartella = NuovaCartella() + "/Brivasto.ini";
    ASSERT_TRUE(QDir().mkpath(cartella));
    TFileIni illeggibile(cartella);
    EXPECT_FALSE(illeggibile.Letto());
    EXPECT_EQ(illeggibile.ReadString("A", "x", "d"), "d");
    illeggibile.WriteString("A", "x", "1");
    // Letto() was false, so saving refuses: the object never saw the contents it would overwrite,
    // and replacing them would lose what is there.
    EXPECT_FALSE(illeggibile.UpdateFile());
    EXPECT_TRUE(QFileInfo(cartella).isDir());

    // A save over an existing file replaces it whole.
    const QString p = FileCon("[A]\r\nx=vecchio\r\n");
    TFileIni ini(p);
    ini.WriteString("A", "x", "nuovo");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(LeggiFile(p), QByteArray("[A]\r\nx=nuovo\r\n"));
}
