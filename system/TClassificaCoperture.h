// The ranking of one greedy round: at most Capacita candidates in decreasing
// order of gain; equal gains keep their order of arrival (the lower index first).
#pragma once
#include <cstdint>
#include <vector>

struct TColInClassifica {
    int32_t Colonna;    // index of a column in the engine's arrays
    int32_t Coperture;  // the still-uncovered columns it would cover (its gain)
};

class TClassificaCoperture {
public:
    explicit TClassificaCoperture(int32_t capacita);
    // Offers a candidate: taken when there is room or its gain beats the last entry.
    void Offri(int32_t colonna, int32_t coperture);
    void Svuota(int32_t capacita);

    std::vector<TColInClassifica> Elementi;  // the held entries, Conteggio of them
    int32_t Conteggio = 0;
    int32_t Capacita = 0;
};
