// Hot and cold numbers: for each of the 90 numbers its streaks of outings
// each at most 15 positions after the previous one ("Caldi") or more than 15
// after it ("Freddi"), over the positions F..L of the draw filter. Gaps are
// differences of positions, so draws the filter rejects count in a gap; the
// scan starts as if every number had come out at F. Row n-1 is number n:
// Evento.Uscite the current streak, Evento.MassimaAssenza the longest.
#pragma once
#include <vector>

#include "statistics/TRiga.h"

class TArchivio;

class TGestoreRighe {
public:
    static constexpr int SogliaCaldo = 15;
    std::vector<TRiga> Righe;
    void Elabora(const TArchivio& Arc, bool Caldi);
};
