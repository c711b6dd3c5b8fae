/*
 * Clears the statistics before the conditions are prepared and the active ones refreshed.
 */
#include "system/TContestoSviluppo.h"

#include "conditions/T_GestoreCondizionamenti.h"

void TContestoSviluppo::PreparaCondizionamenti(T_GestoreCondizionamenti& gestore) {
    gestore.AzzeraStatistiche();
    gestore.Prepara();
    gestore.AggiornaAttive();
}
