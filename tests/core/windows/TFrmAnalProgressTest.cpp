#include "core/windows/TFrmAnalProgress.h"

#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/TArchivio.h"

TEST(TFrmAnalProgress, PassiDelGauge) {
    TFrmAnalProgress w;
    EXPECT_EQ(w.windowTitle(), "Analisi Colonnare in corso...");
    EXPECT_EQ(w.CancelBtn->text(), "Annulla");
    w.Inizializza(false, 200);
    EXPECT_EQ(w.windowTitle(), "Analisi delle combinazioni in corso...");
    std::vector<int> valori;
    for (int i = 0; i < 200; ++i) {
        w.Aggiorna();
        if (valori.empty() || valori.back() != w.Gauge1->value()) valori.push_back(w.Gauge1->value());
    }
    EXPECT_EQ(w.ColonneEsaminate, 200);
    EXPECT_EQ(valori.back(), 99);  // 100 % is not more than 2 above 99
    for (size_t i = 1; i < valori.size(); ++i) EXPECT_GE(valori[i] - valori[i - 1], 3) << i;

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
    for (auto& e : a.Estrazioni) e.Data = QDate(2021, 5, 5);
    TFrmAnalProgress w;
    w.Inizializza(true, 7, &a);
    EXPECT_EQ(w.windowTitle(), "Analisi dell'archivio in corso...");
    EXPECT_EQ(w.ColonneIniz, 100);
    a.ClasseDiEstrazioni.Tutte = false;
    a.ClasseDiEstrazioni.PosizioneIniziale = 10;
    a.ClasseDiEstrazioni.PosizioneFinale = 19;
    w.Inizializza(true, 7, &a);
    EXPECT_EQ(w.ColonneIniz, 10);
    a.ClasseDiEstrazioni.PosizioneFinale = -1;
    w.Inizializza(true, 7, &a);
    EXPECT_EQ(w.ColonneIniz, 90);
}
