/*
 * Holds one replaceable warning function in a function-local static and forwards texts to it when
 * set.
 */
#include "core/AvvisoUtente.h"

#include <utility>

namespace {
TFunzioneAvviso& Funzione() {
    static TFunzioneAvviso f;
    return f;
}
}  // namespace

void ImpostaAvvisoUtente(TFunzioneAvviso funzione) { Funzione() = std::move(funzione); }

void AvvisaUtente(const QString& testo) {
    if (Funzione()) Funzione()(testo);
}
