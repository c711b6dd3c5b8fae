// The prospect window and its customisation offscreen, on a system of the
// test and the settings of the test, "PDF" as the printer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/Globali.h"
#include "core/Stampanti.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/TStampaRegistrata.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/Stampanti.h"
#include "platform/TPortachiavi.h"
#include "printing/windows/TFormPersonalizzaProspetto.h"
#include "printing/windows/TFormStampaBollette.h"
#include "printing/windows/TFormStampaProspetto.h"
#include "printing/SupportoSchedine.h"
#include "support/TestSupport.h"
#include "system/T_Sistema.h"

namespace {
// The settings and a system of the test as the program's.
struct Ambiente {
    TPortachiaviMemoria chiavi;
    TConfigurazione conf{&chiavi, [] { return QStringList{NomeStampantePdf}; }};
    TConfigurazione* primaConf = ConfigurazioneProgramma;
    T_Sistema sistema;
    T_Sistema* primoSistema = SistemaCorrente;
    QString primoPdf = FileStampaPdf();
    TRegistroMessaggi messaggi;
    Ambiente() {
        ConfigurazioneProgramma = &conf;
        SistemaCorrente = &sistema;
        EXPECT_TRUE(SelezionaStampante(NomeStampantePdf));
        ImpostaFileStampaPdf(testsupport::NuovaCartella() + "/prospetto.pdf");
        sistema.Concorso = 45;
        sistema.Pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8});
        for (int i = 0; i < 28; ++i) sistema.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, uint8_t(6 + i % 3)});
    }
    ~Ambiente() {
        ImpostaFileStampaPdf(primoPdf);
        SistemaCorrente = primoSistema;
        ConfigurazioneProgramma = primaConf;
    }
};

// Shows every modal window through a function of the test.
struct ModaleProva {
    explicit ModaleProva(std::function<int(QDialog&)> f) { prima = ImpostaEsecutoreModale(std::move(f)); }
    ~ModaleProva() { ImpostaEsecutoreModale(prima); }
    TEsecutoreModale prima;
};

struct Finestre {
    TFormStampaBollette bollette;
    TFormStampaProspetto f{bollette};
    std::vector<int> pagine;  // of each preview
    Finestre() {
        f.Anteprima = [this](const TStampaRegistrata& d) { pagine.push_back(d.NumeroPagine()); };
    }
};
}  // namespace

TEST(FormStampaProspetto, OpensWithTheDrawAndTheRightChoices) {
    Ambiente a;
    Finestre w;
    w.f.show();
    EXPECT_EQ(w.f.windowTitle(), "Stampa del Prospetto del Sistema");
    EXPECT_EQ(w.f.EditIniziale->text(), "0450");
    EXPECT_EQ(w.f.EditFinale->text(), "0450");
    EXPECT_EQ(w.f.ComboNumCed->currentIndex(), 1);
    EXPECT_TRUE(w.f.RadioA4->isChecked());
    EXPECT_TRUE(w.f.RadioCed->isEnabled());  // no active conditioning
    EXPECT_TRUE(w.f.CheckTab->isEnabled());
    // One participant: copies are counted.
    EXPECT_FALSE(w.f.RadioCopiaPart->isEnabled());
    EXPECT_TRUE(w.f.RadioSpec->isChecked());
    EXPECT_EQ(w.bollette.Colonne.NumeroDiColonne(), 28);
    // The page count at show gave one page; the tabulate of 28 columns adds none.
    EXPECT_EQ(w.f.SpinMax->maximum(), 1);
    EXPECT_EQ(w.f.SpinMin->value(), 1);
    w.f.RadioCedA4->click();
    EXPECT_TRUE(w.f.ComboNumCed->isEnabled());
    EXPECT_FALSE(w.f.SpinMin->isEnabled());
    EXPECT_FALSE(w.f.CheckTab->isEnabled());
    EXPECT_TRUE(w.f.CheckColore->isEnabled());
    w.f.RadioCed->click();
    EXPECT_FALSE(w.f.CheckColore->isEnabled());
    EXPECT_TRUE(w.pagine.empty());
}

TEST(FormStampaProspetto, PreviewShowsOneCopyAndSheetsHoldFourCedole) {
    Ambiente a;
    Finestre w;
    w.f.show();
    w.f.SpinCopie->setValue(3);
    ASSERT_TRUE(w.f.Stampa(TFormStampaProspetto::mAnteprima));
    ASSERT_EQ(w.pagine.size(), 1u);  // the first copy only
    EXPECT_EQ(w.f.CopieUltimaAnteprima, 1);
    // With the tabulate of many slips the page count grows; the calibration's
    // columns per slip stay as the user set them.
    a.conf.TaraturaSchedine.ColPerSched = 3;
    for (int i = 0; i < 600; ++i) a.sistema.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    w.bollette.Colonne.Copia(*a.sistema.Colonne);
    w.f.CheckTab->click();
    EXPECT_GT(w.f.SpinMax->maximum(), 1);
    EXPECT_EQ(w.f.SpinMax->value(), w.f.SpinMax->maximum());
    EXPECT_EQ(a.conf.TaraturaSchedine.ColPerSched, 3);

    w.pagine.clear();
    w.f.RadioCedA4->click();
    w.f.SpinCopie->setValue(5);
    ASSERT_TRUE(w.f.Stampa(TFormStampaProspetto::mAnteprima));
    ASSERT_EQ(w.pagine.size(), 1u);
    EXPECT_EQ(w.pagine[0], 2);
    w.f.ComboNumCed->setCurrentIndex(0);
    w.f.SpinCopie->setValue(7);
    ASSERT_TRUE(w.f.Stampa(TFormStampaProspetto::mAnteprima));
    EXPECT_EQ(w.pagine.back(), 3);
    // Printing the sheets writes the PDF; a PDF that cannot be written is told.
    ASSERT_TRUE(w.f.Stampa(TFormStampaProspetto::mStampa));
    EXPECT_GT(testsupport::LeggiFile(FileStampaPdf()).size(), 1000);
    {
        // Laid out on the writer's whole A4 page: the third column's title,
        // "Costo del sistema", 146 mm from the page's edge.
        const supporto::TRaster r = supporto::Rasterizza(FileStampaPdf());
        ASSERT_TRUE(r.Valido());
        EXPECT_NEAR(r.PrimoNeroX(5 + 0.27 * (297 - 20) / 3 + 2, 140, 150), 146.3, 0.5);
    }
    const QString blocco = testsupport::NuovaCartella() + "/blocco";
    ASSERT_TRUE(testsupport::ScriviFile(blocco, "x"));
    ImpostaFileStampaPdf(blocco + "/prospetto.pdf");
    w.f.RadioA4->click();
    EXPECT_FALSE(w.f.Stampa(TFormStampaProspetto::mStampa));
    ASSERT_FALSE(a.messaggi.Testi().isEmpty());
    EXPECT_EQ(a.messaggi.Testi().last(), "Impossibile Stampare il Prospetto del Sistema");
}

TEST(FormStampaProspetto, CancelledOrientationEndsTheSlipRun) {
    Ambiente a;
    Finestre w;
    w.f.show();
    w.f.RadioCed->click();
    w.f.SpinCopie->setValue(3);
    int domande = 0;
    w.f.ChiediOrientamento = [&] { return ++domande, false; };
    EXPECT_FALSE(w.f.Stampa(TFormStampaProspetto::mStampa));
    EXPECT_EQ(domande, 1);
    EXPECT_FALSE(w.bollette.Stampato);
    // A preview needs no question and shows the first copy's cedola.
    int anteprime = 0;
    w.bollette.Anteprima = [&](const TStampaRegistrata&, QPrinter&, TFormStampaBollette::TEsitoAnteprima&) {
        ++anteprime;
    };
    EXPECT_TRUE(w.f.Stampa(TFormStampaProspetto::mAnteprima));
    EXPECT_EQ(domande, 1);
    EXPECT_EQ(anteprime, 1);
    EXPECT_TRUE(w.bollette.CedolaPerProspetto);
    EXPECT_TRUE(w.bollette.StampaCed->isChecked());
    EXPECT_EQ(w.bollette.NomeDelSistema, QString::fromUtf8("Copia Nº 1"));
}

TEST(FormPersonalizzaProspetto, BigFontIsCutAndCancelPutsTheSettingsBack) {
    Ambiente a;
    Finestre w;
    TFormPersonalizzaProspetto d(&w.f);
    d.ChiediFont = [](QFont& f) {
        f = QFont("Liberation Serif", 20);
        f.setBold(true);
        return true;
    };
    d.show();
    const TImpProspetto prima = a.conf.ImpProspetto;
    d.BtnFontComm->click();
    EXPECT_EQ(a.conf.ImpProspetto.FontCommento.Size, 16);
    EXPECT_EQ(a.conf.ImpProspetto.FontCommento.Name, "Liberation Serif");
    EXPECT_EQ(d.LabelStileComm->text(), "Grassetto");
    d.BtnFontCond->click();
    // The preview takes the conditions font plain.
    d.BtnAnteprima->click();
    EXPECT_FALSE(a.conf.ImpProspetto.FontCondizioni.Bold);
    EXPECT_EQ(w.pagine.size(), 1u);
    d.CancelBtn->click();
    EXPECT_EQ(a.conf.ImpProspetto.FontCommento, prima.FontCommento);
    EXPECT_EQ(a.conf.ImpProspetto.FontCondizioni, prima.FontCondizioni);
}
