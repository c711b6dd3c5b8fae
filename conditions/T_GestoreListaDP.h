// List condition 11, "Gruppo Distanze Particolari": a list of specific distances (items of type 35).
#pragma once
#include "conditions/T_CondizionatoreMultiplo.h"

class T_GestoreListaDP : public T_CondizionatoreMultiplo {
public:
    static constexpr uint8_t Codice = 11;

    explicit T_GestoreListaDP(T_GestoreCondizionamenti_Common* gestore) : T_CondizionatoreMultiplo(gestore) { CreaLista(); }

    void CreaLista() override { ImpostaLista(Codice, QStringLiteral("Gruppo Distanze Particolari")); }
};
