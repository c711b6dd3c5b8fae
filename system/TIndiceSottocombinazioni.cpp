/*
 * Finds how many indexed columns share a subset of numbers with a given column, through a hash
 * table keyed by the packed subset. Adding and looking up walk the same enumeration, so a subset
 * gets one key whatever order its numbers had in the column. Imposta has to come first, as it
 * gives the table its first 64 slots; it also empties the index, because keys of another subset
 * size would no longer match.
 */
#include "system/TIndiceSottocombinazioni.h"

#include <algorithm>

namespace {
// Numbers hold 7 bits, so bit 63 is free to tell a key from a free slot
// (and the empty subset from nothing).
constexpr uint64_t Marca = uint64_t(1) << 63;
}  // namespace

void TIndiceSottocombinazioni::Imposta(int Lunghezza, int Dimensione) {
    lunghezza_ = std::clamp(Lunghezza, 0, 8);
    dimensione_ = std::max(Dimensione, 0);
    Svuota();
}

void TIndiceSottocombinazioni::Svuota() {
    voci_.assign(64, TVoce{});
    occupate_ = 0;
    spostamento_ = 64 - 6;
}

template <class F>
void TIndiceSottocombinazioni::PerOgniSottoinsieme(const T_Colonna& col, F&& f) const {
    uint8_t num[8];
    int n = 0;
    for (int i = 0; i < lunghezza_; ++i)
        if (const uint8_t v = col[size_t(i)] & 0x7F) num[n++] = v;
    // Sorting makes the key independent of the order: 7 2 30 and 30 7 2 both pack as 2, 7, 30 from
    // the low byte up.
    std::sort(num, num + n);
    const int d = dimensione_;
    if (d > n) return;
    if (d == 0) {
        f(Marca);
        return;
    }
    int pos[8];
    for (int i = 0; i < d; ++i) pos[i] = i;
    for (;;) {
        uint64_t k = Marca;
        for (int i = 0; i < d; ++i) k |= uint64_t(num[pos[i]]) << (8 * i);
        f(k);
        int i = d - 1;
        while (i >= 0 && pos[i] == n - d + i) --i;
        if (i < 0) return;
        ++pos[i];
        for (int j = i + 1; j < d; ++j) pos[j] = pos[j - 1] + 1;
    }
}

size_t TIndiceSottocombinazioni::Posto(uint64_t chiave) const {
    const size_t maschera = voci_.size() - 1;
    size_t p = size_t((chiave * 0x9E3779B97F4A7C15ull) >> spostamento_);
    while (voci_[p].Chiave != 0 && voci_[p].Chiave != chiave) p = (p + 1) & maschera;
    return p;
}

void TIndiceSottocombinazioni::Cresci() {
    std::vector<TVoce> vecchie;
    vecchie.swap(voci_);
    voci_.assign(vecchie.size() * 2, TVoce{});
    --spostamento_;
    for (const TVoce& v : vecchie)
        if (v.Chiave) voci_[Posto(v.Chiave)] = v;
}

void TIndiceSottocombinazioni::Aggiungi(const T_Colonna& col, uint32_t inserimento) {
    PerOgniSottoinsieme(col, [&](uint64_t k) {
        // Growing at half load keeps free slots, which end the probe in Posto. It must come before
        // the slot is looked up, because Cresci moves the entries: with 32 of 64 taken, the next
        // subset enlarges the table first.
        if ((occupate_ + 1) * 2 > voci_.size()) Cresci();
        TVoce& v = voci_[Posto(k)];
        if (!v.Chiave) {
            v.Chiave = k;
            ++occupate_;
        }
        ++v.Conteggio;
        v.Ultimo = std::max(v.Ultimo, inserimento);
    });
}

TIndiceSottocombinazioni::TRisposta TIndiceSottocombinazioni::Cerca(const T_Colonna& col) const {
    TRisposta r;
    PerOgniSottoinsieme(col, [&](uint64_t k) {
        const TVoce& v = voci_[Posto(k)];
        if (!v.Chiave) return;
        // A column sharing more than D numbers counts once per shared subset: with D 3 and 4
        // numbers in common it adds 4.
        r.Conteggio += v.Conteggio;
        r.Ultimo = std::max<int64_t>(r.Ultimo, v.Ultimo);
    });
    return r;
}

bool TIndiceSottocombinazioni::Presente(const T_Colonna& col) const {
    bool trovato = false;
    PerOgniSottoinsieme(col, [&](uint64_t k) { trovato = trovato || voci_[Posto(k)].Chiave != 0; });
    return trovato;
}
