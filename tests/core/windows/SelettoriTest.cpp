/*
 * Tests the controls for choosing numbers and cells: a clickable number board, a row of text boxes
 * and two grids. Input is sent as mouse and key events, and results are read from the selection,
 * the change signals, the focus and, where drawing matters, pixels of a grabbed image. The number
 * controls exchange TCombinazione values, whose numbers start at index 1 of Numeri, with
 * NumElementi as the count. Places in the grids are given as column, then row.
 */
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "core/TRegistroMessaggi.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TEditNum.h"
#include "core/windows/TGraphNumSelector.h"
#include "core/windows/TSelColGrid.h"
#include "support/TestSupport.h"

namespace {

// Copies the combination into a vector, so that a comparison covers both contents and order.
std::vector<int> Numeri(const TCombinazione& c) { return std::vector<int>(c.begin(), c.end()); }

TCombinazione Comb(std::initializer_list<uint8_t> v) {
    TCombinazione c;
    c.ImpostaDaByte(v.begin(), int(v.size()));
    return c;
}

QPoint Centro(const TGraphNumSelector& b, int n) { return b.RettangoloNumero(n).center(); }

// Pixels of a cell close to a colour (text is drawn anti-aliased).
int PixelDelColore(const QImage& img, const QRect& r, const QColor& c) {
    // A pixel counts when red, green and blue each differ by less than 40 from the wanted colour.
    // The rectangle must lie within the image.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) < 40 && std::abs(p.green() - c.green()) < 40 && std::abs(p.blue() - c.blue()) < 40) ++n;
        }
    return n;
}

}  // namespace

TEST(GraphNumSelector, GeometriaDalleProprieta) {
    TGraphNumSelector b;
    // Nine columns of 30 and ten rows of 24, plus a border of 2 on each side: 274 x 244.
    EXPECT_EQ(b.size(), QSize(9 * 30 + 4, 10 * 24 + 4));
    // Column first, then row, both from 0: 9 * 9 + 8 + 1 = 90. With ten columns, (0, 1) becomes
    // 11.
    EXPECT_EQ(b.NumeroCella(8, 9), 90);
    b.ImpostaGriglia(10, 9, 28, 25);
    EXPECT_EQ(b.size(), QSize(10 * 28 + 4, 9 * 25 + 4));
    EXPECT_EQ(b.NumeroCella(9, 0), 10);
    EXPECT_EQ(b.NumeroCella(0, 1), 11);
    EXPECT_EQ(b.RettangoloNumero(11), QRect(2, 2 + 25, 28, 25));
    b.SetBordo(false);
    b.SetGridLineWidth(1);
    // Without the border the 4 extra pixels go, and a grid line of 1 widens each cell to 29 x 26.
    EXPECT_EQ(b.size(), QSize(10 * 29, 9 * 26));
}

TEST(GraphNumSelector, ClicETrascinamento) {
    // A move with no button held goes through the cursor, which an earlier
    // case may have left where this one moves it: then nothing would move.
    QCursor::setPos(0, 0);
    QCoreApplication::processEvents();
    TGraphNumSelector b;
    b.show();
    QSignalSpy cambi(&b, &TGraphNumSelector::OnChange);
    QTest::mouseClick(&b, Qt::LeftButton, {}, Centro(b, 40));
    EXPECT_EQ(Numeri(b.Selezionati), (std::vector<int>{40}));
    QTest::mouseClick(&b, Qt::LeftButton, {}, Centro(b, 40));  // a click on a selected number deselects it
    EXPECT_TRUE(Numeri(b.Selezionati).empty());
    EXPECT_EQ(cambi.count(), 2);

    // Setting the selection in code replaces it whole; 3 is put on the path of the drag to come.
    b.ImpostaSelezionati(Comb({3}));
    QTest::mousePress(&b, Qt::LeftButton, {}, Centro(b, 1));
    QTest::mouseMove(&b, Centro(b, 2));
    QTest::mouseMove(&b, Centro(b, 3));  // already selected: it stays so
    // A move inside the same cell must not toggle it a second time.
    QTest::mouseMove(&b, Centro(b, 3) + QPoint(3, 0));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, Centro(b, 3));
    EXPECT_EQ(Numeri(b.Selezionati), (std::vector<int>{1, 2, 3}));
    QTest::mouseMove(&b, Centro(b, 4));  // no button held: nothing changes
    EXPECT_EQ(Numeri(b.Selezionati), (std::vector<int>{1, 2, 3}));
    // The cursor cell follows the mouse even with no button held: 4 is in column 3, counting from
    // 0.
    EXPECT_EQ(b.CursoreColonna(), 3);
    QTest::mouseClick(&b, Qt::RightButton, {}, Centro(b, 50));
    EXPECT_EQ(Numeri(b.Selezionati), (std::vector<int>{1, 2, 3}));
}

TEST(GraphNumSelector, NonSelezionabiliEVuote) {
    TGraphNumSelector b;
    b.SetColoreDisabilitati(QColor(0, 200, 0));
    b.show();
    TCombinazione tutti;
    for (int n = 1; n <= 90; ++n)
        if (n != 5 && n != 7) tutti.Numeri[++tutti.NumElementi] = int16_t(n);
    // 7 is selected but not selectable: clicks can neither remove it nor add 5.
    b.ImpostaSelezionati(Comb({7}));
    b.ImpostaSelezionabili(tutti);
    QTest::mouseClick(&b, Qt::LeftButton, {}, Centro(b, 5));
    QTest::mouseClick(&b, Qt::LeftButton, {}, Centro(b, 7));
    EXPECT_EQ(Numeri(b.Selezionati), (std::vector<int>{7}));
    const QImage img = b.grab().toImage();
    EXPECT_GT(PixelDelColore(img, b.RettangoloNumero(5), QColor(0, 200, 0)), 0);
    EXPECT_EQ(PixelDelColore(img, b.RettangoloNumero(7), QColor(0, 200, 0)), 0);  // selected stays drawn selected
    EXPECT_GT(PixelDelColore(img, b.RettangoloNumero(7), Qt::red), 0);

    // With MaxNumeri 20 the cells past 20 are blank and cannot be clicked.
    b.SetMaxNumeri(20);
    QTest::mouseClick(&b, Qt::LeftButton, {}, Centro(b, 21));
    // With nine columns 29 lies just below 20. The press selects 20, and dragging into the blank
    // cell adds nothing.
    QTest::mousePress(&b, Qt::LeftButton, {}, Centro(b, 20));
    QTest::mouseMove(&b, Centro(b, 29));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, Centro(b, 29));
    EXPECT_EQ(Numeri(b.Selezionati), (std::vector<int>{7, 20}));
    const QImage vuote = b.grab().toImage();
    for (int n : {21, 55, 90}) EXPECT_EQ(PixelDelColore(vuote, b.RettangoloNumero(n), Qt::black), 0) << n;
    EXPECT_GT(PixelDelColore(vuote, b.RettangoloNumero(19), Qt::black), 0);
}

TEST(GraphNumSelector, CursoreDaTastiera) {
    TGraphNumSelector b;
    b.SetUsaCursore(true);
    b.show();
    // The cursor starts at (0, 0), and moves past the edge are ignored, not wrapped round.
    QTest::keyClick(&b, Qt::Key_Left);
    QTest::keyClick(&b, Qt::Key_Up);
    EXPECT_EQ(b.CursoreColonna(), 0);
    EXPECT_EQ(b.CursoreRiga(), 0);
    QTest::keyClick(&b, Qt::Key_Right);
    QTest::keyClick(&b, Qt::Key_Down);
    // Return toggles the number under the cursor, then moves one cell right.
    QTest::keyClick(&b, Qt::Key_Return);  // 11: (1, 1)
    EXPECT_EQ(Numeri(b.Selezionati), (std::vector<int>{11}));
    EXPECT_EQ(b.CursoreColonna(), 2);
    // One step more than needed from column 2; the cursor stops at column 8.
    for (int i = 0; i < 7; ++i) QTest::keyClick(&b, Qt::Key_Right);
    QTest::keyClick(&b, Qt::Key_Return);  // 18, last of its row: the cursor goes to the next row
    EXPECT_EQ(b.CursoreColonna(), 0);
    EXPECT_EQ(b.CursoreRiga(), 2);
    // Far more steps than the board has, so the cursor is pressed into its last cell, (8, 9).
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(&b, Qt::Key_Down);
        QTest::keyClick(&b, Qt::Key_Right);
    }
    QTest::keyClick(&b, Qt::Key_Return);  // 90 stays the cursor's cell
    EXPECT_EQ(Numeri(b.Selezionati), (std::vector<int>{11, 18, 90}));
    EXPECT_EQ(b.CursoreColonna(), 8);
    EXPECT_EQ(b.CursoreRiga(), 9);
    const QImage img = b.grab().toImage();
    EXPECT_EQ(img.pixelColor(b.RettangoloNumero(90).topLeft() + QPoint(2, 2)), QColor(Qt::red));
}

namespace {
// Holds a visible selector. The sizes are set before Scrivi runs, since it writes into boxes that
// must already exist.
struct Selettore {
    TCasSelector s;
    explicit Selettore(int totale, int perRiga = 6) {
        s.SetTotaleNumeri(totale);
        s.SetNumeriPerRiga(perRiga);
        s.show();
    }
    // setText bypasses the key filter, so texts that cannot be typed, such as " 8", still reach
    // the reading code.
    void Scrivi(const QStringList& testi) {
        for (int i = 0; i < testi.size(); ++i) s.Caselle[i]->setText(testi[i]);
    }
};
}  // namespace

TEST(CasSelector, LetturaConITreErrori) {
    struct Caso {
        // letti is what the combination holds after the call, also when reading fails: the numbers
        // before the faulty box and, for a repeated one, the repeat's value just once.
        const char* nome;
        QStringList caselle;
        bool tuttiObbligatori;
        bool riuscita;
        QString errore;
        std::vector<int> letti;
    };
    const QString ripetuto = QString::fromUtf8("Uno dei numeri è stato inserito più di una volta.");
    const QString mancanti = "Non sono stati inseriti tutti i numeri.";
    const QString nonValidi = QString::fromUtf8("Uno o più numeri inseriti non sono validi.");
    // Reading stops at the first fault. An empty box gives 0 when empty boxes are allowed. "*"
    // reads as 99, and 99 may be repeated; other numbers may not, and must not exceed 90.
    const Caso casi[] = {
        {"ripetuto", {"5", "12", "12", "30", "40", "77"}, true, false, ripetuto, {5, 12}},
        {"vuoto", {"5", "", "7", "8", "9", "10"}, true, false, mancanti, {5}},
        {"vuoto permesso", {"5", "", "7", "8", "9", "10"}, false, true, "", {5, 0, 7, 8, 9, 10}},
        {"oltre il massimo", {"5", "91", "7", "8", "9", "10"}, true, false, nonValidi, {5}},
        {"99 e asterisco", {"5", "99", "*", " 8", "99", "10"}, true, true, "", {5, 99, 8, 99, 10}},
        {"buoni", {"1", "2", "3", "4", "5", "90"}, true, true, "", {1, 2, 3, 4, 5, 90}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Selettore sel(6);
        sel.s.TuttiObbligatori = c.tuttiObbligatori;
        sel.Scrivi(c.caselle);
        TCombinazione letta;
        // The second argument asks for silence, yet the text of the error is still available from
        // UltimoErrore().
        EXPECT_EQ(sel.s.AcquisisceCombinazione(letta, true), c.riuscita);
        EXPECT_EQ(sel.s.UltimoErrore(), c.errore);
        EXPECT_EQ(Numeri(letta), c.letti);
    }
}

TEST(CasSelector, ErroreMostratoEFuocoSullaCasella) {
    TRegistroMessaggi messaggi;
    Selettore sel(6);
    sel.Scrivi({"5", "12", "12", "30", "40", "77"});
    TCombinazione letta;
    EXPECT_FALSE(sel.s.AcquisisceCombinazione(letta, true));
    EXPECT_TRUE(messaggi.Messaggi.isEmpty());  // quiet
    EXPECT_FALSE(sel.s.AcquisisceCombinazione(letta, false));
    ASSERT_EQ(messaggi.Messaggi.size(), 1);
    EXPECT_EQ(messaggi.Messaggi[0].Testo, QString::fromUtf8("Uno dei numeri è stato inserito più di una volta."));
    // The focus goes to box 2, the second 12, not the first. Asking the window for its focus
    // widget works even when the window is not active.
    EXPECT_EQ(sel.s.window()->focusWidget(), sel.s.Caselle[2]);
}

TEST(CasSelector, TastiAccettati) {
    Selettore sel(6);
    sel.s.activateWindow();
    // The hasFocus() checks below hold only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sel.s));
    TEditNum* c = sel.s.Caselle[0];
    c->setFocus();
    // Of these characters only the two digits get through.
    QTest::keyClicks(c, "1a%'-.2");
    EXPECT_EQ(c->text(), "12");
    QTest::keyClicks(c, "3");  // a third digit is refused
    EXPECT_EQ(c->text(), "12");
    // Left puts the cursor between 1 and 2. Delete then removes the 2, and Backspace the 1.
    QTest::keyClick(c, Qt::Key_Left);  // the arrows, delete and backspace edit as usual
    QTest::keyClick(c, Qt::Key_Delete);
    EXPECT_EQ(c->text(), "1");
    QTest::keyClick(c, Qt::Key_Backspace);
    EXPECT_EQ(c->text(), "");
    QTest::keyClicks(c, "45");
    c->selectAll();
    QTest::keyClicks(c, "7");  // typing over a selection replaces it
    EXPECT_EQ(c->text(), "7");

    QTest::keyClick(c, Qt::Key_Return);
    EXPECT_TRUE(sel.s.Caselle[1]->hasFocus());
    QTest::keyClick(sel.s.Caselle[1], Qt::Key_Up);  // first row: nowhere to go
    EXPECT_TRUE(sel.s.Caselle[1]->hasFocus());
    // Twelve numbers at six per row make a second row, so the box below 1 is 1 + 6 = 7.
    sel.s.SetTotaleNumeri(12);
    QTest::keyClick(sel.s.Caselle[1], Qt::Key_Down);
    EXPECT_TRUE(sel.s.Caselle[7]->hasFocus());
    QTest::keyClick(sel.s.Caselle[7], Qt::Key_Up);
    EXPECT_TRUE(sel.s.Caselle[1]->hasFocus());
    sel.s.Caselle[11]->setFocus();
    QTest::keyClick(sel.s.Caselle[11], Qt::Key_Return);  // the last box keeps the focus
    EXPECT_TRUE(sel.s.Caselle[11]->hasFocus());
}

TEST(CasSelector, DisposizioneEDidascalia) {
    struct Caso {
        int totale, perRiga, fisse;
        bool didascalia;
    };
    // The caption appears only when some but not all boxes are fixed: with 2 of 6 and 5 of 8, but
    // not with 0 of 10 or 6 of 6.
    for (const Caso c : {Caso{10, 4, 0, false}, Caso{6, 6, 2, true}, Caso{6, 6, 6, false}, Caso{8, 6, 5, true}}) {
        SCOPED_TRACE(c.fisse);
        TCasSelector s;
        s.SetTotaleNumeri(c.totale);
        s.SetNumeriPerRiga(c.perRiga);
        s.SetNumFisse(c.fisse);
        EXPECT_EQ(s.MostraDidascalia(), c.didascalia);
        ASSERT_EQ(s.Caselle.size(), c.totale);
        // The caption moves the boxes 3 to the right and also pushes them down.
        const int sx = c.didascalia ? 3 : 0;
        const int sy = s.Caselle[0]->y();
        EXPECT_EQ(s.Caselle[0]->pos(), QPoint(sx, sy));
        EXPECT_EQ(sy > 0, c.didascalia);
        EXPECT_EQ(s.Caselle[1]->pos(), QPoint(sx + 35, sy));
        if (c.totale > c.perRiga) {
            EXPECT_EQ(s.Caselle[c.perRiga]->pos(), QPoint(sx, sy + 25));
        }
        EXPECT_EQ(s.Caselle[0]->size(), QSize(30, 20));
        const int righe = (c.totale - 1) / c.perRiga;
        // Boxes are 30 x 20 with gaps of 5, so the steps are 35 and 25. Ten boxes at four per row
        // make (10 - 1) / 4 = 2 row steps, hence 4 * 35 - 5 = 135 wide and 2 * 25 + 20 = 70 high.
        EXPECT_EQ(s.size(), QSize(sx + c.perRiga * 35 - 5, sy + righe * 25 + 20));
        if (c.didascalia) {
            // The bracket ends with the last fixed box: for 2 fixed boxes 6 + 70 - 5 - 1 = 70.
            EXPECT_EQ(s.FineParentesi(), 2 * 3 + c.fisse * 35 - 5 - 1);
            s.show();
            const QImage img = s.grab().toImage();
            EXPECT_EQ(img.pixelColor(0, sy - 3), QColor(Qt::red));                   // the bracket's left end
            EXPECT_EQ(img.pixelColor(s.FineParentesi(), sy - 3), QColor(Qt::red));  // and its right end
        }
    }
    // Font of the fixed boxes, shown contents.
    TCasSelector s;
    s.SetNumFisse(2);
    TCombinazione c(90);
    c.Numeri[1] = 4;
    c.Numeri[2] = 99;
    c.Numeri[3] = 0;
    c.Numeri[4] = 61;
    // Shown from slot 1 on: 99 appears as "*" and 0 as an empty box.
    s.ImpostaCombinazione(c);
    EXPECT_EQ(s.Caselle[0]->text(), "4");
    EXPECT_EQ(s.Caselle[1]->text(), "*");
    EXPECT_EQ(s.Caselle[2]->text(), "");
    EXPECT_EQ(s.Caselle[3]->text(), "61");
    EXPECT_EQ(s.Caselle[0]->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_NE(s.Caselle[2]->palette().color(QPalette::Text), QColor(Qt::red));
    // The selector keeps the count it was given, 90, however many boxes it shows.
    EXPECT_EQ(s.Numeri.NumElementi, 90);
    QSignalSpy cambi(&s, &TCasSelector::OnChange);
    s.Caselle[5]->setText("9");
    EXPECT_EQ(cambi.count(), 1);
}

TEST(SelGrid, ClicCommutaLeCelle) {
    TSelGrid g;
    g.SetColCount(30);
    g.SetRowCount(5);
    g.show();
    QSignalSpy cambi(&g, &TSelGrid::OnChange);
    // Takes column, then row, like Selezionati; the model wants them the other way round.
    auto centro = [&](int c, int r) { return g.visualRect(g.model()->index(r, c)).center(); };
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centro(2, 1));
    EXPECT_FALSE(g.Selezionati(2, 1));  // AutomaticSelect off
    g.AutomaticSelect = true;
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centro(2, 1));
    EXPECT_TRUE(g.Selezionati(2, 1));
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, centro(2, 1));
    EXPECT_TRUE(g.Selezionati(2, 1));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centro(2, 1));
    EXPECT_FALSE(g.Selezionati(2, 1));
    // Selecting and deselecting signal once each. The click with AutomaticSelect off and the right
    // click signal nothing.
    EXPECT_EQ(cambi.count(), 2);

    // With Limitato on, just the cells marked here respond to clicks.
    TGridArray permessi;
    permessi.Imposta(0, 0, true);
    g.ImpostaSelezionabili(permessi);
    g.Limitato = true;
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centro(1, 0));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, centro(0, 0));
    EXPECT_FALSE(g.Selezionati(1, 0));
    EXPECT_TRUE(g.Selezionati(0, 0));

    g.SetSelColor(QColor(0, 0, 255));
    const QImage img = g.grab().toImage();
    // The image covers the whole grid, so viewport coordinates are mapped to it first. The offset
    // from the centre stays inside the cell.
    EXPECT_EQ(img.pixelColor(g.viewport()->mapTo(&g, centro(0, 0) + QPoint(-6, -4))), QColor(0, 0, 255));
}

TEST(SelColGrid, TestoTagliatoEAllineato) {
    TSelColGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetCells(0, 0, "un testo molto lungo");
    g.SetCells(1, 0, "ab");
    g.SetCells(2, 0, "ab");
    // Alignment codes are looked up by column: 0 left, 1 right, 2 centred.
    std::array<uint8_t, 41> a{};
    a[1] = 1;
    a[2] = 2;
    g.ImpostaAllineamenti(a);
    const QRect cella(10, 10, 40, 15);
    const QFontMetrics fm(g.font());
    QString t;
    QRect dove;
    ASSERT_TRUE(g.PosizioneTesto(0, 0, cella, fm, t, dove));
    EXPECT_TRUE(QString("un testo molto lungo").startsWith(t));
    EXPECT_LT(t.size(), 20);
    EXPECT_LE(fm.horizontalAdvance(t), 40);
    // The text is cut to the longest part that fits: it is within 40, and one more "n" would go
    // beyond it.
    EXPECT_GT(fm.horizontalAdvance(t + "n"), 40);
    // A margin of 2 inside the cell, which starts at 10; the right-aligned text below keeps the
    // same margin.
    EXPECT_EQ(dove.left(), 12);
    ASSERT_TRUE(g.PosizioneTesto(1, 0, cella, fm, t, dove));
    EXPECT_EQ(t, "ab");
    EXPECT_EQ(dove.right(), cella.right() - 2);
    ASSERT_TRUE(g.PosizioneTesto(2, 0, cella, fm, t, dove));
    // One pixel of tolerance, because an odd difference in width cannot be split evenly.
    EXPECT_LE(std::abs(dove.center().x() - cella.center().x()), 1);
    // For an alignment code it does not know, PosizioneTesto returns false and gives no place for
    // the text.
    a[1] = 7;
    g.ImpostaAllineamenti(a);
    EXPECT_FALSE(g.PosizioneTesto(1, 0, cella, fm, t, dove));

    // The window's own drawing comes last.
    int disegnate = 0;
    g.OnDrawCell = [&](QPainter&, const QRect&, int, int) { ++disegnate; };
    g.show();
    g.grab();
    // Nine cells, one call each for a full paint. More are allowed, since show() may cause a paint
    // of its own.
    EXPECT_GE(disegnate, 9);
}
