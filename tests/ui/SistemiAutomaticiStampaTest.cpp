// The automatic systems through the real slip printing window: a play enters
// the plays archive only once its slips are on paper.
#include <gtest/gtest.h>

#include <QDir>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <utility>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Stampanti.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/Stampanti.h"
#include "platform/TPortachiavi.h"
#include "printing/windows/ServiziStampaFinestre.h"
#include "support/TestSupport.h"
#include "system/GeneratoreCasuale.h"
#include "system/GestoriGlobali.h"
#include "system/Matrici.h"
#include "system/T_Sistema.h"
#include "system/windows/TFrmSistAutomatici.h"

namespace {
// The print windows with the orientation confirmed and the archive counted.
struct TServiziContati : TServiziStampaFinestre {
    int sistemi = 0;
    struct TArchivio : IArchivioGiocate {
        int& n;
        explicit TArchivio(int& n) : n(n) {}
        bool Carica() override { return true; }
        bool Salva() override { return true; }
        void AggiungiSchedina(const T5Colonne&) override {}
        void AggiungiBVS(const TCombinazione&, const TCombinazione&, int) override {}
        void AggiungiIntegrale(const TCombinazione&) override {}
        void AggiungiSistema(int, const T_GestoreListaColonne&) override { ++n; }
    };
    bool ChiediOrientamento(QWidget*) override { return true; }
    std::unique_ptr<IArchivioGiocate> ArchivioGiocate(int) override { return std::make_unique<TArchivio>(sistemi); }
};
}  // namespace

TEST(SistemiAutomaticiStampa, APrinterThatFailsToBeginRecordsNoPlay) {
    TRegistroMessaggi messaggi;
    ASSERT_TRUE(InizializzaProgramma());
    CreaGestoriGlobali();
    CreaSistemaCorrente();
    {
        TPortachiaviMemoria chiavi;
        TConfigurazione conf{&chiavi, [] { return QStringList{NomeStampantePdf}; }};
        TConfigurazione* primaConf = std::exchange(ConfigurazioneProgramma, &conf);
        const QString primoPdf = FileStampaPdf();
        const auto semePrimo = ImpostaSorgenteSeme([] { return 9u; });
        TServiziContati servizi;
        IServiziStampa* primi = ImpostaServiziStampa(&servizi);
        ASSERT_TRUE(SelezionaStampante(NomeStampantePdf));
        const QString cartella = testsupport::NuovaCartella();
        T_GestoreListaColonne m;
        for (int i = 0; i < 5; ++i)
            m.AggiungiColonna(T_Colonna{uint8_t(1 + i), uint8_t(2 + i), uint8_t(3 + i), 8, 0, 0, 0, 0});
        ASSERT_TRUE(m.SalvaSuFile(cartella + "/" + NomeMatrice(8, 0, 1, 4, 4, 1)));
        {
            TFrmSistAutomatici f(nullptr, nullptr, cartella, cartella + "/Sistemi");
            f.SpinFissoNumNum->setValue(10);
            f.SpinFissoNumFisse->setValue(2);
            f.NumSist->setValue(2);
            // A file where the PDF's folder should be: the job cannot begin.
            testsupport::ScriviFile(cartella + "/blocco", "x");
            ImpostaFileStampaPdf(cartella + "/blocco/stampa.pdf");
            EXPECT_FALSE(f.Stampa());
            EXPECT_EQ(servizi.sistemi, 0);
            ImpostaFileStampaPdf(cartella + "/stampa.pdf");
            EXPECT_TRUE(f.Stampa());
            EXPECT_EQ(servizi.sistemi, 2);
            EXPECT_TRUE(QFile::exists(cartella + "/stampa.pdf"));
            f.Pagine->setCurrentIndex(TFrmSistAutomatici::PaginaIntegrali);
            f.NumSist->setValue(1);
            EXPECT_TRUE(f.Stampa()) << "integrale";
            f.Pagine->setCurrentIndex(TFrmSistAutomatici::PaginaSchedaRidotti);
            f.GridSistemi->selectRow(0);
            EXPECT_TRUE(f.Stampa()) << "scheda";
        }
        ImpostaServiziStampa(primi);
        ImpostaSorgenteSeme(semePrimo);
        ImpostaFileStampaPdf(primoPdf);
        ConfigurazioneProgramma = primaConf;
    }
    DistruggiSistemaCorrente();
    DistruggiGestoriGlobali();
    FinalizzaProgramma();
    NumeriPerColonna = 6;
}
