/*
 * Paints lines, frames, bevels, buttons and arrows one pixel wide on a painter the caller owns.
 * Straight strokes pass through Accorcia, which leaves out the end point, so box corners are
 * worked out with ends one pixel past the last one painted. Colours go in through Penna, which
 * changes the painter's pen; functions that hand the pen back save it first.
 */
#include "core/windows/DisegnoTela.h"

#include <QPainter>
#include <QPolygon>

namespace {
// Lines as the canvas draws them: the end point itself is left out. False
// for a line of no length, which draws nothing.
bool Accorcia(int x1, int y1, int& x2, int& y2) {
    // Must come first: a line of no length would otherwise reach Qt, which paints a point for it.
    if (x1 == x2 && y1 == y2) return false;
    // Qt paints both ends, so the end steps one pixel back towards the start: (2,5)-(6,5) becomes
    // (2,5)-(5,5), four pixels.
    x2 += x2 > x1 ? -1 : (x2 < x1 ? 1 : 0);
    y2 += y2 > y1 ? -1 : (y2 < y1 ? 1 : 0);
    return true;
}
void Segmento(QPainter& t, int x1, int y1, int x2, int y2) {
    if (Accorcia(x1, y1, x2, y2)) t.drawLine(x1, y1, x2, y2);
}
// Starts from the current pen, so its cap and join styles survive.
void Penna(QPainter& t, const QColor& c) {
    QPen p = t.pen();
    p.setColor(c);
    p.setWidth(1);
    p.setStyle(Qt::SolidLine);
    t.setPen(p);
}
// Goes round clockwise; each side leaves its last corner to the next, and x2 and y2 are themselves
// painted.
void Rettangolo(QPainter& t, int x1, int y1, int x2, int y2) {
    Segmento(t, x1, y1, x2, y1);
    Segmento(t, x2, y1, x2, y2);
    Segmento(t, x2, y2, x1, y2);
    Segmento(t, x1, y2, x1, y1);
}
}  // namespace

// Y2 comes before X2 in the parameters.
void DisegnaLinea(QPainter& Tela, int X1, int Y1, const QColor& Colore, int Y2, int X2) {
    const QPen prima = Tela.pen();
    Penna(Tela, Colore);
    Segmento(Tela, X1, Y1, X2, Y2);
    Tela.setPen(prima);
}

void DisegnaLinee(QPainter& Tela, const QColor& Colore, const std::vector<QLine>& Linee) {
    std::vector<QLine> tratti;
    tratti.reserve(Linee.size());
    for (const QLine& l : Linee) {
        int x2 = l.x2(), y2 = l.y2();
        if (Accorcia(l.x1(), l.y1(), x2, y2)) tratti.emplace_back(l.x1(), l.y1(), x2, y2);
    }
    const QPen prima = Tela.pen();
    Penna(Tela, Colore);
    Tela.drawLines(tratti.data(), int(tratti.size()));
    Tela.setPen(prima);
}

void DisegnaCornice(QPainter& Tela, int X, int Y, bool Rilievo, int Altezza, int Larghezza) {
    const QPen prima = Tela.pen();
    const QColor esterno = Rilievo ? QColor(Qt::white) : QColor(Qt::gray);
    const QColor interno = Rilievo ? QColor(Qt::gray) : QColor(Qt::white);
    Penna(Tela, esterno);
    // With X 0 and Larghezza 10 this one spans 0 to 8 and the inner one 1 to 9; the inner one,
    // drawn later, wins where they cross.
    Rettangolo(Tela, X, Y, X + Larghezza - 2, Y + Altezza - 2);
    Penna(Tela, interno);
    Rettangolo(Tela, X + 1, Y + 1, X + Larghezza - 1, Y + Altezza - 1);
    Tela.setPen(prima);
}

void DisegnaRilievo(QPainter& Tela, int X, int Y, int Altezza, int Larghezza) {
    const int x2 = X + Larghezza, y2 = Y + Altezza;
    Penna(Tela, Qt::white);
    Segmento(Tela, X + 1, y2 - 2, X + 1, Y + 1);
    Segmento(Tela, X + 1, Y + 1, x2 - 1, Y + 1);
    Penna(Tela, Qt::gray);
    Segmento(Tela, x2 - 2, Y + 1, x2 - 2, y2 - 2);
    Segmento(Tela, x2 - 2, y2 - 2, X, y2 - 2);
    Penna(Tela, Qt::black);
}

void DisegnaPulsante(QPainter& Tela, int X, int Y, bool Premuto, bool Piatto, int Altezza, int Larghezza) {
    // One past the box, so its last pixels are x2 - 1 and y2 - 1.
    const int x2 = X + Larghezza, y2 = Y + Altezza;
    const QPen prima = Tela.pen();
    Tela.fillRect(X, Y, Larghezza, Altezza, Tela.brush());
    Penna(Tela, Qt::black);
    Rettangolo(Tela, X, Y, x2 - 1, y2 - 1);
    if (Premuto) {
        Penna(Tela, Qt::gray);
        Segmento(Tela, X + 1, y2 - 2, X + 1, Y + 1);
        Segmento(Tela, X + 1, Y + 1, x2 - 1, Y + 1);
    } else {
        const int livelli = Piatto ? 1 : 2;
        // Each level lies one pixel further in: in a box 10 wide at 0, the left and right lines
        // are at 1 and 8, then at 2 and 7. Gray comes after white and takes the corners they
        // share.
        for (int k = 1; k <= livelli; ++k) {
            Penna(Tela, Qt::white);
            Segmento(Tela, X + k, y2 - 1 - k, X + k, Y + k);
            Segmento(Tela, X + k, Y + k, x2 - k, Y + k);
            Penna(Tela, Qt::gray);
            Segmento(Tela, x2 - 1 - k, Y + k, x2 - 1 - k, y2 - 1 - k);
            Segmento(Tela, x2 - 1 - k, y2 - 1 - k, X + k - 1, y2 - 1 - k);
        }
    }
    Tela.setPen(prima);
}

void DisegnaFreccia(QPainter& Tela, int X, int Y, int Verso, int Lato) {
    // Lato 9 gives m 4 and l 8, so Verso 0 has corners (8,0), (8,8) and (0,4).
    const int m = Lato / 2, l = Lato - 1;
    QPolygon p;
    switch (Verso) {
        case 0: p << QPoint(X + l, Y) << QPoint(X + l, Y + l) << QPoint(X, Y + m); break;
        case 1: p << QPoint(X, Y) << QPoint(X, Y + l) << QPoint(X + l, Y + m); break;
        case 2: p << QPoint(X, Y + m) << QPoint(X + l, Y + m) << QPoint(X + m, Y); break;
        case 3: p << QPoint(X, Y) << QPoint(X + l, Y) << QPoint(X + m, Y + m); break;
        default: return;
    }
    Tela.drawPolygon(p);
}

// Qt turns clockwise for positive angles, hence the minus. The whole coordinate system turns and
// repeated calls add up, so callers save and restore the painter.
void ImpostaFontRuotato(QPainter& Tela, int Angolo) { Tela.rotate(-Angolo); }
