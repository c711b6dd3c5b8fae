/*
 * Shows a table of texts in which a left click flips a flag per cell. Qt's own selection and
 * editing are turned off, and the flags in Selezionati decide the fill colour. Each cell's
 * painting goes from the delegate to the virtual DisegnaCella, so a derived grid changes the look
 * by overriding that method alone.
 */
#include "core/windows/TSelGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
// Hands the painting of every cell to the grid.
class DelegatoSelGrid : public QStyledItemDelegate {
public:
    explicit DelegatoSelGrid(TSelGrid* g) : QStyledItemDelegate(g), griglia_(g) {}
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        p->save();
        // Clipping stops long texts from spilling into neighbouring cells. The save and restore
        // around it keep the clip, pen and font from affecting the next cell.
        p->setClipRect(o.rect);
        griglia_->DisegnaCella(*p, o.rect, i.column(), i.row());
        p->restore();
    }

private:
    TSelGrid* griglia_;
};
}  // namespace

TSelGrid::TSelGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A header's usual minimum can exceed the small sizes set below, so it is lowered first.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    SetDefaultColWidth(20);
    SetDefaultRowHeight(15);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new DelegatoSelGrid(this));
}

void TSelGrid::SetSelColor(const QColor& c) {
    if (c == selColor_) return;
    selColor_ = c;
    viewport()->update();
}

void TSelGrid::SetDefaultColWidth(int w) { horizontalHeader()->setDefaultSectionSize(w); }
void TSelGrid::SetDefaultRowHeight(int h) { verticalHeader()->setDefaultSectionSize(h); }

void TSelGrid::ImpostaSelezionati(const TGridArray& a) {
    // Replacing the flags from code repaints the grid but doesn't emit OnChange, which reports
    // clicks.
    Selezionati = a;
    viewport()->update();
}

void TSelGrid::ImpostaSelezionabili(const TGridArray& a) {
    Selezionabili = a;
    viewport()->update();
}

QString TSelGrid::Cells(int colonna, int riga) const {
    // Qt takes the row first, the reverse of this class's order. A cell never filled has no item
    // and reads as an empty string.
    const QTableWidgetItem* i = item(riga, colonna);
    return i ? i->text() : QString();
}

void TSelGrid::SetCells(int colonna, int riga, const QString& testo) {
    if (QTableWidgetItem* i = item(riga, colonna)) {
        i->setText(testo);
        return;
    }
    // The table takes ownership of the new item.
    setItem(riga, colonna, new QTableWidgetItem(testo));
}

void TSelGrid::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && AutomaticSelect) {
        const QModelIndex i = indexAt(e->position().toPoint());
        // The range test matters because Imposta silently ignores cells outside the array, and
        // OnChange would then report a change that didn't happen. With Limitato set, the cell must
        // also be flagged in Selezionabili.
        if (i.isValid() && Selezionati.Valido(i.column(), i.row()) &&
            (!Limitato || Selezionabili(i.column(), i.row()))) {
            Selezionati.Imposta(i.column(), i.row(), !Selezionati(i.column(), i.row()));
            // Only the clicked cell is repainted, and the signal comes after the flip so that
            // receivers read the new state.
            viewport()->update(visualRect(i));
            emit OnChange();
        }
    }
    // The base class gets the press whether or not a cell was toggled.
    QTableWidget::mousePressEvent(e);
}

void TSelGrid::DisegnaCella(QPainter& p, const QRect& cella, int colonna, int riga) const {
    // Cells outside the flag array read as not selected, so larger tables draw them with the plain
    // background.
    p.fillRect(cella, Selezionati(colonna, riga) ? selColor_ : palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Text));
    p.setFont(font());
    p.drawText(cella, Qt::AlignCenter, Cells(colonna, riga));
}
