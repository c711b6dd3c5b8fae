/*
 * Keeps a running count of the numbers drawn before a given draw and rebuilds two sorted copies of
 * it at each step. Riordina adds accepted draws to the calculated table, then copies its events
 * into the other two, which do no counting of their own.
 */
#include "core/TEngineMetodi.h"

#include "core/Globali.h"
#include "core/TArchivio.h"

namespace {
const TArchivio* Scelto(const TArchivio* a) { return a ? a : ArchivioEstrazioni; }
}

TEngineMetodi::TEngineMetodi(const TArchivio* Arc)
    : TabNumeriCalcolata(Scelto(Arc)), TabNumeriOrdRit(Scelto(Arc)), TabNumeriOrdUsc(Scelto(Arc)) {}

void TEngineMetodi::Riordina(int CurrEstr) {
    const TArchivio* a = TabNumeriCalcolata.Archivio;
    if (a) {
        const int fine = std::min(CurrEstr, a->Count());
        auto analizza = [&](int i) {
            if (a->ClasseDiEstrazioni.EstrazioneAccettata(a->Estrazioni[size_t(i)], i))
                TabNumeriCalcolata.AnalizzaEstrazione(a->Estrazioni[size_t(i)], true);
        };
        // While nothing is counted, the draws before CurrEstr are all examined: 5 reads indexes 0
        // to 4. The next call, with 6, reads only index 5, so a skipped draw stays uncounted and a
        // repeated one counts twice.
        if (TabNumeriCalcolata.GestoreEventi.NumeroDiEventi() == 0) {
            for (int i = 0; i < fine; ++i) analizza(i);
        } else if (CurrEstr >= 1 && CurrEstr - 1 < a->Count()) {
            analizza(CurrEstr - 1);
        }
    }
    TabNumeriOrdRit.GestoreEventi.Copia(TabNumeriCalcolata.GestoreEventi);
    TabNumeriOrdRit.GestoreEventi.TipoOrdinamento = TGestoreEventi::OrdAssenza;
    TabNumeriOrdRit.GestoreEventi.Crescente = false;
    TabNumeriOrdRit.GestoreEventi.Sort();
    // Sorted by appearances, so that "numerofrequente" gives the most frequent numbers.
    TabNumeriOrdUsc.GestoreEventi.Copia(TabNumeriCalcolata.GestoreEventi);
    TabNumeriOrdUsc.GestoreEventi.TipoOrdinamento = TGestoreEventi::OrdUscite;
    TabNumeriOrdUsc.GestoreEventi.Crescente = false;
    TabNumeriOrdUsc.GestoreEventi.Sort();
}
