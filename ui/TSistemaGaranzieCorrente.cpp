/*
 * Answers questions about columns, forecast and conditions from the current system, looked up anew
 * at each call.
 */
#include "ui/TSistemaGaranzieCorrente.h"

#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Globali.h"
#include "system/T_Sistema.h"

const T_GestoreListaColonne& TSistemaGaranzieCorrente::ColonneSistema() const { return *SistemaCorrente->Colonne; }
T_GestoreListaColonne& TSistemaGaranzieCorrente::ColonneMatriceSistema() { return *SistemaCorrente->ColonneMatrice; }
// Returned by value, so the caller's changes do not reach the system.
TCombinazione TSistemaGaranzieCorrente::PronosticoSistema() const { return SistemaCorrente->Pronostico; }
bool TSistemaGaranzieCorrente::Ortogonale() const { return SistemaCorrente->Elaborazione.UsaOrtogonale; }

void TSistemaGaranzieCorrente::PreparaCondizionamenti() {
    SistemaCorrente->PerCondizionamenti().PreparaCondizionamenti();
}

bool TSistemaGaranzieCorrente::ColonnaAccettata(const T_Colonna& colonna) {
    // With conditioning switched off or no manager present, every column is accepted without being
    // tested.
    if (!SistemaCorrente->Elaborazione.UsaCondizionamenti || !GestoreCondizionamenti) return true;
    return GestoreCondizionamenti->ColonnaAccettata(colonna);
}
