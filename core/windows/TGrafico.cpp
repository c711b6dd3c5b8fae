/*
 * Draws one set of data as bars, as a line or as a pie, on the screen and on the printed page
 * through the same Disegna. The data are series of labelled values in serie_; the first series
 * gives the labels and the number of bars, and it alone feeds the line and the pie. Methods that
 * change the data ask for a repaint, while Disegna works everything out anew from the rectangle
 * and the font it is given. The methods here keep at least one series, perhaps empty, because
 * several of them read serie_[0] without a check.
 */
#include "core/windows/TGrafico.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/Numerici.h"
#include "core/TmmPrinter.h"
#include "core/TTelaStampa.h"

TGrafico::TGrafico(QWidget* parent) : QWidget(parent), serie_(1) {
    setMinimumSize(200, 120);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TGrafico::Clear() {
    // Empties each series but keeps their number, so an ImpostaSerie made before still holds.
    for (auto& s : serie_) s.clear();
    update();
}

void TGrafico::Aggiungi(double valore, const QString& etichetta) { AggiungiA(0, valore, etichetta); }

void TGrafico::AggiungiA(int s, double valore, const QString& etichetta) {
    if (s < 0) return;
    // Series missing in between are created empty: with one series, adding to number 3 makes four.
    if (size_t(s) >= serie_.size()) serie_.resize(size_t(s) + 1);
    serie_[size_t(s)].push_back({etichetta, valore});
    update();
}

void TGrafico::ImpostaSerie(int n) {
    // Drops all the values. Zero or a negative number still leaves one series.
    serie_.assign(size_t(std::max(1, n)), {});
    update();
}

QColor TGrafico::ColoreSerie(int s) const {
    if (s == 0) return Colore;
    if (size_t(s) < ColoriSerie.size() && ColoriSerie[size_t(s)].isValid()) return ColoriSerie[size_t(s)];
    static const QColor tavolozza[] = {Qt::red, Qt::darkGreen, Qt::magenta, Qt::darkYellow, Qt::cyan};
    // Reached by a series after the first with no valid colour of its own. The five colours
    // repeat: series 1 is dark green, series 5 red, series 6 dark green again.
    return tavolozza[size_t(s) % std::size(tavolozza)];
}

void TGrafico::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Disegna(p, rect().adjusted(4, 4, -4, -4));
}

namespace {
QString TestoValore(double v) {
    // A value with no fraction, such as 3.0, is written as an integer; 2.5 goes to
    // FormattaImporto.
    return v == double(int64_t(v)) ? FormattaIntero(int64_t(v)) : FormattaImporto(v);
}

QString Percento(double frazione) {
    return FormattaPercentuale(frazione * 100, 0);
}
}  // namespace

QSize TGrafico::sizeHint() const {
    if (!Torta) return QWidget::sizeHint();
    if (!MostraValori) return QSize(90, 90);
    // A circle of 90 with its marks around it, within the 4 pixels of the border.
    const QFontMetrics fm = fontMetrics();
    // These figures mirror GeometriaTorta and the border in paintEvent, and must change with them:
    // 5 is its 2 of padding plus 3 of gap. With a mark 30 wide and 14 high the hint is 168 by 132;
    // less the border that is 160 by 124, which leaves a circle of exactly 90.
    return QSize(90 + 2 * (fm.horizontalAdvance(Percento(1.0)) + 5) + 8, 90 + 2 * (fm.height() + 3) + 8);
}

void TGrafico::ImpostaTorta(double primo) {
    // Two slices that add up to 100 replace all the series: 30 gives 30 and 70, while 120 is cut
    // to 100 and leaves 0 for the second.
    primo = std::clamp(primo, 0.0, 100.0);
    Torta = true;
    serie_.assign(1, {});
    serie_[0].push_back({QString(), primo});
    serie_[0].push_back({QString(), 100.0 - primo});
    update();
}

double TGrafico::Primo() const { return serie_.empty() || serie_[0].empty() ? 0.0 : serie_[0][0].Valore; }

QStringList TGrafico::MarchePercentuali() const {
    QStringList m;
    double totale = 0;
    // Negative values count as zero, here as in GeometriaTorta, so the percentages agree with the
    // marks drawn. Values 3 and 1 give 75 and 25; a total of zero gives an empty list.
    for (const TBarra& b : serie_[0]) totale += std::max(0.0, b.Valore);
    if (totale <= 0) return m;
    for (const TBarra& b : serie_[0])
        if (b.Valore > 0) m << Percento(b.Valore / totale);
    return m;
}

TGrafico* CreaTorta(QWidget* parent) {
    auto* t = new TGrafico(parent);
    t->setMinimumSize(60, 60);
    t->setAutoFillBackground(false);
    t->MostraValori = false;
    t->ColoriFette = {QColor(0, 128, 0), QColor(200, 0, 0)};
    // At 0 the first slice is not drawn and the whole circle takes the second colour.
    t->ImpostaTorta(0);
    return t;
}

void TGrafico::StampaSu(TmmPrinter& st, double x1, double y1, double x2, double y2) const {
    const int a = st.MmInPixelX(x1), b = st.MmInPixelY(y1), c = st.MmInPixelX(x2), d = st.MmInPixelY(y2);
    // A rectangle that is empty or reversed once in pixels prints nothing.
    if (c <= a || d <= b) return;
    // At the printer's resolution, with the font scaled as on the page.
    QImage figura(c - a, d - b, QImage::Format_RGB32);
    figura.fill(Qt::white);
    // Dots per inch become dots per metre: 300 gives 11811. The 9 point font takes its size in
    // pixels from this, about 37 at that resolution.
    figura.setDotsPerMeterX(int(st.TelaStampa().DpiX() / 0.0254));
    figura.setDotsPerMeterY(int(st.TelaStampa().DpiY() / 0.0254));
    {
        // The inner block ends the painter before the image is handed to the printer.
        QPainter p(&figura);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = font();
        f.setPointSizeF(9);
        p.setFont(f);
        Disegna(p, figura.rect().adjusted(2, 2, -2, -2));
    }
    st.TelaStampa().DisegnaImmagine(a, b, c, d, figura);
}

void TGrafico::DisegnaLinee(QPainter& p, const QRect& dove) const {
    const std::vector<TBarra>& v = serie_[0];
    const QFontMetricsF fm(p.font());
    const double margineSx = fm.horizontalAdvance(QStringLiteral("00000")) + 6;
    const QRectF area(dove.left() + margineSx, dove.top() + 6, dove.width() - margineSx - 8,
                      dove.height() - 6 - fm.height() - 6);
    // The axes come before the check for data, so an empty series still shows them. A pen of width
    // 0 is one pixel wide at any scale.
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    if (v.empty() || area.width() <= 0 || area.height() <= 0) return;
    // Starting from 1 avoids a division by zero when the values are all zero; the line then lies
    // on the axis.
    double massimo = 1.0;
    for (const TBarra& b : v) massimo = std::max(massimo, b.Valore);
    // Five marks, at the quarters of the maximum. The lines stand at the exact quarters and the
    // numbers are rounded: a maximum of 10 shows 0, 3, 5, 8 and 10.
    for (int k = 0; k <= 4; ++k) {
        const double y = area.bottom() - area.height() * k / 4;
        p.setPen(QPen(Qt::lightGray, 0, Qt::DotLine));
        if (k > 0) p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(dove.left(), y - fm.height() / 2, margineSx - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(qRound(massimo * k / 4)));
    }
    const size_t n = v.size();
    auto punto = [&](size_t i) {
        // The points run from edge to edge, so five of them in 400 pixels are 100 apart. A single
        // one goes in the centre, where n - 1 would divide by zero.
        const double x = n > 1 ? area.left() + area.width() * double(i) / double(n - 1) : area.center().x();
        return QPointF(x, area.bottom() - area.height() * v[i].Valore / massimo);
    };
    QPainterPath linea(punto(0));
    for (size_t i = 1; i < n; ++i) linea.lineTo(punto(i));
    p.setPen(QPen(ColoriSerie.size() > 0 && ColoriSerie[0].isValid() ? ColoriSerie[0] : QColor(Qt::red), 2));
    p.drawPath(linea);
    p.setPen(Qt::black);
    // Only the two ends are labelled; without a label of their own they take their positions, 1
    // and n.
    const QString primo = v.front().Etichetta.isEmpty() ? QStringLiteral("1") : v.front().Etichetta;
    const QString ultimo = v.back().Etichetta.isEmpty() ? QString::number(n) : v.back().Etichetta;
    p.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), fm.height() + 2), Qt::AlignLeft, primo);
    p.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), fm.height() + 2), Qt::AlignRight, ultimo);
}

TGrafico::TGeometriaTorta TGrafico::GeometriaTorta(const QRect& area, const QFontMetrics& fm) const {
    TGeometriaTorta g;
    const std::vector<TBarra>& fette = serie_.empty() ? std::vector<TBarra>{} : serie_[0];
    double totale = 0;
    for (const TBarra& b : fette) totale += std::max(0.0, b.Valore);
    // Room for the widest mark on each side and a mark's height above and below.
    const int spazio = 3;
    const int larga = fm.horizontalAdvance(Percento(1.0)) + 2;
    const int mx = MostraValori ? larga + spazio : 2, my = MostraValori ? fm.height() + spazio : 2;
    // The side is at least 1, so that an area smaller than its margins still gives a valid circle.
    const int lato = std::max(1, std::min(area.width() - 2 * mx, area.height() - 2 * my));
    g.Cerchio = QRect(area.center().x() - lato / 2, area.center().y() - lato / 2, lato, lato);
    if (totale <= 0 || !MostraValori) return g;
    double fatto = 0;
    for (const TBarra& b : fette) {
        const double v = std::max(0.0, b.Valore);
        if (v > 0) {
            // The mark just outside the circle in the direction of the slice's middle.
            const QString marca = Percento(v / totale);
            const double w = fm.horizontalAdvance(marca) + 2, h = fm.height();
            // The slices start at the top and go clockwise. With 75 and 25, the middle of the
            // first is at 37.5 percent, so 90 - 135 = -45 degrees, the lower right. The sine
            // changes sign because y grows downwards.
            const double angolo = (90.0 - (fatto + v / 2) / totale * 360.0) * M_PI / 180.0;
            const double cx = std::cos(angolo), cy = -std::sin(angolo);
            // The distance grows by half the mark's box in that direction. For a mark straight to
            // the right that is half its width, which leaves its near edge 3 pixels from the
            // circle.
            const double r = lato / 2.0 + spazio + std::abs(cx) * w / 2 + std::abs(cy) * h / 2;
            QRectF box(g.Cerchio.center().x() + 0.5 + r * cx - w / 2, g.Cerchio.center().y() + 0.5 + r * cy - h / 2, w, h);
            // Kept within the chart.
            box.moveLeft(std::clamp(box.left(), double(area.left()), std::max(double(area.left()), area.right() + 1 - w)));
            // std::clamp needs its upper bound not below the lower one, and a mark higher than the
            // area would break that; the inner max prevents it.
            box.moveTop(std::clamp(box.top(), double(area.top()), std::max(double(area.top()), area.bottom() + 1 - h)));
            g.Marche.push_back({marca, box});
        }
        fatto += v;
    }
    return g;
}

void TGrafico::DisegnaTorta(QPainter& p, const QRect& area) const {
    const std::vector<TBarra>& fette = serie_[0];
    double totale = 0;
    for (const TBarra& b : fette) totale += std::max(0.0, b.Valore);
    const TGeometriaTorta g = GeometriaTorta(area, p.fontMetrics());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    if (totale <= 0) {
        p.drawEllipse(g.Cerchio);
        return;
    }
    static const QColor tavolozza[] = {QColor(0, 0, 255), QColor(0, 255, 0), Qt::red, Qt::yellow, Qt::cyan};
    auto colore = [&](size_t i) {
        return ColoriFette.empty() ? tavolozza[i % std::size(tavolozza)] : ColoriFette[i % ColoriFette.size()];
    };
    // Qt measures pie angles in sixteenths of a degree, counterclockwise from the right: 90 * 16
    // is the top, and a negative span goes clockwise.
    int inizio = 90 * 16;
    double fatto = 0;
    for (size_t i = 0; i < fette.size(); ++i) {
        const double v = std::max(0.0, fette[i].Valore);
        // Each end comes from the running total, not from adding rounded spans, so neighbours
        // share an edge and the last one closes the circle. Three equal slices end at -480, -2400
        // and -4320, which is 5760 below the start.
        const int fine = 90 * 16 - int(std::lround((fatto + v) / totale * 360 * 16));
        const int ampiezza = fine - inizio;
        p.setBrush(colore(i));
        // A slice of zero, or too thin to round to one sixteenth, is passed over; the colours go
        // by index, so the others keep theirs.
        if (ampiezza != 0) p.drawPie(g.Cerchio, inizio, ampiezza);
        fatto += v;
        inizio = fine;
    }
    // The marks after every slice, so that none covers one.
    for (const TMarcaTorta& m : g.Marche) p.drawText(m.Riquadro, Qt::AlignCenter, m.Testo);
    p.setBrush(Qt::NoBrush);
}

void TGrafico::Disegna(QPainter& p, const QRect& areaTotale) const {
    if (areaTotale.isEmpty()) return;
    p.save();
    QRect area = areaTotale;
    const QFontMetrics fm = p.fontMetrics();
    if (!Titolo.isEmpty()) {
        p.setPen(Qt::black);
        p.drawText(QRect(area.left(), area.top(), area.width(), fm.height()), Qt::AlignCenter, Titolo);
        area.setTop(area.top() + fm.height() + 4);
    }
    if (Torta || Linee) {
        if (Torta)
            DisegnaTorta(p, area);
        else
            DisegnaLinee(p, area);
        p.restore();
        return;
    }
    // The series painted, and the legend above the bars.
    std::vector<int> visibili;
    // A series beyond the end of SerieVisibili is shown, so an empty list shows them all.
    for (int s = 0; s < int(serie_.size()); ++s)
        if (size_t(s) >= SerieVisibili.size() || SerieVisibili[size_t(s)]) visibili.push_back(s);
    if (MostraLegenda && !visibili.empty()) {
        int x = area.left();
        for (int s : visibili) {
            const QString nome = s < NomiSerie.size() ? NomiSerie[s] : QString();
            p.fillRect(QRect(x, area.top() + 2, fm.height() - 4, fm.height() - 4), ColoreSerie(s));
            x += fm.height();
            p.setPen(Qt::black);
            p.drawText(QRect(x, area.top(), fm.horizontalAdvance(nome) + 2, fm.height()), Qt::AlignLeft, nome);
            x += fm.horizontalAdvance(nome) + 12;
        }
        area.setTop(area.top() + fm.height() + 4);
    }
    // The first series sets the number of bars even when it is hidden. A shorter series counts as
    // 0 where it has no value, and the extra values of a longer one are not drawn.
    const int totali = serie_.empty() ? 0 : int(serie_[0].size());
    // The bars in view are held within the data: of 10 bars, a start of 8 with 5 in view shows 2.
    // A BarreInVista of 0 shows all from the start on.
    const int prima = std::clamp(PrimaBarra, 0, std::max(0, totali - 1));
    const int n = BarreInVista > 0 ? std::min(BarreInVista, totali - prima) : totali - prima;
    if (n <= 0 || visibili.empty() || area.isEmpty()) {
        p.restore();
        return;
    }
    auto valore = [&](int s, int i) {
        const auto& v = serie_[size_t(s)];
        return size_t(i) < v.size() ? v[size_t(i)].Valore : 0.0;
    };
    // The scale and the text widths come only from the bars in view and the series shown, so
    // moving the view can change the scale.
    double massimo = 0.0;
    int etichette = 0, valori = 0;
    for (int i = prima; i < prima + n; ++i) {
        etichette = std::max(etichette, fm.horizontalAdvance(serie_[0][size_t(i)].Etichetta));
        for (int s : visibili) {
            massimo = std::max(massimo, valore(s, i));
            valori = std::max(valori, fm.horizontalAdvance(TestoValore(valore(s, i))));
        }
    }
    if (massimo <= 0.0) massimo = 1.0;
    const int k = int(visibili.size());
    p.setPen(Qt::black);
    if (Orizzontale) {
        const int x0 = area.left() + etichette + 6;
        const int lunghezza = std::max(1, area.right() - x0 - (MostraValori ? valori + 8 : 0));
        const double passo = double(area.height()) / n;
        p.drawLine(x0, area.top(), x0, area.bottom());
        // The first bar at the bottom, as the charts have always shown them.
        for (int j = 0; j < n; ++j) {
            const int i = prima + j;
            // With 3 bars in 90 pixels the step is 30, and the first bar gets y = 60, the lowest
            // slot.
            const int y = area.top() + int(passo * (n - 1 - j));
            // The bars of a slot share 70 percent of it and sit in its middle: with a step of 30
            // and two series each is 10.5 thick, with 4.5 left on either side.
            const double h = std::max(1.0, passo * 0.7 / k);
            const double yb = y + (passo - h * k) / 2;
            p.drawText(QRect(area.left(), y, etichette, int(passo)), Qt::AlignRight | Qt::AlignVCenter,
                       serie_[0][size_t(i)].Etichetta);
            for (int q = 0; q < k; ++q) {
                const double v = valore(visibili[size_t(q)], i);
                // A negative value gets no bar, though its number is still written beside the
                // axis.
                const int w = int(lunghezza * std::max(0.0, v) / massimo);
                const QRect barra(x0 + 1, int(yb + h * q), w, std::max(1, int(h)));
                if (w > 0) p.fillRect(barra, ColoreSerie(visibili[size_t(q)]));
                if (MostraValori)
                    p.drawText(QRect(x0 + w + 4, barra.top(), valori + 4, barra.height()),
                               Qt::AlignLeft | Qt::AlignVCenter, TestoValore(v));
            }
        }
    } else {
        // The baseline leaves one line of text below it for the labels; altezza then keeps another
        // above the bars when values are shown.
        const int y0 = area.bottom() - fm.height() - 2;
        const int altezza = std::max(1, y0 - area.top() - (MostraValori ? fm.height() + 2 : 0));
        const double passo = double(area.width()) / n;
        p.drawLine(area.left(), y0, area.right(), y0);
        for (int j = 0; j < n; ++j) {
            const int i = prima + j;
            const int x = area.left() + int(passo * j);
            const double w = std::max(1.0, passo * 0.7 / k);
            const double xb = x + (passo - w * k) / 2;
            for (int q = 0; q < k; ++q) {
                const double v = valore(visibili[size_t(q)], i);
                const int h = int(altezza * std::max(0.0, v) / massimo);
                const QRect barra(int(xb + w * q), y0 - h, std::max(1, int(w)), h);
                if (h > 0) p.fillRect(barra, ColoreSerie(visibili[size_t(q)]));
                // The number is centred on the whole slot, so with several series their numbers
                // would fall over the same place; it is written only when one is shown.
                if (MostraValori && k == 1)
                    p.drawText(QRect(x, y0 - h - fm.height() - 2, int(passo), fm.height()), Qt::AlignCenter,
                               TestoValore(v));
            }
            p.drawText(QRect(x, y0 + 2, int(passo), fm.height()), Qt::AlignCenter, serie_[0][size_t(i)].Etichetta);
        }
    }
    p.restore();
}
