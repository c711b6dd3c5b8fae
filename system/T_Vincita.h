// One outcome of the guarantee computation: how many columns of the system hit
// L, L - 1, L - 2 and L - 3 numbers of a drawn combination, and how often that
// outcome occurs among the combinations compared.
#pragma once
#include <array>
#include <cstdint>

using T_ElencoVincite = std::array<int32_t, 8>;  // [k - 1]: columns with exactly k numbers right

struct T_Vincita {
    T_ElencoVincite TipoVincita{};
    // While computing, the combinations that gave this outcome; afterwards
    // that count over the combinations compared.
    double Perc = 0;
};
