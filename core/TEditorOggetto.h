// The editor window of a condition, of a list of conditions or of one of its
// items, as a condition's Modifica uses it: create it by its window class
// name, hand it the object (ImpostaOggetto), show it modally, free it. The
// window layer registers one maker per editor at start-up; the engines never
// include a window.
#pragma once
#include <QString>
#include <functional>
#include <memory>

class T_Cond_Common;

class TEditorOggetto {
public:
    virtual ~TEditorOggetto() = default;
    // The object to edit, borrowed; the editor edits it in place.
    virtual void ImpostaOggetto(T_Cond_Common* oggetto) = 0;
    // The modal result (1 for OK, 2 for Cancel, as the message dialogs).
    virtual int ShowModal() = 0;
};

using TFabbricaEditor = std::function<std::unique_ptr<TEditorOggetto>()>;

// classeFinestra is the editor's class name ("TFrmPariDispari", "TFormListaSomme", ...).
void RegistraEditor(const QString& classeFinestra, TFabbricaEditor fabbrica);
// A new editor, or null when none is registered under that name (headless).
std::unique_ptr<TEditorOggetto> CreaEditor(const QString& classeFinestra);

// The quadro window: created once at start-up and never freed by the quadro
// condition; it edits the quadro in place.
class TFinestraQuadro : public TEditorOggetto {
public:
    // Copies the window's controls into the quadro it edits.
    virtual void AcquisisceVista() = 0;
    virtual bool Visibile() const = 0;
};

// The registered quadro window (borrowed), or null.
TFinestraQuadro* FinestraQuadro();
void ImpostaFinestraQuadro(TFinestraQuadro* finestra);
