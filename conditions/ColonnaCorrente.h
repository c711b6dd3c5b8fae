// The column under test: the caller copies the column here and then asks the
// conditions, which read it and leave it unchanged.
#pragma once
#include "core/Colonne.h"

extern T_Colonna ColonnaCorrente;
