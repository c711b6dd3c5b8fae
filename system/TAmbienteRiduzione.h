// What the reduction engine asks of its surroundings: the memory load of the
// machine, the question before switching to cover lists built on demand, and
// the warnings it shows. The program implements it with its message dialogs;
// tests answer it themselves. A null pointer means: real memory load, the
// question answered yes, warnings not shown.
#pragma once
#include <QString>

class TAmbienteRiduzione {
public:
    virtual ~TAmbienteRiduzione() = default;
    // Percentage (0..100) of the physical memory in use.
    virtual int CaricoMemoria();
    // The Yes/No question; true for Yes.
    virtual bool Conferma(const QString& domanda) {
        (void)domanda;
        return true;
    }
    virtual void Avviso(const QString& testo) { (void)testo; }
};

// The memory load as the kernel reports it: 100 * (total - available) / total.
int CaricoMemoriaSistema();
