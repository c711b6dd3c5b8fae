// How the check windows are shown modally: exec() by default; tests replace it
// to look at a window while it is "shown" and close it themselves.
#pragma once
#include <QString>
#include <functional>

class QDialog;
class QWidget;

using TEsecutoreModale = std::function<int(QDialog&)>;

int EseguiModale(QDialog& finestra);
// An empty function goes back to exec(). Returns the previous one.
TEsecutoreModale ImpostaEsecutoreModale(TEsecutoreModale esecutore);

// "Seleziona il File di Combinazioni" (.Cmb in the column-files folder), or
// with salva "Salva le Combinazioni" (the folder must exist, no overwrite
// question); empty when cancelled. Tests replace it the same way.
using TSceltaFile = std::function<QString(bool salva)>;
QString ChiediFileColonneCheck(bool salva = false);
TSceltaFile ImpostaSceltaFile(TSceltaFile scelta);

class TmmPrinter;
// A print on the selected printer's preview: disegna draws the pages, then
// conferma (the printer setup dialog) decides whether they are printed. False
// when the print failed.
bool StampaConConferma(const QString& titolo, const std::function<void(TmmPrinter&)>& disegna,
                       const std::function<bool()>& conferma);
// The printer setup dialog on the selected printer.
bool ConfermaStampanteSelezionata(QWidget* padre);
