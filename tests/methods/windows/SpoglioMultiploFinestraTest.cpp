// The multiple back-test window: nothing selected, a negative yield in red.
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "../SupportoMetodi.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "methods/TMetodo.h"
#include "methods/windows/TFormSpoglioMultiploMetodiSE.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"
#include "support/Elemento.h"

// The date lists hold the draws only, not the empty places before them; the
// run gets archive indexes.
TEST(SpoglioMultiploFinestra, DateSoloDelleEstrazioni) {
    TArchivioMetodi amb;
    // With 30 empty places in front, list position and archive index differ by 30: position 0 is
    // archive index 30, position 49 is index 79.
    amb.AggiungiVuote(30);
    amb.Riempi(50);
    TCartellaMetodi cm(testsupport::NuovaCartella());
    TFormSpoglioMultiploMetodiSE f;
    f.show();
    ASSERT_EQ(f.DataIniziale->count(), 50);
    EXPECT_EQ(f.DataIniziale->itemText(0), "04/01/2020");
    EXPECT_EQ(f.DataIniziale->currentIndex(), 0);
    EXPECT_EQ(f.DataFinale->currentIndex(), 49);
    // The item data carries the archive index, so code that needs the draw must read currentData,
    // not currentIndex: 0 + 30 = 30 here, 49 + 30 = 79 below.
    EXPECT_EQ(f.DataIniziale->currentData().toInt(), 30);
    EXPECT_EQ(f.DataFinale->currentData().toInt(), 79);
    f.close();
}

// Two runs on one window: first with no row selected, then with the one saved method, which loses
// its whole stake.
TEST(SpoglioMultiploFinestra, NessunaSelezioneERendimentoNegativo) {
    // Amounts in the user's (Italian) format.
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // The default locale belongs to the whole process, and a failed ASSERT returns early, so a
    // guard puts it back on every way out.
    const auto ripristina = qScopeGuard([&] { QLocale::setDefault(prima); });
    TArchivioMetodi amb;
    amb.Riempi(200);
    TCartellaMetodi cm(testsupport::NuovaCartella());
    const QString& cartella = cm.cartella;
    TMetodo m;
    m.EspressioniSemplici[1] = "E1";
    TGiocataMetodo& g = m.Gioco.Giocate[0]->Giocata(1);
    g.Numeri[0] = 1;
    g.Combinazioni = 2;
    // The file has to exist before the window is made, since the test never asks for the folder to
    // be read again.
    ASSERT_TRUE(m.Salva(cartella + "/uno.mse"));
    {
        TFormSpoglioMultiploMetodiSE f;
        f.show();
        // Of 200 draws the last 104 are preselected, 96 to 199 with both ends included; with the
        // 50 draws of the test above the start stays at 0.
        EXPECT_EQ(f.DataIniziale->currentIndex(), 96);
        EXPECT_EQ(f.DataFinale->currentIndex(), 199);
        ASSERT_EQ(f.ModelloMetodi->rowCount(), 1);
        // Nothing is selected, yet the run ends normally: no row for a method, but still one total
        // row, filled with zeros.
        f.Elabora();
        EXPECT_EQ(f.LabelMetodo->text(), "Completato");
        EXPECT_EQ(f.ModelloRendimenti->rowCount(), 0);
        ASSERT_EQ(f.ModelloTotale->rowCount(), 1);
        EXPECT_EQ(Esiste(f.ModelloTotale->item(0, 0))->text(), QString::fromUtf8("€ 0,00"));
        EXPECT_EQ(Esiste(f.ModelloTotale->item(0, 3))->text(), "0");

        f.GrigliaMetodi->selectAll();
        // A value above the number of selected methods; the result must still be a single row.
        f.Lavoratori = 2;
        f.Elabora();
        ASSERT_EQ(f.ModelloRendimenti->rowCount(), 1);
        // The name is shown without its folder and without ".mse".
        EXPECT_EQ(Esiste(f.ModelloRendimenti->item(0, 0))->text(), "uno");
        EXPECT_EQ(Esiste(f.ModelloRendimenti->item(0, 4))->text(), "-100");
        EXPECT_EQ(Esiste(f.ModelloRendimenti->item(0, 3))->background().color(), QColor(Qt::red));
        // The style is asked here, not the colour, because a brush never set still reports a
        // colour (black); NoBrush proves that the cell was left unpainted.
        EXPECT_EQ(Esiste(f.ModelloRendimenti->item(0, 1))->background().style(), Qt::NoBrush);
        EXPECT_TRUE(Esiste(f.ModelloRendimenti->item(0, 3))->text().startsWith(QString::fromUtf8("-€ ")));
        EXPECT_EQ(f.Pagine->currentIndex(), 1);
        EXPECT_EQ(f.SpoglioMetodo->EspressioniSemplici[1], "E1");
    }
}

// The wins' report fits its dates, names and numbers, grouped or not, open or closed.
TEST(SpoglioMultiploFinestra, VinciteSenzaTestiTagliati) {
    TArchivioMetodi amb;
    amb.Riempi(20);
    TRegistroMessaggi messaggi;  // an empty folder of methods is said
    TFormSpoglioMultiploMetodiSE f;
    f.resize(820, 600);
    f.show();
    for (int i = 0; i < 3; ++i) {
        QList<QStandardItem*> riga;
        for (const QString& t : {QStringLiteral("18/06/2005"), QStringLiteral("metodi/ambi e terni del sabato"),
                                 QStringLiteral("15/06/2005"), QString::number(i + 1),
                                 QStringLiteral("12 23 34 45 56 67 78 89"), QString::fromUtf8("10º c.")})
            riga << new QStandardItem(t);
        // The model takes ownership of the items, so nothing here deletes them. Rows go in
        // directly, without a run, to have texts of known length.
        f.ModelloVincitePiatto->appendRow(riga);
    }
    // The page a run switches to by itself, chosen by hand because no run is made here.
    f.Pagine->setCurrentIndex(1);
    for (int gruppo : {0, 1, 4, 6})
        for (bool aperti : {false, true}) {
            SCOPED_TRACE(testing::Message() << gruppo << aperti);
            f.RaggruppaPer->setCurrentIndex(gruppo);
            f.CheckDatiEspansi->setChecked(aperti);
            f.Raggruppa();
            // The helper gives back the texts that are cut, so an empty answer means that all of
            // them fit.
            EXPECT_EQ(testsupport::TestiTagliati(f), "");
        }
}
