/*
 * Resets, saves and restores the per-column link counters by walking the list of touched entries
 * instead of the whole table. Eventi is left out of all three, so it goes on adding up across
 * columns and trials.
 */
#include "conditions/T_ContatoriLink.h"

#include "conditions/T_GestoreCondizionamenti_Common.h"

void T_ContatoriLink::AzzeraContatori() {
    // Errori of a letter grows only together with one of its level counters.
    for (int i = 0; i < numeroToccati_; ++i) {
        // Letter and level share one number: letter 2, level 10 is 2 * 256 + 10 = 522, and 522 >>
        // 8 gives 2, 522 & 0xFF gives 10.
        const uint16_t t = toccati_[i];
        contatori_[t >> 8][t & 0xFF] = 0;
        Errori[t >> 8] = 0;
    }
    numeroToccati_ = 0;
    if (Gestore && Gestore->ElencaTutto) AzzeraLivelliUsati();
}

void T_ContatoriLink::SalvaContatori() {
    for (int i = 0; i < numeroToccati_; ++i) {
        const uint16_t t = toccati_[i];
        salvatiIndici_[i] = t;
        salvatiValori_[i] = contatori_[t >> 8][t & 0xFF];
    }
    numeroSalvati_ = numeroToccati_;
    erroriSalvati_ = Errori;
}

void T_ContatoriLink::RipristinaContatori() {
    // The current entries are zeroed first, because a level touched only during the trial is not
    // in the saved list and would keep its count.
    for (int i = 0; i < numeroToccati_; ++i) {
        const uint16_t t = toccati_[i];
        contatori_[t >> 8][t & 0xFF] = 0;
    }
    for (int i = 0; i < numeroSalvati_; ++i) {
        const uint16_t t = salvatiIndici_[i];
        contatori_[t >> 8][t & 0xFF] = salvatiValori_[i];
        toccati_[i] = t;
    }
    numeroToccati_ = numeroSalvati_;
    Errori = erroriSalvati_;
}

void T_ContatoriLink::AzzeraLivelliUsati() {
    for (auto& l : LivelliUsati) l.fill(false);
}

void T_ContatoriLink::ElencaErrori(T_GestoreCondizionamenti_Common&) {}
