// The base of the system object, shared with the engines and windows that must
// reach the system's recalculation without knowing the game: the flags, the
// participants, the comment and the final count, and the virtual operations
// (recalculation switch, recalculation, development, preview of a condition
// edit). Owns its participants list; freed through its virtual destructor.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/TListaSoci_Common.h"

class T_Cond_Common;

// What the preview asks of a list editor's views: copy the window into the
// current working copy, then store the working copies into the edited
// condition. The list editors' list of views implements it.
class TVisteCondizione {
public:
    virtual ~TVisteCondizione() = default;
    virtual bool AcquisisceCorrente() = 0;
    virtual void SalvaViste() = 0;
};

// Copies an editor window's pending values into the condition it edits.
using TAcquisizione = std::function<void()>;

class T_Sistema_Common {
public:
    T_Sistema_Common();
    virtual ~T_Sistema_Common();
    T_Sistema_Common(const T_Sistema_Common&) = delete;
    T_Sistema_Common& operator=(const T_Sistema_Common&) = delete;

    int32_t Concorso = 1;
    QString NomeFile;
    bool Sviluppato = false;
    // The columns in memory belong to the current development (a load, a
    // recount); the development settings clear it when they change.
    bool ColonneDelloSviluppo = false;
    bool Modificato = false;
    bool RicalcoloInCorso = false;
    bool SistemaNuovo = true;
    std::unique_ptr<TListaSoci_Common> Soci;  // never null
    QStringList Commento;
    int64_t ColonneFinali = 0;

    virtual bool RicalcoloAttivo() const { return false; }
    virtual void Ricalcola() {}
    // False when the development failed.
    virtual bool Sviluppa() { return false; }
    // Preview of an edit: the count follows the editor's pending values while
    // the condition itself ends as it was. acquisisci, when given, writes the
    // window's values into the condition; otherwise the views do.
    virtual void AnteprimaRicalcolo(T_Cond_Common* /*Condizione*/, bool /*Attivo*/,
                                    const TAcquisizione& /*Acquisisci*/, TVisteCondizione* /*ListaViste*/) {}
};
