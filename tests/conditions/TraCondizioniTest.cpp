// The twins-between item and the points-between condition over the tallies
// that other conditions feed while they are tested.
#include "SupportoArchivio.h"
#include "SupportoCondizioni.h"
#include "conditions/AnalisiArchivio.h"
#include "conditions/TEsameTraLink.h"
#include "conditions/T_GemelliTra.h"
#include "conditions/T_PuntiTra.h"
#include "conditions/T_Resti.h"

namespace {
// A remainder condition accepting every value, its table in Tra group gruppo.
std::unique_ptr<T_Resti> Resto(T_GestoreCondizionamenti& g, int divisore, int gruppo) {
    auto r = std::make_unique<T_Resti>(&g);
    r->Divisore = divisore;
    r->TabResto->Presenza.Usata = true;
    for (int v = 0; v <= 99; ++v) r->TabResto->Presenza.Valori[size_t(v)].Stato = 1;
    r->TabResto->Presenza.GruppoTra = int16_t(gruppo);
    return r;
}

void AccettaSolo(T_Punteggio_Common& t, std::initializer_list<int> valori) {
    t.Presenza.Usata = true;
    for (int v = 0; v <= t.Max; ++v) t.Presenza.Valori[size_t(v)].Stato = 0;
    for (int v : valori) t.Presenza.Valori[size_t(v)].Stato = 1;
}
}  // namespace

TEST(GemelliTra, TallyDelGruppoAlPunteggioScelto) {
    TAmbienteCondizioni amb;
    // 1 2 3 4 5 6 sums to 21: remainders 4, 4 and 7 in group 2.
    amb.gestore.ImpostaCondizione(1, Resto(amb.gestore, 17, 2));
    amb.gestore.ImpostaCondizione(3, Resto(amb.gestore, 17, 2));
    amb.gestore.ImpostaCondizione(4, Resto(amb.gestore, 14, 2));
    amb.gestore.ImpostaCondizione(5, Resto(amb.gestore, 10, 3));  // another group
    auto gt = std::make_unique<T_GemelliTra>(&amb.gestore);
    EXPECT_EQ(gt->Tipo, 44);
    EXPECT_EQ(gt->Nome, "Gemelli Tra");
    gt->GruppoTra = 2;
    AccettaSolo(*gt->TabGemelli, {2});
    T_GemelliTra* g = gt.get();
    amb.gestore.ImpostaCondizione(25, std::move(gt));
    amb.Prepara();
    EXPECT_FALSE(g->Attiva);  // no score chosen
    g->PunteggioScelto = 4;
    amb.Prepara();
    ASSERT_TRUE(g->Attiva);

    const T_Colonna sei = Colonna({1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(sei));
    EXPECT_EQ(amb.gestore.ContatoreTra(2, 4), 2);
    EXPECT_EQ(amb.gestore.ContatoreTra(2, 7), 1);
    EXPECT_EQ(amb.gestore.ContatoreTra(3, 1), 1);
    EXPECT_FALSE(amb.gestore.ColonnaAccettata(Colonna({1, 2, 3, 4, 5, 7})));  // 5, 5, 8

    // The value of a column on its own: the examination made for the call.
    int32_t v = -1;
    g->CalcolaValori(sei, v);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(g->Esame, nullptr);
    g->PunteggioScelto = 7;
    g->CalcolaValori(sei, v);
    EXPECT_EQ(v, 1);

    amb.gestore.ListaErrori.clear();
    g->PunteggioScelto = 7;
    ColonnaCorrente = sei;
    g->ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
    EXPECT_EQ(amb.gestore.ListaErrori[0].Condizione, "Gemelli Tra");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "Gruppo 2      Punteggio 7");

    // Archive scan: every accepted draw, no change of the column length.
    TArchivioDiProva a({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 6}});
    g->PunteggioScelto = 4;
    amb.stato.Lunghezza(7);
    g->AnalizzaArchivio();
    EXPECT_EQ(NumeriPerColonna, 7);
    amb.stato.Lunghezza(6);
    EXPECT_EQ(g->StatGemelli->TotaleEventi, 3);
    EXPECT_EQ(g->StatGemelli->Frequenza(2), 2);
    EXPECT_EQ(g->StatGemelli->Frequenza(0), 1);
}

TEST(PuntiTra, SommeDelGruppoEScansioneAnnullata) {
    TAmbienteCondizioni amb;
    // 21 mod 18 = 3 and 21 mod 16 = 5, both in group 1.
    amb.gestore.ImpostaCondizione(1, Resto(amb.gestore, 18, 1));
    amb.gestore.ImpostaCondizione(3, Resto(amb.gestore, 16, 1));
    auto pt = std::make_unique<T_PuntiTra>(&amb.gestore);
    EXPECT_EQ(pt->Tipo, 26);
    EXPECT_EQ(pt->Nome, "Punti Tra");
    pt->Tabelle[1]->Intervalli[0] = {8, 8, 1, 0};
    pt->Tabelle[1]->NumeroIntervalli = 1;
    T_PuntiTra* p = pt.get();
    amb.gestore.ImpostaCondizione(26, std::move(pt));
    amb.Prepara();
    ASSERT_TRUE(p->Attiva);
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(Colonna({1, 2, 3, 4, 5, 6})));
    EXPECT_EQ(p->Contatori[1], 8);
    EXPECT_FALSE(amb.gestore.ColonnaAccettata(Colonna({1, 2, 3, 4, 5, 7})));  // 4 + 6

    amb.gestore.ListaErrori.clear();
    p->ElencaErrori();
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
    EXPECT_EQ(amb.gestore.ListaErrori[0].Condizione, "Punti Tra");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "Gruppo 1");

    // The statistics' value: the group's sum over the examined conditions.
    TEsameTraLink esame;
    esame.Esamina(amb.gestore, false, 1, u'A');
    ASSERT_EQ(esame.Elementi.size(), 2u);
    p->EsameTra = &esame;
    p->GruppoStatistica = 1;
    int32_t v = 0;
    p->CalcolaValori(Colonna({1, 2, 3, 4, 5, 6}), v);
    EXPECT_EQ(v, 8);

    // A scan cancelled at draw 300 puts the forced draw back.
    TArchivioDiProva a({});
    for (int i = 0; i < 400; ++i) {
        TEstrazione d(TEstrazione::SenzaData{});
        d.Comb = Colonna({1, 2, 3, 4, 5, 6});
        a.archivio.Estrazioni.push_back(d);
    }
    TProgressoDiProva progresso;
    progresso.annullaDopo = 250;
    p->AzzeraStatistiche();
    p->AnalizzaArchivio();
    EXPECT_TRUE(AnalisiAnnullata);
    EXPECT_EQ(amb.gestore.EstrazioneForzata, -1);
    EXPECT_EQ(p->StatPuntiTra->TotaleEventi, 301);
    EXPECT_EQ(p->StatPuntiTra->Frequenza(8), 301);
}
