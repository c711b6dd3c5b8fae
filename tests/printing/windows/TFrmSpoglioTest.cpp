// The check window over a small archive: browsing, typed numbers and their
// messages, the charts and the buttons that follow a standing check.
#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TRegistroMessaggi.h"
#include "core/windows/TCasSelector.h"
#include "core/windows/TEditNum.h"
#include "core/windows/TGrafico.h"
#include "printing/SupportoSpoglio.h"
#include "printing/windows/EsecuzioneModale.h"
#include "printing/windows/TFrmSpoglio.h"
#include "support/StatoGlobale.h"

using namespace supporto_spoglio;

namespace {

// Drives the check window through its buttons and typed boxes and compares charts, result arrays
// and messages with known counts. The fixture puts a local archive of three draws behind the
// global ArchivioEstrazioni and sets ConcorsoSpoglio, the index of the draw checked last, to -1. A
// window reads both globals when it is built, so a test that changes either does it before
// constructing the window. Columns go into f.Colonne before the check that is to count them, and
// messaggi gathers the texts meant for the user.
class FinestraSpoglio : public ::testing::Test {
protected:
    testsupport::StatoGlobale stato{6};  // put back last
    TArchivio archivio;
    TArchivio* prima = nullptr;
    TRegistroMessaggi messaggi;

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            TEstrazione e(TEstrazione::SenzaData{});
            e.Data = QDate(2020, 1, 4 + 3 * i);
            e.Numero = uint8_t(i + 1);
            // The draws differ in their first number alone, 1, 2 and 3, over the shared 10 20 30
            // 40 50. A column that is a six in one draw is thus a five in the others, which
            // browsing has to recount.
            const uint8_t n[6] = {uint8_t(1 + i), 10, 20, 30, 40, 50};
            e.ImpostaNumeri(n);
            e.NumCompl = 60;
            e.SuperStar = uint8_t(i == 2 ? 7 : 0);
            archivio.Estrazioni.push_back(e);
        }
        prima = ArchivioEstrazioni;
        ArchivioEstrazioni = &archivio;
        ConcorsoSpoglio = -1;
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the global stops pointing
        // at the local archive while that archive still exists.
        ArchivioEstrazioni = prima;
        ConcorsoSpoglio = -1;
    }
    // Places after the given numbers stay 0, because the column is value-initialised. The list
    // must not be longer than a T_Colonna.
    static void Aggiungi(TFrmSpoglio& f, std::initializer_list<int> n) {
        T_Colonna c{};
        size_t i = 0;
        for (int x : n) c[i++] = uint8_t(x);
        f.Colonne.AggiungiColonna(c);
    }
    // Reads the bars from left to right. In the main chart they run "0" to "5", then "5+1", then
    // "6", so index 6 is the five with the Jolly and index 7 the six.
    static std::vector<double> Valori(const TGrafico& g) {
        std::vector<double> v;
        for (const auto& b : g.Barre()) v.push_back(b.Valore);
        return v;
    }
};

}  // namespace

TEST_F(FinestraSpoglio, OpensOnTheLastDrawAndBrowses) {
    TFrmSpoglio f;
    Aggiungi(f, {3, 10, 20, 30, 40, 50});  // six in the last draw
    Aggiungi(f, {10, 20, 30, 40, 50, 60});  // five and the Jolly
    f.LocalSuperStar.UsaSuperStar = true;
    f.LocalSuperStar.Pronostico = Comb({7});
    f.LocalSuperStar.NumeriPerSchedina = 1;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // With nothing remembered the window takes the last of the three draws and checks it by
    // itself, which is why BtnCalcola is disabled below.
    EXPECT_EQ(ConcorsoSpoglio, 2);
    EXPECT_EQ(f.PanelNumero->text(), "N.3 del 2020");
    EXPECT_EQ(f.StaticCmb->text(), "3 10 20 30 40 50   60(J) 7(S)");
    EXPECT_TRUE(f.SpoglioEffettuato);
    EXPECT_TRUE(f.VisualizzaBtn->isEnabled());
    EXPECT_EQ(Valori(*f.GraficoEnalotto), (std::vector<double>{0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(f.GraficoEnalotto->Barre()[6].Etichetta, "5+1");
    EXPECT_EQ(Valori(*f.GraficoSuperStar), (std::vector<double>{0, 0, 0, 0, 0, 1}));  // the six are in RisSS[6]
    EXPECT_EQ(f.RisSS[6], 1);
    EXPECT_FALSE(f.BtnCalcola->isEnabled());

    // Moving back checks again from zero: no SuperStar in the older draw.
    f.Precedente->click();
    EXPECT_EQ(ConcorsoSpoglio, 1);
    EXPECT_EQ(f.ComboSalta->currentIndex(), 1);
    // This draw is 2 10 20 30 40 50 with Jolly 60. The first column falls from six to a plain
    // five, while 10 20 30 40 50 60 stays five and the Jolly: one in "5", one in "5+1", none in
    // "6".
    EXPECT_EQ(Valori(*f.GraficoEnalotto), (std::vector<double>{0, 0, 0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(Valori(*f.GraficoSuperStar), (std::vector<double>(6, 0.0)));
    f.ComboSalta->setCurrentIndex(0);
    EXPECT_EQ(ConcorsoSpoglio, 0);
    f.Precedente->click();  // at the first draw: nothing
    EXPECT_EQ(ConcorsoSpoglio, 0);
    f.ComboSalta->setCurrentIndex(2);
    f.Successivo->click();  // at the last: nothing
    EXPECT_EQ(ConcorsoSpoglio, 2);
    f.close();

    // The next window starts from the draw checked last; a shorter archive from its last draw.
    ConcorsoSpoglio = 1;
    TFrmSpoglio g;
    EXPECT_EQ(g.ComboSalta->currentIndex(), 1);
    // Two removals leave index 0 alone, so the remembered 1 is past the end and the new window
    // falls back to the last draw left.
    archivio.Estrazioni.pop_back();
    archivio.Estrazioni.pop_back();
    TFrmSpoglio h;
    EXPECT_EQ(ConcorsoSpoglio, 0);
}

TEST_F(FinestraSpoglio, TypedNumbersAndTheirMessages) {
    TFrmSpoglio f;
    Aggiungi(f, {1, 2, 3, 4, 5, 6});
    f.show();
    // Switching to typed numbers drops the check made on the archive at opening. What depends on
    // it goes off, and a new check waits for BtnCalcola.
    f.RadioNum->click();
    EXPECT_FALSE(f.SpoglioEffettuato);
    EXPECT_FALSE(f.DebugBtn->isEnabled());
    EXPECT_TRUE(f.BtnCalcola->isEnabled());
    EXPECT_FALSE(f.Precedente->isEnabled());

    // A Jolly among the six.
    f.ProVinc->ImpostaCombinazione(Comb({1, 2, 3, 4, 5, 9}));
    f.ProJolly->ImpostaCombinazione(Comb({9}));
    f.BtnCalcola->click();
    ASSERT_EQ(messaggi.Testi().size(), 1);
    EXPECT_EQ(messaggi.Testi()[0], QString::fromUtf8("Il numero jolly è contenuto nella sestina vincente."));
    EXPECT_FALSE(f.VisualizzaBtn->isEnabled());
    EXPECT_FALSE(f.DebugBtn->isEnabled());

    // Five and the Jolly, the SuperStar box left empty.
    f.ProJolly->ImpostaCombinazione(Comb({6}));
    f.BtnCalcola->click();
    EXPECT_EQ(messaggi.Testi().size(), 1);
    EXPECT_TRUE(f.SpoglioEffettuato);
    EXPECT_TRUE(f.DebugBtn->isEnabled());
    // Ris does not follow the chart's order: the five with the Jolly is at index 7 here and at bar
    // 6 in the chart. The column 1 2 3 4 5 6 has five of 1 2 3 4 5 9, and its 6 is the Jolly.
    EXPECT_EQ(f.Ris, (TVincite{0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(f.CombSS.Numeri[1], 0);

    // Missing numbers.
    f.SpeedClear->click();
    EXPECT_FALSE(f.DebugBtn->isEnabled());
    f.BtnCalcola->click();
    EXPECT_EQ(messaggi.Testi().last(), "Non sono stati inseriti tutti i numeri.");
    EXPECT_FALSE(f.SpoglioEffettuato);

    // The debug asks for six-number columns.
    f.ProVinc->ImpostaCombinazione(Comb({1, 2, 3, 4, 5, 9}));
    f.ProJolly->ImpostaCombinazione(Comb({6}));
    f.BtnCalcola->click();
    stato.Lunghezza(7);
    bool aperto = false;
    // Takes the place of running the dialog: it notes the class it was handed and returns 0 at
    // once, so no modal window holds the test. The lambda refers to the local aperto, so it is
    // taken off at the end, before aperto goes out of scope.
    ImpostaEsecutoreModale([&](QDialog& d) {
        aperto = QString(d.metaObject()->className()) == "TFormDebug";
        return 0;
    });
    f.DebugBtn->click();
    EXPECT_EQ(messaggi.Testi().last(),
              QString::fromUtf8("Il debug può essere effettuato solo per i sistemi sviluppati in sestine."));
    EXPECT_FALSE(aperto);
    stato.Lunghezza(6);
    f.DebugBtn->click();
    EXPECT_TRUE(aperto);
    ImpostaEsecutoreModale({});
}

TEST_F(FinestraSpoglio, AnEmptyArchiveLeavesTypedNumbersOnly) {
    // Emptied before the window is built, since the constructor picks the starting draw. With none
    // to pick, typed numbers are selected without a click.
    archivio.Estrazioni.clear();
    TFrmSpoglio f;
    f.show();
    EXPECT_TRUE(f.RadioNum->isChecked());
    EXPECT_FALSE(f.Radioarchivio->isEnabled());
    EXPECT_TRUE(f.BtnCalcola->isEnabled());
    EXPECT_FALSE(f.SpoglioEffettuato);
    f.Precedente->click();
    f.Successivo->click();
    EXPECT_EQ(ConcorsoSpoglio, -1);
}

// Empty historical records before the draws: not offered by "Salta al
// concorso", and "Precedente" at the first draw does nothing.
TEST_F(FinestraSpoglio, RecordVuotiNonSonoConcorsi) {
    for (int i = 0; i < 2; ++i) {
        TEstrazione vuota(TEstrazione::SenzaData{});
        vuota.Data = TEstrazione::SerialeInData(0);
        vuota.Numero = 0;
        vuota.NumCompl = 0;
        archivio.Estrazioni.insert(archivio.Estrazioni.begin(), vuota);
    }
    TFrmSpoglio f;
    Aggiungi(f, {1, 10, 20, 30, 40, 50});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_EQ(f.ComboSalta->count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.ComboSalta->itemText(i).contains("1899"));
    EXPECT_EQ(ConcorsoSpoglio, 4);
    f.ComboSalta->setCurrentIndex(0);
    // A combo position is not an archive index: the two empty records in front move the draws to
    // indexes 2, 3 and 4, so position 0 stands for record 2.
    EXPECT_EQ(ConcorsoSpoglio, 2);
    EXPECT_EQ(f.PanelNumero->text(), "N.1 del 2020");
    f.Precedente->click();  // the first draw: nothing
    EXPECT_EQ(ConcorsoSpoglio, 2);
    EXPECT_EQ(f.StaticCmb->text(), "1 10 20 30 40 50   60(J) 0(S)");
    f.Successivo->click();
    EXPECT_EQ(ConcorsoSpoglio, 3);
    EXPECT_EQ(f.ComboSalta->currentIndex(), 1);
    f.close();
    // A remembered empty record is never the draw checked.
    ConcorsoSpoglio = 1;
    // Index 1 lies inside the archive of five records, so a range check is not enough: the window
    // has to see that the record is empty and go to the last draw, 4.
    TFrmSpoglio g;
    EXPECT_EQ(ConcorsoSpoglio, 4);
}

// Typed draws with a box "*" (no number) or 99, at every width the check
// has: eight columns of six, one of each category and a second five.
TEST_F(FinestraSpoglio, TypedStarsAtEveryWidth) {
    TFrmSpoglio f;
    for (const auto& c : {std::initializer_list<int>{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 8},
                          {1, 2, 3, 4, 7, 8}, {1, 2, 3, 7, 8, 9}, {1, 2, 7, 8, 9, 10}, {1, 7, 8, 9, 10, 11},
                          {7, 8, 9, 10, 11, 12}})
        Aggiungi(f, c);
    f.show();
    f.RadioNum->click();
    struct Caso {
        const char* nome;
        QStringList sei;
        QString jolly;
        std::vector<double> barre;  // "0" to "5", "5+1", "6"
    };
    // In the last case the two 99 leave 1 2 4 6 as the draw. The first column has four of them,
    // the next three have three each, then two have two, one has one and the last none: 1, 1, 2,
    // 3, 1 from "0" to "4".
    const Caso casi[] = {
            {"Jolly *", {"1", "2", "3", "4", "5", "6"}, "*", {1, 1, 1, 1, 1, 2, 0, 1}},
            {"Jolly 99", {"1", "2", "3", "4", "5", "6"}, "99", {1, 1, 1, 1, 1, 2, 0, 1}},
            {"a drawn *", {"1", "2", "3", "4", "5", "*"}, "7", {1, 1, 1, 1, 1, 2, 1, 0}},
            {"a drawn * and Jolly *", {"*", "1", "2", "3", "4", "5"}, "*", {1, 1, 1, 1, 1, 3, 0, 0}},
            {"two drawn 99", {"1", "2", "99", "4", "99", "6"}, "7", {1, 1, 2, 3, 1, 0, 0, 0}},
    };
    for (int alla_volta : {8, 4, 1}) {
        ColonneAllaVoltaSpoglio = alla_volta;
        // Puts 8 back at the end of each pass, also on an early return. The guard needs its name:
        // an unnamed one would act at the end of this statement, before the checks run.
        const auto rimetti = qScopeGuard([] { ColonneAllaVoltaSpoglio = 8; });
        for (const Caso& c : casi) {
            SCOPED_TRACE(testing::Message() << c.nome << ", " << alla_volta << " at a time, run " << LarghezzaSpoglio()
                                      << " at a time here");
            for (int i = 0; i < 6; ++i) f.ProVinc->Caselle[i]->setText(c.sei[i]);
            f.ProJolly->Caselle[0]->setText(c.jolly);
            f.BtnCalcola->click();
            EXPECT_TRUE(f.SpoglioEffettuato);
            EXPECT_EQ(Valori(*f.GraficoEnalotto), c.barre);
        }
    }
    EXPECT_TRUE(messaggi.Testi().isEmpty());
}

// Typed draws with an empty place ("0", "*" or 99) among the six: an empty
// Jolly box ("*", "0" or 99) is no Jolly and the check runs; a real Jolly
// among the six is refused. Counts against the sestine counted one by one, at every width.
TEST_F(FinestraSpoglio, TypedEmptyJollyIsNoJolly) {
    // Eight columns of six numbers and one of seven. The last kind stands for seven sestine, each
    // leaving one number out, so an accepted check counts 8 + 7 = 15.
    const std::vector<std::vector<int>> colonne = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 6, 7},
                                                   {1, 2, 3, 6, 7, 8}, {2, 4, 6, 8, 10, 12}, {7, 8, 9, 10, 11, 12},
                                                   {1, 2, 3, 4, 5, 9}, {1, 2, 3, 4, 5, 6, 7}, {1, 3, 5, 6, 7, 8}};
    TFrmSpoglio f;
    for (const auto& c : colonne) {
        T_Colonna col{};
        for (size_t i = 0; i < c.size(); ++i) col[i] = uint8_t(c[i]);
        f.Colonne.AggiungiColonna(col);
    }
    f.show();
    f.RadioNum->click();
    // "0" to "5", "5+1", "6" of the sestine counted one by one; "*" and 0 hold no number.
    auto conta = [&](const QStringList& sei, const QString& jolly) {
        std::vector<int> estratti;
        // A drawn 99 stays in the list but matches nothing, because no column holds it; a Jolly of
        // 99 is harmless in the same way.
        for (const QString& s : sei)
            if (s != "*" && s.toInt() != 0) estratti.push_back(s.toInt());
        const int j = jolly == "*" ? 0 : jolly.toInt();
        std::vector<double> barre(8, 0.0);
        for (const auto& c : colonne)
            for (size_t fuori = 0; fuori < c.size(); ++fuori) {
                if (c.size() == 6 && fuori > 0) break;  // a column of six is its own sestina
                int h = 0;
                bool conJolly = false;
                for (size_t i = 0; i < c.size(); ++i) {
                    if (c.size() > 6 && i == fuori) continue;
                    h += std::count(estratti.begin(), estratti.end(), c[i]) > 0;
                    conJolly = conJolly || (j != 0 && c[i] == j);
                }
                // The Jolly matters with exactly five hits. With 1 2 3 4 5 drawn and Jolly 6, the
                // seven-number column gives one "5+1" (without the 7), one "5" (without the 6) and
                // five "4".
                ++barre[size_t(h == 5 && conJolly ? 6 : h == 6 ? 7 : h)];
            }
        return barre;
    };
    struct Caso {
        const char* nome;
        QStringList sei;
        QString jolly;
        bool rifiutato;
    };
    // The same text in a drawn place and in the Jolly box, as 0 and 0 or 99 and 99, is no
    // duplicate. Refusal needs a real number in both, as in the last two cases.
    const Caso casi[] = {
            {"an empty place, Jolly *", {"1", "2", "3", "4", "5", "0"}, "*", false},
            {"an empty place, Jolly 0", {"1", "2", "3", "4", "5", "0"}, "0", false},
            {"an empty first place, Jolly 0", {"0", "1", "2", "3", "4", "5"}, "0", false},
            {"a drawn *, Jolly 0", {"1", "2", "3", "4", "5", "*"}, "0", false},
            {"a drawn 99, Jolly 99", {"1", "2", "3", "4", "5", "99"}, "99", false},
            {"two drawn 99, Jolly 99", {"99", "1", "2", "99", "4", "5"}, "99", false},
            {"a drawn 99, Jolly 0", {"1", "2", "3", "4", "5", "99"}, "0", false},
            {"an empty place, Jolly 6", {"1", "2", "3", "4", "5", "0"}, "6", false},
            {"an empty place, the Jolly drawn", {"1", "2", "0", "4", "5", "6"}, "4", true},
            {"the Jolly drawn", {"1", "2", "3", "4", "5", "6"}, "6", true},
    };
    for (int alla_volta : {8, 4, 1}) {
        ColonneAllaVoltaSpoglio = alla_volta;
        const auto rimetti = qScopeGuard([] { ColonneAllaVoltaSpoglio = 8; });
        for (const Caso& c : casi) {
            SCOPED_TRACE(testing::Message() << c.nome << ", " << alla_volta << " at a time, run " << LarghezzaSpoglio()
                                      << " at a time here");
            // The recorder keeps its texts through all the runs, so each case compares with the
            // count taken just before its click.
            const auto messaggiPrima = messaggi.Testi().size();
            for (int i = 0; i < 6; ++i) f.ProVinc->Caselle[i]->setText(c.sei[i]);
            f.ProJolly->Caselle[0]->setText(c.jolly);
            f.BtnCalcola->click();
            EXPECT_EQ(f.SpoglioEffettuato, !c.rifiutato);
            EXPECT_EQ(f.VisualizzaBtn->isEnabled(), !c.rifiutato);
            if (c.rifiutato) {
                ASSERT_EQ(messaggi.Testi().size(), messaggiPrima + 1);
                EXPECT_EQ(messaggi.Testi().last(), QString::fromUtf8("Il numero jolly è contenuto nella sestina vincente."));
                // A refusal also empties the chart, so the counts of the accepted run before it do
                // not stay on view.
                EXPECT_EQ(Valori(*f.GraficoEnalotto), std::vector<double>(8, 0.0));
            } else {
                EXPECT_EQ(messaggi.Testi().size(), messaggiPrima);
                EXPECT_EQ(Valori(*f.GraficoEnalotto), conta(c.sei, c.jolly));
            }
        }
    }
}
