// The shop windows through the real slip printing window: a play of the
// automatic systems enters the plays archive only once its slips are on
// paper, and the slips a player prints are cut by the calibration's columns
// per slip.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/Stampanti.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/Stampanti.h"
#include "platform/TPortachiavi.h"
#include "printing/windows/ServiziStampaFinestre.h"
#include "printing/windows/TFormStampaBollette.h"
#include "support/RidottiDiProva.h"
#include "support/TestSupport.h"
#include "system/GeneratoreCasuale.h"
#include "system/GestoriGlobali.h"
#include "system/Matrici.h"
#include "system/SistemiAutomatici.h"
#include "system/T_Sistema.h"
#include "system/windows/TFrmRidottiImmediati.h"
#include "system/windows/TFrmSistAutomatici.h"

namespace {
// The print windows with the orientation confirmed and the archive counted.
struct TServiziContati : TServiziStampaFinestre {
    // The count lives in the services object rather than in the archive, because ArchivioGiocate
    // builds a new archive at each call. Each TArchivio holds a reference to this field, so the
    // total adds up over all the prints of a test.
    int sistemi = 0;
    struct TArchivio : IArchivioGiocate {
        int& n;
        explicit TArchivio(int& n) : n(n) {}
        bool Carica() override { return true; }
        bool Salva() override { return true; }
        void AggiungiSchedina(const T5Colonne&) override {}
        void AggiungiBVS(const TCombinazione&, const TCombinazione&, int) override {}
        void AggiungiIntegrale(const TCombinazione&) override {}
        // The one entry that counts: slips, BVS and integral plays are accepted and dropped. A
        // test that reads sistemi therefore learns how many whole systems were recorded and
        // nothing about other kinds of play.
        void AggiungiSistema(int, const T_GestoreListaColonne&) override { ++n; }
    };
    bool ChiediOrientamento(QWidget*) override { return true; }
    std::unique_ptr<IArchivioGiocate> ArchivioGiocate(int) override { return std::make_unique<TArchivio>(sistemi); }
};

// A start with "File PDF" selected and the print windows counted, over a
// matrix of 8 numbers in columns of 4 (10 numbers with 2 fixed, "Tre").
struct TAvvioStampaPdf {
    TRegistroMessaggi messaggi;
    // conf receives the address of this key store, so the store is declared before it and outlives
    // it.
    TPortachiaviMemoria chiavi;
    std::unique_ptr<TConfigurazione> conf;
    TConfigurazione* primaConf = nullptr;
    QString primoPdf;
    std::function<uint32_t()> semePrimo;
    TServiziContati servizi;
    IServiziStampa* primi = nullptr;
    QString cartella = testsupport::NuovaCartella();
    // Builds the program state in order: globals and managers first, then a private configuration
    // whose printer list holds just the PDF printer, then the replaced seed source and print
    // services. Each global that is replaced has its former value kept in a member, for the
    // destructor to put back. The printer is selected after the configuration is swapped, so the
    // choice is made with the private one in place.
    TAvvioStampaPdf() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
        conf = std::make_unique<TConfigurazione>(&chiavi, [] { return QStringList{NomeStampantePdf}; });
        primaConf = std::exchange(ConfigurazioneProgramma, conf.get());
        primoPdf = FileStampaPdf();
        // A constant seed makes the systems drawn at random the same at every run.
        semePrimo = ImpostaSorgenteSeme([] { return 9u; });
        primi = ImpostaServiziStampa(&servizi);
        EXPECT_TRUE(SelezionaStampante(NomeStampantePdf));
        T_GestoreListaColonne m;
        // Writes the five columns 1 2 3 8, 2 3 4 8, 3 4 5 8, 4 5 6 8 and 5 6 7 8. The tests ask
        // for 10 numbers with 2 fixed: that leaves 8 free numbers and, in a column of 6, 4 free
        // places, which is the size of this matrix. It is saved under the name NomeMatrice gives,
        // in the folder the windows are opened on.
        for (int i = 0; i < 5; ++i)
            m.AggiungiColonna(T_Colonna{uint8_t(1 + i), uint8_t(2 + i), uint8_t(3 + i), 8, 0, 0, 0, 0});
        EXPECT_TRUE(m.SalvaSuFile(cartella + "/" + NomeMatrice(8, 0, 1, 4, 4, 1)));
    }
    // Undoes the constructor backwards. The global configuration pointer goes back to its former
    // value before conf is destroyed, so it does not point to a dead object while the managers are
    // taken down. The column length is a global too, and is left at 6 for the next test.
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

// Covers the failed start first and then the good one on the same window, so it also shows that a
// failure does not block a retry. The exact count of 2 after the second print proves that the
// first attempt left nothing in the archive.
TEST(SistemiAutomaticiStampa, APrinterThatFailsToBeginRecordsNoPlay) {
    TAvvioStampaPdf avvio;
    const QString& cartella = avvio.cartella;
    TFrmSistAutomatici f(nullptr, nullptr, cartella, cartella + "/Sistemi");
    f.SpinFissoNumNum->setValue(10);
    f.SpinFissoNumFisse->setValue(2);
    f.NumSist->setValue(2);
    // A file where the PDF's folder should be: the job cannot begin.
    testsupport::ScriviFile(cartella + "/blocco", "x");
    // blocco is a plain file, so no path below it can be created and the print fails before any
    // slip is out.
    ImpostaFileStampaPdf(cartella + "/blocco/stampa.pdf");
    EXPECT_FALSE(f.Stampa());
    EXPECT_EQ(avvio.servizi.sistemi, 0);
    ImpostaFileStampaPdf(cartella + "/stampa.pdf");
    EXPECT_TRUE(f.Stampa());
    EXPECT_EQ(avvio.servizi.sistemi, 2);
    EXPECT_TRUE(QFile::exists(cartella + "/stampa.pdf"));
    // The other two pages go through the same Stampa and need a success as well. Their effect on
    // the count is not checked here; the words after the checks tell which page failed.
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
    // With an empty path no file is fixed in advance, so each system gets a PDF of its own. The
    // destructor of avvio restores the former path.
    ImpostaFileStampaPdf(QString());
    TFrmSistAutomatici f(nullptr, nullptr, avvio.cartella, avvio.cartella + "/Sistemi");
    f.show();
    f.SpinFissoNumNum->setValue(10);
    f.SpinFissoNumFisse->setValue(2);
    f.NumSist->setValue(3);
    // Drops what was said while the window was opening and being filled in, so that the list read
    // below holds just the messages of the print.
    avvio.messaggi.Messaggi.clear();
    QTest::mouseClick(f.BtnStampaRid, Qt::LeftButton);
    EXPECT_EQ(avvio.servizi.sistemi, 3);
    const QStringList testi = avvio.messaggi.Testi();
    ASSERT_EQ(testi.size(), 1) << testi.join('|').toStdString();
    EXPECT_TRUE(testi[0].startsWith(QString::fromUtf8("La stampa è stata salvata nei file:\n")))
        << testi[0].toStdString();
    // Captures each quoted name that ends in .pdf. The class that excludes quotes keeps a match
    // inside one pair, so three names in a row give three matches and not a single long one.
    const QRegularExpression nome(QStringLiteral("\"([^\"]+\\.pdf)\""));
    QStringList file;
    for (auto m = nome.globalMatch(testi[0]); m.hasNext();) file << m.next().captured(1);
    ASSERT_EQ(file.size(), 3) << testi[0].toStdString();
    // The set drops duplicates: three names with one repeated would give 2. A size of 3 proves
    // that no system was printed over another.
    EXPECT_EQ(QSet<QString>(file.begin(), file.end()).size(), 3);
    for (const QString& p : file) EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
}

namespace {
// The text line of each slip of a PDF: its number and its cost.
std::vector<std::pair<int, QString>> SchedineStampate(const QString& pdf) {
    // The dash sends the text to standard output, where it is read in one go. If the tool does not
    // start or takes more than a minute the result is empty, which the caller's comparison reports
    // as a failure.
    QProcess pr;
    pr.start("pdftotext", {pdf, "-"});
    if (!pr.waitForFinished(60000)) return {};
    std::vector<std::pair<int, QString>> r;
    // A line "Sc. Nº 2 € 3,00" gives the pair 2 and "3,00". The cost stays text because the caller
    // compares it with the output of FormattaImporto.
    static const QRegularExpression scritta(QString::fromUtf8(R"re(Sc\. Nº (\d+) € ([0-9.,]+))re"));
    for (auto m = scritta.globalMatch(QString::fromUtf8(pr.readAllStandardOutput())); m.hasNext();) {
        const auto x = m.next();
        r.emplace_back(x.captured(1).toInt(), x.captured(2));
    }
    return r;
}
}  // namespace

// With 3 columns per slip in the calibration, the player prints a system of
// 12 columns: the slip window opens at 3, "Stampa" prints 4 slips of 3
// columns, and the calibration still holds 3 for the next print. Every road
// whose request leaves the columns per slip to the window.
TEST(SchedineDelNegozio, LaFinestraApreAlleColonnePerSchedinaDellaTaratura) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    TAvvioStampaPdf avvio;
    const QString& cartella = avvio.cartella;
    // 12 columns of 6 of 12 numbers with 2 fixed (1 and 2).
    T_GestoreListaColonne dodici;
    // With a = 5, b runs from 6 to 12 and gives 7 columns; with a = 6, b runs from 7 to 11 and
    // gives the other 5. From then on the inner condition is false at once, so the remaining
    // values of a add nothing.
    for (int a = 5; a <= 12; ++a)
        for (int b = a + 1; b <= 12 && dodici.NumeroDiColonne() < 12; ++b)
            dodici.AggiungiColonna(T_Colonna{1, 2, 3, 4, uint8_t(a), uint8_t(b), 0, 0});
    ASSERT_TRUE(dodici.SalvaSuFile(cartella + "/" + NomeMatrice(12, 2, 3, 6, 5, 1)));
    const QString memorizzati = cartella + "/Sistemi";
    // Each road has a label for the trace, the clicks that lead to the slip window, and the state
    // its StampaCed box must show there. The functions capture the locals above by reference and
    // are run inside this test.
    const struct {
        const char* strada;
        std::function<void()> stampa;
        bool cedola;
    } strade[] = {
        {"Ridotti Immediati, Stampa Schedine",
         [&] {
             TFrmRidottiImmediati f(nullptr, nullptr, cartella);
             f.show();
             testsupport::DieciNumeriConDueFisse(f);
             QTest::mouseClick(f.BtnStampaSchedine, Qt::LeftButton);
             f.reject();
         },
         true},
        {"Sistemi Automatici, sistema memorizzato",
         [&] {
             const int codice = MemorizzaSviluppo(memorizzati, dodici, TPronosticoSuperStar());
             // An ASSERT inside this function leaves just the function. The test goes on, and the
             // check on the number of slip windows opened then fails as well.
             ASSERT_NE(codice, 0);
             TFrmSistAutomatici f(nullptr, nullptr, cartella, memorizzati);
             f.show();
             f.Pagine->setCurrentIndex(TFrmSistAutomatici::PaginaMemorizzati);
             f.EditCodiceSist->setText(QString::number(codice));
             QTest::mouseClick(f.BtnStampaMemorizzati, Qt::LeftButton);
             f.reject();
         },
         false},
    };
    const QString tre = FormattaImporto(3 * CostoDiUnaColonna(6));
    for (const auto& s : strade) {
        SCOPED_TRACE(s.strada);
        // Set again for each road, so that the second one does not depend on what the first left
        // in the configuration.
        ConfigurazioneProgramma->TipoSchedina = 5;
        ConfigurazioneProgramma->TaraturaSchedine.ColPerSched = 3;
        const QString pdf = testsupport::NuovaCartella() + "/schedine.pdf";
        ImpostaFileStampaPdf(pdf);
        int aperte = 0, colonne = 0;
        QString tutte;
        bool cedola = false;
        // Takes the place of running a dialog modally. Any dialog other than the slip window is
        // rejected; the slip window is shown, its settings are read before the click, and then its
        // own print button is pressed. The values read are thus those it opened with.
        const TEsecutoreModale prima = ImpostaEsecutoreModale([&](QDialog& d) {
            auto* b = qobject_cast<TFormStampaBollette*>(&d);
            if (!b) return int(QDialog::Rejected);
            ++aperte;
            b->show();
            colonne = b->SpinCps->value();
            tutte = b->RadioTutte->text();
            cedola = b->StampaCed->isChecked();
            QTest::mouseClick(b->StampaBtn, Qt::LeftButton);
            return b->result();
        });
        // The counter keeps growing from one road to the next, so each road is measured from its
        // own starting value.
        const int sistemi = avvio.servizi.sistemi;
        s.stampa();
        // The handler refers to locals of this turn of the loop, so the former executor must be
        // back before they go out of scope.
        ImpostaEsecutoreModale(prima);
        EXPECT_EQ(aperte, 1);
        EXPECT_EQ(colonne, 3);
        EXPECT_EQ(tutte, "Tutte (4)");
        EXPECT_EQ(cedola, s.cedola);
        const std::vector<std::pair<int, QString>> stampate = SchedineStampate(pdf);
        QStringList visto;
        for (const auto& [n, costo] : stampate) visto << QString("%1: %2").arg(n).arg(costo);
        std::printf("%s: slip window at %d columns, %s; printed %s; calibration after %d\n", s.strada, colonne,
                    qPrintable(tutte), qPrintable(visto.join(", ")),
                    int(ConfigurazioneProgramma->TaraturaSchedine.ColPerSched));
        // 12 columns at 3 per slip make 4 slips, numbered from 1, each costing three columns. A
        // wrong cut would change the number of pairs or a cost.
        EXPECT_EQ(stampate, (std::vector<std::pair<int, QString>>{{1, tre}, {2, tre}, {3, tre}, {4, tre}}));
        EXPECT_EQ(ConfigurazioneProgramma->TaraturaSchedine.ColPerSched, 3);
        EXPECT_EQ(ConfigurazioneProgramma->TipoSchedina, 5);
        // A ready-made reduction is recorded once on paper.
        if (s.cedola) {
            // The cedola flag also marks the road whose play must be recorded. For the stored
            // system the count is left unchecked.
            EXPECT_EQ(avvio.servizi.sistemi, sistemi + 1);
        }
    }
}
