// The ranking steps of the even/odd, sequence and mirror families: the entries
// they register on the first draw, and the statistics they grow draw by draw.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ArchivioDiProva.h"
#include "conditions/TListaClassifica.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_NumeroDiSequenze.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Simmetrie.h"
#include "conditions/T_Specchi.h"

namespace {

// Both series of two accumulators, value by value.
void ConfrontaStatistiche(const T_FrequenzeRitardi& a, const T_FrequenzeRitardi& b) {
    // Stops the helper before the loop would read past the shorter accumulator. A fatal assertion
    // leaves only this function; the calling test goes on.
    ASSERT_EQ(a.NumeroValori(), b.NumeroValori());
    EXPECT_EQ(a.TotaleEventi, b.TotaleEventi);
    // True reads the series of counts, false the series of runs, without changing which one is
    // selected in the accumulator.
    for (bool prima : {true, false})
        for (int32_t v = 0; v < a.NumeroValori(); ++v) {
            const TElemRFRM x = a.ElementoSerie(prima, v), y = b.ElementoSerie(prima, v);
            EXPECT_EQ(x.Frequenza, y.Frequenza) << "value " << v << (prima ? " first" : " second");
            EXPECT_EQ(x.RitardoAttuale, y.RitardoAttuale) << "value " << v << (prima ? " first" : " second");
        }
}

}  // namespace

// Builds two instances of each condition over the same four draws: one is fed draw by draw through
// PassoClassifica, the other runs AnalizzaArchivio in one go. The second serves as reference, so
// no expected counts are written here; the hand-counted values are in the next test.
TEST(PassoClassifica, VociEStatisticheComeAnalisiArchivio) {
    TAmbienteCondizioni amb;
    TArchivioDiProva a({{3, 10, 11, 12, 40, 90}, {1, 2, 3, 4, 5, 6}, {1, 2, 10, 11, 50, 60}, {2, 4, 21, 33, 45, 88}});

    struct Caso {
        // A factory rather than an object, because each case needs two independent instances whose
        // accumulators can be compared.
        std::function<std::unique_ptr<T_Cond_Common>()> crea;
        // The tables and accumulators the entries must name, in order.
        std::function<std::vector<std::pair<T_Punteggio_Common*, T_FrequenzeRitardi*>>(T_Cond_Common&)> voci;
    };
    // The factories capture this pointer by value and the conditions keep working with the
    // manager, so amb has to outlive the loop below.
    auto g = &amb.gestore;
    const std::vector<Caso> casi = {
        {[g] { return std::make_unique<T_PariDispari>(g); },
         [](T_Cond_Common& c) -> std::vector<std::pair<T_Punteggio_Common*, T_FrequenzeRitardi*>> {
             // The static_cast holds because voci only receives objects made by crea of the same
             // case; the two lambdas have to be changed together.
             auto& x = static_cast<T_PariDispari&>(c);
             return {{x.TabPari.get(), x.StatPari.get()}, {x.TabDispari.get(), x.StatDispari.get()}};
         }},
        {[g] { return std::make_unique<T_BlackHall>(g); },
         [](T_Cond_Common& c) -> std::vector<std::pair<T_Punteggio_Common*, T_FrequenzeRitardi*>> {
             auto& x = static_cast<T_BlackHall&>(c);
             // The order matters: entries are compared by position, so this list follows the order
             // in which the condition registers its tables.
             return {{x.TabPosizioneDiretto.get(), x.StatPosizioneDiretto.get()},
                     {x.TabBracciDiretto.get(), x.StatBracciDiretto.get()},
                     {x.TabPosizioneInverso.get(), x.StatPosizioneInverso.get()},
                     {x.TabBracciInverso.get(), x.StatBracciInverso.get()}};
         }},
        {[g] { return std::make_unique<T_Simmetrie>(g); },
         [](T_Cond_Common& c) -> std::vector<std::pair<T_Punteggio_Common*, T_FrequenzeRitardi*>> {
             auto& x = static_cast<T_Simmetrie&>(c);
             return {{x.TabDirette.get(), x.StatDirette.get()},
                     {x.TabInverse.get(), x.StatInverse.get()},
                     {x.TabTotali.get(), x.StatTotali.get()}};
         }},
        {[g] { return std::make_unique<T_Interruzioni>(g); },
         [](T_Cond_Common& c) -> std::vector<std::pair<T_Punteggio_Common*, T_FrequenzeRitardi*>> {
             auto& x = static_cast<T_Interruzioni&>(c);
             return {{x.TabGlobali.get(), x.StatGlobali.get()},
                     {x.TabPari.get(), x.StatPari.get()},
                     {x.TabDispari.get(), x.StatDispari.get()}};
         }},
        {[g] {
             auto s = std::make_unique<T_NumeroDiSequenze>(g);
             // The ranking step follows runs of two, while the archive analysis follows the chosen
             // length. They can only agree when 2 is chosen.
             s->SequenzaCorrente = 2;
             return s;
         },
         [](T_Cond_Common& c) -> std::vector<std::pair<T_Punteggio_Common*, T_FrequenzeRitardi*>> {
             auto& x = static_cast<T_NumeroDiSequenze&>(c);
             return {{x.TabLunghezza2.get(), x.StatSequenza.get()}};
         }},
        {[g] { return std::make_unique<T_Specchi>(g); },
         [](T_Cond_Common& c) -> std::vector<std::pair<T_Punteggio_Common*, T_FrequenzeRitardi*>> {
             auto& x = static_cast<T_Specchi&>(c);
             return {{x.TabSpecchi.get(), x.StatSpecchi.get()}};
         }},
    };
    for (const Caso& c : casi) {
        // One instance for the steps and one for the reference analysis; sharing one would compare
        // an accumulator with itself.
        auto passo = c.crea();
        auto analisi = c.crea();
        SCOPED_TRACE(int(passo->Tipo));
        // Unlike the six numbers of a draw, so that a step which changed the length without
        // putting it back would be noticed below.
        amb.stato.Lunghezza(8);
        TListaClassifica lista;
        // The flag is true on the first draw only: that step registers the entries, and the later
        // ones just add to the accumulators.
        for (int i = 0; i < int(a.archivio.Estrazioni.size()); ++i) passo->PassoClassifica(lista, i == 0, i, 0);
        EXPECT_EQ(NumeriPerColonna, 8);
        analisi->AnalizzaArchivio();
        // Back to 6 before the next case and before anything else reads the shared length.
        amb.stato.Lunghezza(6);

        // The same function is called on both instances: here for the pointers the entries must
        // hold, below for the reference accumulators.
        const auto attese = c.voci(*passo);
        // Fatal, because the loop indexes both vectors with the positions of the list.
        ASSERT_EQ(lista.Count(), int(attese.size()));
        const auto confronto = c.voci(*analisi);
        for (int i = 0; i < lista.Count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lista[i].ObjPtr, passo.get());
            EXPECT_EQ(lista[i].Punt, attese[size_t(i)].first);
            // The entry must point to the condition's own accumulator. It is registered at the
            // first draw, so a copy taken then would miss the three that follow.
            EXPECT_EQ(lista[i].StatPunt, attese[size_t(i)].second);
            EXPECT_EQ(lista[i].StatPunt->TotaleEventi, 4);
            ConfrontaStatistiche(*lista[i].StatPunt, *confronto[size_t(i)].second);
        }
    }
}

// Counts written by hand: evens per draw 4, 3, 4, 3; runs of two 0, 0, 2, 0.
TEST(PassoClassifica, ValoriDelleEstrazioni) {
    TAmbienteCondizioni amb;
    TArchivioDiProva a({{3, 10, 11, 12, 40, 90}, {1, 2, 3, 4, 5, 6}, {1, 2, 10, 11, 50, 60}, {2, 4, 21, 33, 45, 88}});
    T_PariDispari pd(&amb.gestore);
    T_NumeroDiSequenze sq(&amb.gestore);
    // Set to 3 so that a step using the chosen length would be caught.
    sq.SequenzaCorrente = 3;  // the ranking follows the runs of two whatever is chosen
    TListaClassifica lista;
    for (int i = 0; i < 4; ++i) {
        // Both conditions write to one list, and each registers its own entries when its first
        // step arrives.
        pd.PassoClassifica(lista, i == 0, i, 0);
        sq.PassoClassifica(lista, i == 0, i, 0);
    }
    EXPECT_EQ(pd.StatPari->Frequenza(4), 2);
    EXPECT_EQ(pd.StatPari->Frequenza(3), 2);
    // The last draw with 4 evens is the third, and one draw follows it.
    EXPECT_EQ(pd.StatPari->Ritardo(4), 1);
    // Odds are six minus evens: 2, 3, 2, 3.
    EXPECT_EQ(pd.StatDispari->Frequenza(2), 2);
    EXPECT_EQ(sq.StatSequenza->Frequenza(0), 3);
    // The telling check: the third draw has the two runs 1 2 and 10 11. With length 3 the draws
    // would give 1, 0, 0, 0, where zero also occurs three times but 2 never does.
    EXPECT_EQ(sq.StatSequenza->Frequenza(2), 1);
    EXPECT_EQ(sq.StatSequenza->Ritardo(2), 1);

    // A second ranking starts clean; draws the filter refuses add nothing.
    a.Filtra(2);
    TListaClassifica seconda;
    // The loop still visits all four draws; it is the step that leaves out those the filter
    // refuses.
    for (int i = 0; i < 4; ++i) pd.PassoClassifica(seconda, i == 0, i, 0);
    EXPECT_EQ(seconda.Count(), 2);
    // Two and not six, so the first step has cleared what the earlier ranking had counted. Of the
    // two draws taken, one has 3 evens and the other 4.
    EXPECT_EQ(pd.StatPari->TotaleEventi, 2);
    EXPECT_EQ(pd.StatPari->Frequenza(3), 1);
    EXPECT_EQ(pd.StatPari->Frequenza(4), 1);
}

// The ranking with its own twelve conditions: each table of the ranked
// families becomes an entry (the two repetition conditions have none).
#include "conditions/TGestoreClassificaPt.h"

// Checks the manager as a whole: it owns its conditions, runs the steps itself and collects the
// entries in one list.
TEST(PassoClassifica, LaClassificaRiceveLeVociDiOgniCondizione) {
    TAmbienteCondizioni amb;
    TArchivioDiProva a({{3, 10, 11, 12, 40, 90}, {1, 2, 3, 4, 5, 6}, {1, 2, 10, 11, 50, 60}, {2, 4, 21, 33, 45, 88}});
    TGestoreClassificaPt classifica(&amb.gestore);
    std::array<bool, TGestoreClassificaPt::NumeroCondizioni> scelte;
    // With every condition chosen, a zero in the table below means that the condition registers
    // nothing, not that it was left out.
    scelte.fill(true);
    ASSERT_TRUE(classifica.CreaListaPunteggi(scelte, true));
    // Consecutive numbers, interruptions, even/odd, symmetries, vortex, two
    // repetitions, remainders, barycentres, global distances, mirrors, sequences.
    const int attese[TGestoreClassificaPt::NumeroCondizioni] = {1, 3, 2, 3, 4, 0, 0, 1, 3, 3, 1, 1};
    int totale = 0;
    for (int j = 0; j < TGestoreClassificaPt::NumeroCondizioni; ++j) {
        int voci = 0;
        // Entries carry no index of their condition, so they are assigned by comparing the owner
        // pointer.
        for (int i = 0; i < classifica.ListaPunteggi.Count(); ++i)
            voci += classifica.ListaPunteggi[i].ObjPtr == classifica.ListaCondPtr[size_t(j)].get();
        EXPECT_EQ(voci, attese[j]) << "condition " << j;
        totale += attese[j];
    }
    // The expected entries add up to 22. An equal total shows that no entry belongs to an object
    // outside ListaCondPtr, which the count per condition would miss.
    EXPECT_EQ(classifica.ListaPunteggi.Count(), totale);
    for (int i = 0; i < classifica.ListaPunteggi.Count(); ++i)
        EXPECT_EQ(classifica.ListaPunteggi[i].StatPunt->TotaleEventi, 4) << i;
}
