/*
 * Draws one condition panel and turns mouse events into signals. The setters store a value and
 * schedule a repaint of just the area it affects, returning early when a plain value is unchanged.
 * paintEvent then rebuilds the whole picture from that state, header first and field second, using
 * the same field rectangle as the setters.
 */
#include "core/windows/TPannelloCF.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/Numerici.h"
#include "core/Globali.h"
#include "core/windows/DisegnoTela.h"

namespace {
const QColor kSelezionato(0x00, 0x80, 0xFF);  // $FF8000: blue FF, green 80, red 00
}

TPannelloCF::TPannelloCF(QWidget* parent) : QWidget(parent) {
    QFont f(QStringLiteral("Small Fonts"));
    f.setPointSize(6);
    setFont(f);
    resize(LarghezzaIniziale, AltezzaIniziale);
}

void TPannelloCF::ImpostaCombinazione(const TCombinazione& Comb) {
    Numeri.Copia(Comb);
    update(RettangoloCampo());
}

void TPannelloCF::SetNumero(int v) {
    if (v == numero_) return;
    numero_ = v;
    update(RettangoloIntestazione());
}

void TPannelloCF::SetSelezionato(bool v) {
    if (v == selezionato_) return;
    selezionato_ = v;
    update(RettangoloIntestazione());
}

void TPannelloCF::SetTipo(int v) {
    if (v == tipo_) return;
    tipo_ = v;
    update();
}

void TPannelloCF::SetTesto(const QString& v) {
    if (v == testo_) return;
    testo_ = v;
    update(RettangoloCampo());
}

void TPannelloCF::SetStart(int v) {
    if (v == start_) return;
    start_ = v;
    update();
}

void TPannelloCF::SetFieldHeight(int v) {
    if (v == fieldHeight_) return;
    fieldHeight_ = v;
    update(RettangoloCampo());
}

QString TPannelloCF::TestoIntestazione() const { return NumeroConZeri(numero_, 3); }

// The corners are inclusive: at the initial width of 49 the header covers columns 5 to 43.
QRect TPannelloCF::RettangoloIntestazione() const { return QRect(QPoint(5, 5), QPoint(width() - 6, 28)); }

// It starts on the row just below the header and leaves three pixels free at the sides and bottom
// for the panel's border.
QRect TPannelloCF::RettangoloCampo() const { return QRect(QPoint(3, 29), QPoint(width() - 4, height() - 4)); }

void TPannelloCF::paintEvent(QPaintEvent*) {
    if (!DisegnoGraficiAbilitato) return;
    QPainter p(this);
    const QColor faccia = palette().color(QPalette::Button);
    const int w = width(), h = height();
    p.setBrush(faccia);
    DisegnaPulsante(p, 0, 0, false, false, h, w);

    // Header: a sunken box holding a raised one.
    DisegnaLinea(p, 5, 28, Qt::gray, 5, 5);
    DisegnaLinea(p, 5, 5, Qt::gray, 5, w - 6);
    DisegnaLinea(p, w - 6, 5, Qt::white, 28, w - 6);
    DisegnaLinea(p, w - 6, 28, Qt::white, 28, 5);
    // The sizes count both end pixels, so rows 8 to 25 give 18. The fill below stays one pixel
    // inside this box to spare its edges.
    DisegnaRilievo(p, 8, 8, 25 - 8 + 1, w - 9 - 8 + 1);
    p.fillRect(QRect(QPoint(9, 9), QPoint(w - 10, 24)), selezionato_ ? kSelezionato : faccia);
    p.setFont(font());
    p.setPen(palette().color(QPalette::ButtonText));
    const QFontMetrics fm(font());
    const QString n = TestoIntestazione();
    // drawText takes the baseline, so the ascent is added to the wanted top of 11.
    p.drawText((w - fm.horizontalAdvance(n)) / 2, 11 + fm.ascent(), n);

    // Field.
    p.fillRect(RettangoloCampo(), faccia);
    // A panel in this state without a handler shows an empty field; it doesn't fall back to the
    // text.
    if (CampoPersonalizzato()) {
        if (OnCustomDraw) OnCustomDraw(*this, p);
        return;
    }
    const int passo = fm.height();
    // Each character is centred on its own line. With start_ 38 and a font height of 10, the third
    // one has its top at 58.
    for (int i = 0; i < testo_.size(); ++i) {
        const QString c = testo_.mid(i, 1);
        p.drawText((w - fm.horizontalAdvance(c)) / 2, start_ + i * passo + fm.ascent(), c);
    }
}

void TPannelloCF::mouseReleaseEvent(QMouseEvent* e) {
    // Letting go outside the panel cancels the click. A double click ends with a release too, so
    // Click is emitted both before and after DoppioClick.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

void TPannelloCF::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit DoppioClick();
}
