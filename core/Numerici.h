// Numeric helpers shared by the whole program: rounding, factorials and
// combinations, powers, the memory load and the fixed conversions of numbers
// to text. Free functions without state.
#pragma once
#include <QString>
#include <cstdint>

int32_t Massimo(int32_t a, int32_t b);

// Nearest integer, an exact half to the even neighbour (the FPU's default
// rounding). Defined for |x| below 2^31.
int32_t ArrotondaGrande(double x);
// Two decimals, halves to even in the second decimal.
double Arrotonda2Decimali(double x);

double Fattoriale(int32_t n);  // 1 for n <= 0
// Combinations of n things k at a time; 1 for k <= 0, 0 for k > n >= 0.
// Computed step by step (each partial result is itself a binomial), so it is
// exact whenever the result fits in 64 bits.
int64_t CoefficienteBinomiale(int32_t n, int32_t k);
double Potenza(double base, double esponente);  // base > 0

// Percentage 0..100 of physical memory in use (MemTotal less MemAvailable of
// /proc/meminfo); 0 when it cannot be read.
int32_t CaricoMemoria();

// Amount in euro: thousands separators, exactly two decimals, in the user's
// number format (QLocale()).
QString FormattaImporto(double x);
// A count on screen or in a print: thousands separators in the user's number
// format (622.614.630 in Italian).
QString FormattaIntero(int64_t n);
// Any other number a player reads on screen: `decimali` decimals, thousands
// separators, in the user's number format (1.234,57 in Italian). The one road
// for decimals in windows.
QString FormattaDecimale(double x, int32_t decimali);
// A percentage on screen: FormattaDecimale then " %" (39,66 %).
QString FormattaPercentuale(double percento, int32_t decimali = 2);
// At most `decimali` decimals, trailing zeros and the decimal point dropped, no
// thousands separators, in the user's number format ("0.#": 88,4 and 12 in
// Italian); "-0" shows as "0".
QString FormattaDecimaleBreve(double x, int32_t decimali);
// Fixed point, 8 decimals, "." as point, trailing zeros and point removed:
// 2.5 -> "2.5", 3 -> "3".
QString TestoReale(double x);
// |x| <= 1e-7: "0" when mostraZero, else empty. Otherwise x with `decimali`
// decimals, blanks on the left up to `larghezza`, trailing zeros and point
// removed (the blanks stay).
void TestoRealeDecimali(int32_t larghezza, int32_t decimali, bool mostraZero, QString& testo, double x);
// A duration as a time of day, "hh:mm:ss" (no time zone, whatever the locale).
QString TestoDurata(int64_t millisecondi);
QString NumeroConZeri(int32_t n, int32_t cifre);
QString NumeroConSpazi(int32_t n, int32_t larghezza);
QString StringaSpazi(int32_t n);
