// The printed description of a method on A4 pages in millimetres: the draws
// examined, the conditions of use, the expressions, the plays and the forecast
// for the next draw from the latest draw at which the method applies.
#pragma once
#include <QString>

class TMetodo;
class TmmPrinter;

struct TPrevisioneMetodo {
    bool Applicata = false;
    int Ncolpo = 0;      // the entry of Gioco.Giocate whose plays form the forecast
    int Estrazione = -1; // the latest draw at which the method applies, -1 none
    QString Intestazione;
};

// The forecast part: evaluates the method at the latest draws (its bookings
// add to the method's records; DataFinale ends at posizioneFinale).
TPrevisioneMetodo CalcolaPrevisione(TMetodo& m, int posizioneFinale, const QString& dataEstrazione);

// Composes the whole report on st (between InizioStampa and FineStampa).
// dataIniziale and dataFinale are the texts of the generator's date lists.
void ComponiReportMetodo(TMetodo& m, const QString& dataIniziale, const QString& dataFinale, int posizioneFinale,
                         TmmPrinter& st);
