/*
 * Replays the delays of the 90 numbers position by position, ranks them again at each step and
 * counts how long each number holds its place. Only the state after the last position becomes
 * rows; with no accepted draw the list stays empty.
 */
#include "statistics/TGestoreRighePosizione.h"

#include <algorithm>

#include "core/TArchivio.h"
#include "statistics/TPosizioniArchivio.h"

void TGestoreRighePosizione::Elabora(const TArchivio& Arc) {
    Righe.clear();
    const TPosizioniArchivio pos(Arc);
    if (pos.Vuota()) return;
    const int L = pos.Ultima;
    const int S = std::max(L - PosizioniEsaminate, pos.Prima);
    int ritardo[91] = {}, posto[91] = {}, corsa[91] = {};
    int valori[90];
    for (int i = S; i <= L; ++i) {
        bool uscito[91] = {};
        // At a rejected draw no number is marked, so all 90 delays grow by 1.
        if (pos.Accettata[size_t(i)]) {
            const T_Colonna& c = Arc.Estrazioni[size_t(pos.Indici[size_t(i)])].Comb;
            for (int j = 0; j < 6; ++j)
                if (c[size_t(j)] <= 90) uscito[c[size_t(j)]] = true;
        }
        for (int n = 1; n <= 90; ++n) ritardo[n] = uscito[n] ? 0 : ritardo[n] + 1;
        // The distinct delays, largest first: a number's place is the index of its delay.
        for (int n = 1; n <= 90; ++n) valori[n - 1] = ritardo[n];
        // The search below needs this same descending order. Delays 7, 7, 3, 0 reduce to 7, 3, 0,
        // so the number with delay 3 has place 1.
        std::sort(valori, valori + 90, std::greater<int>());
        const int distinti = int(std::unique(valori, valori + 90) - valori);
        for (int n = 1; n <= 90; ++n) {
            const int p = int(std::lower_bound(valori, valori + distinti, ritardo[n], std::greater<int>()) - valori);
            // The places start at 0, so a number ranked 0 at the first position takes this branch.
            if (p == posto[n]) {
                corsa[n] = std::max(corsa[n], 1) + 1;
            } else {
                posto[n] = p;
                corsa[n] = 1;
            }
        }
    }
    Righe.reserve(90);
    for (int p = 0; p < 90; ++p)
        for (int n = 1; n <= 90; ++n) {
            if (posto[n] != p || corsa[n] <= 0) continue;
            TRiga r;
            r.Codice = p;
            r.Nome = QString::number(n);
            r.Evento.Uscite = n;
            // A number that has just changed place has a run of 1 and shows 0.
            r.Evento.SettimaneDiAssenza = corsa[n] - 1;
            r.Evento.MassimaAssenza = ritardo[n];
            Righe.push_back(r);
        }
}
