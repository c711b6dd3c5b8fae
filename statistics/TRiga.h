// A row of the hot-and-cold and delay-by-position tables: a code, a name and
// an owned event used as a record of counters (each table says which).
#pragma once
#include <QString>
#include <cstdint>

#include "core/TEvento.h"

struct TRiga {
    int32_t Codice = 0;
    QString Nome;
    TEvento Evento;
};
