// The process-wide and per-system objects of the program, reached by every
// engine through these globals. The start-up routine creates them in a fixed
// order and the shut-down routine frees them; until then they are null.
// Engines that loop over many columns read them once per run into locals.
#pragma once
#include <QString>
#include <cstdint>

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
class TEngine;
class TEngineMetodi;

// Process-wide.
extern TGestoreFormazioni* GestoreFormazioni;
extern TConfigurazione* ConfigurazioneProgramma;
extern TArchivio* ArchivioEstrazioni;
extern TMetodo* MetodoCorrente;
extern TTranslator* Traduttore;
// The archive tables the script functions read: made while a scripted
// condition is prepared or edited (owned by whoever made them), else null.
extern TEngine* EngineArchivio;
// The method tables: made for one method evaluation, else null.
extern TEngineMetodi* EngineMetodi;
// Archive index of the draw the scripts are evaluated at (set by the method
// evaluations; the scripted condition leaves it as it is).
extern int32_t IndiceEstrazioneCorrente;

// Per system: re-created by a new system.
extern T_Sistema* SistemaCorrente;
extern TGestorePicchetti* GestorePicchetti;
extern T_Link_Common* GestoreLink;
extern T_GestoreCondizionamenti* GestoreCondizionamenti;
extern T_GestoreSuperlink_Common* GestoreSuperlink;

// Painted controls draw only while this is set (true after start-up); a
// control that rebuilds itself clears it meanwhile.
extern bool DisegnoGraficiAbilitato;

// File versions: the version every versioned file is written with, and the
// version of the file being read (800 until a file's version has been read;
// every reader of a versioned file sets it and leaves it there).
extern int32_t VersioneFile;
extern int32_t VersioneFileLetto;

// The last column file written from the main window (at first the default
// name), proposed by the next columns save.
extern QString NomeColonneDefault;
