// The system the conditions benchmarks run under: conditions on, the source a
// forecast, nothing else.
#pragma once
#include <cstdint>
#include <vector>

#include "conditions/T_SistemaCondizionamenti.h"

class TSistemaBench : public T_SistemaCondizionamenti {
public:
    bool UsaCondizionamenti() const override { return true; }
    bool UsaOrtogonale() const override { return false; }
    bool SorgenteDaPronostico() const override { return true; }
    bool ValutazioneCompletaCnd() const override { return false; }
    std::vector<uint8_t> NumeriFissi() const override { return {}; }
    void PreparaCondizionamenti() override {}
    int64_t ColonneFinali() const override { return 0; }
    void ImpostaColonneFinali(int64_t) override {}
    void ImpostaCalcoloRendimento(bool) override {}
    bool Sviluppa() override { return true; }
};
