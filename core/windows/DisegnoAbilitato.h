// The painted controls draw only while the program's one paint switch,
// DisegnoGraficiAbilitato, is set; this is another name for it.
#pragma once
#include "core/Globali.h"

inline bool& DisegnoAbilitato = DisegnoGraficiAbilitato;
