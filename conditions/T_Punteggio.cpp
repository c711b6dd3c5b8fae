/*
 * Resets the table entries that a column's length puts out of reach, and passes a value pair on to
 * the manager's Punti Tra condition.
 */
#include "conditions/T_Punteggio.h"

#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "core/Colonne.h"

void T_Punteggio::AzzeraValoriOltreColonna() {
    for (int v = NumeriPerColonna + 1; v <= 105; ++v) {
        Presenza.Valori[size_t(v)] = TValorePunteggio{0, 1};
        Consecutivi.Valori[size_t(v)] = TValorePunteggio{0, 1};
    }
}

void T_Punteggio::AggiungiPuntiTra(T_Punteggio_Common& tabella, int valore, int valoreCons) {
    T_Cond_Common* puntiTra = tabella.Gestore ? tabella.Gestore->PuntiTra() : nullptr;
    // Without a manager or that condition there is nothing to feed, so the call does nothing.
    if (!puntiTra) return;
    if (tabella.UsoTraPresenza()) puntiTra->AggiungiPunti(tabella.Presenza.GruppoTra, valore);
    if (tabella.UsoTraConsecutivi()) puntiTra->AggiungiPunti(tabella.Consecutivi.GruppoTra, valoreCons);
}
