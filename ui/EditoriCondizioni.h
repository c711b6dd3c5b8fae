// The condition editors of the windows layer, registered by type code for the
// engine's Modifica before the main window builds its actions.
#pragma once
#include <functional>

class QDialog;

// Only the first call acts.
void RegistraEditoriCondizioni();

// How an editor opened by Modifica runs: exec() unless a test drives it (the
// function shows the window, acts and returns the result).
using TEsecuzioneEditore = std::function<int(QDialog&)>;
void ImpostaEsecuzioneEditori(TEsecuzioneEditore esecuzione);
int EseguiEditore(QDialog& finestra);
