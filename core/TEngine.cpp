/*
 * Fills both tables on construction from one archive, numbers first, then the cancellable pairs
 * scan.
 */
#include "core/TEngine.h"

#include "core/Globali.h"

TEngine::TEngine(const TArchivio* Arc, TProgresso* progresso)
    : TabNumeri(Arc ? Arc : ArchivioEstrazioni), TabAmbi(Arc ? Arc : ArchivioEstrazioni) {
    TabNumeri.AnalizzaArchivio(true);
    Completo = TabAmbi.AnalizzaArchivio(progresso);
}
