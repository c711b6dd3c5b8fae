// Sets and columns written as lists of numbers, for the check tests.
#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/Colonne.h"
#include "core/TCombinazione.h"

namespace supporto_spoglio {

inline TCombinazione Comb(std::initializer_list<int> n) {
    TCombinazione c(int(n.size()));
    int i = 1;
    for (int x : n) c.Numeri[i++] = int16_t(x);
    return c;
}

inline T_Colonna Colonna(std::initializer_list<int> n) {
    T_Colonna c{};
    size_t i = 0;
    for (int x : n)
        if (i < 8) c[i++] = uint8_t(x);
    return c;
}

// A draw typed in the boxes of a check window: the six boxes and the Jolly's.
struct TEstrazioneScritta {
    const char* Nome;
    const char* Sei[6];
    const char* Jolly;
    bool Rifiutata;  // a real Jolly among the six
};

// Every kind of typed draw the check windows take: whole, with an empty
// place ("0", "*" or 99) anywhere, with an empty Jolly box ("0", "*" or 99),
// and a real Jolly among the six, which is refused.
inline const std::vector<TEstrazioneScritta>& EstrazioniScritte() {
    static const std::vector<TEstrazioneScritta> v = {
            {"whole", {"1", "2", "3", "4", "5", "6"}, "9", false},
            {"whole, Jolly *", {"1", "2", "3", "4", "5", "6"}, "*", false},
            {"the sixth box 0, Jolly 0", {"1", "2", "3", "4", "5", "0"}, "0", false},
            {"the sixth box 0, Jolly 6", {"1", "2", "3", "4", "5", "0"}, "6", false},
            {"the sixth box *, Jolly *", {"1", "2", "3", "4", "5", "*"}, "*", false},
            {"the first box 0, Jolly 9", {"0", "2", "3", "4", "5", "6"}, "9", false},
            {"two empty boxes, Jolly 0", {"1", "0", "3", "*", "5", "6"}, "0", false},
            {"the sixth box 99, Jolly 99", {"1", "2", "3", "4", "5", "99"}, "99", false},
            {"the sixth box 0, Jolly 99", {"1", "2", "3", "4", "5", "0"}, "99", false},
            {"the sixth box 99, Jolly *", {"1", "2", "3", "4", "5", "99"}, "*", false},
            {"the Jolly among the six", {"1", "2", "3", "4", "5", "6"}, "6", true},
            {"an empty box, the Jolly among the others", {"1", "2", "0", "4", "5", "6"}, "4", true},
    };
    return v;
}

// The number a box holds: 0 for an empty one ("0", "*" or 99).
inline int NumeroScritto(const char* t) {
    const int n = std::strcmp(t, "*") == 0 ? 0 : std::atoi(t);
    return n == 99 ? 0 : n;
}

// Whole columns (six numbers or more) by category against a typed draw,
// counted one by one: 0 to 6 numbers drawn, 7 for five and the Jolly.
inline std::array<int64_t, 8> CategorieColonneIntere(const std::vector<T_Colonna>& colonne,
                                                     const TEstrazioneScritta& e) {
    std::array<int64_t, 8> conta{};
    const int jolly = NumeroScritto(e.Jolly);
    for (const T_Colonna& c : colonne) {
        int numeri = 0, presi = 0;
        bool conJolly = false;
        for (uint8_t x : c) {
            if (x == 0) continue;
            ++numeri;
            for (const char* s : e.Sei) presi += NumeroScritto(s) != 0 && NumeroScritto(s) == x;
            conJolly = conJolly || (jolly != 0 && x == jolly);
        }
        if (numeri >= 6) ++conta[size_t(presi == 5 && conJolly ? 7 : presi)];
    }
    return conta;
}

}  // namespace supporto_spoglio
