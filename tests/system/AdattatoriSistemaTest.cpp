#include <gtest/gtest.h>

#include "SupportoSistema.h"
#include "system/TFisseSistema.h"
#include "system/TGaranzieSistema.h"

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
    g.FineCalcolo();
    EXPECT_EQ(s.ConfrontiGaranzie, 7);
    EXPECT_EQ(s.TotaleGaranzie, 7);
    EXPECT_EQ(s.EstrattiGaranzie, 6);
    EXPECT_EQ(s.Colonne->NumeroDiColonne(), 1);
    EXPECT_TRUE(s.ColonneMatrice->Vuota());
    g.PreparaCondizionamenti();
    EXPECT_TRUE(g.ColonnaAccettata(T_Colonna{1, 2, 3, 4, 5, 6, 0, 0}));  // no condition active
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
    s.Sorgente.Provenienza = T_Sorgente::spFileColonne;
    EXPECT_FALSE(f.SorgenteDaPronostico());
}
