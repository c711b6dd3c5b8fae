// Where the game's reduction engine writes its phases, progress and result:
// the reduction box of the development window and the automatic-recalculation
// window. Implemented by those windows; a null pointer shows nothing.
#pragma once
#include <QString>

#include "core/Numerici.h"

class TVistaRiduzione {
public:
    virtual ~TVistaRiduzione() = default;
    // Development window.
    virtual void ImpostaTestoProgresso(const QString& t) { (void)t; }  // LabelProgressRid
    virtual void RidisegnaTestoProgresso() {}                          // LabelProgressRid refreshed
    virtual int ValoreBarra() const { return 0; }                      // ProgressRid
    virtual void ImpostaBarra(int v) { (void)v; }
    virtual void ImpostaColonneFinali(const QString& t) { (void)t; }  // RColonneFinali
    virtual void ImpostaScoperte(int n) { (void)n; }                   // LabelColonneScop
    virtual void ImpostaFattore(const QString& t) { (void)t; }        // LabelFattore
    virtual void ImpostaColonneIniziali(int n) { (void)n; }            // LabelRColonneIniziali
    virtual void ImpostaTempoRimanente(const QString& t) { (void)t; } // LabelTempoRid
    virtual void AggiornaRiquadro() {}                                 // GroupBoxR refreshed
    virtual void FineRid(int finali, int scoperte, int iniziali) {
        (void)finali;
        (void)scoperte;
        (void)iniziali;
    }
    // Automatic-recalculation window.
    virtual void AggiornaRidOtt(int a, int b, int c) {
        (void)a;
        (void)b;
        (void)c;
    }
    virtual void CalcoloTerminato(int finali) { (void)finali; }
    // The amount text of the system's participants (two decimals).
    virtual QString TestoImporto(double importo) const { return FormattaImporto(importo); }
};
