// The binder: resolves every name of a parsed module (locals, globals, the
// script's functions, the host's constants and functions, the library, in that
// order, so that the script's own declarations shadow the host's), checks the
// argument counts of every call and lays out the slots of each frame.
#pragma once
#include "platform/script/ParserScript.h"
#include "platform/script/TProgrammaScript.h"

bool CompilaModulo(TModuloScript&& modulo, TSintassiScript sintassi, std::vector<TFunzioneHost> host,
                   const std::vector<TCostanteHost>& costanti, std::shared_ptr<const TProgrammaScript>& programma,
                   TErroreScript& errore);
