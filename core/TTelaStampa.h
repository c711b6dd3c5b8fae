// The canvas of a print page: the drawing state (font, pen, brush) and the
// drawing calls in device units, as the callers of the millimetre layer use it.
// Every call becomes one primitive handed to the page's target (a recording,
// a printer or a PDF file), so one drawing code serves all three.
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>
#include <functional>

class TFont;

struct TPrimitivaStampa {
    enum TTipo { tpLinea, tpRettangolo, tpEllisse, tpTesto, tpImmagine };
    TTipo Tipo = tpLinea;
    // Device units of the target that recorded it. Linea: from P1 to P2;
    // Rettangolo, Ellisse and Immagine: the box from P1 (included) to P2
    // (excluded); Testo: its top-left corner at P1.
    QPointF P1, P2;
    QString Testo;
    QFont Carattere;
    QColor ColoreCarattere;
    int Orientamento = 0;  // tenths of a degree, counter-clockwise
    QColor ColorePenna;
    int SpessorePenna = 1;  // device units
    QColor ColorePennello;
    Qt::BrushStyle StilePennello = Qt::SolidPattern;
    QImage MotivoPennello;  // 8 x 8 pattern when set, in place of the style
    QImage Figura;          // Immagine only
};

// Paints one primitive on a painter; scala turns the recording's device units
// into the painter's device units (fonts keep their point size).
class QPainter;
void DisegnaPrimitiva(QPainter& p, const TPrimitivaStampa& primitiva, double scalaX, double scalaY);

class TTelaStampa {
public:
    using TUscita = std::function<void(const TPrimitivaStampa&)>;
    TTelaStampa(double dpiX, double dpiY, TUscita uscita);

    double DpiX() const { return dpiX_; }
    double DpiY() const { return dpiY_; }

    // Drawing state; the defaults of a new canvas are those of Ripristina.
    QFont Font;
    QColor ColoreFont = Qt::black;
    int Orientamento = 0;  // tenths of a degree
    QColor ColorePenna = Qt::black;
    int SpessorePenna = 1;
    QColor ColorePennello = Qt::white;
    Qt::BrushStyle StilePennello = Qt::SolidPattern;
    QImage MotivoPennello;
    void Ripristina();
    void ImpostaFont(const TFont& font);  // name, size, style and colour

    // Positions in device units, fractions kept (a whole unit of the
    // preview is a quarter of a millimetre).
    void SpostaA(double x, double y);
    void LineaA(double x, double y);
    void Rettangolo(double x1, double y1, double x2, double y2);
    void Ellisse(double x1, double y1, double x2, double y2);
    void ScriviTesto(double x, double y, const QString& testo);
    void DisegnaImmagine(double x1, double y1, double x2, double y2, const QImage& figura);

    // Size of a text in the current font, in device units.
    double LarghezzaTesto(const QString& testo) const;
    double AltezzaTesto(const QString& testo) const;

private:
    TPrimitivaStampa Nuova(TPrimitivaStampa::TTipo tipo) const;
    double dpiX_, dpiY_;
    TUscita uscita_;
    QPointF penna_;
};
