#include <gtest/gtest.h>

#include "core/T_FrequenzeRitardi.h"

TEST(FrequenzeRitardi, TreEventiConRitardi) {
    T_FrequenzeRitardi fr;
    fr.Inizializza(5);
    fr.AggiungiEvento(2, 0, true);
    fr.AggiungiEvento(2, 0, true);
    fr.AggiungiEvento(3, 1, true);
    struct Caso { int valore, frequenza, ripetizioni, ritardo, massimo; };
    const Caso casi[] = {{2, 2, 2, 1, 0}, {3, 1, 1, 0, 2}, {5, 0, 0, 3, 0}, {0, 0, 0, 3, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        EXPECT_EQ(fr.Frequenza(c.valore), c.frequenza);
        EXPECT_EQ(fr.Ripetizioni(c.valore), c.ripetizioni);
        EXPECT_EQ(fr.Ritardo(c.valore), c.ritardo);
        EXPECT_EQ(fr.RitardoMassimo(c.valore), c.massimo);
    }
    EXPECT_EQ(fr.TotaleEventi, 3);
    // The second series: 0 came twice, then 1.
    fr.SelezionaSerie(false);
    EXPECT_EQ(fr.Frequenza(0), 2);
    EXPECT_EQ(fr.Ritardo(0), 1);
    EXPECT_EQ(fr.Frequenza(1), 1);
    EXPECT_EQ(fr.Frequenza(2), 0);
}

TEST(FrequenzeRitardi, AssenzaChiusaDiventaRitardoMassimo) {
    T_FrequenzeRitardi fr;
    fr.Inizializza(5);
    for (int i = 0; i < 7; ++i) fr.AggiungiEvento(1, 0, true);
    EXPECT_EQ(fr.Ritardo(4), 7);
    EXPECT_EQ(fr.RitardoMassimo(4), 0);
    fr.AggiungiEvento(4, 0, true);
    EXPECT_EQ(fr.RitardoMassimo(4), 7);
    EXPECT_EQ(fr.Ritardo(4), 0);
    EXPECT_EQ(fr.Ripetizioni(1), 7);
}

TEST(FrequenzeRitardi, ValoreOltreIlMassimoFaCrescereEntrambeLeSerie) {
    T_FrequenzeRitardi fr;
    fr.Inizializza(5);
    fr.AggiungiEvento(1, 0, true);
    fr.AggiungiEvento(9, 0, true);
    EXPECT_EQ(fr.MassimoValore, 9);
    EXPECT_EQ(fr.Primi.size(), 10u);
    EXPECT_EQ(fr.Secondi.size(), 10u);
    EXPECT_EQ(fr.Frequenza(9), 1);
    EXPECT_EQ(fr.Ritardo(9), 0);
    EXPECT_EQ(fr.Ritardo(7), 1);  // new values start at zero, then age with the event
    EXPECT_THROW(fr.Frequenza(10), std::out_of_range);
    EXPECT_THROW(fr.Frequenza(-1), std::out_of_range);
}

TEST(FrequenzeRitardi, SenzaRitardiEIndiceDiConvenienza) {
    T_FrequenzeRitardi fr;
    fr.Inizializza(3);
    for (int i = 0; i < 4; ++i) fr.AggiungiEvento(i % 2, 3, false);
    for (int v = 0; v <= 3; ++v) {
        EXPECT_EQ(fr.Ritardo(v), 0);
        EXPECT_EQ(fr.RitardoMassimo(v), 0);
    }
    EXPECT_EQ(fr.IndiceConvenienza(2), 0.0);

    // Frequency 2 and current delay 3 after 12 events.
    T_FrequenzeRitardi g;
    g.Inizializza(2);
    const int serie[] = {0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0};
    for (int v : serie) g.AggiungiEvento(v, 0, true);
    EXPECT_EQ(g.Frequenza(1), 2);
    EXPECT_EQ(g.Ritardo(1), 3);
    EXPECT_DOUBLE_EQ(g.IndiceConvenienza(1), 0.5);
}

TEST(FrequenzeRitardi, ClonaCopiaContatoriNonUltimiValori) {
    T_FrequenzeRitardi fr;
    fr.Inizializza(4);
    fr.AggiungiEvento(4, 2, true);
    fr.AggiungiEvento(3, 2, true);
    fr.SelezionaSerie(false);
    auto copia = Clona(fr);
    EXPECT_EQ(copia->MassimoValore, 4);
    EXPECT_EQ(copia->TotaleEventi, 2);
    EXPECT_EQ(copia->UltimoPrimo, -1);
    EXPECT_TRUE(copia->SeriePrima);
    EXPECT_EQ(copia->Frequenza(4), 1);
    EXPECT_EQ(copia->RitardoMassimo(4), 0);
    EXPECT_EQ(copia->Ritardo(4), 1);
    copia->SelezionaSerie(false);
    EXPECT_EQ(copia->Ripetizioni(2), 2);

    T_FrequenzeRitardi piccola;
    piccola.Inizializza(1);
    CopiaFrequenzeRitardi(piccola, fr);
    EXPECT_EQ(piccola.MassimoValore, 4);
    EXPECT_EQ(piccola.Frequenza(3), 1);
}
