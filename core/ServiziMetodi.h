// What the core, the conditions and the system use of the forecast methods and
// of the scripting layer: the start-up creates the current method and the
// shut-down frees it; the scripted condition has the program's script functions
// registered in its script object before compiling it. The methods layer
// registers its implementation before the start-up; with none registered no
// method is created and no function is registered.
#pragma once

class TMetodo;
class TScript;

class TServiziMetodi {
public:
    virtual ~TServiziMetodi() = default;
    // The process-wide method (MetodoCorrente), made by its constructor, and
    // its release at shut-down.
    virtual TMetodo* CreaMetodo() = 0;
    virtual void DistruggiMetodo(TMetodo* metodo) = 0;
    // The weekday constants and the program's functions, registered in the
    // script object by the script controller.
    virtual void AddInterfaceMethods(TScript& script) = 0;
};

// Borrowed; returns the one registered before (null: none).
TServiziMetodi* ImpostaServiziMetodi(TServiziMetodi* servizi);
TServiziMetodi* ServiziMetodi();

// The scripted condition's call before compiling; does nothing with no
// methods layer registered.
void RegistraFunzioniScript(TScript& script);
