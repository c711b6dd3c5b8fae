/*
 * Gives access to the current picchetti and system columns, and passes the preparation and testing
 * of conditions on to their managers.
 */
#include "ui/TSistemaPicchettoCorrente.h"

#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Globali.h"
#include "core/TGestorePicchetti.h"
#include "system/T_Sistema.h"

const TGestorePicchetti& TSistemaPicchettoCorrente::PicchettiSistema() const { return *GestorePicchetti; }
T_GestoreListaColonne& TSistemaPicchettoCorrente::ColonneSistema() { return *SistemaCorrente->Colonne; }

void TSistemaPicchettoCorrente::PreparaCondizionamenti() {
    SistemaCorrente->PerCondizionamenti().PreparaCondizionamenti();
}

bool TSistemaPicchettoCorrente::ColonnaAccettata(const T_Colonna& colonna) {
    // The manager is consulted only if the system uses conditioning and a manager exists;
    // otherwise the column passes.
    if (!SistemaCorrente->Elaborazione.UsaCondizionamenti || !GestoreCondizionamenti) return true;
    return GestoreCondizionamenti->ColonnaAccettata(colonna);
}
