// The 8-byte column handed out by the enumerators and held by the reduction
// engine: one number 1..90 per byte in ascending order, 0 in the free places.
#pragma once
#include <array>
#include <cstdint>

using TColonna8 = std::array<uint8_t, 8>;
