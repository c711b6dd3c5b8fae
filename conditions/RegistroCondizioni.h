// The condition types by type code: each built type registers the function
// that makes it, and the manager's factory asks here. A code with no type
// makes nothing.
#pragma once
#include <cstdint>
#include <memory>

class T_Cond_Common;
class T_GestoreCondizionamenti_Common;

using TFabbricaCondizione = std::unique_ptr<T_Cond_Common> (*)(T_GestoreCondizionamenti_Common& gestore);

// A null function removes the type. Returns the function registered before.
TFabbricaCondizione RegistraTipoCondizione(uint8_t tipo, TFabbricaCondizione fabbrica);
std::unique_ptr<T_Cond_Common> CreaTipoCondizione(uint8_t tipo, T_GestoreCondizionamenti_Common& gestore);
