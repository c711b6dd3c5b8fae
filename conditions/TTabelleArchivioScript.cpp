/*
 * Creates a TEngine for a scripted condition and publishes it through the global EngineArchivio,
 * which this object clears again on destruction. Crea looks for the first active scripted
 * condition and hands it to CreaPer.
 */
#include "conditions/TTabelleArchivioScript.h"

#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_Personalizzata.h"
#include "core/Globali.h"
#include "core/TEngine.h"

TTabelleArchivioScript::TTabelleArchivioScript() = default;

TTabelleArchivioScript::~TTabelleArchivioScript() {
    // Clears the global before the member is destroyed, so it never dangles, and only if it still
    // points to this object's tables.
    if (tabelle_ && EngineArchivio == tabelle_.get()) EngineArchivio = nullptr;
}

void TTabelleArchivioScript::Crea(const T_GestoreCondizionamenti_Common* gestore) {
    if (tabelle_ || EngineArchivio || !gestore || !ArchivioEstrazioni) return;
    for (int i = 1; i <= gestore->NumeroCondizioni; ++i) {
        const T_Cond_Common* c = gestore->Condizione(i);
        if (c && c->Tipo == T_Personalizzata::Codice && c->Attiva) {
            CreaPer(*c);
            return;
        }
    }
}

void TTabelleArchivioScript::CreaPer(const T_Cond_Common& condizione) {
    // The checks are repeated because CreaPer can be called directly; unlike Crea, it does not
    // require Attiva.
    if (tabelle_ || EngineArchivio || !ArchivioEstrazioni || condizione.Tipo != T_Personalizzata::Codice) return;
    tabelle_ = std::make_unique<TEngine>();
    EngineArchivio = tabelle_.get();
}
