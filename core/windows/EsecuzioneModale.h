// How the feature windows are shown modally: exec() by default; tests replace
// it to look at a window while it is "shown" and close it themselves.
#pragma once
#include <functional>

class QDialog;

using TEsecutoreModale = std::function<int(QDialog&)>;

int EseguiModale(QDialog& finestra);
// An empty function goes back to exec(). Returns the previous one.
TEsecutoreModale ImpostaEsecutoreModale(TEsecutoreModale esecutore);
