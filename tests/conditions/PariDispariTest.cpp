/*
 * Exercises the even/odd condition from its raw counts up to its record and statistics.
 * CalcolaValori turns a column into the number of evens, their longest run, and the same pair for
 * odds; the tables say which of those values are accepted, and Prepara turns the tables into a
 * ready state with or without a fast test. Column length, the current column, the archive and the
 * progress state are shared rather than passed in, so the tests set them before each call. Tables
 * have to be filled before Prepara, and Prepara has to run before a column is verified.
 */
#include <gtest/gtest.h>

#include "SupportoArchivio.h"
#include "SupportoLink.h"
#include "conditions/AnalisiArchivio.h"
#include "conditions/T_PariDispari.h"
#include "core/TmmPrinter.h"
#include "core/T_GestoreListaColonne.h"
#include "support/PaginePdf.h"
#include "support/TestSupport.h"

namespace {
// Returns the manager's own object, not a copy, so tables changed through this reference take part
// in gestore.ColonnaAccettata. The cast is not checked: index 2 must hold a T_PariDispari, or a
// null pointer is dereferenced.
T_PariDispari& PariDispari(TAmbienteLink& amb) {
    return *dynamic_cast<T_PariDispari*>(amb.gestore.Condizione(2));
}
}  // namespace

TEST(PariDispari, Valori) {
    TAmbienteLink amb;
    struct Caso {
        int lunghezza;
        T_Colonna colonna;
        int p, pc, d, dc;
    };
    // The expected numbers are evens, longest run of evens, odds, longest run of odds. For 2 4 7 8
    // 10 13 the evens are 2 4 8 10 (4), in runs 2 4 and 8 10 (2); the odds are 7 and 13 (2), never
    // adjacent (1).
    const Caso casi[] = {
        {6, Colonna({2, 4, 7, 8, 10, 13}), 4, 2, 2, 1},
        {6, Colonna({2, 4, 6, 8, 10, 12}), 6, 6, 0, 0},
        {6, Colonna({1, 3, 5, 7, 9, 11}), 0, 0, 6, 6},
        {6, Colonna({1, 2, 3, 4, 5, 6, 7, 9}), 3, 1, 3, 1},  // places past the length ignored
        {7, Colonna({1, 2, 4, 6, 9, 11, 13}), 3, 3, 4, 3},
        {8, Colonna({2, 3, 5, 7, 9, 10, 12, 14}), 4, 3, 4, 4},
    };
    T_PariDispari c(&amb.gestore);
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.lunghezza * 100 + k.colonna[0]);
        // The count covers as many places as the shared length says, so it is set again for each
        // case before the call.
        amb.stato.Lunghezza(k.lunghezza);
        // No count can be -1, so an output that was left unwritten cannot pass for a zero.
        int32_t p = -1, pc = -1, d = -1, dc = -1;
        c.CalcolaValori(k.colonna, true, p, pc, d, dc);
        EXPECT_EQ(p, k.p);
        EXPECT_EQ(pc, k.pc);
        EXPECT_EQ(d, k.d);
        EXPECT_EQ(dc, k.dc);
    }
    // The last case left the length at 8.
    amb.stato.Lunghezza(6);
    // Without Tutti only the pairs of active tables are computed.
    Accetta(*c.TabDispari, {2});
    c.Prepara();
    int32_t p = -1, pc = -1, d = -1, dc = -1;
    c.CalcolaValori(Colonna({2, 4, 7, 8, 10, 13}), false, p, pc, d, dc);
    // The pair of the inactive table must be written as zeros: left at -1 each, the sum would be
    // -2.
    EXPECT_EQ(p + pc, 0);
    EXPECT_EQ(d, 2);
    EXPECT_EQ(dc, 1);
}

TEST(PariDispari, PreparazioneETestVeloce) {
    // Each case changes a fresh condition through imposta and then looks at what Prepara decided;
    // the later cases each bring in one thing that rules the fast test out.
    struct Caso {
        const char* nome;
        int lunghezza;
        std::function<void(T_PariDispari&)> imposta;
        bool testVeloce;
    };
    const Caso casi[] = {
        {"simple tables", 6, [](T_PariDispari& c) { Accetta(*c.TabPari, {3}); }, true},
        {"length 7", 7, [](T_PariDispari& c) { Accetta(*c.TabPari, {3}); }, false},
        {"Tra group", 6, [](T_PariDispari& c) { Accetta(*c.TabPari, {3}); c.TabDispari->Presenza.GruppoTra = 2; },
         false},
        {"recovery", 6, [](T_PariDispari& c) { c.TabPari->Presenza.Valori[3] = {2, 1}; }, false},
        {"consecutive value", 6,
         [](T_PariDispari& c) {
             // The consecutive value sits in the other table than the presence value: one in
             // either table is enough to need the full test.
             Accetta(*c.TabPari, {3});
             c.TabDispari->Consecutivi.Valori[1].Stato = 1;
         },
         false},
        {"no table active", 6, [](T_PariDispari&) {}, false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        TAmbienteLink amb;
        amb.stato.Lunghezza(k.lunghezza);
        T_PariDispari c(&amb.gestore);
        k.imposta(c);
        c.Prepara();
        EXPECT_EQ(c.TestVeloce, k.testVeloce);
    }

    TAmbienteLink amb;
    T_PariDispari c(&amb.gestore);
    // Only "Dispari" active: the odd numbers counted by the test itself.
    Accetta(*c.TabDispari, {2, 3});
    ASSERT_TRUE(c.Prepara());
    // VerificaVeloce takes no argument and reads this shared column. Odds here are 7 and 13, so 2,
    // which is accepted; the next column has 7 9 11 13, so 4, which is not.
    ColonnaCorrente = Colonna({2, 4, 7, 8, 10, 13});
    EXPECT_TRUE(c.VerificaVeloce());
    ColonnaCorrente = Colonna({2, 4, 7, 9, 11, 13});
    EXPECT_FALSE(c.VerificaVeloce());
    // Both: "Pari" first.
    Accetta(*c.TabPari, {4});
    // Prepared again because a second table has become active since the last call.
    c.Prepara();
    ColonnaCorrente = Colonna({2, 4, 7, 8, 10, 13});
    EXPECT_TRUE(c.VerificaVeloce());
    // Three odds are still accepted by "Dispari", so the refusal can only come from "Pari", which
    // takes 4 alone.
    ColonnaCorrente = Colonna({2, 4, 7, 9, 10, 13});  // 3 even, 3 odd
    EXPECT_FALSE(c.VerificaVeloce());
}

TEST(PariDispari, NelTestDellaColonnaERapporto) {
    TAmbienteLink amb;
    T_PariDispari& c = PariDispari(amb);
    Accetta(*c.TabPari, {3, 4});
    Accetta(*c.TabDispari, {1, 2, 3});
    // Prepares the conditions held by the manager, this one included, so the test does not call
    // Prepara itself. It is repeated below after each change that affects the choice of test.
    amb.sistema.PreparaCondizionamenti();
    ASSERT_TRUE(c.TestVeloce);
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(Colonna({2, 4, 7, 8, 10, 13})));
    EXPECT_FALSE(amb.gestore.ColonnaAccettata(Colonna({2, 4, 6, 8, 10, 13})));
    amb.sistema.usaOrtogonale = true;  // the fast test is skipped; the full one still refuses
    amb.sistema.PreparaCondizionamenti();
    EXPECT_FALSE(amb.gestore.ColonnaAccettata(Colonna({2, 4, 6, 8, 10, 13})));
    // A consecutive value in "Pari": the full test looks at the run.
    c.TabPari->Consecutivi.Valori[2].Stato = 1;
    amb.sistema.PreparaCondizionamenti();
    EXPECT_FALSE(c.TestVeloce);
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(Colonna({2, 4, 7, 8, 10, 13})));
    // Three evens pass the presence values and so do three odds; the run 2 4 6 has length 3 while
    // only 2 is accepted, so the run alone causes the refusal.
    EXPECT_FALSE(amb.gestore.ColonnaAccettata(Colonna({2, 4, 6, 7, 9, 13})));

    // "Pari" refused (5 even), "Dispari" accepted: one line, of "Pari".
    c.TabPari->Consecutivi.Valori[2].Stato = 0;
    amb.gestore.ElencaErrori(Colonna({2, 4, 6, 8, 10, 13}), false);
    ASSERT_EQ(amb.gestore.ListaErrori.size(), 1u);
    EXPECT_EQ(amb.gestore.ListaErrori[0].Tipo, "Pari");
    EXPECT_EQ(amb.gestore.ListaErrori[0].Condizione, "Pari e Dispari");
}

TEST(PariDispari, RecordEStampa) {
    TAmbienteLink amb;
    T_PariDispari c(&amb.gestore);
    Accetta(*c.TabPari, {1, 10});
    c.TabDispari->Consecutivi.Valori[4].Stato = 1;
    c.Abilitata = false;
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return c.Salva(f); });
    // 138 bytes in all: 2 and then twice 68.
    EXPECT_EQ(d.size(), 1 + 1 + 2 * (4 * 10 + 28));
    T_PariDispari letta(&amb.gestore);
    // Salva writes a leading byte that Carica does not read, hence the mid(1) before loading.
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return letta.Carica(f); }));
    EXPECT_FALSE(letta.Abilitata);
    // Saving the loaded copy must give the same bytes, which also covers the fields not compared
    // one by one.
    EXPECT_EQ(ScriviInMemoria([&](TFileBinario& f) { return letta.Salva(f); }), d);
    // A record cut three bytes short must make Carica report failure.
    EXPECT_FALSE(LeggiDaMemoria(d.mid(1).chopped(3), [&](TFileBinario& f) { return letta.Carica(f); }));

    TPaginePdf pdf(testsupport::NuovaCartella() + "/pd.pdf");
    TmmPrinter st(pdf);
    // The record was saved disabled, so the copy is switched on and prepared before it prints.
    letta.Abilitata = true;
    letta.ImpostaNomeEsteso(QString());
    letta.Prepara();
    double y = 10;
    letta.Stampa(y, st);
    // Stampa takes y by reference and moves it down past what it has printed.
    EXPECT_GT(y, 10);
    EXPECT_EQ(letta.TabPari->Max, 10);
    EXPECT_EQ(letta.TabDispari->Max, 10);
}

TEST(PariDispari, StatisticheSuArchivioEColonne) {
    TAmbienteLink amb;
    // Even numbers: 4 (run 2), 6 (6), 0 (0), 4 (run 2)
    TArchivioDiProva a({{2, 4, 7, 8, 10, 13}, {2, 4, 6, 8, 10, 12}, {1, 3, 5, 7, 9, 11}, {2, 4, 7, 8, 10, 13}});
    // Neither this object nor the archive is passed to the condition; the analysis finds both
    // through shared state, so they must stay alive while it runs.
    TProgressoDiProva progresso;
    // Differs on purpose from the six numbers of a draw: the analysis has to count over 6, as the
    // maximum below shows, and then put 8 back.
    amb.stato.Lunghezza(8);
    T_PariDispari c(&amb.gestore);
    c.AnalizzaArchivio();
    EXPECT_EQ(NumeriPerColonna, 8);
    EXPECT_EQ(c.StatPari->MassimoValore, 6);
    EXPECT_EQ(c.StatPari->TotaleEventi, 4);
    EXPECT_EQ(c.StatPari->Frequenza(4), 2);
    EXPECT_EQ(c.StatPari->Frequenza(6), 1);
    // Value 6 came in the second draw and two draws followed. The longest wait for 4 is also 2,
    // the draws between the first and the last.
    EXPECT_EQ(c.StatPari->Ritardo(6), 2);
    EXPECT_EQ(c.StatPari->RitardoMassimo(4), 2);
    EXPECT_EQ(c.StatDispari->Frequenza(6), 1);
    EXPECT_EQ(c.StatDispari->Frequenza(2), 2);
    // Switches the accumulator from counts to runs. The odd runs are 1, 0, 6, 1, so value 1 occurs
    // twice.
    c.StatDispari->SelezionaSerie(false);
    EXPECT_EQ(c.StatDispari->Frequenza(1), 2);

    // Cancelled at index 0: only the first draw counted.
    progresso.annullaDopo = 0;
    c.AnalizzaArchivio();
    EXPECT_TRUE(AnalisiAnnullata);
    // One event and not five: the second analysis starts from zero.
    EXPECT_EQ(c.StatPari->TotaleEventi, 1);
    // The length is put back after a cancelled analysis too.
    EXPECT_EQ(NumeriPerColonna, 8);

    T_GestoreListaColonne lista;
    lista.AggiungiColonna(Colonna({2, 4, 6, 8, 10, 12, 14, 16}));
    lista.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 6, 7, 8}));
    amb.sistema.lista = &lista;
    c.AnalizzaColonne();
    // The accepted columns have accumulators of their own. The first column has 8 evens and no
    // odds, the second 4 and 4, counted at the length of 8 still in force.
    EXPECT_EQ(c.StatPariAccettati->MassimoValore, 8);
    EXPECT_EQ(c.StatPariAccettati->Frequenza(8), 1);
    EXPECT_EQ(c.StatPariAccettati->Frequenza(4), 1);
    EXPECT_EQ(c.StatDispariAccettati->Frequenza(0), 1);
    // The list is a local destroyed before amb, so the pointer is cleared while the list still
    // exists.
    amb.sistema.lista = nullptr;
}
