/*
 * Drives the form that picks SuperStar numbers with simulated mouse clicks, then compares its
 * widgets and results. Data goes in through LocalSuperStar, filled before show() and then visible
 * in ProSelector and SpinNum; an accepted btOk leaves the new choice in LocalSuperStar. OkPressed
 * and visibility together tell the outcomes apart: confirmed, refused or cancelled.
 */
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "core/TRegistroMessaggi.h"
#include "core/windows/TGraphNumSelector.h"
#include "core/windows/TfrmSelSuperStar.h"
#include "support/TestSupport.h"

namespace {
std::vector<int> Numeri(const TCombinazione& c) { return std::vector<int>(c.begin(), c.end()); }
void Clic(TGraphNumSelector* b, int n) { QTest::mouseClick(b, Qt::LeftButton, {}, b->RettangoloNumero(n).center()); }
}  // namespace

TEST(FrmSelSuperStar, MostraERestituisceIlPronostico) {
    TfrmSelSuperStar f;
    EXPECT_EQ(f.windowTitle(), "Seleziona i numeri SuperStar");
    f.LocalSuperStar.Pronostico.ImpostaDaByte({5, 17});
    f.LocalSuperStar.NumeriPerSchedina = 2;
    f.show();
    EXPECT_EQ(Numeri(f.ProSelector->Selezionati), (std::vector<int>{5, 17}));
    EXPECT_EQ(f.SpinNum->value(), 2);
    Clic(f.ProSelector, 40);
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    EXPECT_TRUE(f.OkPressed);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Numeri(f.LocalSuperStar.Pronostico), (std::vector<int>{5, 17, 40}));
    EXPECT_EQ(f.LocalSuperStar.NumeriPerSchedina, 2);
}

TEST(FrmSelSuperStar, TroppiNumeriPerSchedinaRifiutato) {
    TRegistroMessaggi messaggi;
    TfrmSelSuperStar f;
    f.show();
    for (int n : {3, 30, 60}) Clic(f.ProSelector, n);
    // Four numbers per ticket against three chosen is one too many, so the form must refuse and
    // stay open with the choice still there.
    f.SpinNum->setValue(4);
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    EXPECT_EQ(messaggi.Testi(),
              QStringList{QString::fromUtf8("La quantità di numeri per ogni schedina è superiore ai numeri inseriti !")});
    EXPECT_FALSE(f.OkPressed);
    EXPECT_TRUE(f.isVisible());

    // "Azzera" empties the choice: no numbers at all is accepted.
    QTest::mouseClick(f.btAzzera, Qt::LeftButton);
    EXPECT_EQ(f.SpinNum->value(), 1);
    EXPECT_EQ(f.ProSelector->Selezionati.NumElementi, 0);
    f.SpinNum->setValue(3);
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    EXPECT_TRUE(f.OkPressed);
    // Still the one message of the refused attempt: 3 per ticket passes with nothing chosen, so
    // the limit does not apply to an empty choice.
    EXPECT_EQ(messaggi.Messaggi.size(), 1);
    EXPECT_EQ(f.LocalSuperStar.NumeriPerSchedina, 3);
}

TEST(FrmSelSuperStar, AnnullaNonConferma) {
    TfrmSelSuperStar f;
    f.show();
    Clic(f.ProSelector, 9);
    QTest::mouseClick(f.btAnnulla, Qt::LeftButton);
    EXPECT_FALSE(f.OkPressed);
    EXPECT_FALSE(f.isVisible());
}
