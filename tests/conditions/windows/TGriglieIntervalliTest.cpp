/*
 * Types intervals into two grids as a user would, then checks the table read from them and how a
 * refused entry is pointed out. Each column is one interval, with the minimum in row 0 and the
 * maximum in row 1. The grid of allowed intervals has all 21 columns, while the recovery grid
 * shows three at a time through the scroll bar, with a level box for each. Recovery intervals out
 * of view must therefore be stored and shown again on scrolling back.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "conditions/windows/TGriglieIntervalli.h"
#include "core/TRegistroMessaggi.h"
#include "support/Elemento.h"

namespace {

struct Finestra {
    // Comes first because the widgets below take it as parent. griglie comes last, so it is
    // destroyed while the widgets it works on still exist.
    QWidget w;
    QTabWidget* pagine = new QTabWidget(&w);
    QTableWidget* ammessi = new QTableWidget;
    QTableWidget* recuperi = new QTableWidget;
    std::array<QSpinBox*, 3> livelli{new QSpinBox(&w), new QSpinBox(&w), new QSpinBox(&w)};
    QScrollBar* barra = new QScrollBar(Qt::Horizontal, &w);
    std::unique_ptr<TGriglieIntervalli> griglie;

    Finestra() {
        // The grids are created without a parent; addTab gives them one, so they are deleted along
        // with w.
        pagine->addTab(ammessi, QStringLiteral("Ammessi"));
        pagine->addTab(recuperi, QStringLiteral("Recuperi"));
        griglie = std::make_unique<TGriglieIntervalli>(ammessi, recuperi, livelli, barra, pagine);
        pagine->resize(500, 200);
        w.resize(520, 300);
        w.show();
        w.activateWindow();
        // In an inactive window focusWidget would not return the cell editor that Scrivi types
        // into.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Types into a cell as the user does: cursor there, keys, Enter.
    static void Scrivi(QTableWidget* g, int riga, int colonna, const QString& testo) {
        g->setFocus();
        g->setCurrentCell(riga, colonna);
        // F2 opens the cell's editor, which takes the keys.
        QTest::keyClick(g, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        EXPECT_NE(editor, g);
        QTest::keyClicks(editor, testo);
        QTest::keyClick(editor ? editor : g, Qt::Key_Return);
        QCoreApplication::processEvents();  // the closed editor goes away
    }
};

}  // namespace

TEST(GriglieIntervalli, TypedIntervalsBecomeTheTable) {
    Finestra f;
    TGestoreGrid& g = f.griglie->Gestore();
    EXPECT_FALSE(g.Modificato);
    EXPECT_EQ(f.ammessi->columnCount(), 21);
    EXPECT_EQ(f.recuperi->columnCount(), 3);
    // With 3 of 21 columns in view, the first visible one can be at most 18.
    EXPECT_EQ(f.barra->maximum(), 18);

    Finestra::Scrivi(f.ammessi, 0, 0, QStringLiteral("1"));
    Finestra::Scrivi(f.ammessi, 1, 0, QStringLiteral("3"));
    ASSERT_TRUE(f.ammessi->item(1, 0));
    EXPECT_EQ(Esiste(f.ammessi->item(1, 0))->text(), "3");
    EXPECT_TRUE(g.Modificato);
    // A grid on a hidden page cannot take the focus, so its page is opened before typing.
    f.pagine->setCurrentIndex(1);
    Finestra::Scrivi(f.recuperi, 0, 0, QStringLiteral("4"));
    Finestra::Scrivi(f.recuperi, 1, 0, QStringLiteral("6"));
    f.livelli[0]->setValue(2);

    // Scrolled away and typed there: the first ones are kept.
    f.barra->setValue(18);
    EXPECT_TRUE(Esiste(f.recuperi->item(0, 0))->text().isEmpty());
    // With the bar at 18, visible column 2 is interval 20, the last one counting from 0.
    Finestra::Scrivi(f.recuperi, 0, 2, QStringLiteral("40"));
    Finestra::Scrivi(f.recuperi, 1, 2, QStringLiteral("50"));

    T_PunteggioInt_Common t(QStringLiteral("Somma"), nullptr, nullptr);
    ASSERT_TRUE(g.AcquisiscePunteggio(t, true, 0, 99));
    // Empty columns are left out: 1-3 from the allowed grid comes first, then 4-6 with level 2 and
    // 40-50 from the recoveries.
    ASSERT_EQ(t.NumeroIntervalli, 3);
    EXPECT_DOUBLE_EQ(t.Intervalli[0].Minimo, 1);
    EXPECT_DOUBLE_EQ(t.Intervalli[0].Massimo, 3);
    EXPECT_EQ(t.Intervalli[1].Livello, 2);
    EXPECT_DOUBLE_EQ(t.Intervalli[2].Minimo, 40);

    f.barra->setValue(0);
    EXPECT_EQ(Esiste(f.recuperi->item(0, 0))->text(), "4");
    EXPECT_EQ(f.livelli[0]->value(), 2);
}

TEST(GriglieIntervalli, AnErrorShowsItsCell) {
    Finestra f;
    TRegistroMessaggi messaggi;
    TGestoreGrid& g = f.griglie->Gestore();
    T_PunteggioInt_Common t(QStringLiteral("Somma"), nullptr, nullptr);
    t.NumeroIntervalli = 2;
    t.Intervalli[0] = {1, 3, 1, 0};
    // The third field, 1 or 2, picks the grid and the fourth is the level, so 10 to 12.5 appears
    // among the recoveries with level 4.
    t.Intervalli[1] = {10, 12.5, 2, 4};
    g.ImpostaPunteggio(t);
    EXPECT_EQ(Esiste(f.ammessi->item(0, 0))->text(), "1");
    EXPECT_EQ(Esiste(f.recuperi->item(1, 0))->text(), "12.5");
    EXPECT_EQ(f.livelli[0]->value(), 4);
    EXPECT_FALSE(g.Modificato);

    Finestra::Scrivi(f.ammessi, 0, 19, QStringLiteral("2"));
    Finestra::Scrivi(f.ammessi, 1, 19, QStringLiteral("5"));
    EXPECT_FALSE(g.AcquisiscePunteggio(t, false, 0, 99));
    ASSERT_EQ(messaggi.Testi().size(), 1);
    EXPECT_EQ(messaggi.Testi()[0], "Errore. Gli intervalli non sono contigui");
    EXPECT_EQ(f.pagine->currentIndex(), 0);
    EXPECT_EQ(f.ammessi->currentRow(), 0);
    EXPECT_EQ(f.ammessi->currentColumn(), 19);
    // The grid scrolls to one column before the refused one, 19, unless it is so wide that its
    // scroll maximum is below 18.
    EXPECT_EQ(f.ammessi->horizontalScrollBar()->value(), std::min(18, f.ammessi->horizontalScrollBar()->maximum()));
    // The table was left as it was.
    EXPECT_EQ(t.NumeroIntervalli, 2);
}
