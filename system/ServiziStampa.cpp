/*
 * Keeps one borrowed print-service pointer, null until registered, and swaps it on request.
 */
#include "system/ServiziStampa.h"

#include <utility>

namespace {
IServiziStampa* Registrati = nullptr;
}

IServiziStampa* ImpostaServiziStampa(IServiziStampa* servizi) { return std::exchange(Registrati, servizi); }
IServiziStampa* ServiziStampa() { return Registrati; }
