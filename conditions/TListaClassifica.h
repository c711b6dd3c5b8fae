// The entries that the conditions' ranking steps register, in order; owns them.
#pragma once
#include <memory>
#include <vector>

#include "conditions/TClassificaPt.h"

class TListaClassifica {
public:
    std::vector<std::unique_ptr<TClassificaPt>> Voci;

    // A new entry for a table of a condition and the accumulator fed for it.
    TClassificaPt& Aggiungi(T_Cond_Common* condizione, T_Punteggio_Common* tabella, T_FrequenzeRitardi* statistica) {
        auto v = std::make_unique<TClassificaPt>();
        v->ObjPtr = condizione;
        v->Punt = tabella;
        v->StatPunt = statistica;
        Voci.push_back(std::move(v));
        return *Voci.back();
    }
    void Clear() { Voci.clear(); }
    int Count() const { return int(Voci.size()); }
    TClassificaPt& operator[](int i) { return *Voci[size_t(i)]; }
    const TClassificaPt& operator[](int i) const { return *Voci[size_t(i)]; }
};
