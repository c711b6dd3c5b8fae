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

void RegistraFunzioniScript(TScript& script) {
    if (servizi_) servizi_->AddInterfaceMethods(script);
}
