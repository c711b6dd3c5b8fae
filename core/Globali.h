// The process-wide and per-system objects of the program, reached by every
// engine through these globals. The start-up routine creates them in a fixed
// order and the shut-down routine frees them; until then they are null.
// Engines that loop over many columns read them once per run into locals.
#pragma once

class TGestoreFormazioni;
class TGestorePicchetti;
class T_Link_Common;
class T_GestoreCondizionamenti;
class T_GestoreSuperlink_Common;
class TConfigurazione;
class TArchivio;
class TMetodo;
class T_Sistema;
class TTranslator;

// Process-wide.
extern TGestoreFormazioni* GestoreFormazioni;
extern TConfigurazione* ConfigurazioneProgramma;
extern TArchivio* ArchivioEstrazioni;
extern TMetodo* MetodoCorrente;
extern TTranslator* Traduttore;

// Per system: re-created by a new system.
extern T_Sistema* SistemaCorrente;
extern TGestorePicchetti* GestorePicchetti;
extern T_Link_Common* GestoreLink;
extern T_GestoreCondizionamenti* GestoreCondizionamenti;
extern T_GestoreSuperlink_Common* GestoreSuperlink;
