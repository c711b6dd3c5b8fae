// The vector instructions the program may use: what the processor has, held
// to the ceiling set by BRIVASTO_PROCESSORE so that the program and its tests
// run as on a lesser processor ("avx2": no AVX-512; "semplice": plain code,
// without AVX2 or the hardware popcount). Every choice of a vector path asks
// here, never the processor directly.
#pragma once
#include <optional>
#include <string>

namespace processore {

enum class Tetto { Semplice = 0, Avx2 = 1, Avx512 = 2 };

// The ceiling a value of BRIVASTO_PROCESSORE names ("avx512", "avx2",
// "semplice", any case); an empty value is no ceiling; nothing for any other.
std::optional<Tetto> TettoDa(const std::string& valore);
// The ceiling in use: the environment's, read once (an unknown value is told
// on the standard error and sets none).
Tetto TettoInUso();
// The variable's value when it sets a ceiling, else "".
std::string TettoImpostato();

// What the processor has and the ceiling allows.
bool Popcnt();         // the hardware popcount
bool Avx2();           // AVX2
bool Avx2Bmi2();       // AVX2 with BMI2 and popcount
bool Avx512Vl();       // AVX-512 F and VL with BMI2 and popcount
bool Avx512Vbmi();     // AVX-512 F, BW and VBMI with popcount
bool Avx512Popcnt();   // AVX-512 F with the vector popcount (VPOPCNTDQ)

}  // namespace processore
