// The sums and repetitions editors: their bounds against enumeration, and the
// windows opened from the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <random>

#include "conditions/T_CondizionatoreMultiplo.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/T_Somme.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TGestorePicchetti.h"
#include "core/TRegistroMessaggi.h"
#include <QListWidget>
#include <QToolButton>
#include <QSpinBox>
#include <QLabel>
#include "statistics/StatisticheCondizione.h"
#include "system/GestoriGlobali.h"
#include "system/TSviluppo.h"
#include "system/T_Sistema.h"
#include "ui/EditoriCondizioni.h"
#include "SupportoEditori.h"
#include "ui/EditoriRipetizioni.h"
#include "ui/EditoriSomme.h"
#include "ui/TFormRitardiIC.h"
#include "ui/TFormInsPicchetti.h"
#include <QTemporaryDir>
#include "ui/TFrmCombSpeciali.h"
#include "ui/TFrmSequela.h"
#include "conditions/T_CombinazioneSpeciale.h"
#include "conditions/T_Ritardi_IC.h"
#include "conditions/T_Sequela.h"
#include "core/TElementoFormazione.h"
#include "core/TFormazione.h"
#include "core/TGestoreFormazioni.h"
#include "core/windows/TLEditColonna.h"
#include "ui/TFormPrincipale.h"
#include "support/TestiTagliati.h"
#include "support/Elemento.h"

namespace {

// Builds a combination by adding one number at a time. Each int is narrowed to uint8_t, so the
// arguments must fit in 0..255; the tests pass numbers from 1 to 90.
TCombinazione Comb(std::initializer_list<int> n) {
    TCombinazione c;
    for (int x : n) c.AggiungiNumeri({uint8_t(x)});
    return c;
}

// Every L-subset of the sorted forecast, ascending.
void Enumera(const std::vector<int>& f, int L, const std::function<void(const std::vector<int>&)>& fai) {
    // Depth-first search on one shared buffer: passo appends a number, recurses on those after it,
    // then removes it. fai receives a reference to that buffer, so a callback that wants to keep a
    // column must copy it. With fewer than L numbers in f the loops run out and fai is not called
    // at all.
    std::vector<int> col;
    std::function<void(size_t)> passo = [&](size_t i) {
        if (int(col.size()) == L) {
            fai(col);
            return;
        }
        for (size_t k = i; k < f.size(); ++k) {
            col.push_back(f[k]);
            passo(k + 1);
            col.pop_back();
        }
    };
    passo(0);
}

// The numbers are read from index 1 up to NumElementi, hence the + 1 at both ends. Sorting makes
// the place in the vector the rank of the number, which Enumera needs to give ascending columns.
std::vector<int> Numeri(const TCombinazione& c) {
    std::vector<int> v(c.Numeri + 1, c.Numeri + 1 + c.NumElementi);
    std::sort(v.begin(), v.end());
    return v;
}

TEST(LimitiSomme, PartExampleAndUncheckedPositions) {
    const std::array<bool, 8> tutte{true, true, true, true, true, true, true, true};
    // Of the ten numbers only 6..10 lie outside the sum set, so a column of six takes at least one
    // from 1..5: the lowest sum is 1. The highest takes all five, 1+2+3+4+5 = 15, whatever the
    // sixth is.
    TLimitiSomma l = LimitiSomma(Comb({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), Comb({1, 2, 3, 4, 5}), tutte, 6);
    EXPECT_EQ(l.Minimo, 1);
    EXPECT_EQ(l.Massimo, 15);
    // Position 2 only, forecast 1..20, numbers 1..6 and 20: column 1 6 7 8 9 10.
    TCombinazione f;
    for (int i = 1; i <= 20; ++i) f.AggiungiNumeri({uint8_t(i)});
    // 20 is in the sum set but cannot be second in a column of six, since four greater numbers
    // must follow it; the best second number in the set is therefore 6. A column such as 1 7 8 9
    // 10 11 has 7 there, outside the set, and gives the minimum 0.
    l = LimitiSomma(f, Comb({1, 2, 3, 4, 5, 6, 20}), {false, true, false, false, false, false, false, false}, 6);
    EXPECT_EQ(l.Minimo, 0);
    EXPECT_EQ(l.Massimo, 6);
    // Fewer forecast numbers than L: no column, no bound.
    l = LimitiSomma(Comb({1, 2, 3, 4, 5}), Comb({1, 2}), tutte, 6);
    EXPECT_EQ(l.Minimo, 0);
    EXPECT_EQ(l.Massimo, 0);
}

TEST(LimitiSomme, MaximumExactAndMinimumNeverAboveTheTrueOne) {
    // The fixed seed repeats the same trials on each run, so the trial number printed with a
    // failure is enough to find the case again.
    std::mt19937 g(7);
    for (int prova = 0; prova < 300; ++prova) {
        // L goes from 6 to 8 and N from L to L + 4, which guarantees at least one column and at
        // most C(12,8) = 495, few enough to enumerate in each of the 300 trials.
        const int L = 6 + int(g() % 3);
        const int N = L + int(g() % 5);
        // The filling loop tests the size reached instead of counting draws, so a number drawn
        // twice does not leave the forecast shorter than N.
        TCombinazione f, s;
        while (f.NumElementi < N) f.AggiungiNumeri({uint8_t(1 + g() % 90)});
        for (int x : Numeri(f))
            if (g() % 2) s.AggiungiNumeri({uint8_t(x)});
        // About one trial in three sums all the positions; in the others each position is a coin
        // toss, and none at all may be chosen. Flags past L have no effect on the enumeration,
        // which stops at j < L.
        std::array<bool, 8> pos{};
        const bool tutte = g() % 3 == 0;
        for (auto& p : pos) p = tutte || g() % 2;
        // The minimum starts above any possible column sum, so the first column enumerated
        // replaces it.
        int vero_min = 1 << 30, vero_max = 0;
        Enumera(Numeri(f), L, [&](const std::vector<int>& col) {
            int somma = 0;
            for (int j = 0; j < L; ++j)
                if (pos[size_t(j)] && s.Contiene(col[size_t(j)])) somma += col[size_t(j)];
            vero_min = std::min(vero_min, somma);
            vero_max = std::max(vero_max, somma);
        });
        const TLimitiSomma l = LimitiSomma(f, s, pos, L);
        EXPECT_EQ(l.Massimo, vero_max) << prova;
        // Only an inequality is required here: a minimum lower than the real one still leaves all
        // the columns within the bounds, while a higher one would shut some out.
        EXPECT_LE(l.Minimo, vero_min) << prova;
    }
}

// Puts a small archive behind the global ArchivioEstrazioni for as long as the object lives. Draws
// are appended in the order given, so the last one listed is at distance 1. Instances may be
// nested, provided they are destroyed in the reverse order of creation, because each one restores
// the pointer it found.
struct TArchivioProva {
    explicit TArchivioProva(const std::vector<std::array<uint8_t, 6>>& estrazioni) {
        precedente = ArchivioEstrazioni;
        ArchivioEstrazioni = &archivio;
        for (const auto& n : estrazioni) {
            TEstrazione e;
            e.ImpostaNumeri(n.data());
            archivio.Estrazioni.push_back(e);
        }
    }
    ~TArchivioProva() { ArchivioEstrazioni = precedente; }
    TArchivio archivio;
    TArchivio* precedente;
};

TEST(IntervalloRipetizioni, ClosedFormEqualsEnumeration) {
    // Draws and forecasts both come from 1..20, so they overlap often and the sums are rarely
    // zero.
    std::mt19937 g(11);
    std::vector<std::array<uint8_t, 6>> estrazioni;
    for (int i = 0; i < 30; ++i) {
        TCombinazione c;
        while (c.NumElementi < 6) c.AggiungiNumeri({uint8_t(1 + g() % 20)});
        // TCombinazione keeps its numbers from index 1 and the array starts at 0, hence Numeri[k +
        // 1].
        std::array<uint8_t, 6> n{};
        for (int k = 0; k < 6; ++k) n[size_t(k)] = uint8_t(c.Numeri[k + 1]);
        estrazioni.push_back(n);
    }
    // This archive serves the random trials further down. The example puts its own in place inside
    // a nested block, whose end brings this one back before the trials begin.
    TArchivioProva a(estrazioni);
    int minimo = 0, massimo = 0;
    // The Part's example: forecast 1..10, distance 1, last draw 2 5 40 50 60 70.
    {
        // Only 2 and 5 of the last draw are in the forecast. A column with both repeats two
        // numbers; one taken from the other eight repeats none.
        TArchivioProva b({{2, 5, 40, 50, 60, 70}});
        IntervalloRipetizioni(Comb({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), {1}, 6, minimo, massimo);
        EXPECT_EQ(minimo, 0);
        EXPECT_EQ(massimo, 2);
        // Five numbers cannot fill a column of six. The result is then an inverted range, 1000000
        // and 0, which no interval can satisfy.
        IntervalloRipetizioni(Comb({1, 2, 3, 4, 5}), {1}, 6, minimo, massimo);
        EXPECT_EQ(minimo, 1000000);
        EXPECT_EQ(massimo, 0);
    }
    for (int prova = 0; prova < 100; ++prova) {
        const int L = 6 + int(g() % 3);
        // The limit in the loop below is drawn again at each test, so the forecast stops at some
        // size from L to L + 4. It never ends below L, and there is at least one column to
        // enumerate.
        TCombinazione f;
        while (f.NumElementi < L + int(g() % 5)) f.AggiungiNumeri({uint8_t(1 + g() % 20)});
        std::vector<int32_t> distanze;
        // Each distance is taken about one time in four, and the list may come out empty, in which
        // case both sums are 0.
        for (int d = 1; d <= 35; ++d)  // some beyond the archive
            if (g() % 4 == 0) distanze.push_back(d);
        int vero_min = 1 << 30, vero_max = 0;
        Enumera(Numeri(f), L, [&](const std::vector<int>& col) {
            int somma = 0;
            for (int32_t d : distanze) {
                // With 30 draws, distance 1 is index 29, the last, and distance 30 is index 0.
                // Greater distances would give a negative index; they add nothing to the sum, and
                // the closed form must agree.
                if (d > 30) continue;
                const T_Colonna& e = a.archivio.Estrazioni[size_t(30 - d)].Comb;
                // Only the first six entries of the draw are compared, as those are the ones
                // filled from the six numbers given.
                for (int x : col) somma += int(std::count(e.begin(), e.begin() + 6, uint8_t(x)));
            }
            vero_min = std::min(vero_min, somma);
            vero_max = std::max(vero_max, somma);
        });
        IntervalloRipetizioni(f, distanze, L, minimo, massimo);
        EXPECT_EQ(minimo, vero_min) << prova;
        EXPECT_EQ(massimo, vero_max) << prova;
    }
}

class EditoriAggiuntivi : public TFinestraEditori {
protected:
    void SetUp() override { Avvia(10); }
    // The arguments are column then row, the reverse of setItem, so that the calls read as
    // interval, then lower or upper end. The table takes ownership of the new item and deletes the
    // one it replaces.
    static void Cella(QTableWidget* g, int colonna, int riga, const QString& t) {
        g->setItem(riga, colonna, new QTableWidgetItem(t));
    }
    // The sums sit in a list held by condition 1, so an element must have been stored with "OK"
    // before this is called: Testa is not checked. A wrong type throws std::bad_cast. The element
    // is looked up on each call, so no reference is carried across a window that may change the
    // list.
    T_Somme& PrimaSomma() {
        auto& l = dynamic_cast<T_CondizionatoreMultiplo&>(*GestoreCondizionamenti->Condizione(1));
        return dynamic_cast<T_Somme&>(*l.Lista->Testa->Condizione);
    }
};

TEST_F(EditoriAggiuntivi, SumsVisibilityBoundsAndPicchetto) {
    // Showing and "OK" marks the system modified (showing a view does).
    s().Modificato = false;
    Apri("Somme", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormListaSomme&>(d);
        EXPECT_EQ(f.objectName(), "FormListaSomme");
        EXPECT_EQ(f.windowTitle(), "Somme");
        EXPECT_TRUE(f.PageControlSomme->isVisible());
        EXPECT_FALSE(f.PtFigura->isVisible());
        EXPECT_FALSE(f.Grid->isVisible());
        EXPECT_TRUE(f.EditMax->isVisible());
        f.OKBtn->click();
    });
    EXPECT_TRUE(s().Modificato);

    // A fractional bound is refused for numbers (the window stays open),
    // accepted for picchetto weights.
    Apri("Somme", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormListaSomme&>(d);
        f.Tutti->click();
        // The sums run from 1+2+3+4+5+6 = 21 to 5+6+7+8+9+10 = 45, and the text carries a leading
        // space.
        EXPECT_EQ(f.EditMin->text(), " 21");
        EXPECT_EQ(f.EditMax->text(), " 45");
        // Row 0 is the lower end and row 1 the upper one; column 0 is the first interval. 21.5
        // lies within 21..45, so it can only be refused for its fraction.
        Cella(f.GridSommePt, 0, 0, "21.5");
        Cella(f.GridSommePt, 0, 1, "30");
        avvio.messaggi.Messaggi.clear();
        f.OKBtn->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(avvio.messaggi.Messaggi.size(), 1);
        // Out of the bounds: refused too.
        Cella(f.GridSommePt, 0, 0, "10");
        f.OKBtn->click();
        EXPECT_TRUE(f.isVisible());
        // From here the sums are of weights, so the same 21.5 that was refused above must pass.
        f.CheckPicch->click();
        EXPECT_TRUE(f.Grid->isVisible());
        EXPECT_FALSE(f.EditMax->isVisible());
        Cella(f.GridSommePt, 0, 0, "21.5");
        f.OKBtn->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(PrimaSomma().UsaPicchetto);
    ASSERT_EQ(PrimaSomma().TabSomma->NumeroIntervalli, 1);
    EXPECT_DOUBLE_EQ(PrimaSomma().TabSomma->Intervalli[0].Minimo, 21.5);

    // The figure hides the intervals; "OK" stores the figure, intervals kept.
    Apri("Somme", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormListaSomme&>(d);
        f.CheckFigura->click();
        EXPECT_FALSE(f.PageControlSomme->isVisible());
        EXPECT_TRUE(f.PtFigura->isVisible());
        // Text that cannot be read as a number shows that "OK" leaves the hidden grid alone: the
        // window closes and the 21.5 stored earlier survives.
        Cella(f.GridSommePt, 0, 0, "bad");
        f.OKBtn->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(PrimaSomma().UsaFigura);
    EXPECT_DOUBLE_EQ(PrimaSomma().TabSomma->Intervalli[0].Minimo, 21.5);

    // A picchetto beyond those held: no weights shown, the number kept.
    PrimaSomma().Picchetto = 5;
    Apri("Somme", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormListaSomme&>(d);
        EXPECT_EQ(f.ComboPicch->currentIndex(), -1);
        EXPECT_EQ(f.Grid->item(0, 1), nullptr);
        // The current view is written back to its element while the combo has no selection. The -1
        // of the combo must not replace the stored 5.
        ASSERT_TRUE(f.Viste().AcquisisceCorrente());
        EXPECT_EQ(dynamic_cast<T_Somme&>(*f.Viste().ElementoCorrente()).Picchetto, 5);
    });
}

// Even/odd and a sum set through their editors: the development takes the
// per-number tables and gives the columns of the column-by-column test, in
// order.
TEST_F(EditoriAggiuntivi, EvenOddAndSumFromTheEditorsDevelopThroughTheTables) {
    // Ten numbers give at most C(10,6) = 210 columns, too few for the comparison below, which asks
    // for more than 1000.
    Pronostico(26);
    Apri("Pari e Dispari", [&](QDialog& d) {
        auto* g = d.findChild<TGraphpt*>(QStringLiteral("PtPari"));
        ASSERT_NE(g, nullptr);
        // The boxes are clicked at their centres, so the choice passes through the mouse handling
        // of the control. Boxes 2, 3 and 4 allow two to four even numbers per column.
        for (int v : {2, 3, 4}) QTest::mouseClick(g, Qt::LeftButton, {}, g->RettangoloBox(v).center());
        d.findChild<QAbstractButton*>(QStringLiteral("OKBtn"))->click();
    });
    Apri("Somme", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormListaSomme&>(d);
        f.Tutti->click();
        Cella(f.GridSommePt, 0, 0, "60");
        Cella(f.GridSommePt, 0, 1, "100");
        f.OKBtn->click();
        EXPECT_FALSE(f.isVisible());
    });
    auto& somme = dynamic_cast<T_CondizionatoreMultiplo&>(*GestoreCondizionamenti->Condizione(1));
    ASSERT_EQ(somme.Lista->Conteggio, 1);
    // Runs the development with the per-number test switched on or off and returns a copy of the
    // columns, so the second run cannot alter the first result. The switch is static and is put
    // back before returning.
    const auto sviluppa = [&](bool perNumero) {
        const bool prima = TSviluppo::TestPerNumero;
        TSviluppo::TestPerNumero = perNumero;
        const int64_t enumerazioni = TSviluppo::EnumerazioniPerNumero;
        // EXPECT and not ASSERT: after a failed development the switch must still be restored by
        // the next line.
        EXPECT_TRUE(s().Sviluppa());
        TSviluppo::TestPerNumero = prima;
        // The counter tells which way was really taken: it rises by one with the tables and stays
        // still without them. Otherwise two runs through the same path would compare equal and
        // prove nothing.
        EXPECT_EQ(TSviluppo::EnumerazioniPerNumero - enumerazioni, perNumero ? 1 : 0);
        return std::vector<T_Colonna>(s().Colonne->begin(), s().Colonne->end());
    };
    const std::vector<T_Colonna> tabelle = sviluppa(true), seriale = sviluppa(false);
    // Two empty results would be equal too, so a minimum size is asked before comparing them.
    EXPECT_GT(tabelle.size(), 1000u);
    EXPECT_EQ(tabelle, seriale);
    // The first column in order holds two evens and sums to 60 or more.
    ASSERT_FALSE(tabelle.empty());
    int pari = 0, somma = 0;
    for (int k = 0; k < 6; ++k) {
        // The comparison binds tighter than +=, so this adds 1 for an even number and 0 for an odd
        // one.
        pari += tabelle[0][size_t(k)] % 2 == 0;
        somma += tabelle[0][size_t(k)];
    }
    EXPECT_GE(pari, 2);
    EXPECT_LE(pari, 4);
    EXPECT_GE(somma, 60);
    EXPECT_LE(somma, 100);
}

// The positions' boxes follow the column length; their group is as wide as
// they ask and never narrower than its title "Posizioni da sommare".
TEST_F(EditoriAggiuntivi, SumsBoxesFollowTheLength) {
    // Holds the width found at the previous length, so that the group is checked not to shrink as
    // L grows; 0 lets the first length pass.
    int prima = 0;
    for (int L = 6; L <= 8; ++L) {
        SCOPED_TRACE(L);
        // The global length is changed before the window is opened, so each window is built for
        // the length under test.
        NumeriPerColonna = L;
        Apri("Somme", [&](QDialog& d) {
            auto& f = dynamic_cast<TFormListaSomme&>(d);
            // The boxes are indexed from 0: Posizioni[6] is the seventh position, present from L =
            // 7, and Posizioni[7] the eighth, present only at L = 8.
            EXPECT_EQ(f.Posizioni[6]->isVisible(), L > 6);
            EXPECT_EQ(f.Posizioni[7]->isVisible(), L > 7);
            // Equal minimum and maximum widths mean that the group has a fixed width. It must be
            // at least 128 pixels at L = 6 and 164 at L = 8.
            const int larga = f.GruppoPosizioni->minimumWidth();
            EXPECT_EQ(f.GruppoPosizioni->maximumWidth(), larga);
            EXPECT_GE(larga, 18 * L + 20);
            EXPECT_GE(larga, prima);
            prima = larga;
            QStringList tagliati;
            auto* gruppo = qobject_cast<QGroupBox*>(f.GruppoPosizioni);
            ASSERT_NE(gruppo, nullptr);
            testsupport::TestiTagliatiGruppo(*gruppo, tagliati);
            // The clipped texts are joined into one string, so a failure prints which ones they
            // are.
            EXPECT_EQ(tagliati.join('\n').toStdString(), "");
        });
    }
}

TEST_F(EditoriAggiuntivi, RepetitionsButtonsRulesAndRange) {
    // Statistics windows that do nothing, so that no real one can open during the test.
    class TFinestre : public TFinestreStatistiche {
        void MostraAndamentoStorico(TGestoreGrDati&, T_Cond_Common&) override {}
        void MostraAnalisiColonnare(TGestoreGrDati&, T_Cond_Common&) override {}
    } finestre;
    // The installed pointer refers to a local object, so it must be set back to null before the
    // test returns.
    InstallaFinestreStatistiche(&finestre);
    TArchivioProva a({{1, 2, 3, 4, 5, 6}, {2, 5, 40, 50, 60, 70}});
    Apri("Ripetizioni", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormListaRipetizioni&>(d);
        EXPECT_EQ(f.objectName(), "FormListaRipetizioni");
        // Seven boxes, for 0 to 6 repetitions in a column of six.
        EXPECT_EQ(f.PtPunti->PtTotali(), 7);
        EXPECT_TRUE(f.ArchivioBtn->isEnabled());  // one distance
        // Chooses distances 1 to 20, more than the two draws in the archive: the choice does not
        // depend on how many draws there are. The two statistics buttons are available for a
        // single distance only.
        f.findChild<QPushButton*>("Btn20")->click();
        EXPECT_EQ(f.DistanzeScelte().size(), 20u);
        EXPECT_EQ(f.DistanzeScelte().back(), 20);
        EXPECT_FALSE(f.ArchivioBtn->isEnabled());
        EXPECT_FALSE(f.AnalisiBtn->isEnabled());
        f.findChild<QPushButton*>("Btn1")->click();
        EXPECT_TRUE(f.ArchivioBtn->isEnabled());
        f.CheckBoxSomma->click();
        EXPECT_FALSE(f.PtPunti->isVisible());
        EXPECT_TRUE(f.PageControlPt->isVisible());
        f.BtnRic->click();
        // The last draw shares 2 and 5 with the forecast, so a column repeats from none to two
        // numbers.
        EXPECT_EQ(f.EditMin->text(), "0");
        EXPECT_EQ(f.EditMax->text(), "2");
        f.OKBtn->click();
        EXPECT_FALSE(f.isVisible());
    });
    // No column (the menu is off then; the window opened directly): 1000000
    // and 0, after which every interval is refused.
    Pronostico(5);
    {
        // The window edits condition 9 directly, and finds the sum box ticked because the "OK"
        // above stored it. The block destroys the window before the statistics windows are
        // uninstalled.
        TFormListaRipetizioni f;
        f.ImpostaOggetto(GestoreCondizionamenti->Condizione(9));
        f.show();
        EXPECT_TRUE(f.CheckBoxSomma->isChecked());
        f.BtnRic->click();
        EXPECT_EQ(f.EditMin->text(), "1000000");
        EXPECT_EQ(f.EditMax->text(), "0");
        // An interval 0..1 would be ordinary, but it cannot be at least 1000000 and at most 0
        // together, so "OK" must leave the window open.
        f.StringGridSomma->setItem(0, 0, new QTableWidgetItem("0"));
        f.StringGridSomma->setItem(1, 0, new QTableWidgetItem("1"));
        f.OKBtn->click();
        EXPECT_TRUE(f.isVisible());
        f.reject();
    }
    InstallaFinestreStatistiche(nullptr);
    // These two limits are global and outlive the window; a wide range is set for the tests that
    // run after this one.
    MinSommaRipetizioni = -1;
    MaxSommaRipetizioni = 100000;
}

TEST(LimitiRitardi, SortedValuesGiveTheBounds) {
    // Indexed by the number itself, 1 to 90, with entry 0 unused.
    std::array<double, 91> v{};
    TCombinazione f;
    for (int i = 0; i < 8; ++i) {
        f.AggiungiNumeri({uint8_t(10 + i)});
        // Numbers 10 to 17 get the values 7 down to 0. As the values fall while the numbers rise,
        // taking the first six unsorted would give 27 as the minimum.
        v[size_t(10 + i)] = 7 - i;
    }
    double minimo = 0, massimo = 0;
    // The six smallest values are 0+1+2+3+4+5 = 15 and the six greatest 2+3+4+5+6+7 = 27.
    LimitiValori(f, v.data(), 6, minimo, massimo);
    EXPECT_EQ(minimo, 15);
    EXPECT_EQ(massimo, 27);
    // The values of 10 and 11 are 7 and 6, so both bounds are 13.
    LimitiValori(Comb({10, 11}), v.data(), 6, minimo, massimo);  // fewer than L: all of them
    EXPECT_EQ(minimo, 13);
    EXPECT_EQ(massimo, 13);
}

TEST_F(EditoriAggiuntivi, DelaysAndICPagesAndRefusedOK) {
    auto& c = dynamic_cast<T_Ritardi_IC&>(*GestoreCondizionamenti->Condizione(22));
    s().Sorgente.Provenienza = T_Sorgente::spFileColonne;
    // Remembered so that the window can be set to the opposite state: only then does an unchanged
    // value prove that nothing was stored.
    const bool abilitata = c.Abilitata;
    // Refused on the IC page: nothing is stored, letters and state included.
    Apri("Ritardi e IC", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormRitardiIC&>(d);
        EXPECT_EQ(f.objectName(), "FormRitardiIC");
        EXPECT_EQ(f.PageControl->currentIndex(), 0);
        EXPECT_TRUE(f.Ritardi.EditMin->text().isEmpty());
        Cella(f.Ritardi.Griglia, 0, 0, "10");
        Cella(f.Ritardi.Griglia, 0, 1, "20");
        // The delays hold a good interval, 10 to 20, while the IC page holds text that is no
        // number. Both pages must be checked before either is stored, or the delays would be saved
        // by a refused "OK".
        Cella(f.IC.Griglia, 0, 0, "x");
        f.Ritardi.Lettere->setCurrentIndex(2);
        (abilitata ? f.Disattivato : f.Attivato)->setChecked(true);
        f.OKBtn->click();
        EXPECT_TRUE(f.isVisible());
        // The window had opened on page 0; the refusal moves it to the page with the bad cell.
        EXPECT_EQ(f.PageControl->currentIndex(), 1);
        f.CancelBtn->click();
    });
    EXPECT_EQ(c.TabSommaRitardi->NumeroIntervalli, 0);
    EXPECT_EQ(c.TabSommaRitardi->Lettera, QChar(u'A'));
    EXPECT_EQ(c.Abilitata, abilitata);
    // 3.5 refused for the delays, accepted for the IC.
    s().Modificato = false;
    Apri("Ritardi e IC", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormRitardiIC&>(d);
        Cella(f.Ritardi.Griglia, 0, 0, "3.5");
        Cella(f.Ritardi.Griglia, 0, 1, "20");
        f.OKBtn->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.PageControl->currentIndex(), 0);
        // Emptying both cells leaves no interval on this page, which is accepted, and lets the 3.5
        // of the other page decide the result.
        Cella(f.Ritardi.Griglia, 0, 0, "");
        Cella(f.Ritardi.Griglia, 0, 1, "");
        Cella(f.IC.Griglia, 0, 0, "3.5");
        Cella(f.IC.Griglia, 0, 1, "20");
        f.OKBtn->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(s().Modificato);
    ASSERT_EQ(c.TabSommaIC->NumeroIntervalli, 1);
    EXPECT_DOUBLE_EQ(c.TabSommaIC->Intervalli[0].Minimo, 3.5);
    // Only "Somma IC" active: the window opens on its page.
    c.TabSommaRitardi->Attivo = false;
    c.TabSommaIC->Attivo = true;
    Apri("Ritardi e IC", [&](QDialog& d) {
        EXPECT_EQ(dynamic_cast<TFormRitardiIC&>(d).PageControl->currentIndex(), 1);
    });
}

// The formation and the group highlighted with the keys are the ones shown
// and stored by "OK", as a click would choose them.
TEST_F(EditoriAggiuntivi, SpecialCombinationsChosenWithTheKeys) {
    GestoreFormazioni->Formazioni.clear();
    // Each group holds two numbers, base + 10g + 1 and base + 10g + 2. With base 4 the groups are
    // 5 6 and 15 16; with base 3 the third is 24 25. The different bases make the numbers shown
    // enough to tell which formation and group were chosen.
    auto formazione = [](const char* nome, const char* gruppo, int gruppi, int base) {
        auto f = std::make_unique<TFormazione>();
        f->Nome = nome;
        for (int g = 0; g < gruppi; ++g) {
            auto e = std::make_unique<TElementoFormazione>();
            e->Nome = QStringLiteral("%1%2").arg(gruppo).arg(g + 1);
            e->Combinazione = Comb({base + g * 10 + 1, base + g * 10 + 2});
            f->InserisciElemento(std::move(e));
        }
        GestoreFormazioni->InserisciFormazione(std::move(f));
    };
    formazione("Cadenze", "C", 3, 0);
    formazione("Decine", "D", 2, 4);
    formazione("Figure", "F", 4, 3);
    class TFinestre : public TFinestreStatistiche {
        void MostraAndamentoStorico(TGestoreGrDati&, T_Cond_Common&) override {}
        void MostraAnalisiColonnare(TGestoreGrDati&, T_Cond_Common&) override {}
    } finestre;
    InstallaFinestreStatistiche(&finestre);
    // Each case lists the keys for the two lists and the outcome expected. The stored and the
    // shown group are kept apart because the row "Tutte" is stored as "TUTTE".
    const struct {
        const char* nome;
        std::vector<Qt::Key> formazioni, gruppi;
        const char* formazione;
        const char* gruppo;  // as stored
        const char* numeri;  // as shown
    } casi[] = {
        {"giù sulle formazioni", {Qt::Key_Down}, {}, "Decine", "D1", "5 6"},
        {"giù sulle formazioni e sui gruppi", {Qt::Key_Down}, {Qt::Key_Down}, "Decine", "D2", "15 16"},
        {"Fine sulle formazioni, giù due volte sui gruppi", {Qt::Key_End}, {Qt::Key_Down, Qt::Key_Down}, "Figure",
         "F3", "24 25"},
        {"Fine sui gruppi: Tutte", {Qt::Key_Down}, {Qt::Key_End}, "Decine", "TUTTE", "Tutte"},
        {"Fine e Inizio sui gruppi", {Qt::Key_End}, {Qt::Key_End, Qt::Key_Home}, "Figure", "F1", "4 5"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        auto& l = dynamic_cast<T_CondizionatoreMultiplo&>(*GestoreCondizionamenti->Condizione(16));
        // The first case finds the list empty. The later ones find the element left by the case
        // before, which is set back to the first formation and group so that the keys always start
        // from row 0.
        if (l.Lista->Testa) {
            auto& e = dynamic_cast<T_CombinazioneSpeciale&>(*l.Lista->Testa->Condizione);
            e.NomeFormazione = "Cadenze";
            e.NomeElemento = "C1";
        }
        Apri("Combinazioni Speciali", [&](QDialog& d) {
            auto& f = dynamic_cast<TFrmCombSpeciali&>(d);
            ASSERT_EQ(f.ListBoxFormazioni->currentRow(), 0);
            // The formation keys go first, since the choice of formation decides what the list of
            // groups contains.
            for (Qt::Key t : c.formazioni) QTest::keyClick(f.ListBoxFormazioni, t);
            for (Qt::Key t : c.gruppi) QTest::keyClick(f.ListBoxCombinazioni, t);
            EXPECT_EQ(f.ListBoxFormazioni->currentItem()->text().toStdString(), c.formazione);
            EXPECT_EQ(f.EditComb->text().toStdString(), c.numeri);
            f.OKBtn->click();
        });
        // Taken from the list after "OK", because in the first case no element existed before it.
        auto& e = dynamic_cast<T_CombinazioneSpeciale&>(*l.Lista->Testa->Condizione);
        EXPECT_EQ(e.NomeFormazione.toStdString(), c.formazione);
        EXPECT_EQ(e.NomeElemento.toStdString(), c.gruppo);
    }
    InstallaFinestreStatistiche(nullptr);
}

TEST_F(EditoriAggiuntivi, SpecialCombinationsListsAndAll) {
    GestoreFormazioni->Formazioni.clear();
    auto formazione = [](const char* nome, int gruppi) {
        auto f = std::make_unique<TFormazione>();
        f->Nome = nome;
        for (int g = 0; g < gruppi; ++g) {
            auto e = std::make_unique<TElementoFormazione>();
            e->Nome = QStringLiteral("G%1").arg(g + 1);
            // The groups are 1 2, 11 12 and 21 22. Both formations start with 1 2, so the text is
            // the same when either opens on its first group.
            e->Combinazione = Comb({g * 10 + 1, g * 10 + 2});
            f->InserisciElemento(std::move(e));
        }
        GestoreFormazioni->InserisciFormazione(std::move(f));
    };
    formazione("Cadenze", 3);
    formazione("Uno", 1);
    class TFinestre : public TFinestreStatistiche {
        void MostraAndamentoStorico(TGestoreGrDati&, T_Cond_Common&) override {}
        void MostraAnalisiColonnare(TGestoreGrDati&, T_Cond_Common&) override {}
    } finestre;
    InstallaFinestreStatistiche(&finestre);
    Apri("Combinazioni Speciali", [&](QDialog& d) {
        auto& f = dynamic_cast<TFrmCombSpeciali&>(d);
        EXPECT_EQ(f.ListBoxFormazioni->count(), 2);
        EXPECT_EQ(f.ListBoxCombinazioni->count(), 4);  // three groups and "Tutte"
        EXPECT_EQ(f.EditComb->text(), "1 2");
        EXPECT_TRUE(f.ArchivioBtn->isEnabled());
        // Changing the row from code emits no click signal in Qt, so the handler is called by
        // hand.
        f.ListBoxCombinazioni->setCurrentRow(3);
        f.ListBoxCombinazioniClick();
        EXPECT_EQ(f.EditComb->text(), "Tutte");
        EXPECT_FALSE(f.ArchivioBtn->isEnabled());
        EXPECT_FALSE(f.AnalisiBtn->isEnabled());
        f.OKBtn->click();
    });
    auto& l = dynamic_cast<T_CondizionatoreMultiplo&>(*GestoreCondizionamenti->Condizione(16));
    auto& e = dynamic_cast<T_CombinazioneSpeciale&>(*l.Lista->Testa->Condizione);
    EXPECT_EQ(e.NomeFormazione, "Cadenze");
    EXPECT_EQ(e.NomeElemento, "TUTTE");
    // "TUTTE" on a formation of one group shows that group; a renamed
    // formation opens on the first one.
    e.NomeFormazione = "uno";
    Apri("Combinazioni Speciali", [&](QDialog& d) {
        auto& f = dynamic_cast<TFrmCombSpeciali&>(d);
        // The stored name is "uno" and the formation is "Uno": the match ignores case, otherwise
        // the window would open on row 0.
        EXPECT_EQ(f.ListBoxFormazioni->currentRow(), 1);
        // With a single group there is no "Tutte" row, unlike the three groups above, which gave
        // four rows.
        EXPECT_EQ(f.ListBoxCombinazioni->count(), 1);
        EXPECT_EQ(f.EditComb->text(), "1 2");
    });
    GestoreFormazioni->Formazioni[0]->Nome = "Cadenze Nuove";
    e.NomeFormazione = "Cadenze";
    Apri("Combinazioni Speciali", [&](QDialog& d) {
        EXPECT_EQ(dynamic_cast<TFrmCombSpeciali&>(d).ListBoxFormazioni->currentRow(), 0);
    });
    // No formation: empty lists, the element stored unchanged.
    GestoreFormazioni->Formazioni.clear();
    Apri("Combinazioni Speciali", [&](QDialog& d) {
        auto& f = dynamic_cast<TFrmCombSpeciali&>(d);
        EXPECT_EQ(f.ListBoxFormazioni->count(), 0);
        EXPECT_TRUE(f.EditComb->text().isEmpty());
        // With nothing selected, "OK" must not blank the stored name, even though no formation
        // carries it any longer.
        f.OKBtn->click();
    });
    EXPECT_EQ(dynamic_cast<T_CombinazioneSpeciale&>(*l.Lista->Testa->Condizione).NomeFormazione, "Cadenze");
    InstallaFinestreStatistiche(nullptr);
}

TEST_F(EditoriAggiuntivi, SequeleTypesStepsAndPatternChecks) {
    Apri("Sequele", [&](QDialog& d) {
        auto& f = dynamic_cast<TFrmSequela&>(d);
        EXPECT_EQ(f.objectName(), "FrmSequela");
        EXPECT_EQ(f.windowTitle(), "Sequele Pari Dispari");
        struct Caso {
            int tipo;
            bool lunghezza, pattern, nonTrovata;
            const char* etichetta;
            bool cons;
        };
        // Type 1 comes last on purpose for what follows: the window is left on the explicit
        // pattern, still empty, when "OK" is pressed.
        const Caso casi[] = {{5, true, false, false, "Passo", false}, {3, true, false, true, "Passo Trovata", true},
                             {4, true, false, false, "Passo", true}, {2, true, false, true, "Passo Trovata", true},
                             {1, false, true, true, "Passo Trovata", true}};
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.tipo);
            // The types count from 1 and the buttons from 0.
            f.BtnTipo[size_t(c.tipo - 1)]->click();
            EXPECT_EQ(f.GetTipoSequela(), c.tipo);
            EXPECT_EQ(f.PanelLunghezza->isVisible(), c.lunghezza);
            EXPECT_EQ(f.EditSequela->isVisible(), c.pattern);
            EXPECT_EQ(f.PanelPassoNT->isVisible(), c.nonTrovata);
            EXPECT_EQ(f.LabelPassoTrovata->text(), c.etichetta);
            EXPECT_EQ(f.PtPresenze->TipoCons(), c.cons);
        }
        // A new element on "P" with an empty pattern refuses "OK".
        avvio.messaggi.Messaggi.clear();
        f.OKBtn->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(avvio.messaggi.Testi(), QStringList{QString::fromUtf8("La lunghezza della sequela è inferiore a due.")});
        // Ranges at L = 6, "N" and "X".
        f.BtnTipo[2]->click();
        // Button index 2 is type 3. With columns of six, the length goes from 2 to 5, one less
        // than the column.
        EXPECT_EQ(f.SpinLunghezza->minimum(), 2);
        EXPECT_EQ(f.SpinLunghezza->maximum(), 5);
        EXPECT_EQ(f.SpinPassoT->maximum(), 5);
        f.SpinLunghezza->setValue(4);
        // With "N" the step after a match equals the length and the other step is 1; the box is
        // locked because its value is derived.
        f.BtnPasso[3]->click();
        EXPECT_EQ(f.SpinPassoT->value(), 4);
        EXPECT_EQ(f.SpinPassoNT->value(), 1);
        EXPECT_FALSE(f.SpinPassoT->isEnabled());
        // Changing the length while "N" is chosen must carry the step along, from 4 to 3.
        f.SpinLunghezza->setValue(3);
        EXPECT_EQ(f.SpinPassoT->value(), 3);
        // "X" frees the steps and starts both again from 1, whatever "N" had left there.
        f.BtnPasso[4]->click();
        EXPECT_EQ(f.SpinPassoT->value(), 1);
        EXPECT_EQ(f.SpinPassoNT->value(), 1);
        EXPECT_TRUE(f.SpinPassoT->isEnabled());
        f.SpinPassoT->setValue(3);
        f.SpinPassoNT->setValue(2);
        f.OKBtn->click();
        EXPECT_FALSE(f.isVisible());
    });
    auto& l = dynamic_cast<T_CondizionatoreMultiplo&>(*GestoreCondizionamenti->Condizione(14));
    auto& e = dynamic_cast<T_Sequela&>(*l.Lista->Testa->Condizione);
    EXPECT_EQ(e.TipoSequela, 3);
    EXPECT_EQ(e.Lunghezza, 3);
    EXPECT_EQ(e.PassoTrovata, 3);
    EXPECT_EQ(e.PassoNonTrovata, 2);
    // Steps 3 and 2 shown again select "X".
    Apri("Sequele", [&](QDialog& d) {
        auto& f = dynamic_cast<TFrmSequela&>(d);
        // The button is worked out from the stored steps. With length 3, the 3 alone would also
        // suit "N", but "N" has 1 as the other step and here it is 2.
        EXPECT_TRUE(f.BtnPasso[4]->isChecked());
        EXPECT_TRUE(f.SpinPassoT->isEnabled());
    });
}

TEST_F(EditoriAggiuntivi, PicchettiGridNavigationDeleteAndSave) {
    ASSERT_TRUE(w->Azione("Elaborazione/Inserimento Picchetti")->isEnabled());
    QTemporaryDir cartella;
    // The window works on its own AppGestore; the global GestorePicchetti is checked only after
    // "OK".
    TFormInsPicchetti f;
    f.show();
    // Row 1 holds 1, 16 ... 76; row 15 holds 15 ... 90.
    for (int j = 0; j < 6; ++j) {
        // The grid has 15 rows and six pairs of columns, the number at 2j and its weight at 2j +
        // 1. So number 90 is on row 14, with its weight in column 11.
        EXPECT_EQ(Esiste(f.Grid->item(0, 2 * j))->text().toInt(), 1 + 15 * j);
        EXPECT_EQ(Esiste(f.Grid->item(14, 2 * j))->text().toInt(), 15 + 15 * j);
    }
    // One picchetto: delete asks nothing and does nothing.
    avvio.messaggi.Messaggi.clear();
    f.EliminaBtn->click();
    EXPECT_TRUE(avvio.messaggi.Messaggi.isEmpty());
    EXPECT_EQ(f.AppGestore.Conteggio(), 1);
    // Bad weights are refused with a message, the picchetto left as it was.
    for (const char* cattivo : {"2.5", "x", "20000001", "-20000001"}) {
        SCOPED_TRACE(cattivo);
        Esiste(f.Grid->item(0, 1))->setText(cattivo);
        avvio.messaggi.Messaggi.clear();
        // Adding first takes in the weights on screen, so one bad cell stops it and the count
        // stays at 1.
        f.AggiungiBtn->click();
        EXPECT_EQ(avvio.messaggi.Messaggi.size(), 1);
        EXPECT_EQ(f.AppGestore.Conteggio(), 1);
    }
    // Exactly the lower limit: -20000000 is accepted, while one less was refused above.
    Esiste(f.Grid->item(0, 1))->setText("-20000000");
    Esiste(f.Grid->item(14, 11))->setText("7");  // number 90
    f.AggiungiBtn->click();
    f.AggiungiBtn->click();
    EXPECT_EQ(f.AppGestore.Conteggio(), 3);
    EXPECT_EQ(f.PanelNumero->text(), "3");
    // Deleting the last of three shows the second, after a Yes.
    avvio.messaggi.Rispondi(mrSi);
    // The answer is prepared before the click because the question is asked, and answered, inside
    // it.
    f.EliminaBtn->click();
    EXPECT_EQ(f.AppGestore.Conteggio(), 2);
    // Current counts from 0, so 1 is the second picchetto; the panel counts from 1.
    EXPECT_EQ(f.Current, 1);
    f.PrimoBtn->click();
    EXPECT_EQ(Esiste(f.Grid->item(0, 1))->text(), "-20000000");
    s().Modificato = false;
    f.OKBtn->click();
    EXPECT_TRUE(s().Modificato);  // the picchetti live in the system file
    ASSERT_EQ(GestorePicchetti->Conteggio(), 2);
    EXPECT_EQ(GestorePicchetti->Picchetti[0].Valori[90], 7);
    // Saved and loaded: the same weights.
    s().NomeFile = cartella.filePath("prova.Qst");
    ASSERT_TRUE(s().Salva());
    // The value in memory is spoiled after saving, so finding 7 again proves that it came from the
    // file.
    GestorePicchetti->Picchetti[0].Valori[90] = 0;
    ASSERT_TRUE(s().Carica(cartella.filePath("prova.Qst")));
    ASSERT_EQ(GestorePicchetti->Conteggio(), 2);
    EXPECT_EQ(GestorePicchetti->Picchetti[0].Valori[1], -20000000);
    EXPECT_EQ(GestorePicchetti->Picchetti[0].Valori[90], 7);
    // "Annulla" after edits leaves them; OK without a change leaves the flag.
    {
        TFormInsPicchetti g;
        g.show();
        // The 5 is taken in by the add, but only into this window's own picchetti; closing without
        // "OK" discards both the weight and the new picchetto.
        Esiste(g.Grid->item(0, 1))->setText("5");
        g.AggiungiBtn->click();
        g.reject();
        EXPECT_EQ(GestorePicchetti->Conteggio(), 2);
        EXPECT_EQ(GestorePicchetti->Picchetti[0].Valori[1], -20000000);
        TFormInsPicchetti h;
        h.show();
        s().Modificato = false;
        h.OKBtn->click();
        EXPECT_FALSE(s().Modificato);
    }
}

TEST_F(EditoriAggiuntivi, PicchettoGeneratedFromTheIC) {
    // Number 1 comes out in three of the four draws and is absent from the last, while 90 is never
    // drawn.
    TArchivioProva a({{1, 2, 3, 4, 5, 6}, {1, 7, 8, 9, 10, 11}, {1, 12, 13, 14, 15, 16}, {20, 21, 22, 23, 24, 25}});
    TFormInsPicchetti f;
    f.show();
    bool scelta = false;
    // Takes the place of the modal run of the dialog: it looks at the initial choices and returns
    // as if "OK" had been pressed, so the test does not block. The flag proves that the dialog was
    // really asked for.
    f.Esegui = [&](QDialog& d) {
        auto& g = dynamic_cast<TFormGeneraPicchetto&>(d);
        EXPECT_EQ(g.SpinScala->value(), 100);
        EXPECT_TRUE(g.RadioIC->isChecked());
        scelta = true;
        return int(QDialog::Accepted);
    };
    f.GeneraBtn->click();
    ASSERT_TRUE(scelta);
    const TPicchetto& p = f.AppGestore.Picchetti[0];
    int massimo = 0;
    for (int n = 1; n <= 90; ++n) massimo = std::max(massimo, p.Valori[n]);
    // The scale is the weight given to the highest value, so the greatest of the 90 weights must
    // be exactly 100.
    EXPECT_EQ(massimo, 100);
    EXPECT_EQ(p.Valori[90], 0);  // never drawn
    // The grid must show the generated weights at once, not only the stored ones change.
    EXPECT_EQ(Esiste(f.Grid->item(0, 1))->text().toInt(), p.Valori[1]);
}

TEST_F(EditoriAggiuntivi, ListEditorsEditASingleElement) {
    struct Caso {
        // This is the code passed to CreaCondizione, not the index used with Condizione() in the
        // other tests: sums are 42 here and 1 there, repetitions 47 and 9.
        uint8_t tipo;
        std::function<std::unique_ptr<TFrmEditorLista>()> crea;
    };
    const Caso casi[] = {
        {42, [] { return std::make_unique<TFormListaSomme>(); }},
        {47, [] { return std::make_unique<TFormListaRipetizioni>(); }},
        {41, [] { return std::make_unique<TFrmCombSpeciali>(); }},
        {40, [] { return std::make_unique<TFrmSequela>(); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(int(c.tipo));
        // The test owns the element and the editor is only handed a raw pointer. Being declared
        // after it, the editor is destroyed first.
        std::unique_ptr<T_Cond_Common> e = GestoreCondizionamenti->CreaCondizione(c.tipo);
        ASSERT_NE(e, nullptr);
        e->Abilitata = true;
        std::unique_ptr<TFrmEditorLista> f = c.crea();
        f->ImpostaOggetto(e.get());
        f->show();
        // A lone element has no list to move through, so the navigator stays hidden.
        EXPECT_FALSE(f->PanelNavigatore->isVisible());
        f->Disattivato->setChecked(true);
        // A new element of this kind starts on the explicit pattern, and "OK" refuses one shorter
        // than two signs; without this step the window would stay open.
        if (c.tipo == 40) {  // an explicit pattern of two signs
            T_Colonna pd{1, 2};
            dynamic_cast<TFrmSequela&>(*f).EditSequela->SetColonna(pd);
            dynamic_cast<TFrmSequela&>(*f).EditSequela->SetModificato(true);
        }
        f->OKBtn->click();
        EXPECT_FALSE(f->isVisible());
        // The change is read from the very object handed to the editor, so "OK" must write into it
        // and not into a copy.
        EXPECT_FALSE(e->Abilitata);
    }
}

}  // namespace
