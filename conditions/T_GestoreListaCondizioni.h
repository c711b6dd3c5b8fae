// The sub-condition list of the manager's unit: reads a list of records and
// runs the group's column test and report over its active members.
#pragma once
#include "conditions/T_GestoreListaCondizioni_Common.h"
#include "core/Colonne.h"

class T_GestoreCondizionamenti_Common;

class T_GestoreListaCondizioni : public T_GestoreListaCondizioni_Common {
public:
    explicit T_GestoreListaCondizioni(T_GestoreCondizionamenti_Common* gestore) : gestore_(gestore) {}

    // Records up to the byte 100, each made by the manager's factory. Fails on
    // a short read and on a type code with no type; the list is then left as
    // it was.
    bool Carica(TFileBinario& f) override;
    void ElencaErroriAttive(const T_Colonna& colonna);
    bool VerificaColonna(const T_Colonna& colonna);

private:
    T_GestoreCondizionamenti_Common* gestore_;
};
