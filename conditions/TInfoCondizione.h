// One score table collected for the yield run, with the columns its clearing
// gains. Exactly one of Punteggio and PunteggioInt is set. The tables are
// borrowed from their condition, which outlives the run.
#pragma once
#include <QString>
#include <cstdint>

class T_Cond_Common;
class T_Punteggio_Common;
class T_PunteggioInt_Common;

struct TInfoCondizione {
    T_Cond_Common* Oggetto = nullptr;
    QString Condizione;
    QString Tipo;
    T_Punteggio_Common* Punteggio = nullptr;
    T_PunteggioInt_Common* PunteggioInt = nullptr;
    int64_t Resa = 0;
    bool ParteConsecutivi = false;
};
