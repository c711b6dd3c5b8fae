/*
 * Drives the column controls with simulated keys, clicks and repaints, then checks their state and
 * what they would draw. The sign field is tested alone; the column editor is tested as a set of
 * fields whose texts are joined into a T_Colonna of codes, 1 for P, 2 for D and 3 for both. The
 * viewer is judged mainly by the elements it hands out for drawing, with their text, colour and
 * place. The number of positions is process-wide, so the editor and viewer tests set it through
 * StatoGlobale before building a control.
 */
#include <QApplication>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "core/TPronosticoSuperStar.h"
#include "core/windows/TLEditColonna.h"
#include "core/windows/TLEditSegno.h"
#include "core/windows/TLVisColonne.h"
#include "support/StatoGlobale.h"

namespace {
// Positions not listed stay 0, the code of an empty field, because the column is zeroed first. The
// list must fit in T_Colonna.
T_Colonna Col(std::initializer_list<int> n) {
    T_Colonna c{};
    int i = 0;
    for (int x : n) c[size_t(i++)] = uint8_t(x);
    return c;
}
}  // namespace

TEST(TLEditSegno, Tasti) {
    TLEditSegno e;
    e.setMaxLength(2);
    e.show();
    struct Passo {
        const char* tasti;
        const char* testo;
    };
    // The steps share one field and run in order, so an expected text includes what earlier steps
    // left: "d" gives "PD" because "P" is already there.
    const Passo passi[] = {
        {"p", "P"},   // lower case made upper
        {"P", "P"},   // a letter once only
        {"x1 ", "P"}, // anything else refused
        {"d", "PD"},
        {"p", "PD"},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.tasti);
        QTest::keyClicks(&e, p.tasti);
        EXPECT_EQ(e.text(), p.testo);
    }
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), "P");
    QTest::keyClick(&e, Qt::Key_Left);
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(e.text(), "");
    // Letters keep the order in which they are typed: "DP" here, "PD" in the steps above.
    QTest::keyClicks(&e, "dp");
    EXPECT_EQ(e.text(), "DP");
    // Home is swallowed: the cursor stays at the end.
    QTest::keyClick(&e, Qt::Key_Home);
    EXPECT_EQ(e.cursorPosition(), 2);
    // Paste is a refused character.
    e.clear();
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.text(), "");

    // The spies start here so that the keys sent earlier are not counted.
    QSignalSpy su(&e, &TLEditSegno::OnUp), giu(&e, &TLEditSegno::OnDown);
    QTest::keyClick(&e, Qt::Key_Up);
    QTest::keyClick(&e, Qt::Key_Down);
    QTest::keyClick(&e, Qt::Key_Down);
    EXPECT_EQ(su.count(), 1);
    EXPECT_EQ(giu.count(), 2);
}

TEST(TLEditColonna, CampiSecondoLaLunghezza) {
    for (int l : {6, 7, 8}) {
        SCOPED_TRACE(l);
        testsupport::StatoGlobale lung(l);
        TLEditColonna c;
        c.show();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(c.Edit[size_t(i)]->isVisible(), i < l) << i;
        EXPECT_EQ(c.width(), 40);
        // Fields are 20 high with a gap of 1, so they start 21 apart and the last adds just its
        // height. Length 6 gives 5 * 21 + 20 = 125, and field 2 starts at 2 * 21 = 42.
        EXPECT_EQ(c.height(), (l - 1) * 21 + 20);
        EXPECT_EQ(c.Edit[2]->geometry(), QRect(0, 42, 40, 20));
        EXPECT_EQ(c.Edit[0]->maxLength(), 2);
    }
    // A change of the process-wide length is seen at the next paint.
    testsupport::StatoGlobale lung(6);
    TLEditColonna c;
    c.show();
    // The window must be on screen first, since repaint() draws nothing for an unexposed one and
    // the new length would go unnoticed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    lung.Lunghezza(7);
    c.repaint();
    EXPECT_TRUE(c.Edit[6]->isVisible());
    EXPECT_FALSE(c.Edit[7]->isVisible());
    c.SetFieldHeight(10);
    c.SetGap1(2);
    // Seven fields now: six steps of 10 + 2, then the last field's 10, which makes 82.
    EXPECT_EQ(c.height(), 6 * 12 + 10);
    c.SetSingolo(true);
    EXPECT_EQ(c.Edit[0]->maxLength(), 1);
}

TEST(TLEditColonna, DigitazioneECodici) {
    testsupport::StatoGlobale lung(6);
    TLEditColonna c;
    c.show();
    c.activateWindow();
    // hasFocus() is true only inside the active window, so the focus checks below depend on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    QSignalSpy modificato(&c, &TLEditColonna::OnModificato);
    c.SetColonna(Col({1, 2, 3}));
    // Loading a column signals once for the whole column, not once for each field, and does not
    // count as an edit: Modificato() stays false until a key is typed.
    EXPECT_EQ(modificato.count(), 1);
    EXPECT_FALSE(c.Modificato());
    EXPECT_EQ(c.Edit[0]->text(), "P");
    EXPECT_EQ(c.Edit[1]->text(), "D");
    EXPECT_EQ(c.Edit[2]->text(), "PD");
    EXPECT_EQ(c.Edit[3]->text(), "");

    c.Edit[3]->setFocus();
    QTest::keyClicks(c.Edit[3], "dp");
    EXPECT_EQ(c.Colonna()[3], 3);  // "DP" is both
    EXPECT_TRUE(c.Modificato());
    // One signal came from SetColonna and one from each of the two keys.
    EXPECT_EQ(modificato.count(), 3);
    QTest::keyClick(c.Edit[3], Qt::Key_Backspace);
    EXPECT_EQ(c.Colonna()[3], 2);
    QTest::keyClick(c.Edit[0], Qt::Key_Backspace);
    EXPECT_EQ(c.Colonna()[0], 0);

    // A click on a field, then typing, sets that position.
    QTest::mouseClick(c.Edit[4], Qt::LeftButton);
    EXPECT_TRUE(c.Edit[4]->hasFocus());
    // The key goes to whichever widget has the focus, not straight to Edit[4], so this also proves
    // that the click directed the typing there.
    QTest::keyClicks(QApplication::focusWidget(), "d");
    EXPECT_EQ(c.Colonna()[4], 2);

    // Arrows move the focus to the field above or below, within the length.
    c.Edit[3]->setFocus();
    // Focus goes from 3 up to 2, then down through 3 and 4 to 5. With length 6 that is the last
    // usable field, although Edit holds eight.
    QTest::keyClick(c.Edit[3], Qt::Key_Up);
    EXPECT_TRUE(c.Edit[2]->hasFocus());
    QTest::keyClick(c.Edit[2], Qt::Key_Down);
    QTest::keyClick(c.Edit[3], Qt::Key_Down);
    QTest::keyClick(c.Edit[4], Qt::Key_Down);
    EXPECT_TRUE(c.Edit[5]->hasFocus());
    QTest::keyClick(c.Edit[5], Qt::Key_Down);  // the last field keeps it
    EXPECT_TRUE(c.Edit[5]->hasFocus());
    c.Edit[0]->setFocus();
    QTest::keyClick(c.Edit[0], Qt::Key_Up);
    EXPECT_TRUE(c.Edit[0]->hasFocus());
}

TEST(TLEditColonna, ControlliDiGetColonna) {
    testsupport::StatoGlobale lung(6);
    struct Caso {
        T_Colonna col;
        bool contiguo, completo, atteso;
    };
    // Contiguo refuses a filled position after an empty one, as in 1, 0, 2. Completo refuses a
    // column with fewer filled positions than the length, such as five out of six.
    const Caso casi[] = {
        {Col({1, 2}), true, false, true},
        {Col({1, 0, 2}), true, false, false},
        {Col({0, 1}), true, false, false},
        {Col({1, 0, 2}), false, false, true},
        {Col({1, 2, 3, 1, 2}), false, true, false},
        {Col({1, 2, 3, 1, 2, 3}), true, true, true},
        {Col({1, 2, 3, 1, 2, 3, 0}), false, true, true},  // only over the length
    };
    for (const Caso& c : casi) {
        TLEditColonna e;
        e.Contiguo = c.contiguo;
        e.Completo = c.completo;
        e.SetColonna(c.col);
        T_Colonna letta{};
        EXPECT_EQ(e.GetColonna(letta), c.atteso);
        // The column is handed back even when the check fails, so a false result does not mean
        // that the output was left untouched.
        EXPECT_EQ(letta, c.col);
    }
}

TEST(TLVisColonne, ColoriInSpoglio) {
    testsupport::StatoGlobale lung(6);
    TLVisColonne v;
    v.resize(90, 200);
    v.show();
    EXPECT_EQ(v.CW, 90 - 12 - 3);
    EXPECT_EQ(v.CH, 200 - 20 - 18 - 3);
    TCombinazione estratti;
    estratti.ImpostaDaByte({1, 2, 3, 50});
    const T_Colonna a = Col({1, 2, 3, 4, 5, 6}), b = Col({1, 2, 50, 60, 70, 80});
    // Three filled columns and two empty ones. An empty column still yields its elements, hence 5
    // * 6 = 30 below, and column k starts at index 6 * k.
    v.SetColonne(a, b, a, {}, {}, estratti, true);
    v.SetNumero(7);
    EXPECT_EQ(v.ElementiNumero()[0].Testo, QString::fromUtf8("Schedina Nº 7"));

    auto el = v.ElementiColonne();
    ASSERT_EQ(el.size(), 30u);
    for (const auto& e : el) EXPECT_EQ(e.Colore, QColor(Qt::black));  // not in check mode
    EXPECT_EQ(el[6].Testo, "1");
    EXPECT_EQ(el[18].Testo, "");  // an empty column draws only its boxes
    EXPECT_FALSE(el[18].Box.isEmpty());

    v.SetModoSpoglio(true);
    // In check mode a column switched off here is still listed, but grey.
    v.SetVisibilita(false, true, true, false, false);
    el = v.ElementiColonne();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(el[size_t(k)].Colore, QColor(128, 128, 128));  // column 1 grey
    // Column 2 holds 1, 2, 50, 60, 70, 80. The first three are among the drawn numbers and stay
    // black; the others turn red.
    const QColor attesi[] = {Qt::black, Qt::black, Qt::black, Qt::red, Qt::red, Qt::red};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(el[size_t(6 + k)].Colore, attesi[k]) << k;
    // Columns stand left to right, numbers top to bottom.
    EXPECT_LT(el[0].Posizione.x(), el[6].Posizione.x());
    EXPECT_LT(el[0].Posizione.y(), el[1].Posizione.y());
    EXPECT_GE(el[0].Posizione.y(), v.YC + 4);
    EXPECT_LE(el[5].Box.bottom(), v.YC + v.CH);

    v.SetColPerSchedina(2);
    EXPECT_EQ(v.ElementiNumero()[0].Testo, QString::fromUtf8("Nº 7"));
    el = v.ElementiColonne();
    ASSERT_EQ(el.size(), 12u);
    // CW is 75, so the step is 75 / 3 + 2 = 27. The two columns then stand at 27 - 9 + 1 = 19 and
    // 9 + 54 - 3 = 60.
    const int passo = v.CW / 3 + 2;
    EXPECT_EQ(el[0].Posizione.x(), passo - passo / 3 + 1);
    EXPECT_EQ(el[6].Posizione.x(), passo / 3 + 2 * passo - 3);
    EXPECT_FALSE(v.grab().isNull());
}

TEST(TLVisColonne, SuperStar) {
    testsupport::StatoGlobale lung(6);
    TLVisColonne v;
    v.show();
    TPronosticoSuperStar ss;
    ss.UsaSuperStar = true;
    v.LocalSuperStar = &ss;
    v.SetNumero(1);
    auto el = v.ElementiColonne();
    // With no number forecast yet, the SuperStar line is a single label, placed after the column
    // elements.
    EXPECT_EQ(el.back().Testo, "S.st");
    EXPECT_EQ(el.back().Posizione.y(), v.height() - v.BW - QFontMetrics(v.font()).height() - 5);

    ss.Pronostico.ImpostaDaByte({12, 40});
    ss.NumeriPerSchedina = 2;
    v.SetModoSpoglio(true);
    v.VinSuperStar = 40;
    el = v.ElementiColonne();
    ASSERT_GE(el.size(), 2u);
    // The numbers are separate elements so that each has its own colour; a comma follows all but
    // the last. 40 is the winning one and stays black, 12 turns red.
    EXPECT_EQ(el[el.size() - 2].Testo, "12,");
    EXPECT_EQ(el[el.size() - 2].Colore, QColor(Qt::red));
    EXPECT_EQ(el.back().Testo, "40");
    EXPECT_EQ(el.back().Colore, QColor(Qt::black));
    EXPECT_FALSE(v.grab().isNull());

    ss.UsaSuperStar = false;
    EXPECT_EQ(v.ElementiColonne().size(), 30u);
}
