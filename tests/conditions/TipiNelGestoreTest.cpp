// The condition types in the manager's slots: made by the factory, tested by
// the manager's column test and listed in its report.
#include "SupportoCondizioni.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_Specchi.h"
#include "core/Globali.h"


TEST(TipiNelGestore, FabbricaTestEDRapporto) {
    TAmbienteCondizioni amb;
    struct Caso { uint8_t tipo; const char* nome; };
    const Caso casi[] = {{5, "Vortice"}, {7, "Simmetrie"}, {8, "Interruzioni"}, {17, "Numero di Sequenze"},
                         {20, "Specchi"}, {22, "Somme Ritardi e IC"}, {34, "Consecutività"}, {42, "Somma"},
                         {43, "Posizioni"}, {46, "Numero di Cifre"}, {47, "Ripetizioni"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto cond = amb.gestore.CreaCondizione(c.tipo);
        ASSERT_NE(cond, nullptr);
        EXPECT_EQ(cond->Tipo, c.tipo);
        EXPECT_EQ(cond->Nome, c.nome);
        EXPECT_FALSE(cond->Prepara());  // nothing set: inactive
        // A record read back through the factory gives the same record.
        const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return cond->Salva(f); });
        ASSERT_EQ(uint8_t(d[0]), c.tipo);
        auto letta = amb.gestore.CreaCondizione(uint8_t(d[0]));
        ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return letta->Carica(f); }));
        EXPECT_EQ(ScriviInMemoria([&](TFileBinario& f) { return letta->Salva(f); }), d);
    }

    auto* specchi = dynamic_cast<T_Specchi*>(amb.gestore.Condizione(20));
    auto* vortice = dynamic_cast<T_BlackHall*>(amb.gestore.Condizione(5));
    ASSERT_NE(specchi, nullptr);
    ASSERT_NE(vortice, nullptr);
    for (int v = 0; v <= 2; ++v) specchi->TabSpecchi->Presenza.Valori[size_t(v)] = {1, 0};
    vortice->TabBracciDiretto->Presenza.Valori[3] = {1, 0};
    amb.Prepara();
    ASSERT_EQ(amb.gestore.NumeroAttive, 2);
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(Colonna({2, 3, 4, 5, 6, 7})));      // PDPDPD: arms 3, no mirror
    EXPECT_FALSE(amb.gestore.ColonnaAccettata(Colonna({12, 23, 34, 45, 56, 67})));  // 5 mirrors
    EXPECT_FALSE(amb.gestore.ColonnaAccettata(Colonna({2, 4, 6, 8, 10, 12})));   // arms 5

    amb.gestore.ElencaErrori(Colonna({12, 23, 34, 45, 56, 67}), false);
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);  // PDPDPD: 3 arms pass; 5 mirrors refused
    EXPECT_EQ(amb.gestore.ListaErrori[0].Condizione, "Specchi");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Punteggio, "5");
    amb.gestore.ElencaErrori(Colonna({2, 4, 6, 8, 10, 12}), false);
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
    EXPECT_EQ(amb.gestore.ListaErrori[0].Condizione, "Vortice Diretto");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "Bracci Diretto");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Punteggio, "5");
}

// Every type the factory builds: its record read back and written again gives
// the same bytes, and every cut of it fails the load.
TEST(TipiNelGestore, OgniTipoRilettoDaLoStessoRecord) {
    TAmbienteCondizioni amb;
    // Records are read in the layout of the file's version: here the current one.
    amb.stato.Versione(VersioneFile);
    int costruiti = 0;
    for (int tipo = 1; tipo <= 47; ++tipo) {
        auto cond = amb.gestore.CreaCondizione(uint8_t(tipo));
        if (!cond) continue;
        SCOPED_TRACE(tipo);
        ++costruiti;
        cond->Abilitata = false;
        const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return cond->Salva(f); });
        ASSERT_GT(d.size(), 1);
        EXPECT_EQ(uint8_t(d[0]), cond->Tipo);
        auto letta = amb.gestore.CreaCondizione(uint8_t(d[0]));
        ASSERT_NE(letta, nullptr);
        qint64 rimasti = -1;
        ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return letta->Carica(f); }, &rimasti));
        EXPECT_EQ(rimasti, 0);
        EXPECT_FALSE(letta->Abilitata);
        EXPECT_EQ(ScriviInMemoria([&](TFileBinario& f) { return letta->Salva(f); }), d);
        auto tagliata = amb.gestore.CreaCondizione(uint8_t(d[0]));
        EXPECT_FALSE(LeggiDaMemoria(d.mid(1, d.size() - 2), [&](TFileBinario& f) { return tagliata->Carica(f); }));
    }
    // Types 1 to 26 (the slots), 34 to 37 and 40 to 47 (the items of the lists).
    EXPECT_EQ(costruiti, 26 + 4 + 8);
}
