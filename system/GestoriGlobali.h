// Start-up and shut-down of the program's managers, and the four per-system
// managers (conditions, links, superlinks, picchetti) as one set that a new
// system, a system load and the private readings of other systems replace.
// The globals of core/Globali.h own what they point at: the objects are
// created and freed only here (and by T_Sistema through these routines).
#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class TGestorePicchetti;
class T_Link_Common;
class T_GestoreCondizionamenti;
class T_GestoreSuperlink_Common;
class T_SistemaCondizionamenti;
class TContestoScriptProgramma;

// Before any manager: the folders made when missing (CreaCartelleAvvio), the
// translation table, the file versions and the column length 6. False, with
// the folder that could not be made in *fallita, when a folder cannot be made.
bool InizializzaProgramma(QString* fallita = nullptr, QStringList* create = nullptr);
// After the managers are freed: the translation table, once the matrix
// library the start installs in the background is in place.
void FinalizzaProgramma();

// Process-wide and per-system managers in start-up order: formations (loaded),
// picchetti, links, conditions (26 slots), superlinks, the empty settings, the
// draws archive (always created; a failed load has already told the user
// "Impossibile caricare gli archivi" and start-up goes on) and the forecast
// method (through the methods layer, when registered). Once the archive exists
// the script functions' context is made and set in ScriptController.
void CreaGestoriGlobali();
// Frees them in the order formations, links, picchetti, conditions, settings,
// archive, superlinks, method; saves nothing. The current system must already
// be freed. The script context is taken out of ScriptController and freed
// before the archive.
void DistruggiGestoriGlobali();
// The context set at start-up (null outside it): the running method hooks its
// multiple-forecast flag there.
TContestoScriptProgramma* ContestoScriptProgramma();

// A set of per-system managers, owned by the set while it is not installed.
struct TGestoriSistema {
    std::unique_ptr<TGestorePicchetti> Picchetti;
    std::unique_ptr<T_Link_Common> Link;
    std::unique_ptr<T_GestoreCondizionamenti> Condizionamenti;
    std::unique_ptr<T_GestoreSuperlink_Common> Superlink;

    TGestoriSistema();
    TGestoriSistema(TGestoriSistema&&) noexcept;
    TGestoriSistema& operator=(TGestoriSistema&&) noexcept;
    ~TGestoriSistema();  // frees in the shut-down order
    void Libera();
};

// New managers wired to each other, made in the order links, conditions
// (its 26 conditions and presets), links initialised for the conditions,
// superlinks, picchetti. sistema is what the conditions read of the system
// (borrowed; may be null).
TGestoriSistema CreaGestoriSistema(T_SistemaCondizionamenti* sistema);
// Swaps the set with the globals: the set's managers become the current ones
// and the set receives the ones that were current.
void ScambiaGestoriSistema(TGestoriSistema& gestori);

// The current system: created with its constructor (which loads the settings)
// and wired to the conditioning manager; freed before the managers.
void CreaSistemaCorrente();
void DistruggiSistemaCorrente();
