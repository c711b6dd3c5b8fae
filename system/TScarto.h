// One number in the deterministic choice of a column from a picchetto: its
// deficit against its target share (larger first), ties to the lower number.
#pragma once

struct TScarto {
    double Perc = 0;
    int Numero = 1;
};

inline bool ConfrontaScarti(const TScarto& a, const TScarto& b) {
    if (a.Perc != b.Perc) return a.Perc > b.Perc;
    return a.Numero < b.Numero;
}
