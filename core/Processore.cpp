/*
 * Tells which processor instructions the program may use: those the processor has, up to a ceiling
 * set in BRIVASTO_PROCESSORE. Each query keeps its processor test in a static and passes it to Ha,
 * which applies the ceiling. TettoInUso reads the variable once, at its first call, so a later
 * change has no effect on the queries.
 */
#include "core/Processore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace processore {
namespace {

// Relies on Tetto being ordered Semplice, Avx2, Avx512: under the avx2 ceiling Avx2() can be true
// while Avx512Vl() is false.
bool Ha(Tetto minimo, bool processore) { return processore && TettoInUso() >= minimo; }

}  // namespace

std::optional<Tetto> TettoDa(const std::string& valore) {
    std::string v = valore;
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (v.empty() || v == "avx512") return Tetto::Avx512;
    if (v == "avx2") return Tetto::Avx2;
    if (v == "semplice") return Tetto::Semplice;
    return std::nullopt;
}

// The variable's text as typed, letter case kept; empty when it is unset, unknown or sets no
// limit.
std::string TettoImpostato() {
    const char* v = std::getenv("BRIVASTO_PROCESSORE");
    const std::optional<Tetto> t = v ? TettoDa(v) : std::nullopt;
    return t && *t != Tetto::Avx512 ? std::string(v) : std::string();
}

Tetto TettoInUso() {
    static const Tetto tetto = [] {
        const char* v = std::getenv("BRIVASTO_PROCESSORE");
        if (!v) return Tetto::Avx512;
        if (const auto t = TettoDa(v)) return *t;
        std::fprintf(stderr, "BRIVASTO_PROCESSORE=%s: not avx512, avx2 or semplice; no ceiling set.\n", v);
        return Tetto::Avx512;
    }();
    return tetto;
}

// Tied to the Avx2 level, so "semplice" turns popcnt off as well.
bool Popcnt() {
    static const bool si = __builtin_cpu_supports("popcnt");
    return Ha(Tetto::Avx2, si);
}
bool Avx2() {
    static const bool si = __builtin_cpu_supports("avx2");
    return Ha(Tetto::Avx2, si);
}
bool Avx2Bmi2() {
    static const bool si =
            __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    return Ha(Tetto::Avx2, si);
}
// Does not test avx512bw: code with byte or word instructions cannot rely on this answer.
bool Avx512Vl() {
    static const bool si = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
                           __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    return Ha(Tetto::Avx512, si);
}
bool Avx512Vbmi() {
    static const bool si = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("popcnt");
    return Ha(Tetto::Avx512, si);
}
// Tests neither avx512vl nor avx512bw, so a true answer does not imply the two queries above.
bool Avx512Popcnt() {
    static const bool si = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq") &&
                           __builtin_cpu_supports("popcnt");
    return Ha(Tetto::Avx512, si);
}

}  // namespace processore
