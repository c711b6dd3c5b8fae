// Playing stored methods now: which of the last draws leave a method's
// forecast in play, and the plays of one of them with their numbers. Works on
// a private method of the caller (the play window's own).
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class TMetodo;

// Loads the file into m and evaluates it over the last NumeroDiColpi draws:
// inGioco gets, ascending, the draws whose forecast is still in play. False
// when the file does not read (m keeps what it held) or the scripts fail.
bool SelectMetodo(TMetodo& m, const QString& file, std::vector<int>& inGioco, bool& letto);

// One row of the plays of a method at a draw.
struct TGiocataInGioco {
    int NumGiocata = 0;
    QString Numeri;  // each number followed by a blank
    QString Garanzia;
    int Combinazioni = 0;
    QString Punteggio;
    bool AnnullaPrima = false;
    std::vector<int> ListaNumeri;  // in position order
};

// The numbers of m at draw d (tables up to and including d) and the plays of
// entry 0 (PuntataSingola) or of colpo `colpo`, plays without positions
// included. False when the scripts fail.
bool GiocateAllaData(TMetodo& m, int d, int colpo, std::vector<TGiocataInGioco>& giocate);

class TmmPrinter;

// The one-page prospect of the plays of a method at a draw (Times New Roman,
// from 5 mm at the top), drawn on st between InizioStampa and FineStampa.
void ComponiProspettoMetodo(TMetodo& m, const QString& nomeFile, const QString& dataLancio, int colpo,
                            const std::vector<TGiocataInGioco>& giocate, TmmPrinter& st);
