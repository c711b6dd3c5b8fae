// The tables that the script functions of a scripted condition read: the 90
// numbers and the 4005 pairs over the accepted draws of an archive (the
// program's archive by default), computed on creation. Completo is false when
// the pairs scan was cancelled: its counts are then partial.
#pragma once
#include "core/TGestore90Numeri.h"
#include "core/TGestoreAmbi.h"

class TArchivio;
class TProgresso;

class TEngine {
public:
    // The progress of the pairs scan: the analysis progress window unless one is given.
    explicit TEngine(const TArchivio* Arc = nullptr, TProgresso* progresso = nullptr);

    TGestore90Numeri TabNumeri;
    TGestoreAmbi TabAmbi;
    bool Completo = true;
};
