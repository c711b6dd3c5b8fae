// What a recalculation tells the small automatic-recalculation window (the
// window layer implements it).
#pragma once
#include <cstdint>

class TFinestraRicalcolo {
public:
    virtual ~TFinestraRicalcolo() = default;
    virtual void Inizializza() = 0;
    virtual void AggiornaCond(int64_t esaminate, int64_t finali, int64_t totali) = 0;
    virtual void AggiornaCondRid(int64_t tenute, int64_t esaminate, int64_t accettate, int64_t totali) = 0;
    virtual void AggiornaRidOtt(int64_t fatte, int64_t colonne, int64_t totale) = 0;
    // precedente: the system's previous count (UltimoConteggio), for the change in percent.
    virtual void CalcoloTerminato(int64_t colonne, int64_t precedente) = 0;
    virtual void ElaboraEventi() {}
};
