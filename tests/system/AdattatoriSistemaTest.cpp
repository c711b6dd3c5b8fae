/*
 * Checks that work done through a system's narrow interfaces (guarantees, conditions, fixed
 * numbers, picchetti) lands in the T_Sistema behind them. Each test starts its own TAmbienteAvvio,
 * takes the system from it, acts through the interface and then reads the system's fields or the
 * global managers. The environment must stay alive for the whole test, since GestoreLink,
 * GestorePicchetti and GestoreCondizionamenti are globals used along with it.
 */
#include <gtest/gtest.h>
#include <set>

#include "SupportoSistema.h"
#include "conditions/AnalisiArchivio.h"
#include "conditions/T_Link_Common.h"
#include "core/TGestorePicchetti.h"
#include "system/TFisseSistema.h"
#include "system/TGaranzieSistema.h"
#include "system/TGeneraDaPicchetto.h"

TEST(AdattatoriSistema, GaranzieSulleColonneDelSistema) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    s.Colonne->AggiungiColonna(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0});
    s.Pronostico.ImpostaDaByte({1, 2, 3, 4, 5, 6, 7});
    TGaranzieSistema g(s);
    TOpzioniGaranzie o;
    o.ColonneSistema = &g.ColonneSistema();
    o.Pronostico = g.PronosticoSistema();
    ASSERT_TRUE(g.GaranzieSistema().CalcolaGaranzie(o, g.ColonneMatriceSistema(), nullptr));
    // Only after this call are the results looked for in the system; the matrix columns must then
    // be gone while the system's own column stays.
    g.FineCalcolo();
    EXPECT_EQ(s.ConfrontiGaranzie, 7);
    EXPECT_EQ(s.TotaleGaranzie, 7);
    EXPECT_EQ(s.EstrattiGaranzie, 6);
    EXPECT_EQ(s.Colonne->NumeroDiColonne(), 1);
    EXPECT_TRUE(s.ColonneMatrice->Vuota());
    g.PreparaCondizionamenti();
    EXPECT_TRUE(g.ColonnaAccettata(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0}));  // no condition active
}

TEST(AdattatoriSistema, UnaPreparazioneAzzeraLeStatisticheDeiLink) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    // Both marks are stale state that the preparation has to clear before a new count.
    GestoreLink->Modificato = true;
    GestoreLink->StatTotale->AggiungiEvento(3, 0, false);
    s.PerCondizionamenti().PreparaCondizionamenti();
    EXPECT_FALSE(GestoreLink->Modificato);
    EXPECT_EQ(GestoreLink->StatTotale->Frequenza(3), 0);
}

TEST(AdattatoriSistema, FisseDelSistema) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    TFisseSistema f(s);
    s.Sorgente.Provenienza = T_Sorgente::spPronostico;
    EXPECT_TRUE(f.SorgenteDaPronostico());
    f.Fisse().ImpostaDaByte({4, 5});
    EXPECT_EQ(s.Fisse.NumElementi, 2);
    s.Modificato = false;
    f.ImpostaModificato();
    EXPECT_TRUE(s.Modificato);
    // The same adapter must now answer differently, so it has to read the source at each call and
    // not keep it from construction.
    s.Sorgente.Provenienza = T_Sorgente::spFileColonne;
    EXPECT_FALSE(f.SorgenteDaPronostico());
}

TEST(AdattatoriSistema, GenerazioneDaPicchettoSulSistema) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    TSistemaPicchetto& p = s;
    EXPECT_EQ(&p.PicchettiSistema(), GestorePicchetti);
    EXPECT_EQ(&p.ColonneSistema(), s.Colonne.get());
    TPicchetto* pesi = GestorePicchetti->Picchetto(0);
    ASSERT_NE(pesi, nullptr);
    // Weights run 2, 3, 1, 2, ... over the numbers 1 to 40, none of them zero.
    for (int n = 1; n <= 40; ++n) pesi->Valori[n] = 1 + n % 3;

    p.PreparaCondizionamenti();
    TGeneraDaPicchetto g;
    g.Deterministica = false;
    g.NumeroColonne = 25;
    g.Condizioni = [&](const T_Colonna& c) { return p.ColonnaAccettata(c); };   // nothing active: all pass
    ASSERT_EQ(g.Esegui(p.PicchettiSistema(), 0), TGeneraDaPicchetto::TEsito::Completata);
    p.ColonneSistema().Copia(g.Cbuone);
    EXPECT_EQ(s.Colonne->NumeroDiColonne(), 25);

    // The conditions' column statistics walk the same columns.
    EXPECT_EQ(s.PerCondizionamenti().ListaColonne(), s.Colonne.get());
    // The generation is not deterministic, so the test compares membership and the number of
    // visits, not given columns.
    std::set<T_Colonna> generate;
    for (const T_Colonna& c : g.Cbuone) generate.insert(c);
    int contate = 0;
    PerOgniColonnaSistema(GestoreCondizionamenti, [&](const T_Colonna& c) {
        EXPECT_EQ(generate.count(c), 1u);
        ++contate;
    });
    EXPECT_EQ(contate, 25);
}

TEST(AdattatoriSistema, StatisticheEVinciteDelSistema) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    ASSERT_NE(s.InfoSistema, nullptr);
    for (const auto& lista : s.ListeVincite) EXPECT_TRUE(lista.empty());
    // The mark tells a new object from the old one; a pointer could not, as a new object may get
    // the freed address.
    s.InfoSistema->EstrazioniEsaminate = 12;
    s.Nuovo();
    ASSERT_NE(s.InfoSistema, nullptr);
    EXPECT_EQ(s.InfoSistema->EstrazioniEsaminate, 0);   // a fresh one
}
