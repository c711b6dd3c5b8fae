/*
 * Checks a slip logo from choice to paper: how the sign is picked and named, which image file
 * belongs to it, its fixed-size record, suspension and restoring, the selector hook, and printing.
 * The helpers pass records through an in-memory buffer and also build them by hand, so the byte
 * layout is compared with bytes that the saving code did not produce. Printed pictures are read
 * back from the preview page of the printer. The printing case writes into the image folder the
 * logo itself reads from, so it has to clear its pictures before and after.
 */
#include "core/TLogoProspetto.h"

#include <QBuffer>
#include <QDir>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "core/CartelleComuni.h"
#include "core/TmmPrinter.h"
#include "platform/FileBinario.h"
#include "support/PaginePdf.h"
#include "support/TestSupport.h"

namespace {
QByteArray Salva(const TLogoProspetto& l) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    TFileBinario f(buf);
    EXPECT_TRUE(l.Salva(f));
    return out;
}

// Takes the bytes by value because QBuffer needs a non-const array; each call therefore reads its
// own copy from the first byte.
bool Carica(TLogoProspetto& l, QByteArray dati) {
    QBuffer buf(&dati);
    buf.open(QIODevice::ReadOnly);
    TFileBinario f(buf);
    return l.Carica(f);
}

// Builds the layout by hand: four single bytes, a length byte, then the name padded with zeros to
// 50, so 4 + 1 + 50 = 55. "Roma.bmp" gives a length of 8 and 42 zeros. The name must not exceed 50
// bytes, or the record grows past 55.
QByteArray Record(uint8_t tipo, uint8_t stile, uint8_t segno, uint8_t nessuno, const QByteArray& nome) {
    QByteArray b;
    b.append(char(tipo)).append(char(stile)).append(char(segno)).append(char(nessuno));
    b.append(char(nome.size())).append(nome).append(QByteArray(50 - nome.size(), '\0'));
    return b;
}

// A picture of w x h whose pixels all differ, so a turn can be checked pixel by pixel.
QImage Figura(int w, int h) {
    QImage i(w, h, QImage::Format_RGB32);
    // Red carries the column and green the row, in steps of 10. Sides up to 26 keep both within
    // 255, past which colours would repeat.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) i.setPixel(x, y, qRgb(10 * x, 10 * y, 128));
    return i;
}

// Creates the folders on the way, since saving an image does not. The assertion only leaves this
// helper: a caller goes on after a failure, though the test is marked as failed.
void Scrivi(const QString& file, const QImage& figura) {
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_TRUE(figura.save(file, "BMP"));
}

struct Stampante {
    TPaginePdf p{testsupport::NuovaCartella() + "/logo.pdf"};
};

// The images the logo printed on the first preview page.
std::vector<TPrimitivaStampa> Immagini(TmmPrinter& m) {
    // Reads page 0 only and keeps the order of printing, so back() is the picture printed last.
    // The entries are copies and stay usable when more is printed.
    std::vector<TPrimitivaStampa> r;
    for (const auto& p : m.StampanteAnteprima().Pagina(0))
        if (p.Tipo == TPrimitivaStampa::tpImmagine) r.push_back(p);
    return r;
}
}  // namespace

TEST(TLogoProspetto, SegnoEDescrizioni) {
    TLogoProspetto l;
    // The chosen sign becomes the printed one only through this call. A new logo has sign 8
    // chosen, hence Scorpione.
    l.ScegliSegno();
    EXPECT_EQ(l.SegnoStampa, 8);
    EXPECT_EQ(l.NomeLogo(), "Scorpione");
    EXPECT_EQ(l.Descrizione(), "Scorpione");
    EXPECT_EQ(l.NomeTipo(), "Segno zodiacale");
    EXPECT_FALSE(l.SoloTesto());
    // Style 0 means the sign is given as text, without a picture.
    l.Stile = 0;
    EXPECT_TRUE(l.SoloTesto());

    // A chosen sign of 0 asks for a random one, drawn again at each ScegliSegno; the description
    // then names the choice, not the sign drawn.
    l.SegnoScelto = 0;
    EXPECT_EQ(l.Descrizione(), "Segno casuale");
    // Thirteen places let signs 1 to 12 index directly, leaving place 0 unused. The two assertions
    // in the loop stop the test before a sign outside the range could write past the array.
    bool visti[13] = {};
    for (int i = 0; i < 600; ++i) {
        l.ScegliSegno();
        ASSERT_GE(l.SegnoStampa, 1);
        ASSERT_LE(l.SegnoStampa, 12);
        visti[l.SegnoStampa] = true;
    }
    // With an even draw, a given sign is missing from 600 draws with a chance of (11/12)^600,
    // about 2e-23, so a failure here points to the draw and not to bad luck.
    for (int s = 1; s <= 12; ++s) EXPECT_TRUE(visti[s]) << s;

    // The flag outranks the kind of logo: the description is the same for a sign and for a team.
    l.NessunLogo = true;
    EXPECT_EQ(l.Descrizione(), "Nessun logo");
    l.Tipo = TLogoProspetto::tlSquadra;
    EXPECT_EQ(l.Descrizione(), "Nessun logo");

    l.NessunLogo = false;
    // Only the bare file name is held. The kind selects the folder when the path is asked for, and
    // the descriptions drop the extension.
    l.NomeFile = "Juventus.bmp";
    const uint8_t prima = l.SegnoStampa;
    l.ScegliSegno();  // other kinds keep their sign
    EXPECT_EQ(l.SegnoStampa, prima);
    EXPECT_EQ(l.FileImmagine(), CartellaImmagini() + "/Loghi Squadre/Juventus.bmp");
    EXPECT_EQ(l.Descrizione(), "Juventus");
    EXPECT_EQ(l.NomeLogo(), "Juventus");
    EXPECT_EQ(l.NomeTipo(), "Squadra del cuore");
    l.Tipo = TLogoProspetto::tlAltro;
    EXPECT_EQ(l.FileImmagine(), CartellaImmagini() + "/Altri Loghi/Juventus.bmp");
    EXPECT_EQ(l.NomeTipo(), "Sistema");
    // A kind outside the known ones gives an empty name instead of an error.
    l.Tipo = 9;
    EXPECT_EQ(l.NomeTipo(), "");

    TLogoProspetto z;
    z.Stile = 2;
    z.SegnoScelto = 1;
    z.ScegliSegno();
    // For a sign the path is built from the style and the sign's name: style 2 and sign 1 lead to
    // Tipo2/Ariete.bmp.
    EXPECT_EQ(z.FileImmagine(), CartellaImmagini() + "/Segni Zodiacali/Tipo2/Ariete.bmp");
    EXPECT_EQ(NomeSegnoZodiacale(12), "Pesci");
    EXPECT_EQ(NomeSegnoZodiacale(13), "");
}

TEST(TLogoProspetto, RecordDi55Byte) {
    TLogoProspetto l;
    // The stored values differ from those of a new logo, so a field lost in saving or loading
    // would show up.
    l.Tipo = 2;
    l.Stile = 3;
    l.SegnoScelto = 0;
    l.NessunLogo = true;
    l.NomeFile = "Roma.bmp";
    l.SegnoStampa = 5;  // not stored
    const QByteArray b = Salva(l);
    EXPECT_EQ(b, Record(2, 3, 0, 1, "Roma.bmp"));
    TLogoProspetto letto;
    // A value unlike both the new logo's and the saved one's shows that loading leaves the printed
    // sign alone.
    letto.SegnoStampa = 11;
    ASSERT_TRUE(Carica(letto, b));
    EXPECT_EQ(letto.Tipo, 2);
    EXPECT_EQ(letto.Stile, 3);
    EXPECT_EQ(letto.SegnoScelto, 0);
    EXPECT_TRUE(letto.NessunLogo);
    EXPECT_EQ(letto.NomeFile, "Roma.bmp");
    EXPECT_EQ(letto.SegnoStampa, 11);

    // A cut record changes nothing.
    for (int n : {0, 3, 4, 54}) {
        // The cuts fall before the first byte, inside the four flags, just before the length byte
        // and one byte short of the end. The whole record holds kind 2, so a partly applied load
        // would change the 1 expected below.
        TLogoProspetto r;
        EXPECT_FALSE(Carica(r, b.left(n)));
        EXPECT_EQ(r.Tipo, 1);
        EXPECT_EQ(r.NomeFile, "");
    }
}

// A name stored with folders is reduced on loading to its last part, whether the separators are
// slashes or backslashes. A last part of ".." names a folder and becomes empty, so the image path
// stays directly inside the logo folder.
TEST(TLogoProspetto, NomeFileDaFileSoloNome) {
    struct Caso {
        QByteArray memorizzato;
        const char* atteso;
    };
    const Caso casi[] = {
        {"Lazio.bmp", "Lazio.bmp"},
        {"..\\..\\..\\Windows\\win.bmp", "win.bmp"},
        {"../../../../etc/passwd", "passwd"},
        {"/home/altro/foto.bmp", "foto.bmp"},
        {"C:\\Immagini\\x.bmp", "x.bmp"},
        {"..", ""},
        {"sub/..", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.memorizzato.constData());
        TLogoProspetto l;
        ASSERT_TRUE(Carica(l, Record(3, 1, 8, 0, c.memorizzato)));
        EXPECT_EQ(l.NomeFile, c.atteso);
        EXPECT_TRUE(l.FileImmagine().startsWith(CartellaAltriLoghi() + "/"));
        // Skips the folder and the slash after it; a further slash in the rest would mean a
        // subfolder or a step upwards.
        EXPECT_FALSE(l.FileImmagine().mid(CartellaAltriLoghi().size() + 1).contains('/'));
    }
}

TEST(TLogoProspetto, CopiaSospendiRipristina) {
    TLogoProspetto a;
    a.Tipo = 3;
    a.Stile = 0;
    a.SegnoScelto = 4;
    a.SegnoStampa = 6;
    a.NomeFile = "Mio.bmp";
    TLogoProspetto b;
    b.Copia(a);
    // Equal records prove the stored fields equal. The printed sign is not part of the record, so
    // it needs its own check.
    EXPECT_EQ(Salva(b), Salva(a));
    EXPECT_EQ(b.SegnoStampa, 6);

    // Both values are needed: Sospendi sets the flag to true, so only the pass with false shows
    // that Ripristina brings the earlier value back.
    for (bool nessuno : {false, true}) {
        a.NessunLogo = nessuno;
        a.Sospendi();
        EXPECT_TRUE(a.NessunLogo);
        // Wiping the fields between the two calls proves that Ripristina takes them from what
        // Sospendi put aside, and that Reset leaves that copy alone.
        a.Reset();
        a.SegnoStampa = 1;
        a.Ripristina();
        EXPECT_EQ(a.Tipo, 3);
        EXPECT_EQ(a.Stile, 0);
        EXPECT_EQ(a.SegnoScelto, 4);
        EXPECT_EQ(a.SegnoStampa, 6);
        EXPECT_EQ(a.NessunLogo, nessuno);
        EXPECT_EQ(a.NomeFile, "Mio.bmp");
    }

    a.Reset();
    EXPECT_FALSE(a.NessunLogo);
    EXPECT_EQ(a.NomeFile, "");
    EXPECT_EQ(a.Tipo, 1);
    EXPECT_EQ(a.Stile, 1);
    EXPECT_EQ(a.SegnoScelto, 8);
}

TEST(TLogoProspetto, Seleziona) {
    // Keeps the context it receives and changes the logo, so the call is observed in both
    // directions.
    struct Finto : TSelettoreLogo {
        int contesto = -1;
        void Seleziona(TLogoProspetto& l, int32_t c) override {
            contesto = c;
            l.Tipo = 2;
        }
    } finto;
    TLogoProspetto l;
    l.Seleziona(7);  // nothing registered: unchanged
    EXPECT_EQ(l.Tipo, 1);
    TSelettoreLogo* prima = ImpostaSelettoreLogo(&finto);
    l.Seleziona(7);
    EXPECT_EQ(finto.contesto, 7);
    EXPECT_EQ(l.Tipo, 2);
    // The hook holds a pointer to a local object, so the previous selector must be back before the
    // test ends. The call returns the one it replaces, which confirms that the fake was still
    // registered.
    EXPECT_EQ(ImpostaSelettoreLogo(prima), &finto);
}

TEST(TLogoProspetto, RotazionePixelPerPixel) {
    // Unequal sides are needed here: the turned picture no longer fits the frame, which keeps its
    // 3 x 2 size.
    const QImage f = Figura(3, 2);
    for (bool orario : {true, false}) {
        SCOPED_TRACE(orario);
        const QImage r = RuotaDiUnQuarto(f, orario);
        ASSERT_EQ(r.size(), f.size());
        // Brute force: turn into a 2 x 3 picture, then keep what fits 3 x 2.
        QImage piena(2, 3, QImage::Format_RGB32);
        // Clockwise, (x, y) goes to (1 - y, x), so the top left pixel lands at (1, 0), top right.
        // The other way it goes to (y, 2 - x), here (0, 2), bottom left.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                piena.setPixel(orario ? 1 - y : y, orario ? x : 2 - x, f.pixel(x, y));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // The turned picture is two columns wide, so the third column of the frame is
                // white, and its third row is cut off.
                const QRgb atteso = x < 2 ? piena.pixel(x, y) : qRgb(255, 255, 255);
                EXPECT_EQ(r.pixel(x, y), atteso) << x << "," << y;
            }
    }
    // A square turned four times is itself.
    QImage q = Figura(4, 4);
    // In a square nothing is cut, so turns can be chained and undone without losing pixels.
    QImage t = q;
    for (int i = 0; i < 4; ++i) t = RuotaDiUnQuarto(t, false);
    EXPECT_EQ(t, q);
    EXPECT_EQ(RuotaDiUnQuarto(RuotaDiUnQuarto(q, true), false), q);
}

TEST(TLogoProspetto, Stampa) {
    TLogoProspetto l;
    l.SegnoScelto = 3;
    l.ScegliSegno();
    const QString colori = l.FileImmagine();
    QString bn = colori;
    // Four characters are the extension with its dot, so "Gemelli.bmp" becomes "GemelliBN.bmp".
    bn.insert(bn.size() - 4, "BN");
    // The pictures this case writes, gone before it starts and after it ends.
    const auto togli = [&] {
        QFile::remove(colori);
        QFile::remove(bn);
    };
    togli();
    // The guard also runs when an ASSERT leaves the test early; otherwise a picture left behind
    // would break the "no picture" case of a later run.
    const auto allaFine = qScopeGuard(togli);
    Stampante s;
    {
        // No picture: nothing printed.
        TmmPrinter m(s.p);
        ASSERT_TRUE(m.InizioStampa());
        l.Stampa(true, m, 10, 20, 30, 40, true, false);
        EXPECT_TRUE(Immagini(m).empty());
        m.FineStampa();
    }
    QImage rosso(4, 4, QImage::Format_RGB32);
    rosso.fill(qRgb(200, 0, 0));
    Scrivi(colori, rosso);
    {
        TmmPrinter m(s.p);
        ASSERT_TRUE(m.InizioStampa());
        l.Stampa(true, m, 10, 20, 30, 40, true, false);
        const auto imm = Immagini(m);
        ASSERT_EQ(imm.size(), 1u);
        EXPECT_EQ(imm[0].P1, QPointF(m.MmInPixelX(10), m.MmInPixelY(20)));
        // The arguments are left, top, width and height in millimetres, so the far corner is at 10
        // + 30 = 40 and 20 + 40 = 60.
        EXPECT_EQ(imm[0].P2, QPointF(m.MmInPixelX(40), m.MmInPixelY(60)));
        EXPECT_EQ(imm[0].Figura.pixel(0, 0), qRgb(200, 0, 0));
        // Black and white without a "BN" variant: the colour picture made monochrome.
        l.Stampa(false, m, 0, 0, 5, 5, true, false);
        const QRgb p = Immagini(m).back().Figura.pixel(0, 0);
        EXPECT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255));
        m.FineStampa();
    }
    EXPECT_TRUE(bn.endsWith("GemelliBN.bmp"));
    // The variant is deliberately not monochrome: its own colours show that the file is printed as
    // it is and not converted again.
    Scrivi(bn, Figura(3, 2));
    {
        TmmPrinter m(s.p);
        ASSERT_TRUE(m.InizioStampa());
        l.Stampa(false, m, 0, 0, 5, 5, true, false);
        l.Stampa(false, m, 0, 0, 5, 5, false, true);
        l.Stampa(true, m, 0, 0, 5, 5, true, false);
        const auto imm = Immagini(m);
        ASSERT_EQ(imm.size(), 3u);
        // The conversion keeps the pixel format of the loaded file out of the comparison.
        EXPECT_EQ(imm[0].Figura.convertToFormat(QImage::Format_RGB32), Figura(3, 2));
        EXPECT_EQ(imm[1].Figura, RuotaDiUnQuarto(Figura(3, 2), true));
        // A colour print goes on using the colour picture even when the variant exists.
        EXPECT_EQ(imm[2].Figura.pixel(0, 0), qRgb(200, 0, 0));
        m.FineStampa();
    }
}
