// List condition 15, "Gruppo Comb. Filtro": a list of filter combinations (items of type 37).
#pragma once
#include "conditions/T_CondizionatoreMultiplo.h"

class T_GestoreListaCF : public T_CondizionatoreMultiplo {
public:
    static constexpr uint8_t Codice = 15;

    explicit T_GestoreListaCF(T_GestoreCondizionamenti_Common* gestore) : T_CondizionatoreMultiplo(gestore) { CreaLista(); }

    void CreaLista() override { ImpostaLista(Codice, QStringLiteral("Gruppo Comb. Filtro")); }

    // The active items as a strip of grid cells.
    void Stampa(double& y, TmmPrinter& stampante) override;
};
