// The one process-wide pseudo-random generator of the program. A linear
// congruential step on a 32-bit seed, so that a run seeded the same way draws
// the same numbers: the reduction engine seeds it with 1 at every run.
#pragma once
#include <cstdint>

extern uint32_t SemeCasuale;

inline void PassoCasuale() { SemeCasuale = SemeCasuale * 134775813u + 1u; }

// A whole number from 0 to n - 1 (0 when n <= 0): the high half of seed * n.
inline int32_t CasualeSotto(int32_t n) {
    PassoCasuale();
    return n <= 0 ? 0 : int32_t((uint64_t(SemeCasuale) * uint64_t(uint32_t(n))) >> 32);
}

// A whole number from a to b - 1.
inline int32_t CasualeTra(int32_t a, int32_t b) { return a + CasualeSotto(b - a); }

// A real in [0, 1).
inline double CasualeReale() {
    PassoCasuale();
    return double(SemeCasuale) / 4294967296.0;
}

// A fresh seed for a command that draws: the clock's milliseconds, or what
// the source set by the tests answers. Each command seeds once; its later
// rounds continue the sequence.
#include <functional>
uint32_t NuovoSeme();
// An empty function goes back to the clock; returns the previous source.
std::function<uint32_t()> ImpostaSorgenteSeme(std::function<uint32_t()> sorgente);
