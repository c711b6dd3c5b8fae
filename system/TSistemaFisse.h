// What the fixed-numbers window needs of the current system: its source, its
// forecast and fixed numbers, the automatic recalculation and the modified
// flag. The system object implements it; tests fill it directly.
#pragma once
#include "core/TCombinazione.h"

class TSistemaFisse {
public:
    virtual ~TSistemaFisse() = default;
    virtual bool SorgenteDaPronostico() const = 0;  // Provenienza 1
    virtual const TCombinazione& PronosticoFisse() const = 0;
    virtual TCombinazione& Fisse() = 0;
    virtual bool UsaRicalcolo() const = 0;
    virtual void Ricalcola() = 0;
    virtual void ImpostaModificato() = 0;
};
