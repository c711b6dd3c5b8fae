/*
 * Checks counters of frequency, current delay, longest delay and run length for two series of
 * values fed by the same events. Inizializza sets the range, AggiungiEvento counts one value in
 * each series, and SelezionaSerie decides which series the queries read. Small cases are worked
 * out by hand, and a long random one is compared with a direct version of the rule. The last case
 * starts the counters near 2^31 to show that they go on past it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "core/T_FrequenzeRitardi.h"

TEST(FrequenzeRitardi, TreEventiConRitardi) {
    T_FrequenzeRitardi fr;
    fr.Inizializza(5);
    fr.AggiungiEvento(2, 0, true);
    fr.AggiungiEvento(2, 0, true);
    fr.AggiungiEvento(3, 1, true);
    struct Caso { int valore, frequenza, ripetizioni, ritardo, massimo; };
    // The first series is 2, 2, 3. Value 2 has been absent for one event, while 3 came after an
    // absence of two, which becomes its longest delay. Value 5 did not come: its delay of 3 is
    // still open and so does not count as the longest.
    const Caso casi[] = {{2, 2, 2, 1, 0}, {3, 1, 1, 0, 2}, {5, 0, 0, 3, 0}, {0, 0, 0, 3, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        EXPECT_EQ(fr.Frequenza(c.valore), c.frequenza);
        EXPECT_EQ(fr.Ripetizioni(c.valore), c.ripetizioni);
        EXPECT_EQ(fr.Ritardo(c.valore), c.ritardo);
        EXPECT_EQ(fr.RitardoMassimo(c.valore), c.massimo);
    }
    EXPECT_EQ(fr.TotaleEventi, 3);
    // The second series: 0 came twice, then 1.
    fr.SelezionaSerie(false);
    EXPECT_EQ(fr.Frequenza(0), 2);
    EXPECT_EQ(fr.Ritardo(0), 1);
    EXPECT_EQ(fr.Frequenza(1), 1);
    EXPECT_EQ(fr.Frequenza(2), 0);
}

// Whatever changed the counters, a second Inizializza of the same size clears them.
TEST(FrequenzeRitardi, InizializzaDopoOgniModificaAzzera) {
    // Each entry changes the counters in a different way: an event without delays, one with them,
    // one past the range, a direct setting and a copy from another object. A clearing step skipped
    // after one of them would leave old counts behind.
    const std::function<void(T_FrequenzeRitardi&)> modifiche[] = {
        [](T_FrequenzeRitardi& f) { f.AggiungiEvento(2, 1, false); },
        [](T_FrequenzeRitardi& f) { f.AggiungiEvento(2, 1, true); },
        [](T_FrequenzeRitardi& f) { f.AggiungiEvento(7, 1, false); },
        [](T_FrequenzeRitardi& f) { f.ImpostaElemento(true, 3, {4, 5, 6, 1}, 0); },
        [](T_FrequenzeRitardi& f) {
            T_FrequenzeRitardi o;
            o.Inizializza(5);
            o.AggiungiEvento(4, 4, true);
            CopiaFrequenzeRitardi(f, o);
        },
    };
    for (size_t k = 0; k < std::size(modifiche); ++k) {
        SCOPED_TRACE(k);
        T_FrequenzeRitardi fr;
        fr.Inizializza(5);
        // A second call with no event in between must also leave zeros.
        fr.Inizializza(5);
        // Zeros before any event, the values past the last refused.
        EXPECT_EQ(fr.NumeroValori(), 6);
        EXPECT_EQ(fr.ElementoSerie(false, 5).RitardoAttuale, 0);
        EXPECT_THROW(fr.Frequenza(6), std::out_of_range);
        EXPECT_EQ(Clona(fr)->NumeroValori(), 6);
        modifiche[k](fr);
        fr.Inizializza(5);
        EXPECT_EQ(fr.TotaleEventi, 0);
        EXPECT_EQ(fr.NumeroValori(), 6);
        // -1 means that no value came before, so the next event starts a new run.
        EXPECT_EQ(fr.UltimoPrimo, -1);
        for (bool prima : {true, false})
            for (int v = 0; v <= 5; ++v) {
                const TElemRFRM e = fr.ElementoSerie(prima, v);
                EXPECT_EQ(e.Frequenza + e.RitardoAttuale + e.RitardoMassimo + e.Ripetizioni, 0) << v;
            }
        fr.Inizializza(2);
        EXPECT_EQ(fr.NumeroValori(), 3);
    }
}

TEST(FrequenzeRitardi, AssenzaChiusaDiventaRitardoMassimo) {
    T_FrequenzeRitardi fr;
    fr.Inizializza(5);
    for (int i = 0; i < 7; ++i) fr.AggiungiEvento(1, 0, true);
    EXPECT_EQ(fr.Ritardo(4), 7);
    // An absence counts towards the longest delay only when the value comes again. The event below
    // closes it: the 7 moves to the maximum and the current delay returns to 0.
    EXPECT_EQ(fr.RitardoMassimo(4), 0);
    fr.AggiungiEvento(4, 0, true);
    EXPECT_EQ(fr.RitardoMassimo(4), 7);
    EXPECT_EQ(fr.Ritardo(4), 0);
    // The run of 1 ended with the event of 4, but its length stays readable until 1 comes again.
    EXPECT_EQ(fr.Ripetizioni(1), 7);
}

TEST(FrequenzeRitardi, ValoreOltreIlMassimoFaCrescereEntrambeLeSerie) {
    T_FrequenzeRitardi fr;
    fr.Inizializza(5);
    fr.AggiungiEvento(1, 0, true);
    // 9 is past the 5 given at the start, so the range grows to 0 to 9 instead of the event being
    // refused. Queries do not extend it: they throw outside the range.
    fr.AggiungiEvento(9, 0, true);
    EXPECT_EQ(fr.MassimoValore, 9);
    EXPECT_EQ(fr.NumeroValori(), 10);
    EXPECT_EQ(fr.Frequenza(9), 1);
    EXPECT_EQ(fr.Ritardo(9), 0);
    EXPECT_EQ(fr.Ritardo(7), 1);  // new values start at zero, then age with the event
    EXPECT_THROW(fr.Frequenza(10), std::out_of_range);
    EXPECT_THROW(fr.Frequenza(-1), std::out_of_range);
}

TEST(FrequenzeRitardi, SenzaRitardiEIndiceDiConvenienza) {
    T_FrequenzeRitardi fr;
    fr.Inizializza(3);
    // With delays switched off, the frequencies still grow but both delays stay at zero, even for
    // values that did not come.
    for (int i = 0; i < 4; ++i) fr.AggiungiEvento(i % 2, 3, false);
    for (int v = 0; v <= 3; ++v) {
        EXPECT_EQ(fr.Ritardo(v), 0);
        EXPECT_EQ(fr.RitardoMassimo(v), 0);
    }
    EXPECT_EQ(fr.IndiceConvenienza(2), 0.0);

    // Frequency 2 and current delay 3 after 12 events.
    T_FrequenzeRitardi g;
    g.Inizializza(2);
    // Value 1 comes at the seventh and ninth events, and three more events follow.
    const int serie[] = {0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0};
    for (int v : serie) g.AggiungiEvento(v, 0, true);
    EXPECT_EQ(g.Frequenza(1), 2);
    EXPECT_EQ(g.Ritardo(1), 3);
    // The result agrees with delay times frequency over events: 3 * 2 / 12 = 0.5.
    EXPECT_DOUBLE_EQ(g.IndiceConvenienza(1), 0.5);
}

TEST(FrequenzeRitardi, ClonaCopiaContatoriNonUltimiValori) {
    T_FrequenzeRitardi fr;
    fr.Inizializza(4);
    fr.AggiungiEvento(4, 2, true);
    fr.AggiungiEvento(3, 2, true);
    fr.SelezionaSerie(false);
    auto copia = Clona(fr);
    EXPECT_EQ(copia->MassimoValore, 4);
    EXPECT_EQ(copia->TotaleEventi, 2);
    // The last value is not copied, so a run does not continue from the source into the clone. The
    // selected series is not copied either: the source reads the second, the clone the first.
    EXPECT_EQ(copia->UltimoPrimo, -1);
    EXPECT_TRUE(copia->SeriePrima);
    EXPECT_EQ(copia->Frequenza(4), 1);
    EXPECT_EQ(copia->RitardoMassimo(4), 0);
    EXPECT_EQ(copia->Ritardo(4), 1);
    copia->SelezionaSerie(false);
    EXPECT_EQ(copia->Ripetizioni(2), 2);

    T_FrequenzeRitardi piccola;
    piccola.Inizializza(1);
    // The target takes the size of the source, so it need not be large enough beforehand.
    CopiaFrequenzeRitardi(piccola, fr);
    EXPECT_EQ(piccola.MassimoValore, 4);
    EXPECT_EQ(piccola.Frequenza(3), 1);
}

// The counters against the plain rule (every other value ages at each event
// with delays), over random events, growth and a mix of both kinds of event.
TEST(FrequenzeRitardi, ComeLaRegolaDiretta) {
    struct Riferimento {
        std::vector<TElemRFRM> serie[2];
        int ultimo[2] = {-1, -1};
        void Evento(const int valori[2], bool ritardi) {
            for (int s = 0; s < 2; ++s) {
                // Both series grow together, and before the counting starts: growing moves the
                // elements, so it would invalidate the references taken in the second loop.
                if (size_t(valori[s]) >= serie[s].size()) {
                    serie[0].resize(size_t(valori[s]) + 1);
                    serie[1].resize(size_t(valori[s]) + 1);
                }
            }
            for (int s = 0; s < 2; ++s) {
                TElemRFRM& e = serie[s][size_t(valori[s])];
                e.Frequenza++;
                // The run goes on only if the same value came last; the initial -1 equals no
                // value, so the first event gives 1.
                e.Ripetizioni = valori[s] == ultimo[s] ? e.Ripetizioni + 1 : 1;
                if (ritardi) {
                    for (TElemRFRM& a : serie[s])
                        if (&a != &e) a.RitardoAttuale++;
                    // The maximum must be taken before the delay is cleared, or the absence just
                    // closed would be lost.
                    e.RitardoMassimo = std::max(e.RitardoMassimo, e.RitardoAttuale);
                    e.RitardoAttuale = 0;
                }
                ultimo[s] = valori[s];
            }
        }
    };
    // The seed is fixed and the sequence of mt19937 is set by the standard, so each run sees the
    // same events.
    std::mt19937 gen(11);
    T_FrequenzeRitardi fr;
    fr.Inizializza(4);
    Riferimento rif;
    // Five places for the values 0 to 4, matching Inizializza(4).
    rif.serie[0].resize(5);
    rif.serie[1].resize(5);
    for (int i = 0; i < 3000; ++i) {
        // The first 1000 events keep the first series within 0 to 4, the later ones reach 39 and
        // make it grow with counters already filled. The second series goes up to 6 and can force
        // growth earlier.
        const int limite = i < 1000 ? 5 : 40;
        const int valori[2] = {int(gen() % limite), int(gen() % 7)};
        // About one event in five leaves the delays alone, so both kinds are mixed in one history.
        const bool ritardi = gen() % 5 != 0;
        fr.AggiungiEvento(valori[0], valori[1], ritardi);
        rif.Evento(valori, ritardi);
        // Comparing each counter after each event would be slow. 2999 is not a multiple of 97, so
        // the last state is asked for by itself.
        if (i % 97 == 0 || i == 2999) {
            ASSERT_EQ(size_t(fr.NumeroValori()), rif.serie[0].size());
            for (int s = 0; s < 2; ++s)
                for (int v = 0; v < fr.NumeroValori(); ++v) {
                    const TElemRFRM a = fr.ElementoSerie(s == 0, v), b = rif.serie[s][size_t(v)];
                    ASSERT_EQ(a.Frequenza, b.Frequenza) << i << " " << s << " " << v;
                    ASSERT_EQ(a.Ripetizioni, b.Ripetizioni) << i << " " << s << " " << v;
                    ASSERT_EQ(a.RitardoAttuale, b.RitardoAttuale) << i << " " << s << " " << v;
                    ASSERT_EQ(a.RitardoMassimo, b.RitardoMassimo) << i << " " << s << " " << v;
                }
        }
    }
    // A copy answers the same and then goes on counting on its own.
    auto copia = Clona(fr);
    for (int v = 0; v < fr.NumeroValori(); ++v) ASSERT_EQ(copia->Ritardo(v), fr.Ritardo(v));
    copia->AggiungiEvento(0, 0, true);
    // The extra event ages value 1 in the copy only; the source still has its old delay.
    EXPECT_EQ(copia->Ritardo(1), fr.Ritardo(1) + 1);
    EXPECT_EQ(copia->Ritardo(0), 0);
}

// Developments of seven and eight numbers pass 2^31 columns: no counter wraps.
TEST(T_FrequenzeRitardi, CountsPast2To31) {
    // This is 2147483646, so the four events below end at 2^31 + 2, past the largest signed 32-bit
    // number.
    constexpr int64_t vicino = (int64_t(1) << 31) - 2;
    T_FrequenzeRitardi f;
    f.Inizializza(6);
    // The last argument sets the number of events, so the totals start near the limit together
    // with the counters.
    f.ImpostaElemento(true, 5, TElemRFRM{0, vicino, vicino, 1}, vicino);
    f.ImpostaElemento(true, 3, TElemRFRM{vicino, vicino, 0, 0}, vicino);
    for (int i = 0; i < 4; ++i) f.AggiungiEvento(5, 0, true);
    EXPECT_EQ(f.TotaleEventi, vicino + 4);
    EXPECT_EQ(f.Frequenza(5), vicino + 4);
    // Setting an element does not set the last value, so the run starts again at 1 and reaches 4
    // instead of continuing from the stored 1.
    EXPECT_EQ(f.Ripetizioni(5), 4);
    EXPECT_EQ(f.Ritardo(3), vicino + 4);
    f.AggiungiEvento(3, 0, true);
    // The stored maximum was lower than the absence now closed, so it is replaced by it.
    EXPECT_EQ(f.RitardoMassimo(3), vicino + 4);
    EXPECT_EQ(f.Ritardo(5), 1);
    EXPECT_GT(f.IndiceConvenienza(5), 0.0);
}
