// What the guarantee window needs of a system: its columns, the list that
// receives columns read from a file, its forecast and length, whether it is
// orthogonal, the preparation of its conditions and its guarantee data. The
// system object implements it (the current one or the private one of the
// ready-made reductions); tests fill it directly.
#pragma once
#include "core/Colonne.h"
#include "core/TCombinazione.h"

class T_GestoreListaColonne;
class TGaranzie;

class TSistemaGaranzie {
public:
    virtual ~TSistemaGaranzie() = default;
    virtual const T_GestoreListaColonne& ColonneSistema() const = 0;
    virtual T_GestoreListaColonne& ColonneMatriceSistema() = 0;
    virtual TGaranzie& GaranzieSistema() = 0;
    virtual TCombinazione PronosticoSistema() const = 0;
    virtual int LunghezzaColonne() const { return NumeriPerColonna; }
    virtual bool Ortogonale() const = 0;
    // Conditions, links and superlinks prepared as for a development, with the
    // manager's column test on (and its fast even/odd test when there are
    // fixed numbers); then ColonnaAccettata answers for each combination.
    virtual void PreparaCondizionamenti() = 0;
    virtual bool ColonnaAccettata(const T_Colonna& colonna) = 0;
    // After each computation, succeeded or not.
    virtual void FineCalcolo() {}
};
