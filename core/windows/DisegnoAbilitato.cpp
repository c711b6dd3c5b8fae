/*
 * Defines one flag at namespace scope, true from program start.
 */
#include "core/windows/DisegnoAbilitato.h"

bool DisegnoAbilitato = true;
