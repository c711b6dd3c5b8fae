// List condition 1, "Gruppo Somme": a list of sums (items of type 42).
#pragma once
#include "conditions/T_CondizionatoreMultiplo.h"

class T_GestoreListaSO : public T_CondizionatoreMultiplo {
public:
    static constexpr uint8_t Codice = 1;

    explicit T_GestoreListaSO(T_GestoreCondizionamenti_Common* gestore) : T_CondizionatoreMultiplo(gestore) { CreaLista(); }

    void CreaLista() override {
        ImpostaLista(Codice, QStringLiteral("Gruppo Somme"));
        Variante = 0;
    }

    // Files before version 300 hold the three interval tables of the old sums
    // condition; each one in use becomes an item over its numbers.
    bool Carica(TFileBinario& f) override;
};
