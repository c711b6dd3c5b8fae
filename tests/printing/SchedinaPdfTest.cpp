// The marks of the official slip where the paper gets them: the print is
// written to a PDF and read back at 0.1 mm a pixel.
#include <gtest/gtest.h>

#include "core/TRegistroMessaggi.h"
#include "core/T_TaraturaSchedine.h"
#include "core/TmmPrinter.h"
#include "printing/SupportoSchedine.h"
#include "support/PaginePdf.h"
#include "printing/TMarcaturaSchedina.h"
#include "printing/TStampaSchedine.h"

namespace {
using supporto::TRaster;

// The print goes straight to a PDF writer at 1200 dpi without margins.
struct Pdf {
    T_TaraturaSchedine taratura{[] { return QStringList(); }};
    TStampaSchedine s;
    TRegistroMessaggi messaggi;
    // Members are initialised from top to bottom, so the path must exist before the PDF writer
    // that uses it, and the writer before the printer built on it. Keep this order when adding a
    // member.
    QString file = testsupport::NuovaCartella() + "/schedina.pdf";
    TPaginePdf pagine{file, 1200};
    TmmPrinter p{pagine};
    explicit Pdf(int tipo) {
        s.Taratura = &taratura;
        s.CurrTipo = tipo;
        s.ColonnePerSchedina = tipo >= 5 ? 5 : 2;
        s.NomeDelSistema = "Prova";
    }
    // The reference leads into the calibration that s prints with, so a change made through it
    // before Stampa moves the marks. Types count from 1: type 5 is Dati[4].
    TSchedinaEnalotto& Layout() { return taratura.DefaultPrinter.Dati[size_t(s.CurrTipo - 1)]; }
    // Columns are added to those already in s.Colonne, so one Pdf serves one print. The slips are
    // counted, then all selected, then printed, and the file is read back only after EseguiStampa
    // has returned.
    TRaster Stampa(std::initializer_list<T_Colonna> colonne) {
        for (const T_Colonna& c : colonne) s.Colonne.AggiungiColonna(c);
        s.ContaSchedine();
        s.PreparaSelezione(true, {});
        p.StampaDiretta = true;
        EXPECT_TRUE(s.EseguiStampa(p, true));
        return supporto::Rasterizza(file);
    }
};

const T_Colonna Prima{1, 2, 3, 4, 5, 6, 0, 0};
const T_Colonna Seconda{16, 40, 50, 60, 70, 80, 0, 0};
}  // namespace

TEST(SchedinaPdf, BoxesWhereTheDefaultLayoutsPutThem) {
    struct Caso {
        int tipo;
        std::vector<T_Colonna> colonne;
        double x, y, w, h;
    };
    const Caso casi[] = {
        {5, {Prima, Seconda}, 7.0, 57.45, 2.8, 1.9},
        {6, {Prima, Seconda}, 57.45, 85.0, 1.9, 2.8},
        {3, {Seconda, Prima}, 62.4, 20.5, 2.0, 3.0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        Pdf d(c.tipo);
        // The case holds a vector, which cannot become Stampa's initializer_list, so the columns
        // go in here and Stampa gets an empty list.
        for (const T_Colonna& x : c.colonne) d.s.Colonne.AggiungiColonna(x);
        const TRaster r = d.Stampa({});
        ASSERT_TRUE(r.Valido()) << "pdftoppm gave no page";
        supporto::VerificaCasella(r, c.x, c.y, c.w, c.h);
    }
}

TEST(SchedinaPdf, CalibrationMovesTheMarks) {
    Pdf d(5);
    d.Layout().XPrimaCol += 1.5;
    d.Layout().YPrimaCol += 1.5;
    const TRaster r = d.Stampa({Prima, Seconda});
    ASSERT_TRUE(r.Valido());
    supporto::VerificaCasella(r, 8.5, 58.95, 2.8, 1.9);
    // Half of 2.8 by 1.9 gives the middle of the unmoved box, (8.4, 58.4). The moved box begins at
    // (8.5, 58.95), so this point must stay blank.
    EXPECT_FALSE(r.Inchiostro(7.0 + 1.4, 57.45 + 0.95));
}

TEST(SchedinaPdf, InkRisesFromLowToHigh) {
    double copertura[3];
    for (int livello = 0; livello < 3; ++livello) {
        Pdf d(5);
        d.taratura.DefaultPrinter.Consumo = livello;
        const TRaster r = d.Stampa({Prima});
        ASSERT_TRUE(r.Valido());
        // The window runs from (7.3, 29.7) to (9.5, 31.0), 0.3 mm inside each edge of the 2.8 by
        // 1.9 box at (7.0, 29.4), so the white around the box does not thin the average.
        copertura[livello] = r.Scurezza(7.3, 29.7, 7.0 + 2.5, 29.4 + 1.6);
    }
    EXPECT_LT(copertura[0], copertura[1]);
    EXPECT_LT(copertura[1], copertura[2]);
    EXPECT_GT(copertura[2], 0.9);
}

TEST(SchedinaPdf, TextLineFollowsItsSwitch) {
    for (bool scritta : {true, false}) {
        SCOPED_TRACE(scritta);
        Pdf d(5);
        d.taratura.DefaultPrinter.StampaScritta = scritta;
        const TRaster r = d.Stampa({Prima});
        ASSERT_TRUE(r.Valido());
        const TSchedinaEnalotto& l = d.Layout();
        // The comparison gives a bool that must equal the switch, so one line asks for ink when it
        // is on and for a nearly blank strip when it is off.
        EXPECT_EQ(r.Scurezza(l.ScrittaX, l.ScrittaY, l.ScrittaX + 40, l.ScrittaY + 6) > 0.02, scritta);
    }
}

TEST(SchedinaPdf, CalibrationTestMarksEveryBox) {
    for (int tipo : {5, 3}) {
        SCOPED_TRACE(tipo);
        Pdf d(tipo);
        d.s.StampaDiTaratura = true;
        const T_Colonna vuota{};
        // Zero columns carry no numbers, so number boxes can get their ink only from the
        // calibration switch. Their count fills exactly one slip of the type.
        const TRaster r = tipo == 5 ? d.Stampa({vuota, vuota, vuota, vuota, vuota}) : d.Stampa({vuota, vuota});
        ASSERT_TRUE(r.Valido());
        TMarcaturaSchedina m(d.p, d.Layout(), tipo, 2);
        const TSchedinaEnalotto& l = d.Layout();
        auto inchiostrata = [&](double x0, double y0, int c, int rr) {
            const QPointF a = m.Cella(x0, y0, c, rr);
            return r.Inchiostro(a.x() + l.LargOvale / 2, a.y() + l.AltOvale / 2);
        };
        int mancanti = 0;
        const int quadri = tipo == 5 ? 5 : 2;
        for (int q = 0; q < quadri; ++q) {
            const QPointF o = m.OrigineQuadro(q);
            for (int n = 1; n <= 90; ++n) {
                int c = 0, rr = 0;
                m.CellaNumero(n, c, rr);
                mancanti += !inchiostrata(o.x(), o.y(), c, rr);
            }
            if (tipo == 5) {
                mancanti += !inchiostrata(o.x(), o.y(), 15, 0);
            } else {
                mancanti += !inchiostrata(o.x(), o.y(), 0, 32);
                // Type 3 has a second grid of 90 in each panel, filled down columns of 15 from row
                // 16: 1 is at (0, 16), 16 at (1, 16), 90 at (5, 30).
                for (int s = 1; s <= 90; ++s) mancanti += !inchiostrata(o.x(), o.y(), (s - 1) / 15, (s - 1) % 15 + 16);
            }
        }
        if (tipo == 5) {
            // Type 5 has that grid once a slip, at panel index 5 after the five played ones, and
            // filled along rows: 1 is at (0, 2), 16 at (0, 3), 90 at (14, 7).
            const QPointF o = m.OrigineQuadro(5);
            for (int s = 1; s <= 90; ++s) mancanti += !inchiostrata(o.x(), o.y(), (s - 1) % 15, (s - 1) / 15 + 2);
        }
        EXPECT_EQ(mancanti, 0);
        EXPECT_EQ(d.messaggi.Testi(), QStringList());
    }
}

TEST(SchedinaMarcatura, SubscriptionAndSuperStarCells) {
    struct Caso {
        int tipo, voce, quadro, c, r;
    };
    // For type 5 the column grows with the entry, 1 at 4 and 8 at 11. For types 3 and 4 it falls,
    // 1 at 9 and 8 at 2.
    const Caso casi[] = {{5, 1, 6, 4, 3}, {5, 8, 6, 11, 3}, {3, 1, 0, 9, 34}, {4, 8, 0, 2, 34}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo * 10 + c.voce);
        Pdf d(c.tipo);
        TMarcaturaSchedina m(d.p, d.Layout(), c.tipo, 2);
        m.SegnaAbbonamento(c.voce);
        const QPointF o = m.OrigineQuadro(c.quadro);
        const QPointF a = m.Cella(o.x(), o.y(), c.c, c.r);
        const auto& pagina = d.p.StampanteAnteprima().Pagina(0);
        ASSERT_EQ(pagina.size(), 1u);
        EXPECT_EQ(pagina[0].P1, QPointF(d.p.MmInPixelX(a.x()), d.p.MmInPixelY(a.y())));
    }
    // Types 1 and 2 have no subscription box.
    Pdf uno(1);
    TMarcaturaSchedina m(uno.p, uno.Layout(), 1, 2);
    m.SegnaAbbonamento(3);
    EXPECT_EQ(uno.p.StampanteAnteprima().Pagina(0).size(), 0u);
}

// A printer whose next page cannot begin: the slips after the first are not
// drawn over it, the print fails and says so.
TEST(SchedinaPdf, PageThatCannotBeginFailsThePrint) {
    struct TPagineRifiutate : TPaginePdf {
        using TPaginePdf::TPaginePdf;
        bool newPage() override { return false; }
    };
    T_TaraturaSchedine taratura{[] { return QStringList(); }};
    TStampaSchedine s;
    s.Taratura = &taratura;
    s.CurrTipo = 5;
    s.ColonnePerSchedina = 5;
    s.NomeDelSistema = "Prova";
    TRegistroMessaggi messaggi;
    TPagineRifiutate pagine(testsupport::NuovaCartella() + "/schedine.pdf", 300);
    TmmPrinter p(pagine);
    // Eleven columns at five a slip make three slips, so the print needs a second page and meets
    // the refusal.
    for (int i = 0; i < 11; ++i) s.Colonne.AggiungiColonna(Prima);
    s.ContaSchedine();
    ASSERT_TRUE(s.PreparaSelezione(true, {}));
    p.StampaDiretta = true;
    EXPECT_FALSE(s.EseguiStampa(p, true));
    EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioSchedineNonStampate)});
}
