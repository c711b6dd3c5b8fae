/*
 * A table of 256 function slots, one for each uint8_t type code, holds the editors; registering
 * replaces a slot and opening calls it with the condition.
 */
#include "conditions/RegistroEditor.h"

#include <array>

#include "conditions/T_Cond_Common.h"

namespace {
std::array<TApriEditore, 256>& Editori() {
    // Built with null slots on the first call, so a registration made during static initialisation
    // finds it ready.
    static std::array<TApriEditore, 256> editori{};
    return editori;
}
}  // namespace

TApriEditore RegistraEditorCondizione(uint8_t tipo, TApriEditore apri) {
    const TApriEditore prima = Editori()[tipo];
    Editori()[tipo] = apri;
    return prima;
}

bool EditorCondizioneRegistrato(uint8_t tipo) { return Editori()[tipo] != nullptr; }

bool ApriEditorCondizione(T_Cond_Common& condizione) {
    const TApriEditore apri = Editori()[condizione.Tipo];
    if (!apri) return false;
    apri(condizione);
    return true;
}
