// The picchetti of a system, addressed by 0-based index; saved inside the
// system file as an Int32 count followed by 360 bytes per picchetto. A new
// manager holds one empty picchetto. Carica reads into a fresh list and
// replaces the held one only when every picchetto was read, so a failed load
// leaves the manager as it was.
#pragma once
#include <vector>

#include "core/TPicchetto.h"

class TFileBinario;

class TGestorePicchetti {
public:
    // A count above this in a file is taken as damage.
    static constexpr int MassimoPicchetti = 100000;

    TGestorePicchetti();

    std::vector<TPicchetto> Picchetti;

    int Conteggio() const { return int(Picchetti.size()); }
    // The picchetto at 0-based index NP, nullptr when there is none.
    const TPicchetto* Picchetto(int NP) const;
    TPicchetto* Picchetto(int NP);

    // More than 5 numbers with a positive weight; false for an index outside the list.
    bool PicchettoCompleto(int NP) const;

    bool Salva(TFileBinario& f) const;
    bool Carica(TFileBinario& f);
    void Copia(const TGestorePicchetti& GP);
};
