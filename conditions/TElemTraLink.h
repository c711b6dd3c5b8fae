// One score table found by a link or Tra examination: its caption and the
// condition that owns it (borrowed).
#pragma once
#include <QString>

class T_Cond_Common;

struct TElemTraLink {
    QString Tipo;
    const T_Cond_Common* Oggetto = nullptr;
};
