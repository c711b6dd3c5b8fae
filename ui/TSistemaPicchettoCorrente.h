// The picchetto generation's view of the current system (SistemaCorrente and
// the per-system managers, read at every call).
#pragma once
#include "system/TSistemaPicchetto.h"

class TSistemaPicchettoCorrente : public TSistemaPicchetto {
public:
    const TGestorePicchetti& PicchettiSistema() const override;
    T_GestoreListaColonne& ColonneSistema() override;
    void PreparaCondizionamenti() override;
    bool ColonnaAccettata(const T_Colonna& colonna) override;
};
