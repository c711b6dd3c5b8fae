// The windows of the number statistics opened from their main-window
// commands over a small archive, the copies into the forecast and the quadro,
// and the prints on PDF checked with pdftoppm.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QLocale>
#include <QMap>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QUrl>
#include <QToolButton>
#include <random>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_Quadro.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TApriEsterno.h"
#include "core/TArchivio.h"
#include "core/TExcel.h"
#include "core/TElementoFormazione.h"
#include "core/TFormazione.h"
#include "core/TGestoreFormazioni.h"
#include "core/TRegistroMessaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/TGraficoLinee.h"
#include "statistics/TAnalisiNumeri.h"
#include "statistics/windows/FinestreCombinazioni.h"
#include "statistics/windows/FinestreListe.h"
#include "statistics/windows/TFormDettagli.h"
#include "statistics/windows/TFormEsportaNumAmbi.h"
#include "statistics/windows/TFormNumAmbi.h"
#include "core/TGestore90Numeri.h"
#include "statistics/windows/TFormRicercaPerFasce.h"
#include "statistics/windows/TFormTabelloneRitardi.h"
#include "support/LetturaXlsx.h"
#include "support/CodeDiProva.h"
#include "support/StampaInUso.h"
#include "support/TestSupport.h"
#include "support/TestiTagliati.h"
#include "system/GestoriGlobali.h"
#include "system/T_Sistema.h"
#include "ui/TFormPrincipale.h"
#include "support/StatoGlobale.h"
#include "support/Elemento.h"

namespace {

// Fills the archive with n pseudo-random draws. The seed is fixed, so the same n gives the same
// draws at each run, and the archive is emptied first, so a test can call it again with another
// size.
void ArchivioDiProva(TArchivio& a, int n) {
    std::mt19937 gen(3);
    a.Estrazioni.clear();
    for (int i = 0; i < n; ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        // Draws are three days apart from 3 January 2015. The number goes from 1 to 150 and starts
        // again, so draw 150 has number 1 once more; 150 still fits in a uint8_t.
        e.Data = QDate(2015, 1, 3).addDays(i * 3);
        e.Numero = uint8_t(i % 150 + 1);
        uint8_t num[6];
        for (int k = 0; k < 6; ++k) {
            bool doppio;
            // The k-th number is drawn again until it differs from those before it, so a draw
            // holds six distinct numbers from 1 to 90.
            do {
                num[k] = uint8_t(gen() % 90 + 1);
                doppio = false;
                for (int j = 0; j < k; ++j) doppio |= num[j] == num[k];
            } while (doppio);
        }
        e.ImpostaNumeri(num);
        // These two are drawn without a check against the six numbers, so they may repeat one of
        // them. They are at least 1, which lets a test mark a single draw as having no jolly by
        // writing 0.
        e.NumCompl = uint8_t(gen() % 90 + 1);
        e.SuperStar = uint8_t(gen() % 90 + 1);
        a.Estrazioni.push_back(e);
    }
}

// Starts the program as the windows expect it and fills the global archive with 400 draws once
// start-up is over. The counts of 400 and 399 expected in the tests below come from here. The
// saved state is the first member, so it is destroyed after everything else.
struct Avvio {
    testsupport::StatoGlobale stato{6};  // put back last
    TRegistroMessaggi messaggi;
    Avvio() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
        ArchivioDiProva(*ArchivioEstrazioni, 400);
    }
    ~Avvio() {
        // The executor is emptied before the system and the managers go, so no test's lambda stays
        // installed during the shutdown.
        ImpostaEsecutoreModale({});
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
};

// Fixture with the started program and a shown main window. The start-up object is declared before
// the window because the window's initializer needs the system and managers already created;
// TearDown destroys the window before the shutdown begins.
class ComandiStatistiche : public ::testing::Test {
protected:
    Avvio avvio;
    std::unique_ptr<TFormPrincipale> w = std::make_unique<TFormPrincipale>();
    T_Sistema& s() { return *SistemaCorrente; }
    void SetUp() override {
        ImpostaFinestraPrincipale(w.get());
        w->show();
    }
    void TearDown() override {
        ImpostaEsecutoreModale({});
        ImpostaFinestraPrincipale(nullptr);
        w.reset();
    }
    // Runs the command; each window it shows modally is shown, handed to
    // passo and closed.
    void Esegui(const QString& comando, std::function<void(QDialog&)> passo) {
        // The step is captured by copy, so the executor does not depend on the parameter's life. A
        // step that opens a further window installs its own executor, which then stays in place
        // until the next call of this method or TearDown.
        ImpostaEsecutoreModale([passo](QDialog& d) {
            d.show();
            // Pending layout and paint events are handled first, so the step sees the window in
            // its settled size.
            QApplication::processEvents();
            if (passo) passo(d);
            d.hide();
            // The command receives the result the window set for itself: Accepted if the step
            // pressed a button that accepts, otherwise Rejected, the starting value of a QDialog.
            return int(d.result());
        });
        QAction* a = w->Azione(comando);
        // A failed ASSERT leaves this helper but not the calling test, so the tests that collect
        // values in the step check them again afterwards.
        ASSERT_NE(a, nullptr) << comando.toStdString();
        ASSERT_TRUE(a->isEnabled()) << comando.toStdString();
        a->trigger();
    }
};

// Renders one page of the PDF with pdftoppm at 40 dots per inch and counts the pixels darker than
// mid grey. It returns -1 when the tool fails or takes over a minute, which is below the
// thresholds the tests use, so a failed rendering also fails the test.
int Inchiostro(const QString& pdf, int pagina = 1) {
    QProcess pr;
    // With -singlefile pdftoppm adds only ".png" to this name. The page number is put in by hand,
    // so the images of several pages of one PDF don't overwrite each other.
    const QString png = pdf + "-p" + QString::number(pagina);
    pr.start("pdftoppm", {"-r", "40", "-png", "-f", QString::number(pagina), "-l", QString::number(pagina),
                          "-singlefile", pdf, png});
    if (!pr.waitForFinished(60000) || pr.exitCode() != 0) return -1;
    // An image that can't be read is null and has height 0, so the loops don't run and the count
    // is 0.
    const QImage im(png + ".png");
    int scuri = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) scuri += qGray(im.pixel(x, y)) < 128;
    return scuri;
}

// Reads the page count from the "Pages:" line of pdfinfo: the six characters of the label are cut,
// the blanks trimmed and the rest converted. It returns -1 if the tool doesn't finish or the line
// is not there.
int PaginePdf(const QString& pdf) {
    QProcess pr;
    pr.start("pdfinfo", {pdf});
    if (!pr.waitForFinished(60000)) return -1;
    for (const QByteArray& riga : pr.readAllStandardOutput().split('\n'))
        if (riga.startsWith("Pages:")) return riga.mid(6).trimmed().toInt();
    return -1;
}

}  // namespace

TEST_F(ComandiStatistiche, EveryCommandOpensItsWindow) {
    // One command with the window it must open: the object name, the title and the length of the
    // list.
    struct Caso {
        const char* comando;
        const char* finestra;
        const char* titolo;
        int righe;  // rows of its list, -1 when not a list
    };
    // The pairs of 90 numbers are 90 x 89 / 2 = 4005.
    const Caso casi[] = {
        {"Statistiche/Tutti i Numeri", "TFormNumAmbi", "Analisi dei 90 numeri", 90},
        {"Statistiche/Tutti gli Ambi", "TFormNumAmbi", "Analisi dei 4005 ambi", 4005},
        {"Statistiche/Numeri Super Star", "TFormAnalisiSuperStar", "Analisi Statistica dei Numeri Super Star", 90},
        {"Statistiche/Tabellone dei Ritardi", "TFormTabelloneRitardi", "Tabellone dei Ritardi", -1},
        {"Statistiche/Numeri Caldi e Freddi", "TFormCaldiFreddi", "Numeri Caldi e Freddi", 90},
        {"Statistiche/Ritardo di Posizione", "TFormRitardidiPosizione", "Ritardi di Posizione", 90},
        {"Statistiche/Ritardo di Primo Livello", "TFormRitardoPrimoLivello", "Ritardo di primo livello", 90},
        {"Statistiche/Ricerca per Fasce", "TFormRicercaPerFasce", "Ricerca per Fasce", -1},
        {"Statistiche/Combinazioni/Nuova Combinazione", "TFormAnalComb", "Analisi Statistica di una Combinazione", -1},
        {"Statistiche/Combinazioni/Formazioni Numeriche", "TFormSelezionaFormazioneNumerica",
         "Selezione Formazioni Numeriche", -1},
        {"Ricevitoria/Stampa Top Ten", "TFormTopTen", "Stampa Top Ten", -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.comando);
        QStringList viste;
        // Starts at -2, a value no case expects, so a window that should be a list but isn't one
        // fails the comparison of the rows.
        int righe = -2;
        Esegui(QString::fromUtf8(c.comando), [&](QDialog& d) {
            viste << d.objectName() + "|" + d.windowTitle();
            if (auto* l = dynamic_cast<TFormListaStatistica*>(&d)) righe = l->Modello->rowCount();
        });
        // Exactly one entry: a command that opens nothing, or opens a second window after the
        // first, stops the test here.
        ASSERT_EQ(viste.size(), 1);
        EXPECT_EQ(viste[0], QString::fromUtf8(c.finestra) + "|" + QString::fromUtf8(c.titolo));
        if (c.righe >= 0) {
            EXPECT_EQ(righe, c.righe);
        }
    }
    // The panel: "Archivio" always, "Analisi" with columns in memory.
    QStringList viste;
    // The panel's buttons are clicked, not run as actions, so the executor is installed directly.
    // Besides the name it records the second cell of a list's first row.
    ImpostaEsecutoreModale([&](QDialog& d) {
        d.show();
        viste << d.objectName();
        if (auto* l = dynamic_cast<TFormListaStatistica*>(&d)) viste << QString::number(l->Modello->Riga(0)[1].toInt());
        return 0;
    });
    ASSERT_TRUE(w->BtnArchivio->isEnabled());
    QTest::mouseClick(w->BtnArchivio, Qt::LeftButton);
    EXPECT_FALSE(w->BtnAnalisi->isEnabled());
    // Number 1 is in both columns and the others in one, hence the "2" expected in the first row
    // of the analysis window.
    s().Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    s().Colonne->AggiungiColonna(T_Colonna{1, 7, 8, 9, 10, 11, 0, 0});
    w->AggiornaAbilitazioni();
    ASSERT_TRUE(w->BtnAnalisi->isEnabled());
    QTest::mouseClick(w->BtnAnalisi, Qt::LeftButton);
    // The second entry is taken from the list itself, so its value is left free. What is fixed is
    // that there are four entries, in this order, with the other three as written.
    EXPECT_EQ(viste, (QStringList{"TFormNumAmbi", viste.value(1), "TFrmAnalisiCombinazioni", "2"}));
}

// Each list window as it opens: no header, count or label cut.
TEST_F(ComandiStatistiche, NoHeaderOrLabelIsCut) {
    // The columns are needed for the panel's button, which is disabled while there are none in
    // memory.
    s().Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    s().Colonne->AggiungiColonna(T_Colonna{1, 7, 8, 9, 10, 11, 0, 0});
    w->AggiornaAbilitazioni();
    // The last entry is not a menu path: its prefix selects the branch that clicks the panel's
    // button.
    for (const char* comando : {"Statistiche/Numeri Caldi e Freddi", "Statistiche/Ritardo di Posizione",
                                "Statistiche/Ritardo di Primo Livello", "Statistiche/Ricerca per Fasce",
                                "Statistiche/Tutti i Numeri", "Pannello/Analisi"}) {
        SCOPED_TRACE(comando);
        // This text stays if the window is never shown, so the final comparison fails and says
        // why.
        std::string tagliati = "not opened";
        // The same check serves both ways of opening a window. The support functions return text,
        // and an empty string means that nothing is cut or out of view.
        const auto guarda = [&](QDialog& d) {
            QApplication::processEvents();
            tagliati = testsupport::TestiTagliati(d);
            // A list shows all its columns.
            if (auto* l = dynamic_cast<TFormListaStatistica*>(&d)) {
                EXPECT_EQ(testsupport::ColonneFuoriVista(*l->Griglia), "");
            }
        };
        if (QString::fromUtf8(comando).startsWith("Pannello/")) {
            // "Frequenza dei Numeri" from the panel's button.
            ImpostaEsecutoreModale([&](QDialog& d) {
                d.show();
                guarda(d);
                d.hide();
                return 0;
            });
            // The click replaces the menu action; the window is shown, checked and hidden by the
            // executor just installed.
            QTest::mouseClick(w->BtnAnalisi, Qt::LeftButton);
        } else {
            Esegui(QString::fromUtf8(comando), guarda);
        }
        EXPECT_EQ(tagliati, "");
    }
}

// "Analisi Statistica di una Combinazione": every column of its table in
// view and its headings whole, as it opens and after a combination is analysed.
TEST_F(ComandiStatistiche, CombinationAnalysisShowsEveryColumn) {
    Esegui("Statistiche/Combinazioni/Nuova Combinazione", [](QDialog& d) {
        auto& f = dynamic_cast<TFormAnalComb&>(d);
        // The checks run twice, because the analysis fills the table and longer texts could push a
        // column out of view or cut a heading that fitted before.
        QApplication::processEvents();
        EXPECT_EQ(testsupport::ColonneFuoriVista(*f.Tabella), "");
        EXPECT_EQ(testsupport::TestiTagliati(f), "");
        f.CurrComb.ImpostaDaByte({1, 2, 3, 4, 5, 6});
        ASSERT_TRUE(f.Elabora());
        QApplication::processEvents();
        EXPECT_EQ(testsupport::ColonneFuoriVista(*f.Tabella), "");
        EXPECT_EQ(testsupport::TestiTagliati(f), "");
    });
}

TEST_F(ComandiStatistiche, PairsFilterIsKeptForTheRunAndDetailOpens) {
    Esegui("Statistiche/Tutti gli Ambi", [](QDialog& d) {
        auto& f = dynamic_cast<TFormNumAmbi&>(d);
        // With 90 as the fixed number the pairs left are 01-90 to 89-90, 89 in all.
        f.ComboFiltro->setCurrentText("90");
        QTest::mouseClick(f.CheckFiltro, Qt::LeftButton);
        EXPECT_EQ(f.Modello->rowCount(), 89);
        EXPECT_EQ(f.Modello->Riga(0)[0].toString(), "01-90");
        f.ComboFiltro->setCurrentText("xx");  // not a number: the list stays
        EXPECT_EQ(f.Modello->rowCount(), 89);
    });
    QStringList dettagli;
    // The command is run a second time without touching the filter: it must still be on, with the
    // same 89 rows.
    Esegui("Statistiche/Tutti gli Ambi", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormNumAmbi&>(d);
        EXPECT_TRUE(f.CheckFiltro->isChecked());
        EXPECT_EQ(f.Modello->rowCount(), 89);
        // The detail window opens from within the list's step, so its executor is installed here,
        // before the button is clicked.
        ImpostaEsecutoreModale([&](QDialog& det) {
            det.show();
            auto& fd = dynamic_cast<TFormDettagli&>(det);
            dettagli << det.windowTitle() << fd.Valore("Estrazioni Esaminate :");
            dettagli << QString::number(det.height());
            return 0;
        });
        // Rows count from 0, so row 3 is the fourth pair with 90, the 4-90 named in the title
        // expected below.
        f.Griglia->selectRow(3);
        ASSERT_TRUE(f.BtnDettagli->isEnabled());
        QTest::mouseClick(f.BtnDettagli, Qt::LeftButton);
        // This click removes the filter, and the full list of 4005 pairs must come back.
        QTest::mouseClick(f.CheckFiltro, Qt::LeftButton);
        EXPECT_EQ(f.Modello->rowCount(), 4005);
    });
    // One opening of the detail window adds three strings, so this also shows that it opened once.
    // The second is the number of draws examined, the whole archive of 400.
    ASSERT_EQ(dettagli.size(), 3);
    EXPECT_EQ(dettagli[0], "Analisi dettagliata dell'ambo 4-90");
    EXPECT_EQ(dettagli[1], "400");
    // The filter flag is static and outlives the window, so it is cleared for the tests that run
    // after this one in the same process.
    TFormNumAmbi::FiltroCapogioco = false;
}

TEST_F(ComandiStatistiche, NumbersIntoTheForecastReplaceOrAdd) {
    s().Pronostico.ImpostaDaByte({80, 81});
    // The replacing pass comes first and must drop 80 and 81, leaving "2 3". They are then put
    // back, so that the adding pass has something to keep and gives "2 3 80 81".
    for (bool aggiungi : {false, true}) {
        SCOPED_TRACE(aggiungi);
        Esegui("Statistiche/Tutti i Numeri", [&](QDialog& d) {
            auto& f = dynamic_cast<TFormNumAmbi&>(d);
            ImpostaEsecutoreModale([&](QDialog& e) {
                e.show();
                auto& x = dynamic_cast<TFormEsportaNumAmbi&>(e);
                EXPECT_EQ(x.windowTitle(), "Esportazione dei numeri nel pronostico");
                x.AggiungiNumeri->setChecked(aggiungi);
                // The interval counts rows from 1: rows 2 to 3 of the list are the numbers 2 and
                // 3.
                x.GruppoRighe->RadioIntervallo->setChecked(true);
                x.GruppoRighe->RigaFinale->setValue(3);
                x.GruppoRighe->RigaIniziale->setValue(2);
                QTest::mouseClick(x.BtnEsporta, Qt::LeftButton);
                return 0;
            });
            QTest::mouseClick(f.BtnEsportaDati, Qt::LeftButton);
        });
        EXPECT_EQ(s().Pronostico.ToString(), aggiungi ? "2 3 80 81" : "2 3");
        if (!aggiungi) s().Pronostico.ImpostaDaByte({80, 81});
    }
    EXPECT_EQ(avvio.messaggi.Testi().last(), "I numeri sono stati inseriti nel pronostico.");
}

TEST_F(ComandiStatistiche, PairsIntoANearlyFullQuadro) {
    auto* q = dynamic_cast<T_Quadro*>(GestoreCondizionamenti->Condizione(T_Quadro::Codice));
    // The condition is looked up by code and cast to its class. The rest of the test works through
    // this pointer, so a null one stops the test.
    ASSERT_NE(q, nullptr);
    // The list is filled up to one place below its maximum. Of the three pairs exported below, one
    // finds room and two do not.
    while (q->Lista->Conteggio < T_Quadro::MassimoSottocondizioni - 1)
        q->Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(T_ColonnaFiltro::Codice));
    Esegui("Statistiche/Tutti gli Ambi", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormNumAmbi&>(d);
        ImpostaEsecutoreModale([&](QDialog& e) {
            e.show();
            auto& x = dynamic_cast<TFormEsportaNumAmbi&>(e);
            EXPECT_EQ(x.windowTitle(), "Esportazione degli ambi");
            x.RadioQuadro->setChecked(true);
            EXPECT_TRUE(x.GrPunti->isEnabled());
            TPartePunteggio due, vuota;
            // A single score is marked, the one at index 2; the other part of the score is passed
            // as it is built. The checks at the end look for the same mark in the new condition.
            due.Valori[2].Stato = 1;
            x.GrPunti->ImpostaPunteggio(due, vuota, uint32_t(6) << 16);
            x.GruppoRighe->RadioIntervallo->setChecked(true);
            // Only the last row is set, and the three pairs taken are the 1 inserted and 2 not
            // inserted of the message.
            x.GruppoRighe->RigaFinale->setValue(3);
            QTest::mouseClick(x.BtnEsporta, Qt::LeftButton);
            return 0;
        });
        QTest::mouseClick(f.BtnEsportaDati, Qt::LeftButton);
    });
    EXPECT_EQ(q->Lista->Conteggio, T_Quadro::MassimoSottocondizioni);
    // New conditions go at the end of the list, so the tail is the pair just exported: "1 2", the
    // first row.
    auto* ultimo = dynamic_cast<T_ColonnaFiltro*>(q->Lista->Coda->Condizione.get());
    ASSERT_NE(ultimo, nullptr);
    EXPECT_EQ(ultimo->Combinazione.ToString(), "1 2");
    EXPECT_TRUE(ultimo->TabPresenze->Attivo);
    // Index 2 carries the mark and index 3 does not, so the scores chosen in the window reached
    // the condition unmixed.
    EXPECT_EQ(ultimo->TabPresenze->Presenza.Valori[2].Stato, 1);
    EXPECT_EQ(ultimo->TabPresenze->Presenza.Valori[3].Stato, 0);
    EXPECT_EQ(avvio.messaggi.Testi().last(),
              QString::fromUtf8("Il quadro principale è pieno: 1 ambi inseriti, 2 non inseriti."));
}

TEST_F(ComandiStatistiche, HotAndColdIntoTheForecast) {
    s().Pronostico.ImpostaDaByte({80});
    // The adding pass comes first and turns 80 into "5 80". The second pass replaces all of that
    // with "5", so nothing has to be reset in between.
    for (bool aggiungi : {true, false}) {
        Esegui("Statistiche/Numeri Caldi e Freddi", [&](QDialog& d) {
            auto& f = dynamic_cast<TFormCaldiFreddi&>(d);
            QTest::mouseClick(f.BtnFreddi, Qt::LeftButton);
            EXPECT_EQ(f.TitoloStampa, "Statistiche sui numeri freddi");
            // Row 4, counted from 0, is the number 5 that must reach the forecast.
            f.Griglia->selectRow(4);
            ImpostaEsecutoreModale([&](QDialog& e) {
                e.show();
                auto& x = dynamic_cast<TFormInsCAldiFreddi&>(e);
                // With a row selected in the list, the window must start on the choice of the
                // selected rows, so the step doesn't set it.
                EXPECT_TRUE(x.GruppoRighe->RadioSelezionate->isChecked());
                x.AggiungiPrecedenti->setChecked(aggiungi);
                QTest::mouseClick(x.BtnOk, Qt::LeftButton);
                return 0;
            });
            QTest::mouseClick(f.BtnPronostico, Qt::LeftButton);
            // The result is read inside the step, after the click has returned: by then the
            // insertion has already accepted the list.
            EXPECT_EQ(f.result(), QDialog::Accepted);  // the list closes too
        });
        EXPECT_EQ(s().Pronostico.ToString(), aggiungi ? "5 80" : "5");
    }
}

TEST_F(ComandiStatistiche, FormationGroupsInOrder) {
    auto formazione = std::make_unique<TFormazione>();
    formazione->Nome = "Prova";
    // The group of seven numbers is added before the group of six, so the order of the results can
    // be told from the order of insertion.
    for (auto numeri : {std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7}, std::vector<uint8_t>{10, 11, 12, 13, 14, 15}}) {
        auto el = std::make_unique<TElementoFormazione>();
        el->Nome = "G" + QString::number(numeri[0]);
        el->Combinazione.ImpostaDaByte(numeri.data(), int(numeri.size()));
        formazione->Elementi.push_back(std::move(el));
    }
    GestoreFormazioni->Formazioni.push_back(std::move(formazione));
    // The formation is appended to those already there, so its row in the window is the last one.
    const int indice = int(GestoreFormazioni->Formazioni.size()) - 1;
    QStringList gruppi;
    Esegui("Statistiche/Combinazioni/Formazioni Numeriche", [&](QDialog& d) {
        if (auto* scelta = dynamic_cast<TFormSelezionaFormazioneNumerica*>(&d)) {
            scelta->ListaFormazioni->setCurrentRow(indice);
            QTest::mouseClick(scelta->BtnTutti, Qt::LeftButton);
            scelta->ListaFormazioni->setCurrentRow(0);  // ticks survive switching
            scelta->ListaFormazioni->setCurrentRow(indice);
            EXPECT_EQ(Esiste(scelta->ListaGruppi->item(1))->checkState(), Qt::Checked);
            // The analysis window opens on the click of BtnOk below. The first cell of each row
            // gives the numbers of its group, in the order shown.
            ImpostaEsecutoreModale([&](QDialog& m) {
                m.show();
                auto& mult = dynamic_cast<TFormAnalCombMult&>(m);
                for (int r = 0; r < mult.Modello->rowCount(); ++r) gruppi << mult.Modello->Riga(r)[0].toString();
                return 0;
            });
            QTest::mouseClick(scelta->BtnOk, Qt::LeftButton);
        }
    });
    // The group of six comes first although it was added second.
    EXPECT_EQ(gruppi, (QStringList{"10 11 12 13 14 15", "1 2 3 4 5 6 7"}));
}

TEST_F(ComandiStatistiche, CombinationOfFewerThanSixIsRefused) {
    Esegui("Statistiche/Combinazioni/Nuova Combinazione", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormAnalComb&>(d);
        // Three numbers are below the minimum of six: the analysis returns false, and its message
        // is checked at the end of the test.
        f.CurrComb.ImpostaDaByte({1, 2, 3});
        EXPECT_FALSE(f.Elabora());
        f.CurrComb.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7});
        {
            // Within this block the numbers per column are 8, and the saved value comes back at
            // its end. The analysis of seven numbers must work under that setting and leave it at
            // 8.
            const testsupport::StatoGlobale lunghezza(8);
            EXPECT_TRUE(f.Elabora());
            EXPECT_EQ(NumeriPerColonna, 8);
        }
        // The table has eight rows, the scores 0 to 6 and the extra "5+1", which takes row 6.
        EXPECT_EQ(Esiste(f.Tabella->item(6, 0))->text(), "5+1");
        int somma = 0;
        // Each draw falls in exactly one row, so the second column adds up to the 400 draws of the
        // archive.
        for (int r = 0; r < 8; ++r) somma += Esiste(f.Tabella->item(r, 1))->text().toInt();
        EXPECT_EQ(somma, 400);
    });
    EXPECT_TRUE(avvio.messaggi.Testi().contains("E' necessario inserire almeno 6 numeri."));
}

TEST_F(ComandiStatistiche, BandsFileRefusedLeavesTheBandsAndTheFilterComesBack) {
    TFormRicercaPerFasce f;
    f.show();
    // The filter is copied before the calculation, to check that both the calculation and the
    // loading of a file leave the archive's own filter as it was.
    const TClasseDiEstrazioni filtro = ArchivioEstrazioni->ClasseDiEstrazioni;
    f.CheckUscite->setChecked(true);
    // The range is wide on purpose: 400 draws of six numbers give about 27 outings per number
    // (2400 / 90), well within 0 to 100, so the band can't come out empty.
    f.MinUscite->setValue(0);
    f.MaxUscite->setValue(100);
    f.Ricalcola();
    EXPECT_TRUE(ArchivioEstrazioni->ClasseDiEstrazioni == filtro);
    EXPECT_GT(f.Fasce.DatiFasce[1].Numeri.NumElementi, 0);
    const QString cartella = testsupport::NuovaCartella();
    ASSERT_TRUE(f.SalvaFile(cartella + "/buone.Fsc"));
    const QByteArray buone = testsupport::LeggiFile(cartella + "/buone.Fsc");
    // A whole file is 1592 bytes, so the copy cut to 1000 below is certainly incomplete and must
    // be refused.
    ASSERT_EQ(buone.size(), 1592);
    ASSERT_TRUE(testsupport::ScriviFile(cartella + "/corte.Fsc", buone.left(1000)));
    // The bands are compared as bytes. The same argument is passed before and after, so a
    // difference can come only from the bands.
    const QByteArray prima = f.Fasce.DatiFile({0, 0, 0, 0});
    EXPECT_FALSE(f.CaricaFile(cartella + "/corte.Fsc"));
    EXPECT_EQ(f.Fasce.DatiFile({0, 0, 0, 0}), prima);
    // The whole file must still load after the refusal.
    EXPECT_TRUE(f.CaricaFile(cartella + "/buone.Fsc"));
    EXPECT_TRUE(ArchivioEstrazioni->ClasseDiEstrazioni == filtro);
    EXPECT_EQ(f.ModelloRiepilogo->rowCount(), 6);
    f.Pagine->setCurrentIndex(1);
    EXPECT_GE(f.ModelloTutte->rowCount(), 6);
}

namespace {
// Detail window that prints without a dialog: the confirmation sends the printer to a PDF in a new
// folder and returns conferma, so a test can also play the user who cancels.
class DettagliSuPdf : public TFormDettagli {
public:
    QString pdf = testsupport::NuovaCartella() + "/dettagli.pdf";
    bool conferma = true;

protected:
    bool ConfermaStampante(QPrinter& s) override {
        s.setOutputFormat(QPrinter::PdfFormat);
        s.setOutputFileName(pdf);
        return conferma;
    }
};
// The board with the same redirection to a PDF; here the print is always confirmed.
class TabelloneSuPdf : public TFormTabelloneRitardi {
public:
    QString pdf = testsupport::NuovaCartella() + "/tabellone.pdf";

protected:
    bool ConfermaStampante(QPrinter& s) override {
        s.setOutputFormat(QPrinter::PdfFormat);
        s.setOutputFileName(pdf);
        return true;
    }
};
class TopTenSuPdf : public TFormTopTen {
public:
    QString pdf = testsupport::NuovaCartella() + "/topten.pdf";

protected:
    bool ConfermaStampante(QPrinter& s) override {
        s.setOutputFormat(QPrinter::PdfFormat);
        s.setOutputFileName(pdf);
        return true;
    }
};
}  // namespace

TEST_F(ComandiStatistiche, DetailBoardAndTopTenPrintOnPdf) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    // A larger archive is needed: in 2000 draws a number comes out about 133 times (2000 x 6 /
    // 90), enough for the 46 outings printed below.
    ArchivioDiProva(*ArchivioEstrazioni, 2000);
    // The register is emptied, so the check at the end concerns the windows and prints of this
    // test alone.
    avvio.messaggi.Messaggi.clear();
    TCombinazione sette;
    sette.ImpostaDaByte({7});
    // The window receives a pointer to this analysis, so it is declared outside the block and
    // outlives the window.
    TAnalisiNumeri an(sette);
    ASSERT_GT(an.ListaUscite.size(), 46u);
    {
        // Declined: nothing is printed, the chart neither.
        DettagliSuPdf d;
        d.Dettagli = &an;
        d.show();
        // This is the height with the chart; the test of a pair never drawn expects 335, without
        // it.
        EXPECT_EQ(d.height(), 531);
        EXPECT_TRUE(d.Grafico->isVisible());
        EXPECT_EQ(d.Grafico->Valori().size(), an.ListaUscite.size());
        // The scroll bar moves the outings shown.
        EXPECT_EQ(d.ScrollBar->maximum(), int(an.ListaUscite.size()) - TFormDettagli::RigheVisibili);
        // Position 2 puts the outing at index 2 in the first row of the table.
        d.ScrollBar->setValue(2);
        EXPECT_EQ(Esiste(d.Tabella->item(0, 2))->text(), QString::number(an.ListaUscite[2].Ritardo));
        d.ScrollBar->setValue(d.ScrollBar->maximum());
        EXPECT_EQ(Esiste(d.Tabella->item(TFormDettagli::RigheVisibili - 1, 2))->text(),
                  QString::number(an.ListaUscite.back().Ritardo));
        d.conferma = false;
        // Cancelling is not a failure: the print returns true and no file is written.
        EXPECT_TRUE(d.Stampa(1, 46));
        EXPECT_FALSE(QFileInfo::exists(d.pdf));
        d.conferma = true;
        // A page takes 45 outings, so asking for 46 forces a second page with a single row, and
        // with the summary and the chart the pages are 4.
        ASSERT_TRUE(d.Stampa(1, 46));
        // Summary, 45 outings, the 46th, the chart.
        EXPECT_EQ(PaginePdf(d.pdf), 4);
        // Each page must hold something: a blank page would pass the count of pages but not this
        // check.
        for (int p = 1; p <= 4; ++p) EXPECT_GT(Inchiostro(d.pdf, p), 20) << p;
    }
    {
        // Each window has its own block, so it is destroyed before the next one is built.
        TabelloneSuPdf t;
        t.show();
        ASSERT_TRUE(t.Stampa());
        EXPECT_GT(Inchiostro(t.pdf), 100);
    }
    {
        TopTenSuPdf t;
        t.show();
        ASSERT_TRUE(t.Stampa());
        EXPECT_GT(Inchiostro(t.pdf), 200);
    }
    EXPECT_TRUE(avvio.messaggi.Testi().isEmpty());
}

// A statistics table sent to a queue that refuses the job says it failed.
TEST_F(ComandiStatistiche, ARefusingQueueIsTold) {
    RICHIEDE_CODE_DI_PROVA();
    ArchivioDiProva(*ArchivioEstrazioni, 200);
    avvio.messaggi.Messaggi.clear();
    testsupport::TFinestraSuCoda<TFormTopTen> t;
    // The queue is chosen by name and refuses the job. Unlike a cancelled print, this must return
    // false and leave exactly one message.
    t.coda = QStringLiteral("BrivastoRifiuta");
    t.show();
    EXPECT_FALSE(t.Stampa());
    ASSERT_EQ(avvio.messaggi.Testi().size(), 1);
    EXPECT_TRUE(avvio.messaggi.Testi()[0].startsWith("Impossibile")) << avvio.messaggi.Testi()[0].toStdString();
}

// Each statistics print on the paper of the page set-up, whatever paper the
// queue the print dialog shows starts with.
TEST_F(ComandiStatistiche, EveryPrintKeepsThePaperOfThePageSetUp) {
    RICHIEDE_CODA_LETTERA();
    ArchivioDiProva(*ArchivioEstrazioni, 200);
    avvio.messaggi.Messaggi.clear();
    TCombinazione sette;
    sette.ImpostaDaByte({7});
    TAnalisiNumeri an(sette);
    // Each case builds its own window inside the lambda, so no window or printer setting passes
    // from one print to the next. The detail case refers to the analysis above, which lives to the
    // end of the test.
    const struct {
        const char* finestra;
        std::function<void()> stampa;
    } casi[] = {
        {"Dettagli",
         [&] {
             TFormDettagli d;
             d.Dettagli = &an;
             d.show();
             d.Stampa(1, 10);  // the rows its "Stampa" asks for
         }},
        {"Tabellone dei Ritardi",
         [] {
             TFormTabelloneRitardi t;
             t.show();
             // The print starts from the window's own button, so the path tested is the one the
             // user takes.
             t.BtnStampa->click();
         }},
        {"Tabellone",
         [] {
             TFormTopTen t;
             t.show();
             t.BtnStampa->click();
         }},
        {"Analisi Combinazione",
         [] {
             TFormAnalComb f;
             // The combination is given before the window is shown, so the analysis has run by the
             // time the print button is clicked.
             f.CurrComb.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8});
             f.show();
             f.BtnStampa->click();
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        // These are the sizes of a Letter page in points, upright and turned: 8.5 x 72 = 612 and
        // 11 x 72 = 792.
        testsupport::VerificaCartaDopoIlDialogo("612 x 792", "792 x 612", [&] {
            // Each print has a register of its own, so the messages returned belong to that print.
            TRegistroMessaggi messaggi;
            c.stampa();
            return messaggi.Testi();
        });
    }
}

TEST_F(ComandiStatistiche, DetailOfANumberNeverDrawn) {
    // Five draws are kept and all get the same six numbers, so the pair 80-81 is in none of them.
    ArchivioEstrazioni->Estrazioni.resize(5);
    for (auto& e : ArchivioEstrazioni->Estrazioni) e.ImpostaNumeri(std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}.data());
    TCombinazione ambo;
    ambo.ImpostaDaByte({80, 81});
    TAnalisiNumeri an(ambo);
    TFormDettagli d;
    d.Dettagli = &an;
    d.show();
    // With no outing there is no last date to show and none to foresee, so both fields hold a
    // dash.
    EXPECT_EQ(d.Valore("Ultima Uscita :"), " - ");
    EXPECT_EQ(d.Valore("Uscita Prevista :"), " - ");
    // The delay is 0 for a number in the last draw, so five draws without the pair give 4.
    EXPECT_EQ(d.Valore("Ritardo Relativo :"), "4");
    EXPECT_FALSE(d.Grafico->isVisible());
    // Without outings the chart is hidden and the window shrinks from 531 to 335.
    EXPECT_EQ(d.height(), 335);
}

TEST_F(ComandiStatistiche, BoardColoursByCountAndJollyColumn) {
    // Builds a draw from its numbers and its jolly. The date is the same for all, so the delays
    // below follow from the order in the archive.
    auto estr = [](std::array<uint8_t, 6> n, int jolly) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.Data = QDate(2020, 1, 4);
        e.ImpostaNumeri(n.data());
        e.NumCompl = uint8_t(jolly);
        return e;
    };
    // Oldest first. The last draw leaves its six numbers at delay 0. The second leaves 1, 2 and 3
    // at delay 1, because 10, 11 and 12 came out again later. The first leaves 4, 5 and 6 at delay
    // 2.
    ArchivioEstrazioni->Estrazioni = {estr({1, 2, 3, 4, 5, 6}, 7), estr({1, 2, 3, 10, 11, 12}, 40),
                                      estr({10, 11, 12, 20, 21, 22}, 30)};
    Esegui("Statistiche/Tabellone dei Ritardi", [](QDialog& d) {
        auto& t = dynamic_cast<TFormTabelloneRitardi&>(d);
        ASSERT_EQ(t.Griglia->rowCount(), 3);
        // The index is the count of numbers in a row: this colours the rows that hold three.
        t.ImpostaColore(3, Qt::red);
        // Delay 1 (the middle row) holds 1, 2, 3: the third colour.
        EXPECT_EQ(Esiste(t.Griglia->item(1, 0))->text().trimmed(), "1");
        EXPECT_EQ(Esiste(t.Griglia->item(1, 1))->background().color(), QColor(Qt::red));
        EXPECT_EQ(Esiste(t.Griglia->item(1, 1))->text().trimmed(), "1");
        EXPECT_EQ(Esiste(t.Griglia->item(2, 1))->background().color(), QColor(Qt::white));  // six numbers
        // Column 7 is the jolly's and shows dashes until the jolly is switched on.
        EXPECT_EQ(Esiste(t.Griglia->item(2, 7))->text().trimmed(), "---");
        QTest::mouseClick(t.UsaJolly, Qt::LeftButton);
        EXPECT_EQ(Esiste(t.Griglia->item(2, 7))->text().trimmed(), "30");
        EXPECT_EQ(Esiste(t.Griglia->item(1, 7))->text().trimmed(), "40");
        // The jolly 40 joins 1, 2 and 3, so the row holds four numbers and the colour for three no
        // longer applies to it.
        EXPECT_EQ(Esiste(t.Griglia->item(1, 1))->background().color(), QColor(Qt::white));  // four now
        // Colour 3 goes back to white, the one the uncoloured rows showed above.
        t.ImpostaColore(3, Qt::white);
        // Excel: the largest delay first, delay 0 last.
        struct : TApriEsterno {
            bool Apri(const QUrl&) override { return true; }
        } desktop;
        // The export opens the finished file through this object, which answers yes and starts no
        // program. It is unregistered before it goes out of scope.
        RegistraApriEsterno(&desktop);
        TExcel x;
        x.CartellaFile = testsupport::NuovaCartella();
        ASSERT_TRUE(t.EsportaExcel(x));
        RegistraApriEsterno(nullptr);
        const auto foglio = testsupport::LeggiFoglio(x.UltimoFile());
        EXPECT_EQ(foglio.celle.value("A1").valore, "Ritardo");
        EXPECT_EQ(foglio.celle.value("H1").valore, "J");
        // Row 1 holds the headings and the board's three rows follow, so delay 2 is in row 2 and
        // delay 0 in row 4. The numbers are written two characters wide, hence the blank before a
        // single digit.
        EXPECT_EQ(foglio.celle.value("A2").valore, " 2");
        EXPECT_EQ(foglio.celle.value("A4").valore, " 0");
        EXPECT_EQ(foglio.celle.value("B4").valore, " 10");
        EXPECT_EQ(foglio.celle.value("H4").valore, " 30");
        // The window must be usable again when the export has ended.
        EXPECT_TRUE(t.isEnabled());
    });
}

TEST_F(ComandiStatistiche, NumbersByTheJollyCountOnlyDrawsWithOne) {
    // A jolly of 0 means that the draw has none. The generator gives 1 to 90, so this is the one
    // draw left out: 400 becomes 399.
    ArchivioEstrazioni->Estrazioni[5].NumCompl = 0;
    Esegui("Statistiche/Tutti i Numeri", [](QDialog& d) {
        auto& f = dynamic_cast<TFormNumAmbi&>(d);
        EXPECT_EQ(f.EstrazioniValide, 400);
        // Index 1 switches the statistics from the six numbers to the jolly.
        f.ComboSJ->setCurrentIndex(1);
        EXPECT_EQ(f.EstrazioniValide, 399);
        EXPECT_FALSE(f.CheckFiltro->isVisible());
        EXPECT_EQ(f.Modello->Riga(6)[0].toString(), " 7");
    });
}

TEST_F(ComandiStatistiche, NoGroupTickedOpensNothingAndTheCombinationPrints) {
    QStringList viste;
    Esegui("Statistiche/Combinazioni/Formazioni Numeriche", [&](QDialog& d) {
        viste << d.objectName();
        if (auto* scelta = dynamic_cast<TFormSelezionaFormazioneNumerica*>(&d)) {
            // If BtnOk opened another window, its name would be added here and the comparison
            // below would fail.
            ImpostaEsecutoreModale([&](QDialog& altra) {
                viste << altra.objectName();
                return 0;
            });
            QTest::mouseClick(scelta->BtnOk, Qt::LeftButton);
        }
    });
    EXPECT_EQ(viste, QStringList{"TFormSelezionaFormazioneNumerica"});

    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    // The confirmation is redirected to a PDF, as in the classes above, so the print runs without
    // a dialog.
    struct SuPdf : TFormAnalComb {
        QString pdf = testsupport::NuovaCartella() + "/combinazione.pdf";
        bool ConfermaStampante(QPrinter& s) override {
            s.setOutputFormat(QPrinter::PdfFormat);
            s.setOutputFileName(pdf);
            return true;
        }
    } f;
    f.CurrComb.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7, 8});
    f.show();  // a combination given: the analysis runs at once
    ASSERT_TRUE(f.BtnStampa->isEnabled());
    EXPECT_EQ(Esiste(f.Tabella->item(0, 0))->text(), "0");
    ASSERT_TRUE(f.Stampa());
    EXPECT_GT(Inchiostro(f.pdf), 100);
}

// Empty historical records before the draws: no item of the four draw lists,
// and the lists' choices stand for the draws' own places in the archive.
TEST_F(ComandiStatistiche, BandsListsLeaveOutTheEmptyRecords) {
    auto& estrazioni = ArchivioEstrazioni->Estrazioni;
    // The draws are counted before the empty records go in: the lists must show this many items,
    // not four more.
    const int n = int(estrazioni.size());
    TEstrazione vuota(TEstrazione::SenzaData{});
    // Serial 0 is a date in 1899, which is why the loop below looks for that year in the texts of
    // the items.
    vuota.Data = TEstrazione::SerialeInData(0);
    vuota.Numero = 0;
    estrazioni.insert(estrazioni.begin(), 4, vuota);
    TFormRicercaPerFasce f;
    f.show();
    for (QComboBox* c : {f.CalcoloIniziale, f.CalcoloFinale, f.AnalisiIniziale, f.AnalisiFinale}) {
        ASSERT_EQ(c->count(), n);
        for (int i = 0; i < c->count(); ++i) EXPECT_FALSE(c->itemText(i).contains("1899")) << i;
    }
    f.CalcoloIniziale->setCurrentIndex(0);
    f.CalcoloFinale->setCurrentIndex(1);
    // The four records in front move the draws on by four places: item 0 is the draw at place 4,
    // and item 1 the one at place 5.
    EXPECT_EQ(TFormRicercaPerFasce::Posizione(f.CalcoloIniziale), 4);
    EXPECT_EQ(TFormRicercaPerFasce::Posizione(f.CalcoloFinale), 5);
    f.Ricalcola();
    // Both ends of the range are included, so items 0 and 1 make two draws.
    EXPECT_EQ(f.G90->GestoreEventi.NumeroDiEventi(), 2);
    const QString nome = testsupport::NuovaCartella() + "/fasce.Fsc";
    ASSERT_TRUE(f.SalvaFile(nome));
    // The choices are moved away from those saved, so finding 0 and 1 after the loading shows that
    // the file restored them.
    f.CalcoloFinale->setCurrentIndex(3);
    f.CalcoloIniziale->setCurrentIndex(2);
    ASSERT_TRUE(f.CaricaFile(nome));
    EXPECT_EQ(f.CalcoloIniziale->currentIndex(), 0);
    EXPECT_EQ(f.CalcoloFinale->currentIndex(), 1);
    estrazioni.erase(estrazioni.begin(), estrazioni.begin() + 4);
}

// In the user's (Italian) format, whatever the machine's: the reals of the
// lists of the 90 numbers, of the 4005 pairs and of the SuperStar numbers, of
// the detail of a number and of the analysis of a combination.
TEST_F(ComandiStatistiche, NumbersInItalianFormat) {
    // A default-built QLocale is a copy of the current default. The guard puts it back however the
    // test ends, even when an ASSERT leaves it early.
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const auto ripristina = qScopeGuard([&] { QLocale::setDefault(prima); });
    // Below 1000: no thousands separator to write.
    const auto italiano = [](double v, int decimali) { return QString::number(v, 'f', decimali).replace('.', ','); };
    for (const char* comando :
         {"Statistiche/Tutti i Numeri", "Statistiche/Tutti gli Ambi", "Statistiche/Numeri Super Star"}) {
        SCOPED_TRACE(comando);
        int reali = 0;
        Esegui(QString::fromUtf8(comando), [&](QDialog& d) {
            auto* l = dynamic_cast<TFormListaStatistica*>(&d);
            ASSERT_NE(l, nullptr);
            const QAbstractItemModel* m = l->Griglia->model();
            // At most 120 rows are read, which covers the two lists of 90 and keeps the one of
            // 4005 pairs short.
            for (int r = 0; r < std::min(m->rowCount(), 120); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QModelIndex i = m->index(r, c);
                    // The user role gives the value behind the cell and the default role its text.
                    // Cells that don't hold a double, such as counts, are passed over.
                    const QVariant v = i.data(Qt::UserRole);
                    if (v.typeId() != QMetaType::Double) continue;
                    ++reali;
                    // The expected text has no thousands separator, so a value of 1000 or more
                    // would make the comparison meaningless; it stops the step instead.
                    ASSERT_LT(std::abs(v.toDouble()), 1000.0);
                    EXPECT_EQ(i.data().toString(), italiano(v.toDouble(), 2)) << r << ", " << c;
                }
        });
        // With no real number found the loop would pass without checking anything, so at least one
        // is required.
        EXPECT_GT(reali, 0);
    }

    // The texts are collected in the step, while the detail window exists, and checked after it
    // has closed.
    QMap<QString, QString> dettaglio;
    double percentuale = -1;
    Esegui("Statistiche/Tutti i Numeri", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormNumAmbi&>(d);
        ImpostaEsecutoreModale([&](QDialog& det) {
            det.show();
            auto& fd = dynamic_cast<TFormDettagli&>(det);
            for (const char* e : {"Frequenza Effettiva :", "Frequenza Teorica :", "Indice di Convenienza (IC) :",
                                  "Varianza :", "Ritardi superiori alla freq. eff. :"})
                dettaglio[QString::fromUtf8(e)] = fd.Valore(QString::fromUtf8(e));
            // The analysis holds a fraction and the window shows a percentage: 0.25 must read
            // "25,00 %".
            percentuale = fd.Dettagli->PercRitardiSupFreqEff * 100;
            // The expected text is kept in the same map under a key of its own, to be compared
            // once the window is gone.
            dettaglio["atteso IC"] = italiano(fd.Dettagli->IC, 2);
            return 0;
        });
        f.Griglia->selectRow(0);
        QTest::mouseClick(f.BtnDettagli, Qt::LeftButton);
    });
    // An empty map means that the detail window never opened.
    ASSERT_FALSE(dettaglio.isEmpty());
    // One to three digits, a comma and two decimals: "12,50" matches, "12.50" does not.
    const QRegularExpression dueDecimali(QStringLiteral("^\\d{1,3},\\d\\d$"));
    for (const char* e : {"Frequenza Effettiva :", "Frequenza Teorica :", "Indice di Convenienza (IC) :", "Varianza :"})
        EXPECT_TRUE(dueDecimali.match(dettaglio[QString::fromUtf8(e)]).hasMatch())
            << e << " " << dettaglio[QString::fromUtf8(e)].toStdString();
    EXPECT_EQ(dettaglio["Indice di Convenienza (IC) :"], dettaglio["atteso IC"]);
    EXPECT_EQ(dettaglio["Ritardi superiori alla freq. eff. :"], italiano(percentuale, 2) + " %");

    Esegui("Statistiche/Combinazioni/Nuova Combinazione", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormAnalComb&>(d);
        f.CurrComb.ImpostaDaByte({1, 2, 3, 4, 5, 6});
        ASSERT_TRUE(f.Elabora());
        // The frequency has one decimal and the index two. The point is allowed before the comma
        // as thousands separator, so "1.234,5" is a valid frequency.
        const QRegularExpression frequenza(QStringLiteral("^[\\d.]+,\\d$")), ic(QStringLiteral("^[\\d.]+,\\d\\d$"));
        for (int r = 0; r < 8; ++r) {
            SCOPED_TRACE(r);
            EXPECT_TRUE(frequenza.match(Esiste(f.Tabella->item(r, 2))->text()).hasMatch()) << Esiste(f.Tabella->item(r, 2))->text().toStdString();
            EXPECT_TRUE(ic.match(Esiste(f.Tabella->item(r, 5))->text()).hasMatch()) << Esiste(f.Tabella->item(r, 5))->text().toStdString();
        }
    });
}
