/*
 * Counts the rated numbers and stores the weights as little-endian integers, whatever the
 * machine's own byte order.
 */
#include "core/TPicchetto.h"

#include <QtEndian>

#include "platform/FileBinario.h"

int TPicchetto::NumeriPesati() const {
    int n = 0;
    for (int i = 1; i <= NumeriValori; ++i)
        if (Valori[i] > 0) ++n;
    return n;
}

bool TPicchetto::Valido() const { return NumeriPesati() > 30; }

bool TPicchetto::Salva(TFileBinario& f) const {
    int32_t le[NumeriValori];
    // Shifted by one: the record starts with number 1, and place 0 is not written.
    for (int i = 0; i < NumeriValori; ++i) le[i] = qToLittleEndian(Valori[i + 1]);
    return ScriviBlocco(f, le, sizeof le);
}

bool TPicchetto::Carica(TFileBinario& f) {
    int32_t le[NumeriValori];
    if (!LeggiBlocco(f, le, sizeof le)) return false;
    for (int i = 0; i < NumeriValori; ++i) Valori[i + 1] = qFromLittleEndian(le[i]);
    return true;
}
