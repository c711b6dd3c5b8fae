// The chart widget: pies with their percent marks, the two-slice pie of the
// development boxes, lines mode, and the chart on the millimetre layer's page.
#include "core/windows/TGrafico.h"

#include <QImage>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

#include "core/TTelaStampa.h"
#include "core/TmmPrinter.h"
#include "core/windows/TGraficoLinee.h"
#include "support/PaginePdf.h"
#include "support/TestSupport.h"


TEST(Grafico, TortaConLePercentuali) {
    TGrafico g;
    g.resize(240, 240);
    g.ImpostaTorta(20);
    EXPECT_TRUE(g.Torta);
    EXPECT_DOUBLE_EQ(g.Primo(), 20.0);
    EXPECT_EQ(g.MarchePercentuali(), QStringList({"20 %", "80 %"}));
    g.ImpostaTorta(130);  // clamped
    EXPECT_DOUBLE_EQ(g.Primo(), 100.0);
    EXPECT_EQ(g.MarchePercentuali(), QStringList({"100 %"}));

    // Three slices of a series: the marks round to whole percents.
    g.Clear();
    for (double v : {1.0, 1.0, 1.0}) g.Aggiungi(v, QString());
    EXPECT_EQ(g.MarchePercentuali(), QStringList({"33 %", "33 %", "33 %"}));

    // Light slices: the dark ink is the outline and, with them on, the marks.
    g.ColoriFette = {Qt::yellow, Qt::cyan};
    g.ImpostaTorta(50);
    g.MostraValori = true;
    const QImage con = g.grab().toImage();
    g.MostraValori = false;
    const QImage senza = g.grab().toImage();
    // Ink away from the circle (4 pixels past its outline) is the marks'.
    auto fuori = [&](const QImage& im, bool marche) {
        const QRect area = g.rect().adjusted(4, 4, -4, -4);
        const int margine = marche ? 2 * g.fontMetrics().height() + 4 : 4;
        const double raggio = (std::min(area.width(), area.height()) - margine) / 2.0 + 4;
        const QPointF c = QRectF(area).center();
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                n += qGray(im.pixel(x, y)) < 100 && std::hypot(x - c.x(), y - c.y()) > raggio;
        return n;
    };
    EXPECT_GT(fuori(con, true), 10);
    EXPECT_EQ(fuori(senza, false), 0);
}

TEST(Grafico, LineeEStampaSullaPagina) {
    TGraficoLinee l;
    l.resize(300, 160);
    l.ImpostaValori({1, 5, 2, 8});
    ASSERT_EQ(l.Barre().size(), 4u);
    EXPECT_EQ(l.Valori().size(), 4u);
    const QImage im = l.grab().toImage();
    int rossi = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const QColor c = im.pixelColor(x, y);
            rossi += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(rossi, 50);

    // The same chart as one picture on the recorded page, in the box asked.
    TPaginePdf pdf(testsupport::NuovaCartella() + "/g.pdf", 300);
    TmmPrinter st(pdf);
    std::unique_ptr<TGrafico> torta(CreaTorta(nullptr));
    torta->ImpostaTorta(25);
    torta->StampaSu(st, 20, 30, 80, 90);
    st.NumeraPagine = false;
    ASSERT_TRUE(st.FineStampa());
    const TStampaRegistrata& d = st.StampanteAnteprima();
    ASSERT_EQ(d.NumeroPagine(), 1);
    ASSERT_EQ(d.Pagina(0).size(), 1u);
    const TPrimitivaStampa& p = d.Pagina(0)[0];
    EXPECT_EQ(p.Tipo, TPrimitivaStampa::tpImmagine);
    EXPECT_EQ(p.P1, QPointF(st.MmInPixelX(20), st.MmInPixelY(30)));
    EXPECT_EQ(p.P2, QPointF(st.MmInPixelX(80), st.MmInPixelY(90)));
    // Green first slice and red rest are both there.
    int verdi = 0, rossiPagina = 0;
    for (int y = 0; y < p.Figura.height(); ++y)
        for (int x = 0; x < p.Figura.width(); ++x) {
            const QColor c = p.Figura.pixelColor(x, y);
            verdi += c == QColor(0, 128, 0);
            rossiPagina += c == QColor(200, 0, 0);
        }
    EXPECT_GT(verdi, 0);
    EXPECT_GT(rossiPagina, verdi);
}
