#include "core/TGestore90NumeriSuperStar.h"

#include "core/TArchivio.h"

void TGestore90NumeriSuperStar::AnalizzaEstrazione(const TEstrazione& Est) {
    if (Est.SuperStar == 0 || Est.SuperStar > 90) return;
    const int16_t codice = int16_t(Est.SuperStar - 1);
    GestoreEventi.AggiornaEvento(&codice, 1);
}

void TGestore90NumeriSuperStar::AnalizzaArchivio() {
    GestoreEventi.ImpostaNumeroDiEventi(0);
    if (!Archivio) return;
    const auto& estrazioni = Archivio->Estrazioni;
    for (size_t i = 0; i < estrazioni.size(); ++i)
        if (Archivio->ClasseDiEstrazioni.EstrazioneAccettata(estrazioni[i], int(i))) AnalizzaEstrazione(estrazioni[i]);
}
