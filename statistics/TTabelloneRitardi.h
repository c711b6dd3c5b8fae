// The board of delays: row r holds the numbers whose current delay, counted
// in accepted draws, is r, each in the column of the place of its last
// outing (1..6 by ascending order within the draw, 7 the Jolly when it is
// used). Built walking the archive backward until all 90 numbers are placed.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

class TArchivio;

struct TRigaTabellone {
    std::array<uint8_t, 8> Numeri{};  // [1..7]; 0 an empty place
    int Conta(int lComb) const;       // filled places among 1..lComb
};

std::vector<TRigaTabellone> CalcolaRitardi(const TArchivio& Arc, bool UsaJolly);
