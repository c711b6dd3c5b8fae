// What a method's scripts read while it is evaluated: the program's archive
// and filter as every script sees them, but this evaluation's own draw index,
// method tables, running method and sweep values, so that evaluations on
// several threads never share them. The serial evaluations also mirror the
// draw index and tables into the globals (see TMetodo).
#pragma once
#include "conditions/TContestoScriptProgramma.h"

class TMetodo;

class TContestoMetodo : public TContestoScriptProgramma {
public:
    int IndiceEstrazioneCorrente() const override { return Indice; }
    bool TabelleMetodi(int ritardi[91], int uscite[91]) const override {
        return LeggiTabelleMetodi(Tabelle, ritardi, uscite);
    }
    void SegnalaPronosticoMultiplo() override;
    bool ValoreParametro(int quale, int& valore) const override {
        if (quale < 1 || quale > 2 || !InSweep[quale - 1]) return false;
        valore = Parametri[quale - 1];
        return true;
    }

    int Indice = 0;
    const TEngineMetodi* Tabelle = nullptr;  // borrowed, only during an evaluation
    TMetodo* Metodo = nullptr;               // the running method
    bool InSweep[2] = {false, false};
    int Parametri[2] = {0, 0};
};
