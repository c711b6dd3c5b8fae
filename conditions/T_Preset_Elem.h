// One preset of the library: a condition of any type with its label and
// whether the current system uses it. Owns its condition.
#pragma once
#include <QString>
#include <memory>

#include "conditions/T_Cond_Common.h"

struct T_Preset_Elem {
    static constexpr int LunghezzaEtichetta = 50;

    std::unique_ptr<T_Cond_Common> Condizione;
    QString Etichetta;
    bool Selezionato = false;
};
