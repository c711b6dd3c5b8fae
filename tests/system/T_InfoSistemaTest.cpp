/*
 * Checks how an archive scan turns hits on draws into cycle, delay and percentage figures, without
 * depending on real draw data. Synthetic draws carry their own position as first number, so a
 * predicate built from a set of positions decides exactly which draws hit. A recording progress
 * object captures percentages and status texts and can also cancel a scan. The last test replaces
 * the predicate with a scripted condition run through the global archive and condition manager.
 */
#include "system/T_InfoSistema.h"

#include <gtest/gtest.h>
#include <set>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Personalizzata.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/TProgresso.h"
#include "tests/system/SupportoSistema.h"
#include "support/StatoGlobale.h"

namespace {
// Draw i (1-based) holds i as its first number: the test hits the positions given.
void Archivio(TArchivio& a, int n) {
    for (int i = 1; i <= n; ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        // The five fixed numbers start at 85, so the first number stays distinct while n is below
        // 85; the tests use at most 30.
        e.Comb = {uint8_t(i), 85, 86, 87, 88, 89, 0, 0};
        a.Estrazioni.push_back(e);
    }
}
auto Colpi(std::set<int> posizioni) {
    // The set is captured by value because the returned lambda outlives the parameter.
    return [posizioni](const T_Colonna& c) { return posizioni.count(c[0]) > 0; };
}
class Progresso : public TProgresso {
public:
    void Inizializza(int) override {}
    void Aggiorna(int v) override { valori.push_back(v); }
    void ImpostaStato(const QString& s) override { stati << s; }
    // With annullaDopo = 5 the answer turns true at the sixth ElaboraEventi call; the default -1
    // disables cancelling.
    bool Annullato() const override { return annullaDopo >= 0 && eventi > annullaDopo; }
    void ElaboraEventi() override { ++eventi; }
    std::vector<int> valori;
    QStringList stati;
    int eventi = 0, annullaDopo = -1;
};
}  // namespace

TEST(T_InfoSistema, CicloMedioERitardi) {
    struct Caso {
        const char* nome;
        int estrazioni;
        std::set<int> colpi;
        double ciclo;
        // In these cases assenza is the draws since the last hit, and attuale is the part of it
        // beyond the mean cycle, floored at 0.
        int minimo, massimo, attuale, ultima, assenza;
        double medio;
    };
    // Worked case "2 4 12 di 20": the gaps are 2, 2 and 8, so the cycle is 12 / 3 = 4. Only the
    // gap of 8 exceeds it, by 4, which gives minimum, maximum and mean delay 4. The absence is 20
    // - 12 = 8, hence a current delay of 8 - 4 = 4. With no hits the cycle is 0 and the whole
    // archive counts as delay.
    const Caso casi[] = {
        {"10 20 30 di 30", 30, {10, 20, 30}, 10, 0, 0, 0, 30, 0, 0},
        {"3 10 di 12", 12, {3, 10}, 5, 2, 2, 0, 10, 2, 2},
        {"2 4 12 di 20", 20, {2, 4, 12}, 4, 4, 4, 4, 12, 8, 4},
        {"1 8 9 16 di 16", 16, {1, 8, 9, 16}, 4, 3, 3, 0, 16, 0, 3},
        {"nessuno", 10, {}, 0, 0, 0, 10, 0, 10, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TArchivio a;
        Archivio(a, c.estrazioni);
        T_InfoSistema s;
        Progresso p;
        ASSERT_TRUE(s.EsaminaArchivio(a, Colpi(c.colpi), &p));
        EXPECT_DOUBLE_EQ(s.Info.CicloMedio, c.ciclo);
        EXPECT_EQ(s.Info.RitardoMinimo, c.minimo);
        EXPECT_EQ(s.Info.RitardoMassimo, c.massimo);
        EXPECT_EQ(s.Info.RitardoAttuale, c.attuale);
        EXPECT_DOUBLE_EQ(s.Info.RitardoMedio, c.medio);
        EXPECT_EQ(s.Info.UltimaPresenza, c.ultima);
        EXPECT_EQ(s.RitardoCorrente(), c.assenza);
        EXPECT_DOUBLE_EQ(s.PercentualeStorica(), 100.0 * double(c.colpi.size()) / c.estrazioni);
        EXPECT_EQ(p.stati.first(), "Analisi Dell'Archivio in Corso..");
        // One arg() call fills both %1 markers, as an unfiltered scan examines the whole archive.
        EXPECT_EQ(p.stati.last(), QString("Concorsi Esaminati : %1 Su %1").arg(c.estrazioni));
        EXPECT_EQ(p.valori.back(), 100);
    }
}

TEST(T_InfoSistema, FiltroContaSoloLeEstrazioniAccettate) {
    TArchivio a;
    Archivio(a, 20);
    a.ClasseDiEstrazioni.Tutte = false;
    a.ClasseDiEstrazioni.SoloIntervallo = true;
    // Positions are zero-based and both ends are included.
    a.ClasseDiEstrazioni.PosizioneIniziale = 10;  // draws 11..20
    a.ClasseDiEstrazioni.PosizioneFinale = 19;
    T_InfoSistema s;
    Progresso p;
    // Draws 12 and 20 are the 2nd and 10th accepted ones, so the cycle is 10 / 2 = 5.
    ASSERT_TRUE(s.EsaminaArchivio(a, Colpi({12, 20}), &p));
    EXPECT_EQ(s.EstrazioniEsaminate, 10);
    EXPECT_EQ(s.Info.UltimaPresenza, 10);  // the tenth accepted draw
    EXPECT_DOUBLE_EQ(s.Info.CicloMedio, 5);
    EXPECT_EQ(p.stati.last(), "Concorsi Esaminati : 10 Su 20");
}

TEST(T_InfoSistema, InterruzioneLasciaIRisultatiPrecedenti) {
    TArchivio a;
    Archivio(a, 30);
    T_InfoSistema s;
    ASSERT_TRUE(s.EsaminaArchivio(a, Colpi({10, 20, 30}), nullptr));
    Progresso p;
    p.annullaDopo = 5;
    {
        // The inner block ends the lifetime of this state before the final checks; the cancelled
        // scan must leave NumeriPerColonna at 8.
        const testsupport::StatoGlobale stato(8);
        EXPECT_FALSE(s.EsaminaArchivio(a, Colpi({1}), &p));
        EXPECT_EQ(NumeriPerColonna, 8);
    }
    // A hit on draw 1 alone would have changed these figures, so they show that the cancelled scan
    // published nothing.
    EXPECT_DOUBLE_EQ(s.Info.CicloMedio, 10);
    EXPECT_EQ(s.Info.UltimaPresenza, 30);
    EXPECT_EQ(s.EstrazioniEsaminate, 30);
}

TEST(T_InfoSistema, CondizionePersonalizzataLeggeLeTabelleDellArchivio) {
    TAmbienteAvvio avvio;
    T_Sistema& s = avvio.Sistema();
    // 1 comes out twice, 7 once.
    ArchivioEstrazioni->Estrazioni.clear();
    for (const T_Colonna& c : {T_Colonna{1, 2, 3, 4, 5, 6, 0, 0}, T_Colonna{1, 20, 30, 40, 50, 60, 0, 0},
                               T_Colonna{7, 8, 9, 10, 11, 12, 0, 0}}) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.Data = QDate(2024, 1, 2);
        e.Comb = c;
        ArchivioEstrazioni->Estrazioni.push_back(e);
    }
    auto p = std::make_unique<T_Personalizzata>(GestoreCondizionamenti);
    // The script scores a draw by how often its first number occurs in the archive: 2, 2 and 1 for
    // the three draws.
    p->ScriptBasic = QStringList{"Function Calcola", "  return uscitenumero(combinazione(1))", "End Function"};
    p->TabPunti->Presenza.Usata = true;
    // Only a score of 2 is accepted, so the third draw fails.
    for (int v = 0; v <= p->TabPunti->Max; ++v) p->TabPunti->Presenza.Valori[size_t(v)].Stato = v == 2 ? 1 : 0;
    // Ownership passes to the manager here, so p must be fully configured before this call.
    GestoreCondizionamenti->ImpostaCondizione(24, std::move(p));
    Progresso progresso;
    ASSERT_TRUE(s.InfoSistema->EsaminaArchivio(s, &progresso));
    EXPECT_EQ(s.InfoSistema->EstrazioniEsaminate, 3);
    EXPECT_NEAR(s.InfoSistema->PercentualeStorica(), 200.0 / 3, 1e-9);   // the first two draws
    // The scan must not leave the global engine pointer set once it returns.
    EXPECT_EQ(EngineArchivio, nullptr);
}
