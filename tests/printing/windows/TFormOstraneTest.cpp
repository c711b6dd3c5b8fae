/*
 * Drives the transmission window with simulated clicks and checks what comes out of it: messages,
 * the text file given to the library, spool documents and saved settings. The fixture makes the
 * program's global configuration point at its own object and puts a stub library in it; the stub
 * writes what it was called with to a log whose path travels in an environment variable. A test
 * gets a filled window from Finestra, clicks the send button, then reads Log, the message register
 * and Inviato. Configuration and stub variables have to be set before the click.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "printing/TOstraneDocument.h"
#include "printing/windows/TFormOstrane.h"
#include "support/TestSupport.h"
#include "support/StatoGlobale.h"

namespace {
// The numbers step by ten, so Col(1) gives 1, 11, 21, 31, 41, 51 and Col(1, 7) goes on to 61.
// Places past n keep the zero from c{}.
T_Colonna Col(int primo, int n = 6) {
    T_Colonna c{};
    for (int i = 0; i < n; ++i) c[size_t(i)] = uint8_t(primo + i * 10);
    return c;
}

class Trasmissione : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so standing first lets this one outlive the others.
    const testsupport::StatoGlobale stato;  // put back last
    // Read before the test shows a window, because a shown window changes the global; the first
    // test compares the two again after closing.
    const int lunghezza = NumeriPerColonna;
    TRegistroMessaggi messaggi;
    TConfigurazione configurazione;
    QString log;

    void SetUp() override {
        // The global points into the fixture, so it is valid only until TearDown clears it. The
        // windows are locals of the tests and are gone by then.
        ConfigurazioneProgramma = &configurazione;
        // The slip counts below rest on this: 11 columns at 5 a slip make slips of 5, 5 and 1.
        configurazione.TaraturaSchedine.ColPerSched = 5;
        configurazione.Ostrane.Libreria = QStringLiteral(BRIVASTO_STUB_OSTRANE);
        configurazione.Ostrane.Spooler = testsupport::NuovaCartella() + "/OstraneSpooler";
        QDir().mkpath(CartellaCombinazioni());
        QDir().mkpath(CartellaDatiApplicazione());
        CreaCartellaSpool();
        log = testsupport::NuovaCartella() + "/log.txt";
        qputenv("OSTRANE_STUB_LOG", log.toLocal8Bit());
        // Environment variables outlast a test in the same process; without these two calls a
        // result code or step count set by one test would reach the next.
        qunsetenv("OSTRANE_STUB_CODICE");
        qunsetenv("OSTRANE_STUB_PASSI");
    }
    void TearDown() override { ConfigurazioneProgramma = nullptr; }
    // A shown window with n columns of L numbers, sending directly or through the spooler.
    std::unique_ptr<TFormOstrane> Finestra(int n, int L = 6, bool spooler = false) {
        configurazione.Ostrane.UsaSpooler = spooler;
        auto f = std::make_unique<TFormOstrane>();
        // The first number runs from 1 to 9 and starts again, so with 11 columns the last two
        // equal the first two.
        for (int i = 0; i < n; ++i) f->Colonne.AggiungiColonna(Col(i % 9 + 1, L));
        f->ImpostaNomeDelSistema("Prova");
        f->show();
        return f;
    }
    QStringList Log() const { return QString::fromLocal8Bit(testsupport::LeggiFile(log)).split('\n'); }
};
}  // namespace

// The limit counts sestine, not columns. One column of 6 numbers is a single sestina and is
// refused; one column of 7 contains 7 different groups of six and is sent.
TEST_F(Trasmissione, FewerThanTwoSestineRefused) {
    auto f = Finestra(1);
    QTest::mouseClick(f->BtnTrasmetti, Qt::LeftButton);
    EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioMenoDiDue)});
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_FALSE(f->Inviato);
    f->close();
    auto sette = Finestra(1, 7);
    EXPECT_EQ(NumeriPerColonna, 7);  // the window's length while it is shown
    EXPECT_EQ(sette->NumSest->text(), "7");
    QTest::mouseClick(sette->BtnTrasmetti, Qt::LeftButton);
    EXPECT_TRUE(sette->Inviato);
    sette->close();
    EXPECT_EQ(NumeriPerColonna, lunghezza);
}

TEST_F(Trasmissione, ResultCodesMessagesAndInviato) {
    struct Caso {
        int codice;
        const char* messaggio;
        bool inviato;
    };
    // Only code 0 sets Inviato. Code 42 has no text of its own and gets the general message with
    // the number in it.
    const Caso casi[] = {
        {0, "Trasmissione effettuata con successo", true},
        {7, "Problemi di collegamento. Controllare la porta di comunicazione.", false},
        {8, "Il terminale contiene già un sistema", false},
        {13, "Trasmissione interrotta", false},
        {42, "Errore durante la trasmissione. Codice d'errore : 42", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        // The check below compares the whole list, so messages of the previous pass have to go
        // first.
        messaggi.Messaggi.clear();
        qputenv("OSTRANE_STUB_CODICE", QByteArray::number(c.codice));
        auto f = Finestra(8);
        f->ComboPorta->setCurrentIndex(2);
        QTest::mouseClick(f->BtnTrasmetti, Qt::LeftButton);
        EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(f->Inviato, c.inviato);
        const QStringList righe = Log();
        // Stops the test before righe[0] to righe[3] are read from a log that is too short.
        ASSERT_GE(righe.size(), 4);
        EXPECT_EQ(righe[0], CartellaCombinazioni() + "/Ostrane.txt");
        EXPECT_EQ(righe[1], "0");
        EXPECT_EQ(righe[2], "3");  // COM 3
        // One character for each progress call: 1 tells the stub to go on, 0 to stop.
        EXPECT_EQ(righe[3], "111");
        const QString testo = QString::fromLatin1(testsupport::LeggiFile(righe[0]));
        EXPECT_TRUE(testo.contains("colonne=8\r\n"));
        EXPECT_TRUE(testo.contains("nome=Prova\r\n"));
        EXPECT_EQ(f->Gauge->value(), 100);  // the stub reported every step
        f->close();
    }
}

TEST_F(Trasmissione, NoLibraryGivesItsMessageAndNoTextFile) {
    // Three settings that give no library to load; each has to end in the same message.
    for (const QString& libreria : {QString(), QString("libSisalOstrane.so"), testsupport::CartellaHome() + "/manca.so"}) {
        SCOPED_TRACE(libreria.toStdString());
        messaggi.Messaggi.clear();
        configurazione.Ostrane.Libreria = libreria;
        // Removed in each pass, so that a file found afterwards can only come from this send.
        QFile::remove(CartellaCombinazioni() + "/Ostrane.txt");
        auto f = Finestra(3);
        QTest::mouseClick(f->BtnTrasmetti, Qt::LeftButton);
        EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioLinkMancante)});
        EXPECT_FALSE(QFile::exists(CartellaCombinazioni() + "/Ostrane.txt"));
        EXPECT_FALSE(f->Inviato);
        f->close();
    }
}

TEST_F(Trasmissione, SendIsNotReentrantAndChiudiStopsIt) {
    qputenv("OSTRANE_STUB_PASSI", "4");
    auto f = Finestra(8);
    // Both start values would fail the checks below, so a timer function that never ran cannot
    // pass unnoticed.
    bool abilitato = true;
    int messaggiDurante = -1;
    // The timer fires once events are handled, which happens inside the send started by the click
    // further down. That is how this function gets to act in the middle of a transmission.
    QTimer::singleShot(0, f.get(), [&] {
        abilitato = f->BtnTrasmetti->isEnabled();
        f->Trasmetti();  // a second send while the first runs does nothing
        messaggiDurante = int(messaggi.Messaggi.size());
        f->BtnChiudi->click();
        EXPECT_TRUE(f->isVisible());  // closes only after the call returns
    });
    QTest::mouseClick(f->BtnTrasmetti, Qt::LeftButton);
    EXPECT_FALSE(abilitato);
    EXPECT_EQ(messaggiDurante, 0);
    const QStringList righe = Log();
    ASSERT_GE(righe.size(), 4);
    EXPECT_EQ(righe[3], "0000");  // the stub sees 0 from the call after Chiudi
    EXPECT_FALSE(f->isVisible());
    // The result code decides the message, not the request to stop: the stub ends with 0, so
    // success is reported. A single entry also shows that the nested Trasmetti added none.
    EXPECT_EQ(messaggi.Testi(), QStringList{"Trasmissione effettuata con successo"});
}

TEST_F(Trasmissione, SpoolerRoadLocalAndNetwork) {
    // A spooler that leaves a marker in its folder.
    const QString spooler = configurazione.Ostrane.Spooler;
    // The script writes to its working directory, so the marker appears beside it only if the
    // window starts the spooler in the spooler's own folder.
    ASSERT_TRUE(testsupport::ScriviFile(spooler, "#!/bin/sh\ntouch \"$PWD/avviato\"\n"));
    QFile::setPermissions(spooler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString marcatore = QFileInfo(spooler).path() + "/avviato";
    // Document names carry the time, so a fixed clock makes them predictable: 18:30:05 becomes
    // 18.30.05. The clock is global and is taken away again at the end of the test.
    ImpostaOrologioOstrane([] { return QDateTime(QDate(2026, 5, 2), QTime(18, 30, 5)); });

    auto f = Finestra(11, 6, true);
    EXPECT_TRUE(f->CheckRete->isEnabled());
    EXPECT_FALSE(f->Gauge->isVisible());
    f->RadioDa->setChecked(true);
    f->SpinMin->setValue(3);
    f->SpinMax->setValue(3);
    QTest::mouseClick(f->BtnTrasmetti, Qt::LeftButton);
    EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioInseritoNelloSpooler)});
    EXPECT_TRUE(f->Inviato);
    // A range of slips puts its number in brackets in the name; the whole system, sent further
    // down, has no brackets.
    const QByteArray doc = testsupport::LeggiFile(CartellaSpool() + "/Prova [003]_18.30.05");
    EXPECT_EQ(doc.size(), 304 + 14);  // slip 3 of 11 columns at 5 a slip: one column
    // The spooler is a separate process, so its marker may come some time after the click returns.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marcatore), 5000);
    f->close();

    // The network option writes to the typed folder and starts nothing.
    QFile::remove(marcatore);
    messaggi.Messaggi.clear();
    QTemporaryDir cartellaRete(QDir::tempPath() + "/reteXXXXXX");  // the box holds 50 characters
    ASSERT_LE(cartellaRete.path().size(), 50);
    const QString rete = cartellaRete.path();
    auto g = Finestra(4, 6, true);
    g->CheckRete->setChecked(true);
    EXPECT_TRUE(g->EditPercorso->isEnabled());
    g->EditPercorso->setText(rete);
    QTest::mouseClick(g->BtnTrasmetti, Qt::LeftButton);
    // 304 bytes and 14 for each of the four columns: 360.
    EXPECT_EQ(testsupport::LeggiFile(rete + "/Prova_18.30.05").size(), 304 + 4 * 14);
    // Gives a spooler started by mistake the time to leave its marker before the check that there
    // is none.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(marcatore));
    g->close();
    // The settings were written back at close.
    EXPECT_TRUE(configurazione.Ostrane.UsaRete);
    // The folder was checked to fit in 50 characters, so left(50) takes nothing off here.
    EXPECT_EQ(configurazione.Ostrane.PercorsoDiRete, rete.left(50));

    // A folder that cannot be written: the message, nothing sent.
    messaggi.Messaggi.clear();
    auto h = Finestra(4, 6, true);
    h->CheckRete->setChecked(true);
    h->EditPercorso->setText(testsupport::CartellaHome() + "/manca");
    QTest::mouseClick(h->BtnTrasmetti, Qt::LeftButton);
    EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioSpoolNonSalvato)});
    EXPECT_FALSE(h->Inviato);
    h->close();
    ImpostaOrologioOstrane({});
}

TEST_F(Trasmissione, RangeControlsAndCost) {
    configurazione.CostoColonna = 1.0;
    auto f = Finestra(11);
    // 11 columns at 5 a slip, rounded up.
    EXPECT_EQ(f->SpinMax->value(), 3);
    EXPECT_FALSE(f->SpinMin->isEnabled());
    f->RadioDa->setChecked(true);
    EXPECT_TRUE(f->SpinMin->isEnabled());
    f->SpinMax->setValue(2);
    f->SpinMin->setValue(3);  // a first slip above the last goes back to it
    EXPECT_EQ(f->SpinMin->value(), 2);
    EXPECT_FALSE(f->btSelSuperStar->isEnabled());
    f->CheckSuperStar->click();
    EXPECT_TRUE(f->btSelSuperStar->isEnabled());
    EXPECT_TRUE(f->LocalSuperStar.UsaSuperStar);
    // SuperStar adds 0.5 to the column cost of 1.0, giving 16.5. Only the start of the text is
    // compared, which leaves the decimals and their separator out of the test.
    EXPECT_TRUE(f->Costo->text().startsWith(QString::fromUtf8("€ 16")));  // 11 x 1.5
    f->close();
}
