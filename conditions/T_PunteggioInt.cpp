/*
 * Loads an interval table, handing files from version 500 on to the base class and converting
 * older records, whose limits are full doubles.
 */
#include "conditions/T_PunteggioInt.h"

#include "core/Globali.h"
#include "platform/FileBinario.h"

bool T_PunteggioInt::CaricaPunteggio(TFileBinario& f) {
    if (VersioneFileLetto >= 500) return T_PunteggioInt_Common::CaricaPunteggio(f);
    std::array<TIntervallo, MassimoIntervalli> intervalli{};
    for (TIntervallo& t : intervalli) {
        double minimo = 0, massimo = 0;
        if (!LeggiValore(f, minimo) || !LeggiValore(f, massimo) || !LeggiValore(f, t.Stato) ||
            !LeggiValore(f, t.Livello))
            return false;
        // Held as the 6-byte real of the newer record.
        uint8_t r[6];
        // The round trip drops the precision that six bytes cannot hold, so old limits compare
        // like those of newer files.
        DoubleInReal48(minimo, r);
        t.Minimo = Real48InDouble(r);
        DoubleInReal48(massimo, r);
        t.Massimo = Real48InDouble(r);
    }
    int16_t numero = 0;
    uint16_t lettera = 0;
    if (!LeggiValore(f, numero) || !LeggiValore(f, lettera)) return false;
    return Accetta(intervalli, numero, QChar(char16_t(lettera)));
}
