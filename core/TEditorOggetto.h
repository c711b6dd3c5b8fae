// An editor window as the engines reach it without including a window: hand
// it the object (ImpostaOggetto) and show it modally. The quadro window, made
// once at start-up, is registered here so that the system's preview can ask it
// for its pending values.
#pragma once

class T_Cond_Common;

class TEditorOggetto {
public:
    virtual ~TEditorOggetto() = default;
    // The object to edit, borrowed; the editor edits it in place.
    virtual void ImpostaOggetto(T_Cond_Common* oggetto) = 0;
    // The modal result (1 for OK, 2 for Cancel, as the message dialogs).
    virtual int ShowModal() = 0;
};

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
