// Counting wins of columns and plays against a draw. TVincite holds eight
// 64-bit counts: index 0..6 the sestine holding that many of the six drawn
// numbers, index 7 five drawn numbers and the Jolly (never also in 5). Every
// operation adds to the counts it is given.
//
// Sestine are counted in closed form: a set of n numbers holding h of the six
// drawn numbers has C(h,k) C(n-h,6-k) sestine with k of them, and C(h,5) with
// five and the Jolly when it holds the Jolly. An integral play of 90 numbers
// therefore costs one mask count.
#pragma once
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>

#include "core/Colonne.h"
#include "core/TCombinazione.h"

class T_GestoreListaColonne;
class TPronosticoSuperStar;

using TVincite = std::array<int64_t, 8>;

inline constexpr int Categoria5Piu1 = 7;

// C(n, k), 0 outside 0 <= k <= n; exact up to C(100, 50) only below 2^63, which
// the callers never reach (at most C(100, 6)).
int64_t Binomiale(int n, int k);

// A set of numbers 1..127 as two 64-bit words; 0 and values above 127 are no number.
struct TMaschera128 {
    uint64_t Basso = 0, Alto = 0;
    void Aggiungi(int n) {
        if (n <= 0 || n > 127) return;
        if (n < 64)
            Basso |= uint64_t(1) << n;
        else
            Alto |= uint64_t(1) << (n - 64);
    }
    bool Contiene(int n) const {
        if (n <= 0 || n > 127) return false;
        return n < 64 ? (Basso >> n & 1) : (Alto >> (n - 64) & 1);
    }
    int Conta() const { return std::popcount(Basso) + std::popcount(Alto); }
    int Comuni(const TMaschera128& b) const {
        return std::popcount(Basso & b.Basso) + std::popcount(Alto & b.Alto);
    }
    static TMaschera128 Da(const TCombinazione& c, int primo = 1, int ultimo = -1);
};

// Adds the sestine of a set of n distinct numbers holding h drawn numbers (and
// the Jolly when jolly is true); with jolly false index 7 stays untouched.
void AggiungiSestine(int n, int h, bool jolly, TVincite& Vincite);

// Col: 6, 7 or 8 numbers, or an integral play of more, distinct. Draw: the six
// drawn numbers in places 1..6 and the Jolly in place 7 (its count is not read
// nor changed).
void ContaVinciteColonna(const TCombinazione& Col, const TCombinazione& DrawWithJolly, TVincite& Vincite);
// The sestine of Comb by drawn numbers matched, without the Jolly rule (places 1..6 of Draw).
void ContaVinciteIntegrale(const TCombinazione& Comb, const TCombinazione& Draw, TVincite& Vincite);
// A base-and-variant play: every choice of NumBasi numbers of Basi with 6 - NumBasi
// of Varianti. Nothing is counted when the two together hold at most 2 drawn
// numbers. Shared numbers make a combination of fewer than six numbers, which
// is classified as it stands.
void ContaVinciteBVS(int NumBasi, const TCombinazione& Basi, const TCombinazione& Varianti,
                     const TCombinazione& Draw, int Jolly, TVincite& Vincite);

// A draw prepared for classifying whole columns: the six numbers and the Jolly
// as masks, and a byte table for the 8-byte columns of a list.
struct TEstrazioneMaschera {
    TMaschera128 Sestina, Jolly;
    // Bits 0..3: 1 for a drawn number; bit 4: the Jolly. 0 for an empty place.
    std::array<uint8_t, 256> Tabella{};
    TEstrazioneMaschera() = default;
    TEstrazioneMaschera(const uint8_t numeri[6], int jolly);
    static TEstrazioneMaschera Da(const TCombinazione& DrawWithJolly);  // places 1..6, 7
};

// The category of a whole column (any length; -1 below six numbers): h drawn
// numbers held, 7 for five of them with the Jolly.
inline int CategoriaMaschera(const TMaschera128& col, int numeri, const TEstrazioneMaschera& e) {
    if (numeri < 6) return -1;
    const int h = col.Comuni(e.Sestina);
    return h == 5 && col.Comuni(e.Jolly) ? Categoria5Piu1 : h;
}
int CategoriaColonna(const T_Colonna& col, const TEstrazioneMaschera& e);

// The check of a column list against one draw: every column by its sestine
// into Ris; with SuperStar played and superStar drawn (not 0), the columns of
// the slips holding it by numbers matched into RisSS (colonnePerSchedina 2 or
// 5). Columns are read up to their first empty place.
void SpoglioColonne(const T_GestoreListaColonne& Colonne, const TCombinazione& DrawWithJolly,
                    const TPronosticoSuperStar* SuperStar, int superStar, int colonnePerSchedina, TVincite& Ris,
                    TVincite& RisSS);
// The most columns the check takes at once in vector registers where the
// processor allows: 8, 4, or 1 for plain code (tests lower it).
inline int ColonneAllaVoltaSpoglio = 8;
// The columns the check takes at once here: ColonneAllaVoltaSpoglio held to
// what the processor runs (8 with AVX-512 VBMI, 4 with AVX2, else 1).
int LarghezzaSpoglio();
// The columns the check has taken 8, 4 and 1 at a time, by that index (for tests).
inline std::atomic<int64_t> ColonneSpoglioAllaVolta[3]{};

// Whole columns of a list against one draw (the multiple check and reduced plays).
void ContaVinciteColonneIntere(const T_GestoreListaColonne& Colonne, const uint8_t numeri[6], int jolly,
                               TVincite& Vincite);

// The archive index of the draw the check windows showed last; -1 (the last
// draw) until the check window is first opened.
extern int ConcorsoSpoglio;
