// The ranking steps of the even/odd, sequence and mirror conditions: the
// entries they register, the range of their accumulators and the best value
// and IC each entry reaches over a small archive.
#include <gtest/gtest.h>

#include <QStringList>
#include <array>
#include <map>

#include "SupportoArchivio.h"
#include "SupportoCondizioni.h"
#include "conditions/TGestoreClassificaPt.h"
#include "conditions/TListaClassifica.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_NumeroDiSequenze.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Punteggio_Common.h"
#include "conditions/T_Simmetrie.h"
#include "conditions/T_Specchi.h"
#include "core/T_FrequenzeRitardi.h"
#include "support/StatoGlobale.h"

namespace {
// Five draws; the filter takes draws 1 to 4, so draw 0 is visited but never
// counted (counting it would change every IC below).
struct TArchivioClassifica : TArchivioDiProva {
    TArchivioClassifica()
        : TArchivioDiProva({{1, 2, 3, 4, 5, 6},
                            {4, 5, 6, 20, 21, 33},
                            {12, 23, 34, 45, 56, 67},
                            {3, 30, 33, 38, 81, 90},
                            {2, 4, 7, 8, 10, 13}}) {
        archivio.ClasseDiEstrazioni.Tutte = false;
        archivio.ClasseDiEstrazioni.SoloIntervallo = true;
        archivio.ClasseDiEstrazioni.PosizioneIniziale = 1;
        archivio.ClasseDiEstrazioni.PosizioneFinale = 4;
    }
};

struct TAtteso {
    const T_Punteggio_Common* tabella;
    const T_FrequenzeRitardi* statistica;
    int massimo;        // the accumulator's range after the first step
    int pt;             // best presence value and its IC
    double ic;
    int ptCons = -1;    // best consecutive value and its IC, when checked
    double icCons = 0;
};

// The steps over every draw as the ranking calls them (Primo on the first),
// at column length 7; run twice, since a new run must start from zero.
void VerificaPassi(T_Cond_Common& c, const std::vector<TAtteso>& attese) {
    for (int giro = 0; giro < 2; ++giro) {
        SCOPED_TRACE(giro);
        TListaClassifica lista;
        {
            const testsupport::StatoGlobale lunghezza(7);
            for (int i = 0; i < 5; ++i) c.PassoClassifica(lista, i == 0, i, 0);
            EXPECT_EQ(NumeriPerColonna, 7);
        }
        ASSERT_EQ(lista.Count(), int(attese.size()));
        for (int k = 0; k < lista.Count(); ++k) {
            const TAtteso& a = attese[size_t(k)];
            TClassificaPt& v = lista[k];
            SCOPED_TRACE(a.tabella->Caption.toStdString());
            EXPECT_EQ(v.ObjPtr, &c);
            EXPECT_EQ(v.Punt, a.tabella);
            ASSERT_EQ(v.StatPunt, a.statistica);
            EXPECT_EQ(v.StatPunt->TotaleEventi, 4);
            EXPECT_EQ(v.StatPunt->MassimoValore, a.massimo);
            int32_t pt = -1;
            double ic = -1;
            v.MiglioreIC(pt, ic);
            EXPECT_EQ(pt, a.pt);
            EXPECT_DOUBLE_EQ(ic, a.ic);
            if (a.ptCons >= 0) {
                v.Pt_O_Cs = false;
                v.MiglioreIC(pt, ic);
                EXPECT_EQ(pt, a.ptCons);
                EXPECT_DOUBLE_EQ(ic, a.icCons);
            }
        }
    }
}
}  // namespace

// Runs of length 2: 1 0 0 1 over the four draws; value 0 (twice, one draw
// ago) gives 2 x 1 / 4. The editor's length 3 would give 1 0 0 0.
TEST(PassoClassificaTipi, NumeroDiSequenzeSempreLunghezza2) {
    TArchivioClassifica arc;
    TAmbienteCondizioni amb;
    T_NumeroDiSequenze c(&amb.gestore);
    c.SequenzaCorrente = 3;
    VerificaPassi(c, {{c.TabLunghezza2.get(), c.StatSequenza.get(), 6, 0, 0.5}});
}

// Mirrors: 0 5 3 0; value 5 once, two draws ago.
TEST(PassoClassificaTipi, Specchi) {
    TArchivioClassifica arc;
    TAmbienteCondizioni amb;
    T_Specchi c(&amb.gestore);
    VerificaPassi(c, {{c.TabSpecchi.get(), c.StatSpecchi.get(), 5, 5, 0.5}});
}

// Evens (count, run): (3,2) (3,1) (3,1) (4,2); odds: (3,2) (3,1) (3,1) (2,1).
TEST(PassoClassificaTipi, PariDispari) {
    TArchivioClassifica arc;
    TAmbienteCondizioni amb;
    T_PariDispari c(&amb.gestore);
    VerificaPassi(c, {{c.TabPari.get(), c.StatPari.get(), 6, 3, 0.75, 1, 0.5},
                      {c.TabDispari.get(), c.StatDispari.get(), 6, 3, 0.75, 2, 0.75}});
}

// Changes (count, run): (3,2) (5,5) (5,5) (3,2); into even 1 2 3 1; into odd
// 2 3 2 2.
TEST(PassoClassificaTipi, Interruzioni) {
    TArchivioClassifica arc;
    TAmbienteCondizioni amb;
    T_Interruzioni c(&amb.gestore);
    VerificaPassi(c, {{c.TabGlobali.get(), c.StatGlobali.get(), 5, 5, 0.5, 5, 0.5},
                      {c.TabPari.get(), c.StatPari.get(), 3, 2, 0.5},
                      {c.TabDispari.get(), c.StatDispari.get(), 3, 3, 0.5}});
}

// Direct (count, run): (2,2) (0,0) (0,0) (1,1); inverse (2,2) (0,0) (0,0)
// (3,3); totals 4 0 0 4.
TEST(PassoClassificaTipi, Simmetrie) {
    TArchivioClassifica arc;
    TAmbienteCondizioni amb;
    T_Simmetrie c(&amb.gestore);
    VerificaPassi(c, {{c.TabDirette.get(), c.StatDirette.get(), 3, 2, 0.75, 2, 0.75},
                      {c.TabInverse.get(), c.StatInverse.get(), 3, 2, 0.75, 2, 0.75},
                      {c.TabTotali.get(), c.StatTotali.get(), 6, 0, 0.5}});
}

// Direct (position, arms): (3,2) (4,3) (4,3) (3,4); inverse (3,4) (3,3) (3,3)
// (5,3). The tables start at 1.
TEST(PassoClassificaTipi, BlackHall) {
    TArchivioClassifica arc;
    TAmbienteCondizioni amb;
    T_BlackHall c(&amb.gestore);
    VerificaPassi(c, {{c.TabPosizioneDiretto.get(), c.StatPosizioneDiretto.get(), 6, 4, 0.5},
                      {c.TabBracciDiretto.get(), c.StatBracciDiretto.get(), 6, 2, 0.75},
                      {c.TabPosizioneInverso.get(), c.StatPosizioneInverso.get(), 6, 3, 0.75},
                      {c.TabBracciInverso.get(), c.StatBracciInverso.get(), 6, 4, 0.75}});
}

// The manager's twelve conditions: the entries of each, in registration
// order, and the consecutive twins of the tables that have a consecutive part.
TEST(PassoClassificaTipi, GestoreRegistraLeTabelleDiOgniCondizione) {
    TArchivioClassifica arc;
    TAmbienteCondizioni amb;
    TGestoreClassificaPt g(&amb.gestore);
    g.UsaConsecutivi = true;
    std::array<bool, 12> scelte;
    scelte.fill(true);
    ASSERT_TRUE(g.CreaListaPunteggi(scelte, true));
    std::map<int, QStringList> captions;
    for (const auto& v : g.ListaPunteggi.Voci)
        for (int j = 0; j < 12; ++j)
            if (v->ObjPtr == g.ListaCondPtr[size_t(j)].get()) captions[j] << v->Punt->Caption;
    EXPECT_EQ(captions[1], QStringList({"Globali", "Pari", "Dispari"}));
    EXPECT_EQ(captions[2], QStringList({"Pari", "Dispari"}));
    EXPECT_EQ(captions[3], QStringList({"Dirette", "Inverse", "Totali"}));
    EXPECT_EQ(captions[4],
              QStringList({"Posizione Diretto", "Bracci Diretto", "Posizione Inverso", "Bracci Inverso"}));
    EXPECT_FALSE(captions.count(5));
    EXPECT_FALSE(captions.count(6));
    EXPECT_EQ(captions[10], QStringList({"Specchi"}));
    EXPECT_EQ(captions[11], QStringList({"Lunghezza 2"}));
    for (const auto& v : g.ListaPunteggi.Voci) EXPECT_EQ(v->StatPunt->TotaleEventi, 4);

    int dirette = 0, totali = 0;
    for (const auto& v : g.ClassificaPunteggi.Voci) {
        if (v->ObjPtr != g.ListaCondPtr[3].get()) continue;
        dirette += v->Punt->Caption == "Dirette";
        totali += v->Punt->Caption == "Totali";
    }
    EXPECT_EQ(dirette, 2);
    EXPECT_EQ(totali, 1);
}
