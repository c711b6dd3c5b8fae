// One named group of numbers of a numeric formation. Its record: short-string
// name, the numbers in the compact form, 8 reserved zero bytes.
#pragma once
#include <QString>

#include "core/TCombinazione.h"

class TFileBinario;

class TElementoFormazione {
public:
    static constexpr int DimensioneMinima = 1 + 2 + 8;  // empty name, no numbers

    QString Nome;
    TCombinazione Combinazione;

    void Copia(const TElementoFormazione& Altra);
    bool Salva(TFileBinario& f) const;
    // False at the first short read (the trailer included) and for a number
    // outside 1..90.
    bool Carica(TFileBinario& f);
};
