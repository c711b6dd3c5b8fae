/*
 * Drives TmmPrinter over a PDF device and checks what it leaves behind, either primitives recorded
 * for the preview or ink in a real PDF. Positions go in as millimetres and come out in units that
 * depend on StampaDiretta: 3.937 a millimetre when it is false, 0.03937 times the resolution when
 * it is true. Recorded pages are read back through StampanteAnteprima after FineStampa, while a
 * direct print leaves them empty and its file has to be rendered. NumeraPagine adds a footer to a
 * finished page as one more primitive, so tests that count primitives depend on it.
 */
#include "core/TmmPrinter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "core/TGrigliaStampabile.h"
#include "support/PaginePdf.h"
#include "support/TestSupport.h"

namespace {
// Owns the PDF device that a TmmPrinter draws on. The tests declare it before the TmmPrinter, so
// it is destroyed after it.
struct StampantePdf {
    TPaginePdf p;
    explicit StampantePdf(const QString& file, int dpi = 600) : p(file, dpi) {}
};

// A 2 x 2 grid with sizes one short of a round number, because StampaGriglia counts one more for
// each column and row: 29 takes 30, 49 takes 50 and 19 takes 20. Cella makes a name from the
// indexes, which start at zero, so column 1, row 1 is "B2".
class Griglia : public TGrigliaStampabile {
public:
    int NumeroColonne() const override { return 2; }
    int NumeroRighe() const override { return 2; }
    int LarghezzaColonna(int c) const override { return c == 0 ? 29 : 49; }
    int AltezzaRiga(int) const override { return 19; }
    QString Cella(int c, int r) const override { return QString("%1%2").arg(QChar('A' + c)).arg(r + 1); }
};

// Pages count from 0 here, while TmmPrinter::Pagina counts from 1.
const TPrimitivaStampa& Prim(const TStampaRegistrata& d, int pagina, size_t i) { return d.Pagina(pagina)[i]; }
}  // namespace

TEST(TmmPrinter, Unita) {
    StampantePdf s(testsupport::NuovaCartella() + "/u.pdf", 600);
    TmmPrinter m(s.p);
    EXPECT_EQ(m.PixelPerPolliceX, 600);
    // 10 * 3.937 = 39.37, cut to a whole unit. The 600 dpi of the device play no part until
    // StampaDiretta is set.
    EXPECT_EQ(m.MmInPixelX(10), 39);
    EXPECT_EQ(m.MmInPixelY(10), 39);
    EXPECT_EQ(TmmPrinter::MmInUnitaAnteprima(10), 39);
    m.StampaDiretta = true;
    // 10 * 0.03937 * 600 = 236.22, now in dots of the device.
    EXPECT_EQ(m.MmInPixelX(10), 236);
    EXPECT_NEAR(TmmPrinter::UnitaAnteprimaInMm(39.37), 10.0, 1e-9);
    EXPECT_NEAR(m.PixelXInMm(236.22), 10.0, 1e-3);
    EXPECT_NEAR(m.LarghezzaPagina(), 210.0, 0.5);
    EXPECT_NEAR(m.AltezzaPagina(), 297.0, 0.5);
}

// The A4 page measures 210 x 297 mm, not its size in whole points (595 x 842,
// 0.1 mm short), on every device and resolution; drawing keeps the fraction
// of a unit (on the preview a whole unit is a quarter of a millimetre).
TEST(TmmPrinter, PaginaEsattaEPosizioniConLeFrazioni) {
    for (const int dpi : {72, 300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        StampantePdf s(testsupport::NuovaCartella() + "/a4.pdf", dpi);
        TmmPrinter m(s.p);
        EXPECT_NEAR(m.LarghezzaPagina(), 210.0, 1e-6);
        EXPECT_NEAR(m.AltezzaPagina(), 297.0, 1e-6);
    }
    StampantePdf s(testsupport::NuovaCartella() + "/f.pdf", 600);
    TmmPrinter m(s.p);
    EXPECT_DOUBLE_EQ(m.MmInUnitaX(134.5), 134.5 * 3.937);
    // The same object changes units at once, so a position converted before this switch cannot be
    // used after it.
    m.StampaDiretta = true;
    EXPECT_DOUBLE_EQ(m.MmInUnitaY(134.5), 134.5 * 0.03937 * 600);
}

TEST(TmmPrinter, PaginaRegistrataPrimitivaPerPrimitiva) {
    StampantePdf s(testsupport::NuovaCartella() + "/r.pdf");
    TmmPrinter m(s.p);
    TTelaStampa& t = m.TelaStampa();
    t.Font = QFont("Liberation Sans");
    t.Font.setPointSize(12);
    t.SpessorePenna = 2;
    t.ColorePenna = Qt::red;
    m.Rettangolo(10, 10, 20, 30);
    m.ScriviTesto("Ciao", 15, 40);
    m.ScriviTestoRuotato("Su", 90, 50, 60);
    m.CancellaRettangolo(0, 0, 5, 5);
    // Leaving page 1 writes its footer, since numbering is still on at this point.
    m.NuovaPagina();
    m.SpostaA(1, 1);
    m.LineaA(100, 1);
    // Turned off before FineStampa closes page 2, which therefore gets no footer. Set before
    // NuovaPagina, it would take the footer from page 1 too.
    m.NumeraPagine = false;
    ASSERT_TRUE(m.FineStampa());

    const TStampaRegistrata& d = m.StampanteAnteprima();
    ASSERT_EQ(d.NumeroPagine(), 2);
    // Four lines for the box, then text, rotated text and white rectangle, then the footer. The
    // indexes used below follow this drawing order.
    ASSERT_EQ(d.Pagina(0).size(), 4u + 3u + 1u);
    // The box is four lines from corner to corner, closing where it began, at
    // the places in preview units with their fractions (3.937 a mm).
    const QPointF angoli[] = {{39.37, 39.37}, {78.74, 39.37}, {78.74, 118.11}, {39.37, 118.11}, {39.37, 39.37}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TPrimitivaStampa& l = Prim(d, 0, i);
        EXPECT_EQ(l.Tipo, TPrimitivaStampa::tpLinea);
        // QPointF compares with a small tolerance, so products such as 10 * 3.937 need not match
        // to the last bit.
        EXPECT_EQ(l.P1, angoli[i]);
        EXPECT_EQ(l.P2, angoli[i + 1]);
        EXPECT_EQ(l.SpessorePenna, 2);
        EXPECT_EQ(l.ColorePenna, QColor(Qt::red));
    }
    const TPrimitivaStampa& testo = Prim(d, 0, 4);
    EXPECT_EQ(testo.Tipo, TPrimitivaStampa::tpTesto);
    EXPECT_EQ(testo.Testo, "Ciao");
    EXPECT_EQ(testo.P1, QPointF(59.055, 157.48));
    EXPECT_EQ(testo.Carattere.pointSize(), 12);
    EXPECT_EQ(testo.Orientamento, 0);
    const TPrimitivaStampa& ruotato = Prim(d, 0, 5);
    EXPECT_EQ(ruotato.Testo, "Su");
    // Kept in tenths of a degree: the 90 passed to ScriviTestoRuotato becomes 900. The canvas
    // itself must be back at 0, or the next text would be rotated too.
    EXPECT_EQ(ruotato.Orientamento, 900);
    EXPECT_EQ(m.TelaStampa().Orientamento, 0);
    const TPrimitivaStampa& bianco = Prim(d, 0, 6);
    EXPECT_EQ(bianco.Tipo, TPrimitivaStampa::tpRettangolo);
    // Erasing is a rectangle with white brush and white pen, recorded like any other drawing, so
    // it covers only what was drawn before it.
    EXPECT_EQ(bianco.ColorePennello, QColor(Qt::white));
    EXPECT_EQ(bianco.ColorePenna, QColor(Qt::white));
    EXPECT_EQ(m.TelaStampa().ColorePenna, QColor(Qt::red));  // given back
    // The footer of page 1, centred, 10 mm above the bottom, in Courier New 8.
    const TPrimitivaStampa& piede = Prim(d, 0, 7);
    EXPECT_EQ(piede.Testo, QString::fromUtf8("Pagina Nº 1"));
    EXPECT_EQ(piede.Carattere.family(), "Courier New");
    EXPECT_EQ(piede.Carattere.pointSize(), 8);
    const double altezza = m.AltezzaPagina();
    // (297 - 10) * 3.937 is about 1130, and the text starts some 14 units higher. The wide
    // tolerance leaves room for differences in font height.
    EXPECT_NEAR(piede.P1.y(), (altezza - 10) * 3.937 - 14, 6);
    // This canvas throws its primitives away and serves only to measure the footer in its own
    // font.
    TTelaStampa misura(100, 100, [](const TPrimitivaStampa&) {});
    misura.Font = piede.Carattere;
    // For centred text the left margin counted twice plus the text width makes the page width, 210
    // * 3.937, about 827 units.
    EXPECT_NEAR(piede.P1.x() * 2 + misura.LarghezzaTesto(piede.Testo), m.LarghezzaPagina() * 3.937, 3);
    // Page 2 keeps font and pen; numbering turned off adds no footer.
    ASSERT_EQ(d.Pagina(1).size(), 1u);
    EXPECT_EQ(Prim(d, 1, 0).SpessorePenna, 2);
    EXPECT_EQ(Prim(d, 1, 0).Carattere.pointSize(), 12);
    EXPECT_EQ(m.Pagina, 2);
}

TEST(TmmPrinter, AdattaCarattere) {
    StampantePdf s(testsupport::NuovaCartella() + "/a.pdf");
    TmmPrinter m(s.p);
    m.TelaStampa().Font.setPointSize(17);
    // An empty text leaves the size as it was.
    m.AdattaCarattere("", 10, 10);
    EXPECT_EQ(m.TelaStampa().Font.pointSize(), 17);
    m.AdattaCarattere("XXXXXXXXXX", 40, 100);
    const int n = m.TelaStampa().Font.pointSize();
    // The size chosen is the largest that stays below the width: n fits, and n + 1 already reaches
    // 40 mm.
    EXPECT_LT(m.LarghezzaTesto("XXXXXXXXXX"), 40);
    m.TelaStampa().Font.setPointSize(n + 1);
    EXPECT_GE(m.LarghezzaTesto("XXXXXXXXXX"), 40);
    m.AdattaCarattere("X", 100, 0.1);  // size 3 already reaches the height
    EXPECT_EQ(m.TelaStampa().Font.pointSize(), 2);
}

TEST(TmmPrinter, Griglia) {
    StampantePdf s(testsupport::NuovaCartella() + "/g.pdf");
    TmmPrinter m(s.p);
    m.NumeraPagine = false;
    Griglia g;
    m.StampaGriglia(g, 10, 20, 0.5);
    m.FineStampa();
    const auto& p = m.StampanteAnteprima().Pagina(0);
    ASSERT_EQ(p.size(), 4u * 5u);  // 4 lines and a text per cell
    // Cell B2: left at 10 + 30 * 0.5 mm, top at 20 + 20 * 0.5 mm.
    const TPrimitivaStampa& inizio = p[3 * 5];
    EXPECT_EQ(inizio.P1, QPointF(25 * 3.937, 30 * 3.937));
    const TPrimitivaStampa& angolo = p[3 * 5 + 1];  // right edge, down to the next row
    // Column B takes 50 * 0.5 = 25 mm from 25, and row 2 takes 20 * 0.5 = 10 mm from 30, which
    // gives 50 and 40.
    EXPECT_EQ(angolo.P2, QPointF(50 * 3.937, 40 * 3.937));
    EXPECT_EQ(p[3 * 5 + 4].Testo, "B2");
    EXPECT_EQ(m.TelaStampa().ColorePenna, QColor(Qt::black));
}

TEST(TmmPrinter, PdfConInchiostroNelRiquadro) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    const QString dir = testsupport::NuovaCartella();
    StampantePdf s(dir + "/p.pdf", 300);
    TmmPrinter m(s.p);
    m.StampaDiretta = true;
    m.NumeraPagine = false;
    ASSERT_TRUE(m.InizioStampa());
    TTelaStampa& t = m.TelaStampa();
    t.ColorePennello = Qt::black;
    // The canvas takes device units, so the millimetres are converted here, while SpostaA and
    // LineaA of TmmPrinter convert by themselves. The last two values are the opposite corner, not
    // width and height: read as a size, the box would also cover the point (110, 65) checked
    // below.
    t.Rettangolo(m.MmInPixelX(50), m.MmInPixelY(50), m.MmInPixelX(100), m.MmInPixelY(80));
    m.SpostaA(150, 200);
    m.LineaA(150, 250);
    ASSERT_TRUE(m.FineStampa());
    EXPECT_EQ(m.StampanteAnteprima().Pagina(0).size(), 0u);  // the preview stays empty

    // 254 dpi: one pixel for every tenth of a millimetre.
    QProcess pr;
    pr.start("pdftoppm", {"-r", "254", "-gray", "-singlefile", dir + "/p.pdf", dir + "/p"});
    ASSERT_TRUE(pr.waitForFinished(60000));
    ASSERT_EQ(pr.exitCode(), 0) << pr.readAllStandardError().toStdString();
    const QByteArray pgm = testsupport::LeggiFile(dir + "/p.pgm");
    ASSERT_TRUE(pgm.startsWith("P5"));
    // Header: P5\n<w> <h>\n255\n
    int righe = 0, pos = 0;
    // Leaves pos on the first pixel, just after the third line end. Only the header is scanned,
    // because pixel bytes can have the value of a line end too.
    while (righe < 3 && pos < pgm.size())
        if (pgm[pos++] == '\n') ++righe;
    const QList<QByteArray> dim = pgm.split('\n')[1].split(' ');
    const int w = dim[0].toInt();
    auto grigio = [&](double xmm, double ymm) {
        // One byte a pixel, row by row: (75, 65) is row 650, column 750. Without the cast a signed
        // char would turn white, 255, into -1.
        return uint8_t(pgm[pos + int(ymm * 10) * w + int(xmm * 10)]);
    };
    EXPECT_LT(grigio(75, 65), 60);    // inside the box
    EXPECT_LT(grigio(51, 51), 60);
    EXPECT_GT(grigio(30, 30), 200);   // outside it
    EXPECT_GT(grigio(110, 65), 200);
    // The limit is looser than inside the box because a thin line may be smoothed into grey.
    EXPECT_LT(grigio(150, 225), 160); // on the line
    EXPECT_GT(grigio(155, 225), 200);
}
