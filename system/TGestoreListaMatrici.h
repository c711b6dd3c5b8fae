// The list of matrices of a folder: every matrix file whose name parses, and
// for the matrices without fixed numbers the entries derived by adding 1 to
// NFisse fixed numbers to every column. Entries are bare file names; a derived
// entry has no file of its own and Nome2NomeEffettivo names its base matrix.
#pragma once
#include <QString>
#include <QStringList>

class TGestoreListaMatrici {
public:
    // The matrices folder of the program when cartella is empty.
    explicit TGestoreListaMatrici(const QString& cartella = QString());

    QStringList Lista;
    QString CurrDir;

    void AggiornaLista(int NFisse, bool SoloSestine);
    // The file to read for an entry and the fixed numbers to add to it.
    void Nome2NomeEffettivo(QString& Nome, int& FisseElim) const;
};
