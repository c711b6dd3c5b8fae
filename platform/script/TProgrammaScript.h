// A compiled script: the bound tree with every name resolved to a slot or a
// function, and the host functions and constants it was compiled against.
// Immutable once built; any number of instances (TIstanzaScript) run it at once,
// each with its own globals and stack.
#pragma once
#include "platform/script/AlberoScript.h"
#include "platform/script/DichiarazioneHost.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// A host function: receives its arguments already converted to the declared
// types; returns false (with a message) to raise a run-time error at the call.
using TGestoreHost = std::function<bool(const TValoreScript* argomenti, int numero, TValoreScript& risultato,
                                        QString& errore)>;

struct TFunzioneHost {
    TDichiarazioneHost dichiarazione;
    TGestoreHost gestore;
};

struct TCostanteHost {
    QString nome;
    TValoreScript valore;
};

// How a frame (or the globals) is set up before its code runs.
struct TInizioSlot {
    int slot;
    const TVariabileDecl* decl;   // arrays, constants and initial values: evaluated in order
    TValoreScript valore;         // otherwise: the typed initial value
};

struct TFunzioneCompilata {
    const TFunzioneDecl* decl = nullptr;
    int numeroParametri = 0;
    int numeroSlot = 0;
    int slotRisultato = 0;
    std::vector<TTipoDato> tipiParametri;
    bool conRiferimenti = false;              // some parameter is "var" / ByRef
    std::vector<TInizioSlot> inizio;
};

struct TProgrammaScript {
    TSintassiScript sintassi = TSintassiScript::Pascal;
    TModuloScript modulo;
    std::vector<TFunzioneCompilata> funzioni;
    QHash<QString, int> indiceFunzioni;          // upper-case name -> index in funzioni
    int numeroGlobali = 0;
    std::vector<TInizioSlot> inizioGlobali;
    std::vector<TFunzioneHost> host;
    int righe = 0;

    int IndiceFunzione(const QString& nome) const {
        if (funzioni.size() <= 8) {   // the usual script: a scan, with no upper-case copy of the name
            for (size_t i = 0; i < funzioni.size(); ++i)
                if (funzioni[i].decl->nome.compare(nome, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
            return -1;
        }
        return indiceFunzioni.value(nome.toUpper(), -1);
    }
};
