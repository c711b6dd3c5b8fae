/*
 * Implements the arithmetic on 8-byte columns. Routines over the current length read
 * NumeriPerColonna through a clamp, so changing that global changes their answers; code that needs
 * another length saves it first and restores it afterwards. The validity tests instead look at all
 * eight bytes whatever the global says: they take a column as one 64-bit word, or two columns in
 * an SSE2 register, and gather defects without a branch per number. Conversions bridge the 0-based
 * columns and the 1-based Numeri of TCombinazione.
 */
#include "core/Colonne.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/Messaggi.h"
#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/TConfigurazione.h"

int NumeriPerColonna = 6;

namespace {
constexpr int ProfonditaPila = 10;
int PilaLunghezze[ProfonditaPila];
int Profondita = 0;

// The clamp keeps every loop inside the eight bytes of a T_Colonna, whatever value the global
// holds.
inline int Lunghezza() { return std::clamp(NumeriPerColonna, 0, 8); }
}  // namespace

void SalvaLunghezzaColonne() {
    if (Profondita < ProfonditaPila) PilaLunghezze[Profondita] = NumeriPerColonna;
    // Counted even when the stack is full, so pushes and pops stay paired: an eleventh push gives
    // depth 11, and its pop returns to 10 without touching the length.
    ++Profondita;
}

void RipristinaLunghezzaColonne() {
    if (Profondita == 0) return;
    --Profondita;
    if (Profondita < ProfonditaPila) NumeriPerColonna = PilaLunghezze[Profondita];
}

// A column with fewer than six numbers also gives 6; NumeriInColonna gives the real count.
int LunghezzaColonna(const T_Colonna& col) {
    if (col[6] == 0) return 6;
    if (col[7] == 0) return 7;
    return 8;
}

int NumeriInColonna(const T_Colonna& col) {
    int n = 0;
    while (n < 8 && col[n] != 0) ++n;
    return n;
}

int UltimaPosizioneOccupata(const T_Colonna& col) {
    // Searching from the end steps over gaps: 4, 0, 9 gives 3 here but 1 in NumeriInColonna.
    for (int i = Lunghezza(); i > 0; --i)
        if (col[i - 1] != 0) return i;
    return 0;
}

bool ColonnaCompleta(const T_Colonna& col) {
    const int l = Lunghezza();
    for (int i = 0; i < l; ++i)
        if (col[i] == 0) return false;
    return true;
}

bool NumeriFinoA90(const T_Colonna* colonne, int64_t quante) {
    // Per byte b: (b & 0x7F) + 0x25 reaches bit 7 exactly when b & 0x7F is
    // above 90, and never carries into the next byte; b's own bit 7 is above 127.
    constexpr uint64_t basso = 0x7F7F7F7F7F7F7F7Full, piu = 0x2525252525252525ull, alto = 0x8080808080808080ull;
    uint64_t oltre = 0;
    for (int64_t i = 0; i < quante; ++i) {
        uint64_t x;
        std::memcpy(&x, colonne[i].data(), 8);
        // 90 (0x5A) gives 0x7F and 91 (0x5B) gives 0x80. The OR with x catches bytes from 128 up:
        // 200 has low bits 72, which would pass the sum alone.
        oltre |= ((x & basso) + piu) | x;
    }
    return (oltre & alto) == 0;
}

namespace {
// Per byte of x (a column) and y (x one place on: the next number, 0 past the
// last place), bit 7 of the result when the place breaks the rule: the next
// place holds a number that is not above this one, or this one is a 0. A 0
// counts as 127 here, above every number; bytes above 90 are caught apart.
uint64_t DifettiColonna(uint64_t x) {
    constexpr uint64_t basso = 0x7F7F7F7F7F7F7F7Full, alto = 0x8080808080808080ull, uno = 0x0101010101010101ull;
    // With the first place in the lowest byte (little-endian), the shift brings each next place
    // under the current one and a 0 under the eighth.
    const uint64_t y = x >> 8;
    // 0 + 0x7F leaves bit 7 clear, 1 + 0x7F sets it; the complement therefore marks the zeros.
    const uint64_t zeri = ~((x & basso) + basso) & alto;  // bit 7 where x holds 0
    const uint64_t xp = x | (zeri - (zeri >> 7));         // those bytes become 127
    // y > xp: 128 + y - xp - 1 keeps bit 7 and borrows from no other byte.
    const uint64_t crescente = ((y | alto) - (xp + uno)) & alto;
    const uint64_t numero = (y + basso) & alto;  // the next place holds a number
    // For 3 then 5, 133 - 4 = 129 keeps bit 7: no defect. For 5 then 3, 131 - 6 = 125 loses it:
    // defect. For 0 then 5, 133 - 128 = 5: a number after a gap is a defect too.
    return numero & ~crescente;
}
}  // namespace

bool ColonneValide(const T_Colonna* colonne, int64_t quante) {
#if defined(__SSE2__)
    // Two columns at a time: signed byte comparisons are exact for 0..127.
    const __m128i zero = _mm_setzero_si128(), sette = _mm_set1_epi8(127);
    __m128i massimo = zero, buone = _mm_set1_epi8(-1);
    int64_t i = 0;
    for (; i + 2 <= quante; i += 2) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colonne[i].data()));
        // The shift works within each 64-bit half, so the first column never borrows a number from
        // the second.
        const __m128i y = _mm_srli_epi64(x, 8);
        // A 0 counts as 127: the next place must then be empty too.
        const __m128i xp = _mm_or_si128(x, _mm_and_si128(_mm_cmpeq_epi8(x, zero), sette));
        buone = _mm_and_si128(buone, _mm_or_si128(_mm_cmpgt_epi8(y, xp), _mm_cmpeq_epi8(y, zero)));
        massimo = _mm_max_epu8(massimo, x);
    }
    // The maximum with 90 stays 90 only in bytes that never exceeded it. This also rejects bytes
    // above 127, for which the signed comparisons above are not exact.
    const bool entro90 = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(massimo, _mm_set1_epi8(90)),
                                                          _mm_set1_epi8(90))) == 0xFFFF;
    if (!entro90 || _mm_movemask_epi8(buone) != 0xFFFF) return false;
    // At most one column is left for the 64-bit code below; without SSE2 that code handles them
    // all.
    colonne += i;
    quante -= i;
#endif
    uint64_t difetti = 0;
    for (int64_t k = 0; k < quante; ++k) {
        uint64_t x;
        std::memcpy(&x, colonne[k].data(), 8);
        difetti |= DifettiColonna(x);
    }
    // Bytes above 127 can disturb the sums in DifettiColonna, so its result counts only together
    // with the limit of 90.
    return difetti == 0 && NumeriFinoA90(colonne, quante);
}

bool ColonneValide(const T_Colonna* colonne, int64_t quante, int lunghezza) {
    if (lunghezza < 6 || lunghezza > 8 || !ColonneValide(colonne, quante)) return false;
    for (int64_t k = 0; k < quante; ++k)
        if (NumeriInColonna(colonne[k]) != lunghezza) return false;
    return true;
}

int64_t PrimaColonnaNonValida(const T_Colonna* colonne, int64_t quante, int lunghezza) {
    // The whole block is tested first, so the slower column-by-column search runs only after a
    // refusal.
    if (ColonneValide(colonne, quante, lunghezza)) return -1;
    for (int64_t k = 0; k < quante; ++k)
        if (!ColonneValide(colonne + k, 1, lunghezza)) return k;
    // Reached when there are no columns but the length itself is refused.
    return -1;
}

bool ColonnaVuota(const T_Colonna& col) {
    const int l = Lunghezza();
    for (int i = 0; i < l; ++i)
        if (col[i] != 0) return false;
    return true;
}

bool StessaLunghezza(const T_Colonna& a, const T_Colonna& b) {
    if (LunghezzaColonna(a) == LunghezzaColonna(b)) return true;
    MostraMessaggio(QString::fromUtf8("Impossibile effettuare operazioni su combinazioni di lunghezza differente"),
                    mtAttenzione, mbOK);
    return false;
}

// These are C(7, 6) = 7 and C(8, 6) = 28; any other length counts as one sestina.
int SestinePerColonna() {
    switch (NumeriPerColonna) {
        case 7: return 7;
        case 8: return 28;
        default: return 1;
    }
}

double CostoDiUnaColonna(int n) {
    const double costo = ConfigurazioneProgramma ? ConfigurazioneProgramma->CostoColonna : 1.0;
    return double(CoefficienteBinomiale(n, 6)) * costo;
}

int64_t NumeroColonneSviluppo(const TCombinazione& comb) {
    return CoefficienteBinomiale(comb.NumElementi, NumeriPerColonna);
}

// For b = 5, v = 4, k = 4: C(5, 4) * C(4, 2) = 5 * 6 = 30.
int64_t ColonneBV(int b, int v, int k) { return CoefficienteBinomiale(b, k) * CoefficienteBinomiale(v, 6 - k); }

bool ColonneUguali(const T_Colonna& a, const T_Colonna& b) {
    const int l = Lunghezza();
    for (int i = 0; i < l; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Both columns must be ascending, since the smaller side advances. At length 6, 3 9 20 and 5 9 20
// give 5: two shared numbers and three shared empty places.
int NumeriComuniColonne(const T_Colonna& a, const T_Colonna& b) {
    const int l = Lunghezza();
    if (l == 0) return 0;
    int i = 0, j = 0, comuni = 0;
    for (;;) {
        const int x = a[i] & 0x7F, y = b[j] & 0x7F;
        if (x == y) {
            ++comuni;
            if (++j >= l || ++i >= l) break;
        } else if (y > x) {
            if (++i >= l) break;
        } else {
            if (++j >= l) break;
        }
    }
    return comuni;
}

// A run is counted over neighbouring places of b, not consecutive values: with a = 1 2 3 10 20 30
// and b = 1 2 5 10 20 30, presenze is 5 and sequenza 3.
void PresenzeConsecutive(const T_Colonna& a, const T_Colonna& b, int& presenze, int& sequenza) {
    const int l = Lunghezza();
    presenze = 0;
    sequenza = 0;
    int corsa = 0;
    for (int j = 0; j < l; ++j) {
        bool tenuto = false;
        for (int i = 0; i < l && !tenuto; ++i) tenuto = a[i] == b[j];
        if (tenuto) {
            ++presenze;
            sequenza = std::max(sequenza, ++corsa);
        } else {
            corsa = 0;
        }
    }
}

void ContaPresenze(const T_Colonna& col, const TCombinazione& comb, int& presenze, int& sequenza) {
    const int l = Lunghezza();
    presenze = 0;
    sequenza = 0;
    int corsa = 0;
    for (int n : comb) {
        bool tenuto = false;
        // Stopping at the first empty place keeps a 0 from being compared with the numbers of
        // comb.
        for (int i = 0; i < l && col[i] != 0 && !tenuto; ++i) tenuto = col[i] == n;
        if (tenuto) {
            ++presenze;
            sequenza = std::max(sequenza, ++corsa);
        } else {
            corsa = 0;
        }
    }
}

void EstraiNumeriPresenti(const T_Colonna& col, const TCombinazione& comb, TCombinazione& ris) {
    // ris is emptied and refilled while comb is still being read, so they must be separate
    // objects.
    ris.NumElementi = 0;
    for (int i = 0; i < 6; ++i)
        if (comb.Contiene(col[i])) ris.Numeri[++ris.NumElementi] = col[i];
}

bool Speculare(const uint8_t* a, const uint8_t* b, int n) {
    bool uguali = true;
    for (int i = 0; i < n; ++i) {
        if (a[i] != b[n - 1 - i]) return false;
        if (a[i] != b[i]) uguali = false;
    }
    // A palindrome matched with itself is refused: 1 1 2 and 2 1 1 are mirrored, 1 2 1 and 1 2 1
    // are not.
    return !uguali;
}

void CombinazioneAColonna(const TCombinazione& comb, T_Colonna& col) {
    col.fill(0);
    const int n = std::min<int>(comb.NumElementi, 8);
    for (int i = 0; i < n; ++i) col[i] = uint8_t(comb.Numeri[i + 1]);
}

void ColonnaACombinazione(const T_Colonna& col, TCombinazione& comb) {
    comb.NumElementi = 0;
    for (int i = 0; i < 8 && col[i] != 0; ++i) comb.Numeri[++comb.NumElementi] = col[i];
}

void OrdinaColonna(T_Colonna& col) {
    // Insertion over the leading numbers: at most eight.
    const int n = NumeriInColonna(col);
    for (int i = 1; i < n; ++i) {
        const uint8_t v = col[size_t(i)];
        int j = i;
        for (; j > 0 && col[size_t(j - 1)] > v; --j) col[size_t(j)] = col[size_t(j - 1)];
        col[size_t(j)] = v;
    }
}

void CodificaPariDispari(const T_Colonna& col, TCodiciPariDispari& codici) {
    const int l = Lunghezza();
    // An empty place is even, so it gets code 1 and shows as "P".
    for (int i = 0; i < l; ++i) codici[i] = (col[i] & 1) ? 2 : 1;
}

void SchemaPariDispari(const TCodiciPariDispari& codici, QString& s) {
    const int l = Lunghezza();
    s.clear();
    for (int i = 0; i < l; ++i) s += codici[i] == 1 ? u'P' : u'D';
}

void ColonnaATesto(const T_Colonna& col, bool allinea, QString& s) {
    const int l = Lunghezza();
    s.clear();
    for (int i = 0; i < l && col[i] != 0; ++i) {
        if (allinea && col[i] < 10) s += u' ';
        s += QString::number(col[i]);
        // The test uses the length, not the count of numbers: at length 6, an aligned 5 and 12
        // give " 5 12 " with a final blank.
        if (i + 1 < l) s += u' ';
    }
}

bool TestoAColonna(const QString& s, T_Colonna& col) {
    col.fill(0);
    // Blanks after the last number are what ColonnaATesto writes for a short
    // column: they separate nothing.
    const QStringList pezzi = s.split(u' ', Qt::SkipEmptyParts);
    if (pezzi.isEmpty() || pezzi.size() > 8) return false;
    for (int i = 0; i < pezzi.size(); ++i) {
        bool ok = false;
        const int n = pezzi[i].trimmed().toInt(&ok, 10);
        // This only ensures that the number fits a byte; the limit of 90 and the order are left to
        // ColonneValide.
        if (!ok || n < 0 || n > 255) {
            col.fill(0);
            return false;
        }
        col[i] = uint8_t(n);
    }
    return true;
}

// Needs two different numbers from 1 to 90. For 2-3: 1 * 90 - 1 + 0 = 89, just after the 89 pairs
// that start with 1.
int16_t IndiceAmbo(TCombinazione& comb) {
    if (comb.Numeri[2] < comb.Numeri[1]) std::swap(comb.Numeri[1], comb.Numeri[2]);
    const int a = comb.Numeri[1], b = comb.Numeri[2];
    // Pairs before (a, ...): 89 + 88 + ... + (90 - (a - 1)).
    return int16_t((a - 1) * 90 - (a - 1) * a / 2 + (b - a - 1));
}

void AmboDaIndice(int16_t i, TCombinazione& comb) {
    if (i < 0 || i > 4004) return;
    int totale = 0, precedente = 0, a = 0;
    // Adds the group sizes 89, 88, ... until the total passes i. Index 89 stops at a = 2 with
    // precedente 89, giving the pair 2-3.
    for (int termine = 89; i >= totale; --termine) {
        precedente = totale;
        totale += termine;
        ++a;
    }
    comb.Numeri[1] = int16_t(a);
    comb.Numeri[2] = int16_t(a + (i - precedente) + 1);
}
