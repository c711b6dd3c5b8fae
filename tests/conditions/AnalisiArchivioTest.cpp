/*
 * Checks the walk that ScandisciArchivio makes over the draws archive, and the distance statistics
 * that T_PresenzaDistanza builds from the archive and from the system's columns. The scan tests
 * pass a lambda that counts or records the draws, while a progress object counts the calls made on
 * it and can ask to cancel. Much of the state is global (ArchivioEstrazioni, NumeriPerColonna,
 * AnalisiAnnullata), so a test sets it up before the scan and then checks what the scan left
 * there.
 */
#include <gtest/gtest.h>

#include "SupportoArchivio.h"
#include "SupportoCondizioni.h"
#include "conditions/AnalisiArchivio.h"
#include "conditions/T_PresenzaDistanza.h"
#include "core/T_GestoreListaColonne.h"
#include "support/StatoGlobale.h"

namespace {
// 250 draws: index i holds 1 3 5 ... (distance 2 everywhere) when i % 3 == 0,
// else 1 2 10 20 30 40 (no distance 2).
std::unique_ptr<TArchivioDiProva> ArchivioLungo() {
    // The empty list is spelled with its full type because make_unique cannot deduce one from bare
    // braces; the draws are appended afterwards.
    auto a = std::make_unique<TArchivioDiProva>(std::initializer_list<std::initializer_list<int>>{});
    for (int i = 0; i < 250; ++i) {
        TEstrazione d(TEstrazione::SenzaData{});
        d.Comb = i % 3 == 0 ? Colonna({1, 3, 5, 7, 9, 11}) : Colonna({1, 2, 10, 20, 30, 40});
        a->archivio.Estrazioni.push_back(d);
    }
    return a;
}
}  // namespace

TEST(AnalisiArchivio, ScansioneDiTuttoLArchivio) {
    auto a = ArchivioLungo();
    TProgressoDiProva progresso;
    // Differs from the six numbers the scan works with, so the checks in the lambda and after it
    // show both the switch to 6 and the return to 8.
    const testsupport::StatoGlobale lunghezza(8);
    std::vector<int> indici;
    EXPECT_TRUE(ScandisciArchivio([&](const TEstrazione&, int i) {
        EXPECT_EQ(NumeriPerColonna, 6);
        indici.push_back(i);
    }));
    EXPECT_EQ(NumeriPerColonna, 8);
    EXPECT_EQ(indici.size(), 250u);
    EXPECT_FALSE(AnalisiAnnullata);
    EXPECT_EQ(progresso.mostrato, 1);
    EXPECT_EQ(progresso.chiuso, 1);
    EXPECT_EQ(progresso.massimo, 250);
    EXPECT_EQ(progresso.valore, 250);
    EXPECT_EQ(progresso.domande, 3);  // indexes 0, 100, 200
}

TEST(AnalisiArchivio, AnnullataSoloAgliIndiciMultipliDiCento) {
    struct Caso {
        int annullaDopo, contate;
    };
    // Draws are counted before the question about cancelling, so a stop noticed at index 100 has
    // counted indexes 0 to 100, which is 101 draws, and one noticed at 200 has counted 201.
    const Caso casi[] = {
        {0, 1},     // noticed at index 0, after counting it
        {50, 101},  // noticed at index 100
        {101, 201},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.annullaDopo);
        auto a = ArchivioLungo();
        TProgressoDiProva progresso;
        progresso.annullaDopo = c.annullaDopo;
        const testsupport::StatoGlobale lunghezza(7);
        int contate = 0;
        EXPECT_FALSE(ScandisciArchivio([&](const TEstrazione&, int) { ++contate; }));
        EXPECT_EQ(contate, c.contate);
        EXPECT_TRUE(AnalisiAnnullata);
        EXPECT_EQ(progresso.chiuso, 1);
        // The caller's length must come back after a cancelled scan too, not only after a full
        // one.
        EXPECT_EQ(NumeriPerColonna, 7);
    }
}

TEST(AnalisiArchivio, FiltroCheSaltaGliIndiciDiControllo) {
    auto a = ArchivioLungo();
    TClasseDiEstrazioni& f = a->archivio.ClasseDiEstrazioni;
    f.Tutte = false;
    f.SoloIntervallo = true;
    f.PosizioneIniziale = 1;  // index 0 refused; 100 and 200 accepted
    f.PosizioneFinale = 99;   // ... and now refused too
    TProgressoDiProva progresso;
    progresso.annullaDopo = 0;
    int contate = 0;
    // Positions 1 to 99 pass with both ends included, giving 99 draws. A refused index skips the
    // question as well, so the scan ends true although cancelling was requested from the start.
    EXPECT_TRUE(ScandisciArchivio([&](const TEstrazione&, int) { ++contate; }));
    EXPECT_EQ(contate, 99);
    EXPECT_FALSE(AnalisiAnnullata);
    EXPECT_EQ(progresso.domande, 0);
}

// With nothing to visit the scan still answers true, because false is kept for a cancelled one.
TEST(AnalisiArchivio, ArchivioVuotoOAssente) {
    {
        TArchivioDiProva vuoto({});
        int contate = 0;
        EXPECT_TRUE(ScandisciArchivio([&](const TEstrazione&, int) { ++contate; }));
        EXPECT_EQ(contate, 0);
        EXPECT_EQ(EstrazioneArchivio(0), nullptr);
        EXPECT_EQ(EstrazioneArchivio(-1), nullptr);
    }
    // Saved here and put back below, because the global outlives this block and whatever runs next
    // would find it null.
    TArchivio* prima = ArchivioEstrazioni;
    ArchivioEstrazioni = nullptr;
    int contate = 0;
    EXPECT_TRUE(ScandisciArchivio([&](const TEstrazione&, int) { ++contate; }));
    EXPECT_EQ(contate, 0);
    EXPECT_EQ(EstrazioneArchivio(0), nullptr);
    ArchivioEstrazioni = prima;

    TArchivioDiProva due({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    ASSERT_NE(EstrazioneArchivio(1), nullptr);
    EXPECT_EQ(EstrazioneArchivio(1)->Comb[0], 7);
    // Indexes count from zero, so with two draws 2 is already past the end and gives null.
    EXPECT_EQ(EstrazioneArchivio(2), nullptr);
}

TEST(PresenzaDistanza, StatisticheSuArchivioEColonne) {
    TAmbienteCondizioni amb;
    // Distance 2: (3, 2), (0, 0), (1, 1), (3, 2), (5, 5)
    TArchivioDiProva a({{3, 5, 7, 20, 22, 40},
                        {1, 10, 20, 30, 40, 50},
                        {1, 3, 10, 20, 30, 40},
                        {3, 5, 7, 20, 22, 40},
                        {1, 3, 5, 7, 9, 11}});
    amb.stato.Lunghezza(7);  // the scan looks at six numbers anyway
    T_PresenzaDistanza p(&amb.gestore);
    p.AnalizzaArchivio();
    EXPECT_EQ(NumeriPerColonna, 7);
    const T_FrequenzeRitardi& s = *p.StatDistanza;
    EXPECT_EQ(s.TotaleEventi, 5);
    EXPECT_EQ(s.MassimoValore, 5);
    EXPECT_EQ(s.Frequenza(3), 2);
    EXPECT_EQ(s.Frequenza(0), 1);
    EXPECT_EQ(s.Frequenza(1), 1);
    EXPECT_EQ(s.Frequenza(5), 1);
    EXPECT_EQ(s.Frequenza(2), 0);
    EXPECT_EQ(s.Ritardo(3), 1);  // last seen at the fourth draw
    // A delay is the number of draws after the last one with that value: 0 came out only in the
    // second of five, which leaves 3.
    EXPECT_EQ(s.Ritardo(0), 3);
    // Value 3 came out in the first and fourth draws, with two draws in between.
    EXPECT_EQ(s.RitardoMassimo(3), 2);
    EXPECT_EQ(s.Ritardo(5), 0);
    // Moves the same object from the presence series to the consecutive one, whose values here are
    // 2, 0, 1, 2 and 5. The cast is there because s is a const reference.
    const_cast<T_FrequenzeRitardi&>(s).SelezionaSerie(false);
    EXPECT_EQ(s.Frequenza(2), 2);
    EXPECT_EQ(s.Frequenza(5), 1);

    // Columns of the system, length 7, no delays.
    T_GestoreListaColonne lista;
    // Only steps between neighbouring numbers count. The first column has six steps of 2 and the
    // second has two, while 1 to 7 moves by 1 each time and gives 0, although it contains both 1
    // and 3.
    lista.AggiungiColonna(Colonna({1, 3, 5, 7, 9, 11, 13}));
    lista.AggiungiColonna(Colonna({1, 3, 10, 20, 30, 40, 42}));
    lista.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 6, 7}));
    amb.sistema.lista = &lista;
    p.AnalizzaColonne();
    const T_FrequenzeRitardi& c = *p.StatDistanzaAccettati;
    EXPECT_EQ(c.MassimoValore, 6);
    EXPECT_EQ(c.TotaleEventi, 3);
    EXPECT_EQ(c.Frequenza(6), 1);
    EXPECT_EQ(c.Frequenza(2), 1);
    EXPECT_EQ(c.Frequenza(0), 1);
    EXPECT_EQ(c.Ritardo(0), 0);  // no delays counted
    amb.stato.Lunghezza(6);
    amb.sistema.lista = nullptr;
    // Without a column list the analysis starts the statistics over instead of keeping the three
    // columns counted before.
    p.AnalizzaColonne();
    EXPECT_EQ(p.StatDistanzaAccettati->TotaleEventi, 0);
}
