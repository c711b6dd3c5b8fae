// List condition 13, "Gruppo Consecutività": a list of differentiated sign
// consecutiveness conditions (items of type 34).
#pragma once
#include "conditions/T_CondizionatoreMultiplo.h"

class T_GestoreListaSC : public T_CondizionatoreMultiplo {
public:
    static constexpr uint8_t Codice = 13;

    explicit T_GestoreListaSC(T_GestoreCondizionamenti_Common* gestore) : T_CondizionatoreMultiplo(gestore) { CreaLista(); }

    void CreaLista() override {
        ImpostaLista(Codice, QStringLiteral("Gruppo Consecutività"));
        Variante = 0;
    }
};
