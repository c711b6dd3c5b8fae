// The standard library every script sees: conversions, texts and maths. No file,
// process or network access. Names are case-insensitive; a few words differ by
// syntax (Sqr is the square in PascalScript and the square root in BasicScript).
#pragma once
#include "platform/script/AlberoScript.h"
#include "platform/script/ValoreScript.h"

#include <QString>

using TFunzioneLibreriaPtr = bool (*)(const TValoreScript* a, int n, TValoreScript& out, QString& errore);

struct TFunzioneLibreria {
    const char* nome;
    int minimo, massimo;
    TFunzioneLibreriaPtr f;
};

// Index of the function for that syntax, or -1.
int TrovaFunzioneLibreria(const QString& nome, TSintassiScript sintassi);
const TFunzioneLibreria& FunzioneLibreria(int indice);
