/*
 * Checks a condition made of other conditions: extended names, preparation, search by type, the
 * saved record and the destruction of its items. TGruppoDiProva is the concrete group, and its
 * Lista owns what is added to it. The record test saves a group to memory, loads it into a second
 * one and compares the bytes saved again.
 */
#include <gtest/gtest.h>

#include "SupportoLink.h"
#include "conditions/T_CondizionatoreMultiplo_Common.h"

namespace {
class TGruppoDiProva : public T_CondizionatoreMultiplo_Common {
public:
    // CreaLista is called here because a virtual call from the base constructor would not reach
    // this override.
    explicit TGruppoDiProva(T_GestoreCondizionamenti_Common* g) : T_CondizionatoreMultiplo_Common(g) { CreaLista(); }
    void CreaLista() override {
        Tipo = 21;
        Nome = QStringLiteral("Gruppo Presenze Distanze");
    }
    ~TGruppoDiProva() override { ++distrutti; }
    static inline int distrutti = 0;
};

std::unique_ptr<T_PresenzaDistanza> Distanza(T_GestoreCondizionamenti& g, int d, bool attiva) {
    auto c = std::make_unique<T_PresenzaDistanza>(&g);
    c->Distanza = d;
    if (attiva) Accetta(*c->TabDistanza, {0, 1});
    return c;
}
}  // namespace

TEST(CondizionatoreMultiplo, NomiPreparazioneETipi) {
    TAmbienteLink amb;
    TGruppoDiProva g(&amb.gestore);
    EXPECT_FALSE(g.Semplice());
    EXPECT_FALSE(g.Prepara());  // empty: never active
    g.Lista->Aggiungi(Distanza(amb.gestore, 2, false));
    g.Lista->Aggiungi(Distanza(amb.gestore, 3, true));
    g.ImpostaNomeEsteso(QString());
    EXPECT_EQ(g.NomeEsteso, "Gruppo Presenze Distanze");
    EXPECT_EQ(g.Lista->Nodo(2)->Condizione->NomeEsteso, "Gruppo Presenze Distanze\\Distanza 3 [002]");
    EXPECT_EQ(g.Lista->Nodo(1)->Condizione->NomeEsteso, "Gruppo Presenze Distanze\\Distanza 2 [001]");

    EXPECT_TRUE(g.Prepara());
    g.Abilitata = false;
    EXPECT_FALSE(g.Prepara());
    EXPECT_FALSE(g.Lista->Nodo(2)->Condizione->Attiva);    // prepared as disabled
    EXPECT_TRUE(g.Lista->Nodo(2)->Condizione->Abilitata);  // its own flag restored

    EXPECT_EQ(g.ContaTipo(45), 2);
    EXPECT_EQ(g.ContaTipo(2), 0);
    TNodoCondizione* n = g.Lista->Nodo(2);
    // The search starts at n itself and moves n forward: node 2 already has type 45, while looking
    // for type 2 runs off the end and leaves null.
    T_CondizionatoreMultiplo_Common::CercaTipo(45, n);
    EXPECT_EQ(n, g.Lista->Nodo(2));  // stays on a node of the type
    T_CondizionatoreMultiplo_Common::CercaTipo(2, n);
    EXPECT_EQ(n, nullptr);
}

TEST(CondizionatoreMultiplo, RecordEDistruzione) {
    TAmbienteLink amb;
    // The counter is shared by all the groups, and those of other tests may already have raised
    // it.
    TGruppoDiProva::distrutti = 0;
    {
        TGruppoDiProva vuoto(&amb.gestore);
        const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return vuoto.Salva(f); });
        // Type 21 (0x15), the enabled flag, then the byte 100 (0x64) that closes the list.
        EXPECT_EQ(d, QByteArray("\x15\x01\x64", 3));
    }
    EXPECT_EQ(TGruppoDiProva::distrutti, 1);
    {
        // A group inside a group goes with it.
        TGruppoDiProva esterno(&amb.gestore);
        esterno.Lista->Aggiungi(std::make_unique<TGruppoDiProva>(&amb.gestore));
    }
    // The 1 from before plus the outer group and the inner one it owns.
    EXPECT_EQ(TGruppoDiProva::distrutti, 3);
    TGruppoDiProva g(&amb.gestore);
    g.Lista->Aggiungi(Distanza(amb.gestore, 4, true));
    g.Abilitata = false;
    const QByteArray d = ScriviInMemoria([&](TFileBinario& f) { return g.Salva(f); });
    // The three bytes of an empty group plus one distance record of 62.
    EXPECT_EQ(d.size(), 3 + 62);
    TGruppoDiProva letto(&amb.gestore);
    // The first byte is the type, which Carica expects to have been read already, so the data
    // starts from the second.
    ASSERT_TRUE(LeggiDaMemoria(d.mid(1), [&](TFileBinario& f) { return letto.Carica(f); }));
    EXPECT_FALSE(letto.Abilitata);
    ASSERT_EQ(letto.Lista->Conteggio, 1);
    EXPECT_EQ(static_cast<T_PresenzaDistanza&>(*letto.Lista->Nodo(1)->Condizione).Distanza, 4);
    EXPECT_EQ(ScriviInMemoria([&](TFileBinario& f) { return letto.Salva(f); }), d);
}
