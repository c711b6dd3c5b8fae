/*
 * Checks the statistics window against scan results known beforehand, and the geometry of its two
 * pies. A helper fills a draw archive whose draws differ only in their first number, so a simple
 * threshold fixes how many of them hit. TAmbienteAvvio supplies the T_Sistema, T_InfoSistema
 * receives the scan, and the window is built on both. One test runs the scan by hand and then
 * updates the page, another lets the window scan the global archive, and the last changes the
 * slices of both charts.
 */
#include "system/windows/TFrmInfoStat.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <cmath>
#include <gtest/gtest.h>

#include "core/TArchivio.h"
#include "system/SupportoSistema.h"
#include "system/T_InfoSistema.h"
#include "core/windows/TGrafico.h"

namespace {
// Draw i holds i and 85 to 89, so its lowest number tells its position; n must stay below 85, or
// the first number would repeat one of the others.
void Archivio(TArchivio& a, int n) {
    for (int i = 1; i <= n; ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.Comb = {uint8_t(i), 85, 86, 87, 88, 89, 0, 0};
        a.Estrazioni.push_back(e);
    }
}
}  // namespace

TEST(TFrmInfoStat, PaginaSecondoLoSviluppo) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    s.Pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8});  // 28 columns of 6
    TArchivio a;
    Archivio(a, 40);
    struct Caso {
        const char* nome;
        int colpi;  // every draw up to this one hits
        bool sviluppato;
        int64_t finali;
        const char* fdc;
    };
    const Caso casi[] = {
        {"nessun colpo", 0, true, 7, "0.75"},     // f 75 over 100
        {"sempre", 40, true, 7, "Infinito"},      // 100 - h is 0
        {"meta", 20, true, 14, "1.00"},           // 50 / 50
        {"non sviluppato", 10, false, 0, ""},
    };
    // With 20 hits in 40 draws the first slice of ChartFS is 100 - 50 = 50; 14 final columns of 28
    // make that of ChartCF 50 too, and LFDC shows (100 - 50) / 50 = 1.00.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        T_InfoSistema info;
        const int colpi = c.colpi;
        ASSERT_TRUE(info.EsaminaArchivio(a, [colpi](const T_Colonna& col) { return col[0] <= colpi; }, nullptr));
        s.Sviluppato = c.sviluppato;
        s.ColonneFinali = c.finali;
        TFrmInfoStat f(s, info);
        f.show();
        EXPECT_FALSE(f.LCicloMedio->isVisible());
        EXPECT_EQ(f.LabelCF->isVisible(), c.sviluppato);
        f.AggiornaPagina();
        EXPECT_TRUE(f.ChartFS->isVisible());
        EXPECT_DOUBLE_EQ(f.ChartFS->Primo(), 100.0 - 100.0 * colpi / 40);
        EXPECT_EQ(f.ChartCF->isVisible(), c.sviluppato);
        EXPECT_EQ(f.LFDC->isVisible(), c.sviluppato);
        if (c.sviluppato) {
            EXPECT_EQ(f.LFDC->text(), c.fdc);
            EXPECT_DOUBLE_EQ(f.ChartCF->Primo(), 100.0 * c.finali / 28);
        }
        EXPECT_EQ(f.LSettimaneDiAssenza->text(), QString::number(info.RitardoCorrente()));
        EXPECT_EQ(f.LCicloMedio->text(), QLocale().toString(info.Info.CicloMedio, 'f', 2));
    }
    s.Sviluppato = false;
}

TEST(TFrmInfoStat, ScansioneDalSistema) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    TArchivio a;
    Archivio(a, 12);
    TArchivio* prima = ArchivioEstrazioni;
    // Esegui is given no archive: it scans the global one, so the local archive takes its place
    // for the test.
    ArchivioEstrazioni = &a;
    s.Sorgente.Provenienza = T_Sorgente::spPronostico;
    T_InfoSistema info;
    TFrmInfoStat f(s, info);
    f.show();
    ASSERT_TRUE(f.Esegui());  // no active condition: every draw passes
    EXPECT_EQ(info.EstrazioniEsaminate, 12);
    EXPECT_DOUBLE_EQ(info.PercentualeStorica(), 100);
    EXPECT_EQ(f.LabelStato->text(), "Concorsi Esaminati : 12 Su 12");
    EXPECT_EQ(f.Gauge1->value(), 100);
    EXPECT_EQ(s.Sorgente.Provenienza, T_Sorgente::spPronostico);  // put back
    // The global must stop pointing at the local archive before that is destroyed at the end of
    // the test.
    ArchivioEstrazioni = prima;
}

// The percent marks of both pies: whole, outside their circle, inside the
// chart and apart, for slices on every side.
TEST(TFrmInfoStat, MarcheDelleTorteIntereEFuoriDalCerchio) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    s.Sviluppato = true;
    T_InfoSistema info;
    TFrmInfoStat f(s, info);
    f.show();
    f.AggiornaPagina();
    for (TGrafico* torta : {f.ChartFS, f.ChartCF}) {
        ASSERT_TRUE(torta->isVisible());
        const QRect area = torta->rect().adjusted(4, 4, -4, -4);
        for (double primo : {52.0, 48.0, 68.0, 32.0, 0.5, 99.5, 25.0, 75.0, 12.0, 88.0}) {
            SCOPED_TRACE(testing::Message() << torta->objectName().toStdString() << " " << primo);
            torta->ImpostaTorta(primo);
            const TGrafico::TGeometriaTorta g = torta->GeometriaTorta(area, torta->fontMetrics());
            ASSERT_EQ(g.Marche.size(), 2u);
            EXPECT_EQ(QStringList({g.Marche[0].Testo, g.Marche[1].Testo}), torta->MarchePercentuali());
            EXPECT_GE(g.Cerchio.width(), 60);
            const QPointF centro = QRectF(g.Cerchio).center();
            const double raggio = g.Cerchio.width() / 2.0;
            for (const TGrafico::TMarcaTorta& m : g.Marche) {
                EXPECT_TRUE(QRectF(area).contains(m.Riquadro)) << m.Testo.toStdString();
                EXPECT_GE(m.Riquadro.width(), torta->fontMetrics().horizontalAdvance(m.Testo));
                // Horizontal distance from the centre to the nearest edge of the box, 0 when the
                // centre lies within its span: centre 100 and a box from 150 to 180 give max(50,
                // 0, -80) = 50.
                const double dx = std::max({m.Riquadro.left() - centro.x(), 0.0, centro.x() - m.Riquadro.right()});
                const double dy = std::max({m.Riquadro.top() - centro.y(), 0.0, centro.y() - m.Riquadro.bottom()});
                // dx and dy lead to the point of the box nearest the centre; when that lies beyond
                // the radius, the whole box is outside the circle.
                EXPECT_GT(std::hypot(dx, dy), raggio) << m.Testo.toStdString();
            }
            EXPECT_FALSE(g.Marche[0].Riquadro.intersects(g.Marche[1].Riquadro));
        }
    }
    s.Sviluppato = false;
}
