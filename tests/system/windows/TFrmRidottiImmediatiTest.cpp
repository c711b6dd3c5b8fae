/*
 * Tests the window of ready-made reduced systems, from choosing a matrix to printing, saving,
 * checking and computing guarantees. The fixture starts the program's globals, puts fake services
 * in place of the real ones and writes two small matrix files in a new folder that the window
 * lists. A forecast entered on page 2 selects a matrix, whose columns are then rewritten with the
 * chosen numbers and handed to the services, where the tests read them. Several operations borrow
 * the current system, so snapshots taken before and after prove that it comes back unchanged. The
 * last tests use the program's own library and real clicks and keys.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QRadioButton>
#include <stdexcept>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "core/Colonne.h"
#include "core/Numerici.h"
#include "core/Globali.h"
#include "core/TRegistroMessaggi.h"
#include "core/CartelleDati.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TFormSaver.h"
#include "core/windows/TGraphNumSelector.h"
#include "core/windows/TfrmSelSuperStar.h"
#include "support/DialogoFile.h"
#include "support/RidottiDiProva.h"
#include "support/TestSupport.h"
#include "system/GestoriGlobali.h"
#include "system/Matrici.h"
#include "system/RidottiImmediati.h"
#include "system/T_Sistema.h"
#include "system/windows/TFrmCalcGaranzie.h"
#include "system/windows/TFrmRidottiImmediati.h"

#include "ServiziFinti.h"
#include "support/Elemento.h"

namespace {
// Starts the program's globals for each test and takes them down in the reverse order. The fake
// services are a member, so they outlive the windows created in the test body.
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
        // The filter and the chosen index are shared by all the windows, so each test starts them
        // from known values.
        FiltroRidotti() = FiltroRidottiPredefinito();
        IndiceRidotto() = {0, 0};
        cartella = testsupport::NuovaCartella();
        // A matrix of 12 numbers with 2 fixed: three columns over 1..12.
        T_GestoreListaColonne m;
        m.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
        m.AggiungiColonna(T_Colonna{1, 2, 7, 8, 9, 10, 0, 0});
        m.AggiungiColonna(T_Colonna{1, 2, 3, 8, 11, 12, 0, 0});
        ASSERT_TRUE(m.SalvaSuFile(cartella + "/" + NomeMatrice(12, 2, 3, 6, 5, 1)));
        // The same three columns under the name of a 10-number matrix. Page 1 lists both files,
        // while a forecast of 10 numbers plus 2 fixed must find only the 12-number one.
        ASSERT_TRUE(m.SalvaSuFile(cartella + "/" + NomeMatrice(10, 2, 3, 6, 5, 1)));
    }
    void TearDown() override {
        // The previous services return first, since the fake ones are destroyed together with the
        // fixture.
        ImpostaServiziStampa(prima);
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
        // The column length is a global that some tests set to 7; the next test expects 6.
        NumeriPerColonna = 6;
    }
    static void Pronostico(TFrmRidottiImmediati& f) { testsupport::DieciNumeriConDueFisse(f); }
};
}  // namespace

TEST_F(FinestraRidotti, ForecastOfTenWithTwoFixedListsTwelveAndTwoAndPrints) {
    TFrmRidottiImmediati f(nullptr, nullptr, cartella);
    Pronostico(f);
    ASSERT_EQ(f.Modello(2)->rowCount(), 1);
    EXPECT_EQ(Esiste(f.Modello(2)->item(0, 0))->text(), "12");
    EXPECT_EQ(Esiste(f.Modello(2)->item(0, 1))->text(), "2");
    EXPECT_EQ(Esiste(f.Modello(2)->item(0, 4))->text(), "3");
    EXPECT_EQ(f.LabelSel->text(), "10 numeri selezionati + 2 fisse");

    servizi.esito = false;
    EXPECT_FALSE(f.StampaSchedine());
    EXPECT_EQ(servizi.sistemi, 0);  // a failed print records nothing
    servizi.esito = true;
    ASSERT_TRUE(f.StampaSchedine());
    EXPECT_EQ(servizi.sistemi, 1);
    // The fake service also keeps the print that failed, so the good one is the second, at index
    // 1.
    ASSERT_EQ(servizi.stampe.size(), 2u);
    ASSERT_EQ(servizi.stampe[1].colonne.size(), 3u);
    // The matrix column 1 2 3 4 5 6 holds positions, not numbers: 1 and 2 become the fixed 10 and
    // 20, and 3 to 6 become the first four of the other numbers, 30 to 33.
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
    // The window writes the whole record, so the file has a fixed length; the 700 bytes kept
    // further down cut it in the middle.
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
    // Moved away from the saved 3, so that a load which fails after setting some of the controls
    // would show.
    g.SpinQuote->setValue(7);
    EXPECT_FALSE(g.CaricaRidotto(rid));
    EXPECT_EQ(g.SpinQuote->value(), 7);
    EXPECT_EQ(g.NomeSistemaRI->text(), "Prova");
    EXPECT_EQ(messaggi.Testi().last(), "Errore Durante il Caricamento del File");
}

// Both saves ask their own question before an existing file is overwritten;
// No leaves the file as it was.
TEST_F(FinestraRidotti, SavesAskTheirOverwriteQuestion) {
    TFrmRidottiImmediati f(nullptr, nullptr, cartella);
    Pronostico(f);
    // Each pair joins a save button to a file name with the extension it writes.
    for (auto [pulsante, nome] : {std::pair{f.BtnSalvaRidotto, "x.Rid"}, std::pair{f.BtnSalvaColonne, "x.Cmb"}}) {
        SCOPED_TRACE(nome);
        const QString file = cartella + "/" + nome;
        ASSERT_TRUE(testsupport::ScriviFile(file, "vecchio"));
        messaggi.Messaggi.clear();
        messaggi.Rispondi(mrNo);
        bool scelto = false;
        // Prepared before the click, because the dialog is modal and click() does not return until
        // it closes. The flag proves that the dialog really opened.
        ScegliNelProssimoDialogo(file, &scelto);
        pulsante->click();
        EXPECT_TRUE(scelto);
        EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8("Il file esiste già. Vuoi sovrascriverlo ? ")});
        EXPECT_EQ(testsupport::LeggiFile(file), "vecchio");
    }
}

// Unlike the check and the prospect, this operation is meant to change the current system: the 10
// numbers and the 2 fixed become a forecast of 12, the three columns take their place and the
// system counts as modified.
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
    // Box 6 is already clear, so clearing box 7 would leave neither of the two ticked; the window
    // ticks box 6 again.
    f.Caselle[7]->click();
    EXPECT_TRUE(f.Caselle[6]->isChecked());
    // setChecked emits no clicked signal, unlike click(), so these lines only prepare the state:
    // of boxes 8 to 11, box 8 is the last one ticked before it is clicked.
    f.Caselle[10]->setChecked(false);
    f.Caselle[11]->setChecked(false);
    f.Caselle[9]->setChecked(false);
    f.Caselle[8]->click();  // "Due" without "Quattro" or "Cinque" ticks "Tre"
    EXPECT_TRUE(f.Caselle[9]->isChecked());
    EXPECT_EQ(f.Filtro()[8], false);
}

namespace {
// What the ready-made window must leave as it found it in the current system.
struct Istantanea {
    // A copy of the columns themselves, not of the pointer to their list, so later changes to the
    // system cannot reach the snapshot.
    std::vector<T_Colonna> colonne;
    TCombinazione pronostico, fisse, superStar;
    bool usaSuperStar, auto_, orto, modificato;
    int punti, lunghezza, soci;
    QString nome;
    uint8_t provenienza;
    // Reads the system and also the global column length, which is not a member of the system but
    // is changed along with it.
    explicit Istantanea(const T_Sistema& s)
        : colonne(s.Colonne->begin(), s.Colonne->end()), pronostico(s.Pronostico), fisse(s.Fisse),
          superStar(s.SuperStar.Pronostico), usaSuperStar(s.SuperStar.UsaSuperStar),
          auto_(s.Elaborazione.UsaAutoRiduzione), orto(s.Elaborazione.UsaOrtogonale), modificato(s.Modificato),
          punti(s.Elaborazione.PuntiDaRidurre), lunghezza(NumeriPerColonna), soci(s.Soci->NumeroSoci),
          nome(s.NomeFile), provenienza(s.Sorgente.Provenienza) {}
    // Takes a second snapshot and compares it field by field. The checks are not fatal, so one
    // failure names every field that was not put back.
    void Confronta(const T_Sistema& s) const {
        const Istantanea ora(s);
        EXPECT_EQ(ora.colonne, colonne);
        EXPECT_EQ(ora.pronostico, pronostico);
        EXPECT_EQ(ora.fisse, fisse);
        EXPECT_EQ(ora.superStar, superStar);
        EXPECT_EQ(ora.usaSuperStar, usaSuperStar);
        EXPECT_EQ(ora.auto_, auto_);
        EXPECT_EQ(ora.orto, orto);
        EXPECT_EQ(ora.punti, punti);
        EXPECT_EQ(ora.lunghezza, lunghezza);
        EXPECT_EQ(ora.soci, soci);
        EXPECT_EQ(ora.nome, nome);
        EXPECT_EQ(ora.provenienza, provenienza);
        EXPECT_EQ(ora.modificato, modificato);
    }
};

// Fills the system with values unlike those the window works with, so that a field left behind
// shows: 7 numbers per column against 6, a forecast of 8 against 12, 1 fixed number against 2, 4
// shares against 3.
void SistemaSviluppato(T_Sistema& s) {
    NumeriPerColonna = 7;
    s.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 7, 0});
    s.Colonne->AggiungiColonna(T_Colonna{2, 3, 4, 5, 6, 7, 8, 0});
    s.Pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8});
    s.Fisse.ImpostaDaByte({1});
    s.SuperStar.UsaSuperStar = true;
    s.SuperStar.Pronostico.ImpostaDaByte({5, 9});
    s.Elaborazione.UsaAutoRiduzione = false;
    s.Elaborazione.PuntiDaRidurre = 1;
    s.Sorgente.Provenienza = T_Sorgente::spArchivio;
    s.Soci->NumeroSoci = 4;
    s.NomeFile = "/tmp/Mio.Qst";
    s.Modificato = false;
}
}  // namespace

TEST_F(FinestraRidotti, ProspectAndCheckPutTheDevelopedSystemBackOnEveryPath) {
    T_Sistema& s = *SistemaCorrente;
    SistemaSviluppato(s);
    const Istantanea prima(s);
    TFrmRidottiImmediati f(nullptr, nullptr, cartella);
    Pronostico(f);
    f.SpinQuote->setValue(3);
    int viste = 0;
    // The fake service calls this while the window has the system on loan, the one moment when the
    // borrowed values can be seen.
    servizi.durante = [&] {
        ++viste;
        EXPECT_EQ(s.Pronostico.NumElementi, 12);
        EXPECT_EQ(s.Fisse.NumElementi, 2);
        EXPECT_EQ(NumeriPerColonna, 6);
        EXPECT_EQ(s.Soci->NumeroSoci, 3);
        EXPECT_TRUE(s.Elaborazione.UsaAutoRiduzione);
        EXPECT_EQ(s.Elaborazione.PuntiDaRidurre, 2);
    };
    ASSERT_TRUE(f.StampaProspetto());
    EXPECT_EQ(servizi.prospetti, 1);
    prima.Confronta(s);
    ASSERT_TRUE(f.Spoglio());
    EXPECT_EQ(servizi.colonneSpoglio, 3);
    prima.Confronta(s);
    // One call from the prospect and one from the check; without this count, a callback that never
    // ran would pass unnoticed.
    EXPECT_EQ(viste, 2);

    // The prospect holds the ready-made columns and a name of its own.
    servizi.durante = [&] {
        EXPECT_EQ(s.Colonne->NumeroDiColonne(), 3);
        // The name box is still empty here, so the window uses its own default; once filled with
        // "Amici", that text is used as it stands.
        EXPECT_EQ(s.NomeFile, "Ridotto immediato.qst");
        EXPECT_EQ(s.SuperStar.UsaSuperStar, f.LocalSuperStar.UsaSuperStar);
    };
    ASSERT_TRUE(f.StampaProspetto());
    f.NomeSistemaRI->setText("Amici");
    servizi.durante = [&] { EXPECT_EQ(s.NomeFile, "Amici"); };
    ASSERT_TRUE(f.StampaProspetto());
    // A window that fails half way leaves the system whole too.
    servizi.durante = [] { throw std::runtime_error("stampa"); };
    EXPECT_THROW(f.StampaProspetto(), std::runtime_error);
    prima.Confronta(s);
    EXPECT_THROW(f.Spoglio(), std::runtime_error);
    prima.Confronta(s);
}

TEST_F(FinestraRidotti, GuaranteesRunOnAPrivateSystemAndLeaveNoFile) {
    T_Sistema& s = *SistemaCorrente;
    SistemaSviluppato(s);
    const Istantanea prima(s);
    T_Sistema* const corrente = SistemaCorrente;
    auto* const condizionamenti = GestoreCondizionamenti;
    auto* const link = GestoreLink;
    TFrmRidottiImmediati f(nullptr, nullptr, cartella);
    Pronostico(f);
    const QString tmp = CartellaCombinazioni() + "/TmpFileGar.cmb";
    int aperte = 0;
    // Stands in for running a modal dialog: it receives the dialog ready to open, looks at it and
    // returns its result. Dialogs of another type are rejected without being counted.
    auto prova = [&](QDialog& d) {
        auto* g = qobject_cast<TFrmCalcGaranzie*>(&d);
        if (!g) return int(QDialog::Rejected);
        ++aperte;
        // While the dialog is open the three globals must point to private objects; the code after
        // both runs checks that the first ones are back.
        EXPECT_NE(SistemaCorrente, corrente);
        EXPECT_NE(GestoreCondizionamenti, condizionamenti);
        EXPECT_NE(GestoreLink, link);
        EXPECT_EQ(SistemaCorrente->Pronostico.NumElementi, 12);
        EXPECT_EQ(SistemaCorrente->Fisse.NumElementi, 2);
        EXPECT_TRUE(QFile::exists(tmp));
        EXPECT_EQ(g->EditE->text(), tmp);
        EXPECT_TRUE(g->RadioEFile->isChecked());
        EXPECT_FALSE(g->GruppoEsaminare->isEnabled());
        EXPECT_FALSE(g->RadioCFile->isEnabled());
        EXPECT_EQ(g->RadioCPro->text(), "Integrale del Sistema");
        EXPECT_TRUE(g->CheckApplicaCond->isChecked());
        EXPECT_TRUE(g->Check0err->isChecked());  // a reduced entry
        EXPECT_FALSE(g->Check3Err->isChecked());
        EXPECT_EQ(NumeriPerColonna, 6);
        // The real computation runs only in the first opening; the second one repeats the checks
        // and then throws.
        if (aperte == 1) {
            // The computation reads the matrix from the file, on 1..12 with 1 and 2 fixed.
            g->show();
            g->BtnCalcola->click();
            EXPECT_EQ(g->Gauge1->value(), 100);
            EXPECT_EQ(g->NumEstratti, 6);
            EXPECT_FALSE(Esiste(g->Grid->item(1, 0))->text().trimmed().isEmpty());
        }
        return int(QDialog::Accepted);
    };
    // The call returns the executor that was there before, which is put back after both runs.
    const TEsecutoreModale primo = ImpostaEsecutoreModale(prova);
    EXPECT_TRUE(f.CalcoloGaranzie());
    // The return type is written out because a body that ends in a throw has no return to deduce
    // int from.
    ImpostaEsecutoreModale([&](QDialog& d) -> int {
        prova(d);
        throw std::runtime_error("garanzie");
    });
    EXPECT_THROW(f.CalcoloGaranzie(), std::runtime_error);
    ImpostaEsecutoreModale(primo);
    // The checks inside the callback count only if it ran, so the two openings are counted here.
    EXPECT_EQ(aperte, 2);
    EXPECT_EQ(SistemaCorrente, corrente);
    EXPECT_EQ(GestoreCondizionamenti, condizionamenti);
    EXPECT_EQ(GestoreLink, link);
    // The temporary column file must be gone after the normal run and after the one that threw.
    EXPECT_FALSE(QFile::exists(tmp));
    prima.Confronta(s);
}

TEST_F(FinestraRidotti, SharesReachTheSlipsAndTheSnapshotKeepsTheControls) {
    TFrmRidottiImmediati f(nullptr, nullptr, cartella);
    EXPECT_EQ(f.BtnProspetto->text(), "Stampa Prospetto");
    EXPECT_EQ(f.BtnGaranzie->text(), "Calcolo Garanzie");
    Pronostico(f);
    f.SpinQuote->setValue(4);
    f.CheckCedPerCopia->setChecked(false);
    ASSERT_TRUE(f.StampaSchedine());
    ASSERT_FALSE(servizi.stampe.empty());
    EXPECT_EQ(servizi.stampe.back().quote, 4);
    EXPECT_FALSE(servizi.stampe.back().cedolaPerCopia);

    f.NomeSistemaRI->setText("Amici");
    TFormSaver stato;
    stato.Salva(&f);
    TFrmRidottiImmediati g(nullptr, nullptr, cartella);
    // Restoring sets the controls of a new window, and the page and the list must follow: page 2
    // is current, the 2 fixed numbers are selected and the matching matrix is listed again.
    stato.Ripristina(&g);
    EXPECT_EQ(g.NomeSistemaRI->text(), "Amici");
    EXPECT_EQ(g.SpinQuote->value(), 4);
    EXPECT_FALSE(g.CheckCedPerCopia->isChecked());
    EXPECT_EQ(g.CurrPage, 2);
    EXPECT_EQ(g.NumSelectorFisse->Selezionati.NumElementi, 2);
    EXPECT_EQ(g.Modello(2)->rowCount(), 1);
}

TEST_F(FinestraRidotti, SuperStarNumbersHelpAndSharesGroup) {
    TFrmRidottiImmediati f(nullptr, nullptr, cartella);
    EXPECT_EQ(f.BtnAiuto->text(), "Aiuto");
    auto* quote = qobject_cast<QGroupBox*>(f.SpinQuote->parentWidget());
    ASSERT_NE(quote, nullptr);
    EXPECT_EQ(quote->title(), "Divisione in Quote");
    EXPECT_EQ(f.CheckCedPerCopia->parentWidget(), quote);

    Pronostico(f);
    // The cost before SuperStar is ticked, kept to be compared with the cost once three SuperStar
    // numbers are chosen.
    const QString costo = Esiste(f.Modello(2)->item(0, 6))->text();
    EXPECT_FALSE(f.btSelSuperStar->isEnabled());
    f.CheckSuperStar->setChecked(true);
    ASSERT_TRUE(f.btSelSuperStar->isEnabled());
    // "...": cancelled changes nothing; confirmed brings the numbers, the caption and the costs.
    for (bool conferma : {false, true}) {
        SCOPED_TRACE(conferma);
        ImpostaEsecutoreModale([conferma](QDialog& d) {
            // A cast to a reference throws if another dialog opens, so the test cannot go on with
            // the wrong one.
            auto& s = dynamic_cast<TfrmSelSuperStar&>(d);
            EXPECT_TRUE(s.LocalSuperStar.UsaSuperStar);
            // The dialog's own copy is changed in both rounds; the window may take it over only
            // when the dialog is confirmed.
            s.LocalSuperStar.Pronostico.ImpostaDaByte({7, 8, 9});
            s.OkPressed = conferma;
            return int(conferma ? QDialog::Accepted : QDialog::Rejected);
        });
        f.btSelSuperStar->click();
        // An empty executor removes the hook, whose lambda belongs to this round of the loop.
        ImpostaEsecutoreModale({});
        EXPECT_EQ(f.LocalSuperStar.Pronostico.NumElementi, conferma ? 3 : 0);
        EXPECT_EQ(f.CheckSuperStar->text(), conferma ? "SuperStar(3)" : "SuperStar");
    }
    EXPECT_NE(Esiste(f.Modello(2)->item(0, 6))->text(), costo);
    f.CheckSuperStar->setChecked(false);
    EXPECT_FALSE(f.btSelSuperStar->isEnabled());
}

TEST_F(FinestraRidotti, AMatrixWithNoColumnSaysItWasNotImported) {
    // Alone in its folder: not listed, and the description says why.
    const QString vuota = testsupport::NuovaCartella();
    const QString nome = NomeMatrice(8, 0, 3, 6, 5, 1);
    ASSERT_TRUE(testsupport::ScriviFile(vuota + "/" + nome, QByteArray()));
    const QString righe = "Il file " + nome + QString::fromUtf8("\nnon è stato importato\ncorrettamente.");
    {
        TFrmRidottiImmediati f(nullptr, nullptr, vuota);
        EXPECT_EQ(f.Modello(1)->rowCount(), 0);
        EXPECT_EQ(f.Memo[0]->toPlainText(), righe);
    }
    // A listed matrix emptied since: its description, then the lines at the next choice.
    testsupport::ScriviFile(cartella + "/" + NomeMatrice(10, 2, 3, 6, 5, 1).replace(".Cmb", ".txt"), "Dieci numeri");
    TFrmRidottiImmediati f(nullptr, nullptr, cartella);
    ASSERT_EQ(f.Modello(1)->rowCount(), 2);
    f.Griglia[0]->selectRow(0);
    // selectRow moves the selection but emits no clicked signal, so the signal is sent by hand.
    emit f.Griglia[0]->clicked(f.Modello(1)->index(0, 0));
    EXPECT_EQ(f.Memo[0]->toPlainText(), "Dieci numeri");
    const QString dieci = NomeMatrice(10, 2, 3, 6, 5, 1);
    // The list was built while the file still had its columns, so the row stays; the next click
    // reads the file again and finds none.
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/" + dieci, QByteArray()));
    emit f.Griglia[0]->clicked(f.Modello(1)->index(0, 0));
    EXPECT_EQ(f.Memo[0]->toPlainText(), "Il file " + dieci + QString::fromUtf8("\nnon è stato importato\ncorrettamente."));
}

namespace {
// The macro must expand to a string literal, because it is joined to the rest of the path at
// compile time.
QString LibreriaDelProgramma() { return QStringLiteral(BRIVASTO_SOURCE_DIR "/data/Matrici"); }

// A forecast on page 2: fisse fixed numbers from 1, then the rest up to numeri.
void PronosticoDi(TFrmRidottiImmediati& f, int numeri, int fisse, int primo = 1) {
    f.Pagine->setCurrentIndex(1);
    std::vector<uint8_t> vf, vp;
    for (int i = 0; i < numeri; ++i) (i < fisse ? vf : vp).push_back(uint8_t(primo + i));
    TCombinazione cf, cp;
    cf.ImpostaDaByte(vf.data(), int(vf.size()));
    cp.ImpostaDaByte(vp.data(), int(vp.size()));
    // The old forecast is emptied before the new fixed numbers go in, so at no step is a number
    // selected both as fixed and as forecast.
    f.NumSelectorPro->ImpostaSelezionati(TCombinazione());
    f.NumSelectorFisse->ImpostaSelezionati(cf);
    f.NumSelectorPro->ImpostaSelezionati(cp);
}

void ClicSullaRiga(QTableView* g, int riga) {
    // The row must be scrolled into view first: the rectangle of a hidden row lies outside the
    // viewport, and the click would miss it.
    g->scrollTo(g->model()->index(riga, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(riga, 0)).center());
}

// Reads the number of columns of a row from the fifth cell of the grid, the value that tells the
// cases below apart.
int Colonne(const TFrmRidottiImmediati& f, int pagina, int riga) {
    return Esiste(f.Modello(pagina)->item(riga, 4))->text().toInt();
}

// The entry of the list behind each row of the page, as the grid is filled.
std::vector<TRigaRidotto> Righe(const TFrmRidottiImmediati& f, int pagina) {
    // Built again from the window's present state with the same filter, so an index in this list
    // is also a row of the grid.
    return RigheRidotti(f.ListaMatrici, pagina, FiltroRidotti(), f.NumeroFisse[1], f.Numeri[1].NumElementi,
                        f.LocalSuperStar);
}
}  // namespace

// With the program's library, the assistant clicks the first row, then moves
// with the keys: the row highlighted is the one described, printed and
// recorded in the plays archive, whatever key brought it there.
TEST_F(FinestraRidotti, TheRowReachedWithTheKeysIsTheOneDescribedPrintedAndRecorded) {
    struct Tasto {
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori = {};
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    struct Caso {
        const char* nome;
        int pagina, numeri, fisse;
        std::vector<Tasto> tasti;  // none: the arrow down to the row of `colonne` columns
        int colonne;                 // of the row to reach with the arrow, 0 for any
    };
    // Each case must end below the first row. In the one with End, Down and Home, only Down
    // changes the row: End goes to the last cell of row 0, Down to row 1, and Home back to the
    // first cell of row 1.
    const Caso casi[] = {
        {"22 numeri, freccia fino al Ridotto Quattro", 2, 22, 0, {}, 133},
        {"30 numeri e 3 fisse, freccia fino al Cinque", 2, 30, 3, {}, 59},
        // In a grid Home and End move along the row, with Ctrl to the first and the last.
        {"22 numeri, Ctrl+Fine", 2, 22, 0, {{Qt::Key_End, ctrl}}, 0},
        {"22 numeri, Ctrl+Fine, Ctrl+Inizio, giù", 2, 22, 0,
         {{Qt::Key_End, ctrl}, {Qt::Key_Home, ctrl}, {Qt::Key_Down}}, 0},
        {"22 numeri, Ctrl+Fine, su", 2, 22, 0, {{Qt::Key_End, ctrl}, {Qt::Key_Up}}, 0},
        {"22 numeri, Fine, giù, Inizio", 2, 22, 0, {{Qt::Key_End}, {Qt::Key_Down}, {Qt::Key_Home}}, 0},
        {"pagina 1, Pagina giù", 1, 0, 0, {{Qt::Key_PageDown}}, 0},
        {"pagina 1, Pagina giù due volte, Pagina su", 1, 0, 0,
         {{Qt::Key_PageDown}, {Qt::Key_PageDown}, {Qt::Key_PageUp}}, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The chosen index and the lists of the fake services outlive the window, so each case
        // starts them afresh.
        IndiceRidotto() = {0, 0};
        servizi.stampe.clear();
        servizi.colonneRegistrate.clear();
        TFrmRidottiImmediati f(nullptr, nullptr, LibreriaDelProgramma());
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        if (c.pagina == 2) PronosticoDi(f, c.numeri, c.fisse);
        QTableView* g = f.Griglia[size_t(c.pagina - 1)];
        ASSERT_GT(g->model()->rowCount(), 2);
        ClicSullaRiga(g, 0);
        const int primo = Colonne(f, c.pagina, 0);
        std::vector<Tasto> tasti = c.tasti;
        if (tasti.empty()) {
            int riga = 0;
            while (riga < g->model()->rowCount() && Colonne(f, c.pagina, riga) != c.colonne) ++riga;
            // If no row has the wanted number of columns, the search stops at the row count, and
            // the case ends here instead of pressing keys without a target.
            ASSERT_LT(riga, g->model()->rowCount());
            // From row 0, one press of the arrow for each row to go down.
            tasti.assign(size_t(riga), {Qt::Key_Down});
        }
        for (const Tasto& t : tasti) QTest::keyClick(g, t.tasto, t.modificatori);
        const int riga = g->currentIndex().row();
        ASSERT_GT(riga, 0);
        // The current cell and the selected row are two different states in Qt, and both must have
        // followed the keys.
        ASSERT_TRUE(g->selectionModel()->isRowSelected(riga, {}));
        const int colonne = Colonne(f, c.pagina, riga);
        if (c.colonne) {
            EXPECT_EQ(colonne, c.colonne);
            EXPECT_EQ(Esiste(f.Modello(c.pagina)->item(riga, 6))->text(),
                      QString::fromUtf8("€ ") + FormattaImporto(c.colonne * CostoDiUnaColonna(6)));
        }
        const TRigaRidotto voce = Righe(f, c.pagina)[size_t(riga)];
        // The text box gives its lines back with \n alone, so the \r of the description is removed
        // before comparing.
        EXPECT_EQ(f.Memo[size_t(c.pagina - 1)]->toPlainText().toStdString(),
                  DescrizioneRidotto(f.ListaMatrici, voce.NumeroSistema).remove('\r').toStdString());
        if (c.pagina == 1) {
            // The boxes ask for the row's numbers, and take them.
            EXPECT_EQ(f.LabelSug->text().section(' ', 1, 1), QString::number(voce.F ? voce.F : voce.N));
            std::vector<uint8_t> numeri;
            for (int i = 1; i <= voce.N; ++i) numeri.push_back(uint8_t(i));
            TCombinazione tutti;
            tutti.ImpostaDaByte(numeri.data(), int(numeri.size()));
            f.Caselle->ImpostaCombinazione(tutti);
        }
        QTest::mouseClick(f.BtnStampaSchedine, Qt::LeftButton);
        // A trace for whoever reads the test output; -1 stands for nothing recorded.
        std::printf("%s: clicked row %d columns, highlighted row %d columns; printed %zu, recorded %lld\n", c.nome,
                    primo, colonne, servizi.stampe.empty() ? size_t(0) : servizi.stampe.back().colonne.size(),
                    servizi.colonneRegistrate.empty() ? -1LL : (long long)servizi.colonneRegistrate.back());
        ASSERT_EQ(servizi.stampe.size(), 1u);
        EXPECT_EQ(servizi.stampe[0].colonne.size(), size_t(colonne));
        // The print and the plays archive must agree with the highlighted row, and the archive
        // must hold this one play only.
        EXPECT_EQ(servizi.colonneRegistrate, std::vector<int64_t>{colonne});
        f.reject();
    }
}

namespace {
// "Filtro visualizzazione" confirmed with the filter as it was.
class RidottiConFiltroConfermato : public TFrmRidottiImmediati {
public:
    using TFrmRidottiImmediati::TFrmRidottiImmediati;

protected:
    // Says yes without opening a dialog and leaves the filter alone, so the button follows its
    // confirmed path with the same list.
    bool ModificaFiltro(TFiltroRidotti&) override { return true; }
};
}  // namespace

// A new forecast on page 2, or the filter confirmed on page 1, chooses the
// first row of the list again: that row is the one highlighted, and printed.
TEST_F(FinestraRidotti, TheFirstRowChosenAgainIsTheOneHighlighted) {
    {
        SCOPED_TRACE("nuovo pronostico");
        TFrmRidottiImmediati f(nullptr, nullptr, LibreriaDelProgramma());
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        PronosticoDi(f, 22, 0);
        ASSERT_GT(f.Modello(2)->rowCount(), 3);
        // Moves away from the first row; otherwise the return to row 0 could not be told from
        // never having left it.
        ClicSullaRiga(f.Griglia[1], 3);
        // 2 to 23: the same list.
        PronosticoDi(f, 22, 0, 2);
        EXPECT_EQ(f.Griglia[1]->currentIndex().row(), 0);
        EXPECT_TRUE(f.Griglia[1]->selectionModel()->isRowSelected(0, {}));
        QTest::mouseClick(f.BtnStampaSchedine, Qt::LeftButton);
        ASSERT_EQ(servizi.stampe.size(), 1u);
        const int riga = f.Griglia[1]->currentIndex().row();
        // The row is -1 when nothing is current, and the check above does not stop the test; max
        // keeps the index valid.
        EXPECT_EQ(servizi.stampe[0].colonne.size(), size_t(Colonne(f, 2, std::max(riga, 0))));
        f.reject();
    }
    {
        SCOPED_TRACE("filtro confermato");
        // The first window has already chosen a row on page 2, so both indexes start again from
        // zero.
        IndiceRidotto() = {0, 0};
        RidottiConFiltroConfermato f(nullptr, nullptr, LibreriaDelProgramma());
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        ClicSullaRiga(f.Griglia[0], 5);
        QTest::mouseClick(f.BtnFiltro, Qt::LeftButton);
        const int riga = f.Griglia[0]->currentIndex().row();
        EXPECT_EQ(riga, 0);
        // This one is fatal, because -1 turned into size_t would be a huge index in the next line.
        ASSERT_GE(riga, 0);
        // The shared index holds the number of the chosen system, not its row, so the first row is
        // looked up before the two are compared.
        EXPECT_EQ(Righe(f, 1)[size_t(riga)].NumeroSistema, IndiceRidotto()[0]);
        EXPECT_EQ(f.Memo[0]->toPlainText().toStdString(),
                  DescrizioneRidotto(f.ListaMatrici, IndiceRidotto()[0]).remove('\r').toStdString());
        f.reject();
    }
}
