// The debug window of the check: numbers outside the forecast, the rejection
// lines of the winning combination, the double click and the list rebuilt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Globali.h"
#include "core/TRegistroMessaggi.h"
#include "printing/SupportoSpoglio.h"
#include "printing/windows/TFormDebug.h"
#include "support/AvvioProgramma.h"
#include "support/TestiTagliati.h"
#include "system/T_Sistema.h"
#include "support/Elemento.h"

using namespace supporto_spoglio;

namespace {

// Each test gets its own message log and managers, built before SetUp runs; SetUp relies on this
// when it dereferences SistemaCorrente.
class FinestraDebug : public ::testing::Test {
protected:
    TRegistroMessaggi messaggi;
    TAvvioGestori avvio;
    // The starting point of every test: forecast 1 to 10, fixed numbers 9 and 10, conditions in
    // use. A combination with 9 but not 10 therefore breaks the fixed numbers.
    void SetUp() override {
        T_Sistema& s = *SistemaCorrente;
        s.Pronostico = Comb({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        s.Fisse = Comb({9, 10});
        s.Elaborazione.UsaCondizionamenti = true;
    }
    // ApriFisse is static and outlives the window. The function set below captures a local
    // variable by reference, so it must not be left for the next test.
    void TearDown() override { TFormDebug::ApriFisse = nullptr; }
    // Joins the first two columns of each row as "name:text", so that whole lists can be compared
    // at once.
    static QStringList Righe(const TFormDebug& f) {
        QStringList r;
        for (int i = 0; i < f.Tabella->rowCount(); ++i)
            r << Esiste(f.Tabella->item(i, 0))->text() + ":" + Esiste(f.Tabella->item(i, 1))->text();
        return r;
    }
};

}  // namespace

TEST_F(FinestraDebug, LinesOfTheWinningCombinationInAnyOrder) {
    TFormDebug ordinata(Comb({1, 2, 3, 4, 5, 9}));
    TFormDebug sparsa(Comb({9, 4, 1, 5, 3, 2}));
    // 9 is in the combination, so the line names just the missing fixed number, 10.
    EXPECT_EQ(Righe(ordinata), QStringList({"Fisse:10"}));
    EXPECT_EQ(Righe(sparsa), Righe(ordinata));
    EXPECT_TRUE(ordinata.ProVerificato);
    EXPECT_TRUE(ordinata.EditPro->text().isEmpty());
    // isVisibleTo is used because the window is not shown yet, and isVisible would be false for
    // both widgets.
    EXPECT_FALSE(ordinata.ButtonCond->isVisibleTo(&ordinata));
    EXPECT_TRUE(ordinata.PanelCond->isVisibleTo(&ordinata));

    // A double click on the "Fisse" line opens the fixed numbers, then lists again.
    int aperte = 0;
    // With 9 as the one fixed number the combination passes, so the list made again after the call
    // is empty.
    TFormDebug::ApriFisse = [&] {
        ++aperte;
        SistemaCorrente->Fisse = Comb({9});
    };
    ordinata.show();
    ordinata.GrigliaDoppioClick();
    EXPECT_EQ(aperte, 1);
    EXPECT_EQ(ordinata.Tabella->rowCount(), 0);
    ordinata.GrigliaDoppioClick();  // an empty list: nothing
    EXPECT_EQ(aperte, 1);
}

TEST_F(FinestraDebug, NumbersOutsideTheForecastHideThePanel) {
    TFormDebug f(Comb({1, 2, 3, 4, 77, 88}));
    f.show();
    EXPECT_FALSE(f.ProVerificato);
    // Each number outside the forecast has a space before it, the first one too.
    EXPECT_EQ(f.EditPro->text(), " 77 88");
    EXPECT_TRUE(f.ButtonCond->isVisible());
    EXPECT_FALSE(f.PanelCond->isVisible());
    f.ButtonCond->click();
    EXPECT_TRUE(f.PanelCond->isVisible());
    EXPECT_EQ(f.ButtonCond->text(), "Nas. Condizioni");
    f.ButtonCond->click();
    EXPECT_EQ(f.ButtonCond->text(), "Vis. Condizioni");
}

TEST_F(FinestraDebug, WithoutConditionsTheGridIsEmpty) {
    SistemaCorrente->Elaborazione.UsaCondizionamenti = false;
    // A line already in the shared list must not reach the grid when conditions are off.
    GestoreCondizionamenti->ListaErrori.push_back(TErrore{nullptr, "Vecchia", "riga", {}});
    TFormDebug f(Comb({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(f.Tabella->rowCount(), 0);
}

// The lines whole as the window opens: a condition deep in its groups, its
// type and its score.
TEST_F(FinestraDebug, LinesWholeAsTheWindowOpens) {
    TFormDebug f(Comb({1, 2, 3, 4, 5, 9}));
    GestoreCondizionamenti->ListaErrori = {
            TErrore{nullptr, QStringLiteral("Gruppo Somme\\Somme dei numeri pari [001]"),
                    QStringLiteral("Somma dei primi tre numeri"), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12")}};
    // The list was replaced after the constructor had filled the table, so the rows must be made
    // again from it.
    TFormDebug::MostraRighe(*f.Tabella, *f.Griglia);
    f.adjustSize();
    f.show();
    // Lets the pending layout and show events run before the widths are measured.
    QApplication::processEvents();
    ASSERT_EQ(f.Tabella->rowCount(), 1);
    EXPECT_EQ(testsupport::TestiTagliati(f), "");
    EXPECT_EQ(testsupport::ColonneFuoriVista(*f.Griglia), "");
}
