/*
 * Shows a grid of numbers and lets the mouse or the keyboard toggle them in a stored selection.
 * Input is first turned into a cell, the cell into a number, and Commuta then decides whether the
 * selection may change. The board's size follows from the grid measures, so each setter that
 * touches one recomputes the fixed size before repainting. Painting and hit testing share the same
 * cell arithmetic, and a change must keep the two in step.
 */
#include "core/windows/TGraphNumSelector.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kBordo = 2;  // each side of a board with a border
}

TGraphNumSelector::TGraphNumSelector(QWidget* parent) : QWidget(parent) {
    // The number array is filled from index 1, as n stands for both the place and the value;
    // NumElementi must agree with it.
    for (int n = 1; n <= 90; ++n) Selezionabili.Numeri[n] = int16_t(n);
    Selezionabili.NumElementi = 90;
    QFont f = font();
    f.setPointSize(12);
    setFont(f);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The widget promises to paint all its pixels itself, which paintEvent keeps by filling the
    // whole rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ApplicaDimensioni();
}

void TGraphNumSelector::ImpostaSelezionati(const TCombinazione& Comb) {
    Selezionati.Copia(Comb);
    ApplicaDimensioni();
    update();
    emit OnChange();
}

void TGraphNumSelector::ImpostaSelezionabili(const TCombinazione& Comb) {
    Selezionabili.Copia(Comb);
    update();
    emit OnChange();
}

void TGraphNumSelector::ImpostaGriglia(int colonne, int righe, int larghezzaCella, int altezzaCella) {
    // The lower limit of 1 keeps the divisions in CellaDa and RettangoloNumero from dividing by
    // zero.
    colonne_ = std::max(colonne, 1);
    righe_ = std::max(righe, 1);
    larghezza_ = std::max(larghezzaCella, 1);
    altezza_ = std::max(altezzaCella, 1);
    // A smaller grid pulls the cursor back onto its last column or row, so that it stays on an
    // existing cell.
    curCol_ = std::min(curCol_, colonne_ - 1);
    curRiga_ = std::min(curRiga_, righe_ - 1);
    ApplicaDimensioni();
    update();
}

void TGraphNumSelector::SetGridLineWidth(int v) {
    linea_ = std::max(v, 0);
    ApplicaDimensioni();
    update();
}

void TGraphNumSelector::SetBordo(bool v) {
    bordo_ = v;
    ApplicaDimensioni();
    update();
}

void TGraphNumSelector::SetUsaCursore(bool v) {
    if (v == usaCursore_) return;
    usaCursore_ = v;
    update();
}

void TGraphNumSelector::SetMaxNumeri(int v) {
    if (v == maxNumeri_) return;
    maxNumeri_ = v;
    update();
}

// The reference is to one of the colour fields, so the colour setters share this test and a
// repaint follows only a real change.
void TGraphNumSelector::Cambia(QColor& campo, const QColor& c) {
    if (campo == c) return;
    campo = c;
    update();
}

void TGraphNumSelector::ApplicaDimensioni() {
    const int b = bordo_ ? 2 * kBordo : 0;
    // Each cell carries one line width after it, the last one too. The default 9 by 10 cells of 30
    // x 24 with a border give 274 x 244.
    setFixedSize((larghezza_ + linea_) * colonne_ + b, (altezza_ + linea_) * righe_ + b);
}

QRect TGraphNumSelector::RettangoloCella(int colonna, int riga) const {
    const int b = bordo_ ? kBordo : 0;
    return QRect(b + colonna * (larghezza_ + linea_), b + riga * (altezza_ + linea_), larghezza_, altezza_);
}

QRect TGraphNumSelector::RettangoloNumero(int n) const {
    // The inverse of NumeroCella: with 9 columns, 10 gives column 0 of row 1.
    return RettangoloCella((n - 1) % colonne_, (n - 1) / colonne_);
}

bool TGraphNumSelector::CellaDa(const QPoint& p, int& colonna, int& riga) const {
    const int b = bordo_ ? kBordo : 0;
    const int x = p.x() - b, y = p.y() - b;
    // Tested before dividing, because integer division rounds towards zero and -1 / 30 would count
    // as column 0.
    if (x < 0 || y < 0) return false;
    // A grid line counts as part of the cell to its left, and below as part of the cell above it.
    colonna = x / (larghezza_ + linea_);
    riga = y / (altezza_ + linea_);
    return colonna < colonne_ && riga < righe_;
}

void TGraphNumSelector::SpostaCursore(int colonna, int riga) {
    if (colonna == curCol_ && riga == curRiga_) return;
    const QRect vecchia = RettangoloCella(curCol_, curRiga_);
    curCol_ = colonna;
    curRiga_ = riga;
    // Both cells are repainted: the old one to lose the cursor frame, the new one to get it.
    update(vecchia);
    update(RettangoloCella(curCol_, curRiga_));
}

bool TGraphNumSelector::Cliccabile(int n) const {
    // Blank cells (above MaxNumeri) hold no number to click.
    return n >= 1 && n <= 90 && n <= maxNumeri_ && Selezionabili.Contiene(n);
}

void TGraphNumSelector::Commuta(int n) {
    // Clicks, drags and Enter all come through here, so this one test keeps numbers that cannot be
    // chosen out of the selection.
    if (!Cliccabile(n)) return;
    if (Selezionati.Contiene(n)) {
        const uint8_t v = uint8_t(n);
        Selezionati.TogliNumeri(&v, 1);
    } else {
        const uint8_t v = uint8_t(n);
        Selezionati.AggiungiNumeri(&v, 1);
    }
    update(RettangoloNumero(n));
    emit OnChange();
}

void TGraphNumSelector::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    int c, r;
    // Any button moves the cursor; only the left one goes on to toggle the number and start a
    // drag.
    if (CellaDa(e->position().toPoint(), c, r)) SpostaCursore(c, r);
    if (e->button() != Qt::LeftButton) return;
    trascinamento_ = true;
    Commuta(NumeroCella(curCol_, curRiga_));
}

void TGraphNumSelector::mouseMoveEvent(QMouseEvent* e) {
    int c, r;
    if (!CellaDa(e->position().toPoint(), c, r)) return;
    // Staying within a cell does nothing, so the number just pressed is not handled again by small
    // movements.
    if (c == curCol_ && r == curRiga_) return;
    // Mouse tracking is on, so the cursor follows the pointer even with no button held.
    SpostaCursore(c, r);
    const int n = NumeroCella(c, r);
    // Dragging only adds: a number passed over is selected, never deselected.
    if (trascinamento_ && !Selezionati.Contiene(n)) Commuta(n);
}

void TGraphNumSelector::mouseReleaseEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::LeftButton) trascinamento_ = false;
}

void TGraphNumSelector::keyPressEvent(QKeyEvent* e) {
    int c = curCol_, r = curRiga_;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Commuta(NumeroCella(curCol_, curRiga_));
        // Enter then steps on like a reader: right, or to the start of the next row, so from 9 to
        // 10 with 9 columns. On the last cell it stays.
        if (c < colonne_ - 1)
            ++c;
        else if (r < righe_ - 1) {
            c = 0;
            ++r;
        }
        SpostaCursore(c, r);
        return;
    case Qt::Key_Left: c = std::max(c - 1, 0); break;
    case Qt::Key_Right: c = std::min(c + 1, colonne_ - 1); break;
    case Qt::Key_Up: r = std::max(r - 1, 0); break;
    case Qt::Key_Down: r = std::min(r + 1, righe_ - 1); break;
    default: QWidget::keyPressEvent(e); return;
    }
    SpostaCursore(c, r);
}

void TGraphNumSelector::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // This fill also supplies the grid lines, which are the gaps left between the cells.
    p.fillRect(rect(), palette().color(QPalette::Mid));
    if (bordo_) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QFont normale = font();
    QFont grassetto = normale;
    grassetto.setBold(true);
    for (int r = 0; r < righe_; ++r) {
        for (int c = 0; c < colonne_; ++c) {
            const QRect cella = RettangoloCella(c, r);
            // Lets a cursor move or a toggle redraw just the cells it invalidated.
            if (!e->rect().intersects(cella)) continue;
            const int n = NumeroCella(c, r);
            const bool selezionato = Selezionati.Contiene(n);
            p.fillRect(cella, selezionato ? colSfondoSel_ : colSfondo_);
            if (n <= maxNumeri_) {
                p.setFont(selezionato ? grassetto : normale);
                p.setPen(selezionato ? colSel_ : (Selezionabili.Contiene(n) ? colSelezionabili_ : colDisabilitati_));
                p.drawText(selezionato ? cella.translated(1, 0) : cella, Qt::AlignCenter, QString::number(n));
            }
            if (usaCursore_ && c == curCol_ && r == curRiga_) {
                // The stroke is centred on its rectangle, hence the 1.5 added to each inset: in a
                // cell 30 wide it covers pixels 1 to 27.
                QPen penna(colCursore_, 3);
                penna.setJoinStyle(Qt::MiterJoin);
                p.setPen(penna);
                p.setBrush(Qt::NoBrush);
                // 1 pixel inside the top-left corner, 2 inside the bottom-right.
                p.drawRect(QRectF(cella.left() + 1 + 1.5, cella.top() + 1 + 1.5, cella.width() - 3 - 3,
                                  cella.height() - 3 - 3));
            }
        }
    }
}
