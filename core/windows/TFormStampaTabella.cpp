/*
 * Prints the rows of a grid, or previews them, at a size tied to the grid's width on screen.
 * ImpostaTabella must hand over the grid before the dialog is shown, since showEvent takes the row
 * limits from it. Esegui prepares the printer, turns the user's choice into a sorted list of row
 * numbers and passes Disegna as a callback to the preview or to the print job. Disegna paints on
 * whatever paged device it gets, so paper and preview share one layout. The grid's selection modes
 * are changed for the job and put back before the outcome is reported.
 */
#include "core/windows/TFormStampaTabella.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "core/windows/AnteprimaStampa.h"
#include "core/Messaggi.h"
#include "core/Stampanti.h"
#include "core/TStampaSuPagine.h"
#include "core/windows/Stampanti.h"

namespace {

constexpr double kMmPerPixel = 0.27;  // a screen pixel of the grid on paper at 100 %
constexpr double kMargine = 12.7;     // mm
constexpr double kTestata = 6.35;     // mm of the header and of the footer

}  // namespace

TFormStampaTabella::TFormStampaTabella(QWidget* parent) : QDialog(parent) {
    setObjectName("FormStampaTabella");
    setWindowTitle("Stampa Tabella");
    setProperty("ContestoAiuto", 30);

    Stampa = new QPushButton("Stampa", this);
    Stampa->setObjectName("Stampa");
    Anteprima = new QPushButton("Anteprima", this);
    Anteprima->setObjectName("Anteprima");
    CancelBtn = new QPushButton("Annulla", this);
    CancelBtn->setObjectName("CancelBtn");
    GruppoRighe = new QGroupBox("Righe da Stampare", this);
    RadioInt = new QRadioButton("Specifica l'intervallo", GruppoRighe);
    RadioInt->setObjectName("RadioInt");
    RadioInt->setChecked(true);
    RadioSel = new QRadioButton("Righe selezionate", GruppoRighe);
    RadioSel->setObjectName("RadioSel");
    LabelPos1 = new QLabel("Riga iniziale", GruppoRighe);
    LabelPos2 = new QLabel("Riga finale", GruppoRighe);
    Pos1 = new QSpinBox(GruppoRighe);
    Pos1->setObjectName("Pos1");
    Pos2 = new QSpinBox(GruppoRighe);
    Pos2->setObjectName("Pos2");
    for (QSpinBox* s : {Pos1, Pos2}) {
        s->setRange(1, 9999);
        // valueChanged then waits until the typing is finished. Otherwise, typing 12 would pass
        // through 1, and PosCambiata would pull the first row down to it.
        s->setKeyboardTracking(false);
    }
    CheckColor = new QCheckBox("Stampa a colori", this);
    CheckColor->setObjectName("CheckColor");
    CheckColor->setChecked(true);

    auto* g = new QGridLayout(GruppoRighe);
    g->addWidget(RadioInt, 0, 0, 1, 2);
    g->addWidget(LabelPos1, 1, 0);
    g->addWidget(Pos1, 1, 1);
    g->addWidget(LabelPos2, 2, 0);
    g->addWidget(Pos2, 2, 1);
    g->addWidget(RadioSel, 3, 0, 1, 2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(GruppoRighe);
    l->addWidget(CheckColor);
    auto* b = new QHBoxLayout;
    b->addWidget(Stampa);
    b->addWidget(Anteprima);
    b->addWidget(CancelBtn);
    l->addLayout(b);

    // One connection serves both radio buttons: they share a parent and exclude each other, so
    // choosing RadioSel also toggles RadioInt.
    connect(RadioInt, &QRadioButton::toggled, this, &TFormStampaTabella::AggiornaAbilitazioni);
    connect(Pos1, &QSpinBox::valueChanged, this, &TFormStampaTabella::PosCambiata);
    connect(Pos2, &QSpinBox::valueChanged, this, &TFormStampaTabella::PosCambiata);
    connect(Stampa, &QPushButton::clicked, this, [this] { Esegui(false); });
    connect(Anteprima, &QPushButton::clicked, this, [this] { Esegui(true); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormStampaTabella::ImpostaTabella(QTableView* griglia, const QString& titolo) {
    griglia_ = griglia;
    titolo_ = titolo;
}

void TFormStampaTabella::showEvent(QShowEvent* e) {
    // Keeps PosCambiata idle while the limits and the two values are set one after the other.
    Pronto = false;
    const int righe = griglia_ && griglia_->model() ? griglia_->model()->rowCount() : 0;
    // selectedRows lists the rows selected across their full width; a few selected cells do not
    // enable the choice.
    const bool selezionate = griglia_ && griglia_->selectionModel() && !griglia_->selectionModel()->selectedRows().isEmpty();
    RadioInt->setChecked(true);
    RadioSel->setEnabled(selezionate);
    // An empty grid still shows 1 to 1, as the fields start at 1; Esegui then caps the interval at
    // zero rows and selects none.
    Pos1->setMaximum(std::max(righe, 1));
    Pos2->setMaximum(std::max(righe, 1));
    Pos1->setValue(1);
    Pos2->setValue(std::max(righe, 1));
    // Needed because setChecked sends no signal when RadioInt was already on.
    AggiornaAbilitazioni();
    Pronto = true;
    QDialog::showEvent(e);
}

void TFormStampaTabella::AggiornaAbilitazioni() {
    const bool intervallo = RadioInt->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Pos1), static_cast<QWidget*>(Pos2), static_cast<QWidget*>(LabelPos1),
                       static_cast<QWidget*>(LabelPos2)})
        w->setEnabled(intervallo);
}

void TFormStampaTabella::PosCambiata() {
    // It is the first row that gives way, whichever field was edited: 8 and 5 become 5 and 5.
    // setValue calls this slot again, but the values are then equal and it stops.
    if (Pronto && Pos1->value() > Pos2->value()) Pos1->setValue(Pos2->value());
}

// A narrow grid is enlarged on paper: 451 pixels give 100 %, 450 give 120 %, 400 give 140 %.
// Disegna applies the result to the cell sizes and to the cell font alike, so the text keeps its
// proportion to the cells.
int TFormStampaTabella::ScalaPercento() const {
    const int larghezza = griglia_ ? griglia_->width() : 0;
    if (larghezza > 450) return 100;
    if (larghezza > 400) return 120;
    return 140;
}

bool TFormStampaTabella::ConfermaStampante(QPrinter& stampante) {
    return ConfermaStampa(stampante, this);
}

// The callback holds references to this function's locals and to disegna, so it must not be kept
// after the preview call returns.
bool TFormStampaTabella::MostraAnteprima(QPrinter& stampante, const std::function<bool(QPagedPaintDevice&)>& disegna) {
    bool disegnata = true;
    TEsitoStampaAnteprima esito;
    ::MostraAnteprima(
        titolo_,
        [&](QPagedPaintDevice& pagine) {
            const bool ok = disegna(pagine);
            // One failed drawing is remembered even if a later one succeeds.
            disegnata = disegnata && ok;
            return ok;
        },
        this, &stampante, &esito);
    // Closing the preview without printing counts as success; a print started from it must also
    // have ended well.
    return disegnata && (!esito.Stampato || esito.BuonFine);
}

void TFormStampaTabella::Esegui(bool anteprima) {
    if (!griglia_ || !griglia_->model() || !griglia_->selectionModel()) {
        MostraMessaggio("Impossibile Stampare la Tabella", mtErrore, mbOK);
        return;
    }
    QPrinter& stampante = StampanteSelezionata();
    // Letter paper for this print only: the printer in use keeps its own set-up.
    const TPaginaRimessa pagina(stampante);
    stampante.setDocName("Documento Marlocor");

    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!anteprima) {
        // Override cursors form a stack, so the wait cursor is taken off for the print dialog and
        // put on again afterwards. A refusal leaves before the grid is touched, with no cursor
        // still pending.
        QApplication::restoreOverrideCursor();
        if (!ConfermaStampante(stampante)) {
            accept();
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // After the print dialog, which sets the paper of the queue it shows.
    stampante.setPageSize(QPageSize(QPageSize::Letter));

    // The rows to print are the selected ones; an interval is selected first.
    const auto modoPrima = griglia_->selectionMode();
    const auto comportamentoPrima = griglia_->selectionBehavior();
    griglia_->setSelectionMode(QAbstractItemView::MultiSelection);
    griglia_->setSelectionBehavior(QAbstractItemView::SelectRows);
    QItemSelectionModel* sel = griglia_->selectionModel();
    const bool intervallo = RadioInt->isChecked();
    if (intervallo) {
        griglia_->setUpdatesEnabled(false);
        sel->clearSelection();
        const QAbstractItemModel* m = griglia_->model();
        // The fields count from 1 and the model from 0, so 3 to 5 selects rows 2 to 4. With an
        // empty model ultima is 0, the test below fails and no index is built.
        const int ultima = std::min(Pos2->value(), m->rowCount());
        if (Pos1->value() <= ultima && m->columnCount() > 0)
            sel->select(QItemSelection(m->index(Pos1->value() - 1, 0), m->index(ultima - 1, m->columnCount() - 1)),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        griglia_->setUpdatesEnabled(true);
    }
    QList<int> righe;
    // The selection model returns rows in the order of its ranges, which follows the user's
    // clicks; sorting restores the order of the grid.
    for (const QModelIndex& i : sel->selectedRows()) righe << i.row();
    std::sort(righe.begin(), righe.end());

    const auto disegna = [&](QPagedPaintDevice& pagine) { return Disegna(pagine, righe); };
    bool riuscita;
    if (anteprima) {
        riuscita = MostraAnteprima(stampante, disegna);
    } else {
        const std::unique_ptr<TStampaSuPagine> su = CreaStampaSu(stampante);
        su->ImpostaTitolo(stampante.docName());
        riuscita = su->Lavoro(disegna);
    }

    // This clean-up comes before the result is tested, so it happens after a failed job too, and
    // the message box appears without the wait cursor. The selection made for an interval is
    // cleared; rows the user selected for RadioSel stay selected.
    griglia_->setSelectionMode(modoPrima);
    griglia_->setSelectionBehavior(comportamentoPrima);
    if (intervallo) sel->clearSelection();
    QApplication::restoreOverrideCursor();
    // After a failure the dialog stays open, and the user can try again.
    if (!riuscita) {
        MostraMessaggio("Impossibile Stampare la Tabella", mtErrore, mbOK);
        return;
    }
    accept();
}

bool TFormStampaTabella::Disegna(QPagedPaintDevice& stampante, const QList<int>& righe) {
    QPainter p;
    if (!p.begin(&stampante)) return false;
    const int dpi = stampante.logicalDpiX();
    const double mm = dpi / 25.4;
    // The margins from the paper's edges, inside the device's printable area
    // (the painter's origin is its corner).
    const QPageLayout layout = stampante.pageLayout();
    const QRectF stampabile = layout.paintRectPixels(dpi);
    const QRectF area = QRectF(layout.fullRectPixels(dpi))
                            .adjusted(kMargine * mm, kMargine * mm, -kMargine * mm, -kMargine * mm)
                            .intersected(stampabile)
                            .translated(-stampabile.topLeft());
    // At 300 dpi a millimetre is about 11.81 units, so a grid pixel takes 0.27 * 11.81 = 3.19
    // units at 100 % and 3.83 at 120 %. Grid measures are multiplied by s before they are used on
    // the page.
    const double s = kMmPerPixel * ScalaPercento() / 100.0 * mm;  // device units per screen pixel
    const bool colori = CheckColor->isChecked();
    const QAbstractItemModel* m = griglia_->model();
    const QHeaderView* testate = griglia_->horizontalHeader();

    QList<int> colonne;  // in the order the grid shows them
    for (int v = 0; v < testate->count(); ++v) {
        // The header counts positions as shown, while the model wants logical columns; the
        // translation respects columns the user has moved.
        const int c = testate->logicalIndex(v);
        if (!griglia_->isColumnHidden(c)) colonne << c;
    }
    QFont carattere = griglia_->font();
    // Just the cells and column headings use the enlarged font; title, date and page number keep
    // the grid's own size.
    carattere.setPointSizeF(carattere.pointSizeF() * ScalaPercento() / 100.0);
    QFont piccolo = griglia_->font();

    const QString data = QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm");
    const double alto = kTestata * mm;
    const QString titolo = titolo_ + "\r ";  // an empty line under the title
    const double altezzaTestata = griglia_->horizontalHeader()->isVisible() ? testate->height() * s : 0;

    // The fill goes first so that it does not cover the border. The text is set in by two grid
    // pixels on both sides.
    auto disegnaCella = [&](const QRectF& r, const QString& testo, const QBrush& fondo, const QColor& penna, int allin) {
        p.fillRect(r, fondo);
        p.setPen(colori ? QColor(Qt::gray) : QColor(Qt::black));
        p.drawRect(r);
        p.setPen(penna);
        p.drawText(r.adjusted(2 * s, 0, -2 * s, 0), allin, testo);
    };

    // The columns in bands as wide as the page, at the print's size: a page
    // across for each band, the same rows on each.
    QList<QList<int>> fasce{{}};
    // On upright Letter with full margins the area is 215.9 - 25.4 = 190.5 mm wide, about 705 grid
    // pixels at 100 %. Columns of 300, 300 and 200 pixels then make one band of 600 and a second
    // of 200.
    double occupata = 0;
    for (int c : colonne) {
        const double w = griglia_->columnWidth(c) * s;
        // A band takes its first column without a test, so a column wider than the page gets a
        // band to itself and no empty band is left before it.
        if (!fasce.last().isEmpty() && occupata + w > area.width()) {
            fasce.append(QList<int>());
            occupata = 0;
        }
        fasce.last() << c;
        occupata += w;
    }

    const double fondoPagina = area.bottom() - alto;
    int pagina = 0;
    int indice = 0;
    // Disegna may run more than once for one dialog, so the record starts afresh with the drawing.
    righeStampate_.clear();
    do {
        // The rows this page down holds: at least one.
        const int prima = indice;
        double giu = area.top() + alto * 2 + altezzaTestata;
        while (indice < righe.size()) {
            const double h = std::max(griglia_->rowHeight(righe[indice]), 1) * s;
            // The first row of a page is accepted even when it is too tall; without that, indice
            // would stand still and the loop would not end. For example, in 254 mm of height, with
            // a 24-pixel heading and 20-pixel rows at 100 %, 228.47 mm remain for rows of 5.4 mm,
            // which gives 42.
            if (giu + h > fondoPagina && indice > prima) break;
            giu += h;
            ++indice;
        }
        for (const QList<int>& fascia : fasce) {
            // The painter opens on the first page, so newPage is asked for from the second on.
            // Pages run across before down: with two bands, the first rows fill pages 1 and 2, the
            // next rows 3 and 4.
            if (pagina > 0 && !stampante.newPage()) {
                p.end();
                return false;
            }
            ++pagina;
            // The band before left the cell font in the painter, so the small one is set again.
            p.setFont(piccolo);
            p.setPen(Qt::black);
            p.drawText(QRectF(area.left(), area.top(), area.width(), alto * 2), Qt::AlignHCenter | Qt::AlignTop,
                       titolo.split('\r').join('\n'));
            p.drawText(QRectF(area.left(), area.bottom() - alto, area.width(), alto), Qt::AlignLeft | Qt::AlignVCenter,
                       data);
            p.drawText(QRectF(area.left(), area.bottom() - alto, area.width(), alto), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(pagina));
            p.setFont(carattere);

            // The band is centred across the page.
            double larghezza = 0;
            for (int c : fascia) larghezza += griglia_->columnWidth(c) * s;
            // A band wider than the area starts at the left margin instead of at a negative
            // offset.
            const double x0 = area.left() + std::max(0.0, (area.width() - larghezza) / 2);
            double y = area.top() + alto * 2;
            if (altezzaTestata > 0) {
                double x = x0;
                for (int c : fascia) {
                    const double w = griglia_->columnWidth(c) * s;
                    disegnaCella(QRectF(x, y, w, altezzaTestata), m->headerData(c, Qt::Horizontal).toString(),
                                 colori ? griglia_->palette().button() : QBrush(Qt::white),
                                 colori ? griglia_->palette().buttonText().color() : QColor(Qt::black), Qt::AlignCenter);
                    x += w;
                }
                y += altezzaTestata;
            }
            for (int k = prima; k < indice; ++k) {
                const int r = righe[k];
                // Must match the height used when the page was filled, or the rows would run into
                // the footer. The minimum of one pixel covers hidden rows, whose height is 0.
                const double h = std::max(griglia_->rowHeight(r), 1) * s;
                double x = x0;
                for (int c : fascia) {
                    const QModelIndex i = m->index(r, c);
                    const double w = griglia_->columnWidth(c) * s;
                    const QVariant fondo = i.data(Qt::BackgroundRole);
                    const QVariant testo = i.data(Qt::ForegroundRole);
                    const QVariant allin = i.data(Qt::TextAlignmentRole);
                    // Colours come from the model's roles when colour printing is on; otherwise,
                    // or where the model gives none, the cell is black on white. Without an
                    // alignment from the model, the text goes left and is centred vertically.
                    disegnaCella(QRectF(x, y, w, h), i.data(Qt::DisplayRole).toString(),
                                 colori && fondo.canConvert<QBrush>() ? fondo.value<QBrush>() : QBrush(Qt::white),
                                 colori && testo.canConvert<QBrush>() ? testo.value<QBrush>().color() : QColor(Qt::black),
                                 allin.isValid() ? allin.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter));
                    x += w;
                }
                y += h;
            }
        }
        // Rows are recorded once the full set of bands is drawn, so a row split over several pages
        // across appears one time. The loop tests at the end, so an empty list still prints the
        // title and headings.
        for (int k = prima; k < indice; ++k) righeStampate_ << righe[k];
    } while (indice < righe.size());
    pagine_ = pagina;
    // Ending the painter completes the output, and its result becomes the result of the drawing.
    return p.end();
}
