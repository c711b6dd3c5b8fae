// The independent check of a reduced system, by plain sets: how many columns of
// the set to cover have no chosen column within the guarantee (errors: at most
// K numbers of the column missing from the chosen one; orthogonal: every number
// of the combination in the chosen column).
#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "core/Colonne.h"
#include "core/T_GestoreListaColonne.h"
#include "system/SviluppoIntegrale.h"

inline std::set<int> InsiemeColonna(const T_Colonna& c) {
    std::set<int> s;
    for (uint8_t x : c)
        if (x) s.insert(x);
    return s;
}

template <class A, class B>
int64_t NonCoperte(const A& daCoprire, const B& scelte, int errori, bool ortogonale) {
    std::vector<std::set<int>> s;
    for (const T_Colonna& c : scelte) s.push_back(InsiemeColonna(c));
    int64_t mancano = 0;
    for (const T_Colonna& c : daCoprire) {
        const auto d = InsiemeColonna(c);
        bool coperta = false;
        for (const auto& x : s) {
            int comuni = 0;
            for (int n : d) comuni += int(x.count(n));
            if (ortogonale ? comuni == int(d.size()) : int(d.size()) - comuni <= errori) {
                coperta = true;
                break;
            }
        }
        mancano += !coperta;
    }
    return mancano;
}

// Every combination of k numbers of 1..n, in the enumerator's order.
inline std::vector<T_Colonna> CombinazioniDa1A(int n, int k) {
    std::vector<uint8_t> numeri;
    for (int i = 1; i <= n; ++i) numeri.push_back(uint8_t(i));
    std::vector<T_Colonna> out;
    bool annullato = false;
    SviluppaIntegrale(std::span<const uint8_t>(numeri), k, [&](T_Colonna& c, int) { out.push_back(c); }, annullato, 0);
    return out;
}

inline std::vector<T_Colonna> ElencoColonne(const T_GestoreListaColonne& l) { return {l.begin(), l.end()}; }
