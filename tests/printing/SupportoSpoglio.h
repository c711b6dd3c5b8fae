// Sets and columns written as lists of numbers, for the check tests.
#pragma once
#include <initializer_list>

#include "core/Colonne.h"
#include "core/TCombinazione.h"

namespace supporto_spoglio {

inline TCombinazione Comb(std::initializer_list<int> n) {
    TCombinazione c(int(n.size()));
    int i = 1;
    for (int x : n) c.Numeri[i++] = int16_t(x);
    return c;
}

inline T_Colonna Colonna(std::initializer_list<int> n) {
    T_Colonna c{};
    size_t i = 0;
    for (int x : n)
        if (i < 8) c[i++] = uint8_t(x);
    return c;
}

}  // namespace supporto_spoglio
