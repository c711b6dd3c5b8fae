/*
 * Measures the streaks of close or distant outings of each number in a single pass over the
 * accepted draws. Three arrays indexed by number hold the last position, the running streak and
 * the longest one, and are copied into the rows at the end. With no accepted draw the 90 rows
 * still exist, with both counters at 0.
 */
#include "statistics/TGestoreRighe.h"

#include <algorithm>

#include "core/TArchivio.h"
#include "statistics/TPosizioniArchivio.h"

void TGestoreRighe::Elabora(const TArchivio& Arc, bool Caldi) {
    Righe.assign(90, TRiga{});
    const TPosizioniArchivio pos(Arc);
    int precedente[91], serie[91] = {}, lunga[91] = {};
    std::fill(std::begin(precedente), std::end(precedente), pos.Prima);
    if (!pos.Vuota()) {
        const int L = pos.Ultima;
        // One pass: only the numbers of a draw change at that draw.
        for (int i = pos.Prima; i <= L; ++i) {
            if (!pos.Accettata[size_t(i)]) continue;
            const T_Colonna& c = Arc.Estrazioni[size_t(pos.Indici[size_t(i)])].Comb;
            for (int j = 0; j < 6; ++j) {
                const int n = c[size_t(j)];
                if (n < 1 || n > 90) continue;
                // A number drawn at F itself has gap 0: it starts a hot streak of 1, or leaves a
                // cold one at 0.
                const int g = i - precedente[n];
                if (Caldi ? g <= SogliaCaldo : g > SogliaCaldo) {
                    lunga[n] = std::max(lunga[n], ++serie[n]);
                } else {
                    serie[n] = 0;
                }
                precedente[n] = i;
            }
        }
        // At L, a number absent from the last draw is judged by its running absence.
        for (int n = 1; n <= 90; ++n) {
            if (precedente[n] == L) continue;
            // With L at 100 and the last outing at 80 the absence is 20: a hot streak falls to 0,
            // a cold one grows by 1.
            if (L - precedente[n] > SogliaCaldo) {
                if (Caldi)
                    serie[n] = 0;
                else
                    ++serie[n];
            }
        }
    }
    for (int n = 1; n <= 90; ++n) {
        TRiga& r = Righe[size_t(n - 1)];
        r.Codice = n - 1;
        r.Nome = QString::number(n);
        r.Evento.Codice = n - 1;
        r.Evento.Uscite = serie[n];
        r.Evento.MassimaAssenza = lunga[n];
    }
}
