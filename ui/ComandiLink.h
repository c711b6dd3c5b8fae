// The links and superlinks windows as the main window and the other windows
// open them: modal, on the managers and system they are given, the main
// window's condition buttons refreshed afterwards.
#pragma once

class QWidget;
class T_GestoreCondizionamenti_Common;
class T_GestoreSuperlink_Common;
class T_Link_Common;
class T_Sistema;

// "Recupero Condizioni" with the help contexts 8 (its analysis) and 75.
void ApriRecuperi(T_Link_Common& link, T_GestoreCondizionamenti_Common& gestore, T_Sistema& sistema, QWidget* padre,
                  int helpAnalisi = 8, int help = 75);
// "Super Link" with the help contexts 170 (its filtered columns) and 160.
void ApriSuperLink(T_GestoreSuperlink_Common& superlink, T_Sistema& sistema, QWidget* padre,
                   int helpFiltrate = 170, int help = 160);

// The hooks of the check's debug window and of the yield window (and of every
// window that opens the links through them). Only the first call acts.
void RegistraComandiLink();
