/*
 * Works out which columns cover which in a reduction by generating the neighbours of a column and
 * looking them up, rather than comparing columns pair by pair. PreparaCoperture indexes the masks
 * of the columns to be covered; CostruisciCoperture then relies on that index and on Numeri, so it
 * must run afterwards, and the index must be rebuilt when keys, states or Numeri change. When the
 * covered length is shorter than the column, neighbours are its subsets; otherwise they are
 * columns with up to Tipo numbers replaced. MassimoCoperture bounds the length of one list, and
 * StimaVociCoperture sums that bound over the candidates.
 */
#include "system/TRidEngineNum.h"

#include <algorithm>
#include <bit>

#include "core/Numerici.h"
#include "system/GeneratoreCasuale.h"

namespace {

// A key packs one number per byte, lowest byte first, and a zero byte ends it: 0x030201 gives the
// numbers 1, 2 and 3. The cast to unsigned keeps a set top bit from being dragged along by the
// shift.
TMascheraNumeri MascheraDaChiave(int64_t chiave) {
    TMascheraNumeri m;
    for (int i = 0; i < 8; ++i) {
        const unsigned b = unsigned(uint64_t(chiave) >> (8 * i)) & 0xFF;
        if (b == 0) break;
        m.Aggiungi(b);
    }
    return m;
}

// Numbers of a that are not in b.
int Differenza(const TMascheraNumeri& a, const TMascheraNumeri& b) {
    return std::popcount(a.basso & ~b.basso) + std::popcount(a.alto & ~b.alto);
}

}  // namespace

TRidEngineNum::TRidEngineNum(int tipo) : TRidEngineGenerico(tipo) {}

void TRidEngineNum::Assegna(const TRidEngineGenerico& altro) {
    TRidEngineGenerico::Assegna(altro);
    // Another kind of engine hands over just the base state; the members below keep their values.
    if (const auto* n = dynamic_cast<const TRidEngineNum*>(&altro)) {
        Numeri = n->Numeri;
        LunghezzaCoperta = n->LunghezzaCoperta;
        indice_ = n->indice_;
        simmetriche_ = n->simmetriche_;
    }
}

// Just Tipo goes into the new engine; a caller that wants the columns, Numeri and the index as
// well follows with Assegna.
std::unique_ptr<TRidEngineGenerico> TRidEngineNum::Clona() const { return std::make_unique<TRidEngineNum>(Tipo); }

void TRidEngineNum::AggiungiNumero(uint8_t numero) {
    // Keeps Numeri ascending and free of duplicates, which the merge in CostruisciCoperture
    // depends on.
    const auto it = std::lower_bound(Numeri.begin(), Numeri.end(), numero);
    if (it == Numeri.end() || *it != numero) Numeri.insert(it, numero);
}

// n counts the column's own L numbers plus those outside it. With L = 6, n = 10 and Tipo = 2 the
// bound is 1 + 6 x 4 + 15 x 6 = 115.
int64_t TRidEngineNum::MassimoCoperture(int n) const {
    const int L = LunghezzaRiduzione;
    if (LunghezzaCoperta < L) return CoefficienteBinomiale(L, LunghezzaCoperta);
    int64_t t = 1;
    for (int j = 1; j <= std::min(Tipo, 3); ++j) t += CoefficienteBinomiale(L, j) * CoefficienteBinomiale(n - L, j);
    return t;
}

int64_t TRidEngineNum::StimaVociCoperture() const {
    TMascheraNumeri numeri;
    for (uint8_t x : Numeri) numeri.Aggiungi(x);
    // Lists depend only on how many replacement numbers lie outside the column.
    int64_t perFuori[91] = {0};
    const int32_t n = NumeroColonne();
    for (int32_t i = 0; i < n; ++i)
        if (HaStato(i, StatoCandidata))
            ++perFuori[Differenza(numeri, MascheraDaChiave(Chiavi[size_t(i)]))];
    int64_t totale = 0;
    // Adding L back to the m outside numbers gives the n that MassimoCoperture expects. The sum is
    // a ceiling, since masks that match no indexed column are counted too.
    for (int m = 0; m <= 90; ++m)
        if (perFuori[m]) totale += perFuori[m] * MassimoCoperture(m + LunghezzaRiduzione);
    return totale;
}

void TRidEngineNum::PreparaCoperture() {
    const int32_t n = NumeroColonne();
    int64_t daCoprire = 0;
    for (int32_t i = 0; i < n; ++i) daCoprire += HaStato(i, StatoDaCoprire);
    // The columns are counted first because the index is sized before anything is inserted.
    indice_.Prepara(daCoprire);
    TMascheraNumeri tutti, numeri;
    bool tutteTre = true;
    for (int32_t i = 0; i < n; ++i) {
        const TMascheraNumeri m = MascheraDaChiave(Chiavi[size_t(i)]);
        // Leaving the other columns out means that a hit in CostruisciCoperture is already known
        // to need covering.
        if (HaStato(i, StatoDaCoprire)) indice_.Inserisci(m, i);
        // An equality, not a bit test: a column with one state missing, or with a further one set,
        // rules symmetry out.
        tutteTre = tutteTre && Stati[size_t(i)] == (StatoCandidata | StatoDaCoprire);
        tutti.basso |= m.basso;
        tutti.alto |= m.alto;
    }
    for (uint8_t x : Numeri) numeri.Aggiungi(x);
    // Every neighbour of a column is generated from Numeri: the relation is
    // symmetric when no column holds a number outside it.
    simmetriche_ = LunghezzaCoperta == LunghezzaRiduzione && tutteTre && Differenza(tutti, numeri) == 0;
}

// voci and pesi are parallel: pesi[i] is the weight of column voci[i]. Both are emptied first, so
// the caller can reuse them from column to column.
void TRidEngineNum::CostruisciCoperture(int32_t c, std::vector<int32_t>& voci, std::vector<uint8_t>& pesi) {
    voci.clear();
    pesi.clear();
    uint8_t x[8];
    const int L = NumeriDaChiave(Chiavi[size_t(c)], x);
    const int E = LunghezzaCoperta;
    auto aggiungi = [&](const TMascheraNumeri& m, uint8_t peso) {
        const int32_t d = indice_.Cerca(m);
        if (d >= 0) {
            voci.push_back(d);
            pesi.push_back(peso);
        }
    };
    if (E < L) {
        // Every E of the L places, first place varying slowest.
        if (E <= 0) return;
        int pos[8];
        for (int i = 0; i < E; ++i) pos[i] = i;
        for (;;) {
            TMascheraNumeri m;
            for (int i = 0; i < E; ++i) m.Aggiungi(x[pos[i]]);
            aggiungi(m, 1);
            // Finds the rightmost position that can still move, advances it and packs the
            // following ones right behind it. For L = 4 and E = 2 this gives 01, 02, 03, 12, 13,
            // 23.
            int i = E - 1;
            while (i >= 0 && pos[i] == L - E + i) --i;
            if (i < 0) break;
            ++pos[i];
            for (int j = i + 1; j < E; ++j) pos[j] = pos[j - 1] + 1;
        }
        return;
    }
    // Errors: the column itself, then each column obtained by replacing j of
    // its places (j = 1..K) with j numbers outside it, once each; the lists the
    // replacement loops make hold such a column j! times, which is its weight.
    // A neighbour's mask is the column's with the bits of the replaced and the
    // replacing numbers flipped.
    uint8_t fuori[90];
    // Merges two ascending lists to collect the numbers outside the column: Numeri 1 to 6 with a
    // column 2, 4 leaves 1, 3, 5, 6.
    int m = 0;
    {
        int i = 0;
        for (uint8_t a : Numeri) {
            while (i < L && x[i] < a) ++i;
            if (i < L && x[i] == a) continue;
            fuori[m++] = a;
        }
    }
    // The bound can be far above the real length, so the reservation stops at 16777216 entries; a
    // longer list still grows by itself.
    voci.reserve(size_t(std::min<int64_t>(MassimoCoperture(m + L), 1 << 24)));
    pesi.reserve(voci.capacity());
    if (HaStato(c, StatoDaCoprire)) {
        voci.push_back(c);
        pesi.push_back(1);
    }
    TMascheraNumeri mx;
    for (int i = 0; i < L; ++i) mx.Aggiungi(x[i]);
    const int K = std::clamp(Tipo, 1, 3);
    for (int p = 0; p < L; ++p) {
        TMascheraNumeri mp = mx;
        mp.Inverti(x[p]);
        for (int a = 0; a < m; ++a) {
            TMascheraNumeri ma = mp;
            // fuori shares no number with the column, so this flip adds a number and never removes
            // one; the mask again has L bits.
            ma.Inverti(fuori[a]);
            aggiungi(ma, 1);
        }
    }
    if (K < 2) return;
    for (int p = 0; p < L; ++p)
        for (int q = p + 1; q < L; ++q) {
            TMascheraNumeri mpq = mx;
            mpq.Inverti(x[p]);
            mpq.Inverti(x[q]);
            for (int a = 0; a < m; ++a) {
                TMascheraNumeri ma = mpq;
                ma.Inverti(fuori[a]);
                // Starting b after a meets each pair once; the weight 2 stands for its two orders.
                for (int b = a + 1; b < m; ++b) {
                    TMascheraNumeri mb = ma;
                    mb.Inverti(fuori[b]);
                    aggiungi(mb, 2);
                }
            }
        }
    if (K < 3) return;
    for (int p = 0; p < L; ++p)
        for (int q = p + 1; q < L; ++q)
            for (int s = q + 1; s < L; ++s) {
                TMascheraNumeri mpqs = mx;
                mpqs.Inverti(x[p]);
                mpqs.Inverti(x[q]);
                mpqs.Inverti(x[s]);
                for (int a = 0; a < m; ++a) {
                    TMascheraNumeri ma = mpqs;
                    ma.Inverti(fuori[a]);
                    for (int b = a + 1; b < m; ++b) {
                        TMascheraNumeri mb = ma;
                        mb.Inverti(fuori[b]);
                        for (int d = b + 1; d < m; ++d) {
                            TMascheraNumeri md = mb;
                            md.Inverti(fuori[d]);
                            aggiungi(md, 6);
                        }
                    }
                }
            }
}

// With equal lengths, a covers b when at most Tipo numbers of a are missing from b; otherwise a
// must contain the whole of b.
bool TRidEngineNum::Copre(int32_t a, int32_t b) const {
    const TMascheraNumeri ma = MascheraDaChiave(Chiavi[size_t(a)]);
    const TMascheraNumeri mb = MascheraDaChiave(Chiavi[size_t(b)]);
    if (LunghezzaCoperta == LunghezzaRiduzione) return Differenza(ma, mb) <= Tipo;
    return Differenza(mb, ma) == 0;
}

// True when nothing can be covered by both columns. With Tipo = 1 they must differ in 3 numbers:
// at 2, changing one of them gives a column one error from each. For shorter lengths the common
// numbers, L - d, must be fewer than the covered length.
bool TRidEngineNum::Compatibili(int32_t a, int32_t b) {
    const int d = Differenza(MascheraDaChiave(Chiavi[size_t(a)]), MascheraDaChiave(Chiavi[size_t(b)]));
    if (LunghezzaCoperta == LunghezzaRiduzione) return d >= 2 * Tipo + 1;
    return LunghezzaRiduzione - d < LunghezzaCoperta;
}

void TRidEngineNum::ImpostaParametri() {
    SogliaCoperture = SoloScoperte ? 0 : 3;
    GuadagnoMinimo = SoloScoperte ? 0 : 1;
    DimensioneClassifica = Tipo == 1 ? 200 : 1;
    const int32_t s = int32_t(Soluzione.size());
    int32_t q;
    // The divisor grows with the solution, so the limit on removed columns rises slowly: without
    // UsaRicottura, 150 columns give 75, 500 give 125 and 1500 give 150.
    if (s < 200) q = UsaRicottura ? s / 5 : s / 2;
    else if (s < 400) q = UsaRicottura ? s / 6 : s / 3;
    else if (s < 600) q = UsaRicottura ? s / 6 : s / 4;
    else if (s < 800) q = UsaRicottura ? s / 7 : s / 6;
    else if (s < 1000) q = s / 7;
    else if (s < 1400) q = UsaRicottura ? s / 10 : s / 7;
    else q = s / 10;
    ColonneDaEliminare = CasualeSotto(q);
}
