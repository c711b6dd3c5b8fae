/*
 * Supplies two pictures as QImage, read from disk or drawn on the spot. Both public functions
 * first ask DaCartelle for a bitmap and return it as read; a null answer means none could be
 * loaded, and they then paint on a white RGB32 canvas. The drawing is done in colour and turned to
 * grey at the end when colore is false.
 */
#include "printing/DisegniProspetto.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

#include "core/CartelleComuni.h"

namespace {
QImage DaCartelle(const QString& nome, bool colore) {
    const QString file = nome + (colore ? QString() : QStringLiteral("BN")) + QStringLiteral(".bmp");
    // The folders are tried in this order, so a picture in the first one wins. A file that exists
    // but does not decode is passed over and the next folder gets its turn.
    for (const QString& cartella : {CartellaImmagini(), CartellaImmaginiProgramma()}) {
        const QString percorso = cartella + "/" + file;
        if (QFile::exists(percorso)) {
            QImage i(percorso);
            if (!i.isNull()) return i;
        }
    }
    return {};
}

QImage Grigio(const QImage& i) { return i.convertToFormat(QImage::Format_Grayscale8); }

void Foglia(QPainter& p, double angolo, const QColor& colore) {
    // Save and restore confine the rotation and the pen to this leaf; without them the next angle
    // would add to this one.
    p.save();
    p.rotate(angolo);
    // A heart-shaped leaf pointing away from the centre.
    QPainterPath f;
    f.moveTo(0, 0);
    f.cubicTo(-10, -20, -70, -40, -60, -90);
    f.cubicTo(-52, -125, -10, -125, 0, -95);
    f.cubicTo(10, -125, 52, -125, 60, -90);
    f.cubicTo(70, -40, 10, -20, 0, 0);
    p.fillPath(f, colore);
    p.setPen(QPen(colore.darker(160), 4));
    p.drawPath(f);
    p.drawLine(QPointF(0, -5), QPointF(0, -80));
    p.restore();
}
}  // namespace

QImage LogoProdotto(bool colore) {
    QImage file = DaCartelle(QStringLiteral("LogoBrivasto"), colore);
    if (!file.isNull()) return file;
    QImage i(720, 240, QImage::Format_RGB32);
    i.fill(Qt::white);
    QPainter p(&i);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blu(20, 60, 160), oro(230, 170, 20);
    // A ball of six numbers beside the name.
    p.setBrush(oro);
    p.setPen(QPen(blu, 8));
    p.drawEllipse(QRectF(16, 24, 192, 192));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(84);
    p.setFont(f);
    p.setPen(blu);
    p.drawText(QRectF(16, 24, 192, 192), Qt::AlignCenter, QStringLiteral("6"));
    f.setPixelSize(120);
    p.setFont(f);
    p.drawText(QRectF(224, 0, 496, 240), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Brivasto"));
    p.end();
    return colore ? i : Grigio(i);
}

QImage Quadrifoglio(bool colore) {
    QImage file = DaCartelle(QStringLiteral("Quadrifoglio"), colore);
    if (!file.isNull()) return file;
    QImage i(472, 400, QImage::Format_RGB32);
    i.fill(Qt::white);
    QPainter p(&i);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor verde(40, 150, 60);
    p.translate(236, 190);
    p.setPen(QPen(verde.darker(160), 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(40, 190));
    // Starting at 45 and stepping by 90 puts the leaves on the diagonals, which leaves the space
    // straight below free for the stem.
    for (double a : {45.0, 135.0, 225.0, 315.0}) Foglia(p, a, verde);
    p.end();
    return colore ? i : Grigio(i);
}
