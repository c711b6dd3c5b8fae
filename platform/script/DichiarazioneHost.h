// The declaration text by which the host registers a function, always written
// Pascal-style in any case and spacing: "Function nome (a, b : Integer) : Boolean",
// "Function E1 : Integer", "Procedure p (s : String)".
#pragma once
#include "platform/script/AlberoScript.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TDichiarazioneHost {
    QString nome;
    bool funzione = true;
    QStringList nomiParametri;
    std::vector<TTipoDato> parametri;
    TTipoDato risultato = TTipoDato::Variante;
};

// The type a type name stands for ("Integer", "byte", "String"...); false for an unknown name.
bool TipoDatoDaNome(const QString& nome, TTipoDato& tipo);

// false with a message when the text is not such a declaration.
bool AnalizzaDichiarazioneHost(const QString& testo, TDichiarazioneHost& out, QString& errore);
