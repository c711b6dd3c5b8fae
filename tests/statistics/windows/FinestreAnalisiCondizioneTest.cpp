// The trend and columnar windows over a holder filled here: the texts of both
// tables in every mode, the button rules, the scrolled chart, the global
// figures against a hand count, and the chart printed on PDF.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <functional>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "conditions/T_Cond_Common.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/T_FrequenzeRitardi.h"
#include "core/windows/TGrafico.h"
#include "statistics/TGestoreGrDati.h"
#include "statistics/windows/FinestreAnalisiCondizione.h"
#include "statistics/windows/TabellaBande.h"
#include "support/CodeDiProva.h"
#include "support/TestSupport.h"

namespace {
// Series 1: values 0..3 over 4 draws (first values 1,1,2,3; second 0,0,1,1),
// with consecutive table; series 2: values 0..20, none drawn, no consecutive.
struct TDatiProva {
    TGestoreGrDati d;
    TDatiProva(bool consecutivi = true) {
        NumeriPerColonna = 6;
        for (int s = 1; s <= 2; ++s) {
            TSerieGrDati& h = d.Serie[size_t(s)];
            h.TabellaPunti = std::make_unique<T_Punteggio_Common>(0, s == 1 ? 3 : 20, 6, QString(), s == 1 && consecutivi,
                                                                  nullptr, nullptr);
            h.TabellaIntervalli = std::make_unique<T_PunteggioInt_Common>(QString(), nullptr, nullptr);
            for (int v = 0; v <= 20; ++v) h.Etichette << QString::number(v);
            h.StatArchivio = std::make_unique<T_FrequenzeRitardi>();
            h.StatArchivio->Inizializza(s == 1 ? 3 : 20);
        }
        d.Serie[1].ImpostaNome("Prima");
        d.Serie[2].ImpostaNome("Seconda");
        for (auto [a, b] : {std::pair{1, 0}, {1, 0}, {2, 1}, {3, 1}}) d.Serie[1].StatArchivio->AggiungiEvento(a, b, true);
        d.NumeroSerie = 2;
        d.TitoloStatistica = "Statistica";
        d.TitoloFrequenze = "Frequenze";
        d.TitoloRitardi = "Ritardi";
        d.TitoloColonnare = "Colonnare";
    }
};

QString Cella(TTabellaBande* t, int r, int c) { return t->Modello->Cella(r, c); }

void Clic(QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

int Inchiostro(const QString& pdf) {
    QProcess pr;
    pr.start("pdftoppm", {"-r", "40", "-png", "-singlefile", pdf, pdf + "-p"});
    if (!pr.waitForFinished(60000) || pr.exitCode() != 0) return -1;
    const QImage im(pdf + "-p.png");
    int scuri = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) scuri += qGray(im.pixel(x, y)) < 200;
    return scuri;
}
}  // namespace

TEST(FinestreAnalisiCondizione, AndamentoStoricoTabelleEPulsanti) {
    TDatiProva p;
    T_Cond_Common c(nullptr);
    TFrmArchivio f;
    f.GrDati = &p.d;
    f.ImpostaOggetto(c);
    EXPECT_EQ(f.windowTitle(), "Statistica");
    EXPECT_EQ(f.PulsantiSerie.size(), 2u);
    EXPECT_EQ(f.PulsantiSerie[1]->objectName(), "R2");
    EXPECT_EQ(f.ValoreMin, 0);
    EXPECT_EQ(f.ValoreMax, 20);
    EXPECT_TRUE(f.GridFreq->isColumnHidden(1));  // numeric labels: no "Val." label column
    EXPECT_EQ(f.GridFreq->Modello->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Val.");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));

    // "%" and "Pres." down, the chart of series 1.
    ASSERT_EQ(f.Chart->Barre().size(), 4u);
    EXPECT_DOUBLE_EQ(f.Chart->Barre()[1].Valore, 50.0);
    EXPECT_DOUBLE_EQ(f.Chart->Barre()[3].Valore, 25.0);
    EXPECT_EQ(f.Chart->Titolo, "Frequenza %");
    EXPECT_TRUE(f.SpeedCons->isEnabled());
    EXPECT_FALSE(f.BtnExcel->isEnabled());
    EXPECT_FALSE(f.GridFreq->isVisible());
    ASSERT_EQ(f.GridFreq->Modello->rowCount(), 21);
    EXPECT_EQ(Cella(f.GridFreq, 1, 2), "   50.00");
    EXPECT_EQ(Cella(f.GridFreq, 1, 3), "   50.00");  // consecutive values: 0, 0, 1, 1
    EXPECT_EQ(Cella(f.GridFreq, 0, 2), "    0.00");
    EXPECT_EQ(Cella(f.GridFreq, 5, 2), QString(8, ' '));  // outside series 1's range
    EXPECT_EQ(Cella(f.GridFreq, 5, 4), "     0.0");         // series 2 counted nothing
    EXPECT_EQ(Cella(f.GridFreq, 5, 5), QString(8, ' '));  // and has no consecutive table

    Clic(f.SpeedValori);
    EXPECT_EQ(f.Chart->Titolo, "Nº di concorsi");
    EXPECT_DOUBLE_EQ(f.Chart->Barre()[1].Valore, 2.0);
    EXPECT_EQ(Cella(f.GridFreq, 1, 2), "       2");
    EXPECT_EQ(Cella(f.GridFreq, 5, 4), "       0");

    // "Cons." shows the second values in the chart.
    Clic(f.SpeedCons);
    EXPECT_DOUBLE_EQ(f.Chart->Barre()[0].Valore, 2.0);
    EXPECT_EQ(f.TitoloStampa(), "Frequenze - Consecutività");
    // The table view shows both columns: "Cons." goes off, "Pres." down, Excel on.
    Clic(f.SpeedTabella);
    EXPECT_FALSE(f.SpeedCons->isEnabled());
    EXPECT_TRUE(f.SpeedPunti->isChecked());
    EXPECT_TRUE(f.BtnExcel->isEnabled());
    EXPECT_TRUE(f.GridFreq->isVisible());
    EXPECT_FALSE(f.Chart->isVisible());
    EXPECT_EQ(f.GridFreq->height(), f.GridFreq->AltezzaPer(15));  // 15 rows in view
    Clic(f.SpeedGrafico);

    // Series 2: no consecutive table; 21 values scroll 15 at a time.
    Clic(f.PulsantiSerie[1]);
    EXPECT_EQ(f.SerieSelezionata(), 2);
    EXPECT_FALSE(f.SpeedCons->isEnabled());
    EXPECT_EQ(f.Chart->Barre().size(), 21u);
    EXPECT_EQ(f.Chart->BarreInVista, 15);
    EXPECT_EQ(f.ScrollBar->maximum(), 7);
    f.ScrollBar->setValue(3);
    EXPECT_EQ(f.Chart->PrimaBarra, 3);
    Clic(f.SpeedPercentuali);
    EXPECT_DOUBLE_EQ(f.Chart->Barre()[0].Valore, 0.0);  // nothing counted: zero bars, no label
    EXPECT_TRUE(f.Chart->Barre()[0].Etichetta.isEmpty());

    // The delays page.
    f.PageControl->setCurrentIndex(1);
    EXPECT_TRUE(f.BtnExcel->isEnabled());
    EXPECT_TRUE(f.SpeedConsRit->isEnabled());
    EXPECT_EQ(Cella(f.GridRit, 1, 2), "    2");  // value 1 last seen two draws ago
    EXPECT_EQ(Cella(f.GridRit, 1, 4), "1.00");   // 2 / 4 × 2
    EXPECT_EQ(Cella(f.GridRit, 3, 4), "0.00");
    EXPECT_EQ(Cella(f.GridRit, 1, 7), "0.0");    // series 2: no draw counted
    EXPECT_EQ(f.TitoloStampa(), "Ritardi");
    Clic(f.SpeedConsRit);
    EXPECT_EQ(Cella(f.GridRit, 0, 2), "    2");        // consecutive value 0
    EXPECT_EQ(Cella(f.GridRit, 0, 5), QString(5, ' '));  // series 2 has no consecutive values
    EXPECT_TRUE(Cella(f.GridRit, 0, 7).isEmpty());
    EXPECT_EQ(f.TitoloStampa(), "Ritardi - Consecutività");
    f.close();
}

TEST(FinestreAnalisiCondizione, LarghezzaDellaTabellaPerNumeroDiSerie) {
    TDatiProva p;
    T_Cond_Common c(nullptr);
    p.d.NumeroSerie = 1;
    TFrmArchivio f;
    f.GrDati = &p.d;
    f.ImpostaOggetto(c);
    EXPECT_NEAR(f.GridFreq->width() - f.GridFreq->verticalHeader()->sizeHint().width(), 190, 2);
    EXPECT_TRUE(f.GridFreq->isColumnHidden(4));  // band 2 hidden
}

namespace {
// Series 1 values 0..3; archive 0:0 1:2 2:1 3:1; the ten evaluated columns
// 0 x4, 1 x3, 2 x2, 3 x1; table: 0 refused, 1 and 2 accepted, 3 recovery.
struct TDatiColonne : TDatiProva {
    TDatiColonne() : TDatiProva(false) {
        d.NumeroSerie = 1;
        d.Completato = true;
        d.ColonneAnalizzate = 10;
        d.Attivata = true;
        TSerieGrDati& h = d.Serie[1];
        TPartePunteggio& t = h.TabellaPunti->Presenza;
        t.Usata = true;
        t.Valori[1].Stato = 1;
        t.Valori[2].Stato = 1;
        t.Valori[3].Stato = 2;
        h.StatIntegrale = std::make_unique<T_FrequenzeRitardi>();
        h.StatIntegrale->Inizializza(3);
        h.StatSingola = std::make_unique<T_FrequenzeRitardi>();
        h.StatSingola->Inizializza(3);
        for (int v : {0, 0, 0, 0, 1, 1, 1, 2, 2, 3}) {
            h.StatIntegrale->AggiungiEvento(v, 0, false);
            if (v != 0) h.StatSingola->AggiungiEvento(v, 0, false);
        }
        h.StatMemoria = std::make_unique<T_FrequenzeRitardi>();
    }
};
}  // namespace

TEST(FinestreAnalisiCondizione, FigureGlobaliContoAMano) {
    struct Caso {
        const char* nome;
        std::function<void(TDatiColonne&)> cambia;
        double cf, fs;
        const char* testo;
    };
    const Caso casi[] = {
        {"base", [](TDatiColonne&) {}, 40, 75, "Fattore di Convenienza : 1.60"},
        {"disattivata", [](TDatiColonne& p) { p.d.Attivata = false; }, 0, 75, "Fattore di Convenienza : 0.00"},
        {"tutto accettato", [](TDatiColonne& p) {
             for (int v = 0; v <= 3; ++v) p.d.Serie[1].TabellaPunti->Presenza.Valori[size_t(v)].Stato = 1;
         }, 0, 100, "Fattore di Convenienza : "},
        {"nessuna colonna", [](TDatiColonne& p) { p.d.ColonneAnalizzate = 0; }, 0, 75, "Fattore di Convenienza : 0.00"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        TDatiColonne p;
        k.cambia(p);
        T_Cond_Common c(nullptr);
        TFrmAnalisiCf f;
        f.GrDati = &p.d;
        f.ImpostaOggetto(c);
        EXPECT_EQ(f.windowTitle(), "Colonnare");
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_NEAR(f.CF, k.cf, 1e-9);
        EXPECT_NEAR(f.FS, k.fs, 1e-9);
        EXPECT_EQ(f.PIC->text(), QString::fromUtf8(k.testo));
        f.close();
    }
}

TEST(FinestreAnalisiCondizione, AnalisiColonnarePulsantiETabella) {
    TDatiColonne p;
    T_Cond_Common c(nullptr);
    TFrmAnalisiCf f;
    f.GrDati = &p.d;
    f.ImpostaOggetto(c);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.Chart->Titolo, "Numero Di Colonne %");
    ASSERT_EQ(f.Chart->Barre(0).size(), 4u);
    EXPECT_DOUBLE_EQ(f.Chart->Barre(0)[0].Valore, 40.0);
    EXPECT_DOUBLE_EQ(f.Chart->Barre(1)[1].Valore, 30.0);
    EXPECT_FALSE(f.PCC1->isVisible());  // no columns in memory: no red series
    EXPECT_FALSE(f.Chart->SerieVisibili[2]);
    EXPECT_FALSE(f.SpeedCons->isEnabled());
    EXPECT_TRUE(f.SpeedGlobale->isEnabled());

    Clic(f.SpeedGlobale);
    EXPECT_TRUE(f.VistaGlobale->isVisible());
    EXPECT_FALSE(f.Chart->isVisible());
    EXPECT_DOUBLE_EQ(f.ChartCF->Barre()[1].Valore, 40.0);
    EXPECT_DOUBLE_EQ(f.ChartFreq->Barre()[0].Valore, 25.0);

    Clic(f.SpeedTabella);  // puts "Singola" down
    EXPECT_TRUE(f.SpeedSingola->isChecked());
    EXPECT_TRUE(f.GridFreq->isVisible());
    EXPECT_TRUE(f.BtnExcel->isEnabled());
    EXPECT_TRUE(f.SpeedCons->isEnabled());  // the table view enables it
    EXPECT_EQ(Cella(f.GridFreq, 0, 2), " 40.00");
    EXPECT_EQ(Cella(f.GridFreq, 0, 3), "  0.00");
    EXPECT_TRUE(Cella(f.GridFreq, 0, 4).isEmpty());  // no columns in memory
    Clic(f.SpeedValori);
    EXPECT_EQ(Cella(f.GridFreq, 0, 2), "        4");
    EXPECT_EQ(Cella(f.GridFreq, 1, 3), "        3");
    Clic(f.SpeedCons);  // no consecutive table: the three texts empty
    EXPECT_TRUE(Cella(f.GridFreq, 0, 2).isEmpty());
    EXPECT_EQ(f.TitoloStampa(), "Colonnare - Consecutività");
    f.close();

    // Nothing examined: "0" in every percentage; seven numbers: no "Globale".
    TDatiColonne q;
    q.d.ColonneAnalizzate = 0;
    q.d.SeiNumeri = false;
    TFrmAnalisiCf g;
    g.GrDati = &q.d;
    g.ImpostaOggetto(c);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    EXPECT_FALSE(g.SpeedGlobale->isEnabled());
    EXPECT_EQ(g.CF, 0.0);
    EXPECT_EQ(g.FS, 0.0);
    EXPECT_DOUBLE_EQ(g.Chart->Barre(0)[0].Valore, 0.0);
    Clic(g.SpeedTabella);
    EXPECT_EQ(Cella(g.GridFreq, 0, 2), "     0");
    g.close();

    // Not completed: the set-up does not fill the window.
    TDatiColonne r;
    r.d.Completato = false;
    TFrmAnalisiCf h;
    h.GrDati = &r.d;
    h.ImpostaOggetto(c);
    EXPECT_TRUE(h.PulsantiSerie.empty());
}

namespace {
// The archive window showing the chart of a condition's columns.
struct GraficoArchivio {
    TDatiColonne p;
    T_Cond_Common c{nullptr};
    TFrmArchivio f;
    GraficoArchivio() {
        f.GrDati = &p.d;
        f.ImpostaOggetto(c);
        f.show();
    }
};
}  // namespace

TEST(FinestreAnalisiCondizione, IlGraficoStampatoSuPdf) {
    GraficoArchivio g;
    TDatiColonne& p = g.p;
    TFrmArchivio& f = g.f;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QString pdf = testsupport::NuovaCartella() + "/grafico.pdf";
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(pdf);
    ASSERT_TRUE(f.StampaGraficoSu(stampante));
    const int conValori = Inchiostro(pdf);
    if (conValori < 0) GTEST_SKIP() << "pdftoppm not available";
    // The same chart with zero bars has much less ink: the ink is the bars'.
    p.d.Serie[1].StatArchivio->Inizializza(3);
    f.Aggiorna();
    ASSERT_TRUE(f.StampaGraficoSu(stampante));
    const int senza = Inchiostro(pdf);
    EXPECT_GT(conValori, senza + 500);
}

// A print queue that refuses the chart's job: the print fails.
TEST(FinestreAnalisiCondizione, IlGraficoRifiutatoDallaCodaNonEStampato) {
    RICHIEDE_CODE_DI_PROVA();
    GraficoArchivio g;
    QPrinter stampante(QPrinter::HighResolution);
    testsupport::ScegliCodaNelDialogo(stampante, QStringLiteral("BrivastoRifiuta"));
    EXPECT_FALSE(g.f.StampaGraficoSu(stampante));
}
