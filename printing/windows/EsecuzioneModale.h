// How the check windows are shown modally (core/windows/EsecuzioneModale.h)
// and how they ask for a column file.
#pragma once
#include <QString>
#include <functional>

#include "core/windows/EsecuzioneModale.h"

// "Seleziona il File di Combinazioni" (.Cmb in the column-files folder); empty
// when cancelled. Tests replace it the same way.
using TSceltaFile = std::function<QString()>;
QString ChiediFileColonneCheck();
TSceltaFile ImpostaSceltaFile(TSceltaFile scelta);
