/*
 * Paints a ticket: its number in a sunken box above, the number columns in another below, and the
 * SuperStar numbers at the foot when they are played. The setters store the data and most ask for
 * a repaint of the part concerned. Painting first builds lists of elements, each with text, place
 * and colour, and Disegna then draws them in order. The box measures follow the widget's size and
 * are recomputed at each resize.
 */
#include "core/windows/TLVisColonne.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

#include "core/TPronosticoSuperStar.h"
#include "core/Globali.h"

namespace {
const QColor Grigio(128, 128, 128);

// Outer line grey at the top and left and white at the bottom and right, inner line black.
void Incassato(QPainter& p, const QRect& r) {
    // x2 and y2 are the last pixels inside r: a box from 0 with width 10 ends at 9.
    const int x1 = r.left(), y1 = r.top(), x2 = r.left() + r.width() - 1, y2 = r.top() + r.height() - 1;
    p.setPen(Grigio);
    p.drawLine(x1, y2, x1, y1);
    p.drawLine(x1, y1, x2, y1);
    p.setPen(Qt::white);
    p.drawLine(x2, y1, x2, y2);
    p.drawLine(x2, y2, x1, y2);
    p.setPen(Qt::black);
    p.drawLine(x1 + 1, y2 - 1, x1 + 1, y1 + 1);
    p.drawLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
}
}  // namespace

TLVisColonne::TLVisColonne(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f("Small Fonts");
    f.setPointSize(7);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    resize(80, 190);
    // Called directly because a widget not yet shown gets its resize event only later, and the
    // measures are needed before that.
    ImpostaMisure(80, 190);
}

void TLVisColonne::ImpostaMisure(int larghezza, int altezza) {
    // Both boxes share one width; the column box takes the height left below the heading.
    SW = CW = larghezza - 2 * BW - 3;
    CH = altezza - SH - 3 * BW - 3;
}

void TLVisColonne::resizeEvent(QResizeEvent* e) {
    ImpostaMisure(e->size().width(), e->size().height());
    QFrame::resizeEvent(e);
}

void TLVisColonne::SetColonne(const T_Colonna& Col1, const T_Colonna& Col2, const T_Colonna& Col3,
                              const T_Colonna& Col4, const T_Colonna& Col5, const TCombinazione& ColRis, bool Tutto) {
    FCol = {Col1, Col2, Col3, Col4, Col5};
    FColvin.Copia(ColRis);
    // Without Tutto the heading is left as it is and only the area from the column box down is
    // repainted.
    if (Tutto) update();
    else update(QRect(XC, YC, CW, height() - YC));
}

// Asks for no repaint: the flags show at the next one, and only in the FModoSpoglio colouring.
void TLVisColonne::SetVisibilita(bool V1, bool V2, bool V3, bool V4, bool V5) { FColVis = {V1, V2, V3, V4, V5}; }

void TLVisColonne::SetNumero(int N) {
    FNumero = N;
    update(QRect(XS, YS, SW, SH));
}

void TLVisColonne::SetColPerSchedina(int n) {
    FColPerSchedina = std::clamp(n, 1, 5);
    update();
}

void TLVisColonne::SetModoSpoglio(bool m) {
    FModoSpoglio = m;
    update();
}

// The null test comes first; code that reads LocalSuperStar elsewhere does so only after this has
// returned true.
bool TLVisColonne::SuperStarGiocata() const { return LocalSuperStar && LocalSuperStar->UsaSuperStar; }

std::vector<TLVisColonne::TElemento> TLVisColonne::ElementiNumero() const {
    const QString testo = (FColPerSchedina == 2 ? QString::fromUtf8("Nº ") : QString::fromUtf8("Schedina Nº ")) +
                          QString::number(FNumero);
    const QFontMetrics m(font());
    const int x = XS + (CW - m.horizontalAdvance(testo)) / 2;
    // The empty rectangle tells Disegna to paint no background behind the text.
    return {{QRect(), testo, QPoint(x, YS + 4), Qt::black}};
}

std::vector<TLVisColonne::TElemento> TLVisColonne::ElementiColonne() const {
    std::vector<TElemento> el;
    const QFontMetrics m(font());
    const int t = m.height();
    const int w33 = m.horizontalAdvance(QStringLiteral("33"));
    const int l = std::clamp(NumeriPerColonna, 1, 8);
    // Height kept free at the foot for the SuperStar line.
    const int s = SuperStarGiocata() ? t + 4 : 0;
    const int colonne = std::clamp(FColPerSchedina, 1, 5);
    // With CW 72 and five columns the step is 72 / 6 + 2 = 14, which puts them at x 11, 25, 39, 53
    // and 67.
    const int passo = CW / (colonne + 1) + 2;
    // The height left by the rows is shared among the gaps between them: CH 150, text height 10,
    // six rows and no SuperStar give (150 - 60 - 8) / 5 = 16.4. A single row has no gap, and the
    // test avoids dividing by zero.
    const double g = l > 1 ? double(CH - t * l - 8 - s) / double(l - 1) : 0.0;
    for (int i = 1; i <= colonne; ++i) {
        int x = i * passo - 3;
        // Two columns are set further apart: with CW 72 the step is 26 and they stand at 19 and 57
        // instead of 23 and 49.
        if (colonne == 2) x = i == 1 ? passo - passo / 3 + 1 : passo / 3 + 2 * passo - 3;
        for (int k = 1; k <= l; ++k) {
            // Rounded down only after multiplying, so the fractions of the gap do not add up to an
            // error over the rows.
            const int y = int(double(t * (k - 1)) + double(k - 1) * g) + YC + 4;
            const uint8_t n = FCol[size_t(i - 1)][size_t(k - 1)];
            QColor colore = Qt::black;
            // In this mode a column not visible is grey, and in the others a number missing from
            // FColvin is red; the rest stay black.
            if (FModoSpoglio) {
                if (!FColVis[size_t(i - 1)]) colore = Grigio;
                else if (!FColvin.Contiene(n)) colore = Qt::red;
            }
            // An empty position still yields an element, whose box is painted white without text.
            el.push_back({QRect(x, y, w33, t), n ? QString::number(n) : QString(), QPoint(x, y), colore});
        }
    }
    if (SuperStarGiocata()) {
        const int y = height() - BW - m.height() - 5;
        int x = BW + 3;
        // The separating line is drawn by Disegna, 3 pixels above.
        if (LocalSuperStar->Pronostico.NumElementi == 0) {
            el.push_back({QRect(), QStringLiteral("S.st"), QPoint(x, y), Qt::black});
        } else {
            TCombinazione numeri;
            LocalSuperStar->GetNumeriSchedina(FNumero, numeri);
            // One element per number, since each has its own colour; x moves on by the width of
            // the text just placed, comma included.
            for (int i = 1; i <= numeri.NumElementi; ++i) {
                const int n = numeri.Numeri[i];
                const QString testo = QString::number(n) + (i < numeri.NumElementi ? QStringLiteral(",") : QString());
                const QColor colore = FModoSpoglio && n != VinSuperStar ? QColor(Qt::red) : QColor(Qt::black);
                el.push_back({QRect(), testo, QPoint(x, y), colore});
                x += m.horizontalAdvance(testo);
            }
        }
    }
    return el;
}

void TLVisColonne::Disegna(QPainter& p) const {
    const QFontMetrics m(font());
    const QRect intestazione(XS, YS, SW, SH), colonne(XC, YC, CW, CH);
    Incassato(p, intestazione);
    Incassato(p, colonne);
    // The inset spares the frame: two lines at the top and left, one at the bottom and right.
    p.fillRect(colonne.adjusted(2, 2, -1, -1), Qt::white);
    p.fillRect(intestazione.adjusted(2, 2, -1, -1), Qt::white);
    auto Disegna = [&](const std::vector<TElemento>& el) {
        for (const TElemento& e : el) {
            if (!e.Box.isEmpty()) p.fillRect(e.Box, Qt::white);
            if (e.Testo.isEmpty()) continue;
            p.setPen(e.Colore);
            // Positions mark the top of the text while drawText expects the baseline, hence the
            // ascent.
            p.drawText(e.Posizione + QPoint(0, m.ascent()), e.Testo);
        }
    };
    Disegna(ElementiNumero());
    Disegna(ElementiColonne());
    if (SuperStarGiocata()) {
        // Repeats the text height computed in ElementiColonne, less 3; the two must change
        // together.
        const int y = height() - BW - m.height() - 5 - 3;
        p.setPen(Qt::black);
        p.drawLine(BW + 1, y, width() - BW - 3, y);
    }
}

void TLVisColonne::paintEvent(QPaintEvent* e) {
    {
        // The inner block ends this painter before QFrame opens its own on the same widget, as two
        // cannot be active at once. The frame thus goes on last, over the contents.
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (DisegnoGraficiAbilitato) Disegna(p);
    }
    QFrame::paintEvent(e);
}
