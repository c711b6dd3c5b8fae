// The analyses of the points between groups and of the twins between: the
// group's points over the archive and the columns, regrouped by the editor's
// intervals, and the manager's condition 26 left exactly as it was found.
#include <gtest/gtest.h>

#include <memory>

#include "conditions/AnalisiArchivio.h"
#include "conditions/SupportoArchivio.h"
#include "conditions/TEsameTraLink.h"
#include "conditions/T_GemelliTra.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_PuntiTra.h"
#include "statistics/AnalisiTipiCondizione.h"
#include "statistics/TGestoreGrDati.h"
#include "system/SupportoSistema.h"
#include "system/SupportoSviluppo.h"

namespace {
// Even counts of the five draws: 3, 6, 6, 0, 3.
struct TAmbienteTra {
    // Members are built in this order and destroyed in reverse, so the start-up environment exists
    // before the archive and the progress object and outlives both.
    TAmbienteAvvio amb;
    TArchivioDiProva archivio{{1, 2, 3, 4, 5, 6}, {10, 20, 30, 40, 50, 60}, {2, 4, 6, 8, 10, 12}, {1, 3, 5, 7, 9, 11},
                              {5, 17, 30, 44, 71, 90}};
    TProgressoDiProva progresso;
    T_PariDispari* pari = nullptr;
    T_PuntiTra* punti = nullptr;
    TAmbienteTra() {
        RegistraAnalisiTipiCondizione();
        // Seven numbers taken six at a time develop into 7 columns, few enough to count the
        // expected frequencies by hand.
        amb.Sistema().Pronostico = Da1A(7);
        // The even count's table in Tra group 2, every count accepted.
        auto pd = std::make_unique<T_PariDispari>(GestoreCondizionamenti);
        for (int v = 0; v <= 6; ++v) pd->TabPari->Presenza.Valori[size_t(v)].Stato = 1;
        pd->TabPari->Presenza.GruppoTra = 2;
        // The raw pointer has to be taken before the move, because pd is null afterwards.
        pari = pd.get();
        GestoreCondizionamenti->ImpostaCondizione(2, std::move(pd));
        auto pt = std::make_unique<T_PuntiTra>(GestoreCondizionamenti);
        pt->Tabelle[2]->NumeroIntervalli = 1;
        // The single interval 1..5 differs on purpose from the two the editor gets later. An
        // analysis that read this one would put draws 3, 6, 6, 0, 3 into two inside and three
        // outside, not into 1 and 4.
        pt->Tabelle[2]->Intervalli[0] = {1, 5, 1, 0};
        pt->Tabelle[2]->Lettera = u'C';
        pt->Abilitata = true;
        pt->GruppoStatistica = 7;
        punti = pt.get();
        GestoreCondizionamenti->ImpostaCondizione(26, std::move(pt));
    }
};

// What an analysis must not change of condition 26.
struct TFotoPuntiTra {
    // The constructor reads the condition once and copies plain values, so a snapshot does not
    // follow later changes and two of them can be compared.
    bool abilitata, attiva;
    int32_t gruppo, massimo;
    // Compared by address: a replaced exam is noticed, a change inside the same object is not.
    const TEsameTraLink* esame;
    // One row per group, everything turned into double so that rows of mixed fields compare with a
    // plain ==.
    std::vector<std::vector<double>> tabelle;
    explicit TFotoPuntiTra(const T_PuntiTra& c)
        : abilitata(c.Abilitata), attiva(c.Attiva), gruppo(c.GruppoStatistica), massimo(c.GruppoMassimo),
          esame(c.EsameTra) {
        // Groups are numbered from 1, so place 0 of Tabelle is left out.
        for (int g = 1; g <= T_PuntiTra::NumeroGruppi; ++g) {
            const T_PunteggioInt& t = *c.Tabelle[size_t(g)];
            std::vector<double> v{double(t.NumeroIntervalli), double(t.Lettera.unicode()), double(t.Attivo)};
            // Only the intervals in use are copied. Their number is already at the head of the
            // row, so a change of count shows up as well.
            for (int i = 0; i < t.NumeroIntervalli; ++i)
                v.insert(v.end(), {t.Intervalli[size_t(i)].Minimo, t.Intervalli[size_t(i)].Massimo,
                                   double(t.Intervalli[size_t(i)].Stato), double(t.Intervalli[size_t(i)].Livello)});
            tabelle.push_back(v);
        }
    }
    bool operator==(const TFotoPuntiTra&) const = default;
};
}  // namespace

TEST(AnalisiTra, PuntiTraRegroupsByTheEditorsIntervalsAndLeavesConditionTwentySixAsFound) {
    TAmbienteTra a;
    // Taken before the editor's condition exists, so it records the state that each later check
    // must find again.
    const TFotoPuntiTra prima(*a.punti);
    // The editor's working condition: group 2 holds 0..2 and 3..6.
    T_PuntiTra editore(GestoreCondizionamenti);
    // The editor works on its own condition, filled from the manager's. The interval changes below
    // must stay in it and not reach condition 26.
    editore.Assegna(*a.punti);
    editore.Tabelle[2]->NumeroIntervalli = 2;
    editore.Tabelle[2]->Intervalli[0] = {0, 2, 1, 0};
    editore.Tabelle[2]->Intervalli[1] = {3, 6, 1, 0};
    TStatoEditore stato;
    stato.GruppoTra = 2;
    stato.Attivato = false;
    stato.EsameTra.emplace();
    // Only the even count's table was put in group 2, hence one element, and its maximum of 6
    // becomes the highest possible score of the group.
    stato.EsameTra->Esamina(*GestoreCondizionamenti, false, 2, u'A');
    ASSERT_EQ(stato.EsameTra->Elementi.size(), 1u);
    ASSERT_EQ(stato.EsameTra->SommaMassimi, 6);

    // Mode 1 runs over the archive alone, mode 0 over the columns too. Each turn uses a new
    // holder, so nothing carries over from one to the next.
    for (uint8_t modo : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE(modo ? "archivio" : "colonne");
        TGestoreGrDati d;
        d.Editore = stato;
        d.CalcolaDati(editore, modo);
        ASSERT_EQ(d.NumeroSerie, 1);
        EXPECT_EQ(d.Serie[1].NomeSerie, "Punti Tra");
        EXPECT_FALSE(d.Attivata);
        EXPECT_EQ(d.TitoloStatistica, "Analisi Statistica dei Punti Tra del Gruppo 2");
        EXPECT_EQ(d.TitoloColonnare, "Analisi dei Punti Tra del Gruppo 2");
        // The archive's statistics are filled in both modes; what changes is whether an index
        // means a score or an interval.
        const T_FrequenzeRitardi& arch = *d.Serie[1].StatArchivio;
        if (modo == 1) {
            EXPECT_FALSE(d.Intervalli);
            EXPECT_EQ(d.Serie[1].Etichette.last(), "6");
            EXPECT_EQ(d.ValoreMassimo(1), 6);
            // Indexed by score: the draws give 3, 6, 6, 0, 3, so 0 occurs once, 3 twice and 6
            // twice, five in all.
            const int64_t attese[] = {1, 0, 0, 2, 0, 0, 2};
            for (int v = 0; v <= 6; ++v) EXPECT_EQ(arch.ElementoSerie(true, v).Frequenza, attese[v]) << v;
        } else {
            EXPECT_TRUE(d.Intervalli);
            // The last label gathers the scores outside the intervals. Here 0..2 and 3..6 cover
            // 0..6 completely, so its frequency has to be 0.
            EXPECT_EQ(d.Serie[1].Etichette, QStringList({"0,2", "3,6", "Altri"}));
            EXPECT_EQ(arch.ElementoSerie(true, 0).Frequenza, 1);
            EXPECT_EQ(arch.ElementoSerie(true, 1).Frequenza, 4);
            EXPECT_EQ(arch.ElementoSerie(true, 2).Frequenza, 0);
            // The extra label for the remaining scores is not stored as an interval: three labels,
            // two intervals.
            EXPECT_EQ(d.Serie[1].TabellaIntervalli->NumeroIntervalli, 2);
            // Six of 1..7: three columns leave out an even number.
            ASSERT_TRUE(d.Serie[1].StatIntegrale);
            EXPECT_EQ(d.Serie[1].StatIntegrale->ElementoSerie(true, 0).Frequenza, 3);
            // Leaving out 1, 3, 5 or 7 keeps all three even numbers, so four columns score 3 and
            // fall in the second interval.
            EXPECT_EQ(d.Serie[1].StatIntegrale->ElementoSerie(true, 1).Frequenza, 4);
            EXPECT_EQ(d.ColonneAnalizzate, 7);
        }
        EXPECT_TRUE(TFotoPuntiTra(*a.punti) == prima);
        // The manager must hand out condition 26 only if it was active before the analysis, so the
        // expectation follows the snapshot and not a fixed value.
        EXPECT_EQ(GestoreCondizionamenti->PuntiTra(), prima.attiva ? a.punti : nullptr);
    }

    // A cancelled scan returns early: condition 26 as found there too.
    a.progresso.annullaDopo = 0;
    TGestoreGrDati annullato;
    annullato.Editore = stato;
    annullato.CalcolaDati(editore, 0);
    EXPECT_TRUE(AnalisiAnnullata);
    EXPECT_EQ(annullato.NumeroSerie, 0);
    EXPECT_TRUE(TFotoPuntiTra(*a.punti) == prima);
}

TEST(AnalisiTra, GemelliCountTheChosenScoreOfTheGroupsTables) {
    TAmbienteTra a;
    struct Caso {
        int punteggio;
        const char* nome;
        int64_t unoGemello;  // draws in which one table of the group met the score
    };
    // The group has one table, so a draw has at most one twin. Score 3 is met by the first and
    // fifth draws, score 6 by the second and third, and -1 by none, as a count cannot be negative.
    const Caso casi[] = {{3, "Gemelli Tra : Punteggio 3", 2}, {6, "Gemelli Tra : Punteggio 6", 2},
                         {-1, "Gemelli Tra : Punteggio -1", 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.punteggio);
        T_GemelliTra g(GestoreCondizionamenti);
        // The condition's own group differs from the editor's. The counts below belong to group 2,
        // which shows that the editor's choice is the one used.
        g.GruppoTra = 5;
        TGestoreGrDati d;
        d.Editore.GruppoTra = 2;
        d.Editore.PunteggioScelto = c.punteggio;
        d.CalcolaDati(g, 1);
        ASSERT_EQ(d.NumeroSerie, 1);
        EXPECT_EQ(d.Serie[1].NomeSerie, QString::fromUtf8(c.nome));
        EXPECT_EQ(d.TitoloStatistica, "Analisi Statistica dei Gemelli");
        EXPECT_EQ(d.Serie[1].Etichette.last(), "99");
        EXPECT_EQ(d.Serie[1].StatArchivio->ElementoSerie(true, 1).Frequenza, c.unoGemello);
        // Draws without a twin are events as well, so the total stays 5 even for score -1.
        EXPECT_EQ(d.Serie[1].StatArchivio->TotaleEventi, 5);
    }
    // The condition analysed was built on the manager but never set in it, and the analysis must
    // not leave it active there.
    EXPECT_FALSE(GestoreCondizionamenti->GemelliTraAttiva());
}
