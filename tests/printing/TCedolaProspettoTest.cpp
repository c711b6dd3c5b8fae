// The prospect's cedola: its characteristic lines, its font steps, and where
// the boxes and the cut line fall on a zero-margin A4 page, read back from a
// PDF at 0.1 mm a pixel.
#include "printing/TCedolaProspetto.h"

#include <gtest/gtest.h>

#include "core/Colonne.h"
#include "core/TImpProspetto.h"
#include "core/TStampaRegistrata.h"
#include "core/TmmPrinter.h"
#include "printing/SupportoSchedine.h"
#include "support/PaginePdf.h"
#include "support/StatoGlobale.h"
#include "support/TestSupport.h"
#include "system/T_Sistema.h"

namespace {
void Pronostico(T_Sistema& s, int n) {
    std::vector<uint8_t> v;
    for (int i = 1; i <= n; ++i) v.push_back(uint8_t(i));
    s.Pronostico.ImpostaDaByte(v.data(), int(v.size()));
}

// The font of the first text primitive reading testo on the page.
int Punti(const TStampaRegistrata& d, int pagina, const QString& testo) {
    for (const TPrimitivaStampa& p : d.Pagina(pagina))
        if (p.Tipo == TPrimitivaStampa::tpTesto && p.Testo == testo) return p.Carattere.pointSize();
    return -1;
}
int Conta(const TStampaRegistrata& d, int pagina, const QString& testo) {
    int n = 0;
    for (const TPrimitivaStampa& p : d.Pagina(pagina)) n += p.Tipo == TPrimitivaStampa::tpTesto && p.Testo == testo;
    return n;
}
// The middle of the first dark line met along a row (y fixed) or a column
// (x fixed), in mm; -1 when none.
double CentroLinea(const supporto::TRaster& r, bool lungoX, double fisso, double da, double a) {
    double inizio = -1;
    for (double v = da; v <= a; v += 0.1) {
        const bool nero = lungoX ? r.Inchiostro(v, fisso) : r.Inchiostro(fisso, v);
        if (nero && inizio < 0) inizio = v;
        if (!nero && inizio >= 0) return (inizio + v - 0.1) / 2;
    }
    return inizio;
}
}  // namespace

TEST(CedolaProspetto, CharacteristicLinesFollowTheOptions) {
    struct Caso {
        const char* nome;
        int lunghezza;
        bool auto_, orto, distanza;
        int punti, garanzia, multiple;
        const char* tipo;
        const char* riga;
    };
    const Caso casi[] = {
        {"integrale", 6, false, false, false, 1, 3, 1, "Tipo : Integrale", "Garanzia : Integrale"},
        {"ridotto", 6, true, false, false, 2, 3, 1, "Tipo : Ridotto", "Garanzia : \"Quattro\" con 6 estratti"},
        {"ortogonale", 6, false, true, false, 1, 4, 2, "Tipo : Ortogonale", "Garanzia : 2 \"Quattro\" con 4 estratti"},
        {"settine", 7, true, false, false, 2, 3, 1, "Tipo : Ridotto", "Garanzia : 1*(N-2) con 6 estratti"},
        {"distanza", 6, true, false, true, 1, 3, 1, "Tipo : Ridotto", "Dist. Min. 4"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        testsupport::StatoGlobale stato(c.lunghezza);
        T_Sistema s;
        s.Concorso = 45;
        s.NomeFile = "/tmp/cartella/Mio sistema.Qst";
        Pronostico(s, 10);
        s.Fisse.ImpostaDaByte({1, 2});
        s.Elaborazione.UsaAutoRiduzione = c.auto_;
        s.Elaborazione.UsaOrtogonale = c.orto;
        s.Elaborazione.UsaDistanzaMinima = c.distanza;
        s.Elaborazione.PuntiDaRidurre = uint8_t(c.punti);
        s.Elaborazione.GaranziaOrtogonale = uint8_t(c.garanzia);
        s.Elaborazione.VinciteMultiple = uint8_t(c.multiple);
        TOpzioniCedola o;
        o.Iniziale = "0450";
        o.Finale = "0460";
        const QStringList r = RigheCaratteristiche(s, o);
        ASSERT_EQ(r.size(), 8);
        EXPECT_EQ(r[0], QString::fromUtf8("Concorso Nº 45"));
        EXPECT_EQ(r[1], "Nome : Mio sistema");
        EXPECT_EQ(r[2], "Numeri : 10 con 2 Fisse");
        EXPECT_EQ(r[3], c.tipo);
        EXPECT_EQ(r[4], QString::fromUtf8(c.riga));
        EXPECT_EQ(r[5], "Condizioni utilizzate : Nessuna");
        EXPECT_EQ(r[7], "Estr. convalida : 0450-0460");
    }
}

TEST(CedolaProspetto, SuperStarAndCopyLines) {
    T_Sistema s;
    Pronostico(s, 6);
    s.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    s.SuperStar.UsaSuperStar = true;
    s.SuperStar.Pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    s.Soci->NumeroSoci = 3;
    s.Soci->SociNominati = true;
    for (const char* n : {"Anna", "Bruno"}) s.Soci->AggiungiSocio().Nome = n;
    TOpzioniCedola o;
    o.NumeroAttive = 2;
    o.Copia = 2;
    o.CopieContate = false;
    QStringList r = RigheCaratteristiche(s, o);
    EXPECT_TRUE(r.contains("Condizioni utilizzate : 2"));
    const int i = int(r.indexOf("SuperStar : "));
    ASSERT_GE(i, 0);
    EXPECT_EQ(r[i + 1], "1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(r[i + 2], "10 11");
    EXPECT_EQ(r.last(), "Copia per Bruno");
    o.CopieContate = true;
    EXPECT_EQ(RigheCaratteristiche(s, o).last(), QString::fromUtf8("Copia Nº 2"));
    s.SuperStar.Pronostico.ImpostaDaByte({4, 9});
    EXPECT_TRUE(RigheCaratteristiche(s, o).contains("SuperStar : 4 9"));
}

TEST(CedolaProspetto, ForecastFontStepsAndSheets) {
    for (const auto& [numeri, punti] : {std::pair{42, 16}, {43, 13}, {63, 13}, {64, 10}}) {
        SCOPED_TRACE(numeri);
        EXPECT_EQ(PuntiPronostico(numeri), punti);
        T_Sistema s;
        Pronostico(s, numeri);
        TPaginePdf pagine(testsupport::NuovaCartella() + "/c.pdf");
        TmmPrinter p(pagine);
        ASSERT_TRUE(p.InizioStampa());
        EXPECT_EQ(StampaCedoleSuFogli(p, s, TImpProspetto(), TOpzioniCedola(), 4, 1), 1);
        ASSERT_TRUE(p.FineStampa());
        EXPECT_EQ(Punti(p.StampanteAnteprima(), 0, QString::number(numeri)), punti);
        EXPECT_EQ(Conta(p.StampanteAnteprima(), 0, "Nessuno"), 1);  // no fixed numbers
    }
    // Five cedole at four a sheet: two sheets, the second with one.
    T_Sistema s;
    Pronostico(s, 10);
    TPaginePdf pagine(testsupport::NuovaCartella() + "/c.pdf");
    TmmPrinter p(pagine);
    ASSERT_TRUE(p.InizioStampa());
    EXPECT_EQ(StampaCedoleSuFogli(p, s, TImpProspetto(), TOpzioniCedola(), 4, 5), 2);
    ASSERT_TRUE(p.FineStampa());
    const TStampaRegistrata& d = p.StampanteAnteprima();
    ASSERT_EQ(d.NumeroPagine(), 2);
    EXPECT_EQ(Conta(d, 0, "Caratteristiche del sistema"), 4);
    EXPECT_EQ(Conta(d, 1, "Caratteristiche del sistema"), 1);
    EXPECT_EQ(Conta(d, 1, QString::fromUtf8("Pagina Nº 2")), 0);  // sheets are not numbered
}

TEST(CedolaProspetto, BoxesAndCutLineOnTheA4Page) {
    const TColonneCedola k(210);
    EXPECT_DOUBLE_EQ(k.M, 11.5);
    EXPECT_DOUBLE_EQ(k.K2, 76);
    EXPECT_DOUBLE_EQ(k.K3, 146);
    EXPECT_DOUBLE_EQ(AltezzaCedola(297, 4), 69.25);
    EXPECT_DOUBLE_EQ(CimaCedola(3, 69.25), 143.5);

    T_Sistema s;
    Pronostico(s, 10);
    const QString file = testsupport::NuovaCartella() + "/cedole.pdf";
    {
        TPaginePdf pagine(file);
        TmmPrinter p(pagine);
        ASSERT_TRUE(p.InizioStampa());
        EXPECT_NEAR(p.LarghezzaPagina(), 210, 0.2);
        TOpzioniCedola o;
        o.Colore = false;  // black frames
        StampaCedoleSuFogli(p, s, TImpProspetto(), o, 4, 3);
        ASSERT_TRUE(p.FineStampa());
        // Printed from the preview, as the prospect window prints.
        ASSERT_TRUE(p.StampaAnteprima());
    }
    const supporto::TRaster r = supporto::Rasterizza(file);
    ASSERT_TRUE(r.Valido()) << "pdftoppm gave no page";
    const double H = 69.25;
    // The three columns' frames, across the middle of the first cedola.
    const double y = 5 + 0.45 * H;
    EXPECT_NEAR(CentroLinea(r, true, y, 2, 20), 6, 0.3);
    EXPECT_NEAR(CentroLinea(r, true, y, 66, 86), 76, 0.3);
    EXPECT_NEAR(CentroLinea(r, true, y, 136, 156), 146, 0.3);
    // The characteristics frame of every cedola one height below the last.
    const double b1 = r.PrimoNeroY(62, 5 + 0.27 * H, 5 + 0.4 * H);
    ASSERT_GT(b1, 0);
    EXPECT_NEAR(r.PrimoNeroY(62, b1 + H - 2, b1 + H + 2), b1 + H, 0.4);
    EXPECT_NEAR(r.PrimoNeroY(62, b1 + 2 * H - 2, b1 + 2 * H + 2), b1 + 2 * H, 0.4);
    // The cut lines 1 mm above the second and third cedole; none above the first.
    EXPECT_NEAR(CentroLinea(r, false, 7, 141.9, 143.4), 142.5, 0.3);
    EXPECT_NEAR(CentroLinea(r, false, 7, 72.6, 74.1), 73.25, 0.3);
    EXPECT_LT(r.PrimoNeroY(7, 0, 4.5), 0);
    EXPECT_TRUE(r.Inchiostro(206, 142.5));
    EXPECT_FALSE(r.Inchiostro(9, 142.5));  // the gap between two strokes
}

TEST(CedolaProspetto, LongCharacteristicsStayInsideTheirFrame) {
    testsupport::StatoGlobale stato(6);
    T_Sistema s;
    s.NomeFile = "/tmp/Un sistema dal nome davvero molto lungo.Qst";
    Pronostico(s, 10);
    s.Elaborazione.UsaAutoRiduzione = true;
    s.Elaborazione.PuntiDaRidurre = 1;
    s.Elaborazione.VinciteMultiple = 1;
    TOpzioniCedola o;
    o.Colore = false;
    ASSERT_TRUE(RigheCaratteristiche(s, o).contains(QString::fromUtf8("Garanzia : \"Cinque\" con 6 estratti")));
    const QString file = testsupport::NuovaCartella() + "/cedola.pdf";
    {
        TPaginePdf pagine(file);
        TmmPrinter p(pagine);
        ASSERT_TRUE(p.InizioStampa());
        StampaCedola(p, s, TImpProspetto(), o, 5, 85, false);
        ASSERT_TRUE(p.FineStampa());
        ASSERT_TRUE(p.StampaAnteprima());
    }
    const supporto::TRaster r = supporto::Rasterizza(file);
    ASSERT_TRUE(r.Valido());
    // Between the characteristics' frame (right edge 64.5 mm) and the
    // forecast's (76 mm) the page stays white all down the box.
    const double cima = 5 + 0.27 * 85;
    EXPECT_EQ(r.Copertura(65.5, cima, 75, cima + 5 + 0.63 * 85), 0);
    EXPECT_GT(r.Copertura(7, cima + 5, 64, cima + 0.63 * 85), 0.01);  // the lines are there
}

// Printed straight on a device whose second sheet cannot begin: the run says
// so and draws nothing more.
TEST(CedolaProspetto, ASheetThatCannotBeginEndsTheRun) {
    struct TSoloUnFoglio : TPaginePdf {
        using TPaginePdf::TPaginePdf;
        bool newPage() override { return false; }
    };
    T_Sistema s;
    Pronostico(s, 10);
    TSoloUnFoglio pagine(testsupport::NuovaCartella() + "/c.pdf");
    TmmPrinter p(pagine);
    p.StampaDiretta = true;
    ASSERT_TRUE(p.InizioStampa());
    EXPECT_EQ(StampaCedoleSuFogli(p, s, TImpProspetto(), TOpzioniCedola(), 4, 4), 1);  // one sheet: no new page
    EXPECT_EQ(StampaCedoleSuFogli(p, s, TImpProspetto(), TOpzioniCedola(), 4, 5), -1);
    p.AnnullaStampa();
}
