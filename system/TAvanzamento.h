// Progress and cancel of a long computation, seen from the engines. The window
// that shows the work implements it; headless runs pass a null pointer. The
// engines call ElaboraEventi at their check points, at most every few
// milliseconds, so a tight loop is not slowed down by the event loop.
#pragma once
#include <QString>

class TAvanzamento {
public:
    virtual ~TAvanzamento() = default;
    // Lets the window process its pending events (the "Annulla" button among them).
    virtual void ElaboraEventi() {}
    // True once the user stopped the work (for the reduction: the watched window is hidden).
    virtual bool Interrotto() const { return false; }
    // A warning the engine must show (the window shows it as a message box).
    virtual void Avviso(const QString& testo) { (void)testo; }
};
