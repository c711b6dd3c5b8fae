// The numbers that share one delay value (the delay-by-position statistics
// group the 90 numbers by equal delay). Owns its set by value.
#pragma once
#include <cstdint>

#include "core/TCombinazione.h"

class TNumeriRit {
public:
    TCombinazione Numeri;
    int32_t Ritardo = 0;
};
