// A home of the process's own for the runs that must not touch the user's
// (the tests, the matrix tool): HOME and the settings, data, cache and
// documents folders pointed into one folder; windows offscreen unless the
// caller's environment asks for a platform.
#pragma once
#include <QString>

// Before the application object: every folder of the program then lies
// under cartella (made with its documents folder).
void UsaCasaPrivata(const QString& cartella);
