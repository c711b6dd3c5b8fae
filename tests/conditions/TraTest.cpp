/*
 * Checks how the parts of a condition add their scores to numbered Tra groups, and how the
 * conditions built on those groups count, save and load. Conditions are put into a gestore and
 * prepared before a column is run, because preparation clears the tables of groups that no part
 * uses. Each part then adds its score to the counter of its own group. The record tests write to
 * memory and read back without the first byte, since Carica starts after it.
 */
#include <gtest/gtest.h>

#include "SupportoLink.h"
#include "conditions/TEsameTraLink.h"
#include "conditions/T_GemelliTra_Common.h"
#include "conditions/T_PuntiTra_Common.h"

namespace {
// A distance-1 condition whose parts belong to the given Tra groups.
std::unique_ptr<T_PresenzaDistanza> ConGruppi(T_GestoreCondizionamenti& g, int presenza, int consecutivi) {
    auto c = std::make_unique<T_PresenzaDistanza>(&g);
    c->Distanza = 1;
    Accetta(*c->TabDistanza, {0, 1, 2, 3, 4, 5});
    // State 1 on runs 0 to 5, like the presence values accepted above, keeps the condition itself
    // from rejecting a six-number column.
    for (int v = 0; v <= 5; ++v) c->TabDistanza->Consecutivi.Valori[size_t(v)].Stato = 1;
    c->TabDistanza->Presenza.GruppoTra = int16_t(presenza);
    c->TabDistanza->Consecutivi.GruppoTra = int16_t(consecutivi);
    return c;
}

void UnIntervallo(T_PunteggioInt_Common& t, double minimo, double massimo) {
    t.Intervalli[0] = {minimo, massimo, 1, 0};
    t.NumeroIntervalli = 1;
}
}  // namespace

TEST(PuntiTra, SommeDeiGruppiNelTestDellaColonna) {
    TAmbienteLink amb;
    amb.gestore.ImpostaCondizione(1, ConGruppi(amb.gestore, 3, 3));
    // A part in group 0 adds to no sum, so this condition contributes just its run, to group 7.
    amb.gestore.ImpostaCondizione(2, ConGruppi(amb.gestore, 0, 7));
    auto pt = std::make_unique<T_PuntiTra_Common>(&amb.gestore);
    UnIntervallo(*pt->Tabelle[3], 0, 100);
    UnIntervallo(*pt->Tabelle[4], 0, 100);  // no table in group 4: cleared
    pt->Tabelle[6]->Lettera = u'C';         // an empty table cleared too
    T_PuntiTra_Common* p = pt.get();
    amb.gestore.ImpostaCondizione(26, std::move(pt));
    amb.sistema.PreparaCondizionamenti();
    EXPECT_TRUE(p->Attiva);
    EXPECT_EQ(p->GruppoMassimo, 3);
    EXPECT_EQ(p->Tabelle[4]->NumeroIntervalli, 0);
    EXPECT_EQ(p->Tabelle[3]->NumeroIntervalli, 1);
    EXPECT_EQ(p->Tabelle[6]->Lettera, u'A');
    // The conditions' extended names are refreshed by the preparation.
    amb.gestore.Condizione(2)->NomeEsteso.clear();
    amb.sistema.PreparaCondizionamenti();
    EXPECT_EQ(amb.gestore.Condizione(2)->NomeEsteso, QStringLiteral("Distanza 1"));
    // 1 2 3 10 11 30: presence 3, run 2.
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(Colonna({1, 2, 3, 10, 11, 30})));
    // Condition 1 puts both parts in group 3: pairs 1-2, 2-3 and 10-11 give presence 3, and 1-2-3
    // gives run 2, so 5. Group 7 is counted too, although it lies above GruppoMassimo.
    EXPECT_EQ(p->Contatori[3], 3 + 2);
    EXPECT_EQ(p->Contatori[7], 2);
    EXPECT_EQ(p->Contatori[0], 0);
    // Reset before each column.
    EXPECT_TRUE(amb.gestore.ColonnaAccettata(Colonna({1, 3, 5, 7, 9, 11})));
    // No two numbers are 1 apart here, so the 5 of the previous column would still show if the
    // counters were not cleared.
    EXPECT_EQ(p->Contatori[3], 0);
    p->AggiungiPunti(31, 5);  // outside the groups: ignored
    p->AggiungiPunti(0, 5);
    EXPECT_EQ(p->Contatori[0], 0);
}

TEST(PuntiTra, RecordECopia) {
    TAmbienteLink amb;
    T_PuntiTra_Common p(&amb.gestore);
    UnIntervallo(*p.Tabelle[2], 1, 4);
    UnIntervallo(*p.Tabelle[5], 2, 8);
    bool ok = false;
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return p.Salva(f); }, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(p.GruppoMassimo, 5);
    // Tables 1 to 5 are written, up to the highest in use and including the empty 1, 3 and 4: 6 +
    // 5 * 691 = 3461 bytes.
    EXPECT_EQ(d.size(), 1 + 1 + 4 + 5 * 691);
    T_PuntiTra_Common letto(&amb.gestore);
    // Table 9 lies beyond the five in the record, so loading has to clear it or its old interval
    // would survive.
    UnIntervallo(*letto.Tabelle[9], 0, 1);
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return letto.Carica(f); }));
    EXPECT_EQ(letto.Tabelle[9]->NumeroIntervalli, 0);
    EXPECT_EQ(letto.Tabelle[5]->Intervalli[0].Massimo, 8);
    EXPECT_EQ(ScriviInMemoria([&](TFileBinario& f) { return letto.Salva(f); }), d);

    // A highest group outside 0..30 is refused before any table is read.
    for (int32_t g : {31, -1}) {
        QByteArray e = d.mid(1);
        qToLittleEndian<int32_t>(g, e.data() + 1);
        EXPECT_FALSE(LeggiDaMemoria(e, [&](TFileBinario& f) { return letto.Carica(f); }));
    }

    T_PuntiTra_Common copia(&amb.gestore);
    copia.Assegna(p);
    // Tables are reached through pointers, so Assegna has to copy their contents; sharing them
    // would turn the 4 in p into 40.
    copia.Tabelle[2]->Intervalli[0].Massimo = 40;
    EXPECT_EQ(p.Tabelle[2]->Intervalli[0].Massimo, 4);
}

TEST(PuntiTra, EsameTraDiUnGruppo) {
    TAmbienteLink amb;
    amb.gestore.ImpostaCondizione(1, ConGruppi(amb.gestore, 3, 0));
    amb.gestore.ImpostaCondizione(2, ConGruppi(amb.gestore, 3, 3));
    amb.gestore.Condizione(1)->Prepara();
    amb.gestore.Condizione(2)->Prepara();
    TEsameTraLink esame;
    esame.Esamina(amb.gestore, false, 3, u'A');
    // Group 3 gets one part of condition 1 and both parts of condition 2. Each accepts 0 to 5, so
    // the three sum to between 0 and 15.
    EXPECT_EQ(esame.Elementi.size(), 3u);
    EXPECT_EQ(esame.SommaMinimi, 0);
    EXPECT_EQ(esame.SommaMassimi, 15);
}

TEST(GemelliTra, AttivitaERecord) {
    TAmbienteLink amb;
    T_GemelliTra_Common g(&amb.gestore);
    EXPECT_EQ(g.GruppoTra, 1);
    EXPECT_EQ(g.TabGemelli->Caption, "Gemelli");
    Accetta(*g.TabGemelli, {0, 1});
    EXPECT_FALSE(g.Prepara());  // no value chosen
    g.PunteggioScelto = 2;
    g.GruppoTra = 3;
    EXPECT_TRUE(g.Prepara());
    amb.gestore.ContaTra(3, 2);
    amb.gestore.ContaTra(3, 2);
    amb.gestore.ContaTra(3, 1);
    // Counts the scores in group 3 that equal PunteggioScelto: 2, 2 and 1 against 2 give 2.
    EXPECT_EQ(g.Gemelli(), 2);

    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return g.Salva(f); });
    EXPECT_EQ(d.size(), 1 + 1 + 4 + 4 + 424);
    T_GemelliTra_Common letto(&amb.gestore);
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return letto.Carica(f); }));
    EXPECT_EQ(letto.GruppoTra, 3);
    EXPECT_EQ(letto.PunteggioScelto, 2);
    struct Caso {
        int32_t gruppo, punteggio;
    };
    for (const Caso c : {Caso{0, 2}, Caso{31, 2}, Caso{3, -2}, Caso{3, 100}}) {
        SCOPED_TRACE(c.gruppo * 1000 + c.punteggio);
        QByteArray e = d.mid(1);
        qToLittleEndian<int32_t>(c.gruppo, e.data() + 1);
        qToLittleEndian<int32_t>(c.punteggio, e.data() + 5);
        EXPECT_FALSE(LeggiDaMemoria(e, [&](TFileBinario& f) { return letto.Carica(f); }));
        // With group 0 or 31 in the record, finding 3 here shows that a refused load leaves the
        // held group untouched.
        EXPECT_EQ(letto.GruppoTra, 3);
    }
}
