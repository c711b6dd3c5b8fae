// What the system tells the development window (the window layer implements
// it): the conditioning and reduction boxes, the pies, the state lines and
// "Annulla".
#pragma once
#include <QString>
#include <cstdint>

class TFinestraSviluppo {
public:
    virtual ~TFinestraSviluppo() = default;
    virtual void AggiornaCond(bool Tutto, int64_t esaminate, int64_t finali, int64_t totali) = 0;
    virtual void AggiornaCondRid(bool Tutto, int64_t tenute, int64_t esaminate, int64_t accettate, int64_t totali) = 0;
    virtual void FineRid(int64_t ridotte, int64_t scoperte, int64_t iniziali) = 0;
    virtual void InizioCondizionamento() = 0;                   // "Condizionamento In Corso..."
    virtual void FineCondizionamento(int64_t millisecondi) = 0;  // pie shown, time written
    virtual void ImpostaTitoloRiduzione(const QString& titolo) = 0;
    virtual void MostraTortaRiduzione() = 0;
    virtual void Aggiorna() {}
    virtual void Chiudi() = 0;
    virtual bool Cancelled() const = 0;
    virtual bool Visibile() const = 0;
    virtual void ElaboraEventi() = 0;
};
