// Warnings that the model shows to the user from deep inside an operation
// (for example columns of different lengths). The window layer registers the
// function that shows them, normally the program's message dialog; with none
// registered (headless runs, tests) the warning is dropped.
#pragma once
#include <QString>
#include <functional>

using TFunzioneAvviso = std::function<void(const QString& testo)>;

void ImpostaAvvisoUtente(TFunzioneAvviso funzione);
void AvvisaUtente(const QString& testo);
