// A picchetto: one integer weight per number 1 to 90, with which the player
// rates the numbers (0: not rated). A plain value of 360 bytes on disk.
#pragma once
#include <cstdint>

class TFileBinario;

class TPicchetto {
public:
    static constexpr int NumeriValori = 90;
    static constexpr int DimensioneRecord = 4 * NumeriValori;

    int32_t Valori[NumeriValori + 1] = {};  // 1-based; [0] unused and stays 0

    // More than 30 numbers with a positive weight.
    bool Valido() const;
    int NumeriPesati() const;  // numbers with a weight above 0

    // The 90 weights as Int32, numbers 1 to 90. A short read leaves the
    // picchetto as it was.
    bool Salva(TFileBinario& f) const;
    bool Carica(TFileBinario& f);
};
