#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "core/TGestorePicchetti.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/TSelColGrid.h"
#include "support/TestSupport.h"
#include "system/TSistemaPicchetto.h"
#include "system/windows/TFormGeneraDaPicchetto.h"

namespace {

class SistemaFinto : public TSistemaPicchetto {
public:
    TGestorePicchetti picchetti;
    T_GestoreListaColonne colonne;
    int preparazioni = 0;
    bool (*test)(const T_Colonna&) = nullptr;
    const TGestorePicchetti& PicchettiSistema() const override { return picchetti; }
    T_GestoreListaColonne& ColonneSistema() override { return colonne; }
    void PreparaCondizionamenti() override { ++preparazioni; }
    bool ColonnaAccettata(const T_Colonna& c) override { return !test || test(c); }

    SistemaFinto() {
        picchetti.Picchetti.resize(2);
        for (int n = 1; n <= 30; ++n) picchetti.Picchetti[1].Valori[n] = n;  // the second one has data
    }
};

}  // namespace

TEST(FormGeneraDaPicchetto, IntoMemoryFromTheChosenPicchetto) {
    TRegistroMessaggi messaggi;
    SistemaFinto s;
    s.colonne.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    TFormGeneraDaPicchetto f(s);
    f.show();
    EXPECT_EQ(s.preparazioni, 1);
    EXPECT_EQ(f.SpinPicch->maximum(), 2);
    EXPECT_FALSE(f.EditDest->isEnabled());

    // The first picchetto is empty.
    f.SpinNumCol->setValue(40);
    QTest::mouseClick(f.BtnGenera, Qt::LeftButton);
    ASSERT_EQ(messaggi.Testi().size(), 1);
    EXPECT_EQ(messaggi.Testi()[0], "Il picchetto selezionato non contiene alcun dato");
    EXPECT_EQ(s.colonne.NumeroDiColonne(), 1);

    f.SpinPicch->setValue(2);
    EXPECT_EQ(f.Grid->Cells(1, 30), "30");
    QTest::mouseClick(f.BtnGenera, Qt::LeftButton);
    ASSERT_EQ(messaggi.Testi().size(), 2);
    EXPECT_EQ(messaggi.Testi()[1], "Generazione completata. Le combinazioni sono state inserite in memoria.");
    EXPECT_EQ(s.colonne.NumeroDiColonne(), 40);
    EXPECT_TRUE(f.Generatore().Cbuone.Vuota());
    int64_t somma = 0;
    for (int n = 1; n <= 90; ++n) somma += f.Grid->Cells(2, n).toInt();
    EXPECT_EQ(somma, 40 * 6);
    EXPECT_EQ(f.Grid->Cells(2, 31), "0");

    // Deterministic: the same columns again.
    std::vector<T_Colonna> prima(s.colonne.begin(), s.colonne.end());
    QTest::mouseClick(f.BtnGenera, Qt::LeftButton);
    EXPECT_EQ(std::vector<T_Colonna>(s.colonne.begin(), s.colonne.end()), prima);
}

TEST(FormGeneraDaPicchetto, ToAFileWithConditions) {
    TRegistroMessaggi messaggi;
    SistemaFinto s;
    s.test = [](const T_Colonna& c) { return c[0] > 3; };
    TFormGeneraDaPicchetto f(s);
    f.show();
    f.SpinPicch->setValue(2);
    f.RadioCasPich->setChecked(true);
    f.CheckCond->setChecked(true);
    f.RadioFile->setChecked(true);
    EXPECT_TRUE(f.EditDest->isEnabled());
    const QString nome = testsupport::NuovaCartella() + "/Generate.Cmb";
    f.EditDest->setText(nome);
    f.SpinNumCol->setValue(25);
    QTest::mouseClick(f.BtnGenera, Qt::LeftButton);
    ASSERT_EQ(messaggi.Testi().size(), 1);
    EXPECT_EQ(messaggi.Testi()[0],
              "Generazione completata. Le combinazioni sono state salvate nel file Generate.Cmb");
    T_GestoreListaColonne letta;
    ASSERT_TRUE(letta.CaricaDaFileFN(nome));
    EXPECT_EQ(letta.NumeroDiColonne(), 25);
    for (const T_Colonna& c : letta) EXPECT_GT(c[0], 3);
    EXPECT_TRUE(s.colonne.Vuota());

    // A file that cannot be written: the message, the columns stay in the window.
    f.EditDest->setText(testsupport::NuovaCartella() + "/manca/x.Cmb");
    QTest::mouseClick(f.BtnGenera, Qt::LeftButton);
    EXPECT_EQ(messaggi.Testi().back(), "Impossibile salvare il file di combinazioni");
    EXPECT_EQ(f.Generatore().Cbuone.NumeroDiColonne(), 25);
}

TEST(FormGeneraDaPicchetto, InterrompiStopsAHugeRun) {
    TRegistroMessaggi messaggi;
    SistemaFinto s;
    TFormGeneraDaPicchetto f(s);
    f.IntervalloPompaMs = 0;
    f.show();
    f.SpinPicch->setValue(2);
    f.RadioCasPich->setChecked(true);
    f.SpinNumCol->setValue(99999999);
    QTimer::singleShot(50, f.BtnInterrompi, [&] { QTest::mouseClick(f.BtnInterrompi, Qt::LeftButton); });
    QTest::mouseClick(f.BtnGenera, Qt::LeftButton);
    EXPECT_TRUE(f.BtnGenera->isEnabled());
    EXPECT_FALSE(f.BtnInterrompi->isEnabled());
    EXPECT_TRUE(s.colonne.Vuota());  // a cancelled run changes nothing
    EXPECT_LT(f.Generatore().Cbuone.NumeroDiColonne(), 99999999);
    EXPECT_TRUE(messaggi.Testi().isEmpty());
}
