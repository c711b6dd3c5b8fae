// A list condition of the manager's unit: the column must satisfy every
// active item of its list. Adds to the group base the column test, the
// report, the copy and the print; each list manager only names its list.
#pragma once
#include "conditions/T_CondizionatoreMultiplo_Common.h"

class T_CondizionatoreMultiplo : public T_CondizionatoreMultiplo_Common {
public:
    using T_CondizionatoreMultiplo_Common::T_CondizionatoreMultiplo_Common;

    bool VerificaColonna() override;
    void ElencaErrori() override;
    // Opens the editor registered for the list's type.
    void Modifica() override;
    // The items copied through the manager's factory (new conditions of the
    // same types); the source keeps its own.
    void Assegna(const T_Cond_Common& sorgente) override;
    // Every active item's own print, one after another (filter combinations
    // are printed by their group as a grid).
    void Stampa(double& y, TmmPrinter& stampante) override;

protected:
    // Tipo, Nome and the initial flags of a list manager.
    void ImpostaLista(uint8_t tipo, const QString& nome);
};
