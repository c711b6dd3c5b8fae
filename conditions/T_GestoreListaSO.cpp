/*
 * Loads a sums group from a system file, leaving version 300 and later to the base class and
 * splitting the older record into items for all, even and odd numbers.
 */
#include "conditions/T_GestoreListaSO.h"

#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_PunteggioInt.h"
#include "conditions/T_Somme.h"
#include "core/Globali.h"
#include "platform/FileBinario.h"

bool T_GestoreListaSO::Carica(TFileBinario& f) {
    if (VersioneFileLetto >= 300) return T_CondizionatoreMultiplo::Carica(f);
    T_GestoreCondizionamenti_Common* g = Gestore();
    if (!g) return false;
    T_PunteggioInt tutti(QStringLiteral("Tutti"), g->Link, g);
    T_PunteggioInt pari(QStringLiteral("Pari"), g->Link, g);
    T_PunteggioInt dispari(QStringLiteral("Dispari"), g->Link, g);
    // Takes the record's leading byte, which is read only to reach the tables.
    uint8_t scarto = 0;
    // The whole old record is read before the list is touched.
    if (!LeggiValore(f, scarto) || !tutti.CaricaPunteggio(f) || !pari.CaricaPunteggio(f) ||
        !dispari.CaricaPunteggio(f))
        return false;
    T_GestoreListaCondizioni nuova(g);
    // First number and step give each table its numbers: {1, 1} is 1..90, {2, 2} is 2, 4 .. 90 and
    // {1, 2} is 1, 3 .. 89.
    const struct {
        T_PunteggioInt* tabella;
        int primo, passo;
    } tabelle[] = {{&tutti, 1, 1}, {&pari, 2, 2}, {&dispari, 1, 2}};
    for (const auto& t : tabelle) {
        // A table without intervals sets no limit to carry over, so it makes no item.
        if (t.tabella->NumeroIntervalli <= 0) continue;
        std::unique_ptr<T_Cond_Common> c = g->CreaCondizione(T_Somme::Codice);
        auto* s = dynamic_cast<T_Somme*>(c.get());
        if (!s) return false;
        s->TabSomma->Assegna(*t.tabella);
        for (int n = t.primo; n <= 90; n += t.passo) s->Numeri.AggiungiNumeri({uint8_t(n)});
        nuova.Aggiungi(std::move(c));
    }
    Lista->Scambia(nuova);
    return true;
}
