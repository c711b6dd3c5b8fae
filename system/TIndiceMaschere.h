// A hash from the set of numbers of a column, as a 128-bit mask (bit n for the
// number n), to its engine column index: the lookup of every generated
// neighbour of the cover lists. A neighbour's mask comes from its column's by
// flipping a few bits, so no key is packed or sorted per lookup; the mask is
// the exact set, so a lookup never confuses two columns. The empty mask marks
// a free slot; the first index inserted for a set wins.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct TMascheraNumeri {
    uint64_t basso = 0, alto = 0;  // numbers 0..63 and 64..127
    void Aggiungi(unsigned n) {
        if (n < 64) basso |= uint64_t(1) << n;
        else alto |= uint64_t(1) << (n - 64);
    }
    void Inverti(unsigned n) {
        if (n < 64) basso ^= uint64_t(1) << n;
        else alto ^= uint64_t(1) << (n - 64);
    }
    bool operator==(const TMascheraNumeri&) const = default;
};

class TIndiceMaschere {
public:
    void Prepara(int64_t quanti) {
        int64_t cap = 16;
        while (cap < quanti * 2) cap <<= 1;
        voci_.assign(size_t(cap), TVoce{});
        maschera_ = uint64_t(cap - 1);
        spostamento_ = 64;
        while ((uint64_t(1) << (64 - spostamento_)) < uint64_t(cap)) --spostamento_;
    }
    void Inserisci(const TMascheraNumeri& m, int32_t indice) {
        uint64_t h = Posizione(m);
        while (voci_[h].indice >= 0) {
            if (voci_[h].m == m) return;
            h = (h + 1) & maschera_;
        }
        voci_[h] = TVoce{m, indice};
    }
    int32_t Cerca(const TMascheraNumeri& m) const {
        if (voci_.empty()) return -1;
        uint64_t h = Posizione(m);
        for (;;) {
            const TVoce& v = voci_[h];
            if (v.indice < 0) return -1;
            if (v.m == m) return v.indice;
            h = (h + 1) & maschera_;
        }
    }

private:
    struct TVoce {
        TMascheraNumeri m;
        int32_t indice = -1;
    };
    uint64_t Posizione(const TMascheraNumeri& m) const {
        const uint64_t x = m.basso * 0x9E3779B97F4A7C15ull ^ (m.alto + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        return (x >> spostamento_) & maschera_;
    }
    std::vector<TVoce> voci_;
    uint64_t maschera_ = 0;
    int spostamento_ = 60;
};
