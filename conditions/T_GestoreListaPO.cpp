/*
 * Loads a positions group from a system file, leaving version 400 and later to the base class and
 * turning each active per-place table of older files into an item for that place.
 */
#include "conditions/T_GestoreListaPO.h"

#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_Posizioni.h"
#include "conditions/T_Punteggio.h"
#include "core/Globali.h"
#include "platform/FileBinario.h"

bool T_GestoreListaPO::Carica(TFileBinario& f) {
    if (VersioneFileLetto >= 400) return T_CondizionatoreMultiplo::Carica(f);
    // The older form: per place a table over the numbers (values 0..84 + place),
    // then one byte. Read whole before the list is touched.
    T_GestoreCondizionamenti_Common* g = Gestore();
    if (!g) return false;
    T_GestoreListaCondizioni nuova(g);
    for (int i = 1; i <= NumeriPerColonna; ++i) {
        T_Punteggio t(0, int16_t(84 + i), int16_t(NumeriPerColonna), QString(), false, nullptr, g);
        // Read before the activity test, so that a skipped table still moves the file on to the
        // next one.
        if (!t.CaricaPunteggio(f)) return false;
        t.AggiornaAttiva(true);
        if (!t.Attivo) continue;
        std::unique_ptr<T_Cond_Common> c = g->CreaCondizione(T_Posizioni::Codice);
        auto* p = dynamic_cast<T_Posizioni*>(c.get());
        if (!p) return false;
        // An item covers one place: the first table, with range 0..85, sets Posizioni[0].
        p->Posizioni.fill(false);
        p->Posizioni[size_t(i - 1)] = true;
        p->NumeriInGioco.Azzera();
        // The count rises before it serves as index, so slots start at 1: with 7 and 12 marked,
        // they land in slots 1 and 2.
        for (int n = 1; n <= 90; ++n)
            if (t.Presenza.Valori[size_t(n)].Stato != 0) p->NumeriInGioco.Numeri[++p->NumeriInGioco.NumElementi] = int16_t(n);
        nuova.Aggiungi(std::move(c));
    }
    uint8_t scarto = 0;
    if (!LeggiValore(f, scarto)) return false;
    Lista->Scambia(nuova);
    Abilitata = true;
    return true;
}
