// An archive of random draws for the benchmarks: distinct numbers, a Jolly
// and a SuperStar, one draw every three days; the same draws for a seed.
#pragma once
#include <memory>
#include <random>

#include "core/TArchivio.h"

inline std::unique_ptr<TArchivio> ArchivioCasuale(int estrazioni, unsigned seme = 1) {
    auto a = std::make_unique<TArchivio>();
    std::mt19937 gen(seme);
    a->Estrazioni.reserve(size_t(estrazioni));
    for (int i = 0; i < estrazioni; ++i) {
        TEstrazione e(TEstrazione::SenzaData{});
        e.Data = QDate(1990, 1, 1).addDays(i * 3);
        uint8_t n[6];
        for (int k = 0; k < 6; ++k) {
            bool doppio;
            do {
                n[k] = uint8_t(gen() % 90 + 1);
                doppio = false;
                for (int j = 0; j < k; ++j) doppio |= n[j] == n[k];
            } while (doppio);
        }
        e.ImpostaNumeri(n);
        e.NumCompl = uint8_t(gen() % 90 + 1);
        e.SuperStar = uint8_t(gen() % 90 + 1);
        a->Estrazioni.push_back(e);
    }
    return a;
}
