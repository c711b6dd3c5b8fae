// The historical check window over a fixture archive with prizes: its tables,
// the save in both modes and a cancelled run.
#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/ProgressoAnalisi.h"
#include "core/TApriEsterno.h"
#include "core/TArchivio.h"
#include "core/TExcel.h"
#include "core/TRegistroMessaggi.h"
#include "printing/SupportoSpoglio.h"
#include "printing/windows/EsecuzioneModale.h"
#include "printing/windows/TFormSpoglioStorico.h"
#include "support/LetturaXlsx.h"
#include "support/TestiTagliati.h"
#include "support/TestSupport.h"

using namespace supporto_spoglio;

namespace {

// Stands in for the progress window and shows nothing. A test sets Annulla before the run to have
// it answer as cancelled, and afterwards reads what the run reported.
class TProgressoProva : public TProgressoAnalisi {
public:
    bool Annulla = false;
    // Starts at -1 so that a run that never called Inizializza differs from one that announced
    // zero steps.
    int Massimo = -1;
    int Raggiunto = 0;
    void Inizializza(int m) override { Massimo = m; }
    // Keeps the highest value seen, so a later, lower one does not lower the result.
    void Aggiorna(int v) override { Raggiunto = std::max(Raggiunto, v); }
    void ImpostaStato(const QString&) override {}
    bool Annullato() const override { return Annulla; }
    void Mostra() override {}
    void Chiudi() override {}
};

// Puts three known draws behind the program's global archive pointer and installs the silent
// progress. Each test may still change the archive, its range or the progress before it shows the
// window, since the analysis starts from show().
class FinestraStorico : public ::testing::Test {
protected:
    TArchivio archivio;
    TArchivio* prima = nullptr;
    TRegistroMessaggi messaggi;
    TProgressoProva progresso;

    void SetUp() override {
        // 2001 in lire, then two draws in euro.
        for (int i = 0; i < 3; ++i) {
            TEstrazione e(TEstrazione::SenzaData{});
            e.Data = QDate(2001 + i, 3, 1);
            e.Numero = uint8_t(10 + i);
            // The draws share 1 to 5 and differ in the sixth number: 6, 16, 26. A column holding 1
            // to 6 therefore scores six in the first draw and five in the other two.
            const uint8_t n[6] = {1, 2, 3, 4, 5, uint8_t(6 + 10 * i)};
            e.ImpostaNumeri(n);
            // No test column contains 90, so the "5+1" row stays without wins.
            e.NumCompl = 90;
            // The 2001 prize is in lire: 1,936,270 / 1936.27 = 1000 euro. The later fives pay 50
            // euro each.
            e.Quote.VinCat[5].Quota = i == 0 ? 1936270.0 : 50.0;
            e.Quote.VinCat[6].Quota = 1936270.0;
            archivio.Estrazioni.push_back(e);
        }
        prima = ArchivioEstrazioni;
        ArchivioEstrazioni = &archivio;
        ImpostaProgressoAnalisi(&progresso);
    }
    void TearDown() override {
        // The globals point at members of this fixture, so they must be put back before it is
        // destroyed. The file chooser is cleared too, because a test's lambda may hold references
        // to its own locals.
        ArchivioEstrazioni = prima;
        ImpostaProgressoAnalisi(nullptr);
        ImpostaSceltaFile({});
    }
    static QString Testo(QTableWidget* t, int r, int c) {
        const QTableWidgetItem* i = t->item(r, c);
        return i ? i->text() : QString();
    }
};

}  // namespace

TEST_F(FinestraStorico, TablesSaveAndExportTexts) {
    TFormSpoglioStorico f;
    f.Colonne.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 6, 7}));  // six in 2001, then five
    f.Colonne.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 8}));     // five every time
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(progresso.Massimo, 3);
    EXPECT_EQ(f.ConcorsiUtili, 3);
    ASSERT_EQ(f.GridConc->rowCount(), 3);
    EXPECT_EQ(Testo(f.GridConc, 0, 0), "10");
    EXPECT_EQ(Testo(f.GridConc, 0, 1), "2001");
    EXPECT_EQ(Testo(f.GridConc, 0, 2), "1");                       // one "6"
    EXPECT_EQ(Testo(f.GridConc, 0, 3), FormattaImporto(1000.0));  // 1,936,270 lire
    EXPECT_EQ(Testo(f.GridConc, 0, 7), FormattaImporto(1000.0));  // one "5"
    // In the last draw both columns score five.
    EXPECT_EQ(Testo(f.GridConc, 2, 6), "2");

    // Rows 0..5, "5+1", "6".
    EXPECT_EQ(Testo(f.TabellaGenerale, 5, 1), "5");
    EXPECT_EQ(Testo(f.TabellaGenerale, 5, 3), "1.00");  // 3 draws / 3 with a win
    EXPECT_EQ(Testo(f.TabellaGenerale, 6, 0), "5+1");
    EXPECT_EQ(Testo(f.TabellaGenerale, 6, 3), "0");     // never came out
    EXPECT_EQ(Testo(f.TabellaGenerale, 6, 4), "3");
    EXPECT_EQ(Testo(f.TabellaGenerale, 6, 5), "3");
    EXPECT_EQ(Testo(f.TabellaGenerale, 6, 6), "0.00");
    EXPECT_EQ(Testo(f.TabellaGenerale, 7, 4), "2");     // "6" only in the first draw
    // Agrees with 2 draws since the last "6" over an average of 3 draws / 1 with a win. The "5+1"
    // row, with no win to average, shows 0.00.
    EXPECT_EQ(Testo(f.TabellaGenerale, 7, 6), "0.67");
    EXPECT_TRUE(Testo(f.TabellaGenerale, 0, 2).isEmpty());
    EXPECT_EQ(f.LabelRis->text(), "Risultati del confronto con le 3 combinazioni dell'archivio");
    // The first draw pays 1000 for the six and 1000 for the five; the other two pay two fives of
    // 50 each, 2200 in all.
    EXPECT_EQ(f.LabelTotale->text(), QString::fromUtf8("€ ") + FormattaImporto(2000.0 + 4 * 50.0));

    // Saving: no score chosen, then each mode.
    for (QPushButton* b : f.BottoniPunti) b->setChecked(false);
    f.BtnSalva->click();
    EXPECT_EQ(messaggi.Testi().last(), "E' necessario selezionare almeno un punteggio.");
    const QString nome = testsupport::NuovaCartella() + "/vinte.Cmb";
    // Answers only a request to save; a request to open gets an empty name.
    ImpostaSceltaFile([&](bool salva) { return salva ? nome : QString(); });
    f.BottoniPunti[6]->setChecked(true);
    f.BtnSalva->click();
    T_GestoreListaColonne letta;
    ASSERT_TRUE(letta.CaricaDaFileFN(nome));
    // Only the first column ever made six, and this mode writes the played columns.
    ASSERT_EQ(letta.NumeroDiColonne(), 1);
    EXPECT_EQ(letta[0], Colonna({1, 2, 3, 4, 5, 6, 7}));
    f.BottoniPunti[6]->setChecked(false);
    f.BottoniPunti[5]->setChecked(true);
    f.RadioArchivio->setChecked(true);
    // The answer must be queued before the click, because the question comes up while the click is
    // being handled.
    messaggi.Rispondi(mrSi);  // overwrite
    f.BtnSalva->click();
    ASSERT_TRUE(letta.CaricaDaFileFN(nome));
    // Four would mean that the draw list had been added to the column saved before, five that
    // draws had been repeated for each winning column.
    ASSERT_EQ(letta.NumeroDiColonne(), 3);  // each draw once
    EXPECT_EQ(letta[2], archivio.Estrazioni[2].Comb);

    // The export: headings in row 1, results from row 3, the draws from row 15.
    struct : TApriEsterno {
        // Reports success without starting a program on the exported file.
        bool Apri(const QUrl&) override { return true; }
    } desktop;
    RegistraApriEsterno(&desktop);
    TExcel x;
    x.CartellaFile = testsupport::NuovaCartella();
    ASSERT_TRUE(f.EsportaStoricoExcel(x));
    // The stub is a local object, so the pointer to it is withdrawn once the export is over.
    RegistraApriEsterno(nullptr);
    const auto foglio = testsupport::LeggiFoglio(x.UltimoFile());
    EXPECT_EQ(foglio.celle.value("A1").valore, "Punteggio");
    EXPECT_EQ(foglio.celle.value("G1").valore, "  IC");
    // Results start at row 3, so table row 6 lands on sheet row 9.
    EXPECT_EQ(foglio.celle.value("A9").valore, " 5+1");
    EXPECT_EQ(foglio.celle.value("C14").valore, " 6");
    EXPECT_EQ(foglio.celle.value("B15").valore, " 2001 ");
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(FinestraStorico, ACancelledRunClosesTheWindow) {
    // Must be set before show(), which already runs the analysis: the checks right after it find
    // the run cancelled and the tables empty.
    progresso.Annulla = true;
    TFormSpoglioStorico f;
    f.Colonne.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 6}));
    f.show();
    EXPECT_TRUE(f.Annullato);
    EXPECT_EQ(f.GridConc->rowCount(), 0);
    EXPECT_TRUE(Testo(f.TabellaGenerale, 0, 1).isEmpty());
    // The closing may come through the event loop, so the test lets events run for up to two
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 2000));
}

TEST_F(FinestraStorico, NoDrawAcceptedGivesZeroTexts) {
    archivio.ClasseDiEstrazioni.Tutte = false;
    // Position 10 lies beyond the three draws, so the range accepts none.
    archivio.ClasseDiEstrazioni.PosizioneIniziale = 10;
    TFormSpoglioStorico f;
    f.Colonne.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 6}));
    f.show();
    EXPECT_EQ(f.GridConc->rowCount(), 0);
    for (int r = 0; r < 8; ++r) {
        // With no draws at all the text is a plain "0", not the "0.00" of a score that never came
        // out.
        EXPECT_EQ(Testo(f.TabellaGenerale, r, 3), "0");
        EXPECT_EQ(Testo(f.TabellaGenerale, r, 6), "0");
    }
    EXPECT_EQ(f.LabelTotale->text(), QString::fromUtf8("€ ") + FormattaImporto(0.0));
}

// A range that starts on the empty historical places: the bar counts the
// draws only, so that it ends full.
TEST_F(FinestraStorico, TheBarOfARangeLeavesOutTheEmptyRecords) {
    TEstrazione vuota(TEstrazione::SenzaData{});
    vuota.Data = TEstrazione::SerialeInData(0);
    vuota.Numero = 0;
    // The archive now holds seven records, four empty ones and then the three draws; a maximum of
    // 7 would mean the empty ones were counted.
    archivio.Estrazioni.insert(archivio.Estrazioni.begin(), 4, vuota);
    archivio.ClasseDiEstrazioni.Tutte = false;
    archivio.ClasseDiEstrazioni.SoloIntervallo = true;
    archivio.ClasseDiEstrazioni.PosizioneIniziale = 0;
    // With -1 as its end the range still reaches the last draw, as the three rows show.
    archivio.ClasseDiEstrazioni.PosizioneFinale = -1;
    TFormSpoglioStorico f;
    f.Colonne.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 6}));
    f.show();
    EXPECT_EQ(f.GridConc->rowCount(), 3);
    EXPECT_EQ(progresso.Massimo, 3);
    EXPECT_EQ(progresso.Raggiunto, progresso.Massimo);
}

TEST_F(FinestraStorico, ItalianNumbersAndNothingCut) {
    // Copies the default locale in force, to be restored at the end; it hides the fixture's member
    // of the same name.
    const QLocale prima;
    // Set before the window is built, so that its texts are formatted the Italian way from the
    // start.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    {
        TFormSpoglioStorico f;
        f.Colonne.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 6, 7}));  // the "6" of 2001
        for (int i = 0; i < 1200; ++i) f.Colonne.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 8}));  // five every time
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        // The 1200 equal columns make five in all three draws, 3600, and the first column adds two
        // more from the later draws.
        EXPECT_EQ(Testo(f.TabellaGenerale, 5, 1), "3.602");  // N. Vincite with thousands separators
        EXPECT_EQ(Testo(f.TabellaGenerale, 5, 3), "1,00");
        EXPECT_EQ(Testo(f.TabellaGenerale, 7, 6), "0,67");
        EXPECT_EQ(f.LabelComb->text(), "Combinazioni Analizzate : 1.201");
        // The helpers return a description of what is cut or out of view, so an empty text means
        // that everything fits, even with the longer numbers.
        EXPECT_EQ(testsupport::TestiTagliati(f), "");
        EXPECT_EQ(testsupport::ColonneFuoriVista(*f.TabellaGenerale), "");
    }
    QLocale::setDefault(prima);
}
