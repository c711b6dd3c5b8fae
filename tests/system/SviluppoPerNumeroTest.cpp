// The development through per-number tables against the column-by-column
// test: the same columns in the same order, the same counts and the same state
// left in the manager, over a table of systems.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QScopeGuard>
#include <vector>

#include "conditions/ColonnaCorrente.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_Somme.h"
#include "support/StatoGlobale.h"
#include "system/CampionamentoDiretto.h"
#include "system/TStimaColonne.h"
#include "tests/system/SupportoSviluppo.h"

namespace {

TCombinazione Comb(std::initializer_list<uint8_t> v) {
    TCombinazione c;
    c.ImpostaDaByte(v);
    return c;
}

struct TCaso {
    const char* nome;
    int L;
    TCombinazione pronostico;
    int pariMin, pariMax;    // even/odd presence; pariMin < 0: no condition
    int sommaMin, sommaMax;  // sum over 1..90; sommaMin < 0: no condition
    bool consecutivi = false;  // the evens' runs table too
    bool soloPari = false;     // the sum over the even numbers only
    bool distanze = false;     // presence of distances (not tabulated)
    TCombinazione fisse = {};
    bool inMemoria = true;
    int riduzione = 0;  // 1 fast (two passes), 2 minimum distance
    bool esterna = false;
    int annullaDopo = -1;
    bool tabulato = true;  // the per-number path is expected to apply
    bool conLink = false;  // the program's link and superlink managers, idle
};

struct TRisultato {
    std::vector<T_Colonna> colonne, escluse;
    QByteArray file;
    TEsitoSviluppo esito;
    int64_t richiami = 0, elaborate = 0, accettate = 0;
    T_Colonna corrente{};
    bool valutazioneCompleta = true;
    bool tabulato = false;
};

struct TLink {
    T_Link_Common link;
    std::unique_ptr<T_GestoreSuperlink_Common> superlink;
};

void Imposta(TSistemaSviluppo& s, const TCaso& c, TLink& l) {
    if (c.conLink) {
        s.gestore.Link = &l.link;
        l.link.Inizializza(&s.gestore);
        l.superlink = std::make_unique<T_GestoreSuperlink_Common>(&l.link, &s.gestore);
        s.gestore.Superlink = l.superlink.get();
    }
    if (c.pariMin >= 0) {
        auto pd = std::make_unique<T_PariDispari>(&s.gestore);
        for (int v = c.pariMin; v <= c.pariMax; ++v) pd->TabPari->Presenza.Valori[size_t(v)].Stato = 1;
        if (c.consecutivi)
            for (int v = 0; v <= 3; ++v) pd->TabPari->Consecutivi.Valori[size_t(v)].Stato = 1;
        s.gestore.ImpostaCondizione(2, std::move(pd));
    }
    if (c.sommaMin >= 0) {
        auto so = std::make_unique<T_Somme>(&s.gestore);
        for (int n = c.soloPari ? 2 : 1; n <= 90; n += c.soloPari ? 2 : 1) so->Numeri.AggiungiNumeri({uint8_t(n)});
        so->TabSomma->Intervalli[0] = {double(c.sommaMin), double(c.sommaMax), 1, 1};
        so->TabSomma->NumeroIntervalli = 1;
        s.gestore.ImpostaCondizione(1, std::move(so));
    }
    if (c.distanze) {
        auto d = std::make_unique<T_PresenzaDistanza>(&s.gestore);
        d->Distanza = 1;
        for (int v : {0, 1, 2}) d->TabDistanza->Presenza.Valori[size_t(v)] = {1, 0};
        for (int v = 0; v <= 7; ++v) d->TabDistanza->Consecutivi.Valori[size_t(v)] = {1, 0};
        s.gestore.ImpostaCondizione(3, std::move(d));
    }
    s.dati.Pronostico = c.pronostico;
    s.dati.Fisse = c.fisse;
    TOpzioniSviluppo& o = s.dati.Opzioni;
    o.SviluppaInMemoria = c.inMemoria;
    o.UsaAutoRiduzione = c.riduzione != 0;
    o.UsaDistanzaMinima = c.riduzione == 2;
    o.DistanzaMinima = 3;
    o.PuntiDaRidurre = 1;
    o.VinciteMultiple = c.riduzione == 1 ? 2 : 1;
    o.UsaRiduzioneEsterna = c.esterna;
    s.annullaDopoEventi = c.annullaDopo;
}

TRisultato Sviluppa(const TCaso& c, bool perNumero) {
    TLink l;
    TSistemaSviluppo s;
    Imposta(s, c, l);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    if (!c.inMemoria) s.dati.Destinazione = &file;
    s.dati.Colonne = &s.colonne;
    s.dati.Gestore = &s.gestore;
    ColonnaCorrente = T_Colonna{};
    const bool prima = TSviluppo::TestPerNumero;
    TSviluppo::TestPerNumero = perNumero;
    TRisultato r;
    {
        TSviluppo v(s.dati, s);
        v.Sviluppa();
        r.esito = v.Esito();
        r.richiami = v.Richiami;
        r.elaborate = v.ColonneElaborate;
        r.accettate = v.ColonneAccettate;
        r.escluse.assign(v.ColonneEscluse.begin(), v.ColonneEscluse.end());
    }
    TSviluppo::TestPerNumero = prima;
    r.colonne.assign(s.colonne.begin(), s.colonne.end());
    r.file = file.data();
    r.corrente = ColonnaCorrente;
    r.valutazioneCompleta = s.gestore.ValutazioneCompleta;
    TTestPerNumero t;
    r.tabulato = s.gestore.PreparaTestPerNumero(t) && c.fisse.NumElementi == 0;
    return r;
}

TEST(SviluppoPerNumero, SameColumnsCountsAndStateAsTheColumnTest) {
    const TCombinazione venti = Da1A(20), ventiquattro = Da1A(24);
    const TCombinazione sparsi = Comb({3, 8, 11, 17, 22, 29, 34, 40, 41, 47, 56, 58, 63, 70, 77, 81, 84, 88, 90});
    const TCaso casi[] = {
        {"EvenOddAndSum", 6, ventiquattro, 2, 4, 60, 100},
        {"SumOnly", 6, sparsi, -1, 0, 150, 350},
        {"EvenOddOnly", 6, sparsi, 1, 3, -1, 0},
        {"EvenRunsTable", 6, ventiquattro, 2, 5, -1, 0, true},
        {"SumOfEvens", 6, ventiquattro, 1, 5, 20, 40, false, true},
        {"NoConditionActive", 6, Da1A(12), -1, 0, -1, 0},
        {"Length7", 7, venti, 2, 5, -1, 0},
        {"Length8", 8, venti, 3, 5, -1, 0},
        {"Length7WithSum", 7, venti, 2, 5, 50, 90, false, false, false, {}, true, 0, false, -1, false},
        {"DistancesFallBack", 6, venti, 2, 4, 50, 80, false, false, true, {}, true, 0, false, -1, false},
        {"FixedNumbers", 6, venti, 2, 4, 50, 80, false, false, false, Comb({4, 9}), true, 0, false, -1, false},
        {"IntoFile", 6, ventiquattro, 2, 4, 60, 100, false, false, false, {}, false},
        {"FastReductionTwoPasses", 6, Da1A(16), 2, 4, 40, 70, false, false, false, {}, true, 1},
        {"MinimumDistance", 6, Da1A(18), 2, 4, 40, 70, false, false, false, {}, true, 2},
        {"ExternalReduction", 6, venti, 2, 4, 50, 80, false, false, false, {}, true, 0, true},
        {"Cancelled", 6, ventiquattro, 2, 4, 60, 100, false, false, false, {}, true, 0, false, 3},
        {"NothingAccepted", 6, venti, 0, 0, 10, 12},
        {"OneColumn", 6, Da1A(6), 2, 4, 10, 30},
        {"NoConditionLength1", 1, Da1A(9), -1, 0, -1, 0},
        {"NoConditionLength2", 2, Da1A(9), -1, 0, -1, 0},
        {"NoConditionLength3", 3, Da1A(12), -1, 0, -1, 0},
        {"NoConditionLength5IntoFile", 5, Da1A(14), -1, 0, -1, 0, false, false, false, {}, false},
        {"CancelledLength5", 5, Da1A(16), -1, 0, -1, 0, false, false, false, {}, true, 0, false, 2},
        {"IdleLinksAndSuperlinks", 6, ventiquattro, 2, 4, 60, 100, true, false, false, {}, true, 0, false, -1, true,
         true},
    };
    const int64_t terne = TSviluppo::MassimoTerne;
    // The last places walked as triples, and as pairs.
    for (int64_t massimo : {terne, int64_t(0)})
    for (const TCaso& c : casi) {
        SCOPED_TRACE(c.nome);
        SCOPED_TRACE(massimo);
        TSviluppo::MassimoTerne = massimo;
        const auto rimetti = qScopeGuard([terne] { TSviluppo::MassimoTerne = terne; });
        testsupport::StatoGlobale stato(c.L);
        const TRisultato a = Sviluppa(c, false), b = Sviluppa(c, true);
        EXPECT_EQ(b.tabulato, c.tabulato);
        EXPECT_EQ(a.esito.Annullato, c.annullaDopo >= 0);
        EXPECT_EQ(a.colonne, b.colonne);
        EXPECT_EQ(a.escluse, b.escluse);
        EXPECT_EQ(a.file, b.file);
        EXPECT_EQ(a.esito.ColonneFinali, b.esito.ColonneFinali);
        EXPECT_EQ(a.esito.Annullato, b.esito.Annullato);
        EXPECT_EQ(a.esito.Sviluppato, b.esito.Sviluppato);
        EXPECT_EQ(a.richiami, b.richiami);
        EXPECT_EQ(a.elaborate, b.elaborate);
        EXPECT_EQ(a.accettate, b.accettate);
        EXPECT_EQ(a.corrente, b.corrente);
        EXPECT_EQ(a.valutazioneCompleta, b.valutazioneCompleta);
        if (c.annullaDopo < 0 && c.sommaMax > 20) {
            EXPECT_GT(a.colonne.size() + size_t(a.file.size()), 0u);
        }
    }
}

}  // namespace

// The estimate on the per-number tables gives the count of the column test
// applied to the same samples, and leaves the manager as that test would.
TEST(SviluppoPerNumero, EstimateEqualsTheColumnTestOnTheSamples) {
    const TCombinazione sparsi = Comb({3, 8, 11, 17, 22, 29, 34, 40, 41, 47, 56, 58, 63, 70, 77, 81, 84, 88, 90,
                                       1, 2, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16});
    const TCaso casi[] = {
        {"EvenOddAndSum", 6, Da1A(40), 2, 4, 100, 150},
        {"SumOnly", 6, Da1A(50), -1, 0, 120, 180},
        {"EvenOddOnly", 6, Da1A(36), 1, 3, -1, 0},
        {"EvenRunsTable", 6, Da1A(34), 2, 5, -1, 0, true},
        {"SumOfEvens", 6, Da1A(45), 1, 5, 20, 60, false, true},
        {"Unsorted", 6, sparsi, 2, 4, 100, 250},
        {"Distances", 6, Da1A(40), 2, 4, 100, 150, false, false, true, {}, true, 0, false, -1, false},
        {"Fixed", 6, Da1A(40), 2, 4, 100, 150, false, false, false, Comb({3, 17}), true, 0, false, -1, false},
        {"NoneAccepted", 6, Da1A(40), 2, 4, 10, 12},
        {"Links", 6, Da1A(40), 2, 4, 100, 150, false, false, false, {}, true, 0, false, -1, true, true},
    };
    for (const TCaso& c : casi) {
        SCOPED_TRACE(c.nome);
        const testsupport::StatoGlobale stato(c.L);
        TLink l;
        TSistemaSviluppo s;
        Imposta(s, c, l);
        ColonnaCorrente = T_Colonna{};
        TDatiStima d{s.dati.Pronostico, s.dati.Fisse, &s.colonne, &s.gestore};
        TStimaColonne stima(d, s);
        const int64_t e = stima.ExitPoll();
        const T_Colonna corrente = ColonnaCorrente;
        const bool completa = s.gestore.ValutazioneCompleta;
        TTestPerNumero t;
        EXPECT_EQ(s.gestore.PreparaTestPerNumero(t), c.tabulato);

        // The column test on every sample, as the estimate did before.
        ColonnaCorrente = T_Colonna{};
        s.PreparaCondizionamenti();
        s.gestore.VerificaFisseSempre = true;
        s.gestore.HaFisse = c.fisse.NumElementi > 0;
        uint8_t numeri[TCombinazione::Capacita];
        const int n = c.pronostico.NumElementi;
        for (int i = 0; i < n; ++i) numeri[i] = uint8_t(c.pronostico.Numeri[i + 1]);
        const bool ordina = !std::is_sorted(numeri, numeri + n);
        int64_t esaminati = 0, accettati = 0;
        bool annullato = false;
        SviluppaCampioneDiretto(stima.PassoCampione, std::span<const uint8_t>(numeri, size_t(n)), c.L, annullato,
                                [&](T_Colonna& col, int) {
                                    T_Colonna x = col;
                                    if (ordina) OrdinaPrimiPosti(x, c.L);
                                    accettati += s.gestore.ColonnaAccettata(x);
                                    ++esaminati;
                                });
        EXPECT_GT(esaminati, 1000);
        EXPECT_EQ(stima.CampioniEsaminati, esaminati);
        EXPECT_EQ(stima.CampioniAccettati, accettati);
        EXPECT_EQ(e, accettati * stima.PassoCampione);
        EXPECT_EQ(corrente, ColonnaCorrente);
        EXPECT_EQ(completa, s.gestore.ValutazioneCompleta);
    }
}

// A run into a list that held a larger system reuses its blocks: the same
// columns as a run into an empty list, and only the blocks they fill counted.
TEST(SviluppoPerNumero, ASecondRunIntoTheSameListCountsOnlyItsBlocks) {
    const testsupport::StatoGlobale stato(6);
    TSistemaSviluppo s, nuovo;
    for (TSistemaSviluppo* x : {&s, &nuovo}) {
        x->dati.Colonne = &x->colonne;
        x->dati.Gestore = &x->gestore;
    }
    const int64_t base = T_GestoreListaColonne::MemoriaInUso();
    s.dati.Pronostico = Da1A(24);
    {
        TSviluppo v(s.dati, s);
        ASSERT_TRUE(v.Sviluppa());
    }
    EXPECT_EQ(s.colonne.NumeroDiColonne(), 134596);
    s.dati.Pronostico = nuovo.dati.Pronostico = Da1A(16);
    for (TSistemaSviluppo* x : {&s, &nuovo}) {
        TSviluppo v(x->dati, *x);
        ASSERT_TRUE(v.Sviluppa());
    }
    EXPECT_EQ(s.colonne.NumeroDiColonne(), 8008);
    EXPECT_TRUE(std::equal(s.colonne.begin(), s.colonne.end(), nuovo.colonne.begin(), nuovo.colonne.end()));
    EXPECT_EQ(T_GestoreListaColonne::MemoriaInUso(), base + 2 * 8 * T_GestoreListaColonne::ColonneMemoria);
}
