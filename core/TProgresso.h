// Progress and cancel of a long run. Engines call it at their check points and
// stop when Annullato answers true; headless runs pass a null pointer.
#pragma once
#include <QString>

class TProgresso {
public:
    virtual ~TProgresso() = default;
    virtual void Inizializza(int massimo) = 0;
    virtual void Aggiorna(int valore) = 0;
    virtual void ImpostaStato(const QString& testo) = 0;
    virtual bool Annullato() const = 0;
    // Lets the window process pending events without changing what it shows
    // (the enumerators' check points); at most every few milliseconds.
    virtual void ElaboraEventi() {}
};
