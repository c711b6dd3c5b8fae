/*
 * Gathers the score tables of a link letter or Tra group: the examination empties itself, then
 * passes itself to each enabled condition, which adds its items and sums.
 */
#include "conditions/TEsameTraLink.h"

#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"

void TEsameTraLink::Svuota() {
    Elementi.clear();
    SommaMinimi = 0;
    SommaMassimi = 0;
    LivelliUsati.fill(false);
}

void TEsameTraLink::SegnaLivello(int livello) {
    // A repeated level counts once: 3, 5 and 3 again add 8 to SommaMassimi, not 11.
    if (livello < 1 || livello > 255 || LivelliUsati[size_t(livello)]) return;
    LivelliUsati[size_t(livello)] = true;
    SommaMassimi += livello;
}

void TEsameTraLink::Esamina(T_GestoreCondizionamenti_Common& gestore, bool modoLink, int32_t gruppo, QChar lettera,
                            bool nomi) {
    Svuota();
    if (nomi) gestore.AggiornaNomiEstesi();
    for (int i = 1; i <= gestore.NumeroCondizioni; ++i)
        if (T_Cond_Common* c = gestore.Condizione(i); c && c->Abilitata)
            c->ElencaPunteggi(*this, modoLink, gruppo, lettera, c);
}
