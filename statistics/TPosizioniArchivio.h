// The positions the scans of the number statistics count: the draws of the
// archive in archive order (an empty historical record is no position), each
// marked with whether the draw filter accepts it. Prima and Ultima are the first and the last
// accepted position (indexes into Indici); Ultima < Prima when none is.
// Built once per scan; borrows nothing after construction.
#pragma once
#include <cstdint>
#include <vector>

class TArchivio;
class TEstrazione;

class TPosizioniArchivio {
public:
    explicit TPosizioniArchivio(const TArchivio& Arc);

    std::vector<int32_t> Indici;     // archive index of each position
    std::vector<uint8_t> Accettata;  // 1 when the draw filter accepts it
    int Prima = 0;
    int Ultima = -1;

    int Count() const { return int(Indici.size()); }
    bool Vuota() const { return Ultima < Prima; }
};
