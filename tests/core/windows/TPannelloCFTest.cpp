/*
 * Checks the panel and the drawing helpers by painting into images and reading pixels back, with
 * no window shown. The panel paints a header and, below it, either its vertical text or whatever
 * the OnCustomDraw callback draws, depending on its type and on the numbers it holds. A global
 * flag can switch the painting off. The helpers draw arrows and frames with a painter the caller
 * supplies.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "core/Globali.h"
#include "core/windows/DisegnoTela.h"
#include "core/windows/TPannelloCF.h"

TEST(PannelloCF, DefaultsAndHeader) {
    TPannelloCF p;
    EXPECT_EQ(p.size(), QSize(49, 254));
    EXPECT_EQ(p.Start(), 38);
    EXPECT_EQ(p.FieldHeight(), 50);
    p.SetNumero(7);
    // The number is padded with zeros to three digits.
    EXPECT_EQ(p.TestoIntestazione(), "007");
    p.SetSelezionato(true);
    const QImage img = p.grab().toImage();
    EXPECT_EQ(img.pixelColor(12, 20), QColor(0x00, 0x80, 0xFF));
    QSignalSpy clic(&p, &TPannelloCF::Click);
    // The point lies below y = 38, where the fields start, so a click outside the header counts
    // too.
    QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(20, 100));
    EXPECT_EQ(clic.count(), 1);
}

TEST(PannelloCF, CustomDrawOnlyForTipoOneWithNumbers) {
    struct Caso {
        int tipo;
        int numeri;
        bool disegno;
    };
    // Type 1 alone is not enough: without numbers the panel falls back to its text.
    const Caso casi[] = {{0, 0, false}, {0, 3, false}, {1, 0, false}, {1, 3, true}};
    for (const Caso& c : casi) {
        TPannelloCF p;
        p.SetTesto(QStringLiteral("SOMMA"));
        p.SetTipo(c.tipo);
        TCombinazione comb;
        // The numbers are stored from index 1, so three of them fill slots 1 to 3 with 10, 20 and
        // 30.
        for (int i = 1; i <= c.numeri; ++i) comb.Numeri[i] = int16_t(i * 10);
        comb.NumElementi = int16_t(c.numeri);
        p.ImpostaCombinazione(comb);
        int chiamate = 0;
        p.OnCustomDraw = [&](TPannelloCF& pan, QPainter&) {
            ++chiamate;
            EXPECT_EQ(pan.Numeri.NumElementi, 3);
        };
        const QImage img = p.grab().toImage();
        EXPECT_EQ(chiamate > 0, c.disegno) << c.tipo << " " << c.numeri;
        // The vertical text shows (dark pixels in the field) exactly when not custom drawn.
        int scuri = 0;
        // The scan begins at the first row below the header, whose own dark text would otherwise
        // be counted.
        for (int y = 38; y < 120; ++y)
            for (int x = 10; x < 40; ++x)
                if (img.pixelColor(x, y).lightness() < 60) ++scuri;
        EXPECT_EQ(scuri > 0, !c.disegno) << c.tipo << " " << c.numeri;
    }
}

TEST(PannelloCF, NothingPaintedWhileDrawingIsOff) {
    TPannelloCF p;
    p.SetTipo(1);
    TCombinazione comb;
    comb.Numeri[1] = 5;
    comb.NumElementi = 1;
    p.ImpostaCombinazione(comb);
    int chiamate = 0;
    p.OnCustomDraw = [&](TPannelloCF&, QPainter&) { ++chiamate; };
    // The flag is global, so it is set back right after the grab and before any check; left off,
    // it would silence the panels of later tests.
    DisegnoGraficiAbilitato = false;
    (void)p.grab();
    DisegnoGraficiAbilitato = true;
    EXPECT_EQ(chiamate, 0);
    (void)p.grab();
    // The same panel now paints once, which shows that the flag alone kept the count at zero.
    EXPECT_EQ(chiamate, 1);
}

TEST(DisegnoTela, ArrowsAndFrames) {
    QImage img(20, 20, QImage::Format_RGB32);
    struct Caso {
        int verso;
        QPoint pieno, vuoto;
    };
    // Side 11 at (0, 0): middle line y = 5.
    const Caso casi[] = {{0, {9, 5}, {1, 1}}, {1, {1, 5}, {9, 1}}, {2, {5, 4}, {5, 8}}, {3, {5, 1}, {5, 8}}};
    for (const Caso& c : casi) {
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(Qt::red);
        p.setBrush(Qt::red);
        DisegnaFreccia(p, 0, 0, c.verso, 11);
        // The painter is closed here because the pixels are read while it is still in scope.
        p.end();
        EXPECT_EQ(img.pixelColor(c.pieno), QColor(Qt::red)) << c.verso;
        EXPECT_EQ(img.pixelColor(c.vuoto), QColor(Qt::white)) << c.verso;
    }
    img.fill(Qt::white);
    {
        QPainter p(&img);
        DisegnaFreccia(p, 0, 0, 7, 11);  // no such direction
        DisegnaCornice(p, 2, 2, false, 10, 10);
    }
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::gray));
    EXPECT_EQ(img.pixelColor(10, 3), QColor(Qt::white));  // the inner copy's right side
    // A frame of 10 by 10 placed at (2, 2) ends well before this point.
    EXPECT_EQ(img.pixelColor(15, 15), QColor(Qt::white));
}
