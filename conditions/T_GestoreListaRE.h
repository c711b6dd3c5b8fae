// List condition 12, "Gruppo Resti": a list of remainders (items of type 36).
#pragma once
#include "conditions/T_CondizionatoreMultiplo.h"

class T_GestoreListaRE : public T_CondizionatoreMultiplo {
public:
    static constexpr uint8_t Codice = 12;

    explicit T_GestoreListaRE(T_GestoreCondizionamenti_Common* gestore) : T_CondizionatoreMultiplo(gestore) { CreaLista(); }

    void CreaLista() override { ImpostaLista(Codice, QStringLiteral("Gruppo Resti")); }
};
