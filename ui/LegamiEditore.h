// The bindings of the editors' controls to a condition's fields, as tables:
// a score graph to a score table (title, values shown and first value, boxes
// visible, consecutive page, link and Tra settings, field range on reset), and
// the small parameter controls to an element's fields. A member of a family is
// then mostly a table of these.
#pragma once
#include <QString>
#include <cstdint>

class QCheckBox;
class QSpinBox;
class QWidget;
class TGraphpt;
class T_Cond_Common;
class T_Punteggio_Common;

struct TLegameGrafico {
    const char* Nome;    // control name ("PtPari")
    const char* Titolo;  // "Pari"
    // Values shown: Conteggio, or ConteggioL(L) when given.
    int Conteggio;
    int (*ConteggioL)(int L);
    int Da;        // first value shown
    int Visibili;  // boxes visible; 0: as many as the values
    bool Cs;       // the consecutive page is offered
    // Field range set by "Azzera ": 1 to CampoReset, or 1 to L when -1.
    int CampoReset;
    // The table of the condition the graph edits (null: none).
    T_Punteggio_Common* (*Tabella)(T_Cond_Common& c);
    bool LinkTra = true;  // link and Tra settings, texts and recovery states
};

// A graph configured from its binding (not yet sized for L).
TGraphpt* CreaGrafico(const TLegameGrafico& l, QWidget* parent);
// Values shown and boxes visible for the column length L.
void DimensionaGrafico(TGraphpt& g, const TLegameGrafico& l, int L);
// The table into the graph (clears the graph's Modificato).
void CaricaGrafico(TGraphpt& g, const T_Punteggio_Common& t);
// When the graph was edited: its parts and range into the table, whose cached
// active flag is cleared. True when something was copied.
bool AcquisisceGrafico(TGraphpt& g, T_Punteggio_Common& t);
// A blank table (every value cleared, link A, group 0) with the binding's
// field range; the graph is marked modified.
void AzzeraGrafico(TGraphpt& g, const TLegameGrafico& l, int L);
// The 32-bit field-range word of a table: low half the first field.
uint32_t CampoTabella(const T_Punteggio_Common& t);
