// List condition 19, "Gruppo N. Cifre": a list of numbers of figures (items of type 46).
#pragma once
#include "conditions/T_CondizionatoreMultiplo.h"

class T_GestoreListaNC : public T_CondizionatoreMultiplo {
public:
    static constexpr uint8_t Codice = 19;

    explicit T_GestoreListaNC(T_GestoreCondizionamenti_Common* gestore) : T_CondizionatoreMultiplo(gestore) { CreaLista(); }

    void CreaLista() override {
        ImpostaLista(Codice, QStringLiteral("Gruppo N. Cifre"));
        Variante = 0;
    }
};
