// What the generation from a picchetto needs of the current system: its
// picchetti, the column list that receives the columns, and its conditions
// (prepared once, then one test per column). The system object implements it;
// tests fill it directly.
#pragma once
#include "core/Colonne.h"

class T_GestoreListaColonne;
class TGestorePicchetti;

class TSistemaPicchetto {
public:
    virtual ~TSistemaPicchetto() = default;
    virtual const TGestorePicchetti& PicchettiSistema() const = 0;
    virtual T_GestoreListaColonne& ColonneSistema() = 0;
    virtual void PreparaCondizionamenti() = 0;
    virtual bool ColonnaAccettata(const T_Colonna& colonna) = 0;
};
