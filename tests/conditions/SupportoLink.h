// A manager with the link manager and the superlinks in place of the bare
// counters, and conditions whose table uses a link letter or a Tra group.
#pragma once
#include <initializer_list>
#include <memory>

#include "SupportoCondizioni.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_Link_Common.h"
#include "conditions/T_PresenzaDistanza.h"
#include "support/StatoGlobale.h"

inline void Accetta(T_Punteggio_Common& t, std::initializer_list<int> valori) {
    for (int v : valori) t.Presenza.Valori[size_t(v)].Stato = 1;
}

struct TAmbienteLink {
    testsupport::StatoGlobale stato{6};  // put back last
    TSistemaDiProva sistema;
    T_GestoreCondizionamenti gestore;
    T_Link_Common link;
    T_GestoreSuperlink_Common superlink{&link, &gestore};
    T_GestoreCondizionamenti* precedente = GestoreCondizionamenti;

    TAmbienteLink() {
        gestore.Link = &link;
        gestore.Sistema = &sistema;
        sistema.gestore = &gestore;
        link.Inizializza(&gestore);
        gestore.ImpostaNumeroCondizioni(26);
        GestoreCondizionamenti = &gestore;
    }
    ~TAmbienteLink() {
        GestoreCondizionamenti = precedente;
    }
};

// Distance 1; presence values 0..5 accepted, value v in recovery on the letter
// at the level.
inline std::unique_ptr<T_PresenzaDistanza> ConRecupero(T_GestoreCondizionamenti& g, QChar lettera, int valore,
                                                       int livello) {
    auto c = std::make_unique<T_PresenzaDistanza>(&g);
    c->Distanza = 1;
    T_Punteggio_Common& t = *c->TabDistanza;
    Accetta(t, {0, 1, 2, 3, 4, 5});
    t.Presenza.Lettera = lettera;
    t.Presenza.Valori[size_t(valore)] = {2, uint8_t(livello)};
    return c;
}
