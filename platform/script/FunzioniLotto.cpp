/*
 * Pure arithmetic on numbers reduced to 1..90 by Fuori90, which the other functions go through
 * before splitting off tens and units.
 */
#include "platform/script/FunzioniLotto.h"

int Fuori90(int64_t x) {
    // Negating as unsigned keeps the lowest int64_t from overflowing.
    const uint64_t v = x < 0 ? 0 - static_cast<uint64_t>(x) : static_cast<uint64_t>(x);
    const int r = static_cast<int>(v % 90);
    return r == 0 ? 90 : r;
}

int Cadenza(int64_t x) { return Fuori90(x) % 10; }
int DecinaNaturale(int64_t x) { return (Fuori90(x) - 1) / 10 + 1; }
int DecinaCabalistica(int64_t x) { const int v = Fuori90(x); return v == 90 ? 0 : v / 10; }
bool Gemello(int64_t x) { const int v = Fuori90(x); return v % 11 == 0 && v < 90; }

int Vertibile(int64_t x) {
    const int v = Fuori90(x), d1 = v / 10, d2 = v % 10;
    // 11 gives 19 and 19 gives 11, while 12 gives 21.
    if (d1 == d2) return Fuori90(d1 * 10 + 9);
    if (d2 == 9) return Fuori90(d1 * 11);
    return Fuori90(d2 * 10 + d1);
}

int Vertibile2(int64_t x) {
    const int v = Fuori90(x), d1 = v / 10, d2 = v % 10;
    int s = d2 * 10 + d1;
    // Here 11 gives 10 and 19 gives 91 - 10 = 81.
    if (d1 == d2) s -= 1;
    else if (d2 == 9) s -= 10;
    return Fuori90(s);
}

int Figura(int64_t x) {
    const int v = Fuori90(x), f = v / 10 + v % 10;
    return f > 9 ? f - 9 : f;
}

int Diametrale(int64_t x) { const int v = Fuori90(x); return v > 45 ? v - 45 : v + 45; }
// Shifts x itself, unreduced: 12 gives 17.
int64_t DiametraleInDecina(int64_t x) { return Cadenza(x) > 4 ? x - 5 : x + 5; }
