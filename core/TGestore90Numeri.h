// Frequency and delay of the 90 numbers over the draws the archive's filter
// accepts: the six numbers of each draw, or its Jolly alone. Borrows the
// archive.
#pragma once
#include <QString>

#include "core/TGestoreEventi.h"

class TArchivio;
class TEstrazione;

class TGestore90Numeri {
public:
    explicit TGestore90Numeri(const TArchivio* Arc);

    TGestoreEventi GestoreEventi{90};  // code = number - 1
    const TArchivio* Archivio;

    // A draw with a number 0 among its six (or Jolly 0) is not counted.
    void AnalizzaEstrazione(const TEstrazione& Est, bool Sestina);
    // NumeroDiEventi back to 0, then every accepted draw in archive order;
    // the counters are not cleared (callers run it on new tables).
    void AnalizzaArchivio(bool Sestina);
    // "tab90numeri.dat" (the archive folder unless a file is given), 1084
    // bytes; false, after telling the user, when it cannot be written.
    bool Salva(const QString& nomeFile = QString()) const;
};

inline constexpr const char* NomeFileTabella90Numeri = "tab90numeri.dat";
inline constexpr const char* MessaggioTabelleNonSalvate = "Impossibile salvare le tabelle dei numeri";
