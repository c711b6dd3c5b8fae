// A boxed integer, so that integers can stand in sorted object lists.
#pragma once
#include <cstdint>

class TInteger {
public:
    int32_t Valore = 0;
};
