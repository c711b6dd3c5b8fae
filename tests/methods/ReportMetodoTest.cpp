// The printed method description: its texts on the recorded print, the
// forecast header for the next draw, and the pages through a PDF.
#include <QPainter>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>

#include "SupportoMetodi.h"
#include "core/TmmPrinter.h"
#include "methods/TMetodo.h"
#include "methods/TReportMetodo.h"
#include "support/TestSupport.h"

namespace {
// Walks the recorded pages in order and keeps only the text primitives, so a test can look for a
// string without knowing which page or position it was printed at.
QStringList Testi(const TStampaRegistrata& d) {
    QStringList t;
    for (int i = 0; i < d.NumeroPagine(); ++i)
        for (const TPrimitivaStampa& p : d.Pagina(i))
            if (p.Tipo == TPrimitivaStampa::tpTesto) t << p.Testo;
    return t;
}

// Draws on Wednesdays and Saturdays, the last on a Saturday.
void Archivio(TArchivioMetodi& amb, int n) {
    // The start must be a Wednesday: the step below only alternates correctly from there, so even
    // indexes fall on Wednesdays and odd ones on Saturdays. An even count therefore ends on a
    // Saturday.
    QDate d(2019, 1, 2);  // a Wednesday
    for (int i = 0; i < n; ++i) {
        // The six offsets differ modulo 90, so a draw has no duplicates and stays within 1 to 90.
        // Index 37 gives 38, 58, 78, 3, 18, 33, kept in this order, not sorted.
        amb.Aggiungi(d, {i % 90 + 1, (i + 20) % 90 + 1, (i + 40) % 90 + 1, (i + 55) % 90 + 1, (i + 70) % 90 + 1,
                         (i + 85) % 90 + 1});
        d = d.addDays(d.dayOfWeek() == 3 ? 3 : 4);
    }
}
}  // namespace

// Fills a method with one sample of each printed section, prints it, and checks the recorded texts
// first and then the ink on a rendered page.
TEST(ReportMetodo, TestiEPrevisione) {
    TArchivioMetodi amb;
    Archivio(amb, 40);
    ASSERT_EQ(amb.archivio.Estrazioni.back().Data.dayOfWeek(), 6);
    TMetodo m;
    m.EspressioniSemplici[1] = "E1";
    // Condition, "allora" value and "altrimenti" value, in that order. Conditional slot 2 is
    // printed as Y92, which is Numeri[91] in the plays below.
    m.EspressioniCondizionate[2] = {"E1 > 3", "E2", "E3"};
    m.UtilizzaCondizioni = true;
    m.Condizioni[4] = "EstrazioneCorrente = 38";  // index 37: the next draw is its third colpo
    m.Gioco.PuntataSingola = false;
    m.Gioco.NumeroDiColpi = 5;
    m.RicreaGiocate();
    // The plays are filled only after the number of colpi is set and RicreaGiocate has run. Y92 is
    // played at the third colpo alone, so two numbers in the forecast show that this colpo's play
    // was taken.
    for (int c = 1; c <= 5; ++c) {
        TGiocataMetodo& g = m.Gioco.Giocate[size_t(c)]->Giocata(1);
        g.Numeri[0] = 1;
        g.Numeri[91] = c == 3;
        g.Garanzia = 4;
        g.Combinazioni = c;
    }
    m.Ricerca.EstrazioniNelMese[15] = false;
    // Index 1 of the weekday flags is Sunday: the expected line below runs from Lun to Sab without
    // it.
    m.Ricerca.UsaGiorniDellaSettimana[1] = false;
    // The analysed range stops at index 20, yet the expected forecast starts from index 37: it has
    // to look beyond the range, up to the end of the archive.
    m.Ricerca.DataFinale = 20;

    QPdfWriter pdf(testsupport::NuovaCartella() + "/metodo.pdf");
    pdf.setPageSize(QPageSize(QPageSize::A4));
    TmmPrinter st(pdf);
    ASSERT_TRUE(st.InizioStampa());
    ComponiReportMetodo(m, "02/01/2019", "23/03/2019", 20, st);
    ASSERT_TRUE(st.FineStampa());
    const QStringList t = Testi(st.StampanteAnteprima());
    // Saturday 11/05/2019, with 38 and 58 as its first two numbers. Colpi 1 and 2 are the draws of
    // 15/05 and 18/05, so the third is the next draw, Wednesday 22/05. Since 38 > 3, Y92 takes E2
    // and the line reads "Numeri : 38 58 ".
    const TEstrazione& d36 = amb.archivio.Estrazioni[37];
    const QString prossima = amb.archivio.DataProssimaEstrazione().toString("dd/MM/yyyy");
    EXPECT_EQ(amb.archivio.DataProssimaEstrazione().dayOfWeek(), 3);
    for (const QString& atteso :
         {QStringLiteral("Descrizione del metodo"), QStringLiteral("Data iniziale : 02/01/2019"),
          QStringLiteral("Data finale : 23/03/2019"),
          QString::fromUtf8("Estrazioni nel mese : 1º  2º  3º  4º  5º  6º  7º  8º  9º  10º  11º  12º  13º  14º  "),
          QStringLiteral("Estrazioni nella settimana :Lun,Mar,Mer,Gio,Ven,Sab"),
          QString::fromUtf8("Condizione Nº 4 : EstrazioneCorrente = 38"), QStringLiteral("Y1=E1"),
          QStringLiteral("se E1 > 3 allora Y92=E2 altrimenti Y92=E3"),
          QString::fromUtf8("Numeri da mettere in gioco (Modalità \"Giocate Integrali e Sistemistiche\")"),
          QStringLiteral("Giocate : Giocate diverse ad ogni colpo"), QString::fromUtf8("3º Colpo"),
          QStringLiteral("Garanzia : Gar. 3 su 3"),
          QStringLiteral("Metodo del : ") + d36.Data.toString("dd/MM/yyyy") +
              QStringLiteral("  Colpo N. 3   Previsione per l'estrazione del ") + prossima,
          QStringLiteral("Numeri : %1 %2 ").arg(d36.Comb[0]).arg(d36.Comb[0] > 3 ? d36.Comb[1] : d36.Comb[2])}) {
        // The list is searched for whole strings, so each expected text must be a single primitive
        // and its trailing blanks count.
        EXPECT_TRUE(t.contains(atteso)) << atteso.toStdString();
    }
    EXPECT_EQ(m.Ricerca.DataFinale, 20);  // back to the list's position
    // The global engine pointer must not stay set once the report is composed.
    EXPECT_EQ(EngineMetodi, nullptr);

    // The recorded first page painted into a PDF and read back by pdftoppm:
    // the centred title is inked, the right margin is white.
    const QString file = testsupport::NuovaCartella() + "/r.pdf";
    {
        // The inner block matters: painter and writer are destroyed at its end, which completes
        // the file before pdftoppm opens it.
        QPdfWriter w(file);
        // The resolution must agree with the 600 used in scala, and the zero margins put the
        // origin at the paper's edge, as the millimetre checks below assume.
        w.setResolution(600);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter p(&w);
        const double scala = 600.0 / TStampaRegistrata::UnitaPerPollice;
        for (const TPrimitivaStampa& pr : st.StampanteAnteprima().Pagina(0)) DisegnaPrimitiva(p, pr, scala, scala);
    }
    // A nonzero exit code skips only the image checks; the text checks have already run.
    if (QProcess::execute("pdftoppm", {"-r", "50", "-gray", "-singlefile", file, file + "-r"}) != 0)
        GTEST_SKIP() << "pdftoppm is not here";
    QImage img(file + "-r.pgm");
    ASSERT_FALSE(img.isNull());
    // Counts pixels darker than mid grey in a rectangle whose right and bottom edges are excluded,
    // clipped to the image size.
    auto scuri = [&](int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y < y2 && y < img.height(); ++y)
            for (int x = x1; x < x2 && x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    // Pixels per millimetre at the 50 dpi asked of pdftoppm, about 1.97. The title box becomes x
    // 118 to 295 and y 19 to 49, and the margin strip starts at x 403.
    const double pxmm = 50 / 25.4;
    EXPECT_GT(scuri(int(60 * pxmm), int(10 * pxmm), int(150 * pxmm), int(25 * pxmm)), 20);
    EXPECT_EQ(scuri(int(205 * pxmm), 0, img.width(), img.height()), 0);
}

TEST(ReportMetodo, MaiApplicabileEVincitaConseguita) {
    TArchivioMetodi amb;
    Archivio(amb, 30);
    TMetodo m;
    m.EspressioniSemplici[1] = "E1";
    m.UtilizzaCondizioni = true;
    m.Condizioni[1] = "EstrazioneCorrente > 100";
    // 29 is the last index of the 30 draws, and no draw can satisfy a position above 100.
    TPrevisioneMetodo p = CalcolaPrevisione(m, 29, QString());
    EXPECT_FALSE(p.Applicata);
    EXPECT_EQ(p.Intestazione, QString::fromUtf8("Il metodo non è mai risultato applicabile"));

    // A forecast that won within its colpi, "Annulla tutte" on: still shown, with the win.
    m.Condizioni[1] = "EstrazioneCorrente = 27";  // index 26
    // Puts 27, the first number of draw 26, into draw 27, so the play wins at its first colpo.
    // Draws 28 and 29 are colpi 2 and 3, which makes the next draw the fourth.
    amb.archivio.Estrazioni[27].Comb[5] = amb.archivio.Estrazioni[26].Comb[0];
    m.TipoPronostico = 1;
    TGiocataMetodo& g = m.Gioco.Giocate[0]->Giocata(1);
    g.Numeri[0] = 1;
    p = CalcolaPrevisione(m, 29, QString());
    EXPECT_TRUE(p.Applicata);
    EXPECT_TRUE(p.Intestazione.endsWith(" (vincita conseguita)")) << p.Intestazione.toStdString();
    EXPECT_TRUE(p.Intestazione.contains("  Colpo N. 4   "));
    // The test never sets this flag, so it is on by default and the forecast must leave it on.
    EXPECT_TRUE(m.AnnullaTutteLeGiocate);
}

// The next draw after a Saturday is the Wednesday after it, after a Wednesday the Saturday.
TEST(ReportMetodo, DataDellaProssimaEstrazione) {
    // 30 draws end on Saturday 13/04/2019 and forecast 17/04; 29 end on Wednesday 10/04 and
    // forecast 13/04.
    for (int n : {30, 29}) {
        TArchivioMetodi amb;
        Archivio(amb, n);
        const QDate ultima = amb.archivio.Estrazioni.back().Data;
        TMetodo m;
        m.EspressioniSemplici[1] = "E1";
        m.TipoPronostico = 1;
        m.Gioco.Giocate[0]->Giocata(1).Numeri[0] = 1;
        const TPrevisioneMetodo p = CalcolaPrevisione(m, n - 1, QString());
        const QDate attesa = ultima.addDays(ultima.dayOfWeek() == 6 ? 4 : 3);
        EXPECT_EQ(attesa.dayOfWeek(), ultima.dayOfWeek() == 6 ? 3 : 6);
        // Ending with the date also rules out the win note, since no draw follows the one the
        // forecast comes from.
        EXPECT_TRUE(p.Intestazione.endsWith(attesa.toString("dd/MM/yyyy"))) << p.Intestazione.toStdString();
    }
}
