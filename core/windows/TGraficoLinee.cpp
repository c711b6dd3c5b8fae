#include "core/windows/TGraficoLinee.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

TGraficoLinee::TGraficoLinee(QWidget* parent) : QWidget(parent) { setMinimumSize(120, 80); }

void TGraficoLinee::ImpostaValori(std::vector<double> valori) {
    valori_ = std::move(valori);
    update();
}

void TGraficoLinee::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    Disegna(p, QRectF(rect()));
}

void TGraficoLinee::Disegna(QPainter& p, const QRectF& dove) const {
    p.save();
    const QFontMetricsF fm(p.font());
    const double margineSx = fm.horizontalAdvance(QStringLiteral("00000")) + 6;
    const double alto = Titolo.isEmpty() ? 6 : fm.height() + 6;
    const QRectF area(dove.left() + margineSx, dove.top() + alto, dove.width() - margineSx - 8,
                      dove.height() - alto - fm.height() - 6);
    if (!Titolo.isEmpty()) p.drawText(QRectF(dove.left(), dove.top(), dove.width(), alto), Qt::AlignCenter, Titolo);
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    if (valori_.empty() || area.width() <= 0 || area.height() <= 0) {
        p.restore();
        return;
    }
    const double massimo = std::max(1.0, *std::max_element(valori_.begin(), valori_.end()));
    for (int k = 0; k <= 4; ++k) {
        const double v = massimo * k / 4;
        const double y = area.bottom() - area.height() * k / 4;
        p.setPen(QPen(Qt::lightGray, 0, Qt::DotLine));
        if (k > 0) p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(dove.left(), y - fm.height() / 2, margineSx - 4, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(qRound(v)));
    }
    const size_t n = valori_.size();
    auto punto = [&](size_t i) {
        const double x = n > 1 ? area.left() + area.width() * double(i) / double(n - 1) : area.center().x();
        return QPointF(x, area.bottom() - area.height() * valori_[i] / massimo);
    };
    QPainterPath linea(punto(0));
    for (size_t i = 1; i < n; ++i) linea.lineTo(punto(i));
    p.setPen(QPen(Qt::red, 2));
    p.drawPath(linea);
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), fm.height() + 2), Qt::AlignLeft, QStringLiteral("1"));
    p.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), fm.height() + 2), Qt::AlignRight,
               QString::number(n));
    p.restore();
}
