// Small drawing helpers of the painted controls: lines, etched frames, bevels,
// raised buttons and arrows, drawn with the painter's current pen and brush
// where a colour is not given. Coordinates are pixels, boxes given by their
// top-left corner and size as the controls lay them out.
#pragma once
#include <QColor>
#include <QLine>
#include <vector>

class QPainter;

// A line from (X1, Y1) to (X2, Y2) in Colore; the pen is given back.
void DisegnaLinea(QPainter& Tela, int X1, int Y1, const QColor& Colore, int Y2, int X2);
// Lines in Colore in one call, each as DisegnaLinea draws it (from its first
// point to its second, the end point left out); the pen is given back.
void DisegnaLinee(QPainter& Tela, const QColor& Colore, const std::vector<QLine>& Linee);
// An etched frame: the rectangle (X, Y)-(X + Larghezza - 2, Y + Altezza - 2) in
// gray and the same one pixel right and down in white (colours swapped with Rilievo).
void DisegnaCornice(QPainter& Tela, int X, int Y, bool Rilievo, int Altezza, int Larghezza);
// A raised edge inside the box: white top and left one pixel in, gray right
// and bottom two pixels in; the pen is left black.
void DisegnaRilievo(QPainter& Tela, int X, int Y, int Altezza, int Larghezza);
// The box filled with the brush and outlined in black; pressed: gray top and
// left lines inside; else a white/gray bevel, doubled unless Piatto.
void DisegnaPulsante(QPainter& Tela, int X, int Y, bool Premuto, bool Piatto, int Altezza, int Larghezza);
// A filled triangle in the square of side Lato at (X, Y): Verso 0 left,
// 1 right, 2 up (base on the middle line), 3 down (apex on the middle line).
void DisegnaFreccia(QPainter& Tela, int X, int Y, int Verso, int Lato);
// Text written from now on turns by Angolo degrees (counter-clockwise) about
// the painter's origin: translate to the text's point first.
void ImpostaFontRuotato(QPainter& Tela, int Angolo);
