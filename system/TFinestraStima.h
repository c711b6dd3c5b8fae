// What the estimate tells the estimate window (the window layer implements it).
#pragma once
#include <cstdint>

class TFinestraStima {
public:
    virtual ~TFinestraStima() = default;
    virtual void AggiornaCond(bool Tutto, int64_t esaminate, int64_t finali, int64_t totali) = 0;
    virtual void InizioStima() = 0;                   // cancel cleared, "Condizionamento In Corso..."
    virtual void FineStima(int64_t millisecondi) = 0;  // pie, elapsed time
    virtual void Chiudi() = 0;
    virtual bool Cancelled() const = 0;
    virtual void ElaboraEventi() = 0;
};
