// First-level delay of the 90 numbers: the draw of a number's last outing
// (within F..L of the draw filter) and its five companions followed forward;
// once every companion has come out again, the positions since the last of
// them did. Positions count rejected draws too.
#pragma once
#include <array>
#include <cstdint>

#include "core/Colonne.h"

class TArchivio;

struct TRecordPrimoLivello {
    int32_t RitardoPL = 0;           // 0 while some companion is still awaited
    int32_t RitardoAttuale = 0;      // positions since the last outing (since F when none)
    int32_t EstrazioneIniziale = -1; // archive index of the last outing, -1 when none
    T_Colonna Sfaldati{};            // companions come out again, ascending, 0 after the last
    T_Colonna Sestina{};             // the numbers of that draw
};

using TRPrimolivello = std::array<TRecordPrimoLivello, 91>;  // [1..90]

void ElaboraPrimoLivello(const TArchivio& Arc, TRPrimolivello& RPL);
