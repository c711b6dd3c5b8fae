// One column as an item of an object list (the column editor, the operations
// between column files).
#pragma once
#include "core/Colonne.h"

class TListCol {
public:
    T_Colonna Col{};
};
