// Older name of the painting switch, kept for the windows that still use it:
// the same flag as DisegnoGraficiAbilitato.
#pragma once
#include "core/Globali.h"

inline bool& DisegnoAbilitato = DisegnoGraficiAbilitato;
