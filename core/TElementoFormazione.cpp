/*
 * Reads and writes one named group as name, compact numbers and trailer, in that order, stopping
 * at the first failure.
 */
#include "core/TElementoFormazione.h"

#include "platform/FileBinario.h"

namespace {
constexpr int DimensioneCoda = 8;
}

void TElementoFormazione::Copia(const TElementoFormazione& Altra) {
    Nome = Altra.Nome;
    Combinazione.Copia(Altra.Combinazione);
}

bool TElementoFormazione::Salva(TFileBinario& f) const {
    if (!ScriviStringaCorta(f, Nome) || !Combinazione.ScriviCompatta(f)) return false;
    const char coda[DimensioneCoda] = {};
    return ScriviBlocco(f, coda, DimensioneCoda);
}

bool TElementoFormazione::Carica(TFileBinario& f) {
    // Both fields are filled in place, so a false return can leave the element partly replaced;
    // load into a scratch element when the old one matters.
    if (!LeggiStringaCorta(f, Nome) || !Combinazione.LeggiCompatta(f)) return false;
    // The trailer stays unchecked; the numbers must be numbers, none twice.
    if (!Combinazione.NumeriDistintiDa1A90()) return false;
    char coda[DimensioneCoda];
    return LeggiBlocco(f, coda, DimensioneCoda);
}
