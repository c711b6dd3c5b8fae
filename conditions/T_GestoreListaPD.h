// List condition 21, "Gruppo Presenze Distanze": a list of presences of distances (items of type 45).
#pragma once
#include "conditions/T_CondizionatoreMultiplo.h"

class T_GestoreListaPD : public T_CondizionatoreMultiplo {
public:
    static constexpr uint8_t Codice = 21;

    explicit T_GestoreListaPD(T_GestoreCondizionamenti_Common* gestore) : T_CondizionatoreMultiplo(gestore) { CreaLista(); }

    void CreaLista() override { ImpostaLista(Codice, QStringLiteral("Gruppo Presenze Distanze")); }
};
