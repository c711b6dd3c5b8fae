#include "core/windows/TGrafico.h"

#include <QPainter>
#include <algorithm>

#include "core/Numerici.h"

TGrafico::TGrafico(QWidget* parent) : QWidget(parent) {
    setMinimumSize(200, 120);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TGrafico::Clear() {
    barre_.clear();
    update();
}

void TGrafico::Aggiungi(double valore, const QString& etichetta) {
    barre_.push_back({etichetta, valore});
    update();
}

void TGrafico::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Disegna(p, rect().adjusted(4, 4, -4, -4));
}

namespace {
QString TestoValore(double v) {
    return v == double(int64_t(v)) ? FormattaIntero(int64_t(v)) : FormattaImporto(v);
}
}  // namespace

void TGrafico::Disegna(QPainter& p, const QRect& area) const {
    if (barre_.empty() || area.isEmpty()) return;
    const QFontMetrics fm = p.fontMetrics();
    double massimo = 0.0;
    int etichette = 0, valori = 0;
    for (const TBarra& b : barre_) {
        massimo = std::max(massimo, b.Valore);
        etichette = std::max(etichette, fm.horizontalAdvance(b.Etichetta));
        valori = std::max(valori, fm.horizontalAdvance(TestoValore(b.Valore)));
    }
    if (massimo <= 0.0) massimo = 1.0;
    const int n = int(barre_.size());
    p.save();
    p.setPen(Qt::black);
    if (Orizzontale) {
        const int x0 = area.left() + etichette + 6;
        const int lunghezza = std::max(1, area.right() - x0 - (MostraValori ? valori + 8 : 0));
        const double passo = double(area.height()) / n;
        p.drawLine(x0, area.top(), x0, area.bottom());
        // The first bar at the bottom, as the charts have always shown them.
        for (int i = 0; i < n; ++i) {
            const TBarra& b = barre_[size_t(i)];
            const int y = area.top() + int(passo * (n - 1 - i));
            const int h = std::max(1, int(passo * 0.7));
            const int yb = y + int((passo - h) / 2);
            p.drawText(QRect(area.left(), y, etichette, int(passo)), Qt::AlignRight | Qt::AlignVCenter, b.Etichetta);
            const int w = int(lunghezza * std::max(0.0, b.Valore) / massimo);
            if (w > 0) p.fillRect(QRect(x0 + 1, yb, w, h), Colore);
            if (MostraValori)
                p.drawText(QRect(x0 + w + 4, y, valori + 4, int(passo)), Qt::AlignLeft | Qt::AlignVCenter,
                           TestoValore(b.Valore));
        }
    } else {
        const int y0 = area.bottom() - fm.height() - 2;
        const int altezza = std::max(1, y0 - area.top() - (MostraValori ? fm.height() + 2 : 0));
        const double passo = double(area.width()) / n;
        p.drawLine(area.left(), y0, area.right(), y0);
        for (int i = 0; i < n; ++i) {
            const TBarra& b = barre_[size_t(i)];
            const int x = area.left() + int(passo * i);
            const int w = std::max(1, int(passo * 0.7));
            const int xb = x + int((passo - w) / 2);
            const int h = int(altezza * std::max(0.0, b.Valore) / massimo);
            if (h > 0) p.fillRect(QRect(xb, y0 - h, w, h), Colore);
            p.drawText(QRect(x, y0 + 2, int(passo), fm.height()), Qt::AlignCenter, b.Etichetta);
            if (MostraValori)
                p.drawText(QRect(x, y0 - h - fm.height() - 2, int(passo), fm.height()), Qt::AlignCenter,
                           TestoValore(b.Valore));
        }
    }
    p.restore();
}
