// How the printed tabulate (the columns of a system on plain paper) looks.
// Owned by the settings; stored in their section "Tabulato".
#pragma once
#include <cstdint>

#include "core/TFont.h"

class TFileIni;

class TImpTabulato {
public:
    int32_t SpazioOriz = 4;  // millimetres between printed columns
    int32_t SpazioVert = 2;  // millimetres between printed rows
    TFont Font{"Courier New", 10};
    int32_t ColoreBordi = 0;  // colour integer of the settings file

    void Salva(TFileIni& Ini) const;
    void Carica(const TFileIni& Ini);
};

inline constexpr const char* SezioneTabulato = "Tabulato";
