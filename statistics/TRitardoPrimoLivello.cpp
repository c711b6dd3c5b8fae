/*
 * Finds, for each number, its latest accepted draw by walking back from L, then walks forward from
 * there ticking off the companions as they reappear. Each number is handled independently, and its
 * record keeps the defaults where a search finds nothing.
 */
#include "statistics/TRitardoPrimoLivello.h"

#include <algorithm>

#include "core/TArchivio.h"
#include "statistics/TPosizioniArchivio.h"

void ElaboraPrimoLivello(const TArchivio& Arc, TRPrimolivello& RPL) {
    RPL.fill(TRecordPrimoLivello{});
    const TPosizioniArchivio pos(Arc);
    if (pos.Vuota()) return;
    const int F = pos.Prima, L = pos.Ultima;
    auto comb = [&](int i) -> const T_Colonna& { return Arc.Estrazioni[size_t(pos.Indici[size_t(i)])].Comb; };
    auto tiene = [](const T_Colonna& c, int n) {
        for (int j = 0; j < 6; ++j)
            if (c[size_t(j)] == n) return true;
        return false;
    };
    for (int n = 1; n <= 90; ++n) {
        TRecordPrimoLivello& r = RPL[size_t(n)];
        int E = -1;
        for (int i = L; i >= F; --i)
            if (pos.Accettata[size_t(i)] && tiene(comb(i), n)) {
                E = i;
                break;
            }
        // Without an outing the delay is measured from F, and the record is left with no draw and
        // no companions.
        r.RitardoAttuale = L - (E < 0 ? F : E);
        if (E < 0) continue;
        r.EstrazioneIniziale = pos.Indici[size_t(E)];
        r.Sestina = comb(E);
        int attesi[6], nAttesi = 0;
        for (int j = 0; j < 6; ++j)
            if (comb(E)[size_t(j)] != n) attesi[nAttesi++] = comb(E)[size_t(j)];
        int sfaldati[6], nSfaldati = 0;
        for (int i = E + 1; i <= L && nAttesi > 0; ++i) {
            if (!pos.Accettata[size_t(i)]) continue;
            const T_Colonna& c = comb(i);
            for (int k = 0; k < nAttesi;) {
                if (tiene(c, attesi[k])) {
                    sfaldati[nSfaldati++] = attesi[k];
                    // The last awaited companion fills the gap and k stays put, because the one
                    // moved in has yet to be tested.
                    attesi[k] = attesi[--nAttesi];
                } else {
                    ++k;
                }
            }
            // Position i completed the set: with L at 500 and i at 480 the delay is 20. The loop
            // then ends by its own condition.
            if (nAttesi == 0) r.RitardoPL = L - i;
        }
        // At most five: an insertion sort.
        for (int k = 1; k < nSfaldati; ++k)
            for (int j = k; j > 0 && sfaldati[j - 1] > sfaldati[j]; --j) std::swap(sfaldati[j - 1], sfaldati[j]);
        for (int k = 0; k < nSfaldati; ++k) r.Sfaldati[size_t(k)] = uint8_t(sfaldati[k]);
        std::sort(r.Sestina.begin(), r.Sestina.begin() + 6);
    }
}
