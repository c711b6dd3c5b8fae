// A hash from column keys to engine column indexes (open addressing, linear
// probing): the lookup of every generated neighbour of the cover lists. A key
// is never 0, which marks an empty slot. The first index inserted for a key wins.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class TIndiceChiavi {
public:
    void Prepara(int64_t quanti) {
        int64_t cap = 16;
        while (cap < quanti * 2) cap <<= 1;
        chiavi_.assign(size_t(cap), 0);
        valori_.assign(size_t(cap), -1);
        maschera_ = uint64_t(cap - 1);
        spostamento_ = 64 - Bit(uint64_t(cap));
    }
    void Inserisci(int64_t chiave, int32_t indice) {
        uint64_t h = Posizione(chiave);
        while (chiavi_[h] != 0) {
            if (chiavi_[h] == chiave) return;
            h = (h + 1) & maschera_;
        }
        chiavi_[h] = chiave;
        valori_[h] = indice;
    }
    int32_t Cerca(int64_t chiave) const {
        if (chiavi_.empty()) return -1;
        uint64_t h = Posizione(chiave);
        for (;;) {
            const int64_t k = chiavi_[h];
            if (k == chiave) return valori_[h];
            if (k == 0) return -1;
            h = (h + 1) & maschera_;
        }
    }
    void Libera() {
        std::vector<int64_t>().swap(chiavi_);
        std::vector<int32_t>().swap(valori_);
    }

private:
    static int Bit(uint64_t potenza) {
        int b = 0;
        while ((uint64_t(1) << b) < potenza) ++b;
        return b;
    }
    uint64_t Posizione(int64_t chiave) const {
        return (uint64_t(chiave) * 0x9E3779B97F4A7C15ull) >> spostamento_ & maschera_;
    }
    std::vector<int64_t> chiavi_;
    std::vector<int32_t> valori_;
    uint64_t maschera_ = 0;
    int spostamento_ = 60;
};
