// List condition 16, "Gr. Comb. Speciali": a list of special combinations (items of type 41).
#pragma once
#include "conditions/T_CondizionatoreMultiplo.h"

class T_GestoreListaCS : public T_CondizionatoreMultiplo {
public:
    static constexpr uint8_t Codice = 16;

    explicit T_GestoreListaCS(T_GestoreCondizionamenti_Common* gestore) : T_CondizionatoreMultiplo(gestore) { CreaLista(); }

    void CreaLista() override { ImpostaLista(Codice, QStringLiteral("Gr. Comb. Speciali")); }

    // An item on every element of its formation is listed once per element,
    // as many times as its test counts in the tallies.
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
};
