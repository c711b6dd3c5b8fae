// The presets windows: the choice for the system, its statistics over the
// archive, the library editor and the window of one preset.
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "SupportoEditori.h"
#include "conditions/RegistroEditor.h"
#include "conditions/T_CondizioniPreset_Common.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Personalizzata.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_Quadro.h"
#include "core/TArchivio.h"
#include "core/windows/EsecuzioneModale.h"
#include "methods/windows/TFormPersonalizzata.h"
#include "support/TestSupport.h"
#include "ui/TFormCondizioniPreset.h"
#include "ui/TFormEditorCondizioniPreset.h"
#include "support/Elemento.h"

namespace {
// The presets file of the shared HOME, put back when the test ends.
struct TFilePresetSalvato {
    // The name is taken before the constructor body runs, and the destructor uses the same one, so
    // what was read and what is put back concern one file.
    const QString nome = T_CondizioniPreset_Common::NomeFilePredefinito();
    bool esisteva = false;
    QByteArray dati;
    TFilePresetSalvato() {
        QFile f(nome);
        // One open serves both as the test for an earlier file and as the start of reading it.
        // When it fails, `dati` stays empty and the destructor removes whatever the test has
        // written.
        esisteva = f.open(QIODevice::ReadOnly);
        if (esisteva) dati = f.readAll();
    }
    ~TFilePresetSalvato() {
        QFile f(nome);
        // Truncating matters when the test left a longer file: without it the old bytes would be
        // followed by a tail of the new ones.
        if (esisteva && f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(dati);
        else if (!esisteva)
            f.remove();
    }
};

// A preset of adjacent pairs one apart in the column, accepted for the pair
// counts whose bit is set in `conteggi`.
std::unique_ptr<T_Preset_Elem> NuovoPreset(const QString& etichetta, unsigned conteggi, bool scelto = false) {
    auto e = std::make_unique<T_Preset_Elem>();
    auto c = std::make_unique<T_PresenzaDistanza>(GestoreCondizionamenti);
    c->Distanza = 1;
    // Bit v of the mask becomes the state of pair count v. With 0x1F bits 0 to 4 are set, so
    // columns with zero to four such pairs pass and one with five, such as 1..6, is refused.
    for (int v = 0; v <= 7; ++v) c->TabDistanza->Presenza.Valori[size_t(v)].Stato = uint8_t((conteggi >> v) & 1u);
    // Ownership passes to the preset here and `c` is null afterwards, so the distance and the
    // table have to be filled in before.
    e->Condizione = std::move(c);
    e->Etichetta = etichetta;
    e->Selezionato = scelto;
    return e;
}

// Gives the live condition of the shared manager, not a copy: what a test changes through the
// reference is what the windows work on. If number 23 were of another type, the cast to a
// reference would throw instead of giving null.
T_CondizioniPreset_Common& Condizione23() {
    return dynamic_cast<T_CondizioniPreset_Common&>(*GestoreCondizionamenti->Condizione(23));
}

QStringList Etichette() {
    QStringList l;
    for (const auto& e : Condizione23().Elementi) l << e->Etichetta;
    return l;
}

// The flags come in library order, so comparing the whole vector also notices a preset that has
// moved or is missing.
std::vector<bool> Scelte() {
    std::vector<bool> v;
    for (const auto& e : Condizione23().Elementi) v.push_back(e->Selezionato);
    return v;
}

// Presses a button found by its object name. A click on a disabled button does nothing in Qt, so
// the state is asserted first, or a step could be skipped in silence. A failed assertion leaves
// this helper but not the test that called it.
void Premi(QWidget& d, const char* nome) {
    auto* b = d.findChild<QPushButton*>(nome);
    ASSERT_NE(b, nullptr) << nome;
    ASSERT_TRUE(b->isEnabled()) << nome;
    b->click();
}

// Sends a real mouse click to the viewport, whose coordinates `visualRect` uses, so the grid's own
// selection rules apply. The position comes from the model index and not from an item, which lets
// the tests click empty cells too.
void ClicCella(QTableWidget& g, int riga, int colonna) {
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(riga, colonna)).center());
}

// An archive of its own for one test; the draws' filter is its own too.
struct TArchivioProva {
    explicit TArchivioProva(const std::vector<std::array<uint8_t, 6>>& estrazioni) {
        // The global points at a member of this object, so the object must stay where it is,
        // without being copied or moved, while the archive is in use.
        ArchivioEstrazioni = &archivio;
        int numero = 1;
        for (const auto& n : estrazioni) {
            TEstrazione e;
            e.ImpostaNumeri(n.data());
            e.Numero = uint8_t(numero++);
            // `numero` has already been advanced by the line above, so draw 1 is dated six days
            // after 1 January, on the 7th, and draw 2 on the 10th. The dates rise by three days
            // per draw.
            e.Data = QDate(2020, 1, 1).addDays(numero * 3);
            archivio.Estrazioni.push_back(e);
        }
    }
    ~TArchivioProva() { ArchivioEstrazioni = precedente; }
    // This initialiser runs before the constructor body, so it still sees the archive that was
    // current before the test and the destructor can put that one back.
    TArchivio* precedente = ArchivioEstrazioni;
    TArchivio archivio;
};

class Preset : public TFinestraEditori {
protected:
    // GoogleTest builds a new fixture for each test, so the presets file is saved before the test
    // body starts and put back after it ends.
    TFilePresetSalvato file;
    // Drives the library editor opened from "Impostazioni".
    void ApriEditor(const std::function<void(TFormEditorCondizioniPreset&)>& azione) {
        bool aperta = false;
        // While the action runs, modal windows come to this function. The library editor is shown
        // without an event loop of its own, so `azione` can drive it step by step; another dialog
        // is simply executed.
        const TEsecutoreModale prima = ImpostaEsecutoreModale([&](QDialog& d) {
            auto* f = dynamic_cast<TFormEditorCondizioniPreset*>(&d);
            if (!f) return d.exec();
            aperta = true;
            d.show();
            azione(*f);
            // An action that presses neither OK nor Cancel leaves the window open; it is then
            // closed as if cancelled, so its changes are not kept.
            if (d.isVisible()) d.reject();
            return d.result();
        });
        QAction* a = w->Azione("Impostazioni/Lista Condizioni Preset");
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        // `trigger` returns only after the window has been dealt with, so the earlier runner can
        // come back here. It has to, because the lambda refers to local variables of this method.
        ImpostaEsecutoreModale(prima);
        // Without this check a window that did not open would let the test pass with none of the
        // action's checks made.
        EXPECT_TRUE(aperta);
    }
};
}  // namespace

TEST_F(Preset, SevenPresetsFillThreeColumnsAndTheSpinsFollowTheChoice) {
    Avvia(8);
    auto& p = Condizione23();
    p.Elementi.clear();
    for (int i = 1; i <= 7; ++i) p.Elementi.push_back(NuovoPreset(QString("P%1").arg(i), 0x1F, i == 2 || i == 7));
    p.Tutte = false;
    p.MinimoVerificate = 1;
    p.MassimoVerificate = 2;
    // Cleared after the setup, so that the flag checked later tells only what the window did.
    s().Modificato = false;
    Apri("Preset", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormCondizioniPreset&>(d);
        EXPECT_EQ(f.windowTitle(), "Condizioni Preset");
        EXPECT_EQ(f.property("ContestoAiuto").toInt(), 37);
        QTableWidget& g = *f.Griglia;
        // Seven presets in three columns need three rows, filled row by row: P2 falls in row 0,
        // column 1, and P7 in row 2, column 0. The last two cells stay empty.
        ASSERT_EQ(g.rowCount(), 3);
        ASSERT_EQ(g.columnCount(), 3);
        EXPECT_EQ(g.item(0, 1)->text(), "P2");
        EXPECT_EQ(g.item(2, 0)->text(), "P7");
        EXPECT_EQ(g.columnWidth(0), 246);
        EXPECT_EQ(g.rowHeight(0), 24);
        EXPECT_TRUE(g.item(0, 1)->isSelected());
        EXPECT_TRUE(g.item(2, 0)->isSelected());
        EXPECT_TRUE(f.RadioMinMax->isChecked());
        EXPECT_TRUE(f.SpinMin->isEnabled());
        EXPECT_EQ(f.SpinMax->value(), 2);

        // An empty cell takes no click; a preset cell toggles.
        ClicCella(g, 2, 2);
        ClicCella(g, 2, 1);
        EXPECT_FALSE(g.item(2, 2)->isSelected());
        EXPECT_EQ(f.Selezionate(), 2);
        ClicCella(g, 2, 0);
        EXPECT_FALSE(g.item(2, 0)->isSelected());

        // Each step starts from the state left by the one before, so their order is part of the
        // test. The four numbers are the expected count, the upper limit of both spins and the two
        // values.
        struct Passo {
            const char* nome;
            std::function<void()> fa;
            int selezionate, massimo, valoreMin, valoreMax;
        };
        const Passo passi[] = {
            {"none chosen allows at most 1", [&] { Premi(f, "AzzeraBtn"); }, 1, 1, 1, 1},
            {"all chosen", [&] { Premi(f, "TutteBtn"); }, 7, 7, 1, 1},
            {"maximum 4", [&] { f.SpinMax->setValue(4); }, 7, 7, 1, 4},
            {"minimum above the maximum takes it", [&] { f.SpinMin->setValue(6); }, 7, 7, 4, 4},
            {"five left chosen", [&] { ClicCella(g, 0, 0), ClicCella(g, 0, 1); }, 5, 5, 4, 4},
            {"two left lower a maximum of 4 to 2", [&] { ClicCella(g, 0, 2), ClicCella(g, 1, 0), ClicCella(g, 1, 1); },
             2, 2, 2, 2},
        };
        // The trace: with nothing chosen the count is still expected to be 1, which pulls the
        // maximum from 2 to 1. Choosing all raises the limit to 7 but leaves the values alone. A
        // minimum of 6 over a maximum of 4 becomes 4. With five chosen 4 still fits; with only P6
        // and P7 left both values drop to 2.
        for (const Passo& passo : passi) {
            SCOPED_TRACE(passo.nome);
            passo.fa();
            EXPECT_EQ(f.Selezionate(), passo.selezionate);
            EXPECT_EQ(f.SpinMax->maximum(), passo.massimo);
            EXPECT_EQ(f.SpinMin->maximum(), passo.massimo);
            EXPECT_EQ(f.SpinMin->value(), passo.valoreMin);
            EXPECT_EQ(f.SpinMax->value(), passo.valoreMax);
        }
        f.RadioTutte->setChecked(true);
        EXPECT_FALSE(f.SpinMin->isEnabled());
        EXPECT_FALSE(f.SpinMax->isEnabled());
        // The state is changed just before "Annulla", so that finding the condition still enabled
        // afterwards shows that the change was dropped.
        f.Disattivato->setChecked(true);
        Premi(f, "CancelBtn");
    });
    // "Annulla" puts the choice back.
    EXPECT_EQ(Scelte(), (std::vector<bool>{false, true, false, false, false, false, true}));
    EXPECT_FALSE(p.Tutte);
    EXPECT_EQ(p.MassimoVerificate, 2);
    EXPECT_TRUE(p.Abilitata);
    EXPECT_FALSE(s().Modificato);

    // "OK" takes the choice, the mode, the bounds and the state.
    Apri("Preset", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormCondizioniPreset&>(d);
        // P1 joins P2 and P7. The third choice has to come first, since with two chosen the
        // maximum could not go up to 3.
        ClicCella(*f.Griglia, 0, 0);
        f.SpinMax->setValue(3);
        f.SpinMin->setValue(2);
        f.Disattivato->setChecked(true);
        Premi(f, "OKBtn");
    });
    EXPECT_EQ(Scelte(), (std::vector<bool>{true, true, false, false, false, false, true}));
    EXPECT_EQ(p.MinimoVerificate, 2);
    EXPECT_EQ(p.MassimoVerificate, 3);
    EXPECT_FALSE(p.Abilitata);
    EXPECT_TRUE(s().Modificato);
}

TEST_F(Preset, EveryChangeRecountsWithAutomaticRecalculation) {
    Avvia(8);
    // With both options on, the test expects new column counts straight after each click, without
    // calling `Ricalcola` again.
    s().Elaborazione.UsaRicalcolo = true;
    s().Elaborazione.CalcoloReale = true;
    auto& p = Condizione23();
    p.Elementi.clear();
    // Five adjacent pairs one apart refused: 1..6, 2..7 and 3..8 go.
    p.Elementi.push_back(NuovoPreset("Meno di cinque coppie", 0x1F));
    // The mask is 0x7F, which accepts zero to six pairs. Six numbers have at most five
    // neighbouring pairs, so this preset refuses no column.
    p.Elementi.push_back(NuovoPreset("Qualsiasi", 0xFF - 0x80));
    p.Tutte = true;
    // The starting count: no preset is chosen yet, so all 28 ways of taking 6 numbers out of 8
    // remain.
    s().Ricalcola();
    ASSERT_EQ(s().Colonne->NumeroDiColonne(), 28);
    Apri("Preset", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormCondizioniPreset&>(d);
        ClicCella(*f.Griglia, 0, 0);
        // The choice counts before "OK" is pressed: 28 less the three columns of six consecutive
        // numbers gives 25.
        EXPECT_EQ(s().Colonne->NumeroDiColonne(), 25);
        EXPECT_TRUE(w->TestoPannello(3).startsWith(" Combinazioni Finali : 25")) << w->TestoPannello(3).toStdString();
        f.Disattivato->setChecked(true);
        EXPECT_EQ(s().Colonne->NumeroDiColonne(), 28);
        f.Attivato->setChecked(true);
        EXPECT_EQ(s().Colonne->NumeroDiColonne(), 25);
        Premi(f, "CancelBtn");
    });
    // The choice put back is counted again.
    EXPECT_FALSE(p.Elementi[0]->Selezionato);
    // Putting back the flag alone would leave 25 on display; 28 shows that cancelling also counts
    // again.
    EXPECT_EQ(s().Colonne->NumeroDiColonne(), 28);
}

TEST_F(Preset, StatisticsCountWhatEachDrawSatisfies) {
    // Draws of small numbers (many adjacent pairs); the filter skips the first four.
    std::mt19937 gen(7);
    // The fixed seed and the plain remainder give the same draws with any standard library, which
    // a standard distribution would not promise.
    std::vector<std::array<uint8_t, 6>> estrazioni;
    for (int i = 0; i < 40; ++i) {
        std::vector<uint8_t> n;
        while (n.size() < 6) {
            const uint8_t x = uint8_t(1 + gen() % 14);
            if (std::find(n.begin(), n.end(), x) == n.end()) n.push_back(x);
        }
        // The direct count below compares neighbours, so the numbers must be in rising order.
        std::sort(n.begin(), n.end());
        estrazioni.push_back({n[0], n[1], n[2], n[3], n[4], n[5]});
    }
    // Set up before `Avvia`, so that this archive is already the current one when the program
    // under test starts.
    TArchivioProva archivio(estrazioni);
    archivio.archivio.ClasseDiEstrazioni.Tutte = false;
    archivio.archivio.ClasseDiEstrazioni.SoloIntervallo = true;
    // Positions count from zero: starting at 4 leaves out draws 0 to 3 and keeps 36 of the 40.
    archivio.archivio.ClasseDiEstrazioni.PosizioneIniziale = 4;
    Avvia(8);
    auto& p = Condizione23();
    p.Elementi.clear();
    constexpr int presets = 25;
    // The masks run from 1 to 25. The formula stays between 1 and 62, so no preset refuses every
    // count from 0 to 5 and none accepts them all, as 63 would.
    for (int i = 0; i < presets; ++i) p.Elementi.push_back(NuovoPreset(QString("Preset %1").arg(i), unsigned(i % 62 + 1)));

    // The direct count: adjacent pairs one apart of each draw.
    std::vector<std::vector<bool>> esatte;
    std::vector<int> perConc, perCond(presets, 0);
    for (size_t k = 4; k < estrazioni.size(); ++k) {
        int coppie = 0;
        // Each comparison adds 0 or 1. The draw 1, 2, 3, 7, 8, 12 has the differences 1, 1, 4, 1
        // and 4, hence three pairs.
        for (int j = 0; j < 5; ++j) coppie += estrazioni[k][size_t(j + 1)] - estrazioni[k][size_t(j)] == 1;
        std::vector<bool> riga;
        int totale = 0;
        for (int i = 0; i < presets; ++i) {
            // The same mask as in the preset, read directly. Preset 24 has mask 25, binary 11001,
            // so it accepts 0, 3 or 4 pairs and a draw with three satisfies it.
            const bool si = (unsigned(i % 62 + 1) >> coppie) & 1u;
            riga.push_back(si);
            totale += si;
            perCond[size_t(i)] += si;
        }
        esatte.push_back(riga);
        perConc.push_back(totale);
    }

    bool vista = false;
    Apri("Preset", [&](QDialog& d) {
        auto& f = dynamic_cast<TFormCondizioniPreset&>(d);
        // The statistics window is examined without being shown: its grids and totals are expected
        // to be ready by the time it is handed over to be run. Returning 0 ends it.
        const TEsecutoreModale prima = ImpostaEsecutoreModale([&](QDialog& sd) {
            auto* st = dynamic_cast<TFormStatisticheCondPreset*>(&sd);
            if (!st) return 0;
            vista = true;
            EXPECT_EQ(st->windowTitle(), "Statistiche sulle condizioni preset");
            EXPECT_EQ(st->LabelConcorsi->text(), "Concorsi esaminati : 36");
            EXPECT_EQ(st->TotPerConc, perConc);
            EXPECT_EQ(st->TotPerCond, perCond);
            EXPECT_EQ(st->Riga2Conc.size(), 36u);
            // The lambda returns an int, so the fatal assertions, which return nothing, cannot be
            // used in it. This plain test stops before `front` is called on a vector that may be
            // empty.
            if (st->Riga2Conc.size() != 36u) return 0;
            EXPECT_EQ(st->Riga2Conc.front(), 4);
            QTableWidget& g = *st->GridConc;
            EXPECT_EQ(g.horizontalHeaderItem(0)->text(), "Conc.");
            EXPECT_EQ(g.horizontalHeaderItem(2)->text(), "Colonna Vincente");
            EXPECT_EQ(g.columnWidth(2), 174);
            EXPECT_NE(dynamic_cast<TDelegatoTestoRuotato*>(st->GridCond->itemDelegate()), nullptr);
            EXPECT_NE(dynamic_cast<TDelegatoTestoRuotato*>(st->GridTotCond->itemDelegate()), nullptr);
            const QColor esatta = st->CampioneEsatte->palette().color(QPalette::Window);
            // The visible part at both ends of both scroll bars.
            EXPECT_EQ(st->ScrollVerticale->maximum(), 36 - 23);
            // The grid shows 23 draws and 20 presets at a time, so 36 draws and 25 presets leave
            // 13 and 5 steps to scroll.
            EXPECT_EQ(st->ScrollOrizzontale->maximum(), presets - 20);
            for (const auto& [r0, c0] : {std::pair{0, 0}, std::pair{13, 5}}) {
                SCOPED_TRACE(r0);
                st->ScrollVerticale->setValue(r0);
                st->ScrollOrizzontale->setValue(c0);
                EXPECT_EQ(g.rowCount(), 23);
                if (g.rowCount() != 23) return 0;
                for (int r = 0; r < 23; ++r) {
                    // The first column holds the draw's place in the archive, counted from 1. At
                    // the top it starts at 5, after the four skipped; at the bottom the last row
                    // is 5 + 13 + 22 = 40.
                    EXPECT_EQ(g.item(r, 0)->text(), QString::number(5 + r0 + r));
                    EXPECT_EQ(Esiste(st->GridTotConc->item(r, 0))->text(), QString::number(perConc[size_t(r0 + r)]));
                    for (int c = 0; c < 20; ++c)
                        EXPECT_EQ(g.item(r, 3 + c)->background().color(),
                                  esatte[size_t(r0 + r)][size_t(c0 + c)] ? esatta : QColor(Qt::red));
                }
                EXPECT_EQ(Esiste(st->GridCond->item(0, 0))->text(), QString("Preset %1").arg(c0));
                EXPECT_EQ(Esiste(st->GridTotCond->item(0, 19))->text(), QString::number(perCond[size_t(c0 + 19)]));
            }
            return 0;
        });
        // The click returns only when the statistics have closed, so the runner can be put back on
        // the next line.
        Premi(f, "ArchivioBtn");
        ImpostaEsecutoreModale(prima);
        Premi(f, "CancelBtn");
    });
    EXPECT_TRUE(vista);
}

TEST_F(Preset, EditorCancelRestoresTheLibraryWhateverThePresetsFile) {
    Avvia(6);
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> prepara;
    };
    // In neither case could the library be read back from disk, so "Annulla" has to restore it
    // from what the editor kept in memory.
    const Caso casi[] = {
        {"never saved", [](const QString& n) { QFile::remove(n); }},
        {"damaged", [](const QString& n) {
             QFile f(n);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The length is given because the data holds zero bytes; without it the array would
             // end at the first one.
             f.write(QByteArray("\x2f\x03\0\0\x05\0\0\0\xc8", 9));
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto& p = Condizione23();
        p.Elementi.clear();
        for (const char* e : {"Uno", "Due", "Tre", "Quattro"}) p.Elementi.push_back(NuovoPreset(e, 0x1F));
        // Two presets are chosen, one of them about to be deleted and the other moved, so the
        // restore must bring back flags as well as labels.
        p.Elementi[1]->Selezionato = p.Elementi[3]->Selezionato = true;
        p.Tutte = false;
        p.MassimoVerificate = 2;
        c.prepara(file.nome);
        const QByteArray primaFile = QFile::exists(file.nome) ? testsupport::LeggiFile(file.nome) : QByteArray();
        ApriEditor([&](TFormEditorCondizioniPreset& f) {
            EXPECT_EQ(f.windowTitle(), "Editor di Condizioni Preset");
            EXPECT_EQ(f.property("ContestoAiuto").toInt(), 49);
            QTableWidget& g = *f.Griglia;
            ASSERT_EQ(g.rowCount(), 4);
            EXPECT_FALSE(f.ModificaBtn->isEnabled());
            ClicCella(g, 1, 0);
            EXPECT_EQ(f.RigaSelezionata(), 1);
            Premi(f, "EliminaBtn");
            // With "Due" gone the rows are Uno, Tre, Quattro, so row 2 is now "Quattro". Moving it
            // up swaps it with "Tre", and the selection follows it to row 1.
            ClicCella(g, 2, 0);
            Premi(f, "SuBtn");
            // The editor changes the live library at once, before any "OK", which is why
            // cancelling has real work to do.
            EXPECT_EQ(Etichette(), (QStringList{"Uno", "Quattro", "Tre"}));
            EXPECT_EQ(f.RigaSelezionata(), 1);
            Premi(f, "CancelBtn");
        });
        EXPECT_EQ(Etichette(), (QStringList{"Uno", "Due", "Tre", "Quattro"}));
        EXPECT_EQ(Scelte(), (std::vector<bool>{false, true, false, true}));
        EXPECT_FALSE(p.Tutte);
        EXPECT_EQ(p.MassimoVerificate, 2);
        EXPECT_EQ(QFile::exists(file.nome) ? testsupport::LeggiFile(file.nome) : QByteArray(), primaFile);
    }
}

TEST_F(Preset, EditorSavesOnOkAndStaysOpenWhenTheSaveFails) {
    Avvia(6);
    auto& p = Condizione23();
    p.Elementi.clear();
    for (const char* e : {"Uno", "Due", "Tre"}) p.Elementi.push_back(NuovoPreset(e, 0x1F));
    const QString nomeFile = p.NomeFile;
    // A folder where the file should be: the save cannot succeed.
    QTemporaryDir cartella;
    p.NomeFile = cartella.path();
    // Emptied first, so that the later comparison finds just the messages of this save.
    avvio.messaggi.Messaggi.clear();
    ApriEditor([&](TFormEditorCondizioniPreset& f) {
        ClicCella(*f.Griglia, 0, 0);
        Premi(f, "GiuBtn");
        Premi(f, "OKBtn");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(avvio.messaggi.Testi(), QStringList{"Impossibile Salvare Le Condizioni Preset"});
        // With the proper name back, the second "OK" in the same window must succeed and still
        // carry the move made before the failure.
        p.NomeFile = nomeFile;
        Premi(f, "OKBtn");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    EXPECT_EQ(Etichette(), (QStringList{"Due", "Uno", "Tre"}));
    // A separate condition object loads the file, so the order checked is the one written to disk
    // and not the one in memory.
    T_CondizioniPreset_Common letto(GestoreCondizionamenti);
    letto.Imposta(GestoreCondizionamenti, nomeFile, 23);
    letto.CaricaPreset();
    ASSERT_EQ(letto.Elementi.size(), 3u);
    EXPECT_EQ(letto.Elementi[0]->Etichetta, "Due");

    // Without a forecast as long as a column the window does not open.
    Pronostico(5);
    avvio.messaggi.Messaggi.clear();
    bool aperta = false;
    // The comma expression notes the opening and returns 0, so an unexpected window would be
    // recorded without blocking the test.
    const TEsecutoreModale prima = ImpostaEsecutoreModale([&](QDialog&) { return aperta = true, 0; });
    w->Azione("Impostazioni/Lista Condizioni Preset")->trigger();
    ImpostaEsecutoreModale(prima);
    EXPECT_FALSE(aperta);
    EXPECT_EQ(avvio.messaggi.Testi(),
              QStringList{QString::fromUtf8("Per utilizzare questa funzione è necessario inserire un pronostico.")});
}

TEST_F(Preset, OnePresetWindowListsTypesAndOpensTheirEditors) {
    Avvia(6);
    auto& p = Condizione23();
    p.Elementi.clear();
    p.Elementi.push_back(NuovoPreset("Coppie", 0x1F));
    // The list is the same whatever name the quadro is given.
    GestoreCondizionamenti->Condizione(T_Quadro::Codice)->Nome = "Il mio quadro";
    ApriEditor([&](TFormEditorCondizioniPreset& f) {
        // Adding: the list, then a custom condition whose editor opens.
        bool personalizzata = false;
        // Set while the editor's own runner is still at work; `prima` holds that one, to be put
        // back once this dialog has closed.
        const TEsecutoreModale prima = ImpostaEsecutoreModale([&](QDialog& d) {
            auto* e = dynamic_cast<TFormEditPresetElem*>(&d);
            if (!e) return 0;
            d.show();
            EXPECT_EQ(e->windowTitle(), "Aggiungi una condizione");
            QStringList voci;
            // In capitals, so that the search for the excluded names does not depend on how the
            // list writes them.
            for (int i = 0; i < e->ComboCond->count(); ++i) voci << e->ComboCond->itemText(i).toUpper();
            for (const char* esclusa : {"PUNTI TRA", "QUADRO", "IL MIO QUADRO", "CONDIZIONI PRESET",
                                        "GRUPPO GEMELLI TRA"})
                EXPECT_FALSE(voci.contains(esclusa)) << esclusa;
            EXPECT_EQ(std::count(e->Codici.begin(), e->Codici.end(), T_Quadro::Codice), 0);
            // A group offers its element type under the element's name.
            const auto presenza = std::find(e->Codici.begin(), e->Codici.end(), T_PresenzaDistanza::Codice);
            EXPECT_NE(presenza, e->Codici.end());
            EXPECT_EQ(std::count(e->Codici.begin(), e->Codici.end(), 21), 0);
            const auto pers = std::find(e->Codici.begin(), e->Codici.end(), T_Personalizzata::Codice);
            EXPECT_NE(pers, e->Codici.end());
            if (pers == e->Codici.end()) return 0;
            // `Codici` runs parallel to the entries of the combo box, so a code's position in it
            // is also the index to choose.
            e->ComboCond->setCurrentIndex(int(pers - e->Codici.begin()));
            EXPECT_EQ(e->ObjCombo->Tipo, T_Personalizzata::Codice);
            // The condition editors have a runner of their own, apart from the one for the preset
            // windows. This one only notes which type of editor came and rejects it.
            ImpostaEsecuzioneEditori([&](QDialog& editor) {
                personalizzata = dynamic_cast<TFormPersonalizzata*>(&editor) != nullptr;
                return int(QDialog::Rejected);
            });
            EXPECT_TRUE(e->ModificaBtn->isEnabled());
            e->ModificaBtn->click();
            ImpostaEsecuzioneEditori({});
            // A type without an editor opens nothing.
            const uint8_t tipo = T_PresenzaDistanza::Codice;
            // Registering gives back the editor it replaces. It is kept and registered again
            // below, since the table would otherwise stay without it after this check.
            const TApriEditore editore = RegistraEditorCondizione(tipo, nullptr);
            // The entry is chosen after the editor is taken away, because the button is expected
            // to take its state from the type when the choice changes.
            e->ComboCond->setCurrentIndex(int(presenza - e->Codici.begin()));
            EXPECT_FALSE(e->ModificaBtn->isEnabled());
            RegistraEditorCondizione(tipo, editore);
            EXPECT_NE(editore, nullptr);
            e->ComboCond->setCurrentIndex(int(pers - e->Codici.begin()));
            // The 60 characters go beyond what a label holds; the new preset is expected to keep
            // the first 50.
            e->EditNome->setText(QString(60, 'x'));
            e->OKBtn->click();
            return e->result();
        });
        Premi(f, "AggiungiBtn");
        ImpostaEsecutoreModale(prima);
        EXPECT_TRUE(personalizzata);
        ASSERT_EQ(p.Elementi.size(), 2u);
        EXPECT_EQ(p.Elementi[1]->Condizione->Tipo, T_Personalizzata::Codice);
        EXPECT_EQ(p.Elementi[1]->Etichetta, QString(50, 'x'));

        // A double click changes the preset under it: its type and its label.
        ImpostaEsecutoreModale([&](QDialog& d) {
            auto* e = dynamic_cast<TFormEditPresetElem*>(&d);
            if (!e) return 0;
            d.show();
            EXPECT_EQ(e->windowTitle(), "Modifica la condizione");
            EXPECT_EQ(e->EditNome->text(), "Coppie");
            const int i = e->ComboCond->currentIndex();
            EXPECT_TRUE(i >= 0 && e->Codici[size_t(i)] == T_PresenzaDistanza::Codice);
            EXPECT_EQ(static_cast<T_PresenzaDistanza&>(*e->ObjCombo).Distanza, 1);  // the preset's values
            const auto pers = std::find(e->Codici.begin(), e->Codici.end(), T_Personalizzata::Codice);
            e->ComboCond->setCurrentIndex(int(pers - e->Codici.begin()));
            e->EditNome->setText("Script");
            e->OKBtn->click();
            return e->result();
        });
        // The press, then the double click the platform makes of a second one.
        ClicCella(*f.Griglia, 0, 0);
        // The event goes to the viewport, so its position is in viewport coordinates, with the
        // global one worked out from it. `sendEvent` delivers it at once, and the dialog it opens
        // is finished when the call returns.
        const QPoint centro = f.Griglia->visualRect(f.Griglia->model()->index(0, 0)).center();
        QMouseEvent doppio(QEvent::MouseButtonDblClick, centro, f.Griglia->viewport()->mapToGlobal(centro),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.Griglia->viewport(), &doppio);
        ImpostaEsecutoreModale(prima);
        EXPECT_EQ(p.Elementi[0]->Condizione->Tipo, T_Personalizzata::Codice);
        EXPECT_EQ(Esiste(f.Griglia->item(0, 0))->text(), "Script");
        Premi(f, "CancelBtn");
    });
    // "Annulla" has to undo both kinds of change: the added preset goes, and the first one gets
    // back its type and label.
    ASSERT_EQ(p.Elementi.size(), 1u);
    EXPECT_EQ(p.Elementi[0]->Condizione->Tipo, T_PresenzaDistanza::Codice);
    EXPECT_EQ(p.Elementi[0]->Etichetta, "Coppie");

    // With one preset it can be changed but not deleted.
    ApriEditor([&](TFormEditorCondizioniPreset& f) {
        ClicCella(*f.Griglia, 0, 0);
        EXPECT_TRUE(f.ModificaBtn->isEnabled());
        EXPECT_FALSE(f.EliminaBtn->isEnabled());
    });
}
