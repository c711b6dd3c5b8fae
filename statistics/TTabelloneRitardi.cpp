/*
 * Walks the archive from the newest draw back and gives each number a place in the row of the
 * first accepted draw where it is met.
 */
#include "statistics/TTabelloneRitardi.h"

#include <algorithm>

#include "core/TArchivio.h"
#include "statistics/TPosizioniArchivio.h"

int TRigaTabellone::Conta(int lComb) const {
    int c = 0;
    for (int k = 1; k <= lComb && k <= 7; ++k) c += Numeri[size_t(k)] != 0;
    return c;
}

std::vector<TRigaTabellone> CalcolaRitardi(const TArchivio& Arc, bool UsaJolly) {
    std::vector<TRigaTabellone> righe;
    const int lComb = UsaJolly ? 7 : 6;
    bool posto[91] = {};
    int piazzati = 0;
    for (int i = Arc.Count() - 1; i >= 0 && piazzati < 90; --i) {
        const TEstrazione& e = Arc.Estrazioni[size_t(i)];
        if (e.Vuota() || !Arc.ClasseDiEstrazioni.EstrazioneAccettata(e, i)) continue;
        TRigaTabellone riga;
        uint8_t ordinati[6];
        std::copy(e.Comb.begin(), e.Comb.begin() + 6, ordinati);
        std::sort(ordinati, ordinati + 6);
        for (int k = 1; k <= lComb; ++k) {
            const int n = k <= 6 ? ordinati[k - 1] : e.NumCompl;
            // A number already placed has a smaller delay, so its place in this older row stays 0.
            if (n < 1 || n > 90 || posto[n]) continue;
            posto[n] = true;
            ++piazzati;
            riga.Numeri[size_t(k)] = uint8_t(n);
        }
        // Added even when no number was new, since the row's index is the delay.
        righe.push_back(riga);
    }
    return righe;
}
