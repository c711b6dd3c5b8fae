// The guarantee window's view of the current system (SistemaCorrente, read at
// every call). Owns the guarantee data, kept between two openings of the
// window during the program run.
#pragma once
#include "system/TGaranzie.h"
#include "system/TSistemaGaranzie.h"

class TSistemaGaranzieCorrente : public TSistemaGaranzie {
public:
    const T_GestoreListaColonne& ColonneSistema() const override;
    T_GestoreListaColonne& ColonneMatriceSistema() override;
    TGaranzie& GaranzieSistema() override { return garanzie_; }
    TCombinazione PronosticoSistema() const override;
    bool Ortogonale() const override;
    void PreparaCondizionamenti() override;
    bool ColonnaAccettata(const T_Colonna& colonna) override;

private:
    TGaranzie garanzie_;
};
