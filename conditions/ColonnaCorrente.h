// The column under test: the caller copies the column here and then asks the
// conditions, which read it and leave it unchanged. One per thread, so that
// each worker of a development tests its own columns with its own conditions.
#pragma once
#include "core/Colonne.h"

extern thread_local constinit T_Colonna ColonnaCorrente;
