// The main window over a real start-up: the board, the status line, the
// commands, the system file commands and the save question, with the dialogs
// answered by the test.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <thread>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/MemoriaAnonima.h"
#include "core/Messaggi.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TListaSoci_Common.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/TGraphNumSelector.h"
#include "core/windows/TfrmSelSuperStar.h"
#include "platform/TFileIni.h"
#include "core/CartelleDati.h"
#include "support/TestSupport.h"
#include "system/GestoriGlobali.h"
#include "system/T_Sistema.h"
#include "system/windows/TFormCapogioco.h"
#include "system/windows/TFrmInfoStat.h"
#include "system/windows/TFrmCalcGaranzie.h"
#include "ui/TAnimazione.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormPrincipale.h"
#include "support/StatoGlobale.h"

namespace {

// The main window with its dialogs answered from queues.
class TFinestraProva : public TFormPrincipale {
public:
    std::deque<QString> File;         // file names chosen, empty: cancelled
    std::deque<QString> Cartelle;     // folders chosen
    // Left unset, the dialog is not touched and its result goes back as it is.
    std::function<void(QDialog&)> Dialogo;  // what the user does in a modal window
    // Titles asked for by ChiediFileSistema, cancelled requests included, so its size counts the
    // requests.
    QStringList Titoli;

protected:
    // Each call uses up one queued name. An empty queue counts as a cancelled dialog, so a command
    // that asks once more than the test planned does not block.
    bool ChiediFileSistema(const QString& titolo, const QString&, bool, QString& nome) override {
        Titoli << titolo;
        if (File.empty()) return false;
        nome = File.front();
        File.pop_front();
        return !nome.isEmpty();
    }
    // Leaves no trace in Titoli, which is for system files.
    bool ChiediFileColonne(const QString&, QString& nome) override {
        if (File.empty()) return false;
        nome = File.front();
        File.pop_front();
        return !nome.isEmpty();
    }
    bool ChiediCartella(const QString&, QString& cartella) override {
        if (Cartelle.empty()) return false;
        cartella = Cartelle.front();
        Cartelle.pop_front();
        return true;
    }
    // Neither shows nor runs the dialog: Dialogo must show it before it sends mouse clicks, and
    // must accept or reject it if the result matters. A dialog left alone returns QDialog's
    // initial result, 0, the same as a rejection.
    int EseguiDialogo(QDialog& d) override {
        if (Dialogo) Dialogo(d);
        return d.result();
    }
};

// Starts the globals a main window works on and ends them in reverse. The recorder is built before
// the constructor body, so it catches start-up messages, and it is destroyed after the shutdown.
struct TAvvio {
    testsupport::StatoGlobale stato{6};  // put back last
    TRegistroMessaggi messaggi;
    TAvvio() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
    }
    ~TAvvio() {
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
};

// Runs each test on a real, shown main window over a freshly created system. Clicks and menu
// actions take the user's way in, and the checks read the global system and the texts of the
// status line.
class FinestraPrincipale : public ::testing::Test {
protected:
    // Must stay before the window: members are built in this order, and the window needs the
    // globals.
    TAvvio avvio;
    std::unique_ptr<TFinestraProva> w = std::make_unique<TFinestraProva>();
    // Reads the global pointer at each call, so a test does not hold on to a system that a command
    // may replace.
    T_Sistema& s() { return *SistemaCorrente; }

    void SetUp() override {
        ImpostaFinestraPrincipale(w.get());
        w->show();
        // Mouse clicks need a window that is really on the screen with its layout done.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override {
        // Withdrawn from the global before it is destroyed, while the managers are still alive.
        ImpostaFinestraPrincipale(nullptr);
        w.reset();
    }
    void Clicca(int n) {
        // A real click in the middle of the number's cell, so the board, the forecast and the
        // refresh that follows are all tested together.
        QTest::mouseClick(w->ProSelector, Qt::LeftButton, {}, w->ProSelector->RettangoloNumero(n).center());
    }
    // Runs a command by its menu path. Triggering a disabled action does nothing, hence the check
    // first. A failed ASSERT ends this helper and not the test that called it.
    void Esegui(const char* nome) {
        QAction* a = w->Azione(QString::fromUtf8(nome));
        ASSERT_NE(a, nullptr) << nome;
        ASSERT_TRUE(a->isEnabled()) << nome;
        a->trigger();
    }
    // The user of the "Fisse" window clicks two numbers and "OK".
    void ScegliFisse(int a, int b) {
        // Only prepares the answer; the window opens when the test runs the command. The numbers
        // are captured by value, because this helper has returned by then.
        w->Dialogo = [a, b](QDialog& d) {
            auto* f = dynamic_cast<TFormCapogioco*>(&d);
            ASSERT_NE(f, nullptr);
            f->show();
            for (int n : {a, b})
                QTest::mouseClick(f->ProSelector, Qt::LeftButton, {}, f->ProSelector->RettangoloNumero(n).center());
            // The click on OK sets the dialog's result, which EseguiDialogo then returns.
            QTest::mouseClick(f->BtnOK, Qt::LeftButton);
        };
    }
    // Puts columns straight into memory without a development: column i holds i + 1 to i + 6, so
    // the fifth starts with 5. No refresh follows, so a test that reads the status line must ask
    // for one.
    static void AggiungiColonne(int n) {
        for (int i = 0; i < n; ++i) {
            T_Colonna c{};
            for (int k = 0; k < 6; ++k) c[size_t(k)] = uint8_t(k + 1 + i);
            SistemaCorrente->Colonne->AggiungiColonna(c);
        }
        // Set and not added to, so the list should be empty before the call.
        SistemaCorrente->ColonneFinali = n;
    }
};

TEST_F(FinestraPrincipale, LayoutBoardAndStatusLine) {
    // Ten by nine cells, one for each of the 90 numbers.
    EXPECT_EQ(w->ProSelector->Colonne(), 10);
    EXPECT_EQ(w->ProSelector->Righe(), 9);
    EXPECT_EQ(w->ProSelector->LarghezzaCella(), 28);
    EXPECT_EQ(w->ProSelector->AltezzaCella(), 25);
    EXPECT_EQ(w->ProSelector->ColoreSfondoSelezionati(), QColor(0, 128, 255));
    EXPECT_EQ(w->PannelloSchedina->size(), QSize(447, 345));
    EXPECT_EQ(w->windowTitle(), " Brivasto Professional " + VersioneProgramma() + " - SenzaNome");
    EXPECT_EQ(w->TestoPannello(0), " Numeri Selezionati : 0");
    EXPECT_EQ(w->TestoPannello(1), "");
    EXPECT_EQ(w->TestoPannello(2), " Combinazioni Iniziali : 0");
    // Without columns the count is left blank and not shown as 0; later tests use this text to
    // tell that the columns are gone.
    EXPECT_EQ(w->TestoPannello(3), " Combinazioni Finali : ");
    EXPECT_EQ(w->minimumSize(), QSize(640, 480));
    EXPECT_EQ(w->menuBar()->actions().size(), 12);
    EXPECT_FALSE(s().Modificato);  // the first show leaves it clean
}

TEST_F(FinestraPrincipale, CommandsCaptionsShortcutsAndAvailability) {
    struct Caso {
        const char* nome;
        QKeySequence tasto;
    };
    const Caso casi[] = {
        {"Sistemi/Carica", QKeySequence(Qt::Key_F3)},
        {"Sistemi/Salva", QKeySequence(Qt::Key_F2)},
        {"Elaborazione/Sviluppo", QKeySequence(Qt::Key_F5)},
        {"Elaborazione/Exit Poll", QKeySequence(Qt::Key_F10)},
        {"Combinazioni/Spoglio/Da Memoria", QKeySequence(Qt::Key_F7)},
        {"Ricevitoria/Ridotti Immediati", QKeySequence(Qt::Key_F4)},
        {"Ricevitoria/Schedine Automatiche", QKeySequence(Qt::Key_F6)},
        {"Condizioni/Somme", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Condizioni/Pari e Dispari", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"Condizioni/Combinazioni Filtro", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"Condizioni/Quadri", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"Condizioni/Link", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"Condizioni/Punti Tra", QKeySequence(Qt::CTRL | Qt::Key_T)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QAction* a = w->Azione(QString::fromUtf8(c.nome));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->shortcut(), c.tasto);
    }
    // One action serves the menu item and the tool button.
    EXPECT_EQ(w->Azione("ToolBar/CA"), w->Azione("Condizioni/Fisse"));
    // Stops here on a wrong count, since first() and last() must not be called on an empty list.
    ASSERT_EQ(w->BarraCondizioni->actions().size(), 29);
    EXPECT_EQ(w->BarraCondizioni->actions().first()->iconText(), "PR");
    EXPECT_EQ(w->BarraCondizioni->actions().last()->iconText(), "GT");
    EXPECT_TRUE(w->BarraComandi->actions().contains(w->Azione("Sistemi/Carica")));
}

TEST_F(FinestraPrincipale, RegisteredCommandMakesItsItemAvailable) {
    int chiamate = 0;
    TFormPrincipale* ricevuta = nullptr;
    // The registry of commands is global, so the present handler is kept and put back for the
    // tests that follow.
    const TComandoPrincipale prima = ComandoRegistrato("Sistemi/Partecipanti");
    // Holds references to locals of this test and must be replaced before they go.
    RegistraComando("Sistemi/Partecipanti", [&](TFormPrincipale& f) {
        ++chiamate;
        ricevuta = &f;
    });
    {
        // The window is created after the registration, because the check is that a new window
        // finds the handler and enables its item.
        TFinestraProva altra;
        QAction* a = altra.Azione("Sistemi/Partecipanti");
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_EQ(chiamate, 1);
        EXPECT_EQ(ricevuta, &altra);
    }
    // An empty function removes the handler; the next window must then have the item disabled.
    RegistraComando("Sistemi/Partecipanti", {});
    TFinestraProva senza;
    EXPECT_FALSE(senza.Azione("Sistemi/Partecipanti")->isEnabled());
    RegistraComando("Sistemi/Partecipanti", prima);
    ImpostaFinestraPrincipale(w.get());
}

TEST_F(FinestraPrincipale, SuperStarNumbersFromTheirDialog) {
    // Ticking the box is what enables the button that opens the number window.
    QTest::mouseClick(w->CheckSuperStar, Qt::LeftButton);
    ASSERT_TRUE(w->btSelSuperStar->isEnabled());
    w->Dialogo = [](QDialog& d) {
        auto* f = dynamic_cast<TfrmSelSuperStar*>(&d);
        ASSERT_NE(f, nullptr);
        f->LocalSuperStar.Pronostico.AggiungiNumeri({4, 8});
        // OkPressed is what makes the caller take the numbers over: this answer does not accept
        // the dialog. In the next round it stays unset and the emptied numbers are dropped.
        f->OkPressed = true;
    };
    QTest::mouseClick(w->btSelSuperStar, Qt::LeftButton);
    EXPECT_EQ(s().SuperStar.Pronostico.NumElementi, 2);
    EXPECT_EQ(w->CheckSuperStar->text(), "SuperStar(2)");
    // Cancelled: the system's SuperStar numbers stay.
    w->Dialogo = [](QDialog& d) { dynamic_cast<TfrmSelSuperStar&>(d).LocalSuperStar.Pronostico.Azzera(); };
    QTest::mouseClick(w->btSelSuperStar, Qt::LeftButton);
    EXPECT_EQ(s().SuperStar.Pronostico.NumElementi, 2);
}

TEST_F(FinestraPrincipale, DrawNumberBox) {
    // Setting the text is enough for the system to follow; no Enter or change of focus is needed.
    w->EditConcorso->setText("125");
    EXPECT_EQ(s().Concorso, 125);
    w->EditConcorso->setText("x1");  // not a number: back to 1, silently
    EXPECT_EQ(s().Concorso, 1);
    EXPECT_EQ(w->EditConcorso->text(), "1");
    w->EditConcorso->setText("");  // an empty box changes nothing
    EXPECT_EQ(s().Concorso, 1);
}

TEST_F(FinestraPrincipale, GroupMenus) {
    // Numbers with the same last digit, ten apart.
    EXPECT_EQ(TFormPrincipale::GruppiCadenze().first(), "1 11 21 31 41 51 61 71 81");
    EXPECT_EQ(TFormPrincipale::GruppiCadenze().last(), "10 20 30 40 50 60 70 80 90");
    // Single digits are followed by two spaces, and this exact text is later passed to
    // GruppoClick.
    EXPECT_EQ(TFormPrincipale::GruppiDecine().first(), "1  2  3  4  5  6  7  8  9  10");
    EXPECT_EQ(TFormPrincipale::GruppiDecine()[1], "11 12 13 14 15 16 17 18 19 20");
    // Steps of nine, from 1 to 82.
    EXPECT_EQ(TFormPrincipale::GruppiFigure().first(), "1 10 19 28 37 46 55 64 73 82");
    EXPECT_EQ(TFormPrincipale::GruppiRadicali()[2], "3 30 33 39");
    EXPECT_EQ(TFormPrincipale::GruppiRadicali().size(), 8);

    w->GruppoClick(TFormPrincipale::GruppiDecine().first());
    // Ten and not more: the doubled spaces between the digits do not count as numbers.
    EXPECT_EQ(s().Pronostico.NumElementi, 10);
    // A group is added to the forecast and does not replace it: 10 + 8 = 18.
    w->GruppoClick("11 22 33 44 55 66 77 88");
    EXPECT_EQ(s().Pronostico.NumElementi, 18);  // 11 is not among 1..10
    // The board must show the same numbers as the system after a change that did not come from a
    // click on it.
    EXPECT_EQ(w->ProSelector->Selezionati.NumElementi, 18);
    w->AzzeraClick();
    EXPECT_EQ(s().Pronostico.NumElementi, 0);
    w->TuttiClick();
    EXPECT_EQ(s().Pronostico.NumElementi, 90);
    EXPECT_TRUE(s().Modificato);
}

TEST_F(FinestraPrincipale, TypedForecastCountsCostAndEnabling) {
    EXPECT_FALSE(w->Azione("Elaborazione/Sviluppo")->isEnabled());  // fewer numbers than a column
    // Clicks 7, 14 and so on up to 70.
    for (int n = 1; n <= 10; ++n) Clicca(n * 7);
    EXPECT_EQ(s().Pronostico.NumElementi, 10);
    EXPECT_TRUE(s().Modificato);
    EXPECT_EQ(w->TestoPannello(0), " Numeri Selezionati : 10");
    // Ten numbers taken six at a time: 210.
    EXPECT_EQ(w->TestoPannello(2), " Combinazioni Iniziali : 210");
    EXPECT_EQ(w->TestoPannello(3), " Combinazioni Finali : ");
    EXPECT_TRUE(w->Azione("Elaborazione/Sviluppo")->isEnabled());
    EXPECT_FALSE(w->Azione("Combinazioni/Salva")->isEnabled());

    // Columns in memory: count and cost (2 x 1.5 a column with SuperStar).
    ConfigurazioneProgramma->CostoColonna = 2.0;
    AggiungiColonne(4);
    // The columns came in without a command, so the texts and the command states are refreshed by
    // hand.
    w->AggiornaStatusLine();
    w->AggiornaAbilitazioni();
    // 4 columns at 2.0 make 8. Just the start is compared, which leaves the rest of the amount's
    // format open.
    EXPECT_TRUE(w->TestoPannello(3).startsWith(QString::fromUtf8(" Combinazioni Finali : 4 (€ 8")))
        << w->TestoPannello(3).toStdString();
    EXPECT_TRUE(w->Azione("Combinazioni/Salva")->isEnabled());
    QTest::mouseClick(w->CheckSuperStar, Qt::LeftButton);
    EXPECT_TRUE(s().SuperStar.UsaSuperStar);
    EXPECT_TRUE(w->btSelSuperStar->isEnabled());
    // 4 columns x 2.0 x 1.5 make 12; the click on the box refreshed the line by itself.
    EXPECT_TRUE(w->TestoPannello(3).contains(QString::fromUtf8("(€ 12"))) << w->TestoPannello(3).toStdString();

    // Three participants: a third each.
    for (int i = 0; i < 3; ++i) s().Soci->AggiungiSocio();
    s().Soci->SociNominati = true;
    w->AggiornaStatusLine();
    EXPECT_TRUE(w->TestoPannello(3).endsWith(" 1/3)")) << w->TestoPannello(3).toStdString();

    // A change of the forecast clears the stale columns.
    Clicca(90);
    // 90 was not in the forecast, so the click changes it, and columns developed from the old
    // numbers no longer belong to it.
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 0);
    EXPECT_EQ(w->TestoPannello(3), " Combinazioni Finali : ");
}

// With UsaRicalcolo on, a click on the board counts again by itself. CalcoloReale chooses how: a
// real development that leaves its columns in memory, or an estimate that leaves a number alone.
TEST_F(FinestraPrincipale, AutomaticRecountOnEveryChange) {
    s().Elaborazione.UsaRicalcolo = true;
    s().Elaborazione.CalcoloReale = true;
    for (int n = 1; n <= 5; ++n) Clicca(n);
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 0);  // fewer numbers than a column: nothing counted
    Clicca(6);
    // Six numbers make a single column of six.
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 1);
    Clicca(7);
    // Seven numbers taken six at a time: 7 columns, replacing the one from before.
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 7);
    EXPECT_TRUE(s().ColonneDelloSviluppo);
    EXPECT_TRUE(w->TestoPannello(3).startsWith(" Combinazioni Finali : 7"));
    // The mark of a running recount must be cleared when the click has been handled.
    EXPECT_FALSE(s().RicalcoloInCorso);
    EXPECT_TRUE(w->Animate->Attiva());
    // The estimate instead of the development.
    s().Elaborazione.CalcoloReale = false;
    Clicca(8);
    // The estimate also clears the columns of the last real development, which belonged to seven
    // numbers.
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 0);
    // Eight numbers taken six at a time: 28.
    EXPECT_EQ(s().UltimoConteggio, 28);
}

TEST_F(FinestraPrincipale, ExitPollEstimatesTheForecast) {
    for (int n = 1; n <= 9; ++n) Clicca(n);
    Esegui("Elaborazione/Exit Poll");
    // Nine numbers taken six at a time: 84.
    EXPECT_EQ(s().UltimoConteggio, 84);
    EXPECT_TRUE(w->Animate->Attiva());
}

// Every command that changes the columns refreshes the counts and the command states.
TEST_F(FinestraPrincipale, NewAndExitPollClearTheShownColumns) {
    for (int n = 1; n <= 7; ++n) Clicca(n);
    Esegui("Elaborazione/Sviluppo");
    ASSERT_EQ(s().Colonne->NumeroDiColonne(), 7);
    EXPECT_TRUE(w->TestoPannello(3).startsWith(" Combinazioni Finali : 7 ")) << w->TestoPannello(3).toStdString();
    EXPECT_TRUE(w->Azione("Combinazioni/Salva")->isEnabled());
    Esegui("Elaborazione/Exit Poll");
    // The estimate keeps no columns, so the seven shown before must go and the command that saves
    // them must be off.
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 0);
    EXPECT_EQ(w->TestoPannello(3), " Combinazioni Finali : ");
    EXPECT_FALSE(w->Azione("Combinazioni/Salva")->isEnabled());

    Esegui("Elaborazione/Sviluppo");
    ASSERT_EQ(s().Colonne->NumeroDiColonne(), 7);
    // Clears the mark of unsaved changes, so that "Nuovo" does not stop to ask.
    s().Modificato = false;
    Esegui("Sistemi/Nuovo");
    EXPECT_EQ(w->TestoPannello(0), " Numeri Selezionati : 0");
    EXPECT_EQ(w->TestoPannello(3), " Combinazioni Finali : ");
    EXPECT_FALSE(w->Azione("Combinazioni/Salva")->isEnabled());
    EXPECT_FALSE(w->Azione("Elaborazione/Sviluppo")->isEnabled());

    // The counts in the user's (Italian) format.
    const QLocale prima;
    // The default locale is global to the process. A QLocale built without arguments holds the
    // default of that moment, so prima can put it back.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    w->TuttiClick();
    // All 90 numbers taken six at a time, with dots between the thousands.
    EXPECT_EQ(w->TestoPannello(2), " Combinazioni Iniziali : 622.614.630");
    QLocale::setDefault(prima);
}

// A large development (50 numbers, 127 MB of columns) cleared by "Nuovo":
// what the program keeps of its memory for the next one, by its own bound,
// is within 64 MB (an idle program within 120 MB), and goes back to the
// system once the program is idle.
TEST_F(FinestraPrincipale, ClearedDevelopmentKeepsLittleMemoryUntilIdle) {
    // The 64 MB checked below hold for the default bound, so a bound changed elsewhere must stop
    // the test here.
    ASSERT_EQ(TMemoriaAnonima::MassimoPronte, TMemoriaAnonima::MassimoPredefinito());
    const auto attesa = TMemoriaAnonima::AttesaRilascio();
    for (int n = 1; n <= 50; ++n) Clicca(n);
    Esegui("Elaborazione/Sviluppo");
    // 50 numbers taken six at a time; at eight bytes a column that is 127,125,600 bytes.
    ASSERT_EQ(s().Colonne->NumeroDiColonne(), 15890700);
    s().Modificato = false;
    Esegui("Sistemi/Nuovo");
    ASSERT_TRUE(s().Colonne->Vuota());
    EXPECT_LE(TMemoriaAnonima::BytePronti(), size_t(64) << 20);
    // Idle: a short wait instead of the program's minute.
    TMemoriaAnonima::ImpostaAttesaRilascio(std::chrono::milliseconds(20));
    // A limit of one minute: memory that is not given back makes the test fail and not hang.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    size_t tenuti = 0;
    // Polls because the release happens in its own time: it ends at the first 0 or at the limit,
    // and tenuti keeps the last value read for the check.
    while ((tenuti = TMemoriaAnonima::BytePronti()) > 0 && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(tenuti, 0u);
    // The wait is global, so the program's own value is put back.
    TMemoriaAnonima::ImpostaAttesaRilascio(attesa);
}

TEST_F(FinestraPrincipale, FixedNumbersWindow) {
    for (int n = 1; n <= 10; ++n) Clicca(n);
    // A click on the tool button that changes nothing leaves it up: the
    // button shows the condition's state, not the click.
    w->Dialogo = [](QDialog& d) { d.reject(); };
    Esegui("ToolBar/CA");
    EXPECT_FALSE(w->Azione("ToolBar/CA")->isChecked());
    // Replaces the answer that rejected the window.
    ScegliFisse(3, 7);
    Esegui("Condizioni/Fisse");
    ASSERT_EQ(s().Fisse.NumElementi, 2);
    // The numbers are stored from index 1.
    EXPECT_EQ(s().Fisse.Numeri[1], 3);
    EXPECT_EQ(s().Fisse.Numeri[2], 7);
    EXPECT_TRUE(w->Azione("Condizioni/Fisse")->isChecked());
    EXPECT_TRUE(w->Azione("ToolBar/CA")->isChecked());
}

// The road of a request: ten numbers, two fixed, development, save, new
// system, load: the same forecast and columns.
TEST_F(FinestraPrincipale, ForecastFixedDevelopSaveNewLoad) {
    // Clicks the multiples of 9 from 9 to 90.
    for (int n = 1; n <= 10; ++n) Clicca(n * 9);
    ScegliFisse(9, 18);
    Esegui("Condizioni/Fisse");
    ASSERT_EQ(s().Fisse.NumElementi, 2);
    EXPECT_EQ(w->TestoPannello(0), " Numeri Selezionati : 10");
    // Still all the columns of ten numbers: the two fixed ones lower the developed count, not the
    // initial one.
    EXPECT_EQ(w->TestoPannello(2), " Combinazioni Iniziali : 210");

    Esegui("Elaborazione/Sviluppo");
    // Every column holds 9 and 18 and four of the other eight numbers.
    ASSERT_EQ(s().Colonne->NumeroDiColonne(), 70);
    for (int64_t i = 0; i < s().Colonne->NumeroDiColonne(); ++i) {
        const T_Colonna& c = (*s().Colonne)[i];
        // Searches the six places in use; a T_Colonna has more, which are no part of the column.
        EXPECT_TRUE(std::find(c.begin(), c.begin() + 6, 9) != c.begin() + 6);
        EXPECT_TRUE(std::find(c.begin(), c.begin() + 6, 18) != c.begin() + 6);
    }
    EXPECT_TRUE(w->TestoPannello(3).startsWith(QString::fromUtf8(" Combinazioni Finali : 70 (€ 70")))
        << w->TestoPannello(3).toStdString();
    EXPECT_TRUE(w->Azione("Combinazioni/Salva")->isEnabled());
    // Copied now, since "Nuovo" empties the list and the loaded columns are compared with these,
    // in the same order.
    std::vector<T_Colonna> sviluppate;
    for (int64_t i = 0; i < s().Colonne->NumeroDiColonne(); ++i) sviluppate.push_back((*s().Colonne)[i]);

    const QString file = testsupport::NuovaCartella() + "/Sistema.Qst";
    w->File = {file};
    Esegui("Sistemi/Salva");
    ASSERT_FALSE(s().Modificato) << avvio.messaggi.Testi().join('|').toStdString();
    Esegui("Sistemi/Nuovo");
    // The system is empty before the load, so what is found afterwards must come from the file.
    EXPECT_EQ(s().Pronostico.NumElementi, 0);
    EXPECT_EQ(s().Fisse.NumElementi, 0);
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 0);
    // The save used up the name, so it is queued again for the load.
    w->File = {file};
    Esegui("Sistemi/Carica");
    ASSERT_EQ(s().Pronostico.NumElementi, 10);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(s().Pronostico.Numeri[i], 9 * i);
    ASSERT_EQ(s().Fisse.NumElementi, 2);
    ASSERT_EQ(s().Colonne->NumeroDiColonne(), 70);
    EXPECT_TRUE(s().ColonneDelloSviluppo);
    for (size_t i = 0; i < sviluppate.size(); ++i) EXPECT_EQ((*s().Colonne)[int64_t(i)], sviluppate[i]);
    EXPECT_TRUE(w->Azione("Condizioni/Fisse")->isChecked());
    EXPECT_TRUE(w->TestoPannello(3).startsWith(" Combinazioni Finali : 70"));
    // Refreshing the window after a load must not mark the system as changed.
    EXPECT_FALSE(s().Modificato);
}

// A system with fixed numbers developed and saved, another developed without,
// then the first loaded: "Calcolo Garanzie" with the conditions compares only
// the combinations holding the fixed numbers (C(8,4) = 70 of the 210).
TEST_F(FinestraPrincipale, GuaranteesOfALoadedSystemKeepItsFixedNumbers) {
    for (int n = 1; n <= 10; ++n) Clicca(n * 9);
    ScegliFisse(9, 18);
    Esegui("Condizioni/Fisse");
    Esegui("Elaborazione/Sviluppo");
    ASSERT_EQ(s().Colonne->NumeroDiColonne(), 70);
    const QString file = testsupport::NuovaCartella() + "/Fisse.Qst";
    w->File = {file};
    Esegui("Sistemi/Salva");
    ASSERT_FALSE(s().Modificato) << avvio.messaggi.Testi().join('|').toStdString();
    Esegui("Sistemi/Nuovo");
    // A second system without fixed numbers, 7 columns from seven numbers. Anything it leaves
    // behind in the program would show in the count of the loaded one.
    for (int n = 1; n <= 7; ++n) Clicca(n);
    Esegui("Elaborazione/Sviluppo");
    ASSERT_EQ(s().Colonne->NumeroDiColonne(), 7);
    s().Modificato = false;  // nothing to save
    w->File = {file};
    Esegui("Sistemi/Carica");
    ASSERT_EQ(s().Fisse.NumElementi, 2);
    // Starts at a value that no count gives, so a window that never opened fails the last check.
    int64_t confronti = -1;
    w->Dialogo = [&](QDialog& d) {
        auto* f = dynamic_cast<TFrmCalcGaranzie*>(&d);
        ASSERT_NE(f, nullptr);
        // Shown by the answer itself, since EseguiDialogo does not do it.
        f->show();
        ASSERT_TRUE(f->CheckApplicaCond->isEnabled());
        f->CheckApplicaCond->setChecked(true);
        f->BtnCalcola->click();
        confronti = s().ConfrontiGaranzie;
        d.reject();
    };
    Esegui("Elaborazione/Calcolo Garanzie");
    EXPECT_EQ(confronti, 70);
}

TEST_F(FinestraPrincipale, SaveNewLoadRoundTrip) {
    for (int n = 11; n <= 20; ++n) Clicca(n);
    // These columns hold 1 to 10 while the forecast holds 11 to 20, so they cannot be mistaken for
    // columns developed from it.
    AggiungiColonne(5);
    w->AggiornaStatusLine();
    const QString file = testsupport::NuovaCartella() + "/Prova.Qst";
    // The first save of a new system asks for a name.
    w->File = {file};
    ASSERT_TRUE(w->SalvaClick()) << avvio.messaggi.Testi().join('|').toStdString();
    EXPECT_EQ(s().NomeFile, file);
    EXPECT_FALSE(s().Modificato);
    EXPECT_FALSE(s().SistemaNuovo);
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 5);  // the refresh after the save keeps the columns
    // Later saves write silently.
    s().Modificato = true;
    ASSERT_TRUE(w->SalvaClick());
    // Empty since the first save. Together with the single title below, it shows that the second
    // save did not ask for a name.
    EXPECT_TRUE(w->File.empty());
    EXPECT_EQ(w->Titoli.size(), 1);

    // No answer is queued: right after a save there is nothing to ask.
    ASSERT_TRUE(w->NuovoClick());
    EXPECT_EQ(s().Pronostico.NumElementi, 0);
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 0);
    EXPECT_EQ(w->TestoPannello(0), " Numeri Selezionati : 0");

    // With automatic recalculation on, the refresh of a load must not recount.
    s().Elaborazione.UsaRicalcolo = true;
    w->File = {file};
    ASSERT_TRUE(w->CaricaClick());
    EXPECT_EQ(s().Pronostico.NumElementi, 10);
    EXPECT_EQ(s().Pronostico.Numeri[1], 11);
    // A recount of ten numbers would give 210 columns; five are those of the file.
    ASSERT_EQ(s().Colonne->NumeroDiColonne(), 5);
    // The fifth column made by AggiungiColonne starts with 5, so the order is kept too.
    EXPECT_EQ((*s().Colonne)[4][0], 5);
    EXPECT_FALSE(s().Modificato);
    EXPECT_EQ(w->ProSelector->Selezionati.NumElementi, 10);
    EXPECT_TRUE(w->TestoPannello(3).startsWith(" Combinazioni Finali : 5"));
    // The title shows the file name without folder and extension.
    EXPECT_EQ(w->windowTitle(), " Brivasto Professional " + VersioneProgramma() + " - Prova");
}

TEST_F(FinestraPrincipale, TheCommandLineSystemIsLoadedAtTheFirstShow) {
    // Seven numbers but three columns, fewer than the seven a development would give, so a recount
    // can be told from the saved list.
    for (int n = 31; n <= 37; ++n) Clicca(n);
    AggiungiColonne(3);
    const QString file = testsupport::NuovaCartella() + "/Avvio.Qst";
    w->File = {file};
    ASSERT_TRUE(w->SalvaClick());
    ASSERT_TRUE(w->NuovoClick());
    // Turned on before the second window opens, so its first refresh would have a reason to
    // recount.
    s().Elaborazione.UsaRicalcolo = true;

    TFinestraProva altra;
    // Set before show(), because the file is read at the first show and not by the constructor.
    altra.FileIniziale = file;
    ImpostaFinestraPrincipale(&altra);
    altra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&altra));
    EXPECT_EQ(s().NomeFile, file);
    EXPECT_EQ(s().Pronostico.NumElementi, 7);
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 3);  // shown, not recounted
    EXPECT_FALSE(s().Modificato);
    EXPECT_EQ(altra.TestoPannello(0), " Numeri Selezionati : 7");
    // altra is about to be destroyed, so the global goes back to the fixture's window first.
    ImpostaFinestraPrincipale(w.get());
}

// A file that is not a system, or a system of 7 whose columns are not all
// of 7 numbers (the rule of the plays archive): refused with the message,
// the system, its column length and the window as they were.
TEST_F(FinestraPrincipale, FailedLoadKeepsSystemAndWindow) {
    const QString cartella = testsupport::NuovaCartella();
    const QString rotto = cartella + "/Rotto.Qst", corta = cartella + "/Corta.Qst";
    ASSERT_TRUE(testsupport::ScriviFile(rotto, QByteArray("\x2f\x03\x00\x00\x06", 5)));
    {
        // Written by the program itself: one column of 6 among those of 7.
        avvio.stato.Lunghezza(7);
        // The second column has 0 in its seventh place, which makes it a column of 6.
        for (const T_Colonna& c : {T_Colonna{1, 2, 3, 4, 5, 6, 7, 0}, T_Colonna{2, 3, 4, 5, 6, 7, 0, 0},
                                   T_Colonna{3, 4, 5, 6, 7, 8, 9, 0}})
            s().Colonne->AggiungiColonna(c);
        // Salva writes to the system's own file name, so that name is lent to the test file and
        // put back after.
        const QString prima = s().NomeFile;
        s().NomeFile = corta;
        ASSERT_TRUE(s().Salva());
        s().NomeFile = prima;
        // Leaves the system empty again; the bad columns belong in the file alone.
        s().Colonne->Clear();
        // Back to six before the state below is built, since the columns added there are of six
        // numbers.
        avvio.stato.Lunghezza(6);
    }
    // Eight numbers and two columns are the state that both refused loads must leave alone.
    for (int n = 1; n <= 8; ++n) Clicca(n);
    AggiungiColonne(2);
    const QString nome = s().NomeFile;
    // Keeps the question about unsaved changes out of the load.
    s().Modificato = false;
    for (const QString& file : {rotto, corta}) {
        SCOPED_TRACE(file.toStdString());
        // The message must come from this round and not from the one before.
        avvio.messaggi.Messaggi.clear();
        w->File = {file};
        EXPECT_FALSE(w->CaricaClick());
        EXPECT_TRUE(avvio.messaggi.Testi().contains("Impossibile Caricare il Sistema"));
        EXPECT_EQ(s().Pronostico.NumElementi, 8);
        EXPECT_EQ(s().Colonne->NumeroDiColonne(), 2);
        // The second file is a system of 7: a load that set the length before refusing the file
        // would show here.
        EXPECT_EQ(NumeriPerColonna, 6);
        EXPECT_EQ(s().NomeFile, nome);
        EXPECT_EQ(w->ProSelector->Selezionati.NumElementi, 8);
        EXPECT_EQ(w->TestoPannello(0), " Numeri Selezionati : 8");
    }
    // A cancelled dialog changes nothing either.
    EXPECT_FALSE(w->CaricaClick());
    // The last round used up the queue, so the request for a file counted as cancelled.
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 2);
}

TEST_F(FinestraPrincipale, ConfermaHonoursEachAnswer) {
    // Not modified: no question.
    const qsizetype prima = avvio.messaggi.Testi().size();
    // true means that the caller may go on.
    EXPECT_TRUE(w->Conferma(true));
    EXPECT_EQ(avvio.messaggi.Testi().size(), prima);

    Clicca(5);
    ASSERT_TRUE(s().Modificato);
    // The answer is queued before the call, because the question is asked inside it.
    avvio.messaggi.Rispondi(mrAnnulla);
    EXPECT_FALSE(w->Conferma(true));
    EXPECT_EQ(avvio.messaggi.Testi().last(), QString::fromUtf8("Il Sistema non è stato salvato. Vuoi salvarlo ? "));
    avvio.messaggi.Rispondi(mrNo);
    // "No" lets the caller go on without saving. The system stays modified, so the next call asks
    // again.
    EXPECT_TRUE(w->Conferma(true));
    // Yes with the name dialog cancelled: the caller does not go on.
    avvio.messaggi.Rispondi(mrSi);
    // No file name is queued, so the save that "Yes" starts is cancelled. The caller must not go
    // on, or the changes would be lost.
    EXPECT_FALSE(w->Conferma(true));
    // Yes with a save that fails: still false, the system stays modified.
    avvio.messaggi.Rispondi(mrSi);
    // The folder "manca" is not created, so the file cannot be written.
    w->File = {testsupport::NuovaCartella() + "/manca/Prova.Qst"};
    EXPECT_FALSE(w->Conferma(true));
    EXPECT_TRUE(s().Modificato);
    // Yes with a save that succeeds.
    avvio.messaggi.Rispondi(mrSi);
    w->File = {testsupport::NuovaCartella() + "/Ok.Qst"};
    EXPECT_TRUE(w->Conferma(true));
    EXPECT_FALSE(s().Modificato);
}

TEST_F(FinestraPrincipale, CloseAsksAndHonoursTheAnswer) {
    Clicca(5);
    avvio.messaggi.Rispondi(mrAnnulla);
    // close() gives false when the window refuses, and the window must then stay on the screen.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    avvio.messaggi.Rispondi(mrNo);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(FinestraPrincipale, NewAsksFirstAndCancelKeepsTheSystem) {
    Clicca(5);
    avvio.messaggi.Rispondi(mrAnnulla);
    EXPECT_FALSE(w->NuovoClick());
    EXPECT_EQ(s().Pronostico.NumElementi, 1);
    avvio.messaggi.Rispondi(mrNo);
    EXPECT_TRUE(w->NuovoClick());
    EXPECT_EQ(s().Pronostico.NumElementi, 0);
    // The emptied system counts as unchanged, although the one before it had unsaved changes.
    EXPECT_FALSE(s().Modificato);
}

TEST_F(FinestraPrincipale, DeleteAsksAndKeepsTheCurrentSystem) {
    const QString file = testsupport::NuovaCartella() + "/Via.Qst";
    // The content is not a system: deleting needs a file that can be opened, not one that can be
    // loaded.
    ASSERT_TRUE(testsupport::ScriviFile(file, "x"));
    w->File = {file};
    avvio.messaggi.Rispondi(mrNo);
    EXPECT_FALSE(w->CancellaClick());
    EXPECT_TRUE(QFile::exists(file));
    // The refused attempt used up the name.
    w->File = {file};
    avvio.messaggi.Rispondi(mrSi);
    EXPECT_TRUE(w->CancellaClick());
    EXPECT_FALSE(QFile::exists(file));
    // A file that cannot be opened: the message and no question.
    const int prima = int(avvio.messaggi.Testi().size());
    // The file is the one just deleted, so it cannot be opened.
    w->File = {file};
    EXPECT_FALSE(w->CancellaClick());
    // Exactly one new text, the error; a question would have been recorded as well.
    ASSERT_EQ(avvio.messaggi.Testi().size(), prima + 1);
    EXPECT_EQ(avvio.messaggi.Testi().last(), "Impossibile Cancellare Il Sistema");
}

TEST_F(FinestraPrincipale, ColumnsSave) {
    AggiungiColonne(3);
    const QString file = testsupport::NuovaCartella() + "/Col.Cmb";
    w->File = {file};
    ASSERT_TRUE(w->SalvaColonneClick());
    // Three columns of eight bytes.
    EXPECT_EQ(QFileInfo(file).size(), 24);
    // A save also writes a companion with the same base name beside the columns.
    EXPECT_TRUE(QFile::exists(QFileInfo(file).absolutePath() + "/Col.str"));
    // The chosen name is kept in a global.
    EXPECT_EQ(NomeColonneDefault, file);
    EXPECT_TRUE(w->Animate->Attiva());
    // Refused overwrite: nothing written, the animation runs again.
    s().Colonne->Clear();
    w->File = {file};
    avvio.messaggi.Rispondi(mrNo);
    EXPECT_FALSE(w->SalvaColonneClick());
    // The list in memory is empty by now, so an overwrite would not have left the 24 bytes of
    // three columns.
    EXPECT_EQ(QFileInfo(file).size(), 24);
    EXPECT_TRUE(w->Animate->Attiva());
}

TEST_F(FinestraPrincipale, RestoreFromAnEmptyFolderKeepsTheArchive) {
    const QString vuota = testsupport::NuovaCartella();
    // A copy of the archive's bytes, compared after the failed restore and with the backup file.
    const QByteArray prima = ArchivioEstrazioni->DatiFile();
    // May be true or false, depending on whether the start-up found a readable archive; the test
    // holds in both cases.
    const bool caricato = ArchivioEstrazioni->Caricato();
    w->Cartelle = {vuota};
    EXPECT_FALSE(w->RipristinoClick());
    EXPECT_TRUE(avvio.messaggi.Testi().last().startsWith("Errore durante il ripristino degli archivi."));
    // The archive in memory stays as it was, and so does whether it may be saved.
    EXPECT_EQ(ArchivioEstrazioni->DatiFile(), prima);
    EXPECT_EQ(ArchivioEstrazioni->Caricato(), caricato);
    w->Cartelle = {vuota};
    // The same folder now serves as the target. The backup must succeed exactly when the archive
    // had been loaded.
    EXPECT_EQ(w->BackupClick(), caricato);
    if (caricato) {
        EXPECT_EQ(testsupport::LeggiFile(TArchivio::NomeFile(vuota)), prima);
    } else {
        // An archive that never loaded is never written, not even as a backup.
        EXPECT_EQ(avvio.messaggi.Testi().last(), "Errore durante il backup degli archivi");
        EXPECT_TRUE(QDir(vuota).entryList(QDir::Files).isEmpty());
    }
}

// The archive file refused at start-up, then a backup restored over it: the
// refused file is kept beside as its ".bak".
TEST_F(FinestraPrincipale, RestoreOverARefusedArchiveKeepsItAsBak) {
    // The test needs a good archive to start from.
    ASSERT_TRUE(ArchivioEstrazioni->Caricato());
    const QString copia = testsupport::NuovaCartella();
    w->Cartelle = {copia};
    ASSERT_TRUE(w->BackupClick());
    // With a null folder this is the program's own archive file, the one that Carica reads below.
    const QString file = TArchivio::NomeFile(QString());
    const QByteArray buono = testsupport::LeggiFile(file);
    QByteArray guasto = buono;
    // Replaced in place, so the length stays the same and just the content is wrong.
    guasto.replace(0, 12, QByteArray(12, char(0xFF)));  // the first draw's numbers above 90
    ASSERT_TRUE(testsupport::ScriviFile(file, guasto));
    // The refusal must come before the restore: it is what makes the next write keep the old file.
    EXPECT_FALSE(ArchivioEstrazioni->Carica());
    w->Cartelle = {copia};
    EXPECT_TRUE(w->RipristinoClick());
    EXPECT_EQ(testsupport::LeggiFile(file), buono);
    // The bytes kept are those of the refused file, not of the restored one.
    EXPECT_EQ(testsupport::LeggiFile(file + ".bak"), guasto);
    // Kept once: a later save of the mended file makes no new copy.
    ASSERT_TRUE(QFile::remove(file + ".bak"));
    // The restored archive is good and may be saved. A new ".bak" here would mean that the refusal
    // was still remembered.
    EXPECT_TRUE(ArchivioEstrazioni->Salva());
    EXPECT_FALSE(QFile::exists(file + ".bak"));
}

TEST_F(FinestraPrincipale, CommandsOpenTheirWindows) {
    struct Caso {
        const char* comando;
        const char* classe;
    };
    const Caso casi[] = {
        {"Elaborazione/Calcolo Garanzie", "TFrmCalcGaranzie"},
        {"Combinazioni/Operazioni", "TFrmOperazioni"},
        {"Combinazioni/Conversione Formati", "TFrmConverte"},
        {"Combinazioni/Genera da Picchetto", "TFormGeneraDaPicchetto"},
        {"Archivio/Impostazioni di Ricerca", "TFormImpostazioniDiRicerca"},
        {"Condizioni/Fisse", "TFormCapogioco"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.comando);
        for (int n = 1; n <= 6; ++n) Clicca(n);  // the conditions need a forecast
        // Stays empty if the command opens no dialog, and the comparison then fails.
        QString aperta;
        // Just notes the class and leaves the dialog alone, so the command goes on as after a
        // cancel.
        w->Dialogo = [&](QDialog& d) {
            aperta = QString::fromUtf8(d.metaObject()->className());
        };
        Esegui(c.comando);
        EXPECT_EQ(aperta, QString::fromUtf8(c.classe));
        EXPECT_TRUE(w->Animate->Attiva());
        // Empties the board, so the clicks of the next round start from no numbers again.
        w->AzzeraClick();
    }
}

TEST_F(FinestraPrincipale, ConditionedSystemStatisticsOverTheArchive) {
    for (int n = 1; n <= 10; ++n) Clicca(n);
    Esegui("Elaborazione/Analisi Statistica Condizionato");
    // The command fills this pointer. The window does not go through EseguiDialogo, so no answer
    // is prepared for it.
    ASSERT_NE(w->FrmInfoStat, nullptr);
    EXPECT_TRUE(w->FrmInfoStat->isVisible());  // modeless
    EXPECT_TRUE(w->Animate->Attiva());
    w->FrmInfoStat->hide();
}

TEST_F(FinestraPrincipale, ToolBarLayoutKeptInTheIni) {
    w->removeToolBar(w->BarraCondizioni);
    w->addToolBar(Qt::LeftToolBarArea, w->BarraCondizioni);
    // Removing a tool bar hides it, and adding it again does not show it.
    w->BarraCondizioni->show();
    w->SalvaDisposizioneBarre();
    // Opened after the save, so it reads what is on the disk.
    const TFileIni ini(CartellaDatiApplicazione() + "/Brivasto.ini");
    EXPECT_FALSE(ini.ReadString("BarreStrumenti", "Disposizione", "").isEmpty());

    TFinestraProva altra;
    // The window was never shown: the constructor alone puts the bars back.
    EXPECT_EQ(altra.toolBarArea(altra.BarraCondizioni), Qt::LeftToolBarArea);
    ImpostaFinestraPrincipale(w.get());

    // A layout that cannot be written is reported.
    const QString nome = CartellaDatiApplicazione() + "/Brivasto.ini";
    // The real file is set aside, since it belongs to the program's data folder and must survive
    // the test.
    ASSERT_TRUE(QFile::rename(nome, nome + ".da_parte"));
    // A folder with the file's name makes the write fail.
    ASSERT_TRUE(QDir().mkdir(nome));
    avvio.messaggi.Messaggi.clear();
    EXPECT_FALSE(w->SalvaDisposizioneBarre());
    EXPECT_EQ(avvio.messaggi.Testi(), QStringList{QString::fromUtf8(MessaggioBarreNonSalvate)});
    // Undone in this order: the folder has to go before the file can take its name back.
    ASSERT_TRUE(QDir().rmdir(nome));
    ASSERT_TRUE(QFile::rename(nome + ".da_parte", nome));
}

}  // namespace
