// A row of the statistics grids of hot and cold numbers and of delays by
// position: a name, the event shown (borrowed from its table) and the
// combination it stands for.
#pragma once
#include <QString>
#include <cstdint>

#include "core/TCombinazione.h"
#include "core/TEvento.h"

class TRigaEvento {
public:
    QString Nome;
    const TEvento* Evento = nullptr;
    bool Selezionata = false;
    int16_t Codice = 0;
    TCombinazione Combinazione;
};
