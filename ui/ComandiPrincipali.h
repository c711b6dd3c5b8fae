// Commands of the main window that windows outside its own file provide, by
// action name ("Menu/Sub-menu/Item" with the "&" removed, for instance
// "Combinazioni/Spoglio/Da Memoria"). A registered command makes its item
// available; the main window still enables it by state (AggiornaAbilitazioni).
// Each library's windows add theirs in RegistraFinestreProgramma, which the
// main window calls once before it builds its actions.
#pragma once
#include <QString>
#include <functional>

class TFormPrincipale;

using TComandoPrincipale = std::function<void(TFormPrincipale&)>;

void RegistraComando(const QString& nome, TComandoPrincipale comando);
// Empty when no command is registered under the name.
TComandoPrincipale ComandoRegistrato(const QString& nome);

// Registers every library's commands; only the first call acts.
void RegistraFinestreProgramma();
