// The marks and texts of one official slip, placed from the calibration layout
// of one slip type on a TmmPrinter the caller hands in: panel origins, grid
// cells, the number boxes with their ink pattern, the SuperStar box and grid,
// the subscription mark, the text line and the numbers written as text.
// Borrows the printer; copies the layout. Every position is in millimetres
// from the top-left corner of the page; horizontal slips (even types) are
// turned by 90 degrees against the slip's width.
#pragma once
#include <QPointF>
#include <QString>
#include <cstdint>

#include "core/TCombinazione.h"
#include "core/T_TaraturaStampante.h"

class TmmPrinter;

class TMarcaturaSchedina {
public:
    static constexpr double LArghezzaSchedina = 98.0;

    TMarcaturaSchedina(TmmPrinter& stampante, const TSchedinaEnalotto& schedina, int tipo, int consumo);

    // State of the run: the cedola is printed (solid marks, no SuperStar
    // marks), the calibration test (every box), SuperStar is played.
    bool Cedola = false;
    bool Taratura = false;
    bool UsaSuperStar = false;

    int Tipo() const { return tipo_; }
    bool Orizzontale() const { return tipo_ % 2 == 0; }
    // Types 5 and 6: panels of 15 columns by 6 rows.
    bool DaCinque() const { return tipo_ >= 5; }
    const TSchedinaEnalotto& Schedina() const { return s_; }
    double PassoOriz() const { return s_.DistanzaSegniOriz + s_.LargOvale; }   // S
    double PassoVert() const { return s_.DistanzaSegniVert + s_.AltOvale; }    // V
    double PassoQuadri() const { return s_.DistanzaQuadri + 0.05; }            // P

    QPointF OrigineQuadro(int indice) const;
    // Grid cell (c, r) of number n on this family (n from 1).
    void CellaNumero(int n, int& c, int& r) const;
    // Top-left corner of cell (c, r) from the origin (x0, y0).
    QPointF Cella(double x0, double y0, int c, int r) const;

    void DisegnaOvale(double x, double y);
    void DisegnaSegno(int c, int r, double x0, double y0);
    // The brush for the marks: black, by the ink level (solid for the cedola).
    void ImpostaRiempimento();
    // After the marks: no pattern, white brush.
    void TogliRiempimento();

    // The numbers of the set in the panel at (x0, y0), with the SuperStar box
    // when SuperStar is played and this is not a panel's second set.
    void SegnaQuadro(const TCombinazione& numeri, bool secondoQuadro, double x0, double y0);
    void SegnaCasellaSuperStar(double x0, double y0);
    // The SuperStar numbers of the panel at (x0, y0) (types 3 and 4), or of the
    // slip's grid (types 5 and 6, below panel 5; x0 and y0 unused).
    void SegnaNumeriSuperStar(const TCombinazione& numeri, double x0, double y0);
    // Subscription item k from 1 ("2") to 8 ("15"); 0 or another value: none.
    void SegnaAbbonamento(int k);

    // The text line at the layout's place, bold 12 point (20 with grande).
    void StampaScritta(const QString& testo, bool grande);
    // The numbers as text, ascending; the ones of fisse bold, italic and
    // underlined when altri is not empty.
    void StampaNumeriInChiaro(const TCombinazione& fisse, const TCombinazione& altri);
    // Point size of the numbers as text for a count of numbers.
    static int DimensioneNumeriInChiaro(int quanti);

    TmmPrinter& Stampante() { return p_; }

private:
    TmmPrinter& p_;
    TSchedinaEnalotto s_;
    int tipo_;
    int consumo_;
};

// The numbers of a column (its non-zero places) as a set.
TCombinazione NumeriColonna(const uint8_t* colonna, int posti = 8);
