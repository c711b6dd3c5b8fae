// List condition 9, "Gruppo Ripetizioni": a list of repetitions (items of type 47).
#pragma once
#include "conditions/T_CondizionatoreMultiplo.h"

class T_GestoreListaRI : public T_CondizionatoreMultiplo {
public:
    static constexpr uint8_t Codice = 9;

    explicit T_GestoreListaRI(T_GestoreCondizionamenti_Common* gestore) : T_CondizionatoreMultiplo(gestore) { CreaLista(); }

    void CreaLista() override {
        ImpostaLista(Codice, QStringLiteral("Gruppo Ripetizioni"));
        Variante = 0;
    }

    // Files before version 600 hold the two tables of the old repetitions
    // condition; each one in use becomes an item.
    bool Carica(TFileBinario& f) override;
};
