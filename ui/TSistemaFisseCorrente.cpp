/*
 * Forwards each call to the system SistemaCorrente points to at that moment, keeping no state of
 * its own.
 */
#include "ui/TSistemaFisseCorrente.h"

#include "core/Globali.h"
#include "system/T_Sistema.h"

bool TSistemaFisseCorrente::SorgenteDaPronostico() const {
    return SistemaCorrente->Sorgente.Provenienza == T_Sorgente::spPronostico;
}
const TCombinazione& TSistemaFisseCorrente::PronosticoFisse() const { return SistemaCorrente->Pronostico; }
// A reference into the system: writes take effect at once, and the modified mark is set separately
// through ImpostaModificato.
TCombinazione& TSistemaFisseCorrente::Fisse() { return SistemaCorrente->Fisse; }
bool TSistemaFisseCorrente::UsaRicalcolo() const { return SistemaCorrente->RicalcoloAttivo(); }
void TSistemaFisseCorrente::Ricalcola() { SistemaCorrente->Ricalcola(); }
void TSistemaFisseCorrente::ImpostaModificato() { SistemaCorrente->Modificato = true; }
