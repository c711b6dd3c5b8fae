/*
 * Keeps one borrowed pointer; registering returns the earlier one, so a caller can restore it.
 */
#include "core/ServiziMetodi.h"

namespace {
TServiziMetodi* servizi_ = nullptr;
}

TServiziMetodi* ImpostaServiziMetodi(TServiziMetodi* servizi) {
    TServiziMetodi* prima = servizi_;
    servizi_ = servizi;
    return prima;
}

TServiziMetodi* ServiziMetodi() { return servizi_; }
