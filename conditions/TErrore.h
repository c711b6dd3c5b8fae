// One line of the report of why a column was refused: the condition (null for
// the lines of links, superlinks and fixed numbers) and the three texts the
// failed-conditions window shows.
#pragma once
#include <QString>

class T_Cond_Common;

struct TErrore {
    const T_Cond_Common* Oggetto = nullptr;
    QString Condizione;
    QString Tipo;
    QString Punteggio;
};
