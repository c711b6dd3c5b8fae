#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/TConfigurazione.h"
#include "core/TGestorePicchetti.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "system/GeneratoreCasuale.h"
#include "system/GestoriGlobali.h"
#include "system/SchedineAutomatiche.h"
#include "system/ServiziStampa.h"
#include "system/T_Sistema.h"
#include "system/windows/TFormGeneraSchedine.h"
#include "support/DialogoFile.h"
#include "support/TestSupport.h"

#include "ServiziFinti.h"

namespace {
class FinestraSchedineAutomatiche : public testing::Test {
protected:
    // Collects the messages the program shows and supplies the answers queued with Rispondi, so no
    // box waits for a user.
    TRegistroMessaggi messaggi;
    // Must stay alive while it is installed; TearDown puts the previous services back before this
    // member is destroyed.
    TServiziFinti servizi;
    IServiziStampa* prima = nullptr;
    std::function<uint32_t()> semePrima;
    // The managers come before the current system, and both before any window. The constant seed
    // 77 makes random choices repeatable, and the formats start from their defaults because they
    // live outside the window.
    void SetUp() override {
        ASSERT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
        prima = ImpostaServiziStampa(&servizi);
        semePrima = ImpostaSorgenteSeme([] { return 77u; });
        FormatiSchedineAutomatiche() = TFormatiSchedine{};
        ConfigurazioneProgramma->TipoSchedina = 5;
        ConfigurazioneProgramma->TaraturaSchedine.ColPerSched = 5;
    }
    // Undoes SetUp in reverse order. NumeriPerColonna is put back to 6 because generating format
    // 20 in memory leaves it at 7.
    void TearDown() override {
        ImpostaSorgenteSeme(semePrima);
        ImpostaServiziStampa(prima);
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
        NumeriPerColonna = 6;
    }
};
}  // namespace

// The default fixed format is 4, with a cost of 4.0, and one click on Piu[0] moves it to 5. Memory
// and transmission are then enabled, but choosing the random mode or the second page disables
// memory again.
TEST_F(FinestraSchedineAutomatiche, FormatsCostsAndTheButtonsThatNeedOneLength) {
    TFormGeneraSchedine f;
    EXPECT_TRUE(f.Radio5c->isChecked());
    EXPECT_EQ(f.CostoFisso->text(), " " + FormattaImporto(4.0));
    EXPECT_EQ(f.CostoMin->text(), " " + FormattaImporto(1.0));
    EXPECT_EQ(f.CostoMax->text(), " " + FormattaImporto(9.0));
    EXPECT_FALSE(f.GeneraMem->isEnabled());
    EXPECT_FALSE(f.GeneraFile->isEnabled());
    EXPECT_FALSE(f.BtnTrasmetti->isEnabled());
    EXPECT_TRUE(f.GeneraStampa->isEnabled());
    f.Piu[0]->click();  // format 5
    EXPECT_TRUE(f.GeneraMem->isEnabled());
    EXPECT_TRUE(f.BtnTrasmetti->isEnabled());
    f.RadioCas->setChecked(true);
    EXPECT_FALSE(f.GeneraMem->isEnabled());
    f.RadioFisso->setChecked(true);
    f.Pagine->setCurrentIndex(1);
    EXPECT_FALSE(f.GeneraMem->isEnabled());
    f.Pagine->setCurrentIndex(0);
    // The indexes stop at the last defined format.
    for (int i = 0; i < 40; ++i) f.Piu[0]->click();
    EXPECT_EQ(FormatiSchedineAutomatiche().FormatoFisso, 24);
    // Switching to two-column slips starts again from format 1 instead of keeping 24, which is
    // beyond that list's last format, 8.
    f.Radio2C->click();
    EXPECT_EQ(FormatiSchedineAutomatiche().FormatoFisso, 1);
    for (int i = 0; i < 40; ++i) f.Piu[0]->click();
    EXPECT_EQ(FormatiSchedineAutomatiche().FormatoFisso, 8);
    EXPECT_EQ(f.RadioPicch->isEnabled(), GestorePicchetti->Conteggio() > 0);
    // The store is emptied before a second window is built, so that its constructor meets the
    // empty case.
    GestorePicchetti->Picchetti.clear();
    TFormGeneraSchedine senza;
    EXPECT_FALSE(senza.RadioPicch->isEnabled());  // no picchetti
}

TEST_F(FinestraSchedineAutomatiche, BasesAndVariantsStayWithinNinetyAndOneToggleStays) {
    TFormGeneraSchedine f;
    // A fixed B-button leaves the cost mode as it is and is the only one down.
    f.Speed[0]->click();
    EXPECT_TRUE(f.RadioFissoBVS->isChecked());
    EXPECT_EQ(f.GetBasiFisso(), 1);
    EXPECT_FALSE(f.Speed[2]->isChecked());
    f.Speed[2]->click();
    // Bases and variants together may not pass 90: with 85 bases a request for 10 variants is cut
    // to 90 - 85 = 5.
    f.SpinBase->setValue(85);
    f.SpinVar->setValue(10);
    EXPECT_EQ(f.SpinVar->value(), 5);
    // Releasing the buttons one after another must fail on the last one still down, so the count
    // below ends at 1, not 0.
    for (auto* b : f.SpeedC) b->setChecked(false);
    EXPECT_TRUE(f.SpeedC[4]->isChecked() || f.SpeedC[2]->isChecked());
    int giu = 0;
    for (auto* b : f.SpeedC) giu += b->isChecked();
    EXPECT_EQ(giu, 1);
}

TEST_F(FinestraSchedineAutomatiche, RandomBaseCountsAlternateAndEachPrintedPlayIsRecorded) {
    TFormGeneraSchedine f;
    f.Pagine->setCurrentIndex(1);
    f.RadioCasualeBVS->setChecked(true);
    f.SpeedC[0]->setChecked(true);
    f.SpeedC[3]->setChecked(true);
    // Released after two others are down, since the last button down cannot be released. The
    // counts left are 1 (index 0) and 4 (index 3).
    f.SpeedC[2]->setChecked(false);
    f.NumSc->setValue(4);
    ASSERT_TRUE(f.GeneraEStampa());
    // Base-and-variant plays are printed one at a time, so four plays give four print calls. The
    // ordinary slips of the next test share a single call.
    ASSERT_EQ(servizi.stampe.size(), 4u);
    std::vector<int> basi;
    for (const auto& s : servizi.stampe) {
        basi.push_back(s.numeroBasi);
        EXPECT_TRUE(s.bv);
        EXPECT_EQ(s.cps, 2);
        EXPECT_EQ(s.tipo, 3);
    }
    EXPECT_EQ(basi, (std::vector<int>{1, 4, 1, 4}));
    EXPECT_EQ(servizi.bvs, basi);
    // The prints went out with type 3 and two columns per slip; the user's own settings must be
    // back afterwards.
    EXPECT_EQ(ConfigurazioneProgramma->TipoSchedina, 5);
    EXPECT_EQ(ConfigurazioneProgramma->TaraturaSchedine.ColPerSched, 5);
}

TEST_F(FinestraSchedineAutomatiche, PrintedSlipsReachThePlaysFileAndAFailedPrintNone) {
    {
        TFormGeneraSchedine f;
        f.NumSc->setValue(3);
        ASSERT_TRUE(f.GeneraEStampa());
        ASSERT_EQ(servizi.stampe.size(), 1u);
        const auto& s = servizi.stampe[0];
        // Three slips of five panels make 15 columns. Format 4 fills four panels, so index 4 is
        // the empty fifth panel of the first slip.
        EXPECT_EQ(s.colonne.size(), 15u);
        EXPECT_TRUE(ColonnaVuota(s.colonne[4]));  // format 4: the fifth panel empty
        EXPECT_TRUE(s.singole);
        EXPECT_TRUE(s.grande);
        EXPECT_EQ(s.cps, 5);
        EXPECT_EQ(servizi.schedine.size(), 3u);
    }
    // Checked after the inner block, when the window has been destroyed, so a save made on closing
    // counts too.
    EXPECT_GE(servizi.salvataggi, 1);
    servizi.esito = false;
    {
        TFormGeneraSchedine f;
        f.Pagine->setCurrentIndex(1);
        f.NumSc->setValue(3);
        EXPECT_FALSE(f.GeneraEStampa());
    }
    // One call from the first window plus one failed attempt makes 2. Had the run gone on, the
    // three plays would have brought it to 4.
    EXPECT_EQ(servizi.stampe.size(), 2u);  // the failed print stopped the run
    EXPECT_TRUE(servizi.bvs.empty());
    servizi.esito = true;
    // With printing working again but the confirmation refused, the count must stay at 2: nothing
    // is sent.
    servizi.conferma = false;
    {
        TFormGeneraSchedine f;
        EXPECT_FALSE(f.GeneraEStampa());
    }
    EXPECT_EQ(servizi.stampe.size(), 2u);
    EXPECT_EQ(ConfigurazioneProgramma->TipoSchedina, 5);
}

TEST_F(FinestraSchedineAutomatiche, FormatTwentyInMemorySetsLengthSeven) {
    TFormGeneraSchedine f;
    // Set behind the window's back, so that one click steps from 19 to 20 without clicking through
    // the formats before it.
    FormatiSchedineAutomatiche().FormatoFisso = 19;
    f.Piu[0]->click();
    ASSERT_TRUE(f.GeneraMem->isEnabled());
    ASSERT_TRUE(f.GeneraInMemoria());
    // The length change must show in three places: the columns themselves, the global default and
    // the message telling the user.
    EXPECT_EQ(SistemaCorrente->Colonne->NumeroDiColonne(), 25);
    EXPECT_EQ(LunghezzaColonna(SistemaCorrente->Colonne->First()), 7);
    EXPECT_EQ(NumeriPerColonna, 7);
    EXPECT_EQ(messaggi.Testi(),
              QStringList{QString::fromUtf8(
                  "La lunghezza predefinita della combinazione verrà adatta alle combinazioni generate.")});
}

TEST_F(FinestraSchedineAutomatiche, TerminalGetsTheColumns) {
    TFormGeneraSchedine f;
    f.Piu[0]->click();
    ASSERT_TRUE(f.TrasmettiOstrane());
    // The 25 columns must go out in one sending.
    EXPECT_EQ(servizi.invii, 1);
    EXPECT_EQ(servizi.colonneInviate, 25);
}

// "Genera su File" onto an existing file asks its own question; No writes nothing.
TEST_F(FinestraSchedineAutomatiche, GenerateOnFileAsksBeforeOverwriting) {
    const QString file = testsupport::NuovaCartella() + "/x.Cmb";
    ASSERT_TRUE(testsupport::ScriviFile(file, "vecchio"));
    TFormGeneraSchedine f;
    f.Piu[0]->click();
    messaggi.Rispondi(mrNo);
    bool scelto = false;
    // The answer and the file choice are both prepared before the click, because the dialogs open
    // inside it and the test regains control after they close.
    ScegliNelProssimoDialogo(file, &scelto);
    f.GeneraFile->click();
    // Proves the file dialog really appeared; otherwise the untouched file below would prove
    // nothing.
    EXPECT_TRUE(scelto);
    EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8("Il File è già Presente su Disco. Vuoi Sovrascriverlo")});
    EXPECT_EQ(testsupport::LeggiFile(file), "vecchio");
}
