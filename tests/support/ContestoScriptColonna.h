// The program's side a scripted condition reads in the engine tests: no draws,
// no statistics, only the column under test.
#pragma once
#include <cstddef>
#include <cstdint>

#include "conditions/ColonnaCorrente.h"
#include "core/Colonne.h"
#include "platform/script/TContestoScript.h"

namespace testsupport {

class TContestoColonna : public TContestoScript {
public:
    int NumeroEstrazioni() const override { return 0; }
    bool Estrazione(int, TEstrazioneScript&) const override { return false; }
    bool EstrazioneAccettata(int) const override { return false; }
    int IndiceEstrazioneCorrente() const override { return 0; }
    int NumeriPerColonna() const override { return ::NumeriPerColonna; }
    void ColonnaCorrente(uint8_t n[8]) const override {
        for (size_t i = 0; i < 8; ++i) n[i] = ::ColonnaCorrente[i];
    }
    bool StatisticaNumero(int, int&, int&) const override { return false; }
    bool StatisticaAmbo(int, int, int&, int&) const override { return false; }
    bool TabelleMetodi(int[91], int[91]) const override { return false; }
    void SegnalaPronosticoMultiplo() override {}
};

}  // namespace testsupport
