// List condition 14, "Gruppo Sequele": a list of sequelae (items of type 40).
#pragma once
#include "conditions/T_CondizionatoreMultiplo.h"

class T_GestoreListaSQ : public T_CondizionatoreMultiplo {
public:
    static constexpr uint8_t Codice = 14;

    explicit T_GestoreListaSQ(T_GestoreCondizionamenti_Common* gestore) : T_CondizionatoreMultiplo(gestore) { CreaLista(); }

    void CreaLista() override { ImpostaLista(Codice, QStringLiteral("Gruppo Sequele")); }
};
