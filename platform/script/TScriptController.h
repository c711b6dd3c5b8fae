// The program's side of the script engine: registers the weekday constants and
// the program's functions in a script object, each by its declaration text,
// all handled here over the host context. Holds no state but the borrowed
// context, which the start-up sets; without it the functions that read the
// program's data end the script with a run-time error.
#pragma once
#include "platform/script/TContestoScript.h"
#include "platform/script/TScript.h"

#include <vector>

class TScriptController {
public:
    using TGestore = bool (*)(TContestoScript* contesto, const TValoreScript* a, TValoreScript& r, QString& errore);
    struct TFunzione {
        const char* dichiarazione;   // exactly as registered
        TGestore gestore;
    };

    void ImpostaContesto(TContestoScript* contesto) { contesto_ = contesto; }
    TContestoScript* Contesto() const { return contesto_; }

    // The seven weekday constants, then every function in registration order.
    // Without a context the functions read the controller's one at each call;
    // with one they keep it (a worker's own draw index, tables and method).
    void AddInterfaceMethods(TScript& fs) const { AddInterfaceMethods(fs, nullptr); }
    void AddInterfaceMethods(TScript& fs, TContestoScript* contesto) const;
    // The dispatcher: the function of that name (any case) with its arguments in
    // declaration order; an unknown name gives the Integer 0.
    bool CallMethod(const QString& nome, const TValoreScript* params, int numero, TValoreScript& risultato,
                    QString& errore) const;

    static const std::vector<TFunzione>& Funzioni();

private:
    TContestoScript* contesto_ = nullptr;
};

// The process-wide controller, alive for the whole process.
extern TScriptController* const ScriptController;
