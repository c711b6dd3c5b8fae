#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/TGraphNumSelector.h"
#include "support/TestSupport.h"
#include "system/GestoriGlobali.h"
#include "system/Matrici.h"
#include "system/T_Sistema.h"
#include "system/windows/TFrmRidottiImmediati.h"

#include "ServiziFinti.h"

namespace {
class FinestraRidotti : public testing::Test {
protected:
    TRegistroMessaggi messaggi;
    TServiziFinti servizi;
    IServiziStampa* prima = nullptr;
    QString cartella;
    void SetUp() override {
        ASSERT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
        prima = ImpostaServiziStampa(&servizi);
        FiltroRidotti() = FiltroRidottiPredefinito();
        IndiceRidotto() = {0, 0};
        cartella = testsupport::NuovaCartella();
        // A matrix of 12 numbers with 2 fixed: three columns over 1..12.
        T_GestoreListaColonne m;
        m.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
        m.AggiungiColonna(T_Colonna{1, 2, 7, 8, 9, 10, 0, 0});
        m.AggiungiColonna(T_Colonna{1, 2, 3, 8, 11, 12, 0, 0});
        ASSERT_TRUE(m.SalvaSuFile(cartella + "/" + NomeMatrice(12, 2, 3, 6, 5, 1)));
        ASSERT_TRUE(m.SalvaSuFile(cartella + "/" + NomeMatrice(10, 2, 3, 6, 5, 1)));
    }
    void TearDown() override {
        ImpostaServiziStampa(prima);
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
        NumeriPerColonna = 6;
    }
    static void Pronostico(TFrmRidottiImmediati& f) {
        f.Pagine->setCurrentIndex(1);
        TCombinazione fisse, pro;
        fisse.ImpostaDaByte({10, 20});
        pro.ImpostaDaByte({30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
        f.NumSelectorFisse->ImpostaSelezionati(fisse);
        f.NumSelectorPro->ImpostaSelezionati(pro);
    }
};
}  // namespace

TEST_F(FinestraRidotti, ForecastOfTenWithTwoFixedListsTwelveAndTwoAndPrints) {
    TFrmRidottiImmediati f(nullptr, nullptr, cartella);
    Pronostico(f);
    ASSERT_EQ(f.Modello(2)->rowCount(), 1);
    EXPECT_EQ(f.Modello(2)->item(0, 0)->text(), "12");
    EXPECT_EQ(f.Modello(2)->item(0, 1)->text(), "2");
    EXPECT_EQ(f.Modello(2)->item(0, 4)->text(), "3");
    EXPECT_EQ(f.LabelSel->text(), "10 numeri selezionati + 2 fisse");

    servizi.esito = false;
    EXPECT_FALSE(f.StampaSchedine());
    EXPECT_EQ(servizi.sistemi, 0);  // a failed print records nothing
    servizi.esito = true;
    ASSERT_TRUE(f.StampaSchedine());
    EXPECT_EQ(servizi.sistemi, 1);
    ASSERT_EQ(servizi.stampe.size(), 2u);
    ASSERT_EQ(servizi.stampe[1].colonne.size(), 3u);
    EXPECT_EQ(servizi.stampe[1].colonne[0], (T_Colonna{10, 20, 30, 31, 32, 33, 0, 0}));
    EXPECT_EQ(servizi.stampe[1].basi, 2);
    EXPECT_EQ(servizi.stampe[1].varianti, 10);

    // The check gets the columns and leaves the system as it was.
    SistemaCorrente->Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    const TCombinazione pro = SistemaCorrente->Pronostico;
    ASSERT_TRUE(f.Spoglio());
    EXPECT_EQ(servizi.colonneSpoglio, 3);
    EXPECT_EQ(SistemaCorrente->Colonne->NumeroDiColonne(), 1);
    EXPECT_EQ(SistemaCorrente->Pronostico, pro);
    EXPECT_FALSE(SistemaCorrente->Modificato);
    ASSERT_TRUE(f.InviaTerminale());
    EXPECT_EQ(servizi.colonneInviate, 3);
}

TEST_F(FinestraRidotti, RidFileThroughTheWindowAndABadOneChangesNothing) {
    const QString rid = cartella + "/x.Rid";
    {
        TFrmRidottiImmediati f(nullptr, nullptr, cartella);
        Pronostico(f);
        f.NomeSistemaRI->setText("Prova");
        f.SpinQuote->setValue(3);
        ASSERT_TRUE(f.SalvaRidotto(rid));
    }
    EXPECT_EQ(testsupport::LeggiFile(rid).size(), 1132);
    TFrmRidottiImmediati g(nullptr, nullptr, cartella);
    ASSERT_TRUE(g.CaricaRidotto(rid));
    EXPECT_EQ(g.CurrPage, 2);
    EXPECT_EQ(g.NomeSistemaRI->text(), "Prova");
    EXPECT_EQ(g.SpinQuote->value(), 3);
    EXPECT_EQ(g.NumeroFisse[1], 2);
    EXPECT_EQ(g.Modello(2)->rowCount(), 1);
    const QByteArray intero = testsupport::LeggiFile(rid);
    ASSERT_TRUE(testsupport::ScriviFile(rid, intero.left(700)));
    g.SpinQuote->setValue(7);
    EXPECT_FALSE(g.CaricaRidotto(rid));
    EXPECT_EQ(g.SpinQuote->value(), 7);
    EXPECT_EQ(g.NomeSistemaRI->text(), "Prova");
    EXPECT_EQ(messaggi.Testi().last(), "Errore Durante il Caricamento del File");
}

TEST_F(FinestraRidotti, AdaptInMemoryReplacesTheColumns) {
    TFrmRidottiImmediati f(nullptr, nullptr, cartella);
    Pronostico(f);
    ASSERT_TRUE(f.AdattaInMemoria(true));
    EXPECT_EQ(SistemaCorrente->Colonne->NumeroDiColonne(), 3);
    EXPECT_EQ(SistemaCorrente->Pronostico.NumElementi, 12);
    EXPECT_EQ(SistemaCorrente->Fisse.NumElementi, 2);
    EXPECT_TRUE(SistemaCorrente->Modificato);
}

TEST_F(FinestraRidotti, FilterBoxesKeepTheirRules) {
    TFormFiltroRI f;
    f.Mostra(FiltroRidottiPredefinito());
    EXPECT_TRUE(f.Caselle[0]->isChecked());
    f.Caselle[1]->click();  // "0"
    EXPECT_FALSE(f.Caselle[0]->isChecked());
    f.Caselle[0]->click();  // "Qualsiasi" clears "0" to "4"
    EXPECT_FALSE(f.Caselle[1]->isChecked());
    f.Caselle[6]->click();  // clearing "Ortogonale" ticks "Ridotto"
    EXPECT_TRUE(f.Caselle[7]->isChecked());
    f.Caselle[7]->click();
    EXPECT_TRUE(f.Caselle[6]->isChecked());
    f.Caselle[10]->setChecked(false);
    f.Caselle[11]->setChecked(false);
    f.Caselle[9]->setChecked(false);
    f.Caselle[8]->click();  // "Due" without "Quattro" or "Cinque" ticks "Tre"
    EXPECT_TRUE(f.Caselle[9]->isChecked());
    EXPECT_EQ(f.Filtro()[8], false);
}
