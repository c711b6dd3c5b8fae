/*
 * Drives the development windows by calling their update methods directly and reading back the
 * texts, bars and pies they show. The progress and estimate windows turn column counts into
 * percentages, costs and reduction factors, while the recalculation window compares a new count
 * with the last one. A router passes the same progress calls to one window or another, depending
 * on whether a recalculation is running. The last test paints a pie and compares its pixels.
 */
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QGroupBox>
#include <QLocale>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "core/Numerici.h"
#include "system/TInstradamentoSviluppo.h"
#include "system/windows/TFormRicalcoloAutomatico.h"
#include "system/windows/TFormSviluppo.h"
#include "system/windows/TFrmCalcolo.h"
#include "core/windows/TGrafico.h"

TEST(FinestreSviluppo, ImportoEConteggi) {
    // Counts and factors in the user's (Italian) format.
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // Puts the earlier default locale back when the test ends, so that later tests don't inherit
    // the Italian formats.
    const auto ripristina = qScopeGuard([&] { QLocale::setDefault(prima); });
    EXPECT_EQ(TestoColonneConImporto(100, QString::fromUtf8("50,00 1/2")), QString::fromUtf8("100 (€ 50,00 1/2)"));
    TFormSviluppo f;
    f.Importo = [](int64_t n) { return QString::number(n * 2); };
    // 1000 of 2000 columns handled is 50 %. 400 of them were kept, so 1000 - 400 = 600 were
    // filtered out, and the pie shows 400 / 2000 = 20 %.
    f.AggiornaCond(true, 1000, 400, 2000);
    EXPECT_EQ(f.ProgressCond->value(), 50);
    EXPECT_EQ(f.ColonneFinali->text(), QString::fromUtf8("400 (€ 800)"));
    EXPECT_EQ(f.ColonneFiltrate->text(), "600");
    EXPECT_EQ(f.ColonneIniziali->text(), "2.000");
    EXPECT_DOUBLE_EQ(f.TortaC->Primo(), 20.0);
    // Only a move of more than 2 points redraws.
    f.AggiornaCond(false, 1040, 401, 2000);
    EXPECT_EQ(f.ColonneFinali->text(), QString::fromUtf8("400 (€ 800)"));
    // 1080 of 2000 is 54 %: only 2 points from the skipped 52 but 4 from the drawn 50, so the step
    // is measured from the last value drawn.
    f.AggiornaCond(false, 1080, 402, 2000);
    EXPECT_EQ(f.ProgressCond->value(), 54);
    // No initial columns: 0 % and the pie all in its second slice.
    f.AggiornaCond(true, 0, 0, 0);
    EXPECT_EQ(f.ProgressCond->value(), 0);
    EXPECT_DOUBLE_EQ(f.TortaC->Primo(), 0.0);
    // 40 columns reduced to 10 give a factor of 40 / 10 = 4 and a first slice of 10 / 40 = 25 %.
    f.FineRid(10, 0, 40);
    EXPECT_EQ(f.LabelProgressRid->text(), "Elaborazione Completata");
    EXPECT_EQ(f.LabelFattore->text(), "4,00");
    EXPECT_DOUBLE_EQ(f.TortaR->Primo(), 25.0);
    f.AggiornaCondRid(true, 5, 100, 50, 200);
    EXPECT_EQ(f.LabelFattore->text(), "10,00");
    EXPECT_DOUBLE_EQ(f.TortaR->Primo(), 10.0);
    // With no columns the factor would divide by zero, so its label is left empty.
    f.AggiornaCondRid(true, 0, 0, 0, 0);
    EXPECT_TRUE(f.LabelFattore->text().isEmpty());
    EXPECT_DOUBLE_EQ(f.TortaR->Primo(), 0.0);
}

TEST(FinestreSviluppo, AperturaEAnnulla) {
    TFormSviluppo f;
    TImpostazioniFormSviluppo o;
    o.UsaAutoRiduzione = true;
    o.UsaDistanzaMinima = true;
    o.DistanzaMinima = 3;
    f.Prepara(o);
    EXPECT_EQ(f.GroupBoxR->title(), "Riduzione a Distanza Minima 3");
    EXPECT_EQ(f.LabelCapColIniz->text(), "Combinazioni Iniziali : ");
    o.UsaAutoRiduzione = false;
    f.Prepara(o);
    // isHidden() reads the widget's own flag. isVisible() would be false for every child here,
    // because the window has not been shown yet.
    EXPECT_TRUE(f.GroupBoxR->isHidden());
    EXPECT_EQ(f.LabelCapColIniz->text(), "Combinazioni da Coprire : ");
    f.show();
    EXPECT_FALSE(f.Cancelled());
    EXPECT_TRUE(f.Visibile());
    f.BtnAnnulla->click();
    EXPECT_TRUE(f.Cancelled());
    EXPECT_FALSE(f.Visibile());
    // 3723000 ms are 3723 s, that is 3600 + 2 * 60 + 3, hence 01:02:03.
    f.FineCondizionamento(3723000);
    EXPECT_EQ(f.LabelStatoCond->text(), "Condizionamento Completato. Tempo : 01:02:03");
}

TEST(FinestreSviluppo, StimaArrotondaEAnnulla) {
    TFrmCalcolo c;
    c.Importo = [](int64_t) { return QStringLiteral("x"); };
    c.AggiornaCond(true, 2, 1, 3);
    EXPECT_EQ(c.ProgressCond->value(), 67);  // rounded, not cut
    c.show();
    c.BtnAnnulla->click();
    EXPECT_TRUE(c.Cancelled());
    // A new estimate clears the earlier cancellation, so the same window can be used again.
    c.InizioStima();
    EXPECT_FALSE(c.Cancelled());
    EXPECT_EQ(c.LabelStato->text(), "Condizionamento In Corso...");
    c.FineStima(5000);
    EXPECT_EQ(c.LabelStato->text(), "Elaborazione Terminata. Tempo Impiegato : 00:00:05");
    // Neither the state line nor the largest count with its cost is cut.
    c.Importo = [](int64_t n) { return FormattaImporto(double(n) * 28); };
    c.AggiornaCond(true, 622614630, 622614630, 622614630);
    // Lets pending layout and resize events run first, so that the widths measured below are the
    // current ones.
    QApplication::processEvents();
    for (QLabel* l : {c.LabelStato, c.ColonneFinali}) {
        SCOPED_TRACE(l->text().toStdString());
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
    }
}

TEST(FinestreSviluppo, RicalcoloAutomatico) {
    // The change is relative to the second count: (400 - 500) / 500 = -20 %. With a second count
    // of 0 there is no ratio, and the text is empty.
    EXPECT_EQ(TestoVariazione(400, 500), "-20%");
    EXPECT_EQ(TestoVariazione(600, 500), "+20%");
    EXPECT_EQ(TestoVariazione(600, 0), "");
    EXPECT_EQ(TestoVariazione(500, 500), "0%");
    TFormRicalcoloAutomatico r;
    int chiusure = 0;
    r.AllaChiusura = [&] { ++chiusure; };
    r.show();
    EXPECT_EQ(r.PanelCol->text(), "0");
    r.AggiornaCond(10, 7, 100);  // 10 %: a step of more than 3
    EXPECT_EQ(r.PanelCol->text(), "7");
    r.AggiornaCond(12, 9, 100);  // 12 %: not redrawn
    EXPECT_EQ(r.PanelCol->text(), "7");
    r.CalcoloTerminato(400, 500);
    EXPECT_EQ(r.PanelCol->text(), "400");
    EXPECT_EQ(r.PanelPerc->text(), "-20%");
    EXPECT_TRUE(r.Gauge->isHidden());
    r.close();
    EXPECT_EQ(chiusure, 1);
}

TEST(FinestreSviluppo, InstradamentoDuranteIlRicalcolo) {
    TFormSviluppo f;
    TFrmCalcolo c;
    TFormRicalcoloAutomatico r;
    TInstradamentoSviluppo::ImpostaFinestre(&f, &c, &r);
    TInstradamentoSviluppo i;
    i.RicalcoloInCorso = true;
    // The base for the percentage below: a new count of 600 against 500 gives +20%.
    i.UltimoConteggio = 500;
    i.MostraProgressoSviluppo(true, 0, 0, 10);
    EXPECT_EQ(r.PanelCol->text(), "0");
    EXPECT_TRUE(f.ColonneIniziali->text().isEmpty());
    i.CalcoloTerminato(600);
    EXPECT_EQ(r.PanelPerc->text(), "+20%");
    f.Cancelled_ = true;
    EXPECT_FALSE(i.Annullato());  // nothing to cancel during a recalculation
    i.RicalcoloInCorso = false;
    EXPECT_TRUE(i.Annullato());
    i.MostraProgressoSviluppo(true, 5, 2, 10);
    EXPECT_EQ(f.ColonneIniziali->text(), "10");
    i.MostraProgressoStima(true, 5, 2, 20);
    EXPECT_EQ(c.ColonneIniziali->text(), "20");
    // The window pointers are static and the windows are locals of this test, so they are cleared
    // before the windows are destroyed.
    TInstradamentoSviluppo::ImpostaFinestre(nullptr, nullptr, nullptr);
}

TEST(FinestreSviluppo, TortaDipinta) {
    std::unique_ptr<TGrafico> torta(CreaTorta(nullptr));
    TGrafico& t = *torta;
    t.resize(100, 100);
    t.ImpostaTorta(100);
    QImage tutta = t.grab().toImage();
    t.ImpostaTorta(0);
    QImage vuota = t.grab().toImage();
    t.ImpostaTorta(50);  // right half first slice, left half the rest
    QImage meta = t.grab().toImage();
    const QPoint sinistra(25, 50), destra(75, 50);
    // Pixels are compared with each other and not with fixed colours, so the test does not depend
    // on the palette. A full and an empty pie are each uniform, and the half pie must match one on
    // each side.
    EXPECT_EQ(tutta.pixelColor(sinistra), tutta.pixelColor(destra));
    EXPECT_EQ(vuota.pixelColor(sinistra), vuota.pixelColor(destra));
    EXPECT_NE(tutta.pixelColor(sinistra), vuota.pixelColor(sinistra));
    EXPECT_EQ(meta.pixelColor(destra), tutta.pixelColor(destra));
    EXPECT_EQ(meta.pixelColor(sinistra), vuota.pixelColor(sinistra));
}
