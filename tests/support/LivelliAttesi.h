// The level each vector road must run under each BRIVASTO_PROCESSORE
// ceiling, from tables written out here and the processor's own features read
// here, never from the program's own choice: what the tests and the levels
// printer hold the program to.
#pragma once
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

namespace livelli_attesi {

enum class Tetto { Nessuno, Avx2, Semplice };

// The ceiling a value of the variable names, any case; nothing for a value
// that names none.
inline std::optional<Tetto> TettoDa(std::string v) {
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (v.empty() || v == "avx512") return Tetto::Nessuno;
    if (v == "avx2") return Tetto::Avx2;
    if (v == "semplice") return Tetto::Semplice;
    return std::nullopt;
}

// The ceiling of this run's environment (none for a value that names none,
// as the program takes it).
inline Tetto TettoDellAmbiente() {
    const char* v = std::getenv("BRIVASTO_PROCESSORE");
    return v ? TettoDa(v).value_or(Tetto::Nessuno) : Tetto::Nessuno;
}

inline const char* NomeTetto(Tetto t) {
    return t == Tetto::Nessuno ? "no ceiling" : t == Tetto::Avx2 ? "avx2" : "semplice";
}

// What a level needs of the processor.
enum class Richiede {
    Niente,
    Popcnt,        // the hardware popcount
    Avx2,          // AVX2
    Avx2Bmi2,      // AVX2 with BMI2 and the hardware popcount
    Avx512Vl,      // AVX-512 F and VL with BMI2 and the hardware popcount
    Avx512Vbmi,    // AVX-512 F, BW and VBMI with the hardware popcount
    Avx512Vpopcnt  // AVX-512 F with the vector popcount and the hardware popcount
};

// As the processor reports it, whatever the ceiling.
inline bool ProcessoreHa(Richiede r) {
    const bool popcnt = __builtin_cpu_supports("popcnt"), bmi2 = __builtin_cpu_supports("bmi2");
    const bool f = __builtin_cpu_supports("avx512f");
    switch (r) {
        case Richiede::Niente: return true;
        case Richiede::Popcnt: return popcnt;
        case Richiede::Avx2: return __builtin_cpu_supports("avx2");
        case Richiede::Avx2Bmi2: return __builtin_cpu_supports("avx2") && bmi2 && popcnt;
        case Richiede::Avx512Vl: return f && __builtin_cpu_supports("avx512vl") && bmi2 && popcnt;
        case Richiede::Avx512Vbmi:
            return f && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") && popcnt;
        case Richiede::Avx512Vpopcnt: return f && __builtin_cpu_supports("avx512vpopcntdq") && popcnt;
    }
    return false;
}

// {ceiling, what the processor has} -> the level run. A road's rows of one
// ceiling go from its highest level down; the level run is the first whose
// need the processor meets, among those at most the level asked.
struct TRiga {
    Tetto Sotto;
    Richiede Serve;
    int Livello;
    const char* Nome;
};

// The historical count: 2 the vector popcount, 1 the hardware popcount, 0 the
// plain loop (TConteggioStorico::Livello).
inline constexpr TRiga Storico[] = {
        {Tetto::Nessuno, Richiede::Avx512Vpopcnt, 2, "VectorPopcount"},
        {Tetto::Nessuno, Richiede::Popcnt, 1, "HardwarePopcount"},
        {Tetto::Nessuno, Richiede::Niente, 0, "PlainLoop"},
        {Tetto::Avx2, Richiede::Popcnt, 1, "HardwarePopcount"},
        {Tetto::Avx2, Richiede::Niente, 0, "PlainLoop"},
        {Tetto::Semplice, Richiede::Niente, 0, "PlainLoop"},
};

// "Spoglio": the columns taken at once.
inline constexpr TRiga Spoglio[] = {
        {Tetto::Nessuno, Richiede::Avx512Vbmi, 8, "8 at a time"},
        {Tetto::Nessuno, Richiede::Avx2, 4, "4 at a time"},
        {Tetto::Nessuno, Richiede::Niente, 1, "1 at a time"},
        {Tetto::Avx2, Richiede::Avx2, 4, "4 at a time"},
        {Tetto::Avx2, Richiede::Niente, 1, "1 at a time"},
        {Tetto::Semplice, Richiede::Niente, 1, "1 at a time"},
};

// The development by number, the last place by masks: 2 the 512-bit walk, 1
// the 256-bit one, 0 the plain one.
inline constexpr TRiga PerNumero[] = {
        {Tetto::Nessuno, Richiede::Avx512Vl, 2, "512-bit"},
        {Tetto::Nessuno, Richiede::Avx2Bmi2, 1, "256-bit"},
        {Tetto::Nessuno, Richiede::Niente, 0, "plain"},
        {Tetto::Avx2, Richiede::Avx2Bmi2, 1, "256-bit"},
        {Tetto::Avx2, Richiede::Niente, 0, "plain"},
        {Tetto::Semplice, Richiede::Niente, 0, "plain"},
};

// The level a road of `tabella` runs under `tetto` on this processor, asked
// at most `chiesto`.
template <size_t N>
const TRiga& Atteso(const TRiga (&tabella)[N], Tetto tetto, int chiesto) {
    for (const TRiga& r : tabella)
        if (r.Sotto == tetto && r.Livello <= chiesto && ProcessoreHa(r.Serve)) return r;
    std::abort();  // every ceiling ends with a level that needs nothing
}
template <size_t N>
const TRiga& Atteso(const TRiga (&tabella)[N], int chiesto) {
    return Atteso(tabella, TettoDellAmbiente(), chiesto);
}

// A level's name in `tabella`.
template <size_t N>
const char* Nome(const TRiga (&tabella)[N], int livello) {
    for (const TRiga& r : tabella)
        if (r.Livello == livello) return r.Nome;
    return "?";
}

}  // namespace livelli_attesi
