// Columns: the combinations of 6, 7 or 8 numbers played on a slip, the current
// column length with its save-and-restore stack, and the routines every
// subsystem uses on columns.
//
// A T_Colonna is 8 bytes, copied by value. Index 0 is the column's position 1:
// the numbers stand ascending from index 0 and every place after the last
// number is 0. Routines that work "over the current length" look at indexes
// 0 .. NumeriPerColonna-1 only.
#pragma once
#include <QString>
#include <array>
#include <bit>
#include <cstdint>

#include "core/TCombinazione.h"

using T_Colonna = std::array<uint8_t, 8>;
static_assert(sizeof(T_Colonna) == 8);
using T5Colonne = std::array<T_Colonna, 5>;  // the columns of one printed slip
using TCodiciPariDispari = std::array<uint8_t, 8>;  // one code per position

// The current column length: 6, 7 or 8 (6 at start-up and after a new system).
extern int NumeriPerColonna;

// Work with another length is bracketed by one push before and one pop after.
// The stack holds 10 lengths; a push on a full stack is counted but not kept
// (its pop leaves the length as it is), a pop on an empty stack does nothing.
void SalvaLunghezzaColonne();
void RipristinaLunghezzaColonne();
// One push at its start and one pop at its end, on every path.
struct TLunghezzaColonneSalvata {
    TLunghezzaColonneSalvata() { SalvaLunghezzaColonne(); }
    ~TLunghezzaColonneSalvata() { RipristinaLunghezzaColonne(); }
    TLunghezzaColonneSalvata(const TLunghezzaColonneSalvata&) = delete;
    TLunghezzaColonneSalvata& operator=(const TLunghezzaColonneSalvata&) = delete;
};

// Lengths, counts and costs.
int LunghezzaColonna(const T_Colonna& col);   // 6 when [6] is 0, else 7 when [7] is 0, else 8
int NumeriInColonna(const T_Colonna& col);    // leading non-zero places
int UltimaPosizioneOccupata(const T_Colonna& col);  // 1-based, 0 when empty
bool ColonnaCompleta(const T_Colonna& col);
bool ColonnaVuota(const T_Colonna& col);
// No place of the columns holds a number above 90 (zeros pass: short columns).
bool NumeriFinoA90(const T_Colonna* colonne, int64_t quante);
inline bool NumeriFinoA90(const T_Colonna& col) { return NumeriFinoA90(&col, 1); }
// Every column is one the program writes: numbers 1 to 90 strictly ascending
// from the first place, zeros only after the last number (an empty column passes).
bool ColonneValide(const T_Colonna* colonne, int64_t quante);
inline bool ColonnaValida(const T_Colonna& col) { return ColonneValide(&col, 1); }
// The same, and every column holds exactly `lunghezza` numbers (6, 7 or 8):
// the columns of one system.
bool ColonneValide(const T_Colonna* colonne, int64_t quante, int lunghezza);
// The 0-based place of the first column that the test above refuses, or -1.
int64_t PrimaColonnaNonValida(const T_Colonna* colonne, int64_t quante, int lunghezza);
// Equal LunghezzaColonna; otherwise warns the user (MostraMessaggio) and is false.
bool StessaLunghezza(const T_Colonna& a, const T_Colonna& b);
int SestinePerColonna();  // 1, 7 or 28 for the current length
// C(n, 6) times the cost of one column in the settings (its default 1.0 when
// the settings do not exist yet).
double CostoDiUnaColonna(int n);
int64_t NumeroColonneSviluppo(const TCombinazione& comb);  // C(count, current length)
// Sestine of a base-and-variant play: C(b, k) * C(v, 6 - k).
int64_t ColonneBV(int b, int v, int k);

// Comparisons over the current length.
bool ColonneUguali(const T_Colonna& a, const T_Colonna& b);
// Numbers two ascending columns share, by a merge of the two on the low seven
// bits of each byte. Empty places count when both columns reach them, which
// happens when both end on the same number (or both are empty).
int NumeriComuniColonne(const T_Colonna& a, const T_Colonna& b);
void PresenzeConsecutive(const T_Colonna& a, const T_Colonna& b, int& presenze, int& sequenza);
void ContaPresenze(const T_Colonna& col, const TCombinazione& comb, int& presenze, int& sequenza);
// Ris emptied, then each of the first six places whose number comb holds.
void EstraiNumeriPresenti(const T_Colonna& col, const TCombinazione& comb, TCombinazione& ris);
// a forwards equals b backwards over n bytes, and a differs from b forwards.
bool Speculare(const uint8_t* a, const uint8_t* b, int n);

// Conversions.
void CombinazioneAColonna(const TCombinazione& comb, T_Colonna& col);  // first 8 numbers
void ColonnaACombinazione(const T_Colonna& col, TCombinazione& comb);
void OrdinaColonna(T_Colonna& col);
void CodificaPariDispari(const T_Colonna& col, TCodiciPariDispari& codici);  // 2 odd, 1 even
void SchemaPariDispari(const TCodiciPariDispari& codici, QString& s);       // "P" / "D"
void ColonnaATesto(const T_Colonna& col, bool allinea, QString& s);
// Blank-separated numbers into a zeroed column. False, with a zero column, for
// an empty text, a piece that is not a number 0..255, or more than 8 numbers.
bool TestoAColonna(const QString& s, T_Colonna& col);

// Pairs: index 0 for 1-2 up to 4004 for 89-90, by the first two numbers of comb
// (swapped in comb when the second is the smaller).
int16_t IndiceAmbo(TCombinazione& comb);
// Sets places 1 and 2 of comb to the pair of index i (count unchanged); an
// index outside 0..4004 leaves comb as it is.
void AmboDaIndice(int16_t i, TCombinazione& comb);

// Calls proc(const TCombinazione&) once for every sub-combination of `classe`
// numbers of comb (classe 1..6; any other does nothing), chosen by positions
// in lexicographic order. The set passed lives only for the call.
template <typename Proc>
void PerOgniSottocombinazione(const TCombinazione& comb, int classe, Proc&& proc) {
    if (classe < 1 || classe > 6) return;
    const int n = comb.NumElementi;
    if (classe > n) return;
    int pos[6];
    for (int k = 0; k < classe; ++k) pos[k] = k + 1;
    TCombinazione sotto(classe);
    for (;;) {
        for (int k = 0; k < classe; ++k) sotto.Numeri[k + 1] = comb.Numeri[pos[k]];
        proc(static_cast<const TCombinazione&>(sotto));
        int k = classe - 1;
        while (k >= 0 && pos[k] == n - classe + k + 1) --k;
        if (k < 0) return;
        ++pos[k];
        for (int m = k + 1; m < classe; ++m) pos[m] = pos[m - 1] + 1;
    }
}

// A column as a 128-bit set for loops that compare columns: bit n for each
// number n (1..90) over the length. When either column is complete over the
// length, the popcount of the AND of the two masks is exactly
// NumeriComuniColonne. A column with empty places also carries, in bits no
// number uses, its last number and its count of empty places, so that
// NumeriComuniMaschere is exact for any two ascending columns.
struct TMascheraColonna {
    uint64_t Basso;  // numbers 0..63
    uint64_t Alto;   // numbers 64..90; bits 27.. hold the empty-place code
};

namespace maschera_colonna {
constexpr int BitUltimo = 40;  // 7 bits: last number of a column with empty places
constexpr int BitVuoti = 48;   // 4 bits: its empty places (0 for a complete column)
constexpr uint64_t NumeriAlti = (uint64_t(1) << 27) - 1;
}  // namespace maschera_colonna

// Inline and branch-free: loops build it on the fly for every column.
inline TMascheraColonna MascheraColonna(const T_Colonna& col, int lunghezza) {
    using namespace maschera_colonna;
    const int l = lunghezza < 0 ? 0 : lunghezza > 8 ? 8 : lunghezza;
    uint64_t basso = 0, alto = 0;
    int vuoti = 0, ultimo = 0;
    for (int i = 0; i < l; ++i) {
        const unsigned n = col[i] & 0x7Fu;
        basso |= (n < 64 ? uint64_t(1) : 0) << (n & 63);
        alto |= (n >= 64 ? uint64_t(1) : 0) << (n & 63);
        vuoti += n == 0;
        ultimo = n ? int(n) : ultimo;
    }
    basso &= ~uint64_t(1);  // an empty place is no number
    alto &= NumeriAlti;     // nor is anything above 90
    if (vuoti > 0) alto |= uint64_t(ultimo) << BitUltimo | uint64_t(vuoti) << BitVuoti;
    return {basso, alto};
}
inline TMascheraColonna MascheraColonna(const T_Colonna& col) { return MascheraColonna(col, NumeriPerColonna); }

inline int NumeriComuniMaschere(const TMascheraColonna& a, const TMascheraColonna& b) {
    using namespace maschera_colonna;
    int n = std::popcount(a.Basso & b.Basso) + std::popcount(a.Alto & b.Alto & NumeriAlti);
    const int va = int(a.Alto >> BitVuoti) & 15, vb = int(b.Alto >> BitVuoti) & 15;
    if (va && vb && ((a.Alto ^ b.Alto) >> BitUltimo & 0x7F) == 0) n += va < vb ? va : vb;
    return n;
}
