// The fixed-numbers window's view of the current system (SistemaCorrente,
// read at every call).
#pragma once
#include "system/TSistemaFisse.h"

class TSistemaFisseCorrente : public TSistemaFisse {
public:
    bool SorgenteDaPronostico() const override;
    const TCombinazione& PronosticoFisse() const override;
    TCombinazione& Fisse() override;
    bool UsaRicalcolo() const override;
    void Ricalcola() override;
    void ImpostaModificato() override;
};
