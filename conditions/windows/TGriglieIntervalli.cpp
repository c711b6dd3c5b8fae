/*
 * Passes the interval manager's reads and writes to the Qt widgets, and the user's input back to
 * the manager. The methods that write cells and levels share the flag impostando_ with the change
 * handlers: while it is set, a change leaves Modificato alone. The scroll bar has its signals
 * blocked instead when its position is set from here.
 */
#include "conditions/windows/TGriglieIntervalli.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {
void Prepara(QTableWidget* g, int colonne) {
    g->setRowCount(2);
    g->setColumnCount(colonne);
    g->setVerticalHeaderLabels({QStringLiteral("Min"), QStringLiteral("Max")});
    // Makes the scroll bar's value a column index, which PrimaColonnaAmmessi relies on.
    g->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                       QAbstractItemView::EditKeyPressed);
}
}  // namespace

TGriglieIntervalli::TGriglieIntervalli(QTableWidget* GrigliaAmmessi, QTableWidget* GrigliaRecuperi,
                                       const std::array<QSpinBox*, 3>& Livelli, QScrollBar* Barra,
                                       QTabWidget* Pagine, QObject* parent)
    : QObject(parent), ammessi_(GrigliaAmmessi), recuperi_(GrigliaRecuperi), livelli_(Livelli), barra_(Barra),
      pagine_(Pagine) {
    Prepara(ammessi_, TGestoreGrid::ColonneGriglia);
    Prepara(recuperi_, TGestoreGrid::ColonneVisibili);
    barra_->setRange(0, TGestoreGrid::MassimoBarra);
    barra_->setValue(0);
    for (QSpinBox* s : livelli_) {
        // Set before connecting: a box still at 0 moves to 1 here, and the handler would use
        // gestore_ while it is null.
        s->setRange(1, 255);  // the levels a table may hold
        connect(s, &QSpinBox::valueChanged, this, [this] {
            if (!impostando_) gestore_->Modificato = true;
        });
    }
    for (QTableWidget* g : {ammessi_, recuperi_})
        connect(g, &QTableWidget::itemChanged, this, [this] {
            if (!impostando_) gestore_->Modificato = true;
        });
    connect(barra_, &QScrollBar::valueChanged, this, [this](int v) { gestore_->ScorriRecuperi(v); });
    // Created last, since it receives this object as its view; the handlers above use gestore_
    // unchecked, so nothing may fire them earlier.
    gestore_ = std::make_unique<TGestoreGrid>(*this);
}

TGriglieIntervalli::~TGriglieIntervalli() = default;

QString TGriglieIntervalli::Cella(int griglia, int colonna, int riga) const {
    const QTableWidgetItem* it = Griglia(griglia)->item(riga, colonna);
    return it ? it->text() : QString();
}

// Empty text for a cell without an item creates none, as Cella reads both as empty.
void TGriglieIntervalli::ImpostaCella(int griglia, int colonna, int riga, const QString& testo) {
    QTableWidget* g = Griglia(griglia);
    impostando_ = true;
    if (QTableWidgetItem* it = g->item(riga, colonna))
        it->setText(testo);
    else if (!testo.isEmpty())
        g->setItem(riga, colonna, new QTableWidgetItem(testo));
    impostando_ = false;
}

int TGriglieIntervalli::Livello(int visibile) const { return livelli_[size_t(visibile)]->value(); }

// The box clamps to its range, so a level of 0 reads back from Livello as 1.
void TGriglieIntervalli::ImpostaLivello(int visibile, int livello) {
    impostando_ = true;
    livelli_[size_t(visibile)]->setValue(livello);
    impostando_ = false;
}

int TGriglieIntervalli::PosizioneBarra() const { return barra_->value(); }

void TGriglieIntervalli::ImpostaPosizioneBarra(int posizione) {
    // Without the blocker, setting the position would run ScorriRecuperi as if the user had
    // scrolled.
    const QSignalBlocker b(barra_);
    barra_->setValue(posizione);
}

void TGriglieIntervalli::MostraPagina(int pagina) {
    if (pagine_ && pagina < pagine_->count()) pagine_->setCurrentIndex(pagina);
}

void TGriglieIntervalli::PrimaColonnaAmmessi(int colonna) { ammessi_->horizontalScrollBar()->setValue(colonna); }

void TGriglieIntervalli::PortaCursore(int griglia, int colonna, int riga) {
    QTableWidget* g = Griglia(griglia);
    g->setFocus();
    // Qt takes the row first, the reverse of this interface.
    g->setCurrentCell(riga, colonna);
}
