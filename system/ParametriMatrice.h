// The system set up to build a matrix over the numbers 1 to N: the choices of
// the matrix wizard turned into forecast, fixed numbers, development options
// and the matrix file as destination.
#pragma once
#include <QString>

class T_Sistema;

struct TSceltaMatrice {
    int Numeri = 7;       // 7..90
    int Fisse = 1;        // 0..5
    bool Ridotto = true;  // else orthogonal
    int Garanzia = 1;     // reduced: 0 "Cinque", 1 "Quattro", 2 "Tre"
    int Ortogonale = 0;   // orthogonal: 0 three, 1 four, 2 five drawn numbers
    int Vincite = 1;      // 1..10
};

// Rewrites s for the choice; returns the destination file (the matrices
// folder, or cartella when given, + the matrix name with the suffix "Pers").
QString ImpostaParametriMatrice(T_Sistema& s, const TSceltaMatrice& scelta, const QString& cartella = QString());
