/*
 * Keeps one maker of statistics holders and a table of 256 editors indexed by type code. Opening a
 * condition makes a new holder and hands it to the type's editor, while a type with an empty slot
 * goes to the plain registry.
 */
#include "conditions/RegistroGrDati.h"

#include <array>

#include "conditions/RegistroEditor.h"
#include "conditions/T_Cond_Common.h"

namespace {
TCreaGestoreGrDati& Creatore() {
    static TCreaGestoreGrDati crea = nullptr;
    return crea;
}
std::array<TApriEditoreConDati, 256>& Editori() {
    static std::array<TApriEditoreConDati, 256> editori{};
    return editori;
}
}  // namespace

void RegistraGestoreGrDati(TCreaGestoreGrDati crea) { Creatore() = crea; }

std::unique_ptr<TGestoreGrDati_Common> CreaGestoreGrDati() {
    if (const TCreaGestoreGrDati crea = Creatore()) return crea();
    return std::make_unique<TGestoreGrDati_Common>();
}

void RegistraEditorConDati(uint8_t tipo, TApriEditoreConDati apri) { Editori()[tipo] = apri; }

bool EditorConDatiRegistrato(uint8_t tipo) { return Editori()[tipo] != nullptr; }

bool ApriEditorConDati(T_Cond_Common& condizione) {
    const TApriEditoreConDati apri = Editori()[condizione.Tipo];
    if (!apri) return ApriEditorCondizione(condizione);
    // The holder is made only once an editor is found, and its ownership passes with the call.
    apri(condizione, CreaGestoreGrDati());
    return true;
}
