// Frequency and delay of the 90 SuperStar numbers over the accepted draws;
// draws without a SuperStar number are not counted. Borrows the archive.
#pragma once
#include "core/TGestoreEventi.h"

class TArchivio;
class TEstrazione;

class TGestore90NumeriSuperStar {
public:
    explicit TGestore90NumeriSuperStar(const TArchivio* Arc) : Archivio(Arc) {}

    TGestoreEventi GestoreEventi{90};  // code = SuperStar number - 1
    const TArchivio* Archivio;

    void AnalizzaEstrazione(const TEstrazione& Est);
    void AnalizzaArchivio();
};
