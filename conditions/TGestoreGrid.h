// Drives the two grids in which the user types the intervals of a real-valued
// score table: the accepted intervals (21 columns, row 0 minimum, row 1
// maximum) and the recovery intervals (21, each with a level, three shown at a
// time under a scroll bar). The grids, level editors, scroll bar and pages are
// the window's, reached through TVistaGriglieIntervalli; this class keeps the
// recovery intervals, checks what was typed and converts to and from the table.
#pragma once
#include <QString>
#include <array>
#include <vector>

#include "conditions/T_PunteggioInt_Common.h"

// The controls the manager drives (implemented by the window layer; tests use
// plain arrays). Griglia 0 is the accepted grid, 1 the recovery grid.
class TVistaGriglieIntervalli {
public:
    virtual ~TVistaGriglieIntervalli() = default;
    virtual QString Cella(int griglia, int colonna, int riga) const = 0;
    virtual void ImpostaCella(int griglia, int colonna, int riga, const QString& testo) = 0;
    virtual int Livello(int visibile) const = 0;  // visibile 0..2
    virtual void ImpostaLivello(int visibile, int livello) = 0;
    // The scroll bar's position (0..18). Setting it must not call the window's
    // scroll handler.
    virtual int PosizioneBarra() const = 0;
    virtual void ImpostaPosizioneBarra(int posizione) = 0;
    virtual void MostraPagina(int pagina) = 0;
    // The accepted grid shows columns from this one on.
    virtual void PrimaColonnaAmmessi(int colonna) = 0;
    // Focus to the grid and its cursor to the cell (colonna of the grid as
    // shown: 0..2 for the recovery grid).
    virtual void PortaCursore(int griglia, int colonna, int riga) = 0;
};

class TGestoreGrid {
public:
    static constexpr int ColonneGriglia = 21;
    static constexpr int ColonneVisibili = 3;
    static constexpr int MassimoBarra = ColonneGriglia - ColonneVisibili;

    struct TRecupero {
        QString Minimo;
        QString Massimo;
        int32_t Livello = 1;
    };

    explicit TGestoreGrid(TVistaGriglieIntervalli& vista);  // borrowed

    std::array<TRecupero, ColonneGriglia> Recuperi;
    bool Modificato = false;

    void AcquisisceVisibili(int Posizione);
    void MostraVisibili(int Posizione);
    // The window's scroll handler: saves the three shown, shows from Posizione.
    void ScorriRecuperi(int Posizione);
    void Azzera(int Quale);
    bool AcquisiscePunteggio(T_PunteggioInt_Common& Tabella, bool SoloInteri, double Minimo, double Massimo);
    void ImpostaPunteggio(const T_PunteggioInt_Common& Tabella);

    // Intervals of a loaded table that found no place in the grids (a table
    // may hold 43, the grids 42, and either grid only 21): written back by
    // AcquisiscePunteggio after the typed ones so an edit does not lose them.
    const std::vector<TIntervallo>& Eccedenti() const { return eccedenti_; }

private:
    // Brings the faulty cell into view; colonna counts 0..20 in its grid.
    void MostraErrore(int griglia, int colonna, int riga, const QString& testo);

    TVistaGriglieIntervalli& vista_;
    int mostrata_ = 0;  // the first recovery interval shown
    std::vector<TIntervallo> eccedenti_;
};

// Testo without outer blanks; empty is valid and leaves Valore alone. Else the
// whole text must read as a real with "." as the point (no thousands
// grouping), lie in Minimo..Massimo (unless both are 0) and, with SoloInteri,
// be whole.
bool ValidaNumero(const QString& Testo, double& Valore, bool SoloInteri, double Minimo, double Massimo);
// A bound as the grids show it: whole values as integers, others with up to
// ten significant digits and "." as the point, trailing zeros dropped; never
// thousands grouping, whatever the locale.
QString TestoNumeroIntervallo(double X);
