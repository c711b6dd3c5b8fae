// The general settings and the about box: the slip kind, the cost, the
// password through a keyring kept in memory, the refusals that change nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/CartelleDati.h"
#include "core/PrimoAvvio.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "platform/TPortachiavi.h"
#include "support/TestSupport.h"
#include "ui/TFormAbout.h"
#include "ui/TFrmImpostazioni.h"

namespace {
// Each test starts with its own keyring, message log and settings object, and with no ini on disk.
// The order of the fields matters: portachiavi comes before c because c is given its address and
// must be destroyed first, and the old ini is read while the fields are built, before SetUp
// deletes it.
class ImpostazioniGenerali : public ::testing::Test {
protected:
    TPortachiaviMemoria portachiavi;
    TRegistroMessaggi messaggi;
    std::unique_ptr<TConfigurazione> c = std::make_unique<TConfigurazione>(&portachiavi);
    QString ini() const { return TConfigurazione::NomeFileIni(CartellaDatiApplicazione()); }
    // The shared ini as it was: a cost saved by "OK" would price a later
    // test's columns.
    const bool iniPrima = QFile::exists(ini());
    // Read together with iniPrima, since the bytes alone could not tell an empty ini from a
    // missing one.
    const QByteArray datiIni = testsupport::LeggiFile(ini());
    void SetUp() override {
        InstallaSfondoPredefinito();
        QFile::remove(ini());
    }
    // Runs after a failed assertion too, so an ini written by "OK" does not outlive its test.
    void TearDown() override {
        if (iniPrima)
            EXPECT_TRUE(testsupport::ScriviFile(ini(), datiIni));
        else
            QFile::remove(ini());
    }
};
}  // namespace

// The click moves the kind by two and keeps its place in the pair: 4 becomes 6 and 6 becomes 4, 3
// becomes 5 and 5 becomes 3. Kind 1 belongs to neither pair and becomes 5.
TEST_F(ImpostazioniGenerali, TipoDiSchedinaEColonnePerSchedina) {
    struct Caso { int prima; bool cinque; int dopo; int colonne; };
    const Caso casi[] = {{4, true, 6, 5}, {5, false, 3, 2}, {3, true, 5, 5}, {6, false, 4, 2}, {1, true, 5, 5}};
    // The settings object is shared by the rows. The expected columns alternate 5, 2, 5, 2, 5, so
    // a value left by the row before cannot pass.
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.prima);
        c->TipoSchedina = k.prima;
        TFrmImpostazioni f(nullptr, c.get());
        f.show();
        EXPECT_EQ(f.Radio2CSS->isChecked(), k.prima == 3 || k.prima == 4);
        // With kind 1 both checks expect false: the dialog opens with neither button chosen.
        EXPECT_EQ(f.Radio5C->isChecked(), k.prima >= 5);
        (k.cinque ? f.Radio5C : f.Radio2CSS)->click();
        f.BtnOK->click();
        EXPECT_EQ(c->TipoSchedina, k.dopo);
        EXPECT_EQ(c->TaraturaSchedine.ColPerSched, k.colonne);
    }
    EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();
}

// The field shows 1.2345 as 1.23. Cancel leaves the stored value whole, while "OK" stores what the
// field shows, even if nobody edited it.
TEST_F(ImpostazioniGenerali, CostoArrotondatoSoloDopoOK) {
    c->CostoColonna = 1.2345;
    // Set beforehand so that the false expected at the end has to be a change.
    c->Internet.UsaProxy = true;
    {
        TFrmImpostazioni f(nullptr, c.get());
        f.show();
        EXPECT_DOUBLE_EQ(f.Spincosto->value(), 1.23);
        f.BtnAnnulla->click();
    }
    EXPECT_DOUBLE_EQ(c->CostoColonna, 1.2345);
    TFrmImpostazioni f(nullptr, c.get());
    f.show();
    f.BtnOK->click();
    EXPECT_DOUBLE_EQ(c->CostoColonna, 1.23);
    EXPECT_FALSE(c->Internet.UsaProxy);  // "OK" always turns the proxy off
}

// Follows the password from the dialog to the keyring, then back through a second settings object
// into a new dialog.
TEST_F(ImpostazioniGenerali, PasswordNelPortachiaviMaiNelFile) {
    {
        TFrmImpostazioni f(nullptr, c.get());
        f.show();
        EXPECT_EQ(f.EditPassword->echoMode(), QLineEdit::Password);
        f.ApriPaginaInternet();
        EXPECT_EQ(f.Pagine->tabText(f.Pagine->currentIndex()), "Internet");
        f.EditCodice->setText("cliente42");
        f.EditPassword->setText("s3gr3ta é");
        f.BtnOK->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // Looks for the plain ASCII part only, so the result does not depend on how the accented
    // letter would be encoded.
    EXPECT_FALSE(testsupport::LeggiFile(ini()).contains("s3gr3ta"));
    // A restart: a new settings object reads the same keyring.
    TConfigurazione riletta(&portachiavi);
    ASSERT_TRUE(riletta.Carica());
    EXPECT_EQ(riletta.Internet.NomeUtente, "cliente42");
    EXPECT_EQ(riletta.Internet.Password, QString::fromUtf8("s3gr3ta é"));
    TFrmImpostazioni f(nullptr, &riletta);
    f.show();
    EXPECT_EQ(f.EditPassword->text(), QString::fromUtf8("s3gr3ta é"));
}

// With no keyring the password lives only in the settings object. The third row is the first with
// text and gets the warning; the fourth and fifth stay silent, even though the password changes to
// "altra".
TEST_F(ImpostazioniGenerali, SenzaPortachiaviLaPasswordDuraLaSessione) {
    portachiavi.Disponibile = false;
    // Each "OK" in turn: the warning only when there is a password to keep, once per run.
    struct Caso { const char* password; bool avviso; };
    const Caso casi[] = {{"", false}, {"", false}, {"segreta", true}, {"segreta", false}, {"altra", false}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.password);
        // Emptied so that each row sees only its own messages. The dialog is new in every row too,
        // so the memory of the warning already given is kept elsewhere.
        messaggi.Messaggi.clear();
        TFrmImpostazioni f(nullptr, c.get());
        f.show();
        f.EditPassword->setText(QString::fromLatin1(k.password));
        f.BtnOK->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(messaggi.Testi(),
                  k.avviso ? QStringList{QString::fromUtf8(MessaggioPasswordSoloSessione)} : QStringList());
        EXPECT_EQ(c->Internet.Password, QString::fromLatin1(k.password));
    }
    EXPECT_FALSE(testsupport::LeggiFile(ini()).contains("segreta"));
    EXPECT_FALSE(testsupport::LeggiFile(ini()).contains("altra"));
}

// Each row mixes valid edits with one bad field. The refusal must come before anything is stored,
// or the valid edits would show up in the settings.
TEST_F(ImpostazioniGenerali, RifiutiCheNonCambianoNulla) {
    c->CostoColonna = 2.0;
    struct Caso { const char* nome; const char* porta; bool sfondoMancante; const char* messaggio; };
    const Caso casi[] = {
        {"porta non intera", "80a", false, MessaggioPortaProxy},
        {"sfondo mancante", "80", true, MessaggioSfondoMancante},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        messaggi.Messaggi.clear();
        TFrmImpostazioni f(nullptr, c.get());
        f.show();
        f.Spincosto->setValue(3.5);
        // Set to the opposite of the stored value, so a partly applied "OK" would flip it.
        f.CheckValcomp->setChecked(!c->ValutazioneCompletaCnd);
        f.EditProxyPort->setText(QString::fromLatin1(k.porta));
        // The folder is new and the file is never created in it, so the path cannot exist.
        if (k.sfondoMancante) f.EditSfondo->setText(testsupport::NuovaCartella() + "/manca.bmp");
        const bool valutazione = c->ValutazioneCompletaCnd;
        f.BtnOK->click();
        EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(k.messaggio)});
        // A refused "OK" leaves the dialog open with the entries still there to correct.
        EXPECT_TRUE(f.isVisible());
        EXPECT_DOUBLE_EQ(c->CostoColonna, 2.0);
        EXPECT_EQ(c->ValutazioneCompletaCnd, valutazione);
        // SetUp removed the ini, so finding one here would mean the refused "OK" had saved.
        EXPECT_FALSE(QFile::exists(ini()));
    }
}

TEST(About, VersioneELinux) {
    TFormAbout f;
    EXPECT_EQ(f.size(), QSize(514, 324));
    EXPECT_TRUE(f.LabelVer->text().startsWith("Versione " + VersioneProgramma()));
    EXPECT_TRUE(f.LabelVer->text().contains("Linux"));
    EXPECT_FALSE(f.ImageIntro->pixmap().isNull());
    f.show();
    f.BtnOk->click();
    // A dialog's result starts as Rejected, so this shows that the button accepts and does not
    // merely close.
    EXPECT_EQ(f.result(), QDialog::Accepted);
}
