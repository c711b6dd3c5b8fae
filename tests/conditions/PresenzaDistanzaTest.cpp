/*
 * Checks the condition that compares neighbouring numbers of a column: it counts the pairs whose
 * difference equals Distanza and finds the longest run of such pairs. The first test drives that
 * calculation directly, the random one compares its bit mask with a simple loop, and the last
 * feeds columns through ColonnaCorrente into the statistics. Between them, a condition is saved,
 * reloaded, copied and placed in the manager, so the link and Tra examinations can find its table.
 */
#include "SupportoCondizioni.h"
#include "conditions/TEsameTraLink.h"
#include "conditions/T_PresenzaDistanza.h"

TEST(PresenzaDistanza, Valori) {
    TAmbienteCondizioni amb;
    struct Caso {
        int distanza, lunghezza;
        T_Colonna colonna;
        int presenze, consecutivi;
    };
    const Caso casi[] = {
        {2, 6, Colonna({3, 5, 7, 20, 22, 40}), 3, 2},
        {1, 6, Colonna({1, 2, 3, 4, 5, 6}), 5, 5},
        {1, 6, Colonna({1, 2, 10, 11, 30, 31}), 3, 1},
        {0, 6, Colonna({1, 2, 3, 4, 5, 6}), 0, 0},
        {1, 7, Colonna({1, 2, 3, 4, 5, 6, 7}), 6, 6},
        {1, 6, Colonna({1, 2, 3, 4, 5, 6, 7}), 5, 5},  // the seventh place is past the length
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.distanza * 10 + c.lunghezza);
        // CalcolaValori gets no length argument; the number of places to compare comes from the
        // shared state, which is why it is set for every case.
        amb.stato.Lunghezza(c.lunghezza);
        T_PresenzaDistanza p(&amb.gestore);
        p.Distanza = c.distanza;
        int32_t pr = -1, cs = -1;
        p.CalcolaValori(c.colonna, pr, cs);
        EXPECT_EQ(pr, c.presenze);
        EXPECT_EQ(cs, c.consecutivi);
    }
}

TEST(PresenzaDistanza, RecordEdEsami) {
    TAmbienteCondizioni amb;
    T_PresenzaDistanza p(&amb.gestore);
    EXPECT_EQ(p.Tipo, 45);
    EXPECT_EQ(p.Nome, "Presenza Distanza");
    EXPECT_EQ(p.TabDistanza->Max, 7);
    EXPECT_EQ(p.TabDistanza->CampoMax, 6);
    p.Distanza = 4;
    p.Abilitata = false;
    p.TabDistanza->Presenza.Valori[1] = {2, 3};
    p.TabDistanza->Presenza.Lettera = u'E';
    p.TabDistanza->Consecutivi.Valori[0] = {1, 0};
    p.TabDistanza->Consecutivi.GruppoTra = 5;
    // The first byte is the type, which whoever calls Carica has already consumed; the loads below
    // therefore start at mid(1) and see a body of 61 bytes.
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return p.Salva(f); });
    ASSERT_EQ(d.size(), 62);
    EXPECT_EQ(uint8_t(d[0]), 45);

    T_PresenzaDistanza l(&amb.gestore);
    EXPECT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return l.Carica(f); }));
    EXPECT_EQ(l.Distanza, 4);
    EXPECT_FALSE(l.Abilitata);
    EXPECT_EQ(l.TabDistanza->Presenza.Valori[1].Livello, 3);
    // A short body leaves the condition as it was.
    T_PresenzaDistanza t(&amb.gestore);
    // Only 40 of the 61 body bytes are given, so the 2 and true checked next are the values t was
    // built with.
    EXPECT_FALSE(LeggiDaMemoria(d.mid(1, 40), [&](TFileBinario& f) { return t.Carica(f); }));
    EXPECT_EQ(t.Distanza, 2);
    EXPECT_TRUE(t.Abilitata);

    // Copies keep their own TestVeloce.
    t.TestVeloce = true;
    t.Assegna(l);
    EXPECT_TRUE(t.TestVeloce);
    EXPECT_EQ(t.Distanza, 4);
    EXPECT_EQ(t.Gestore(), &amb.gestore);

    // Examinations by letter and by Tra group (the condition must be enabled).
    l.Abilitata = true;
    amb.gestore.ImpostaCondizione(21, std::make_unique<T_PresenzaDistanza>(&amb.gestore));
    amb.gestore.Condizione(21)->Assegna(l);
    TEsameTraLink esame;
    esame.Esamina(amb.gestore, true, 0, u'E');
    ASSERT_EQ(esame.Elementi.size(), 1u);
    EXPECT_EQ(esame.Elementi[0].Tipo, "Distanza");
    // The 3 is the recovery level stored with value 1, not the value itself.
    EXPECT_EQ(esame.SommaMassimi, 3);
    EXPECT_TRUE(esame.LivelliUsati[3]);
    esame.Esamina(amb.gestore, true, 0, u'F');
    EXPECT_TRUE(esame.Elementi.empty());
    esame.Esamina(amb.gestore, false, 5, u'A');
    ASSERT_EQ(esame.Elementi.size(), 1u);
    EXPECT_EQ(esame.Elementi[0].Tipo, "Distanza - Consecutività");
    // Group 5 belongs to the consecutive part, whose one accepted value is 0, so both sums are 0.
    EXPECT_EQ(esame.SommaMinimi, 0);
    EXPECT_EQ(esame.SommaMassimi, 0);
}

TEST(PresenzaDistanza, MascheraUgualeAlConteggioCoppiaPerCoppia) {
    // The pair mask against the plain pair-by-pair rule, also for columns out
    // of order, empty places and distances no column reaches.
    uint32_t seme = 12345;
    auto caso = [&] {
        // The fixed seed repeats the same columns on each run.
        seme = seme * 1103515245u + 12345u;
        return (seme >> 16) & 0x7FFF;
    };
    for (int giro = 0; giro < 20000; ++giro) {
        T_Colonna c{};
        for (auto& b : c) b = uint8_t(caso() % 5 == 0 ? 0 : caso() % 256);
        const int lunghezza = 6 + int(caso() % 3);
        // 255 is the widest gap two bytes can have, while 256 and -3 must give an empty mask. Code
        // that cut the distance to a byte would confuse 256 with 0 and -3 with 253.
        const int32_t distanze[] = {int32_t(caso() % 92), 0, 1, 255, 256, -3};
        for (int32_t d : distanze) {
            // Bit k stands for places k and k + 1: column 3 5 7 20 22 40 at distance 2 sets bits
            // 0, 1 and 3, which is 11.
            unsigned atteso = 0;
            for (int k = 0; k + 1 < lunghezza; ++k)
                if (std::abs(int(c[size_t(k)]) - int(c[size_t(k + 1)])) == d) atteso |= 1u << k;
            ASSERT_EQ(T_PresenzaDistanza::MascheraCoppie(c, d, lunghezza), atteso) << "d " << d << " l " << lunghezza;
        }
    }
}

TEST(PresenzaDistanza, AccumulaColonna) {
    TAmbienteCondizioni amb;
    T_PresenzaDistanza p(&amb.gestore);
    p.Distanza = 1;
    p.TabDistanza->Presenza.Valori[0] = {1, 0};
    p.Prepara();
    p.AzzeraStatistiche();
    EXPECT_EQ(p.StatDistanza->MassimoValore, 5);
    // The three columns have 3, 0 and 0 pairs at distance 1. The table accepts just 0, so the
    // first enters the general statistics but not the accepted ones.
    for (const T_Colonna& c : {Colonna({1, 2, 10, 11, 30, 31}), Colonna({1, 5, 10, 20, 40, 60}),
                               Colonna({4, 6, 10, 20, 40, 60})}) {
        ColonnaCorrente = c;
        p.AccumulaColonna();
    }
    EXPECT_EQ(p.StatDistanza->TotaleEventi, 3);
    EXPECT_EQ(p.StatDistanza->Frequenza(0), 2);
    EXPECT_EQ(p.StatDistanza->Frequenza(3), 1);
    EXPECT_EQ(p.StatDistanzaAccettati->TotaleEventi, 2);
    EXPECT_EQ(p.StatDistanzaAccettati->Frequenza(0), 2);
    EXPECT_EQ(p.StatDistanza->Ritardo(3), 0);  // columns count no delays
}
