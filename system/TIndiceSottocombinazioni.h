// An index of the sub-combinations of one size of a set of columns: for each
// subset of D numbers, how many indexed columns hold it and the latest
// insertion that did. The development's fast and minimum-distance reductions
// ask it instead of walking every kept column: two columns share at least D
// numbers exactly when they share a D-subset. Open addressing, no allocation
// per lookup.
#pragma once
#include <cstdint>
#include <vector>

#include "core/Colonne.h"

class TIndiceSottocombinazioni {
public:
    struct TRisposta {
        uint64_t Conteggio = 0;  // sum over the column's subsets of the columns holding each
        int64_t Ultimo = -1;     // latest insertion holding one of them; -1 for none
    };

    // Subsets of Dimensione numbers of the first Lunghezza places. Empties the index.
    void Imposta(int Lunghezza, int Dimensione);
    void Svuota();
    int Dimensione() const { return dimensione_; }

    void Aggiungi(const T_Colonna& col, uint32_t inserimento);
    TRisposta Cerca(const T_Colonna& col) const;
    bool Presente(const T_Colonna& col) const;

private:
    struct TVoce {
        uint64_t Chiave = 0;  // 0: free
        uint32_t Conteggio = 0;
        uint32_t Ultimo = 0;
    };
    // Calls f(key) for every subset of the column's numbers.
    template <class F>
    void PerOgniSottoinsieme(const T_Colonna& col, F&& f) const;
    size_t Posto(uint64_t chiave) const;
    void Cresci();

    int lunghezza_ = 6;
    int dimensione_ = 0;
    std::vector<TVoce> voci_;
    size_t occupate_ = 0;
    int spostamento_ = 64;
};
