// List condition 10, "Gruppo Posizioni": a list of positions (items of type 43).
#pragma once
#include "conditions/T_CondizionatoreMultiplo.h"

class T_GestoreListaPO : public T_CondizionatoreMultiplo {
public:
    static constexpr uint8_t Codice = 10;

    explicit T_GestoreListaPO(T_GestoreCondizionamenti_Common* gestore) : T_CondizionatoreMultiplo(gestore) { CreaLista(); }

    void CreaLista() override { ImpostaLista(Codice, QStringLiteral("Gruppo Posizioni")); }

    // Files before version 400 hold one score table over the numbers per
    // place; each active one becomes an item for its place.
    bool Carica(TFileBinario& f) override;
};
