/*
 * Runs the slip, cedola and tabulato prints on a preview document and checks the rectangles and
 * texts recorded there, page by page. A test fills a Corsa with columns or number groups and sets
 * its switches; Esegui then counts the slips, resolves the selection and prints, and the helpers
 * read the recorded pages. Costs, box counts and positions are compared with values worked out by
 * hand or with the program's own measures. Two tests also change global program state and put it
 * back before they check what was produced.
 */
#include "printing/TStampaSchedine.h"

#include <gtest/gtest.h>

#include "core/Colonne.h"
#include "core/Numerici.h"
#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/TLogoProspetto.h"
#include "core/TProgresso.h"
#include "core/TRegistroMessaggi.h"
#include "platform/TPortachiavi.h"
#include "core/T_TaraturaSchedine.h"
#include "core/TmmPrinter.h"
#include "printing/SupportoSchedine.h"
#include "printing/TMarcaturaSchedina.h"
#include "system/T_Sistema.h"
#include "support/StatoGlobale.h"

namespace {
const T_Colonna Sestina{1, 2, 3, 4, 5, 6, 0, 0};
// Seven numbers hold seven different sixes, so this column costs 7 where Sestina costs 1. The cost
// checks below rest on these two prices.
const T_Colonna Settina{10, 20, 30, 40, 50, 60, 70, 0};
const T_Colonna Zeri{};

int Conta(const TStampaRegistrata& d, int pagina, TPrimitivaStampa::TTipo tipo) {
    int n = 0;
    for (const TPrimitivaStampa& p : d.Pagina(pagina)) n += p.Tipo == tipo;
    return n;
}
QStringList Testi(const TStampaRegistrata& d, int pagina) {
    QStringList t;
    for (const TPrimitivaStampa& p : d.Pagina(pagina))
        if (p.Tipo == TPrimitivaStampa::tpTesto) t << p.Testo;
    return t;
}
// The whole text has to match, so looking for "1" does not stop at a heading that contains a 1.
// The result is null when nothing matches, and callers assert that before they read the font.
const TPrimitivaStampa* TestoRegistrato(const TStampaRegistrata& d, int pagina, const QString& testo) {
    for (const TPrimitivaStampa& p : d.Pagina(pagina))
        if (p.Tipo == TPrimitivaStampa::tpTesto && p.Testo == testo) return &p;
    return nullptr;
}

// One print run on the preview document, with a calibration of its own.
struct Corsa {
    T_TaraturaSchedine taratura{[] { return QStringList(); }};
    TStampaSchedine s;
    TRegistroMessaggi messaggi;
    TmmPrinter p;
    Corsa(int tipo = 5, int cps = 5) {
        s.Taratura = &taratura;
        s.CurrTipo = tipo;
        s.ColonnePerSchedina = cps;
        s.NomeDelSistema = "Prova";
    }
    // The whole list is added ripeti times, in order, behind the columns already there. Slips are
    // filled in that order, so the position of a column decides its slip and panel.
    void Colonne(std::initializer_list<T_Colonna> c, int ripeti = 1) {
        for (int k = 0; k < ripeti; ++k)
            for (const T_Colonna& x : c) s.Colonne.AggiungiColonna(x);
    }
    // An empty selection means every slip. Counting comes first because a range is checked against
    // the number of slips, and a refused range returns before anything is drawn. With schedine
    // false the same columns are printed as a tabulato instead of slips.
    bool Esegui(const QString& selezione = {}, bool schedine = true) {
        s.ContaSchedine();
        if (!s.PreparaSelezione(selezione.isEmpty(), selezione)) return false;
        return s.EseguiStampa(p, schedine);
    }
    const TStampaRegistrata& Doc() { return p.StampanteAnteprima(); }
};
}  // namespace

TEST(DriverSchedine, PagesPanelsCostsAndSelection) {
    struct Caso {
        const char* nome;
        int tipo, cps, colonne;
        const char* selezione;
        std::vector<int> caselle;  // boxes per page
        std::vector<QString> scritte;
    };
    const QString uno = QString::fromUtf8("Prova Sc. Nº 1 € ") + FormattaImporto(5);
    // Boxes follow from the split into slips: 11 columns at 5 a slip are 5, 5 and 1, which at six
    // numbers each gives 30, 30 and 6. Choosing 1 and 3 leaves 30 and 6. The price in the text is
    // that of the first slip alone, so 5 for five sixes and 2 for the two-column slip.
    const Caso casi[] = {
        {"11 at 5 per slip", 5, 5, 11, "", {30, 30, 6}, {uno}},
        {"slips 1 and 3", 5, 5, 11, "1,3", {30, 6}, {uno}},
        {"types 1 and 2 mark nothing", 1, 2, 3, "", {0, 0}, {QString::fromUtf8("Prova Sc. Nº 1 € ") + FormattaImporto(2)}},
        {"type 2", 2, 2, 3, "", {0, 0}, {}},
        {"type 3 two panels", 3, 2, 4, "", {12, 12}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Corsa k(c.tipo, c.cps);
        for (int i = 0; i < c.colonne; ++i) k.Colonne({Sestina});
        ASSERT_TRUE(k.Esegui(QString::fromUtf8(c.selezione)));
        ASSERT_EQ(k.Doc().NumeroPagine(), int(c.caselle.size()));
        for (size_t pg = 0; pg < c.caselle.size(); ++pg)
            EXPECT_EQ(Conta(k.Doc(), int(pg), TPrimitivaStampa::tpRettangolo), c.caselle[pg]) << "page " << pg;
        for (const QString& t : c.scritte) EXPECT_TRUE(Testi(k.Doc(), 0).contains(t)) << t.toStdString();
        // Every slip gets its text line.
        for (int pg = 0; pg < k.Doc().NumeroPagine(); ++pg) EXPECT_EQ(Testi(k.Doc(), pg).size(), 1);
    }
}

TEST(DriverSchedine, SecondSlipOfASelectionIsNumberedByItsPlace) {
    Corsa k;
    k.Colonne({Sestina}, 11);
    ASSERT_TRUE(k.Esegui("1,3"));
    // Page index 1 is the second printed page but the third slip of the run. It holds the one
    // column left over from 11, hence the price of 1.
    EXPECT_EQ(Testi(k.Doc(), 1).value(0), QString::fromUtf8("Prova Sc. Nº 3 € ") + FormattaImporto(1));
}

TEST(DriverSchedine, ZeroColumnIsBlankAndFreeButKeepsItsPanel) {
    Corsa k;
    k.Colonne({Sestina, Zeri, Sestina});
    ASSERT_TRUE(k.Esegui());
    const TStampaRegistrata& d = k.Doc();
    ASSERT_EQ(d.NumeroPagine(), 1);
    // Two filled columns of six give 12 boxes. The price is 2 and not 3, since the zero column
    // between them costs nothing.
    EXPECT_EQ(Conta(d, 0, TPrimitivaStampa::tpRettangolo), 12);
    EXPECT_EQ(Testi(d, 0).value(0), QString::fromUtf8("Prova Sc. Nº 1 € ") + FormattaImporto(2));
    // The third column sits in the third panel: two panel steps below the first.
    const TMarcaturaSchedina m(k.p, k.taratura.Schedina(5), 5, 2);
    // Both sides of the comparison below are whole pixels: this one is stored as an int, and the
    // recorded position is cut to an int as well. Had the zero column been dropped, the last
    // Sestina would sit in the second panel and the count would be 0.
    const int yTerzo = k.p.MmInPixelY(m.OrigineQuadro(2).y());
    int nelTerzo = 0;
    for (const TPrimitivaStampa& p : d.Pagina(0))
        nelTerzo += p.Tipo == TPrimitivaStampa::tpRettangolo && int(p.P1.y()) == yTerzo;
    EXPECT_EQ(nelTerzo, 6);  // 1..15 share a panel's first row
}

TEST(DriverSchedine, SlipCostWithSuperStarAndSubscription) {
    struct Caso {
        const char* nome;
        bool superStar;
        int perSchedina, scelti, abbonamento;
        double atteso;
    };
    // The base is 7 for one Settina. SuperStar multiplies it by 1.5, giving 10.5, and two
    // SuperStar numbers on a slip double that to 21. The subscription field is an index, not a
    // number of draws: 1 stands for 2 draws (14) and 8 for 15 (7 * 1.5 * 15 = 157.5).
    const Caso casi[] = {
        {"plain", false, 0, 0, 0, 7},
        {"SuperStar without numbers", true, 0, 0, 0, 10.5},
        {"SuperStar two a slip", true, 2, 4, 0, 21},
        {"subscription 2", false, 0, 0, 1, 14},
        {"subscription 15 and SuperStar", true, 1, 3, 8, 7 * 1.5 * 15},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Corsa k;
        k.Colonne({Settina});
        k.s.LocalSuperStar.UsaSuperStar = c.superStar;
        k.s.LocalSuperStar.NumeriPerSchedina = uint8_t(c.perSchedina);
        for (int i = 1; i <= c.scelti; ++i) k.s.LocalSuperStar.Pronostico.AggiungiNumeri({uint8_t(i * 7)});
        k.s.IndiceAbbonamento = c.abbonamento;
        ASSERT_TRUE(k.Esegui());
        EXPECT_EQ(Testi(k.Doc(), 0).value(0), QString::fromUtf8("Prova Sc. Nº 1 € ") + FormattaImporto(c.atteso));
        // The argument is the count of numbers in the column. The function must agree with the
        // printed text, so the two ways to the price cannot drift apart.
        EXPECT_DOUBLE_EQ(k.s.CostoColonnaSchedina(7), c.atteso);
    }
}

TEST(DriverSchedine, BadRangeGivesItsMessageAndNoPage) {
    // Eleven columns make three slips, so "4" is past the end. The others are a reversed range, a
    // letter and an empty item between commas.
    for (const char* testo : {"4", "2-1", "a", "1,,2"}) {
        SCOPED_TRACE(testo);
        Corsa k;
        k.Colonne({Sestina}, 11);
        EXPECT_FALSE(k.Esegui(testo));
        EXPECT_EQ(k.messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioIntervalliNonValidi)});
    }
}

TEST(DriverSchedine, CancelledRunIsNotPrinted) {
    struct Annulla : TProgresso {
        void Inizializza(int) override {}
        void Aggiorna(int v) override { ultimo = v; }
        void ImpostaStato(const QString&) override {}
        // Cancelling starts once a progress value of 2 has been reported. The 20 columns make four
        // slips, so the run is stopped with work still left, and ultimo staying at 2 shows that no
        // later step was reported.
        bool Annullato() const override { return ultimo >= 2; }
        int ultimo = 0;
    } progresso;
    Corsa k;
    k.s.Progresso = &progresso;
    k.Colonne({Sestina}, 20);
    EXPECT_FALSE(k.Esegui());
    EXPECT_EQ(progresso.ultimo, 2);
}

TEST(Cedolina, NumbersAsTextSizedByTheirCountAndFixedStyled) {
    struct Caso {
        int fisse, altri, punti;
    };
    // The size depends on fixed and other numbers together and drops as they grow: 20 numbers
    // still get 28 points, 21 get 24, and 10 fixed plus 30 others count as 40 and get 14.
    const Caso casi[] = {{0, 20, 28}, {0, 21, 24}, {2, 8, 28}, {0, 30, 20}, {10, 30, 14}, {0, 60, 12}, {0, 80, 10}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.fisse + c.altri);
        Corsa k;
        k.s.StampaCedolina = true;
        k.s.CedolaPerProspetto = true;
        // With fixed numbers, group 1 takes the first ones and group 2 the rest. Without them all
        // numbers go to group 1, which must then not be styled as fixed. Number 1 is thus in group
        // 1 in each case, and the last number shows the plain style.
        for (int i = 1; i <= c.fisse + c.altri; ++i)
            (i <= c.fisse ? k.s.Comb[1] : (c.fisse ? k.s.Comb[2] : k.s.Comb[1])).AggiungiNumeri({uint8_t(i)});
        ASSERT_TRUE(k.Esegui());
        const TPrimitivaStampa* uno = TestoRegistrato(k.Doc(), 0, "1");
        const TPrimitivaStampa* ultimo = TestoRegistrato(k.Doc(), 0, QString::number(c.fisse + c.altri));
        ASSERT_NE(uno, nullptr);
        ASSERT_NE(ultimo, nullptr);
        EXPECT_EQ(uno->Carattere.pointSize(), c.punti);
        EXPECT_TRUE(uno->Carattere.bold());
        EXPECT_EQ(uno->Carattere.italic(), c.fisse > 0);
        EXPECT_EQ(uno->Carattere.underline(), c.fisse > 0);
        EXPECT_FALSE(ultimo->Carattere.italic());
        EXPECT_FALSE(ultimo->Carattere.underline());
        EXPECT_EQ(Conta(k.Doc(), 0, TPrimitivaStampa::tpRettangolo), 0);  // no marks, no SuperStar
    }
}

TEST(Cedolina, TextsMarksAndCopies) {
    Corsa k;
    k.Colonne({Sestina, Settina});
    k.s.StampaCedolina = true;
    k.s.Ced_NumerieFisse = "10 Numeri con 2 fisse";
    k.s.Ced_Garanzia = "Sistema integrale";
    k.s.Ced_Concorso = QString::fromUtf8("Conc.Nº 12");
    k.s.Comb[1].AggiungiNumeri({1, 2});
    k.s.Comb[2].AggiungiNumeri({3, 4, 5, 6, 7, 8, 9, 10});
    k.s.RidottiImmediati = true;
    k.s.CedolaPerCopia = true;
    k.s.Quote = 3;
    ASSERT_TRUE(k.Esegui());
    const TStampaRegistrata& d = k.Doc();
    ASSERT_EQ(d.NumeroPagine(), 4);  // three cedola copies, then the slip
    // The total is 1 for Sestina plus 7 for Settina, and each of the three shares pays 8 / 3. The
    // expected text is built from the same division, so the rounding is left to FormattaImporto on
    // both sides.
    const QString totale = QString::fromUtf8("€ ") + FormattaImporto(8.0 / 3) + " 1/3" +
                           QString::fromUtf8(" Totale € ") + FormattaImporto(8);
    for (int pg = 0; pg < 3; ++pg) {
        SCOPED_TRACE(pg);
        const QStringList t = Testi(d, pg);
        EXPECT_TRUE(t.contains("10 Numeri con 2 fisse"));
        EXPECT_TRUE(t.contains("Sistema integrale"));
        EXPECT_TRUE(t.contains(totale + QString::fromUtf8(" Conc.Nº 12"))) << t.join('|').toStdString();
        // The big cost, fitted to 65 x 20 mm.
        const TPrimitivaStampa* grande =
            TestoRegistrato(d, pg, QString::fromUtf8("€ ") + FormattaImporto(8.0 / 3) + " 1/3");
        ASSERT_NE(grande, nullptr);
        EXPECT_GT(grande->Carattere.pointSize(), 20);
    }
    // The slip itself comes after the copies, at page index 3, with 6 + 7 marked numbers.
    EXPECT_EQ(Conta(d, 3, TPrimitivaStampa::tpRettangolo), 13);
}

TEST(Cedolina, MarkedSolidWhenNotAsText) {
    TConfigurazione* prima = ConfigurazioneProgramma;
    TPortachiaviMemoria chiavi;
    TConfigurazione conf(&chiavi, [] { return QStringList(); });
    conf.Cedolina.StampaNumeri = false;
    // The global now points to a local object, so it has to be restored before this test returns.
    // For that reason the run below is checked with EXPECT_TRUE: a failing ASSERT_TRUE would leave
    // the function at once, with the global pointing to a destroyed configuration.
    ConfigurazioneProgramma = &conf;
    Corsa k;
    // The lowest ink level is chosen on purpose. The boxes counted below must have a black brush
    // without a pattern even so, one for each of the 2 + 4 numbers.
    k.taratura.DefaultPrinter.Consumo = 0;
    k.s.StampaCedolina = true;
    k.s.CedolaPerProspetto = true;
    k.s.LocalSuperStar.UsaSuperStar = true;
    k.s.Comb[1].AggiungiNumeri({1, 2});
    k.s.Comb[2].AggiungiNumeri({3, 4, 5, 6});
    EXPECT_TRUE(k.Esegui());
    ConfigurazioneProgramma = prima;
    int solide = 0;
    for (const TPrimitivaStampa& p : k.Doc().Pagina(0))
        if (p.Tipo == TPrimitivaStampa::tpRettangolo) solide += p.MotivoPennello.isNull() && p.ColorePennello == Qt::black;
    EXPECT_EQ(solide, 6);  // no SuperStar box on a cedola
}

TEST(Tabulato, CellWidthHeadingsAndPlaces) {
    struct Caso {
        const char* nome;
        int cps, colonne, perSchedina;
        bool superStar;
        double fattore;
        const char* intestazione;
    };
    // Each case makes seven slips (35 / 5 or 14 / 2), so the heading with 7 belongs to the last
    // one. The cell is as wide as its columns times the measured width wp, with 6 percent added,
    // or 10 percent when one SuperStar number is printed.
    const Caso casi[] = {
        {"five without SuperStar", 5, 35, 0, false, 5 * 1.06, "Sc.Nº 7"},
        {"five, one SuperStar", 5, 35, 1, true, 5 * 1.1, "Sc.Nº 7"},
        {"two a slip", 2, 14, 0, false, 2 * 1.06, "Nº 7"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Corsa k(5, c.cps);
        k.Colonne({Sestina}, c.colonne);
        k.s.LocalSuperStar.UsaSuperStar = c.superStar;
        k.s.LocalSuperStar.NumeriPerSchedina = uint8_t(c.perSchedina);
        ASSERT_TRUE(k.Esegui({}, false));
        TTelaStampa& t = k.p.TelaStampa();
        // The measures are taken with the font current on the canvas, and the print may have left
        // another one there. Setting the tabulato font first makes them comparable.
        t.ImpostaFont(TImpTabulato().Font);
        const TMisureTabulato q = MisuraTabulato(k.p, c.cps, 6, c.superStar, c.perSchedina);
        EXPECT_NEAR(q.W, c.fattore * q.wp, 1e-9);
        EXPECT_TRUE(Testi(k.Doc(), 0).contains(QString::fromUtf8(c.intestazione)));
    }
}

TEST(Tabulato, ShortLastSlipCentredAsIfFullAndSkippedSlipsLeaveNoGap) {
    Corsa k(5, 5);
    k.Colonne({Sestina}, 7);  // slip 2 holds two columns
    ASSERT_TRUE(k.Esegui({}, false));
    const TStampaRegistrata& d = k.Doc();
    // The "1" of every column, left to right: slip 1's five then slip 2's two.
    std::vector<double> x;
    // Only a text that is exactly "1" counts, so headings are left out and each column gives one
    // entry. Entries 0 to 4 are slip 1, and 5 and 6 are slip 2. The step from entry 0 to 5 has to
    // be one cell plus 4 mm.
    for (const TPrimitivaStampa& p : d.Pagina(0))
        if (p.Tipo == TPrimitivaStampa::tpTesto && p.Testo == "1") x.push_back(p.P1.x());
    ASSERT_EQ(x.size(), 7u);
    k.p.TelaStampa().ImpostaFont(TImpTabulato().Font);
    const TMisureTabulato q = MisuraTabulato(k.p, 5, 6, false, 0);
    // Slip 2's first column is as far from its cell's edge as slip 1's.
    EXPECT_NEAR(x[5] - x[0], TmmPrinter::MmInUnitaAnteprima(q.W + 4), 1.0);
    EXPECT_NEAR(x[6] - x[5], x[1] - x[0], 1.0);

    Corsa salto(5, 5);
    salto.Colonne({Sestina}, 15);
    // Fifteen columns are three slips. Leaving out the second gives ten columns, and slip 3 has to
    // take the place where slip 2 stood in the first run.
    ASSERT_TRUE(salto.Esegui("1,3", false));
    std::vector<double> x2;
    for (const TPrimitivaStampa& p : salto.Doc().Pagina(0))
        if (p.Tipo == TPrimitivaStampa::tpTesto && p.Testo == "1") x2.push_back(p.P1.x());
    ASSERT_EQ(x2.size(), 10u);
    EXPECT_NEAR(x2[5], x[5], 1.0);  // slip 3 in the second place
    EXPECT_TRUE(Testi(salto.Doc(), 0).contains(QString::fromUtf8("Sc.Nº 3")));
}

TEST(Tabulato, PageBreakWhenTheRowPassesThePage) {
    Corsa k(5, 5);
    k.Colonne({Sestina}, 5 * 200);
    ASSERT_TRUE(k.Esegui({}, false));
    const TStampaRegistrata& d = k.Doc();
    ASSERT_GT(d.NumeroPagine(), 1);
    // Recorded positions are in preview units, so the limit, the page height less 10 mm, is
    // converted before comparing.
    const double alto = TmmPrinter::MmInUnitaAnteprima(k.p.AltezzaPagina() - 10);
    for (int pg = 0; pg < d.NumeroPagine(); ++pg)
        for (const TPrimitivaStampa& p : d.Pagina(pg)) EXPECT_LT(p.P1.y(), alto);
    // The headings follow on without a slip lost.
    int intestazioni = 0;
    for (int pg = 0; pg < d.NumeroPagine(); ++pg)
        for (const QString& t : Testi(d, pg)) intestazioni += t.startsWith(QString::fromUtf8("Sc.Nº "));
    // A thousand columns at five a slip give 200 slips. Counting headings over all pages shows a
    // slip lost or repeated at a page break.
    EXPECT_EQ(intestazioni, 200);
}

TEST(Cedolina, TextsOfTheSystem) {
    struct Caso {
        const char* nome;
        std::vector<uint8_t> fisse;
        bool auto_, orto;
        int lunghezza, punti, vm, go;
        bool superStar;
        const char* numeri;
        const char* garanzia;
        const char* concorso;
    };
    // For six-number columns the quoted word comes from six less PuntiDaRidurre: 6 - 2 = 4 gives
    // "Quattro", while 6 - 4 = 2 has no word and the text ends after the count. The orthogonal
    // case takes its word from GaranziaOrtogonale, where 5 gives "Cinque". Columns of seven use
    // the formula form.
    const Caso casi[] = {
        {"integral", {}, false, false, 6, 1, 1, 3, false, "10 Numeri", "Sistema integrale", "Conc.Nº 42"},
        {"one fixed", {3}, true, false, 6, 2, 1, 3, true, "10 Numeri con 1 fissa",
         "Ridotto a garanzia di 1 \"Quattro\"", "Conc.Nº 42 - SUPERSTAR:7 9"},
        {"two fixed, orthogonal", {3, 5}, false, true, 6, 1, 2, 5, false, "10 Numeri con 2 fisse",
         "Ortogonale a garanzia di 2 \"Cinque\"", "Conc.Nº 42"},
        {"seven numbers a column", {}, true, false, 7, 2, 3, 3, false, "10 Numeri", "Ridotto a Garanzia 3*(N-2)",
         "Conc.Nº 42"},
        {"level out of the words", {}, true, false, 6, 4, 1, 3, false, "10 Numeri", "Ridotto a garanzia di 1",
         "Conc.Nº 42"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        T_Sistema s;
        s.Concorso = 42;
        for (int n = 1; n <= 10; ++n) s.Pronostico.AggiungiNumeri({uint8_t(n)});
        for (uint8_t f : c.fisse) s.Fisse.AggiungiNumeri({f});
        s.Elaborazione.UsaAutoRiduzione = c.auto_;
        s.Elaborazione.UsaOrtogonale = c.orto;
        s.Elaborazione.PuntiDaRidurre = uint8_t(c.punti);
        s.Elaborazione.VinciteMultiple = uint8_t(c.vm);
        s.Elaborazione.GaranziaOrtogonale = uint8_t(c.go);
        // The column length is global state, read while the texts are being built. It is put back
        // right after that call, and the checks use only what st has stored.
        testsupport::StatoGlobale stato(c.lunghezza);
        TStampaSchedine st;
        st.LocalSuperStar.UsaSuperStar = c.superStar;
        if (c.superStar) st.LocalSuperStar.Pronostico.AggiungiNumeri({7, 9});
        st.ImpostaCedolaGenerale(s);
        stato.Ripristina();
        EXPECT_EQ(st.Ced_NumerieFisse, QString::fromUtf8(c.numeri));
        EXPECT_EQ(st.Ced_Garanzia, QString::fromUtf8(c.garanzia));
        EXPECT_EQ(st.Ced_Concorso, QString::fromUtf8(c.concorso));
        EXPECT_EQ(st.Comb[1].NumElementi + st.Comb[2].NumElementi, 10);
        // Fixed numbers move out of the forecast into group 1 and the rest go to group 2, so the
        // sum stays 10 with none counted twice. Numeri is read from index 1, while the fisse
        // vector starts at 0.
        EXPECT_EQ(st.Comb[1].NumElementi, c.fisse.empty() ? 10 : int(c.fisse.size()));
        if (!c.fisse.empty()) {
            EXPECT_EQ(st.Comb[1].Numeri[1], c.fisse[0]);
            EXPECT_FALSE(st.Comb[2].Contiene(c.fisse[0]));
        }
    }
}

TEST(SchedineSpeciali, ReducedBaseAndVariantAndSinglePanel) {
    struct Caso {
        const char* nome;
        int tipo;
        std::function<void(TStampaSchedine&)> imposta;
        int caselle;
        QString testo;
    };
    const Caso casi[] = {
        {"reduced systems", 3,
         [](TStampaSchedine& s) {
             s.SchedaRidotti = true;
             s.SchedaRidotti_Garanzia = 4;
             s.SchedaRidotti_Costo = 12;
             // The ten numbers give ten boxes and the slip adds one more. The text keeps the two
             // groups apart as 6+4, and guarantee 4 is written "Quattro".
             s.Comb[1].AggiungiNumeri({1, 2, 3, 4, 5, 6});
             s.Comb[2].AggiungiNumeri({7, 8, 9, 10});
         },
         6 + 4 + 1, QString::fromUtf8("6+4 Numeri Garanzia \"Quattro\" € ") + FormattaImporto(12)},
        {"reduced systems on the five-panel slip", 5,
         [](TStampaSchedine& s) {
             s.SchedaRidotti = true;
             s.SchedaRidotti_Garanzia = 7;
             // Group 2 stays empty, so the text says 7 without a plus sign. No cost is set either,
             // and the price comes out as 0.
             s.Comb[1].AggiungiNumeri({1, 2, 3, 4, 5, 6, 7});
         },
         7 + 1, QString::fromUtf8("7 Numeri Garanzia \"Cinque+\" € ") + FormattaImporto(0)},
        {"base and variant", 3,
         [](TStampaSchedine& s) {
             s.SchedineBV = true;
             s.NumeroScBV = 4;
             // Two of the three bases leave four places for the five variants. That makes 3
             // choices of bases times 5 of variants, 15 columns in all, which is the price
             // expected below.
             s.NumeroBasi = 2;
             s.Comb[1].AggiungiNumeri({1, 2, 3});
             s.Comb[2].AggiungiNumeri({10, 11, 12, 13, 14});
         },
         3 + 5 + 1, QString::fromUtf8("Sc. Nº 4 € ") + FormattaImporto(3 * 5)},
        {"single panel", 5,
         [](TStampaSchedine& s) {
             s.SchedineSingole = true;
             s.LocalSuperStar.UsaSuperStar = true;
             // The seven numbers are worth seven sixes, and SuperStar raises that to 7 * 1.5 =
             // 10.5. The text is padded on the left to ten characters, so the expected string
             // needs the same padding to match.
             s.Comb[3].AggiungiNumeri({1, 2, 3, 4, 5, 6, 7});
         },
         7 + 1, (QString::fromUtf8("€ ") + FormattaImporto(7 * 1.5)).rightJustified(10, ' ')},
        {"method play", 5,
         [](TStampaSchedine& s) {
             s.SchedineSingole = true;
             s.Metodi = true;
             s.NumeroDelSistema = 9;
             // This column holds only zeros, so the six boxes have to come from group 1.
             s.Colonne.AggiungiColonna(T_Colonna{});
             s.Comb[1].AggiungiNumeri({4, 5, 6, 7, 8, 9});
         },
         6, QString::fromUtf8("Bolletta Nº 9 - ") + FormattaImporto(1)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Corsa k(c.tipo, c.tipo >= 5 ? 5 : 2);
        // k.s keeps only the address of this object, so it must stay alive until Esegui has
        // returned.
        TLogoProspetto nessuno;
        nessuno.NessunLogo = true;
        k.s.LogoDelSistema = &nessuno;
        c.imposta(k.s);
        ASSERT_TRUE(k.Esegui());
        // One page is expected even though just the last case adds a column: these slips are built
        // from the number groups.
        ASSERT_EQ(k.Doc().NumeroPagine(), 1);
        EXPECT_EQ(Conta(k.Doc(), 0, TPrimitivaStampa::tpRettangolo), c.caselle);
        EXPECT_TRUE(Testi(k.Doc(), 0).contains(c.testo)) << Testi(k.Doc(), 0).join('|').toStdString();
    }
}
