/*
 * Drives the score editor widget with simulated mouse and keys, then reads its state back. The
 * widget holds two parts, points and consecutives, and a range, and shows one of the three at a
 * time as a page. ImpostaPunteggio loads them all and clears the modified flag, and
 * AcquisiscePunteggio hands them back. Clicks on the boxes change the shown part at once, but the
 * letter and Tra editors are shared by both parts, so their content has to be stored before the
 * page changes. Box rectangles count from the first visible value, not from value 0.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "conditions/windows/TGraphpt.h"
#include "core/Globali.h"

namespace {

void Clic(TGraphpt& g, const QRect& r) { QTest::mouseClick(&g, Qt::LeftButton, {}, r.center()); }
void Premi(TGraphpt& g, const QRect& r) { QTest::mousePress(&g, Qt::LeftButton, {}, r.center()); }
void Rilascia(TGraphpt& g, const QRect& r) { QTest::mouseRelease(&g, Qt::LeftButton, {}, r.center()); }

int Stato(const TGraphpt& g, int pagina, int valore) { return g.Parte(pagina).Valori[size_t(valore)].Stato; }
int Livello(const TGraphpt& g, int pagina, int valore) { return g.Parte(pagina).Valori[size_t(valore)].Livello; }

// Only the listed values get a state; the others, and all the levels, keep the defaults of
// TPartePunteggio.
TPartePunteggio Parte(std::initializer_list<std::pair<int, int>> stati, QChar lettera = u'A', int gruppo = 0) {
    TPartePunteggio p;
    for (auto [v, s] : stati) p.Valori[size_t(v)].Stato = uint8_t(s);
    p.Lettera = lettera;
    p.GruppoTra = int16_t(gruppo);
    return p;
}

}  // namespace

TEST(Graphpt, ClickCyclesTheValueStates) {
    TGraphpt g;
    QSignalSpy spy(&g, &TGraphpt::OnModificato);
    // State 1 accepts the value, state 2 puts it in recovery, and the third click returns to 0.
    const int attesi[] = {1, 2, 0, 1};
    for (int atteso : attesi) {
        Clic(g, g.RettangoloBox(3));
        EXPECT_EQ(Stato(g, TGraphpt::PaginaPunti, 3), atteso);
    }
    // One signal for each click, the one back to state 0 included.
    EXPECT_EQ(spy.count(), 4);
    EXPECT_TRUE(g.Modificato());
    EXPECT_TRUE(g.PaginaEvidenziata(TGraphpt::PaginaPunti));
    EXPECT_FALSE(g.PaginaEvidenziata(TGraphpt::PaginaCons));
    // The right button does nothing; the consecutive part is untouched.
    QTest::mouseClick(&g, Qt::RightButton, {}, g.RettangoloBox(4).center());
    EXPECT_EQ(Stato(g, TGraphpt::PaginaPunti, 4), 0);
    EXPECT_EQ(Stato(g, TGraphpt::PaginaCons, 3), 0);
}

TEST(Graphpt, WithoutRecoveryNoStateTwoAndNoLevelRow) {
    TGraphpt g;
    g.SetRecVisibili(false);
    // State 2 is skipped when recovery is hidden, so the clicks give 1, 0, 1, 0.
    for (int k = 0; k < 4; ++k) {
        Clic(g, g.RettangoloBox(0));
        EXPECT_EQ(Stato(g, TGraphpt::PaginaPunti, 0), k % 2 == 0 ? 1 : 0);
    }
    int indice = -1;
    // The rectangle can still be asked for, but its points must belong to no zone, or a click
    // could change a level that is not shown.
    EXPECT_EQ(g.Zona(g.RettangoloSu(0).center(), indice), TGraphpt::TZona::Nessuna);
    // The level row is not painted: the up button's area keeps the background.
    const QImage img = g.grab().toImage();
    const QRect su = g.RettangoloSu(0);
    EXPECT_EQ(img.pixelColor(su.center()), g.palette().color(QPalette::Window));
}

TEST(Graphpt, LevelsOnlyForRecoveryBetweenOneAnd99) {
    TGraphpt g;
    // Not in recovery: the buttons leave the level alone.
    Clic(g, g.RettangoloSu(2));
    EXPECT_EQ(Livello(g, 0, 2), 1);
    // Two clicks bring the value to state 2, where the level buttons work. Its level is still 1,
    // so the down button has nothing to take away.
    Clic(g, g.RettangoloBox(2));
    Clic(g, g.RettangoloBox(2));
    ASSERT_EQ(Stato(g, 0, 2), 2);
    Clic(g, g.RettangoloGiu(2));
    EXPECT_EQ(Livello(g, 0, 2), 1);
    // From level 1, 98 clicks reach 99 and the other 22 have no effect.
    for (int k = 0; k < 120; ++k) Clic(g, g.RettangoloSu(2));
    EXPECT_EQ(Livello(g, 0, 2), 99);
    Clic(g, g.RettangoloGiu(2));
    EXPECT_EQ(Livello(g, 0, 2), 98);
    EXPECT_FALSE(g.RipetizioneAttiva());
}

TEST(Graphpt, HeldLevelButtonRepeats) {
    TGraphpt g;
    g.show();
    Clic(g, g.RettangoloBox(1));
    Clic(g, g.RettangoloBox(1));
    Premi(g, g.RettangoloSu(1));
    // The press itself takes the first step, 1 to 2, before any timer fires.
    EXPECT_EQ(Livello(g, 0, 1), 2);
    EXPECT_TRUE(g.RipetizioneAttiva());
    EXPECT_EQ(g.IntervalloRipetizione(), TGraphpt::RitardoRipetizioneMs);
    // Reaching 5 takes three timer steps after the press, so by then the initial delay has given
    // way to the repeat interval.
    QTRY_VERIFY_WITH_TIMEOUT(Livello(g, 0, 1) >= 5, 3000);
    EXPECT_EQ(g.IntervalloRipetizione(), TGraphpt::IntervalloRipetizioneMs);
    Rilascia(g, g.RettangoloSu(1));
    EXPECT_FALSE(g.RipetizioneAttiva());
    // A timer that outlived the release would move the level during the wait.
    const int fermo = Livello(g, 0, 1);
    QTest::qWait(150);
    EXPECT_EQ(Livello(g, 0, 1), fermo);

    // Moving out of the held button stops the repeat too.
    Premi(g, g.RettangoloGiu(1));
    EXPECT_TRUE(g.RipetizioneAttiva());
    QTest::mouseMove(&g, g.RettangoloBox(5).center());
    EXPECT_FALSE(g.RipetizioneAttiva());
}

TEST(Graphpt, ScrollArrowsAndFirstVisibleValue) {
    TGraphpt g;
    g.SetPtTotali(30);
    g.SetPtVisibili(9);
    ASSERT_TRUE(g.Scorrevole());
    // The range is packed in one number, the minimum in the low 16 bits and the maximum in the
    // high 16: here 1 and 13.
    g.ImpostaPunteggio(Parte({{20, 1}}), Parte({}), 1u | (13u << 16));
    // The view starts one value before the first chosen one, 20, so box 0 stands for 19.
    EXPECT_EQ(g.Scorrimento(), 19);  // value 19 in the first box
    Clic(g, g.RettangoloBox(0));
    EXPECT_EQ(Stato(g, 0, 19), 1);

    // The arrows' click areas are derived from the box geometry, each half a box wide: the left
    // one starts a full box before the first box, the right one half a box after the last of the
    // nine.
    const QRect sinistra(g.X0() - g.LBoxPt(), g.YBoxPt(), g.LBoxPt() / 2, g.ABoxPt());
    const QRect destra(g.X0() + 9 * g.LBoxPt() + g.LBoxPt() / 2, g.YBoxPt(), g.LBoxPt() / 2, g.ABoxPt());
    Clic(g, sinistra);
    EXPECT_EQ(g.Scorrimento(), 18);
    Clic(g, destra);
    Clic(g, destra);
    Clic(g, destra);
    Clic(g, destra);
    EXPECT_EQ(g.Scorrimento(), 21);  // 30 - 9: no further
    // 25 clicks are more than the 21 steps back to the start, so the last four must leave the
    // position at 0.
    for (int k = 0; k < 25; ++k) Clic(g, sinistra);
    EXPECT_EQ(g.Scorrimento(), 0);

    // Held: auto-repeat scrolls on its own.
    g.show();
    Premi(g, destra);
    QTRY_VERIFY_WITH_TIMEOUT(g.Scorrimento() >= 4, 3000);
    Rilascia(g, destra);
    EXPECT_FALSE(g.RipetizioneAttiva());
}

TEST(Graphpt, ImpostaAndAcquisisce) {
    TGraphpt g;
    g.SetTipoCampo(true);
    TPartePunteggio p = Parte({{0, 1}, {4, 2}}, u'C', 5);
    p.Valori[4].Livello = 0;  // shown as 1
    // Value 0 is accepted and not in recovery, yet its level has to survive the round trip.
    p.Valori[0].Livello = 7;
    p.Usata = true;
    const TPartePunteggio c = Parte({{2, 1}}, u'F', 12);
    g.ImpostaPunteggio(p, c, 2u | (11u << 16));
    EXPECT_FALSE(g.Modificato());
    EXPECT_EQ(Livello(g, 0, 4), 1);
    EXPECT_EQ(g.EditorLettera()->currentText(), "C");
    EXPECT_EQ(g.EditorTra()->value(), 5);

    // Page "Cs" shows its own part in the editors; edits go back to it.
    QTest::mouseClick(g.PulsantePagina(TGraphpt::PaginaCons), Qt::LeftButton);
    EXPECT_EQ(g.Pagina(), TGraphpt::PaginaCons);
    EXPECT_EQ(g.EditorLettera()->currentText(), "F");
    g.EditorTra()->setValue(3);
    EXPECT_TRUE(g.Modificato());
    Clic(g, g.RettangoloBox(6));

    // Page "Cm": the range editors; clicks on the boxes' place do nothing.
    QTest::mouseClick(g.PulsantePagina(TGraphpt::PaginaCampo), Qt::LeftButton);
    // The widget is not shown in this test, so isVisible would be false for its editors;
    // isVisibleTo tells whether they would appear together with g.
    EXPECT_TRUE(g.EditorMin()->isVisibleTo(&g));
    EXPECT_FALSE(g.EditorLettera()->isVisibleTo(&g));
    g.EditorMax()->setValue(9);
    Clic(g, g.RettangoloBox(1));

    TPartePunteggio op, oc;
    op.Usata = false;
    uint32_t campo = 0;
    g.AcquisiscePunteggio(op, oc, campo);
    EXPECT_FALSE(op.Usata);  // left to the caller
    EXPECT_EQ(op.Lettera, u'C');
    EXPECT_EQ(op.GruppoTra, 5);
    EXPECT_EQ(op.Valori[0].Livello, 7);
    EXPECT_EQ(op.Valori[4].Stato, 2);
    EXPECT_EQ(op.Valori[1].Stato, 0);
    EXPECT_EQ(oc.Lettera, u'F');
    EXPECT_EQ(oc.GruppoTra, 3);
    // Value 6 comes from the click on page "Cs", value 2 from the part loaded at the start.
    EXPECT_EQ(oc.Valori[6].Stato, 1);
    EXPECT_EQ(oc.Valori[2].Stato, 1);
    EXPECT_EQ(campo, 2u | (9u << 16));
    EXPECT_TRUE(g.PaginaEvidenziata(TGraphpt::PaginaCampo));
}

TEST(Graphpt, OpensOnTheConsecutivePageWhenOnlyItIsSet) {
    TGraphpt g;
    // With no value in the points part, a new widget moves to the consecutive page. The second
    // call has values in both parts and does not move back.
    g.ImpostaPunteggio(Parte({}), Parte({{3, 1}}), 1u | (13u << 16));
    EXPECT_EQ(g.Pagina(), TGraphpt::PaginaCons);
    g.ImpostaPunteggio(Parte({{1, 1}}), Parte({{3, 1}}), 1u | (13u << 16));
    EXPECT_EQ(g.Pagina(), TGraphpt::PaginaCons);  // stays where it is
}

TEST(Graphpt, SwitchingAPageOffMovesToAnother) {
    struct Caso {
        bool punti, cons, campo;
        int mostrata;
        int spenta;
        int attesa;
    };
    // Each case gives the enabled pages, the page shown, the one switched off and the one
    // expected. When the shown page goes, the first enabled one in the order points, consecutives,
    // range replaces it. In the last case a page that is not shown goes, and nothing moves.
    const Caso casi[] = {
        {true, true, true, TGraphpt::PaginaCons, TGraphpt::PaginaCons, TGraphpt::PaginaPunti},
        {false, true, true, TGraphpt::PaginaCons, TGraphpt::PaginaCons, TGraphpt::PaginaCampo},
        {true, true, true, TGraphpt::PaginaPunti, TGraphpt::PaginaPunti, TGraphpt::PaginaCons},
        {true, false, true, TGraphpt::PaginaPunti, TGraphpt::PaginaPunti, TGraphpt::PaginaCampo},
        {true, true, true, TGraphpt::PaginaCampo, TGraphpt::PaginaCampo, TGraphpt::PaginaPunti},
        {false, true, true, TGraphpt::PaginaCampo, TGraphpt::PaginaCampo, TGraphpt::PaginaCons},
        {true, true, true, TGraphpt::PaginaPunti, TGraphpt::PaginaCons, TGraphpt::PaginaPunti},
    };
    for (const Caso& c : casi) {
        TGraphpt g;
        g.SetTipoCampo(c.campo);
        g.SetTipoCons(c.cons);
        g.SetTipoPunti(c.punti);
        // The setters may already have changed the page, so the click fixes the starting one.
        QTest::mouseClick(g.PulsantePagina(c.mostrata), Qt::LeftButton);
        ASSERT_EQ(g.Pagina(), c.mostrata);
        if (c.spenta == TGraphpt::PaginaPunti) g.SetTipoPunti(false);
        if (c.spenta == TGraphpt::PaginaCons) g.SetTipoCons(false);
        if (c.spenta == TGraphpt::PaginaCampo) g.SetTipoCampo(false);
        EXPECT_EQ(g.Pagina(), c.attesa) << c.mostrata << " off " << c.spenta;
    }
}

TEST(Graphpt, SingleChoiceKeepsOneValue) {
    TGraphpt g;
    g.SceltaSingola = true;
    Clic(g, g.RettangoloBox(2));
    // Choosing 5 has to clear 2, which was chosen before it.
    Clic(g, g.RettangoloBox(5));
    for (int v = 0; v < 9; ++v) EXPECT_EQ(Stato(g, 0, v), v == 5 ? 1 : 0) << v;
}

TEST(Graphpt, SizeRoundsUpToTheNextMultipleOfFour) {
    TGraphpt g;
    // Defaults: 30 + 9 * 18 + (18 + 40) + 11 = 261 -> 264; height 46 + 26 + 14 + 4 = 90, + 18 for the
    // page buttons = 108, letter list bottom 74 + 22 + 4 = 100: 108 -> 112.
    EXPECT_EQ(g.size(), QSize(264, 112));
    g.SetTesto(false);
    g.SetLinkTra(false);
    g.SetLBoxPt(21);  // 9 * 21 + 11 = 200
    // An exact multiple of four still moves up to the next one: 200 gives 204.
    EXPECT_EQ(g.width(), 204);
    // 20 values do not fit in 9 boxes, so the arrows take two more widths of 21: 200 + 42 = 242.
    g.SetPtTotali(20);  // two scroll arrows more
    EXPECT_EQ(g.width(), 244);  // 242
}

TEST(Graphpt, LetterAndTraTypedWithKeys) {
    TGraphpt g;
    g.show();
    g.ImpostaPunteggio(Parte({{1, 1}}), Parte({}), 1u | (13u << 16));
    ASSERT_FALSE(g.Modificato());
    g.EditorLettera()->setFocus();
    QTest::keyClick(g.EditorLettera(), Qt::Key_D);
    EXPECT_EQ(g.EditorLettera()->currentText(), "D");
    EXPECT_TRUE(g.Modificato());
    g.EditorTra()->setFocus();
    QTest::keyClick(g.EditorTra(), Qt::Key_Up);
    QTest::keyClick(g.EditorTra(), Qt::Key_Up);
    EXPECT_EQ(g.EditorTra()->value(), 2);
    // Taken only when the editors are read back.
    EXPECT_EQ(g.Parte(TGraphpt::PaginaPunti).Lettera, u'A');
    TPartePunteggio p, c;
    uint32_t campo = 0;
    g.AcquisiscePunteggio(p, c, campo);
    EXPECT_EQ(p.Lettera, u'D');
    EXPECT_EQ(p.GruppoTra, 2);
    // The edits belong to the page shown, so the consecutive part keeps its own letter.
    EXPECT_EQ(c.Lettera, u'A');
    EXPECT_EQ(campo, 1u | (13u << 16));
}

TEST(Graphpt, NothingPaintedWhileTheSwitchIsOff) {
    TGraphpt g;
    g.ImpostaPunteggio(Parte({{0, 1}}), Parte({}), 1u | (13u << 16));
    QImage sfondo(g.size(), QImage::Format_ARGB32);
    sfondo.fill(Qt::magenta);
    // The switch is global, so it goes back on right after the rendering; left off, it would stop
    // the painting in the tests that follow.
    DisegnoGraficiAbilitato = false;
    QImage spento = sfondo;
    // DrawChildren alone leaves out the window background, so a pixel the widget does not paint
    // stays magenta.
    g.render(&spento, {}, {}, QWidget::DrawChildren);
    DisegnoGraficiAbilitato = true;
    EXPECT_EQ(spento.pixelColor(g.RettangoloBox(0).center()), QColor(Qt::magenta));
    QImage acceso = sfondo;
    g.render(&acceso, {}, {}, QWidget::DrawChildren);
    // Value 0 accepted: its box is blue.
    const QColor c = acceso.pixelColor(g.RettangoloBox(0).topLeft() + QPoint(4, 4));
    EXPECT_EQ(c, QColor(0, 128, 255));
}
