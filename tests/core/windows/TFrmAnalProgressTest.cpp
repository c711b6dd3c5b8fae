/*
 * These tests drive the progress window first by direct calls and then from real archive scans.
 * Direct calls set a total with Inizializza and count steps with Aggiorna, checking the title, the
 * gauge and the cancel flag. The scan test registers a subclass through ImpostaProgressoAnalisi,
 * so that the scan itself opens, steps and closes the window. That registration outlives a single
 * scan and has to be undone before the window goes out of scope.
 */
#include "core/windows/TFrmAnalProgress.h"

#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/ProgressoAnalisi.h"
#include "core/TAnalisiCombinazioniMultiple.h"
#include "core/TArchivio.h"
#include "core/TGestoreAmbi.h"

TEST(TFrmAnalProgress, PassiDelGauge) {
    TFrmAnalProgress w;
    EXPECT_EQ(w.windowTitle(), "Analisi Colonnare in corso...");
    EXPECT_EQ(w.CancelBtn->text(), "Annulla");
    w.Inizializza(false, 200);
    EXPECT_EQ(w.windowTitle(), "Analisi delle combinazioni in corso...");
    std::vector<int> valori;
    for (int i = 0; i < 200; ++i) {
        w.Aggiorna();
        // Keeps only the changes of the gauge: with 200 steps of half a percent each it stays on a
        // value until the percentage is more than 2 above it, giving 0, 3, 6 and so on.
        if (valori.empty() || valori.back() != w.Gauge1->value()) valori.push_back(w.Gauge1->value());
    }
    EXPECT_EQ(w.ColonneEsaminate, 200);
    EXPECT_EQ(valori.back(), 99);  // 100 % is not more than 2 above 99
    for (size_t i = 1; i < valori.size(); ++i) EXPECT_GE(valori[i] - valori[i - 1], 3) << i;

    // With a total of zero no percentage can be computed, so the gauge must go back from 99 to 0
    // and stay there.
    w.Inizializza(false, 0);
    for (int i = 0; i < 10; ++i) w.Aggiorna();
    EXPECT_EQ(w.Gauge1->value(), 0);
}

TEST(TFrmAnalProgress, AnnullaEMostra) {
    TFrmAnalProgress w;
    w.show();
    EXPECT_FALSE(w.Annullato());
    w.CancelBtn->click();
    EXPECT_TRUE(w.Cancelled);
    EXPECT_TRUE(w.Annullato());
    EXPECT_FALSE(w.isVisible());
    w.show();
    EXPECT_FALSE(w.Cancelled);
    w.hide();
}

TEST(TFrmAnalProgress, EstrazioniDelFiltro) {
    TArchivio a;
    a.Estrazioni.resize(100, TEstrazione(TEstrazione::SenzaData{}));
    for (auto& e : a.Estrazioni) {
        e.Data = QDate(2021, 5, 5);
        e.Comb = {1, 2, 3, 4, 5, 6, 0, 0};
    }
    TFrmAnalProgress w;
    // With an archive given the total comes from its draws, so the 7 passed here has no effect.
    w.Inizializza(true, 7, &a);
    EXPECT_EQ(w.windowTitle(), "Analisi dell'archivio in corso...");
    EXPECT_EQ(w.ColonneIniz, 100);
    a.ClasseDiEstrazioni.Tutte = false;
    a.ClasseDiEstrazioni.PosizioneIniziale = 10;
    a.ClasseDiEstrazioni.PosizioneFinale = 19;
    w.Inizializza(true, 7, &a);
    // Both ends count: positions 10 to 19 are 10 draws.
    EXPECT_EQ(w.ColonneIniz, 10);
    // An end of -1 means up to the last draw: positions 10 to 99 of 100 leave 90.
    a.ClasseDiEstrazioni.PosizioneFinale = -1;
    w.Inizializza(true, 7, &a);
    EXPECT_EQ(w.ColonneIniz, 90);
}

namespace {
// The window as the pairs scan drives it: records what it sees and presses
// "Annulla" after a number of steps.
struct FinestraProva : TFrmAnalProgress {
    int passi = 0, premiDopo = -1;
    bool semprevisibile = true;
    void Aggiorna(int valore) override {
        ++passi;
        semprevisibile &= isVisible();
        // The click comes before the base step, so the cancel flag is already set when that step
        // runs.
        if (passi == premiDopo) CancelBtn->click();
        TFrmAnalProgress::Aggiorna(valore);
    }
};
}  // namespace

TEST(TFrmAnalProgress, LaScansioneDegliAmbiMostraEChiudeLaFinestra) {
    TArchivio a;
    TEstrazione e(TEstrazione::SenzaData{});
    e.Data = QDate(2021, 5, 5);
    const uint8_t n[6] = {1, 2, 3, 4, 5, 6};
    e.ImpostaNumeri(n);
    a.Estrazioni.assign(400, e);
    FinestraProva w;
    ImpostaProgressoAnalisi(&w);
    TGestoreAmbi t(&a);
    EXPECT_TRUE(t.AnalizzaArchivio());
    EXPECT_EQ(w.passi, 400);
    EXPECT_TRUE(w.semprevisibile);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Analisi dell'archivio in corso...");

    w.passi = 0;
    w.premiDopo = 120;
    EXPECT_FALSE(t.AnalizzaArchivio());
    EXPECT_TRUE(t.Annullata);
    // The scan need not stop at the very step of the click: up to 50 further steps after step 120
    // are accepted.
    EXPECT_LE(w.passi, 170);
    EXPECT_FALSE(w.isVisible());

    // A new run shows the window again with the cancel flag clear.
    w.passi = 0;
    w.premiDopo = -1;
    TAnalisiCombinazioniMultiple an(&a);
    an.Combinazioni.emplace_back(2);
    an.Combinazioni[0].Combinazione.ImpostaDaByte({1, 2});
    EXPECT_TRUE(an.Calcola(true));
    EXPECT_EQ(w.passi, 400);
    // All 400 draws are copies holding both 1 and 2, so the pair comes out in each of them.
    EXPECT_EQ(an.Combinazioni[0].Evento(2).Uscite, 400);
    // The window is a local of this test, so a later scan must not find its pointer still
    // registered.
    ImpostaProgressoAnalisi(nullptr);
}
