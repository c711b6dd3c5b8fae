// The bounds that the sums, repetitions and delays-and-IC editors compute
// over the forecast, in closed form (no enumeration of the columns).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

class TCombinazione;

// The smallest and largest sum of the chosen numbers at the checked positions
// over the columns of L numbers from the forecast. The minimum is 0 unless
// every position is checked (then the L - n smallest chosen numbers, n the
// forecast numbers not chosen); the maximum is exact, by dynamic programming
// over the sorted forecast. Both 0 when the forecast holds fewer than L numbers.
struct TLimitiSomma {
    int Minimo = 0;
    int Massimo = 0;
};
TLimitiSomma LimitiSomma(const TCombinazione& Pronostico, const TCombinazione& Scelti,
                         const std::array<bool, 8>& Posizioni, int L);

// The smallest and largest summed repetitions over the columns of L numbers
// of the forecast, against the archive's draws at the distances (1 the last
// draw; one beyond the archive matches nothing). A number's weight is the
// count of those draws holding it: the L smallest and the L largest weights
// add up to the bounds. Fewer than L numbers: no column, 1000000 and 0.
void IntervalloRipetizioni(const TCombinazione& Pronostico, const std::vector<int32_t>& Distanze, int L,
                           int& Minimo, int& Massimo);

// The smallest and largest sums of L of the forecast numbers' values
// (valori indexed by number, 1 to 90); all of them when there are fewer.
void LimitiValori(const TCombinazione& Pronostico, const double* valori, int L, double& Minimo, double& Massimo);
