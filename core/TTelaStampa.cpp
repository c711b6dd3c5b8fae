/*
 * Turns drawing calls into self-contained primitives, and paints such primitives with a QPainter.
 * TTelaStampa copies its whole drawing state into each primitive through Nuova and hands it to
 * uscita_ at once, so a later change of font or pen does not touch what was already drawn.
 * DisegnaPrimitiva works at the other end and needs only the primitive, a painter and two scales.
 * Text is measured apart from both, on a one-pixel image of very high resolution.
 */
#include "core/TTelaStampa.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/TFont.h"

namespace {
// Text is measured on a fine grid and scaled to the canvas, so a coarse
// canvas (the preview's 100 units to the inch) gets no rounded widths. The
// font engine rounds a font's pixel size: at 100 pixels to the point the
// sizes in whole (and hundredths of) points are exact, and widths are the
// font's own (at 1200 dpi 10 points is 167 pixels, 0.2 % too wide).
constexpr double DpiMisura = 7200.0;

// Lends its resolution to the font metrics and is not painted on. QImage keeps whole dots per
// metre, so 7200 / 0.0254 is rounded to 283465.
const QImage& SuperficieMisura() {
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int dpm = int(std::lround(DpiMisura / 0.0254));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

QBrush Pennello(const TPrimitivaStampa& pr) {
    if (!pr.MotivoPennello.isNull()) {
        // A monochrome pattern: its black dots take the brush colour.
        QImage m = pr.MotivoPennello.convertToFormat(QImage::Format_ARGB32);
        // Dots of grey 128 or more turn transparent, so whatever lies under the shape shows
        // between the coloured ones.
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x)
                m.setPixelColor(x, y, qGray(m.pixel(x, y)) < 128 ? pr.ColorePennello : QColor(Qt::transparent));
        return QBrush(m);
    }
    return QBrush(pr.ColorePennello, pr.StilePennello);
}
}  // namespace

void DisegnaPrimitiva(QPainter& p, const TPrimitivaStampa& pr, double sx, double sy) {
    const QPointF a(pr.P1.x() * sx, pr.P1.y() * sy);
    const QPointF b(pr.P2.x() * sx, pr.P2.y() * sy);
    const QRectF box(a, b);
    QPen penna(pr.ColorePenna);
    // The larger scale sets the width, with a floor of one device unit: a pen of 1 recorded at 100
    // units to the inch is 6 wide at 600 dpi, and at 50 dpi its 0.5 is raised to 1.
    penna.setWidthF(std::max(1.0, pr.SpessorePenna * std::max(sx, sy)));
    penna.setJoinStyle(Qt::MiterJoin);
    // Saved so that the font, brush, translation and rotation of this primitive do not carry over
    // to the next one.
    p.save();
    switch (pr.Tipo) {
    case TPrimitivaStampa::tpLinea:
        p.setPen(penna);
        p.drawLine(a, b);
        break;
    case TPrimitivaStampa::tpRettangolo:
        p.setPen(penna);
        p.setBrush(Pennello(pr));
        p.drawRect(box);
        break;
    case TPrimitivaStampa::tpEllisse:
        p.setPen(penna);
        p.setBrush(Pennello(pr));
        p.drawEllipse(box);
        break;
    case TPrimitivaStampa::tpImmagine:
        p.drawImage(box, pr.Figura);
        break;
    case TPrimitivaStampa::tpTesto: {
        p.setFont(pr.Carattere);
        p.setPen(pr.ColoreCarattere);
        p.translate(a);
        // QPainter turns clockwise for positive angles, hence the minus: 900 becomes -90 degrees
        // and the text runs upwards. The translation comes first, which makes P1 the pivot.
        if (pr.Orientamento != 0) p.rotate(-pr.Orientamento / 10.0);
        // drawText takes the baseline, so the text goes down by the ascent to bring its top to P1.
        p.drawText(QPointF(0, p.fontMetrics().ascent()), pr.Testo);
        break;
    }
    }
    p.restore();
}

TTelaStampa::TTelaStampa(double dpiX, double dpiY, TUscita uscita)
    : dpiX_(dpiX), dpiY_(dpiY), uscita_(std::move(uscita)) {
    Ripristina();
}

// The pen position of SpostaA and LineaA is left where it was.
void TTelaStampa::Ripristina() {
    Font = QFont(QStringLiteral("MS Sans Serif"));
    Font.setPointSize(8);
    ColoreFont = Qt::black;
    Orientamento = 0;
    ColorePenna = Qt::black;
    SpessorePenna = 1;
    ColorePennello = Qt::white;
    StilePennello = Qt::SolidPattern;
    MotivoPennello = QImage();
}

void TTelaStampa::ImpostaFont(const TFont& font) {
    Font = font.FontQt();
    ColoreFont = font.ColoreQt();
}

TPrimitivaStampa TTelaStampa::Nuova(TPrimitivaStampa::TTipo tipo) const {
    TPrimitivaStampa pr;
    pr.Tipo = tipo;
    pr.Carattere = Font;
    pr.ColoreCarattere = ColoreFont;
    pr.Orientamento = Orientamento;
    pr.ColorePenna = ColorePenna;
    pr.SpessorePenna = SpessorePenna;
    pr.ColorePennello = ColorePennello;
    pr.StilePennello = StilePennello;
    pr.MotivoPennello = MotivoPennello;
    return pr;
}

void TTelaStampa::SpostaA(double x, double y) { penna_ = QPointF(x, y); }

void TTelaStampa::LineaA(double x, double y) {
    TPrimitivaStampa pr = Nuova(TPrimitivaStampa::tpLinea);
    pr.P1 = penna_;
    pr.P2 = QPointF(x, y);
    // The end becomes the next start: SpostaA(0, 0), LineaA(10, 0) and LineaA(10, 5) draw two
    // joined segments.
    penna_ = pr.P2;
    uscita_(pr);
}

void TTelaStampa::Rettangolo(double x1, double y1, double x2, double y2) {
    TPrimitivaStampa pr = Nuova(TPrimitivaStampa::tpRettangolo);
    pr.P1 = QPointF(x1, y1);
    pr.P2 = QPointF(x2, y2);
    uscita_(pr);
}

void TTelaStampa::Ellisse(double x1, double y1, double x2, double y2) {
    TPrimitivaStampa pr = Nuova(TPrimitivaStampa::tpEllisse);
    pr.P1 = QPointF(x1, y1);
    pr.P2 = QPointF(x2, y2);
    uscita_(pr);
}

void TTelaStampa::ScriviTesto(double x, double y, const QString& testo) {
    TPrimitivaStampa pr = Nuova(TPrimitivaStampa::tpTesto);
    pr.P1 = QPointF(x, y);
    pr.Testo = testo;
    uscita_(pr);
}

void TTelaStampa::DisegnaImmagine(double x1, double y1, double x2, double y2, const QImage& figura) {
    TPrimitivaStampa pr = Nuova(TPrimitivaStampa::tpImmagine);
    pr.P1 = QPointF(x1, y1);
    pr.P2 = QPointF(x2, y2);
    pr.Figura = figura;
    uscita_(pr);
}

double TTelaStampa::LarghezzaTesto(const QString& testo) const {
    const QFontMetricsF fm(Font, &SuperficieMisura());
    // From the measuring grid to canvas units: an advance of 720 is a tenth of an inch, or 10
    // units at 100 to the inch.
    return fm.horizontalAdvance(testo) * dpiX_ / DpiMisura;
}

// Depends on the font alone, so an empty text is as tall as any other and line breaks add nothing.
double TTelaStampa::AltezzaTesto(const QString&) const {
    const QFontMetricsF fm(Font, &SuperficieMisura());
    return fm.height() * dpiY_ / DpiMisura;
}
