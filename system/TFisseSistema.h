// The fixed-numbers window's view of a T_Sistema.
#pragma once
#include "system/TSistemaFisse.h"
#include "system/T_Sistema.h"

// Adapts a T_Sistema to the TSistemaFisse interface by forwarding to it. It holds a reference, so
// the system must outlive it, and Fisse hands out the system's own numbers, so edits take effect
// there directly.
class TFisseSistema : public TSistemaFisse {
public:
    explicit TFisseSistema(T_Sistema& s) : s_(s) {}
    bool SorgenteDaPronostico() const override { return s_.Sorgente.Provenienza == T_Sorgente::spPronostico; }
    const TCombinazione& PronosticoFisse() const override { return s_.Pronostico; }
    TCombinazione& Fisse() override { return s_.Fisse; }
    bool UsaRicalcolo() const override { return s_.Elaborazione.UsaRicalcolo; }
    void Ricalcola() override { s_.Ricalcola(); }
    void ImpostaModificato() override { s_.Modificato = true; }

private:
    T_Sistema& s_;
};
