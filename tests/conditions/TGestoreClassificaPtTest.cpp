/*
 * Checks the ranking of score tables that is rebuilt after each draw, and the count of how often
 * each rank changes hands. Test conditions turn a draw into one small value, so the IC and the
 * order can be worked out by hand. They sit in slots 2 and 3 of the ranking manager, and the flags
 * passed to CreaListaPunteggi choose the slots that take part. The archive is reached through a
 * global, so a test installs its own before the run and keeps it until the end.
 */
#include "conditions/TGestoreClassificaPt.h"

#include <gtest/gtest.h>

#include "SupportoArchivio.h"
#include "SupportoCondizioni.h"
#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio_Common.h"
#include "core/T_FrequenzeRitardi.h"

namespace {
// A condition whose ranking step counts one value per draw: the number at
// `posizione` of the draw less `base`, in 0..2.
class CondizioneProva : public T_Cond_Common {
public:
    // Both the table and the statistics cover 0..2. The consecutivi flag goes to the table alone
    // and lets it enter the ranking a second time.
    CondizioneProva(T_GestoreCondizionamenti_Common* g, uint8_t tipo, const QString& nome, int posizione, int base,
                    bool consecutivi = false)
        : T_Cond_Common(g), Tabella(0, 2, 2, nome, consecutivi, nullptr, g), posizione_(posizione), base_(base) {
        Tipo = tipo;
    }
    void PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t) override {
        // The first step of a run clears the statistics and registers the table once. The list
        // keeps pointers to these members, so the condition must live as long as the entries are
        // used.
        if (primo) {
            Statistica.Inizializza(2);
            lista.Aggiungi(this, &Tabella, &Statistica);
        }
        const TEstrazione& e = ArchivioEstrazioni->Estrazioni[size_t(indice)];
        if (ArchivioEstrazioni->ClasseDiEstrazioni.EstrazioneAccettata(e, indice)) {
            // The result must stay in 0..2. With base 11, a 12 in the draw gives v = 1 and the
            // event (1, 1); an 11 gives v = 0 and the event (0, 2).
            const int v = e.Comb[size_t(posizione_)] - base_;
            Statistica.AggiungiEvento(v, 2 - v, true);
        }
        // Counts the calls, whether or not the draw was accepted, so the tests can tell which
        // draws the manager passed on.
        ++passi;
    }
    T_Punteggio_Common Tabella;
    T_FrequenzeRitardi Statistica;
    int passi = 0;

private:
    int posizione_, base_;
};

// Values of A: 0 0 1 1 1 1; of B: 0 1 0 0 1 0. Best IC after each draw:
// A 0, 0, 2/3, 1, 6/5, 4/3; B 0, 1/2, 1/3, 1/2, 3/5, 1/3. The ranking goes
// A B (a tie kept in order), B A, A B, A B, A B, A B: both ranks change twice.
std::vector<std::vector<int>> Estrazioni() {
    // The first number less 1 is the value of A and the second less 11 that of B: {2, 12, ...}
    // gives 1 and 1. The other four numbers stay the same and play no part.
    return {{1, 11, 30, 40, 50, 60}, {1, 12, 30, 40, 50, 60}, {2, 11, 30, 40, 50, 60},
            {2, 11, 30, 40, 50, 60}, {2, 12, 30, 40, 50, 60}, {2, 11, 30, 40, 50, 60}};
}

struct Ambiente {
    TAmbienteCondizioni condizioni;
    // Takes the address of the manager, so condizioni has to be declared first.
    TGestoreClassificaPt classifica{&condizioni.gestore};
    CondizioneProva* a;
    CondizioneProva* b;
    explicit Ambiente(bool consecutivi = false) {
        auto ca = std::make_unique<CondizioneProva>(&condizioni.gestore, 1, "A", 0, 1, consecutivi);
        auto cb = std::make_unique<CondizioneProva>(&condizioni.gestore, 2, "B", 1, 11);
        // Plain pointers taken before the move: the ranking manager owns the conditions, and a and
        // b are valid while slots 2 and 3 hold them.
        a = ca.get();
        b = cb.get();
        classifica.ListaCondPtr[2] = std::move(ca);
        classifica.ListaCondPtr[3] = std::move(cb);
    }
    // Turns slot indices into the twelve flags. An index must be in 0..11, as nothing checks it.
    static std::array<bool, 12> Scelte(std::initializer_list<int> j) {
        std::array<bool, 12> s{};
        for (int k : j) s[size_t(k)] = true;
        return s;
    }
};

// Builds the six draws behind vuoteDavanti draws worth 0 to both conditions. It returns a pointer
// that the caller must own, because the global points inside the object and a copy or a move would
// leave it aimed at the old one.
TArchivioDiProva* NuovoArchivio(int vuoteDavanti) {
    auto* arc = new TArchivioDiProva({});
    for (int i = 0; i < vuoteDavanti; ++i) {
        TEstrazione d(TEstrazione::SenzaData{});
        d.Comb = {1, 11, 3, 4, 5, 6, 0, 0};
        arc->archivio.Estrazioni.push_back(d);
    }
    for (const auto& e : Estrazioni()) {
        TEstrazione d(TEstrazione::SenzaData{});
        size_t k = 0;
        for (int n : e) d.Comb[k++] = uint8_t(n);
        arc->archivio.Estrazioni.push_back(d);
    }
    return arc;
}
}  // namespace

TEST(TGestoreClassificaPt, CambiDiPosizioneContatiDrawDopoDraw) {
    std::unique_ptr<TArchivioDiProva> arc(NuovoArchivio(0));
    Ambiente amb;
    ASSERT_TRUE(amb.classifica.CreaListaPunteggi(Ambiente::Scelte({2, 3}), true));
    // A leads, then B, then A again: two changes for the first rank, and the same two for the
    // second. The first ranking counts as no change, and the third rank has no table.
    EXPECT_EQ(amb.classifica.UscitePosInClassifica[0], 2);
    EXPECT_EQ(amb.classifica.UscitePosInClassifica[1], 2);
    EXPECT_EQ(amb.classifica.UscitePosInClassifica[2], 0);
    ASSERT_EQ(amb.classifica.ClassificaPunteggi.Count(), 2);
    const TClassificaPt& primo = amb.classifica.ClassificaPunteggi[0];
    EXPECT_EQ(primo.ObjPtr, amb.a);
    int32_t pt = -1;
    double ic = 0;
    primo.MiglioreIC(pt, ic);
    EXPECT_EQ(pt, 0);
    // The IC is the times a value came out, multiplied by the draws since it last did, over the
    // events. For A, value 0 came out twice and has been missing for four draws: 2 x 4 / 6.
    EXPECT_DOUBLE_EQ(ic, 8.0 / 6.0);
    amb.classifica.ClassificaPunteggi[1].MiglioreIC(pt, ic);
    EXPECT_EQ(pt, 1);
    // Value 1 of B came out twice, the last time one draw ago: 2 x 1 / 6. Value 0 came out four
    // times but also in the last draw, which makes its IC 0.
    EXPECT_DOUBLE_EQ(ic, 2.0 / 6.0);
    EXPECT_EQ(amb.classifica.ListaPunteggi.Count(), 2);  // registered once, on the first draw

    // A second run starts again from zero.
    ASSERT_TRUE(amb.classifica.CreaListaPunteggi(Ambiente::Scelte({2, 3}), true));
    // Still 2 and not 4, so the counters, the lists and the statistics are cleared between runs.
    EXPECT_EQ(amb.classifica.UscitePosInClassifica[0], 2);
    EXPECT_EQ(amb.classifica.ListaPunteggi.Count(), 2);
}

TEST(TGestoreClassificaPt, SenzaFiltroDallaEstrazione6451) {
    {
        // 6451 draws of value 0 for both, then the six: the early draws only
        // pass through the filter when it is used.
        std::unique_ptr<TArchivioDiProva> arc(NuovoArchivio(TGestoreClassificaPt::PrimaEstrazioneReale));
        Ambiente amb;
        ASSERT_TRUE(amb.classifica.CreaListaPunteggi(Ambiente::Scelte({2, 3}), false));
        // Without the filter the steps begin at index PrimaEstrazioneReale, so only the six draws
        // added behind reach the condition.
        EXPECT_EQ(amb.a->passi, 6);
        EXPECT_EQ(amb.classifica.UscitePosInClassifica[0], 2);
        EXPECT_EQ(amb.classifica.UscitePosInClassifica[1], 2);
    }
    {
        std::unique_ptr<TArchivioDiProva> arc(NuovoArchivio(0));  // 6 draws only
        Ambiente amb;
        // An archive that ends before that index is no failure: the run returns true with an empty
        // ranking.
        ASSERT_TRUE(amb.classifica.CreaListaPunteggi(Ambiente::Scelte({2, 3}), false));
        EXPECT_EQ(amb.a->passi, 0);
        EXPECT_EQ(amb.classifica.ClassificaPunteggi.Count(), 0);
        EXPECT_EQ(amb.classifica.UscitePosInClassifica[0], 0);
    }
}

TEST(TGestoreClassificaPt, FiltroSaltaLeEstrazioni) {
    std::unique_ptr<TArchivioDiProva> arc(NuovoArchivio(0));
    arc->archivio.ClasseDiEstrazioni.Tutte = false;
    arc->archivio.ClasseDiEstrazioni.SoloIntervallo = true;
    arc->archivio.ClasseDiEstrazioni.PosizioneIniziale = 2;
    arc->archivio.ClasseDiEstrazioni.PosizioneFinale = 5;
    Ambiente amb;
    ASSERT_TRUE(amb.classifica.CreaListaPunteggi(Ambiente::Scelte({2, 3}), true));
    // Both ends of the interval count, so indices 2, 3, 4 and 5 are passed on. The condition is
    // not called for the draws left out.
    EXPECT_EQ(amb.a->passi, 4);
    // From draw 2, A: 1 1 1 1, best IC 0 throughout; B: 0 0 1 0, best IC 0,
    // 0, 2/3, 1/4: B takes the first rank at the third draw and keeps it.
    EXPECT_EQ(amb.classifica.UscitePosInClassifica[0], 1);
    EXPECT_EQ(amb.classifica.UscitePosInClassifica[1], 1);
}

TEST(TGestoreClassificaPt, ConsecutiviEScelte) {
    std::unique_ptr<TArchivioDiProva> arc(NuovoArchivio(0));
    Ambiente amb(true);
    // Both settings are needed for a second entry: this one on the manager and the flag on the
    // table. B's table lacks the flag and enters once.
    amb.classifica.UsaConsecutivi = true;
    ASSERT_TRUE(amb.classifica.CreaListaPunteggi(Ambiente::Scelte({2, 3}), true));
    ASSERT_EQ(amb.classifica.ClassificaPunteggi.Count(), 3);  // A twice, B once
    int gemelli = 0;
    // The two entries of A share ObjPtr, and Pt_O_Cs tells them apart: it is false on the one
    // added for the consecutives.
    for (const auto& v : amb.classifica.ClassificaPunteggi.Voci) gemelli += v->ObjPtr == amb.a && !v->Pt_O_Cs;
    EXPECT_EQ(gemelli, 1);

    // Choosing no slot still succeeds, and it clears the three entries of the run before.
    ASSERT_TRUE(amb.classifica.CreaListaPunteggi(Ambiente::Scelte({}), true));
    EXPECT_EQ(amb.classifica.ClassificaPunteggi.Count(), 0);
    // The repetition conditions have no ranking step.
    ASSERT_TRUE(amb.classifica.CreaListaPunteggi(Ambiente::Scelte({5, 6}), true));
    EXPECT_EQ(amb.classifica.ClassificaPunteggi.Count(), 0);
    EXPECT_EQ(amb.classifica.ListaCondPtr[6]->Variante, 1);
}

TEST(TGestoreClassificaPt, InterruzioneTieneLUltimaClassifica) {
    std::unique_ptr<TArchivioDiProva> arc(NuovoArchivio(0));
    TProgressoDiProva progresso;
    // The window answers yes to Annullato once the manager has reported two draws, so the third is
    // never passed on.
    progresso.annullaDopo = 2;  // after two draws
    Ambiente amb;
    EXPECT_FALSE(amb.classifica.CreaListaPunteggi(Ambiente::Scelte({2, 3}), true));
    EXPECT_EQ(amb.a->passi, 2);
    ASSERT_EQ(amb.classifica.ClassificaPunteggi.Count(), 2);
    // After two draws B has 1/2, its value 0 having come out once and one draw ago, while A has 0.
    // The first rank has therefore changed once.
    EXPECT_EQ(amb.classifica.ClassificaPunteggi[0].ObjPtr, amb.b);  // as after the second draw
    EXPECT_EQ(amb.classifica.UscitePosInClassifica[0], 1);
    // The window must be closed on a cancelled run too.
    EXPECT_GE(progresso.chiuso, 1);
}

TEST(TGestoreClassificaPt, MiglioreICDalMinimoDellaTabella) {
    TAmbienteCondizioni amb;
    // The table starts at 1 while the statistics start at 0, so value 0 has events that the search
    // must skip.
    T_Punteggio_Common tabella(1, 3, 3, "Posizione", false, nullptr, &amb.gestore);
    T_FrequenzeRitardi s;
    s.Inizializza(3);
    s.AggiungiEvento(0, 0, true);
    s.AggiungiEvento(2, 0, true);
    s.AggiungiEvento(2, 0, true);  // value 0: 1 x 2 / 3 would win if looked at
    TClassificaPt v;
    v.Punt = &tabella;
    v.StatPunt = &s;
    // Neither -1 is a possible result, so the checks below prove that both were written.
    int32_t pt = -1;
    double ic = -1;
    v.MiglioreIC(pt, ic);
    // Value 2 came out in the last draw and values 1 and 3 never did, so all three have IC 0. The
    // tie goes to the lowest value, the table's minimum.
    EXPECT_EQ(pt, 1);
    EXPECT_EQ(ic, 0);
    T_FrequenzeRitardi vuota;  // never initialised: no value held
    v.StatPunt = &vuota;
    v.MiglioreIC(pt, ic);
    EXPECT_EQ(pt, 1);
    EXPECT_EQ(ic, 0);
}

TEST(TGestoreClassificaPt, CondizioniVereRegistranoLeLoroTabelle) {
    TArchivioDiProva arc({{1, 2, 3, 4, 5, 6}, {10, 21, 32, 43, 54, 65}, {7, 14, 21, 28, 35, 42}, {2, 9, 33, 47, 61, 90}});
    TAmbienteCondizioni amb;
    TGestoreClassificaPt c(&amb.gestore);
    std::array<bool, 12> scelte{};
    scelte[7] = true;  // remainders
    ASSERT_TRUE(c.CreaListaPunteggi(scelte, true));
    ASSERT_GE(c.ListaPunteggi.Count(), 1);
    for (const auto& v : c.ListaPunteggi.Voci) {
        EXPECT_EQ(v->ObjPtr, c.ListaCondPtr[7].get());
        EXPECT_NE(v->StatPunt, nullptr);
        // One event for each of the four draws, so no draw was skipped or counted twice.
        EXPECT_EQ(v->StatPunt->TotaleEventi, 4);
    }
    // With UsaConsecutivi left alone, a registered table gives exactly one entry in the ranking.
    EXPECT_EQ(c.ClassificaPunteggi.Count(), c.ListaPunteggi.Count());
    // Sorted by descending best IC.
    for (int r = 1; r < c.ClassificaPunteggi.Count(); ++r)
        EXPECT_GE(c.ClassificaPunteggi[r - 1].ICMigliore, c.ClassificaPunteggi[r].ICMigliore);
}
