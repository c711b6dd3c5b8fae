// Matrices: reduced or orthogonal systems stored once over the numbers 1..N in
// the matrices folder, named after their characteristics, and applied to the
// numbers of a forecast.
#pragma once
#include <QString>

class T_GestoreListaColonne;
class TCombinazione;

// "N" + N (two digits) + "F" + F + "G" + G + "V" + V + "E" + E + "L" + L, then
// "_" + Suffisso when one is given, then ".Cmb".
QString NomeMatrice(int N, int F, int G, int L, int E, int V, const QString& Suffisso = QString());
// The base matrix a system of N numbers with F fixed ones is applied with: the
// fixed numbers taken out of every column. A guarantee the fixed numbers give
// alone asks nothing of the base (guarantee 0: one column).
QString NomeMatriceBase(int N, int F, int G, int L, int E, int V);

// The file of Cartella to read for the system named Nome and the fixed
// numbers to add to its columns: the system's own file when there is one (0
// to add), else the base matrix of NomeMatriceBase (its F to add). One rule
// for the windows' lists and the development.
QString MatriceDaLeggere(const QString& Cartella, const QString& Nome, int& FisseElim);

// The characteristics read back from a matrix name (folder and extension
// ignored). False when the name is too short or a part is not a number.
bool AnalizzaNomeMatrice(const QString& Nome, int& N, int& F, int& G, int& L, int& E, int& V);

// Reads the matrix file (the matrices folder + the bare name of Nome) and maps
// it onto Numeri: with FisseElim > 0 every matrix number k becomes
// k + FisseElim and the numbers 1..FisseElim are put in front; then each number
// k is replaced by the k-th number of Numeri and the column sorted. False, with
// Colonne left as it was, when the file cannot be read or a number has no
// place in Numeri. Cartella replaces the matrices folder when given.
bool CaricaMatrice(const QString& Nome, T_GestoreListaColonne& Colonne, int FisseElim, const TCombinazione& Numeri,
                   const QString& Cartella = QString());
