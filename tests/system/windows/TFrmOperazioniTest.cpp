/*
 * Drives the window that combines two column files, through its own controls. The operation chosen
 * in the combo box decides the captions and whether a second source is asked for; the run button
 * then reads the sources, writes the destination and reports through the message register, which
 * the tests read back. The inputs are generated so that one file is a prefix of the other, which
 * makes the expected results easy to derive. The last test stops a run from inside its own event
 * processing.
 */
#include "system/windows/TFrmOperazioni.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/TRegistroMessaggi.h"
#include "support/TestSupport.h"

namespace {
// Columns 1 2 3 4 5 x with x = 6, 7, ... 85, then again from 6.
QByteArray Colonne(int n) {
    QByteArray b;
    // Each column takes 8 bytes, the last two zero. The sixth number is 6 for i = 0, 85 for i = 79
    // and 6 again for i = 80, so up to 80 columns are all different and a shorter list is the
    // start of a longer one.
    for (int i = 0; i < n; ++i) {
        const T_Colonna c{1, 2, 3, 4, 5, uint8_t(6 + i % 80), 0, 0};
        b.append(reinterpret_cast<const char*>(c.data()), 8);
    }
    return b;
}
}  // namespace

TEST(TFrmOperazioni, EtichetteSecondoLOperazione) {
    TFrmOperazioni f;
    f.show();
    struct Caso {
        int op;
        const char* primo;
        const char* secondo;
    };
    const Caso casi[] = {{0, "Primo file", "Secondo file"},
                         {2, "Primo file", "Secondo file"},
                         {3, "Primo iniziale", "File da sottrarre"},
                         {5, "File del ridotto", "File delle combinazioni da coprire"}};
    for (const Caso& c : casi) {
        f.ComboOP->setCurrentIndex(c.op);
        EXPECT_EQ(f.LabelS1->text(), c.primo);
        EXPECT_EQ(f.LabelS2->text(), c.secondo);
        EXPECT_TRUE(f.Source2->isVisible());
        EXPECT_TRUE(f.BtnCerca2->isVisible());
    }
    f.ComboOP->setCurrentIndex(7);
    EXPECT_EQ(f.LabelS1->text(), "File da disordinare");
    EXPECT_FALSE(f.LabelS2->isVisible());
    EXPECT_FALSE(f.Source2->isVisible());
    EXPECT_FALSE(f.BtnCerca2->isVisible());
    f.ComboOP->setCurrentIndex(1);
    EXPECT_TRUE(f.Source2->isVisible());
    EXPECT_EQ(f.ComboOP->count(), 8);
    EXPECT_EQ(f.ComboOP->itemText(1), "AND (cmb. in comune)");
    EXPECT_EQ(f.Dest->text(), "FileOutput.cmb");
    EXPECT_EQ(f.property("ContestoAiuto").toInt(), 92);
}

TEST(TFrmOperazioni, EseguiConNomiCompletati) {
    TRegistroMessaggi r;
    const QString cartella = CartellaCombinazioni();
    QDir().mkpath(cartella);
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/a.Cmb", Colonne(30)));
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/b.Cmb", Colonne(50)));
    // Removed first, so that the file read back below can only come from this run.
    QFile::remove(cartella + "/FileOutput.cmb");
    TFrmOperazioni f;
    f.show();
    f.Source1->setText("a");  // folder and extension completed
    f.Source2->setText(cartella + "/b.Cmb");
    f.ComboOP->setCurrentIndex(0);
    QTest::mouseClick(f.BtnEsegui, Qt::LeftButton);
    // The 30 columns of a.Cmb are the first 30 of b.Cmb, so joining the two files leaves 50
    // columns and not 80.
    EXPECT_EQ(r.Testi(), QStringList{"Combinazioni Ottenute : 50"});
    EXPECT_EQ(f.Gauge1->value(), 100);
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/FileOutput.cmb"), Colonne(50));

    // A file minus itself leaves no column, and then the message says that no file was created.
    f.ComboOP->setCurrentIndex(3);
    f.Source2->setText("a");
    QTest::mouseClick(f.BtnEsegui, Qt::LeftButton);
    EXPECT_EQ(r.Testi().last(), "Combinazioni Ottenute : 0  Nessun File Creato");

    f.Source1->setText("manca");
    QTest::mouseClick(f.BtnEsegui, Qt::LeftButton);
    EXPECT_EQ(r.Testi().last(), "Impossibile effettuare le operazioni sui Files");
    EXPECT_EQ(r.Messaggi.last().Tipo, mtErrore);

    f.ComboOP->setCurrentIndex(7);
    f.Source1->setText("b");
    f.Dest->setText("mescolato");
    QTest::mouseClick(f.BtnEsegui, Qt::LeftButton);
    EXPECT_EQ(r.Testi().last(), "Elaborazione Terminata.");
    // Only the size is compared, 50 columns of 8 bytes, because this operation changes their
    // order.
    EXPECT_EQ(testsupport::LeggiFile(cartella + "/mescolato.Cmb").size(), 50 * 8);
}

TEST(TFrmOperazioni, InterrompiNonScriveNulla) {
    TRegistroMessaggi r;
    const QString dir = testsupport::NuovaCartella();
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/a.Cmb", Colonne(10)));
    ASSERT_TRUE(testsupport::ScriviFile(dir + "/b.Cmb", Colonne(20000)));
    TFrmOperazioni f;
    f.show();
    f.IntervalloPompaMs = 0;
    f.Source1->setText(dir + "/a.Cmb");
    f.Source2->setText(dir + "/b.Cmb");
    f.Dest->setText(dir + "/o.Cmb");
    bool attivo = false;
    // Queued before the click, the timer can fire only when the running operation processes
    // events. Finding the stop button enabled and the run button disabled proves that the click
    // lands in the middle of the run.
    QTimer::singleShot(0, &f, [&] {
        attivo = f.BtnInterrompi->isEnabled() && !f.BtnEsegui->isEnabled();
        QTest::mouseClick(f.BtnInterrompi, Qt::LeftButton);
    });
    QTest::mouseClick(f.BtnEsegui, Qt::LeftButton);
    EXPECT_TRUE(attivo);
    EXPECT_TRUE(f.Cancelled);
    EXPECT_TRUE(r.Messaggi.isEmpty());
    EXPECT_EQ(f.Gauge1->value(), 0);
    EXPECT_FALSE(QFile::exists(dir + "/o.Cmb"));
    EXPECT_FALSE(f.BtnInterrompi->isEnabled());
}
