#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <set>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/TConfigurazione.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "support/TestSupport.h"
#include "system/GeneratoreCasuale.h"
#include "system/GestoriGlobali.h"
#include "system/Matrici.h"
#include "system/ServiziStampa.h"
#include "system/SistemiAutomatici.h"
#include "system/TGenColonneCasuali.h"
#include "system/T_Sistema.h"
#include "system/windows/TFrmSistAutomatici.h"

#include "ServiziFinti.h"
#include "support/Elemento.h"

namespace {
// Writes a matrix file of cyclic columns: with 8 numbers in columns of 4, column 0 is 1 2 3 4 and
// column 4 is 5 6 7 8. A sixth column would wrap round to 6 7 8 1, which is why the numbers are
// sorted before they are added. A failed save ends this helper but not the test that called it.
void Matrice(const QString& cartella, const QString& nome, int numeri, int lunghezza, int colonne) {
    T_GestoreListaColonne m;
    for (int i = 0; i < colonne; ++i) {
        T_Colonna c{};
        for (int k = 0; k < lunghezza; ++k) c[size_t(k)] = uint8_t((i + k) % numeri + 1);
        OrdinaColonna(c);
        m.AggiungiColonna(c);
    }
    ASSERT_TRUE(m.SalvaSuFile(cartella + "/" + nome));
}

// Shared ground for the tests. What SetUp replaces in global state is kept in members and put back
// by TearDown, because the configuration, the print service and the seed source are reached
// through globals.
class FinestraSistemiAutomatici : public testing::Test {
protected:
    // Collects the messages the window shows. Tests clear it before a command whose messages they
    // compare exactly, so that earlier ones do not count.
    TRegistroMessaggi messaggi;
    TServiziFinti servizi;
    // The service in place before the test. It must be put back before the fixture goes, since the
    // global would otherwise point at a destroyed member.
    IServiziStampa* prima = nullptr;
    std::function<uint32_t()> semePrima;
    QString matrici, memorizzati;
    double costoPrima = 1.0;
    // The order matters: the program is initialised first, then the global managers, then the
    // current system, and the configuration is written after that. TearDown undoes the steps in
    // reverse.
    void SetUp() override {
        ASSERT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
        prima = ImpostaServiziStampa(&servizi);
        // A constant seed makes the draws repeatable, so two commands with the same settings can
        // be compared.
        semePrima = ImpostaSorgenteSeme([] { return 31u; });
        // The tests let the dialog choose a different slip type, so finding 5 and 5 again
        // afterwards shows that the user's values were restored.
        ConfigurazioneProgramma->TipoSchedina = 5;
        ConfigurazioneProgramma->TaraturaSchedine.ColPerSched = 5;
        costoPrima = ConfigurazioneProgramma->CostoColonna;
        // At a price of 1.0 a system costs as much as it has columns, so the expected amounts can
        // be read as column counts.
        ConfigurazioneProgramma->CostoColonna = 1.0;
        matrici = testsupport::NuovaCartella();
        // The folder sits one level below a fresh one, so a path that climbs out with ".." still
        // lands in test space.
        memorizzati = testsupport::NuovaCartella() + "/Sistemi";
        ASSERT_TRUE(QDir().mkpath(memorizzati));
        // 10 numbers with 2 fixed, guarantee 3: a matrix of 8 numbers in columns of 4.
        Matrice(matrici, NomeMatrice(8, 0, 1, 4, 4, 1), 8, 4, 5);
    }
    void TearDown() override {
        // The configuration is written back while it still exists, before the program is
        // finalised.
        ConfigurazioneProgramma->CostoColonna = costoPrima;
        ImpostaSorgenteSeme(semePrima);
        ImpostaServiziStampa(prima);
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
        // This global outlives the fixture, so the next test starts from 6 whatever this one left.
        NumeriPerColonna = 6;
    }
    // Selects the one reduced system the fixture has a matrix for: 10 less 2 fixed leaves 8
    // numbers to rotate, and 6 places less 2 leaves columns of 4.
    void DieciConDueFisse(TFrmSistAutomatici& f) {
        f.SpinFissoNumNum->setValue(10);
        f.SpinFissoNumFisse->setValue(2);
    }
    // Counts plain files, not systems: a system memorised by the window takes two, a .cmb with the
    // columns and a .str with the SuperStar numbers.
    QStringList FileMemorizzati() const { return QDir(memorizzati).entryList(QDir::Files); }
};
}  // namespace

// A run of several systems asks for the slip type once, draws a new forecast for each system, and
// leaves the user's slip settings as they were.
TEST_F(FinestraSistemiAutomatici, FixedCostSystemsAfterOneDialogEachOnItsOwnForecast) {
    servizi.tipoScelto = 4;
    {
        // The inner block destroys this window before the configuration is checked below.
        TFrmSistAutomatici f(nullptr, nullptr, matrici, memorizzati);
        DieciConDueFisse(f);
        // The matrix has five columns at 1.0 each.
        EXPECT_EQ(f.EditRICostoFisso->text(), QString::fromUtf8("  € ") + FormattaImporto(5.0));
        f.NumSist->setValue(3);
        ASSERT_TRUE(f.Stampa());
        EXPECT_EQ(servizi.orientamenti, 1);
        ASSERT_EQ(servizi.stampe.size(), 3u);
        EXPECT_EQ(servizi.sistemi, 3);
        std::set<QString> pronostici;
        for (int i = 0; i < 3; ++i) {
            const auto& s = servizi.stampe[size_t(i)];
            const TRichiestaStampa& r = s.richiesta;
            EXPECT_EQ(r.NomeDelSistema, QString::fromUtf8("Sistema Nº ") + QString::number(i + 1));
            EXPECT_EQ(r.Ced_NumerieFisse, "10 Numeri con 2 fisse");
            EXPECT_EQ(r.Ced_Garanzia, "Ridotto a garanzia Tre");
            EXPECT_EQ(r.Ced_Concorso, QString::fromUtf8("Conc. Nº ") + QString::number(SistemaCorrente->Concorso));
            EXPECT_TRUE(r.RidottiImmediati && r.SistemiAutomatici && r.StampaCed);
            EXPECT_FALSE(r.CedolaPerProspetto || r.SchedineSingole || r.SchedineBV);
            EXPECT_EQ(s.cps, 2);  // the dialog chose a two-column type
            // Group 1 holds the fixed numbers and group 2 the rotating ones; together they make
            // the 10 chosen, so they must not overlap.
            ASSERT_EQ(r.Comb[1].NumElementi, 2);
            ASSERT_EQ(r.Comb[2].NumElementi, 8);
            for (int n : r.Comb[2]) EXPECT_FALSE(r.Comb[1].Contiene(n));
            // The fixed numbers stand in every column.
            ASSERT_EQ(s.colonne.size(), 5u);
            for (const T_Colonna& c : s.colonne) {
                // Two fixed numbers plus four from the matrix fill a column of six.
                EXPECT_EQ(NumeriInColonna(c), 6);
                for (int n : r.Comb[1]) EXPECT_NE(std::find(c.begin(), c.end(), uint8_t(n)), c.end());
            }
            pronostici.insert(r.Comb[1].ToString() + "|" + r.Comb[2].ToString());
        }
        // The seed source answers 31 every time, so seeding again for each system would give three
        // equal forecasts and a set of one.
        EXPECT_EQ(pronostici.size(), 3u);
        // Each command seeds once from the source: the next run starts over.
        f.NumSist->setValue(1);
        ASSERT_TRUE(f.Stampa());
        ASSERT_EQ(servizi.stampe.size(), 4u);
        EXPECT_EQ(servizi.stampe[3].richiesta.Comb[2], servizi.stampe[0].richiesta.Comb[2]);
    }
    // The slip type and columns per slip are the user's again.
    EXPECT_EQ(ConfigurazioneProgramma->TipoSchedina, 5);
    EXPECT_EQ(ConfigurazioneProgramma->TaraturaSchedine.ColPerSched, 5);
    EXPECT_GE(servizi.salvataggi, 1);

    TFrmSistAutomatici f(nullptr, nullptr, matrici, memorizzati);
    // No matrix fits 11 numbers: leaving 8 to rotate would take 3 fixed and columns of 3, while
    // the one on disk has columns of 4.
    f.SpinFissoNumNum->setValue(11);
    EXPECT_EQ(f.EditRICostoFisso->text(), " Non disp.");
    messaggi.Messaggi.clear();
    EXPECT_FALSE(f.Stampa());
    EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8("Non è disponibile nessun sistema del tipo specificato")});
    // Still the four prints from the first window: the refusal came before anything was printed.
    EXPECT_EQ(servizi.stampe.size(), 4u);
}

// In random cost mode the window gathers the matrices whose cost lies between the two limits,
// sorts them by cost and spreads the run over them.
TEST_F(FinestraSistemiAutomatici, RandomCostPrintsTheCandidatesSpreadOverTheRun) {
    const QString cartella = testsupport::NuovaCartella();
    // Ten candidates of 10 down to 1 columns: sorted by cost they have 1..10 columns.
    for (int i = 0; i < 10; ++i) Matrice(cartella, NomeMatrice(7 + i, 0, 3, 6, 6, 1), 7 + i, 6, 10 - i);
    TFrmSistAutomatici f(nullptr, nullptr, cartella, memorizzati);
    f.RadioCas->setChecked(true);
    EXPECT_FALSE(f.RadioFisso->isChecked());
    EXPECT_TRUE(f.CheckRid->isChecked());
    EXPECT_FALSE(f.GroupFisso->isEnabled());
    f.CostoMin->setValue(50);
    EXPECT_EQ(f.CostoMin->value(), 10);  // lowered to the maximum
    f.CostoMin->setValue(1);
    // One run: the highest cost allowed, how many systems to print, and the column count expected
    // of each print in order.
    struct Caso {
        int massimo, sistemi;
        std::vector<size_t> colonne;
    };
    // Three systems over ten candidates move on by three, 10 / 3 rounded down, giving 1, 4 and 7
    // columns. A maximum of 2 leaves two candidates for five systems, so they alternate.
    const Caso casi[] = {{10, 3, {1, 4, 7}}, {2, 5, {1, 2, 1, 2, 1}}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sistemi);
        servizi.stampe.clear();
        f.CostoMax->setValue(c.massimo);
        f.NumSist->setValue(c.sistemi);
        ASSERT_TRUE(f.Stampa());
        std::vector<size_t> colonne;
        for (const auto& s : servizi.stampe) colonne.push_back(s.colonne.size());
        EXPECT_EQ(colonne, c.colonne);
    }
    // The guarantee boxes narrow the candidates; the last one ticked stays.
    f.CheckCasG4->click();
    f.CheckCasG3->click();
    EXPECT_FALSE(f.CheckCasG3->isChecked());
    f.CheckCasG4->click();
    EXPECT_TRUE(f.CheckCasG4->isChecked());
    messaggi.Messaggi.clear();
    servizi.stampe.clear();
    // With the guarantee 3 box unticked no candidate in the folder is left, so the run ends with a
    // message and no print.
    EXPECT_FALSE(f.Stampa());
    EXPECT_EQ(messaggi.Testi(), QStringList{"Non sono disponibili sistemi del costo specificato."});
    EXPECT_TRUE(servizi.stampe.empty());
}

// With the receipt alone, the player needs a code to find the columns again, so each system is
// saved under a code and the receipt carries that code as its name.
TEST_F(FinestraSistemiAutomatici, OnlyTheReceiptMemorisesEachSystemUnderItsCode) {
    TFrmSistAutomatici f(nullptr, nullptr, matrici, memorizzati);
    DieciConDueFisse(f);
    f.CheckSoloCed->setChecked(true);
    f.NumSist->setValue(2);
    ASSERT_TRUE(f.Stampa());
    ASSERT_EQ(servizi.stampe.size(), 2u);
    // Two systems, two files each.
    EXPECT_EQ(FileMemorizzati().size(), 4);
    for (const auto& s : servizi.stampe) {
        EXPECT_TRUE(s.richiesta.CedolaPerProspetto);
        ASSERT_TRUE(s.richiesta.NomeDelSistema.startsWith("Codice : "));
        // The prefix "Codice : " is 9 characters long; the rest is the code, which is also the
        // file name.
        const QString codice = s.richiesta.NomeDelSistema.mid(9);
        ASSERT_TRUE(CodiceSistemaValido(codice));
        T_GestoreListaColonne letti;
        ASSERT_TRUE(letti.CaricaDaFileFN(memorizzati + "/" + codice + ".cmb"));
        // The columns read back must be those printed, in the same order, or the receipt would
        // stand for another system.
        EXPECT_EQ(std::vector<T_Colonna>(letti.begin(), letti.end()), s.colonne);
        EXPECT_TRUE(QFileInfo::exists(memorizzati + "/" + codice + ".str"));
    }
    // A failed print stops the run; the system memorised stays.
    servizi.esito = false;
    // The first system is saved, which brings the files from 4 to 6, and its print is tried as the
    // third. The failure stops the second system from being started, and the plays recorded stay
    // at 2.
    EXPECT_FALSE(f.Stampa());
    EXPECT_EQ(servizi.stampe.size(), 3u);
    EXPECT_EQ(FileMemorizzati().size(), 6);
    EXPECT_EQ(servizi.sistemi, 2);
}

// Saving comes before the slip dialog and the print, so a receipt is never handed out with a code
// that leads to no file.
TEST_F(FinestraSistemiAutomatici, ASystemThatCannotBeMemorisedIsNotPrinted) {
    // A file where the folder should be: neither code file can be written.
    const QString bloccata = testsupport::NuovaCartella() + "/bloccata";
    ASSERT_TRUE(testsupport::ScriviFile(bloccata, "x"));
    TFrmSistAutomatici f(nullptr, nullptr, matrici, bloccata);
    DieciConDueFisse(f);
    f.CheckSoloCed->setChecked(true);
    messaggi.Messaggi.clear();
    EXPECT_FALSE(f.Stampa());
    EXPECT_TRUE(servizi.stampe.empty());
    // The dialog was not opened either.
    EXPECT_EQ(servizi.orientamenti, 0);
    EXPECT_TRUE(messaggi.Testi().contains(
        QString::fromUtf8("Impossibile memorizzare il sistema: la cedola non viene stampata.")));
}

// Two ways for a run to end early: the print fails after the dialog, or the dialog itself is
// cancelled. Neither may count as a play.
TEST_F(FinestraSistemiAutomatici, APrintThatFailsOrIsCancelledRecordsNoPlay) {
    TFrmSistAutomatici f(nullptr, nullptr, matrici, memorizzati);
    DieciConDueFisse(f);
    f.NumSist->setValue(3);
    servizi.esito = false;
    EXPECT_FALSE(f.Stampa());
    EXPECT_EQ(servizi.stampe.size(), 1u);  // the run stopped at the first
    EXPECT_EQ(servizi.sistemi, 0);
    servizi.esito = true;
    servizi.conferma = false;
    servizi.tipoScelto = 6;
    EXPECT_FALSE(f.Stampa());
    // Unchanged since the failed run: a cancelled dialog means no print is tried.
    EXPECT_EQ(servizi.stampe.size(), 1u);
    EXPECT_EQ(servizi.sistemi, 0);
    // The type offered by the cancelled dialog must not leak into the user's settings.
    EXPECT_EQ(ConfigurazioneProgramma->TaraturaSchedine.ColPerSched, 5);
}

// Integral systems play every column of the chosen numbers, so they need no matrix; the second
// half checks a draw that asks for more numbers than there are.
TEST_F(FinestraSistemiAutomatici, IntegralSystemsAndAForecastTooSmall) {
    TFrmSistAutomatici f(nullptr, nullptr, matrici, memorizzati);
    f.Pagine->setCurrentIndex(TFrmSistAutomatici::PaginaIntegrali);
    EXPECT_FALSE(f.CheckSoloCed->isEnabled());
    // Eight numbers taken six at a time make 28 columns, at 1.0 each.
    EXPECT_EQ(f.EditCostoFisso->text(), QString::fromUtf8("  € ") + FormattaImporto(28.0));
    // Each limit moves the other rather than crossing it. The minimum goes back to 7 afterwards so
    // that the run has a real range, 7 to 9, to draw from.
    f.SpinCasIntMaxNum->setValue(7);
    f.SpinCasIntMinNum->setValue(9);
    EXPECT_EQ(f.SpinCasIntMaxNum->value(), 9);  // raised to the minimum
    f.SpinCasIntMinNum->setValue(7);
    f.RadioCasInt->setChecked(true);
    f.NumSist->setValue(6);
    ASSERT_TRUE(f.Stampa());
    ASSERT_EQ(servizi.stampe.size(), 6u);
    EXPECT_EQ(servizi.integrali, 6);
    for (const auto& s : servizi.stampe) {
        EXPECT_GE(s.richiesta.Comb[3].NumElementi, 7);
        EXPECT_LE(s.richiesta.Comb[3].NumElementi, 9);
        EXPECT_EQ(s.richiesta.Ced_Garanzia, "Sistema integrale");
        EXPECT_FALSE(s.richiesta.CedolaPerProspetto);
    }

    // Only the 35 numbers of the forecast: 40 cannot be drawn.
    std::vector<uint8_t> v;
    for (int i = 1; i <= 35; ++i) v.push_back(uint8_t(i));
    // The forecast is set before the second window is built, and that window then offers the box
    // for using it.
    SistemaCorrente->Pronostico.ImpostaDaByte(v.data(), int(v.size()));
    TFrmSistAutomatici g(nullptr, nullptr, matrici, memorizzati);
    ASSERT_TRUE(g.CheckUsaPro->isEnabled());
    g.CheckUsaPro->setChecked(true);
    g.Pagine->setCurrentIndex(TFrmSistAutomatici::PaginaIntegrali);
    g.SpinFissoIntNumNum->setValue(40);
    messaggi.Messaggi.clear();
    EXPECT_FALSE(g.Stampa());
    EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioNumeriInsufficienti)});
    EXPECT_EQ(servizi.stampe.size(), 6u);
    // The one dialog belongs to the run of six above: the shortage is found before the user is
    // asked for a slip type.
    EXPECT_EQ(servizi.orientamenti, 1);
}

// On this page the user picks rows from a table of systems. The run goes round the selected rows
// in the order shown, and its slips are not recorded as plays.
TEST_F(FinestraSistemiAutomatici, ReducedSystemsSlipPrintsTheSelectedRowsInTurn) {
    TFrmSistAutomatici f(nullptr, nullptr, matrici, memorizzati);
    f.Pagine->setCurrentIndex(TFrmSistAutomatici::PaginaSchedaRidotti);
    ASSERT_EQ(f.MemDataSistemi->rowCount(), 19);
    EXPECT_EQ(Esiste(f.MemDataSistemi->item(0, 2))->text(), "Cinque");
    f.SpinRuotanti->setValue(2);
    EXPECT_EQ(Esiste(f.MemDataSistemi->item(0, 3))->text(), QString::fromUtf8("€ ") + FormattaImporto(392.0));
    f.CheckSuperStar->setChecked(true);
    // SuperStar adds half to the price: 392 becomes 588 here, and 28 becomes 42 in the integral
    // cost on another page, so one box refreshes both.
    EXPECT_EQ(Esiste(f.MemDataSistemi->item(0, 3))->text(), QString::fromUtf8("€ ") + FormattaImporto(588.0));
    EXPECT_EQ(f.EditCostoFisso->text(), QString::fromUtf8("  € ") + FormattaImporto(42.0));
    f.CheckSuperStar->setChecked(false);

    messaggi.Messaggi.clear();
    EXPECT_FALSE(f.Stampa());
    EXPECT_EQ(messaggi.Testi(), QStringList{"E' necessario selezionare almeno un tipo di sistema."});

    // Selects rows by the system index stored in the first cell, not by position, so the same call
    // finds the same systems after the table is sorted.
    auto seleziona = [&](std::initializer_list<int> sistemi) {
        f.GridSistemi->clearSelection();
        for (int r = 0; r < f.MemDataSistemi->rowCount(); ++r)
            for (int s : sistemi)
                if (Esiste(f.MemDataSistemi->item(r, 0))->data(Qt::UserRole).toInt() == s)
                    f.GridSistemi->selectionModel()->select(
                        f.MemDataSistemi->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // Returns how many numbers each printed system has and empties the list, so the next run is
    // looked at alone.
    auto stampati = [&] {
        std::vector<int> n;
        for (const auto& s : servizi.stampe) n.push_back(s.richiesta.Comb[1].NumElementi);
        servizi.stampe.clear();
        return n;
    };
    seleziona({1, 4});  // rows 2 and 5
    f.NumSist->setValue(4);
    ASSERT_TRUE(f.Stampa());
    // Copied first, because the next call clears the list.
    const auto copia = servizi.stampe;
    // Systems 1 and 4 have 11 and 14 numbers; four prints over two rows go round twice.
    EXPECT_EQ(stampati(), (std::vector<int>{11, 14, 11, 14}));
    for (const auto& s : copia) {
        const TRichiestaStampa& r = s.richiesta;
        EXPECT_TRUE(r.SchedaRidotti);
        EXPECT_EQ(s.cps, 2);
        EXPECT_EQ(s.tipo, 1);
        ASSERT_EQ(r.Comb[2].NumElementi, 2);
        for (int n : r.Comb[2]) EXPECT_FALSE(r.Comb[1].Contiene(n));  // rotating apart from the system's
        // The number count tells which system was printed: 11 means index 1, otherwise index 4.
        // The cost is worked out again with 2 rotating numbers and no SuperStar.
        EXPECT_DOUBLE_EQ(r.SchedaRidotti_Costo,
                         CostoSchedaRidotto(SistemiSchedeRidotti()[r.Comb[1].NumElementi == 11 ? 1 : 4], 2,
                                            TPronosticoSuperStar()));
        // The comparison counts as 0 or 1, so the guarantee expected is 5 for the 11-number system
        // and 4 for the 14-number one.
        EXPECT_EQ(r.SchedaRidotti_Garanzia, 5 - (r.Comb[1].NumElementi == 14));
    }
    EXPECT_EQ(servizi.sistemi, 0);  // not recorded in the plays archive
    EXPECT_EQ(ConfigurazioneProgramma->TipoSchedina, 5);
    EXPECT_EQ(ConfigurazioneProgramma->TaraturaSchedine.ColPerSched, 5);

    // Sorted the other way, a row still prints its own system.
    f.GridSistemi->sortByColumn(1, Qt::DescendingOrder);
    seleziona({1, 4});
    ASSERT_TRUE(f.Stampa());
    // The selection is the same as before, but the 14-number row now stands above the other, and
    // the run follows the table.
    EXPECT_EQ(stampati(), (std::vector<int>{14, 11, 14, 11}));

    servizi.conferma = false;
    EXPECT_FALSE(f.Stampa());
    EXPECT_TRUE(servizi.stampe.empty());
    EXPECT_EQ(ConfigurazioneProgramma->TipoSchedina, 5);
    EXPECT_EQ(ConfigurazioneProgramma->TaraturaSchedine.ColPerSched, 5);
}

// A system is found again by its code, which becomes part of a file name; the test covers
// filtering, refusal of malformed codes, and when the files are deleted.
TEST_F(FinestraSistemiAutomatici, MemorisedSystemsByTheirFiveDigitCode) {
    T_GestoreListaColonne colonne;
    // A column of six leaves its last places at zero.
    colonne.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    colonne.AggiungiColonna(T_Colonna{7, 8, 9, 10, 11, 12, 0, 0});
    for (const char* c : {"12345", "12777", "45678"}) {
        ASSERT_TRUE(colonne.SalvaSuFile(memorizzati + "/" + c + ".cmb"));
        ASSERT_TRUE(TPronosticoSuperStar().SalvaSuFile(memorizzati + "/" + c + ".str"));
    }
    // A bait one level above the folder: if "../x" were ever joined to the path, this file would
    // be deleted or printed.
    QFile fuori(memorizzati + "/../x.cmb");
    ASSERT_TRUE(fuori.open(QIODevice::WriteOnly));
    fuori.close();

    TFrmSistAutomatici f(nullptr, nullptr, matrici, memorizzati);
    f.Pagine->setCurrentIndex(TFrmSistAutomatici::PaginaMemorizzati);
    EXPECT_FALSE(f.BtnStampaRid->isEnabled());
    EXPECT_EQ(f.ListBoxSistMem->count(), 3);
    QTest::keyClicks(f.EditCodiceSist, "../x*");
    EXPECT_EQ(f.EditCodiceSist->text(), "");  // digits only
    QTest::keyClicks(f.EditCodiceSist, "12");
    ASSERT_EQ(f.ListBoxSistMem->count(), 2);
    EXPECT_EQ(Esiste(f.ListBoxSistMem->item(0))->text(), "12345");

    // What is not exactly five digits never reaches a file.
    for (const char* c : {"../x", "1234", "12*", "123456"}) {
        SCOPED_TRACE(c);
        // Text set from code does not pass through the keyboard filter checked above, so here the
        // commands must refuse the code themselves.
        f.EditCodiceSist->setText(QString::fromUtf8(c));
        messaggi.Messaggi.clear();
        EXPECT_FALSE(f.EliminaMemorizzato());
        EXPECT_FALSE(f.StampaMemorizzato());
        EXPECT_FALSE(f.TerminaleMemorizzato());
        // One message from each of the three commands.
        EXPECT_EQ(messaggi.Testi(), QStringList(3, QString::fromUtf8("Il codice del sistema non è esatto")));
    }
    EXPECT_TRUE(QFileInfo::exists(memorizzati + "/../x.cmb"));
    EXPECT_EQ(FileMemorizzati().size(), 6);
    EXPECT_TRUE(servizi.stampe.empty());

    // Deleted only after a real print or a good send.
    f.EditCodiceSist->setText("12345");
    servizi.esito = false;
    // The print is tried, since it appears in the list below, but it fails and the files stay.
    EXPECT_FALSE(f.StampaMemorizzato());
    EXPECT_TRUE(QFileInfo::exists(memorizzati + "/12345.cmb"));
    ASSERT_EQ(servizi.stampe.size(), 1u);
    EXPECT_EQ(servizi.stampe[0].richiesta.NomeDelSistema, "Sistema N. 12345");
    EXPECT_TRUE(servizi.stampe[0].richiesta.Mostra);
    EXPECT_EQ(servizi.stampe[0].colonne.size(), 2u);
    servizi.inviato = false;
    EXPECT_FALSE(f.TerminaleMemorizzato());
    EXPECT_TRUE(QFileInfo::exists(memorizzati + "/12345.cmb"));
    servizi.inviato = true;
    ASSERT_TRUE(f.TerminaleMemorizzato());
    EXPECT_EQ(servizi.nomeInviato, "Sistema N. 12345");
    EXPECT_EQ(servizi.colonneInviate, 2);
    // A good send removes both files and empties the code box.
    EXPECT_FALSE(QFileInfo::exists(memorizzati + "/12345.cmb"));
    EXPECT_FALSE(QFileInfo::exists(memorizzati + "/12345.str"));
    EXPECT_EQ(f.EditCodiceSist->text(), "");

    servizi.esito = true;
    f.ListBoxSistMem->setCurrentRow(-1);
    f.EditCodiceSist->setText("12777");
    ASSERT_EQ(f.ListBoxSistMem->count(), 1);
    // The filter left one system and highlighted it without a click.
    EXPECT_EQ(f.ListBoxSistMem->currentRow(), 0);
    f.CheckEliminaDopoStampa->setChecked(false);
    ASSERT_TRUE(f.StampaMemorizzato());
    EXPECT_TRUE(QFileInfo::exists(memorizzati + "/12777.cmb"));
    f.CheckEliminaDopoStampa->setChecked(true);
    ASSERT_TRUE(f.StampaMemorizzato());
    EXPECT_FALSE(QFileInfo::exists(memorizzati + "/12777.cmb"));
    f.EditCodiceSist->setText("45678");
    ASSERT_TRUE(f.EliminaMemorizzato());
    // The last deletion also took the .str file, and the earlier print with the box ticked took
    // both of its own.
    EXPECT_TRUE(FileMemorizzati().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(memorizzati + "/../x.cmb"));
}

// The code highlighted in the memorised list, by the mouse or the keys, is
// the one in the code box and the one printed; the list stays as it is, so
// that the keys go on through it.
TEST_F(FinestraSistemiAutomatici, TheMemorisedCodeHighlightedIsTheOnePrinted) {
    T_GestoreListaColonne colonne;
    colonne.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    const QStringList codici{"12345", "12777", "12999", "45678"};
    // No .str files are written here: a system without one still prints, and no message is shown.
    for (const QString& c : codici) ASSERT_TRUE(colonne.SalvaSuFile(memorizzati + "/" + c + ".cmb"));
    TFrmSistAutomatici f(nullptr, nullptr, matrici, memorizzati);
    f.show();
    // Mouse clicks and keyboard focus need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Pagine->setCurrentIndex(TFrmSistAutomatici::PaginaMemorizzati);
    f.CheckEliminaDopoStampa->setChecked(false);
    const struct {
        const char* nome;
        int clic;  // the row clicked first, -1 for none (the list reached with Tab)
        std::vector<Qt::Key> tasti;
        const char* atteso;
    } casi[] = {
        {"giù", -1, {Qt::Key_Down}, "12777"},
        {"giù due volte", -1, {Qt::Key_Down, Qt::Key_Down}, "12999"},
        {"Fine", -1, {Qt::Key_End}, "12999"},
        {"Fine, Inizio", -1, {Qt::Key_End, Qt::Key_Home}, "12345"},
        {"Pagina giù", -1, {Qt::Key_PageDown}, "12999"},
        {"clic", 1, {}, "12777"},
        {"clic, giù", 1, {Qt::Key_Down}, "12999"},
        {"clic, su", 1, {Qt::Key_Up}, "12345"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Emptying and retyping brings the list back to the three codes that start with 12; 45678
        // is filtered out.
        f.EditCodiceSist->clear();
        QTest::keyClicks(f.EditCodiceSist, "12");
        ASSERT_EQ(f.ListBoxSistMem->count(), 3);
        if (c.clic >= 0) {
            QListWidgetItem* i = f.ListBoxSistMem->item(c.clic);
            // Item rectangles are in viewport coordinates, so the click goes to the viewport and
            // not to the list widget.
            QTest::mouseClick(f.ListBoxSistMem->viewport(), Qt::LeftButton, {},
                              f.ListBoxSistMem->visualItemRect(i).center());
        } else {
            f.activateWindow();
            f.ListBoxSistMem->setFocus(Qt::TabFocusReason);
            // Reaching the list with Tab puts the frame on the first row but must leave the typed
            // filter alone. Down then goes to the second row, 12777.
            EXPECT_EQ(f.EditCodiceSist->text(), "12");  // framed, not chosen
        }
        for (Qt::Key t : c.tasti) QTest::keyClick(f.ListBoxSistMem, t);
        // The code box now holds a full code, yet the list must not be filtered by it, or the
        // arrow keys would have nowhere to go.
        EXPECT_EQ(f.ListBoxSistMem->count(), 3);
        ASSERT_TRUE(f.ListBoxSistMem->currentItem());
        EXPECT_EQ(f.ListBoxSistMem->currentItem()->text().toStdString(), c.atteso);
        EXPECT_EQ(f.EditCodiceSist->text().toStdString(), c.atteso);
        servizi.stampe.clear();
        QTest::mouseClick(f.BtnStampaMemorizzati, Qt::LeftButton);
        ASSERT_EQ(servizi.stampe.size(), 1u);
        EXPECT_EQ(servizi.stampe[0].richiesta.NomeDelSistema.toStdString(), std::string("Sistema N. ") + c.atteso);
    }
    // Typing keeps what is typed: a list of one gets its code highlighted,
    // not written over the typing.
    f.EditCodiceSist->clear();
    QTest::keyClicks(f.EditCodiceSist, "1277");
    ASSERT_EQ(f.ListBoxSistMem->count(), 1);
    EXPECT_EQ(f.ListBoxSistMem->currentRow(), 0);
    EXPECT_EQ(f.EditCodiceSist->text(), "1277");
    // Had the highlight completed the code by itself, this 7 would have come after a full code
    // instead of finishing it.
    QTest::keyClicks(f.EditCodiceSist, "7");
    EXPECT_EQ(f.EditCodiceSist->text(), "12777");
    // Messages were never cleared in this test, so this covers all the prints above as well.
    EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();
}

// A memorised system goes to the terminal, as to the printer, with the
// SuperStar numbers stored with it, not the window's; one whose SuperStar file
// cannot be taken (here a number stored twice, which would print the same
// slip twice and pay it twice) is neither printed nor sent: the user is told
// and the system stays.
TEST_F(FinestraSistemiAutomatici, MemorisedSystemWithItsOwnSuperStarNumbersOrNotAtAll) {
    T_GestoreListaColonne colonne;
    colonne.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    TPronosticoSuperStar memorizzata;
    memorizzata.UsaSuperStar = true;
    memorizzata.NumeriPerSchedina = 1;
    memorizzata.Pronostico.ImpostaDaByte({12, 34});
    TPronosticoSuperStar ripetuto;
    ripetuto.UsaSuperStar = true;
    ripetuto.NumeriPerSchedina = 2;
    ripetuto.Pronostico.ImpostaDaByte({44, 44, 66});
    // Two codes of each kind, one for the printer and one for the terminal, because a success
    // deletes the system.
    for (const char* c : {"34567", "34568", "23456", "23457"})
        ASSERT_TRUE(colonne.SalvaSuFile(memorizzati + "/" + c + ".cmb"));
    for (const char* c : {"34567", "34568"}) ASSERT_TRUE(memorizzata.SalvaSuFile(memorizzati + "/" + c + ".str"));
    for (const char* c : {"23456", "23457"}) ASSERT_TRUE(ripetuto.SalvaSuFile(memorizzati + "/" + c + ".str"));
    TPronosticoSuperStar finestra;
    finestra.UsaSuperStar = true;
    finestra.NumeriPerSchedina = 1;
    // The window gets a number of its own, 77, found in neither stored forecast, so a mix-up would
    // show.
    finestra.Pronostico.ImpostaDaByte({77});

    TFrmSistAutomatici f(&finestra, nullptr, matrici, memorizzati);
    f.show();
    f.Pagine->setCurrentIndex(TFrmSistAutomatici::PaginaMemorizzati);
    // Deletion is on, so the files still present further down were kept because the command was
    // refused.
    ASSERT_TRUE(f.CheckEliminaDopoStampa->isChecked());
    servizi.esito = servizi.inviato = true;
    f.EditCodiceSist->setText("34567");
    QTest::mouseClick(f.BtnOstrane, Qt::LeftButton);
    ASSERT_EQ(servizi.invii, 1);
    EXPECT_TRUE(servizi.superStarInviata.UsaSuperStar);
    EXPECT_EQ(servizi.superStarInviata.Pronostico, memorizzata.Pronostico);
    EXPECT_EQ(servizi.superStarInviata.NumeriPerSchedina, 1);
    EXPECT_FALSE(QFileInfo::exists(memorizzati + "/34567.cmb"));
    f.EditCodiceSist->setText("34568");
    QTest::mouseClick(f.BtnStampaMemorizzati, Qt::LeftButton);
    ASSERT_EQ(servizi.stampe.size(), 1u);
    EXPECT_EQ(servizi.stampe[0].richiesta.SuperStar.Pronostico, memorizzata.Pronostico);
    EXPECT_TRUE(messaggi.Testi().isEmpty()) << messaggi.Testi().join('|').toStdString();

    for (auto [codice, pulsante] : {std::pair{"23456", f.BtnStampaMemorizzati}, std::pair{"23457", f.BtnOstrane}}) {
        SCOPED_TRACE(codice);
        f.EditCodiceSist->setText(QString::fromUtf8(codice));
        messaggi.Messaggi.clear();
        QTest::mouseClick(pulsante, Qt::LeftButton);
        EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioSuperStarNonCaricata) + codice});
        EXPECT_TRUE(QFileInfo::exists(memorizzati + "/" + codice + ".cmb"));
        EXPECT_TRUE(QFileInfo::exists(memorizzati + "/" + codice + ".str"));
    }
    // Nor is one whose columns are not all of one length, as the plays archive refuses it.
    colonne.AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 7, 0});
    ASSERT_TRUE(colonne.SalvaSuFile(memorizzati + "/56789.cmb"));
    ASSERT_TRUE(memorizzata.SalvaSuFile(memorizzati + "/56789.str"));
    // One code serves both buttons, since a refusal leaves the system in place.
    for (QPushButton* pulsante : {f.BtnStampaMemorizzati, f.BtnOstrane}) {
        f.EditCodiceSist->setText("56789");
        messaggi.Messaggi.clear();
        QTest::mouseClick(pulsante, Qt::LeftButton);
        EXPECT_EQ(messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioColonneIlleggibili)});
        EXPECT_TRUE(QFileInfo::exists(memorizzati + "/56789.cmb"));
    }
    // Still the one print and the one send from the good systems: none of the refused ones reached
    // the service.
    EXPECT_EQ(servizi.stampe.size(), 1u);
    EXPECT_EQ(servizi.invii, 1);
}
