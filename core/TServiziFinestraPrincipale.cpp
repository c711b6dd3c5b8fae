/*
 * Keeps a borrowed pointer to the registered window and answers with one shared do-nothing object
 * while that pointer is null.
 */
#include "core/TServiziFinestraPrincipale.h"

namespace {
TServiziFinestraPrincipale& Sostituto() {
    static TServiziFinestraPrincipale s;
    return s;
}
TServiziFinestraPrincipale* registrata = nullptr;
}  // namespace

TServiziFinestraPrincipale& FinestraPrincipale() { return registrata ? *registrata : Sostituto(); }

void ImpostaFinestraPrincipale(TServiziFinestraPrincipale* finestra) { registrata = finestra; }
