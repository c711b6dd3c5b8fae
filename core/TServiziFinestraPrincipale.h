// What the model and the engines ask of the main window: refreshing its status
// line, command states and whole view, its busy animation, its enabled state
// and a few of its controls. The main window registers itself at start-up;
// until then (and in headless runs) a stand-in that does nothing answers, so
// callers never test for a window.
#pragma once

class TCombinazione;

class TServiziFinestraPrincipale {
public:
    virtual ~TServiziFinestraPrincipale() = default;

    virtual void AggiornaStatusLine() {}
    virtual void AggiornaAbilitazioni() {}
    virtual void ImpostaTutto() {}
    virtual void PallaStart() {}
    virtual void PallaStop() {}

    // A development or an estimate keeps the window disabled.
    virtual bool Abilitata() const { return true; }
    virtual void Abilita(bool) {}
    // The enabled state of the "Sviluppo" command.
    virtual bool SviluppoAbilitato() const { return true; }
    virtual int LarghezzaClient() const { return 0; }
    // The window's Azzera field, cleared by the estimate window's "Chiudi".
    virtual void ImpostaAzzera(bool) {}
    // The SuperStar tick and the forecast board ("Adatta in Memoria"); setting
    // the board makes its numbers the system's forecast.
    virtual void ImpostaCheckSuperStar(bool) {}
    virtual void ImpostaSelezionatiPronostico(const TCombinazione&) {}
};

// The registered main window, or the stand-in. Never null.
TServiziFinestraPrincipale& FinestraPrincipale();
// Registers the main window (borrowed; null puts the stand-in back).
void ImpostaFinestraPrincipale(TServiziFinestraPrincipale* finestra);
