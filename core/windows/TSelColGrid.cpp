/*
 * Replaces the base grid's cell drawing with one that layers background, text and an optional
 * callback. The background comes from the fixed and selected state, the text colour from the
 * highlight flags, and the text's place from the column's alignment. The setters repaint the
 * viewport, so whole arrays can be swapped while the grid is shown.
 */
#include "core/windows/TSelColGrid.h"

#include <QPainter>

namespace {
constexpr int kUltimaEvidenziata = 40;  // rows and columns past it have no highlight or alignment
}

TSelColGrid::TSelColGrid(QWidget* parent) : TSelGrid(parent) {}

void TSelColGrid::SetColEvidenziati(const QColor& c) {
    if (c == colEvidenziati_) return;
    colEvidenziati_ = c;
    viewport()->update();
}

void TSelColGrid::ImpostaEvidenziati(const TGridArray& a) {
    Evidenziati = a;
    viewport()->update();
}

void TSelColGrid::ImpostaAllineamenti(const std::array<uint8_t, 41>& a) {
    Allineamenti = a;
    viewport()->update();
}

bool TSelColGrid::PosizioneTesto(int colonna, int riga, const QRect& cella, const QFontMetrics& fm, QString& testo,
                                 QRect& dove) const {
    testo = Cells(colonna, riga);
    while (!testo.isEmpty() && fm.horizontalAdvance(testo) > cella.width()) testo.chop(1);
    // The range is checked before indexing; columns outside it are aligned left.
    const int allin = colonna >= 0 && colonna <= kUltimaEvidenziata ? Allineamenti[size_t(colonna)] : 0;
    const int w = fm.horizontalAdvance(testo);
    const int h = fm.height();
    const int y = cella.top() + (cella.height() - h) / 2;
    switch (allin) {
    case 0: dove = QRect(cella.left() + 2, y, w, h); return true;
    // QRect::right is the last pixel inside, hence the plus one. In a cell from 100 to 119, a text
    // 12 wide starts at 106 and leaves two pixels free.
    case 1: dove = QRect(cella.right() + 1 - 2 - w, y, w, h); return true;
    case 2: dove = QRect(cella.left() + (cella.width() - w) / 2, y, w, h); return true;
    // Another alignment value suppresses the text, leaving the cell to OnDrawCell.
    default: return false;
    }
}

void TSelColGrid::DisegnaCella(QPainter& p, const QRect& cella, int colonna, int riga) const {
    const bool inVista = riga <= kUltimaEvidenziata;
    QColor fondo = palette().color(QPalette::Base);
    // Fixed wins over selected, so a selected flag on a fixed cell doesn't show.
    if (CellaFissa(colonna, riga))
        fondo = FixedColor;
    else if (inVista && Selezionati(colonna, riga))
        fondo = SelColor();
    p.fillRect(cella, fondo);
    p.setFont(font());
    // Highlighting depends only on row and flag, so fixed and selected cells can have it too.
    // Columns beyond the flag array read as not highlighted.
    p.setPen(inVista && Evidenziati(colonna, riga) ? colEvidenziati_ : palette().color(QPalette::Text));
    QString testo;
    QRect dove;
    if (PosizioneTesto(colonna, riga, cella, p.fontMetrics(), testo, dove)) p.drawText(dove, Qt::AlignLeft | Qt::AlignTop, testo);
    if (OnDrawCell) OnDrawCell(p, cella, colonna, riga);
}
