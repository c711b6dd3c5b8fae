// What the script functions read of the running program: the draws archive and
// its filter, the draw being evaluated, the column under test, the archive and
// method tables. Everything is read from the globals at each call, so the
// context follows a reloaded archive or tables made and freed meanwhile.
#pragma once
#include <functional>

#include "platform/script/TContestoScript.h"

class TEngineMetodi;

class TContestoScriptProgramma : public TContestoScript {
public:
    int NumeroEstrazioni() const override;
    bool Estrazione(int indice, TEstrazioneScript& e) const override;
    bool EstrazioneAccettata(int indice) const override;
    int IndiceEstrazioneCorrente() const override;
    int NumeriPerColonna() const override;
    void ColonnaCorrente(uint8_t numeri[8]) const override;
    bool StatisticaNumero(int numero, int& ritardo, int& uscite) const override;
    bool StatisticaAmbo(int numero1, int numero2, int& ritardo, int& uscite) const override;
    bool TabelleMetodi(int ritardi[91], int uscite[91]) const override;
    void SegnalaPronosticoMultiplo() override;

    // Set by the running method for its evaluation (its multiple-forecast
    // flag); with no method running a multiple forecast has nowhere to go.
    std::function<void()> AlPronosticoMultiplo;

    // The delays and appearances of one set of method tables; false without them.
    static bool LeggiTabelleMetodi(const TEngineMetodi* tabelle, int ritardi[91], int uscite[91]);
};
