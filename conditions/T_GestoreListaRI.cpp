/*
 * Loads a repetitions group from a system file, leaving version 600 and later to the base class
 * and rebuilding older records, which hold two fixed tables, as a list of up to two items.
 */
#include "conditions/T_GestoreListaRI.h"

#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_Punteggio.h"
#include "conditions/T_Ripetizioni.h"
#include "core/Globali.h"
#include "platform/FileBinario.h"

bool T_GestoreListaRI::Carica(TFileBinario& f) {
    if (VersioneFileLetto >= 600) return T_CondizionatoreMultiplo::Carica(f);
    T_GestoreCondizionamenti_Common* g = Gestore();
    if (!g) return false;
    // Tables in files up to version 406 span 0..6, later old ones 0..8.
    const int16_t massimo = VersioneFileLetto <= 406 ? 6 : 8;
    T_Punteggio una(0, massimo, int16_t(NumeriPerColonna), QStringLiteral("Su una Colonna Precedente"), true, g->Link,
                    g);
    T_Punteggio due(0, massimo, int16_t(NumeriPerColonna), QStringLiteral("Su due Colonne Precedenti"), true, g->Link,
                    g);
    uint8_t variante = 0;
    bool abilitata = false;
    // The whole old record is read before the list is touched.
    if (!LeggiValore(f, variante) || !LeggiBooleano(f, abilitata) || !una.CaricaPunteggio(f) ||
        !due.CaricaPunteggio(f))
        return false;
    una.AggiornaAttiva(abilitata);
    due.AggiornaAttiva(abilitata);
    T_GestoreListaCondizioni nuova(g);
    for (T_Punteggio* t : {&una, &due}) {
        // With only the second table active the list gets one item; with neither it ends up empty.
        if (!t->Attivo) continue;
        std::unique_ptr<T_Cond_Common> c = g->CreaCondizione(T_Ripetizioni::Codice);
        auto* r = dynamic_cast<T_Ripetizioni*>(c.get());
        // Leaving here changes neither Variante nor Lista, because the items gathered so far
        // belong to the local list.
        if (!r) return false;
        // The item keeps its own range (older tables held fewer values).
        const int16_t max = r->TabRipetizioni->Max;
        r->TabRipetizioni->Assegna(*t);
        r->TabRipetizioni->Max = max;
        nuova.Aggiungi(std::move(c));
    }
    Variante = variante;
    // The previous nodes pass to nuova and are destroyed with it on return.
    Lista->Scambia(nuova);
    return true;
}
