/*
 * Walks the archive once, giving a position to each draw that is not empty and noting which ones
 * the filter accepts.
 */
#include "statistics/TPosizioniArchivio.h"

#include "core/TArchivio.h"

TPosizioniArchivio::TPosizioniArchivio(const TArchivio& Arc) {
    const auto& estrazioni = Arc.Estrazioni;
    Indici.reserve(estrazioni.size());
    Accettata.reserve(estrazioni.size());
    for (size_t i = 0; i < estrazioni.size(); ++i) {
        if (estrazioni[i].Vuota()) continue;
        const bool ok = Arc.ClasseDiEstrazioni.EstrazioneAccettata(estrazioni[i], int(i));
        if (ok) {
            // True only at the first accepted draw, while the initial 0 and -1 still stand.
            if (Ultima < Prima) Prima = int(Indici.size());
            Ultima = int(Indici.size());
        }
        Indici.push_back(int32_t(i));
        Accettata.push_back(ok ? 1 : 0);
    }
}
