// How the check windows are shown modally (core/windows/EsecuzioneModale.h)
// and how they ask for a column file.
#pragma once
#include <QString>
#include <cstdint>
#include <functional>

#include "core/windows/AnteprimaStampa.h"
#include "core/windows/EsecuzioneModale.h"

class QWidget;

// "Seleziona il File di Combinazioni" (.Cmb in the column-files folder), or
// with salva "Salva le Combinazioni" (the folder must exist, no overwrite
// question); empty when cancelled. Tests replace it the same way.
using TSceltaFile = std::function<QString(bool salva)>;
QString ChiediFileColonneCheck(bool salva = false);
TSceltaFile ImpostaSceltaFile(TSceltaFile scelta);

// The printer setup dialog on the selected printer.
bool ConfermaStampanteSelezionata(QWidget* padre);

class TCasSelector;
class TCombinazione;
// True, with "Il numero jolly è contenuto nella sestina vincente." shown, when
// the Jolly read is one of the six. An empty Jolly box ("*", 0 or 99) holds
// no Jolly, so it never matches an empty place of the six.
bool JollyNellaSestina(const TCombinazione& sei, const TCombinazione& jolly);
// The six numbers and the Jolly typed in two selectors, with the selectors'
// messages and "Il numero jolly è contenuto nella sestina vincente."; false
// when one of them is shown.
bool LeggiSestinaEJolly(TCasSelector& sestina, TCasSelector& jolly, uint8_t numeri[6], int& numeroJolly);
