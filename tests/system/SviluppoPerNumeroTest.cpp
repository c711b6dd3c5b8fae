// The development through per-number tables against the column-by-column
// test: the same columns in the same order, the same counts and the same state
// left in the manager, over a table of systems.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QScopeGuard>
#include <QSettings>
#include <functional>
#include <string>
#include <vector>

#include "conditions/ColonnaCorrente.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "conditions/T_Baricentri.h"
#include "conditions/T_CondizionatoreMultiplo.h"
#include "conditions/T_GestoreListaPD.h"
#include "conditions/T_GestoreListaSO.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_Somme.h"
#include "support/LivelliAttesi.h"
#include "support/StatoGlobale.h"
#include "system/CampionamentoDiretto.h"
#include "system/PercorsoPerNumero.h"
#include "system/TStimaColonne.h"
#include "core/CartelleDati.h"
#include "core/TConfigurazione.h"
#include "platform/TPortachiavi.h"
#include "support/TestSupport.h"
#include "tests/system/SupportoSistema.h"
#include "tests/system/SupportoSviluppo.h"

namespace {

TCombinazione Comb(std::initializer_list<uint8_t> v) {
    TCombinazione c;
    c.ImpostaDaByte(v);
    return c;
}

// The conditions as the program holds them: even/odd in slot 2, the sums and
// the presences of distances as items of their lists (slots 1 and 21), made
// by the manager's factories and set as their editors leave them.
using TCondizioni = std::function<void(T_GestoreCondizionamenti&)>;

// Both dynamic_casts on references throw std::bad_cast when the slot holds another kind of
// condition, so a wrong slot number stops the case at once instead of filling the wrong object.
T_CondizionatoreMultiplo& Lista(T_GestoreCondizionamenti& g, int slot) {
    return dynamic_cast<T_CondizionatoreMultiplo&>(*g.Condizione(slot));
}

// Even/odd accepting minimo..massimo evens; with `corse`, the evens' runs of 0..3 too.
void PariDispari(T_GestoreCondizionamenti& g, int minimo, int massimo, bool corse = false) {
    auto& pd = dynamic_cast<T_PariDispari&>(*g.Condizione(T_PariDispari::Codice));
    // Each accepted count is the index of its entry, so PariDispari(g, 2, 4) turns on entries 2, 3
    // and 4. Other entries keep the state they had: a second call on the same manager widens the
    // accepted set and does not replace it.
    for (int v = minimo; v <= massimo; ++v) pd.TabPari->Presenza.Valori[size_t(v)].Stato = 1;
    if (corse)
        for (int v = 0; v <= 3; ++v) pd.TabPari->Consecutivi.Valori[size_t(v)].Stato = 1;
}

// The state is passed straight into the table. The cases below use 1 for an accepting interval, 0
// for a refused one and 2 for one in recovery, which is expected to send the system back to the
// column test.
struct TIntervalloProva {
    double minimo, massimo;
    int16_t stato = 1;
};

// A sums item over the numbers primo, primo + passo, ... up to 90 and the
// given intervals, appended to the sums list; returned to be set further.
T_Somme& Somma(T_GestoreCondizionamenti& g, std::initializer_list<TIntervalloProva> intervalli, int primo = 1,
               int passo = 1) {
    std::unique_ptr<T_Cond_Common> c = g.CreaElemento(T_GestoreListaSO::Codice);
    // The reference is taken while this function still owns the item. Moving the pointer into the
    // list changes the owner and not the object's address, so callers can go on setting the item
    // through the returned reference while the list holds it.
    auto& so = dynamic_cast<T_Somme&>(*c);
    // The numbers go in one at a time from primo in steps of passo: 2 and 2 give the 45 evens up
    // to 90, while 1 and 3 give 1, 4, 7 and so on up to 88. The loop counter is an int and is
    // narrowed per number.
    for (int n = primo; n <= 90; n += passo) so.Numeri.AggiungiNumeri({uint8_t(n)});
    int i = 0;
    for (const TIntervalloProva& t : intervalli) so.TabSomma->Intervalli[size_t(i++)] = {t.minimo, t.massimo, t.stato, 1};
    // The count comes from the number of rows written, so an empty list leaves an item with zero
    // intervals. SumItemWithoutIntervals relies on this to have an item in the list that holds no
    // interval.
    so.TabSomma->NumeroIntervalli = int16_t(i);
    Lista(g, T_GestoreListaSO::Codice).Lista->Aggiungi(std::move(c));
    return so;
}

// A presence-of-distances item accepting the given counts (any run) in its list.
T_PresenzaDistanza& Distanza(T_GestoreCondizionamenti& g, int d, std::initializer_list<int> presenze) {
    std::unique_ptr<T_Cond_Common> c = g.CreaElemento(T_GestoreListaPD::Codice);
    auto& pd = dynamic_cast<T_PresenzaDistanza&>(*c);
    pd.Distanza = d;
    // Here too the index is the count: {0, 1} turns on entries 0 and 1. The runs table is left
    // untouched, and a case that wants it too sets it through the returned reference.
    for (int v : presenze) pd.TabDistanza->Presenza.Valori[size_t(v)].Stato = 1;
    Lista(g, T_GestoreListaPD::Codice).Lista->Aggiungi(std::move(c));
    return pd;
}

// The rows of the tables below fill this aggregate by position, and the members with defaults may
// be left off at the end. A new member therefore belongs last: put in the middle, it would shift
// the values of the existing rows, and many of them would still convert without an error.
struct TCaso {
    const char* nome;
    int L;
    TCombinazione pronostico;
    // May be empty, written {} in a row, for a system with no condition set. Imposta tests it
    // before calling, because calling an empty std::function throws.
    TCondizioni condizioni;
    bool tabulato = true;  // the per-number path is expected to apply
    // Any fixed number rules out the per-number path, so a row that fills this must also set
    // tabulato to false.
    TCombinazione fisse = {};
    bool inMemoria = true;
    int riduzione = 0;  // 1 fast (two passes), 2 minimum distance
    bool esterna = false;
    // Negative for a run that is left to finish. From 0 up the run is expected to end as
    // cancelled, and both paths must then stop with the same columns and counts.
    int annullaDopo = -1;
    bool conLink = false;  // the program's link and superlink managers, idle
};

// Everything two runs are compared on, held by value because the system, its lists and the output
// buffer are local to Sviluppa and are gone when it returns.
struct TRisultato {
    std::vector<T_Colonna> colonne, escluse;
    QByteArray file;
    TEsitoSviluppo esito;
    int64_t richiami = 0, elaborate = 0, accettate = 0;
    T_Colonna corrente{};
    bool valutazioneCompleta = true;
    bool tabulato = false;
    int64_t perNumero = 0;  // enumerations through the tables
};

// The superlink manager is built on the address of the link manager. Members are destroyed in
// reverse order, so it goes first and does not outlive the object it points to. Keep this order.
struct TLink {
    T_Link_Common link;
    std::unique_ptr<T_GestoreSuperlink_Common> superlink;
};

void Imposta(TSistemaSviluppo& s, const TCaso& c, TLink& l) {
    // The managers are attached before the conditions are set. When conLink is false the TLink
    // stays unattached and the gestore's pointers are left as the system made them.
    if (c.conLink) {
        s.gestore.Link = &l.link;
        l.link.Inizializza(&s.gestore);
        l.superlink = std::make_unique<T_GestoreSuperlink_Common>(&l.link, &s.gestore);
        s.gestore.Superlink = l.superlink.get();
    }
    if (c.condizioni) c.condizioni(s.gestore);
    s.dati.Pronostico = c.pronostico;
    s.dati.Fisse = c.fisse;
    TOpzioniSviluppo& o = s.dati.Opzioni;
    o.SviluppaInMemoria = c.inMemoria;
    // How riduzione maps to the options: 0 turns both reductions off, 1 turns on the automatic one
    // with VinciteMultiple 2, and 2 turns on both the automatic and the minimum-distance flags
    // with VinciteMultiple 1. DistanzaMinima and PuntiDaRidurre are set in every case.
    o.UsaAutoRiduzione = c.riduzione != 0;
    o.UsaDistanzaMinima = c.riduzione == 2;
    o.DistanzaMinima = 3;
    o.PuntiDaRidurre = 1;
    o.VinciteMultiple = c.riduzione == 1 ? 2 : 1;
    o.UsaRiduzioneEsterna = c.esterna;
    s.annullaDopoEventi = c.annullaDopo;
}

TRisultato Sviluppa(const TCaso& c, bool perNumero) {
    // Declared before the system so that it is destroyed after it: the gestore inside the system
    // may hold pointers to these managers until its own destruction.
    TLink l;
    TSistemaSviluppo s;
    Imposta(s, c, l);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    if (!c.inMemoria) s.dati.Destinazione = &file;
    s.dati.Colonne = &s.colonne;
    s.dati.Gestore = &s.gestore;
    // This global outlives a run. Clearing it gives both paths the same start, so the value read
    // at the end shows what this run left there and not what the one before did.
    ColonnaCorrente = T_Colonna{};
    // The switch is static and shared by every development, so the old value is kept and put back
    // once the run is over.
    const bool prima = TSviluppo::TestPerNumero;
    TSviluppo::TestPerNumero = perNumero;
    TRisultato r;
    // The counter is static and keeps growing across runs. Only its increase over this run tells
    // whether the tables were used.
    const int64_t enumerazioni = TSviluppo::EnumerazioniPerNumero;
    {
        // The inner scope ends the development before the switch is restored and before the
        // columns and the file are read. What belongs to the TSviluppo object, its counters and
        // the excluded columns, has to be copied out before the closing brace.
        TSviluppo v(s.dati, s);
        v.Sviluppa();
        r.esito = v.Esito();
        r.richiami = v.Richiami;
        r.elaborate = v.ColonneElaborate;
        r.accettate = v.ColonneAccettate;
        r.escluse.assign(v.ColonneEscluse.begin(), v.ColonneEscluse.end());
    }
    TSviluppo::TestPerNumero = prima;
    r.perNumero = TSviluppo::EnumerazioniPerNumero - enumerazioni;
    r.colonne.assign(s.colonne.begin(), s.colonne.end());
    r.file = file.data();
    r.corrente = ColonnaCorrente;
    r.valutazioneCompleta = s.gestore.ValutazioneCompleta;
    TTestPerNumero t;
    // Asked last, after the manager's state has been recorded, so that preparing the tables again
    // cannot disturb the values to be compared. The rule on fixed numbers is applied here, on top
    // of the manager's answer.
    r.tabulato = s.gestore.PreparaTestPerNumero(t) && c.fisse.NumElementi == 0;
    return r;
}

// Systems built as the editors build them; the AND of a list's active items,
// the OR of a table's intervals, inactive items and groups.
std::vector<TCaso> CasiProgramma() {
    const TCombinazione venti = Da1A(20), ventiquattro = Da1A(24);
    const TCombinazione sparsi = Comb({3, 8, 11, 17, 22, 29, 34, 40, 41, 47, 56, 58, 63, 70, 77, 81, 84, 88, 90});
    // More than 64 numbers: the masks of the last place in two words.
    TCombinazione settantadue;
    {
        std::vector<uint8_t> v;
        for (int x = 1; x <= 90; ++x)
            if (x % 5 != 0) v.push_back(uint8_t(x));
        settantadue.ImpostaDaByte(v.data(), int(v.size()));
    }
    using G = T_GestoreCondizionamenti;
    // Inside the lambdas the comma operator runs the calls from left to right, so items enter
    // their lists in the order they are written.
    return {
        {"EvenOddAndSum", 6, ventiquattro, [](G& g) { PariDispari(g, 2, 4), Somma(g, {{60, 100}}); }},
        {"SumOnly", 6, sparsi, [](G& g) { Somma(g, {{150, 350}}); }},
        {"EvenOddOnly", 6, sparsi, [](G& g) { PariDispari(g, 1, 3); }},
        {"EvenRunsTable", 6, ventiquattro, [](G& g) { PariDispari(g, 2, 5, true); }},
        {"SumOfEvens", 6, ventiquattro, [](G& g) { PariDispari(g, 1, 5), Somma(g, {{20, 40}}, 2, 2); }},
        {"SumOfOddsRefusedInterval", 6, ventiquattro, [](G& g) { Somma(g, {{20, 40, 0}, {0, 200}}, 1, 2); }},
        {"SumTwoIntervals", 6, ventiquattro, [](G& g) { Somma(g, {{40, 60}, {58, 59, 0}, {80, 100}}); }},
        {"TwoSumsBothMustAccept", 6, ventiquattro,
         [](G& g) { PariDispari(g, 1, 5), Somma(g, {{50, 110}}), Somma(g, {{10, 50}}, 2, 2); }},
        {"TwoSumsOfTheSameNumbers", 6, ventiquattro, [](G& g) { Somma(g, {{50, 110}}), Somma(g, {{70, 130}}); }},
        {"ThreeSumsOfSomeNumbers", 6, ventiquattro,
         [](G& g) {
             // The three items split the numbers by remainder modulo 3, and all must accept. The
             // column 3 4 5 7 8 9 passes: 4 + 7 = 11, 5 + 8 = 13 and 3 + 9 = 12. The column 1 2 3
             // 4 5 6 fails at once, since 1 + 4 = 5 is below 10.
             Somma(g, {{10, 60}}, 1, 3);
             Somma(g, {{10, 50}}, 2, 3);
             Somma(g, {{0, 40}}, 3, 3);
         }},
        {"FourSumsFallBack", 6, venti,
         [](G& g) {
             // Four active items, one more than in the case above, which still goes through the
             // tables. The pair marks where the change to the column test is expected.
             for (int passo : {2, 3, 4, 5}) Somma(g, {{0, 45}}, 1, passo);
         },
         false},
        {"SumItemDisabled", 6, ventiquattro,
         [](G& g) {
             PariDispari(g, 2, 4);
             Somma(g, {{60, 100}});
             // Six different numbers add up to at least 1 + 2 + 3 + 4 + 5 + 6 = 21, so the
             // interval 10 to 20 would refuse every column. If the disabled item were counted the
             // result would be empty, and the check for a non-empty result would fail.
             Somma(g, {{10, 20}}).Abilitata = false;
         }},
        {"SumItemWithoutIntervals", 6, ventiquattro, [](G& g) { PariDispari(g, 2, 4), Somma(g, {}); }},
        {"SumsGroupDisabled", 6, ventiquattro,
         [](G& g) {
             PariDispari(g, 2, 4);
             Somma(g, {{10, 20}});
             // The same impossible interval, with the item itself left enabled: only the group's
             // flag keeps it out, so a path that looked at the items alone would accept nothing.
             Lista(g, T_GestoreListaSO::Codice).Abilitata = false;
         }},
        {"SumFigure", 6, ventiquattro,
         [](G& g) {
             // Six numbers up to 24 add up to 129 at most, so the interval 0 to 999 refuses
             // nothing and the selection rests on the three figure values turned on below.
             T_Somme& s = Somma(g, {{0, 999}}, 1, 1);
             s.UsaFigura = true;
             for (int v : {1, 4, 7}) s.TabFigura->Presenza.Valori[size_t(v)].Stato = 1;
         }},
        {"SumOfSomePlacesFallsBack", 6, venti,
         [](G& g) { Somma(g, {{10, 40}}).Posizioni = {true, false, true, false, true, true, true, true}; }, false},
        {"SumIntervalInRecoveryFallsBack", 6, venti, [](G& g) { Somma(g, {{40, 60}, {60, 80, 2}}); }, false},
        {"ThreeConditions", 6, ventiquattro,
         [](G& g) { PariDispari(g, 2, 4), Somma(g, {{60, 100}}), Distanza(g, 1, {0, 1, 2}); }},
        {"ThreeConditionsSparse", 6, sparsi,
         [](G& g) { PariDispari(g, 2, 4), Somma(g, {{150, 350}}), Distanza(g, 6, {0, 1}); }},
        {"DistancesTwoItemsOneDistance", 6, ventiquattro,
         [](G& g) { Distanza(g, 2, {0, 1, 2}), Distanza(g, 2, {1, 2, 3}); }},
        {"DistancesTwoDistances", 6, ventiquattro,
         [](G& g) { Somma(g, {{60, 100}}), Distanza(g, 1, {0, 1}), Distanza(g, 3, {1, 2, 3}); }},
        {"DistancesRunsTable", 6, ventiquattro,
         [](G& g) {
             T_PresenzaDistanza& d = Distanza(g, 1, {0, 1, 2, 3});
             // The presence table accepts 0 to 3 and the runs table 0 to 1, so this case exercises
             // both tables of one item together.
             for (int v = 0; v <= 1; ++v) d.TabDistanza->Consecutivi.Valori[size_t(v)].Stato = 1;
         }},
        {"DistanceNeverMet", 6, Da1A(14), [](G& g) { Distanza(g, 0, {0}), Distanza(g, 300, {0, 1}); }},
        {"DistanceNeverMetRefusesAll", 6, Da1A(14), [](G& g) { Distanza(g, 0, {1}); }},
        {"DistancesThreeFallBack", 6, venti,
         [](G& g) { Distanza(g, 1, {0, 1}), Distanza(g, 2, {0, 1, 2}), Distanza(g, 3, {0, 1, 2}); }, false},
        {"DistanceItemDisabled", 6, ventiquattro,
         [](G& g) {
             Distanza(g, 1, {0, 1});
             Distanza(g, 2, {5}).Abilitata = false;
         }},
        {"DistanceRecoveryFallsBack", 6, venti,
         [](G& g) { Distanza(g, 1, {0, 1}).TabDistanza->Presenza.Valori[2] = {2, 1}; }, false},
        {"SeventyTwoNumbersSumAndDistance", 4, settantadue,
         [](G& g) { Somma(g, {{90, 230}}), Distanza(g, 1, {0, 1}); }},
        {"SeventyTwoNumbersTwoSumsTwoDistances", 4, settantadue,
         [](G& g) { Somma(g, {{60, 200}}), Somma(g, {{20, 120}}, 2, 2), Distanza(g, 2, {0}), Distanza(g, 5, {1, 2}); }},
        {"Length7", 7, venti, [](G& g) { PariDispari(g, 2, 5); }},
        {"Length8", 8, venti, [](G& g) { PariDispari(g, 3, 5); }},
        {"Length7ThreeConditions", 7, venti,
         [](G& g) { PariDispari(g, 2, 5), Somma(g, {{50, 90}}), Distanza(g, 1, {0, 1, 2}); }},
        {"Length8TwoDistancesFallBack", 8, venti, [](G& g) { Distanza(g, 1, {0, 1, 2}), Distanza(g, 2, {0, 1}); },
         false},
        {"FixedNumbers", 6, venti, [](G& g) { PariDispari(g, 2, 4), Somma(g, {{50, 80}}); }, false, Comb({4, 9})},
        {"IntoFile", 6, ventiquattro, [](G& g) { PariDispari(g, 2, 4), Distanza(g, 1, {0, 1}); }, true, {}, false},
        {"FastReductionTwoPasses", 6, Da1A(16), [](G& g) { PariDispari(g, 2, 4), Somma(g, {{40, 70}}); }, true, {},
         true, 1},
        {"MinimumDistance", 6, Da1A(18), [](G& g) { Somma(g, {{40, 70}}), Distanza(g, 1, {0, 1}); }, true, {}, true,
         2},
        {"ExternalReduction", 6, venti, [](G& g) { PariDispari(g, 2, 4), Somma(g, {{50, 80}}); }, true, {}, true, 0,
         true},
        {"Cancelled", 6, ventiquattro, [](G& g) { PariDispari(g, 2, 4), Somma(g, {{60, 100}}); }, true, {}, true, 0,
         false, 3},
        {"NothingAccepted", 6, venti, [](G& g) { PariDispari(g, 0, 0), Somma(g, {{10, 12}}); }},
        {"OneColumn", 6, Da1A(6), [](G& g) { PariDispari(g, 2, 4), Somma(g, {{10, 30}}); }},
        {"NoConditionActive", 6, Da1A(12), {}},
        {"NoConditionLength1", 1, Da1A(9), {}},
        {"NoConditionLength2", 2, Da1A(9), [](G& g) { Distanza(g, 2, {0}); }},
        {"NoConditionLength3", 3, Da1A(12), [](G& g) { Somma(g, {{10, 20}}), Distanza(g, 1, {1}); }},
        {"NoConditionLength5IntoFile", 5, Da1A(14), {}, true, {}, false},
        {"CancelledLength5", 5, Da1A(16), {}, true, {}, true, 0, false, 2},
        {"IdleLinksAndSuperlinks", 6, ventiquattro, [](G& g) { PariDispari(g, 2, 4, true), Somma(g, {{60, 100}}); },
         true, {}, true, 0, false, -1, true},
    };
}

TEST(SviluppoPerNumero, SameColumnsCountsAndStateAsTheColumnTest) {
    const std::vector<TCaso> casi = CasiProgramma();
    // Kept before the loop changes it: the fourth round uses this normal limit, and the guard puts
    // it back after each case.
    const int64_t terne = TSviluppo::MassimoTerne;
    // The last place by masks, with the processor's widest vectors, with at
    // most 256-bit ones, and as plain code; the last places walked as
    // triples, and as pairs.
    for (int64_t massimo : {int64_t(-1), int64_t(-3), int64_t(-2), terne, int64_t(0)})
    for (const TCaso& c : casi) {
        SCOPED_TRACE(c.nome);
        SCOPED_TRACE(massimo);
        // Negative values of massimo are only codes for the walk by masks, and the limit becomes 0
        // for them. With -1 both vector flags stay on, -3 turns off the 512-bit one, and -2 turns
        // off VettoriAmmessi alone, which must be enough to give plain code. From 0 up the masks
        // are off and the value is the limit itself.
        TSviluppo::MassimoTerne = std::max<int64_t>(massimo, 0);
        TSviluppo::UltimoPostoAMaschere = massimo < 0;
        per_numero::VettoriAmmessi = massimo != -2;
        per_numero::Vettori512Ammessi = massimo != -3;
        // The guard runs at the end of each round, even if an exception leaves it early, so one
        // case's settings do not leak into the next or into other tests. The three flags go back
        // to true, not to a saved value.
        const auto rimetti = qScopeGuard([terne] {
            TSviluppo::MassimoTerne = terne;
            TSviluppo::UltimoPostoAMaschere = true;
            per_numero::VettoriAmmessi = true;
            per_numero::Vettori512Ammessi = true;
        });
        testsupport::StatoGlobale stato(c.L);
        // The declarators are evaluated in order, so the column test runs first and gives the
        // reference. Each call builds its own system, and the two share nothing but the static and
        // global state that Sviluppa resets.
        const TRisultato a = Sviluppa(c, false), b = Sviluppa(c, true);
        EXPECT_EQ(b.tabulato, c.tabulato);
        // These two checks give the equalities below their meaning. Without them a system that
        // quietly fell back to the column test in both runs would be compared with itself and
        // would pass.
        EXPECT_EQ(a.perNumero, 0);
        EXPECT_EQ(b.perNumero > 0, c.tabulato);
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
        // Two empty results are equal too, so the other cases must produce at least one column or
        // some bytes in the file. Cancelled runs and the cases built to refuse everything are left
        // out, because an empty result is legitimate there.
        if (c.annullaDopo < 0 && std::string(c.nome).find("Nothing") == std::string::npos &&
            std::string(c.nome).find("RefusesAll") == std::string::npos) {
            EXPECT_GT(a.colonne.size() + size_t(a.file.size()), 0u);
        }
    }
}

}  // namespace

// The estimate on the per-number tables gives the count of the column test
// applied to the same samples, and leaves the manager as that test would.
TEST(SviluppoPerNumero, EstimateEqualsTheColumnTestOnTheSamples) {
    // Thirty-two numbers given out of order, the small ones after 90, so that the samples need
    // sorting before the test.
    const TCombinazione sparsi = Comb({3, 8, 11, 17, 22, 29, 34, 40, 41, 47, 56, 58, 63, 70, 77, 81, 84, 88, 90,
                                       1, 2, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16});
    using G = T_GestoreCondizionamenti;
    const TCaso casi[] = {
        {"EvenOddAndSum", 6, Da1A(40), [](G& g) { PariDispari(g, 2, 4), Somma(g, {{100, 150}}); }},
        {"SumOnly", 6, Da1A(50), [](G& g) { Somma(g, {{120, 180}}); }},
        {"EvenOddOnly", 6, Da1A(36), [](G& g) { PariDispari(g, 1, 3); }},
        {"EvenRunsTable", 6, Da1A(34), [](G& g) { PariDispari(g, 2, 5, true); }},
        {"SumOfEvens", 6, Da1A(45), [](G& g) { PariDispari(g, 1, 5), Somma(g, {{20, 60}}, 2, 2); }},
        {"TwoSums", 6, Da1A(45), [](G& g) { Somma(g, {{100, 200}}), Somma(g, {{20, 60}}, 1, 2); }},
        {"Unsorted", 6, sparsi, [](G& g) { PariDispari(g, 2, 4), Somma(g, {{100, 250}}); }},
        {"ThreeConditions", 6, Da1A(40),
         [](G& g) { PariDispari(g, 2, 4), Somma(g, {{100, 150}}), Distanza(g, 1, {0, 1, 2}); }},
        {"ThreeConditionsLength7", 7, Da1A(40),
         [](G& g) { PariDispari(g, 2, 4), Somma(g, {{100, 180}}), Distanza(g, 1, {0, 1, 2}); }},
        {"OtherCondition", 6, Da1A(40),
         [](G& g) {
             PariDispari(g, 2, 4);
             Somma(g, {{100, 150}});
             // Turns on a condition of another kind, for which the manager is expected to refuse
             // the tables. The estimate must still agree with the column test.
             dynamic_cast<T_Baricentri&>(*g.Condizione(3)).TabTutti->Presenza.Valori[40].Stato = 1;
         },
         false},
        {"Fixed", 6, Da1A(40), [](G& g) { PariDispari(g, 2, 4), Somma(g, {{100, 150}}); }, false, Comb({3, 17})},
        {"NoneAccepted", 6, Da1A(40), [](G& g) { PariDispari(g, 2, 4), Somma(g, {{10, 12}}); }},
        {"Links", 6, Da1A(40), [](G& g) { PariDispari(g, 2, 4), Somma(g, {{100, 150}}); }, true, {}, true, 0, false,
         -1, true},
    };
    for (const TCaso& c : casi) {
        SCOPED_TRACE(c.nome);
        const testsupport::StatoGlobale stato(c.L);
        // As in Sviluppa, declared before the system so that the managers outlive the gestore that
        // points to them.
        TLink l;
        TSistemaSviluppo s;
        Imposta(s, c, l);
        ColonnaCorrente = T_Colonna{};
        TDatiStima d{s.dati.Pronostico, s.dati.Fisse, &s.colonne, &s.gestore};
        TStimaColonne stima(d, s);
        const int64_t e = stima.ExitPoll();
        // Copied now because the column test below works on the same manager and the same global
        // column, and would overwrite what the estimate left.
        const T_Colonna corrente = ColonnaCorrente;
        const bool completa = s.gestore.ValutazioneCompleta;
        TTestPerNumero t;
        EXPECT_EQ(s.gestore.PreparaTestPerNumero(t), c.tabulato);

        // The column test on every sample, as the estimate did before.
        ColonnaCorrente = T_Colonna{};
        // Prepares the conditions anew on the same manager, then sets the two fixed-number flags
        // by hand, since this loop calls ColonnaAccettata directly and not through the estimate.
        s.PreparaCondizionamenti();
        s.gestore.VerificaFisseSempre = true;
        s.gestore.HaFisse = c.fisse.NumElementi > 0;
        uint8_t numeri[TCombinazione::Capacita];
        const int n = c.pronostico.NumElementi;
        // Numeri is read from index 1, while the sampler takes a plain array starting at 0.
        for (int i = 0; i < n; ++i) numeri[i] = uint8_t(c.pronostico.Numeri[i + 1]);
        const bool ordina = !std::is_sorted(numeri, numeri + n);
        int64_t esaminati = 0, accettati = 0;
        bool annullato = false;
        // Uses the step the estimate chose, so it must come after ExitPoll. With the same numbers,
        // length and step both sides look at the same samples, which is what allows exact equality
        // instead of a tolerance.
        SviluppaCampioneDiretto(stima.PassoCampione, std::span<const uint8_t>(numeri, size_t(n)), c.L, annullato,
                                [&](T_Colonna& col, int) {
                                    // The callback receives the sampler's own column by reference.
                                    // Sorting a copy leaves the enumeration undisturbed.
                                    T_Colonna x = col;
                                    if (ordina) OrdinaPrimiPosti(x, c.L);
                                    accettati += s.gestore.ColonnaAccettata(x);
                                    ++esaminati;
                                });
        // Guards against a comparison over a handful of samples, where equal counts would prove
        // little.
        EXPECT_GT(esaminati, 1000);
        EXPECT_EQ(stima.CampioniEsaminati, esaminati);
        EXPECT_EQ(stima.CampioniAccettati, accettati);
        // Each sample stands for PassoCampione columns: 300 accepted samples at a step of 7 would
        // give an estimate of 2100.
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
    // The memory count is shared by all lists, so what is already in use is taken first and the
    // last check looks at the increase alone.
    const int64_t base = T_GestoreListaColonne::MemoriaInUso();
    s.dati.Pronostico = Da1A(24);
    {
        TSviluppo v(s.dati, s);
        ASSERT_TRUE(v.Sviluppa());
    }
    // No condition is set, so every sextet is kept: 24 numbers taken 6 at a time give 134596, and
    // the 16 numbers of the second run give 8008.
    EXPECT_EQ(s.colonne.NumeroDiColonne(), 134596);
    s.dati.Pronostico = nuovo.dati.Pronostico = Da1A(16);
    for (TSistemaSviluppo* x : {&s, &nuovo}) {
        TSviluppo v(x->dati, *x);
        ASSERT_TRUE(v.Sviluppa());
    }
    EXPECT_EQ(s.colonne.NumeroDiColonne(), 8008);
    // The form with both end iterators also compares the lengths, so columns left over from the
    // larger run would make it fail.
    EXPECT_TRUE(std::equal(s.colonne.begin(), s.colonne.end(), nuovo.colonne.begin(), nuovo.colonne.end()));
    // The factor 2 stands for the two lists, s and nuovo, which must count the same amount. Had s
    // gone on counting the blocks of its larger run, the total would be higher.
    EXPECT_EQ(T_GestoreListaColonne::MemoriaInUso(), base + 2 * 8 * T_GestoreListaColonne::ColonneMemoria);
}

// The last place by masks against one test per column through the same
// tables: the same columns in the same order, for a system built as the
// editors build it and for the same system loaded back from its file, on one
// worker and on four.
namespace {
// Start-up as the program runs it, with the program's own condition types and
// the settings on a keyring in memory (the desktop's is not asked).
struct TAvvioProgramma {
    testsupport::StatoGlobale stato{6, 800};  // put back last
    TRegistroMessaggi messaggi;
    TPortachiaviMemoria chiavi;
    TConfigurazione configurazione{&chiavi};
    TConfigurazione* programma = nullptr;
    TAvvioProgramma() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        programma = ConfigurazioneProgramma;
        // Swapped after the global managers exist and before the current system is created, so the
        // system starts on the configuration in memory. The program's own pointer was kept one
        // line earlier.
        ConfigurazioneProgramma = &configurazione;
        CreaSistemaCorrente();
    }
    ~TAvvioProgramma() {
        DistruggiSistemaCorrente();
        // The steps of the constructor in reverse. The pointer is put back before the global
        // managers are destroyed, so that they do not find there the address of a member of this
        // object.
        ConfigurazioneProgramma = programma;
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
};

// The parallel development from the smallest system and the walk by masks
// with every width, as the program runs them, while alive.
struct TSviluppoDaProvare {
    // The member initialisers run before the constructor body, so these hold the values from
    // before the change.
    const int64_t minimo = TSviluppo::MinimoParallelo;
    const int tratto = TSviluppo::ColonnePerTratto;
    explicit TSviluppoDaProvare(int colonnePerTratto) {
        TSviluppo::MinimoParallelo = 0;
        TSviluppo::ColonnePerTratto = colonnePerTratto;
    }
    ~TSviluppoDaProvare() {
        TSviluppo::MinimoParallelo = minimo;
        TSviluppo::ColonnePerTratto = tratto;
        // The tests change these flags without guarding them. Resetting them here covers a test
        // that leaves early through a failed ASSERT.
        TSviluppo::UltimoPostoAMaschere = true;
        per_numero::VettoriAmmessi = true;
        per_numero::Vettori512Ammessi = true;
    }
};

// The program's system developed on `lavoratori` workers, the last place by
// masks or by one test per column: its columns.
std::vector<T_Colonna> SviluppaSuLavoratori(T_Sistema& s, bool maschere, int lavoratori) {
    QSettings ini(CartellaDatiApplicazione() + QStringLiteral("/Brivasto.ini"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Sviluppo/Lavoratori"), lavoratori);
    // The number of workers reaches the development through the settings file, so the value is
    // written out before Sviluppa is called.
    ini.sync();
    TSviluppo::UltimoPostoAMaschere = maschere;
    const int64_t enumerazioni = TSviluppo::EnumerazioniPerNumero;
    EXPECT_TRUE(s.Sviluppa());
    // Both walks compared here go through the tables, so the counter must rise whatever maschere
    // is. A fall back to the column test would otherwise go unnoticed, as its columns would be
    // equal.
    EXPECT_GT(TSviluppo::EnumerazioniPerNumero, enumerazioni);
    // Returned as a copy because the next call develops into the same system's list.
    return std::vector<T_Colonna>(s.Colonne->begin(), s.Colonne->end());
}
}  // namespace

TEST(SviluppoPerNumero, LastPlaceByMasksEqualsOneTestPerColumnAlsoFromASavedSystem) {
    const TSviluppoDaProvare provare(997);
    struct TProva {
        const char* nome;
        int L;
        TCombinazione pronostico;
        int minimoPari, massimoPari;
        double sommaMinima, sommaMassima;
        int distanza;  // 0 none
    };
    const TProva prove[] = {
        {"SparseSextets", 6, Comb({3, 8, 11, 17, 22, 23, 29, 34, 40, 41, 47, 56, 58, 63, 70, 77, 81, 84, 88, 90}), 2, 4,
         150, 350, 6},
    };
    for (const TProva& prova : prove) {
        SCOPED_TRACE(prova.nome);
        TAvvioProgramma avvio;
        // The start-up object begins at length 6. The row's own length is set before any condition
        // is filled in.
        avvio.stato.Lunghezza(prova.L);
        T_Sistema& s = *SistemaCorrente;
        T_GestoreCondizionamenti& g = *GestoreCondizionamenti;
        // Even/odd has its tables for sextets only.
        if (prova.minimoPari >= 0) PariDispari(g, prova.minimoPari, prova.massimoPari);
        Somma(g, {{prova.sommaMinima, prova.sommaMassima}});
        // With distance 0 a second sum, over the evens, takes the place of the distance item, so a
        // row has at least two items either way.
        if (prova.distanza) Distanza(g, prova.distanza, {0, 1});
        else Somma(g, {{20, 120}}, 2, 2);
        s.Pronostico = prova.pronostico;
        const std::vector<T_Colonna> attese = SviluppaSuLavoratori(s, false, 1);
        // More than 1000 columns cannot fit in one stretch of 997, so the comparisons below cover
        // at least one passage from one stretch to the next.
        ASSERT_GT(attese.size(), 1000u);
        EXPECT_EQ(SviluppaSuLavoratori(s, true, 1), attese);
        EXPECT_EQ(SviluppaSuLavoratori(s, true, 4), attese);
        EXPECT_EQ(SviluppaSuLavoratori(s, false, 4), attese);
        // The runs above had every width allowed. These take away the 512-bit vectors, and the
        // next group all vectors, each against the same reference.
        per_numero::Vettori512Ammessi = false;
        EXPECT_EQ(SviluppaSuLavoratori(s, true, 1), attese);
        EXPECT_EQ(SviluppaSuLavoratori(s, true, 4), attese);
        per_numero::Vettori512Ammessi = true;
        per_numero::VettoriAmmessi = false;
        EXPECT_EQ(SviluppaSuLavoratori(s, true, 1), attese);
        EXPECT_EQ(SviluppaSuLavoratori(s, true, 4), attese);
        per_numero::VettoriAmmessi = true;
        // Saved and loaded back: the conditions as the file gives them.
        s.NomeFile = testsupport::NuovaCartella() + QStringLiteral("/Maschere.Qst");
        ASSERT_TRUE(s.Salva());
        // The name is copied first, so that loading does not depend on what Nuovo leaves in
        // NomeFile.
        const QString nome = s.NomeFile;
        s.Nuovo();
        ASSERT_TRUE(s.Carica(nome));
        EXPECT_EQ(SviluppaSuLavoratori(s, true, 1), attese);
        EXPECT_EQ(SviluppaSuLavoratori(s, true, 4), attese);
        EXPECT_EQ(SviluppaSuLavoratori(s, false, 1), attese);
    }
}

// The walk by masks asked 512-bit, 256-bit and plain, on one worker and on
// four: the walk taken is the one the ceiling's table gives for this
// processor, no other, and the columns are those of one test per column.
TEST(SviluppoPerNumero, EachWalkAskedTakesTheCeilingsOwn) {
    // Passes the current stretch length back in, so it stays as it is. What is wanted here is the
    // zero minimum for parallel work and the reset of the flags at the end.
    const TSviluppoDaProvare provare(TSviluppo::ColonnePerTratto);
    TAvvioProgramma avvio;
    T_Sistema& s = *SistemaCorrente;
    PariDispari(*GestoreCondizionamenti, 2, 4);
    Somma(*GestoreCondizionamenti, {{150, 350}});
    Distanza(*GestoreCondizionamenti, 6, {0, 1});
    s.Pronostico = Comb({3, 8, 11, 17, 22, 23, 29, 34, 40, 41, 47, 56, 58, 63, 70, 77, 81, 84, 88, 90});
    const std::vector<T_Colonna> attese = SviluppaSuLavoratori(s, false, 1);
    ASSERT_GT(attese.size(), 1000u);
    for (int chiesto : {per_numero::Cammino512, per_numero::Cammino256, per_numero::CamminoSemplice})
        for (int lavoratori : {1, 4}) {
            const livelli_attesi::TRiga& atteso = livelli_attesi::Atteso(livelli_attesi::PerNumero, chiesto);
            SCOPED_TRACE(testing::Message() << livelli_attesi::Nome(livelli_attesi::PerNumero, chiesto)
                                            << " asked under "
                                            << livelli_attesi::NomeTetto(livelli_attesi::TettoDellAmbiente())
                                            << " on " << lavoratori << " workers: " << atteso.Nome << " expected");
            // Asking for 512 bits leaves both flags on, 256 leaves only the general one, and the
            // plain walk turns both off.
            per_numero::VettoriAmmessi = chiesto != per_numero::CamminoSemplice;
            per_numero::Vettori512Ammessi = chiesto == per_numero::Cammino512;
            int64_t prima[3];
            // The counters are cumulative and also hold the walks of earlier rounds, so each round
            // works on differences.
            for (int c = 0; c < 3; ++c) prima[c] = per_numero::CamminiPresi[c].load();
            EXPECT_EQ(SviluppaSuLavoratori(s, true, lavoratori), attese);
            for (int c = 0; c < 3; ++c) {
                const int64_t presi = per_numero::CamminiPresi[c].load() - prima[c];
                // Several workers may each add to the counter, so the exact number is not checked,
                // only which counters moved. If 512 bits are asked and the table gives the 256-bit
                // walk, that counter must rise and the other two must stay still.
                EXPECT_EQ(presi > 0, c == atteso.Livello)
                        << livelli_attesi::Nome(livelli_attesi::PerNumero, c) << " walks taken: " << presi;
            }
        }
}
