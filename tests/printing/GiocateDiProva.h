// The plays archive of draw 5 that the play-summary tests read: two slips, a
// base-and-variant and eight reduced systems of 40 columns.
#pragma once
#include <QDir>

#include "core/CartelleDati.h"
#include "core/T_GestoreListaColonne.h"
#include "printing/TArchivioGiocate.h"
#include "printing/SupportoSpoglio.h"

namespace supporto_spoglio {

// Written in the plays folder, replacing what was there; false when not saved.
inline bool SalvaGiocateDelConcorso5() {
    QDir(CartellaArchivioGiocate()).removeRecursively();
    TArchivioGiocate a(5);
    T5Colonne s{};
    s[0] = Colonna({1, 2, 3, 4, 5, 6});
    s[1] = Colonna({1, 2, 3, 4, 5, 9});
    a.AggiungiSchedina(s);
    a.AggiungiBVS(Comb({1, 2, 3}), Comb({4, 5, 6, 7, 8, 9}), 2);
    T_GestoreListaColonne ridotto;
    for (int i = 0; i < 40; ++i) ridotto.AggiungiColonna(Colonna({1, 2, 3, 4, 5, 6, 10 + i}));
    for (int i = 0; i < 8; ++i) a.AggiungiSistema(46, ridotto);
    return a.Salva();
}

}  // namespace supporto_spoglio
