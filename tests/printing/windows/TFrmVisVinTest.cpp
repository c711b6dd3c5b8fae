// The column viewer and the winning-slips viewer over a check window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>

#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/TmmPrinter.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TLVisColonne.h"
#include "printing/SupportoSpoglio.h"
#include "printing/windows/EsecuzioneModale.h"
#include "printing/windows/TFormVisualizzaComb.h"
#include "printing/windows/TFrmSpoglio.h"
#include "printing/windows/TFrmVisVin.h"
#include "printing/windows/TPannelliSchedine.h"
#include "support/StampaInUso.h"
#include "support/TestSupport.h"

using namespace supporto_spoglio;

namespace {

class Visualizzatori : public ::testing::Test {
protected:
    TRegistroMessaggi messaggi;
    TArchivio archivio;  // empty: the check window types its numbers
    TArchivio* primaArchivio = nullptr;
    TConfigurazione configurazione;
    TConfigurazione* primaConfigurazione = nullptr;
    void SetUp() override {
        primaArchivio = ArchivioEstrazioni;
        ArchivioEstrazioni = &archivio;
        primaConfigurazione = ConfigurazioneProgramma;
        ConfigurazioneProgramma = &configurazione;
        configurazione.TipoSchedina = 5;  // five columns a slip
    }
    void TearDown() override {
        ArchivioEstrazioni = primaArchivio;
        ConfigurazioneProgramma = primaConfigurazione;
        ImpostaEsecutoreModale({});
    }
    // A check of the columns against 1..6 with Jolly 7.
    static void Controlla(TFrmSpoglio& f) {
        f.show();
        f.ProVinc->ImpostaCombinazione(Comb({1, 2, 3, 4, 5, 6}));
        f.ProJolly->ImpostaCombinazione(Comb({7}));
        f.BtnCalcola->click();
        ASSERT_TRUE(f.SpoglioEffettuato);
    }
    // The winning slips of a check of three columns, printed from their viewer.
    static QStringList StampaSchedineVincenti() {
        TFrmSpoglio s;
        for (int i = 0; i < 3; ++i) s.Colonne.AggiungiColonna(Colonna({1, 2, 3, 40 + i, 50, 60}));
        Controlla(s);
        TRegistroMessaggi stampa;
        ImpostaEsecutoreModale([](QDialog& d) {
            auto* v = dynamic_cast<TFrmVisVin*>(&d);
            EXPECT_NE(v, nullptr);
            if (v) {
                v->show();
                v->BtnStampa->click();
            }
            return 0;
        });
        s.VisualizzaBtn->click();
        ImpostaEsecutoreModale({});
        return stampa.Testi();
    }
    static int Visibili(const TPannelliSchedine& p) {
        int n = 0;
        for (const TLVisColonne* v : p.Pannelli) n += v->isVisibleTo(v->parentWidget());
        return n;
    }
};

}  // namespace

TEST_F(Visualizzatori, ColumnViewerSlipsAndPanels) {
    TFormVisualizzaComb f;
    for (int i = 0; i < 11; ++i) f.Colonne.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 10 + i}));
    f.show();
    EXPECT_EQ(f.Schedine->Pannelli.size(), 4u);
    EXPECT_EQ(f.Schedine->NumeroSchedine(), 3);
    EXPECT_EQ(Visibili(*f.Schedine), 3);
    EXPECT_EQ(f.Schedine->Pannelli[2]->Numero(), 3);
    EXPECT_EQ(f.Schedine->Scroll->maximum(), 0);
    // With two columns a slip: 8 panels, 6 slips.
    configurazione.TipoSchedina = 1;
    TFormVisualizzaComb g;
    for (int i = 0; i < 11; ++i) g.Colonne.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 10 + i}));
    g.show();
    EXPECT_EQ(g.Schedine->Pannelli.size(), 8u);
    EXPECT_EQ(g.Schedine->NumeroSchedine(), 6);
    EXPECT_EQ(TPannelliSchedine::SchedineVisualizzate(2, nullptr), 8);
}

TEST_F(Visualizzatori, WinningSlipsByCategory) {
    TFrmSpoglio s;
    // Slip 1: threes only; slip 2: five and the Jolly.
    for (int i = 0; i < 5; ++i) s.Colonne.AggiungiColonna(Colonna({1, 2, 3, 40 + i, 50, 60}));
    s.Colonne.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 7}));
    Controlla(s);
    {
        TFrmVisVin v(s);
        v.show();
        EXPECT_TRUE(v.Bottoni[7]->isChecked());  // the highest category with wins
        EXPECT_FALSE(v.Bottoni[6]->isEnabled());
        EXPECT_EQ(v.ListaSchedine, std::vector<int64_t>{1});
        v.Bottoni[3]->click();
        EXPECT_EQ(v.ListaSchedine, std::vector<int64_t>{0});
        EXPECT_EQ(v.Schedine->Pannelli[0]->Numero(), 1);
        // "5" lists nothing: the five with the Jolly is a "5+", and the message says so.
        v.Bottoni[5]->setEnabled(true);
        v.Bottoni[5]->click();
        EXPECT_TRUE(v.ListaSchedine.empty());
        EXPECT_EQ(messaggi.Testi().last(), "Le vincite di questa sezione sono contenute nelle categorie superiori.");

        // The print of the numbers.
        v.Bottoni[3]->click();
        QPdfWriter pdf(testsupport::NuovaCartella() + "/v.pdf");
        pdf.setPageSize(QPageSize(QPageSize::A4));
        TmmPrinter st(pdf);
        ASSERT_TRUE(st.InizioStampa());
        v.StampaNumeri(st);
        ASSERT_TRUE(st.FineStampa());
        EXPECT_EQ(st.StampanteAnteprima().NumeroPagine(), 1);
    }
    // Only threes won: "3" is pressed.
    TFrmSpoglio t;
    for (int i = 0; i < 3; ++i) t.Colonne.AggiungiColonna(Colonna({1, 2, 3, 40 + i, 50, 60}));
    Controlla(t);
    TFrmVisVin w(t);
    w.show();
    EXPECT_TRUE(w.Bottoni[3]->isChecked());
    EXPECT_EQ(w.ListaSchedine.size(), 1u);
    // "Schedine" opens the viewer.
    QString aperta;
    ImpostaEsecutoreModale([&](QDialog& d) {
        aperta = d.metaObject()->className();
        return 0;
    });
    t.VisualizzaBtn->click();
    EXPECT_EQ(aperta, "TFrmVisVin");
}

// "Schedine" > "Stampa": the print dialog on the printer in use, whose print
// goes there: to the file of the PDF writer, or to a queue that refuses it,
// which is told.
TEST_F(Visualizzatori, StampaSullaStampanteInUso) {
    testsupport::VerificaStampaSullaStampanteInUso("Impossibile stampare i dati", 1, 0, StampaSchedineVincenti);
}

// The same print on the paper of the page set-up, whatever paper the queue
// the print dialog shows starts with.
TEST_F(Visualizzatori, StampaSullaCartaImpostata) {
    RICHIEDE_CODA_LETTERA();
    testsupport::VerificaCartaDopoIlDialogo("612 x 792", "792 x 612", StampaSchedineVincenti);
}
