// The automatic systems through the real slip printing window: a play enters
// the plays archive only once its slips are on paper.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <memory>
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

// A start with "File PDF" selected and the print windows counted, over a
// matrix of 8 numbers in columns of 4 (10 numbers with 2 fixed, "Tre").
struct TAvvioStampaPdf {
    TRegistroMessaggi messaggi;
    TPortachiaviMemoria chiavi;
    std::unique_ptr<TConfigurazione> conf;
    TConfigurazione* primaConf = nullptr;
    QString primoPdf;
    std::function<uint32_t()> semePrimo;
    TServiziContati servizi;
    IServiziStampa* primi = nullptr;
    QString cartella = testsupport::NuovaCartella();
    TAvvioStampaPdf() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
        conf = std::make_unique<TConfigurazione>(&chiavi, [] { return QStringList{NomeStampantePdf}; });
        primaConf = std::exchange(ConfigurazioneProgramma, conf.get());
        primoPdf = FileStampaPdf();
        semePrimo = ImpostaSorgenteSeme([] { return 9u; });
        primi = ImpostaServiziStampa(&servizi);
        EXPECT_TRUE(SelezionaStampante(NomeStampantePdf));
        T_GestoreListaColonne m;
        for (int i = 0; i < 5; ++i)
            m.AggiungiColonna(T_Colonna{uint8_t(1 + i), uint8_t(2 + i), uint8_t(3 + i), 8, 0, 0, 0, 0});
        EXPECT_TRUE(m.SalvaSuFile(cartella + "/" + NomeMatrice(8, 0, 1, 4, 4, 1)));
    }
    ~TAvvioStampaPdf() {
        ImpostaServiziStampa(primi);
        ImpostaSorgenteSeme(semePrimo);
        ImpostaFileStampaPdf(primoPdf);
        ConfigurazioneProgramma = primaConf;
        conf.reset();
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
        NumeriPerColonna = 6;
    }
};
}  // namespace

TEST(SistemiAutomaticiStampa, APrinterThatFailsToBeginRecordsNoPlay) {
    TAvvioStampaPdf avvio;
    const QString& cartella = avvio.cartella;
    TFrmSistAutomatici f(nullptr, nullptr, cartella, cartella + "/Sistemi");
    f.SpinFissoNumNum->setValue(10);
    f.SpinFissoNumFisse->setValue(2);
    f.NumSist->setValue(2);
    // A file where the PDF's folder should be: the job cannot begin.
    testsupport::ScriviFile(cartella + "/blocco", "x");
    ImpostaFileStampaPdf(cartella + "/blocco/stampa.pdf");
    EXPECT_FALSE(f.Stampa());
    EXPECT_EQ(avvio.servizi.sistemi, 0);
    ImpostaFileStampaPdf(cartella + "/stampa.pdf");
    EXPECT_TRUE(f.Stampa());
    EXPECT_EQ(avvio.servizi.sistemi, 2);
    EXPECT_TRUE(QFile::exists(cartella + "/stampa.pdf"));
    f.Pagine->setCurrentIndex(TFrmSistAutomatici::PaginaIntegrali);
    f.NumSist->setValue(1);
    EXPECT_TRUE(f.Stampa()) << "integrale";
    f.Pagine->setCurrentIndex(TFrmSistAutomatici::PaginaSchedaRidotti);
    f.GridSistemi->selectRow(0);
    EXPECT_TRUE(f.Stampa()) << "scheda";
}

// Three systems printed to new PDF files: one message names the three files.
TEST(SistemiAutomaticiStampa, ThreeSystemsToPdfToldInOneMessage) {
    TAvvioStampaPdf avvio;
    ImpostaFileStampaPdf(QString());
    TFrmSistAutomatici f(nullptr, nullptr, avvio.cartella, avvio.cartella + "/Sistemi");
    f.show();
    f.SpinFissoNumNum->setValue(10);
    f.SpinFissoNumFisse->setValue(2);
    f.NumSist->setValue(3);
    avvio.messaggi.Messaggi.clear();
    QTest::mouseClick(f.BtnStampaRid, Qt::LeftButton);
    EXPECT_EQ(avvio.servizi.sistemi, 3);
    const QStringList testi = avvio.messaggi.Testi();
    ASSERT_EQ(testi.size(), 1) << testi.join('|').toStdString();
    EXPECT_TRUE(testi[0].startsWith(QString::fromUtf8("La stampa è stata salvata nei file:\n")))
        << testi[0].toStdString();
    const QRegularExpression nome(QStringLiteral("\"([^\"]+\\.pdf)\""));
    QStringList file;
    for (auto m = nome.globalMatch(testi[0]); m.hasNext();) file << m.next().captured(1);
    ASSERT_EQ(file.size(), 3) << testi[0].toStdString();
    EXPECT_EQ(QSet<QString>(file.begin(), file.end()).size(), 3);
    for (const QString& p : file) EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
}
