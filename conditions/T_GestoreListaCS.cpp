/*
 * Lists the scores of a special-combinations list by passing over its nodes and handing each item
 * itself as the object.
 */
#include "conditions/T_GestoreListaCS.h"

#include "conditions/T_CombinazioneSpeciale.h"

void T_GestoreListaCS::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                                      T_Cond_Common*) {
    for (TNodoCondizione* n = Lista->Testa; n; n = n->Successivo) {
        T_Cond_Common& c = *n->Condizione;
        const auto* s = dynamic_cast<const T_CombinazioneSpeciale*>(&c);
        // With TUTTE and 5 combinations the item is listed 5 times, with no combinations not at
        // all.
        const size_t volte = s && s->NomeElemento == QLatin1String("TUTTE") ? s->Combinazioni.size() : 1;
        for (size_t k = 0; k < volte; ++k) c.ElencaPunteggi(esame, modoLink, gruppo, lettera, &c);
    }
}
