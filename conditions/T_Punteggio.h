// The score table of the manager's unit, with the unit's two table routines.
#pragma once
#include "conditions/T_Punteggio_Common.h"

class T_Punteggio : public T_Punteggio_Common {
public:
    using T_Punteggio_Common::T_Punteggio_Common;

    // Values above the column length up to 105: state 0, level 1 (for the
    // conditions whose values cannot exceed the length).
    void AzzeraValoriOltreColonna();
    // The value pair into the group sums of Punti Tra (condition 26), by the
    // use of the parts as for an enabled table.
    static void AggiungiPuntiTra(T_Punteggio_Common& tabella, int valore, int valoreCons);
};
