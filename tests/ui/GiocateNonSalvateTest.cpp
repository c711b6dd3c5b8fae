// The plays a shop window recorded, saved when it closes over a plays folder
// that is full or read-only: the window tells the failure with the system's
// reason, and the plays file of the draw stays as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/TGraphNumSelector.h"
#include "printing/TArchivioGiocate.h"
#include "printing/windows/ServiziStampaFinestre.h"
#include "support/AvvioProgramma.h"
#include "support/DiscoPieno.h"
#include "support/RidottiDiProva.h"
#include "support/TestSupport.h"
#include "system/GestoriGlobali.h"
#include "system/Matrici.h"
#include "system/RidottiImmediati.h"
#include "system/T_Sistema.h"
#include "system/windows/TFormGeneraSchedine.h"
#include "system/windows/TFrmRidottiImmediati.h"
#include "system/windows/TFrmSistAutomatici.h"

namespace {
// The real plays archive; the slips "printed" without a printer.
struct TServiziSenzaCarta : TServiziStampaFinestre {
    TEsitoStampa StampaSchedine(const TRichiestaStampa&, QWidget*) override { return {true, true}; }
    // Answers yes at once, so no modal question waits for a user during the test.
    bool ChiediOrientamento(QWidget*) override { return true; }
};

// Writes a matrix file in the format the windows load. An ASSERT that fails here returns only from
// this helper: the failure is recorded, but SetUp goes on.
void Matrice(const QString& nome, std::initializer_list<T_Colonna> colonne) {
    T_GestoreListaColonne m;
    for (const T_Colonna& c : colonne) m.AggiungiColonna(c);
    ASSERT_TRUE(m.SalvaSuFile(nome));
}

// Members are built in the order declared and destroyed in reverse, so avvio comes up before the
// services and folders and outlives them.
class GiocateNonSalvate : public testing::Test {
protected:
    TAvvioGestori avvio;
    TServiziSenzaCarta servizi;
    // The services in use before the test, kept so that TearDown can put them back before servizi
    // is destroyed with the fixture.
    IServiziStampa* prima = nullptr;
    QString matrici = testsupport::NuovaCartella(), memorizzati = testsupport::NuovaCartella();
    void SetUp() override {
        // Must match the prime(21) of the test: the file compared there is the one of this draw.
        SistemaCorrente->Concorso = 21;
        prima = ImpostaServiziStampa(&servizi);
        ConfigurazioneProgramma->TipoSchedina = 5;
        ConfigurazioneProgramma->TaraturaSchedine.ColPerSched = 5;
        // Both calls return references to shared state that outlasts a window, so each test starts
        // from known values.
        FiltroRidotti() = FiltroRidottiPredefinito();
        IndiceRidotto() = {0, 0};
        // A matrix of 12 numbers with 2 fixed for the ready-made reductions,
        // one of 8 in columns of 4 for the automatic systems.
        Matrice(matrici + "/" + NomeMatrice(12, 2, 3, 6, 5, 1),
                {T_Colonna{1, 2, 3, 4, 5, 6, 0, 0}, T_Colonna{1, 2, 7, 8, 9, 10, 0, 0}});
        // Ten numbers with 2 fixed leave 8 to place: each column of 4 plus the 2 fixed makes six.
        Matrice(matrici + "/" + NomeMatrice(8, 0, 1, 4, 4, 1),
                {T_Colonna{1, 2, 3, 4, 0, 0, 0, 0}, T_Colonna{5, 6, 7, 8, 0, 0, 0, 0}});
    }
    void TearDown() override { ImpostaServiziStampa(prima); }
};
}  // namespace

TEST_F(GiocateNonSalvate, OgniFinestraDiceIlMotivoELasciaIlFileComEra) {
    RICHIEDE_MONTAGGIO();
    // Each window records one play, then closes.
    const struct {
        const char* finestra;
        // An ASSERT inside one of these functions ends that function only, so the checks after the
        // call still run.
        std::function<void()> giocaEChiudi;
    } finestre[] = {
        {"Schedine Automatiche",
         [] {
             TFormGeneraSchedine f;
             f.NumSc->setValue(2);
             ASSERT_TRUE(f.GeneraEStampa());
             // Closing is what starts the save under test, so it must come after the play is
             // recorded.
             f.reject();
         }},
        {"Ridotti Immediati",
         [&] {
             TFrmRidottiImmediati f(nullptr, nullptr, matrici);
             testsupport::DieciNumeriConDueFisse(f);
             ASSERT_TRUE(f.StampaSchedine());
             f.reject();
         }},
        {"Sistemi Automatici",
         [&] {
             TFrmSistAutomatici f(nullptr, nullptr, matrici, memorizzati);
             f.SpinFissoNumNum->setValue(10);
             f.SpinFissoNumFisse->setValue(2);
             f.NumSist->setValue(1);
             ASSERT_TRUE(f.Stampa());
             f.reject();
         }},
    };
    const QString cartella = CartellaArchivioGiocate();
    ASSERT_TRUE(QDir().mkpath(cartella));
    for (const auto& f : finestre)
        for (const testsupport::TOstacoloSalvataggio& o : testsupport::OstacoliSalvataggio()) {
            SCOPED_TRACE(std::string(f.finestra) + ", " + o.nome);
            // Lives for one round, so every pairing of window and obstacle gets its own mount.
            testsupport::TMontaggio montaggio(cartella);
            ASSERT_TRUE(montaggio.Montato()) << montaggio.Motivo().toStdString();
            // The plays already saved for the draw.
            TArchivioGiocate prime(21);
            prime.AggiungiSchedina({T_Colonna{1, 2, 3, 4, 5, 6, 0, 0}});
            // Saved before the obstacle is placed, while the folder still takes writes.
            ASSERT_TRUE(prime.Salva());
            const QString file = prime.NomeFile();
            const QByteArray vecchio = testsupport::LeggiFile(file);
            // Hidden files are listed too, so a leftover temporary with a dotted name would show
            // up in the comparison.
            const QStringList contenuto = QDir(cartella).entryList(QDir::Files | QDir::Hidden);
            ASSERT_TRUE(o.poni(montaggio, cartella));

            TRegistroMessaggi messaggi;
            f.giocaEChiudi();
            // The message is built with a one-character reason, then that character is cut: what
            // remains is the fixed text that comes before the system's reason.
            testsupport::VerificaMotivo(messaggi.Testi().join(" | "), MessaggioGiocateNonSalvate(file, " ").chopped(1), o);
            EXPECT_EQ(testsupport::LeggiFile(file), vecchio);
            QStringList dopo = QDir(cartella).entryList(QDir::Files | QDir::Hidden);
            // The file that fills the disk appears after contenuto was listed; with an obstacle
            // that creates none, this removes nothing.
            dopo.removeAll("riempimento");
            EXPECT_EQ(dopo, contenuto);  // no temporary left
        }
}
