/*
 * Paints the program's pictures with QPainter into images of fixed size, and reads a picture file
 * for callers that have one. Each drawing function builds its image from nothing and returns it by
 * value; none reads a file or keeps state between calls. The splash and the slip share the clover
 * helper, which leaves the painter without a pen and with the clover's brush.
 */
#include "ui/ImmaginiProgramma.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

bool CaricaImmagine(const QString& nomeFile, QImage& img) {
    QImageReader lettore(nomeFile);
    QImage letta = lettore.read();
    if (letta.isNull()) return false;
    img = std::move(letta);
    return true;
}

namespace {
// A clover of four leaves, the product's mark.
void Quadrifoglio(QPainter& p, QPointF c, double r, const QColor& colore) {
    p.setPen(Qt::NoPen);
    p.setBrush(colore);
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 4 + i * M_PI / 2;
        // Leaf centres lie 0.55 r from c on the diagonals and each leaf has radius 0.5 r, so
        // neighbours overlap: with r 60 the centres are 33 from c and about 47 from each other,
        // the leaves 30 in radius.
        p.drawEllipse(QPointF(c.x() + std::cos(a) * r * 0.55, c.y() + std::sin(a) * r * 0.55), r * 0.5, r * 0.5);
    }
}
}  // namespace

QImage DisegnaIntro() {
    QImage img(500, 310, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 310);
    g.setColorAt(0, QColor(0, 70, 160));
    g.setColorAt(1, QColor(0, 140, 90));
    p.fillRect(img.rect(), g);
    Quadrifoglio(p, QPointF(410, 90), 60, QColor(60, 200, 80));
    QFont f("Liberation Serif", 40, QFont::Bold);
    p.setFont(f);
    p.setPen(QColor(255, 212, 58));
    p.drawText(QRect(20, 60, 460, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brivasto"));
    f.setPointSize(16);
    f.setBold(false);
    // The painter holds its own copy of the font, so the changed one must be set again.
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(22, 130, 460, 30), Qt::AlignLeft, QStringLiteral("Sistemi per il SuperEnalotto"));
    return img;
}

QImage DisegnaSchedina() {
    QImage img(447, 345, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor rosa(236, 120, 150), chiaro(252, 228, 236);
    p.fillRect(QRect(0, 0, 447, 38), rosa);
    p.fillRect(QRect(0, 307, 447, 38), chiaro);
    p.setPen(Qt::white);
    p.setFont(QFont("Liberation Sans", 15, QFont::Bold));
    p.drawText(QRect(10, 0, 300, 38), Qt::AlignVCenter, QStringLiteral("SuperEnalotto"));
    p.setFont(QFont("Liberation Sans", 9));
    // Ends just left of the draw-number box (x 380).
    p.drawText(QRect(220, 0, 155, 38), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("Concorso N."));
    Quadrifoglio(p, QPointF(222, 19), 12, QColor(255, 255, 255, 160));
    // The clover left no pen and a translucent white brush; without both resets the frame would
    // have no line and would tint the slip.
    p.setPen(QPen(rosa, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, 446, 344));
    return img;
}

QImage DisegnaSfondo() {
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(QColor(250, 236, 160));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(244, 222, 128));
    p.drawEllipse(QPointF(16, 16), 6, 6);
    p.drawEllipse(QPointF(48, 48), 6, 6);
    return img;
}

QImage DisegnaFotogramma(int n) {
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and those outside the ball are not painted later.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A ball rolling round: the highlight turns one step a frame.
    const double a = 2 * M_PI * (n % NumeroFotogrammi) / NumeroFotogrammi;
    // Frame 0 has the highlight 7 pixels right of the centre; frame 7, a quarter turn on, has it
    // at (16, 23), below the centre.
    QRadialGradient g(QPointF(16 + 7 * std::cos(a), 16 + 7 * std::sin(a)), 16);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0, 128, 255));
    p.setPen(QPen(QColor(0, 60, 140), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(Qt::white);
    p.setFont(QFont("Liberation Sans", 9, QFont::Bold));
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QString::number(n % 90 + 1));
    return img;
}
