/*
 * Keeps one percentage and paints a green slice for it from twelve o'clock clockwise, with a red
 * slice for the remainder.
 */
#include "system/windows/TTorta.h"

#include <QPainter>
#include <algorithm>

TTorta::TTorta(QWidget* parent) : QWidget(parent) { setMinimumSize(60, 60); }

void TTorta::ImpostaValori(double primo) {
    primo_ = std::clamp(primo, 0.0, 100.0);
    update();
}

void TTorta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int lato = std::min(width(), height()) - 4;
    const QRectF r((width() - lato) / 2.0, (height() - lato) / 2.0, lato, lato);
    // Angles in sixteenths of a degree, from twelve o'clock clockwise.
    const int primo = int(primo_ / 100.0 * 360.0 * 16.0 + 0.5);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0, 128, 0));
    if (primo > 0) p.drawPie(r, 90 * 16, -primo);
    p.setBrush(QColor(200, 0, 0));
    // Starts where the green slice ended: at 25 percent primo is 1440, so red starts at angle 0
    // and sweeps -4320.
    if (primo < 360 * 16) p.drawPie(r, 90 * 16 - primo, -(360 * 16 - primo));
}
