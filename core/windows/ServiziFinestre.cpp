/*
 * Sizes windows and grid columns to what they show, links a grid's selection to its caller, and
 * sends grids to a spreadsheet, a file or the printing window. Measurements come from the live
 * widgets, so fonts, style, texts and model should be in place before the fitting calls. Exports
 * read the model rather than the view, so hidden columns go out too. State lives in the widgets
 * and their signal connections; nothing is kept here between calls.
 */
#include "core/windows/ServiziFinestre.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

#include "core/EsportaTabella.h"
#include "core/Messaggi.h"
#include "core/TExcel.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/TFormSaver.h"
#include "core/windows/TFormStampaTabella.h"

namespace {
// The width that shows the window's title whole; 0 with none.
int LarghezzaDelTitolo(const QWidget* Finestra) {
    if (Finestra->windowTitle().isEmpty()) return 0;
    // The icon and three buttons, each as wide as the bar is high, and as much
    // again for the gaps between them and the bar's ends.
    const int barra = 6 * Finestra->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, Finestra);
    // Title bars write in bold.
    QFont grassetto = Finestra->font();
    // Set on a copy; the window's own font stays as it is.
    grassetto.setBold(true);
    return QFontMetrics(grassetto).horizontalAdvance(Finestra->windowTitle()) + barra;
}
}  // namespace

// The size becomes fixed, so a window whose controls or title change later needs another call.
void AdattaFinestra(QWidget* Finestra) {
    if (!Finestra) return;
    // Never narrower than its title.
    const int titolo = Finestra->isWindow() ? LarghezzaDelTitolo(Finestra) : 10;
    if (QLayout* l = Finestra->layout()) {
        // Brings pending layout changes up to date, so that the size hint read next counts them.
        l->activate();
        Finestra->setFixedSize(Finestra->sizeHint().expandedTo(QSize(titolo, 10)));
        return;
    }
    int destra = 0, basso = 0;
    for (QObject* o : Finestra->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // isHidden() rather than !isVisible(): before the window is first shown its children are
        // not visible yet, but only those explicitly hidden should be left out. Child windows have
        // their own place on the screen and do not count.
        if (!w || w->isWindow() || w->isHidden()) continue;
        destra = std::max(destra, w->x() + w->width());
        basso = std::max(basso, w->y() + w->height());
    }
    // A rightmost control at x 200, 75 wide, gives 275 and a width of 278, unless the title needs
    // more.
    Finestra->setFixedSize(std::max({3 + destra, 10, titolo}), std::max(4 + basso, 10));
}

QPushButton* PulsanteInLayout(QWidget* padre, QLayout* layout, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromUtf8(nome));
    // Push buttons inside a dialog start as auto-default, which lets Enter press them.
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

// Raises the minimum width and never lowers it; with no title the width asked is 0 and nothing
// changes.
void LargaPerIlTitolo(QWidget* Finestra) {
    if (!Finestra) return;
    Finestra->setMinimumWidth(std::max(Finestra->minimumWidth(), LarghezzaDelTitolo(Finestra)));
}

void DeselezionaGriglia(QAbstractItemView* Griglia) {
    if (!Griglia || !Griglia->selectionModel()) return;
    // Drops the current index as well as the selection, so SceltaSullaRigaCorrente has no current
    // row left to report.
    Griglia->selectionModel()->clear();
}

void AllargaColonna(QTableView* Griglia, int Colonna) {
    if (!Griglia || !Griglia->model() || Colonna < 0 || Colonna >= Griglia->model()->columnCount()) return;
    int altre = 0;
    for (int c = 0; c < Griglia->model()->columnCount(); ++c)
        if (c != Colonna && !Griglia->isColumnHidden(c)) altre += Griglia->columnWidth(c);
    // With a viewport of 500 and other columns of 120 and 80 the column gets 300; when the others
    // already overflow, the request stops at 0 instead of going negative.
    Griglia->setColumnWidth(Colonna, std::max(Griglia->viewport()->width() - altre, 0));
}

namespace {
constexpr int RigheMisurate = 40;
}

// Handles tables and trees; another kind of view, or one without a model, gives 0 and is left
// untouched.
int AdattaColonne(QAbstractItemView* Griglia) {
    auto* tabella = qobject_cast<QTableView*>(Griglia);
    auto* albero = qobject_cast<QTreeView*>(Griglia);
    QHeaderView* testa = tabella ? tabella->horizontalHeader() : albero ? albero->header() : nullptr;
    if (!testa || !Griglia->model()) return 0;
    int totale = 2 * Griglia->frameWidth();
    if (tabella && !tabella->verticalHeader()->isHidden()) totale += tabella->verticalHeader()->width();
    // The contents are measured on the rows in view and those around them, up
    // to RigheMisurate: a list of thousands of rows is alike in width, and
    // measuring every row made opening it slow.
    const int precisione = testa->resizeContentsPrecision();
    // The header's precision also governs sizeHintForColumn on these views. It belongs to the
    // header, so the old value goes back after the loop.
    testa->setResizeContentsPrecision(RigheMisurate);
    for (int c = 0; c < Griglia->model()->columnCount(); ++c) {
        if (testa->isSectionHidden(c)) continue;
        // A hidden header asks for no room, so only the cells count then.
        const int serve = std::max(testa->isHidden() ? 0 : testa->sectionSizeHint(c), Griglia->sizeHintForColumn(c));
        if (serve > testa->sectionSize(c)) testa->resizeSection(c, serve);
        // Takes the larger of the two because a stretched column may not accept the resize: one
        // that needs 120 but stays at 80 still counts 120.
        totale += std::max(serve, testa->sectionSize(c));
    }
    testa->setResizeContentsPrecision(precisione);
    return totale;
}

// The connections belong to the model the grid has now: call again after giving it another model,
// and not twice for the same one, or each signal fits the columns twice. Inserted rows and changed
// cells do not trigger a fit.
void AdattaColonneAlModello(QAbstractItemView* Griglia) {
    QAbstractItemModel* m = Griglia ? Griglia->model() : nullptr;
    if (!m) return;
    const auto adatta = [Griglia] { AdattaColonne(Griglia); };
    // With the grid as context, the connection ends when the grid is destroyed, so the captured
    // pointer is not used after that.
    QObject::connect(m, &QAbstractItemModel::modelReset, Griglia, adatta);
    QObject::connect(m, &QAbstractItemModel::layoutChanged, Griglia, adatta);
    QObject::connect(m, &QAbstractItemModel::headerDataChanged, Griglia, adatta);
    adatta();
}

int TagPulsantePremuto(QWidget* Finestra) {
    int ultimo = 0;
    for (QWidget* w : TFormSaver::Componenti(Finestra)) {
        auto* b = qobject_cast<QToolButton*>(w);
        if (!b) continue;
        const int tag = b->property("Tag").toInt();
        // A button without the property reads as 0 and is passed over, even when it is down.
        if (tag <= 0) continue;
        if (b->isChecked()) return tag;
        // With tags 1, 2 and 3 and none down, the result is 3.
        ultimo = tag;
    }
    return ultimo;
}

int IndiceRecordSelezionato(const QAbstractItemView* Vista) {
    if (!Vista || !Vista->selectionModel()) return -1;
    int primo = -1;
    // The selected cells come in no promised order, so the lowest row is searched for: cells in
    // rows 7, 3 and 5 give 3.
    for (const QModelIndex& i : Vista->selectionModel()->selectedIndexes())
        if (primo < 0 || i.row() < primo) primo = i.row();
    return primo;
}

void SelezionaRecord(QAbstractItemView* Vista, int Indice) {
    if (!Vista || !Vista->model() || !Vista->selectionModel()) return;
    const QModelIndex i = Vista->model()->index(Indice, 0);
    // Adds the whole row to the selection: rows selected before stay selected, and the current row
    // does not move. Clear first with DeselezionaGriglia to have this row alone.
    if (i.isValid()) Vista->selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Griglia must be non-null and have its model: a later setModel brings a new selection model that
// these connections do not follow. Scelta may be called more than once for the same row, so it
// must bear repetition. The connections end with Contesto.
void SceltaSullaRigaCorrente(QAbstractItemView* Griglia, QObject* Contesto, const std::function<void(int Riga)>& Scelta) {
    QItemSelectionModel* selezione = Griglia->selectionModel();
    // A move to a row selects it and makes it current; Space, or a click on
    // the framed current row, only selects it. Either signal may bring a
    // highlighted current row (a move brings both: the row is chosen twice).
    const auto segui = [Griglia, Scelta] {
        // Read from the grid when the signal arrives, so both signals share one test.
        const QModelIndex i = Griglia->currentIndex();
        if (i.isValid() && Griglia->selectionModel()->isRowSelected(i.row(), i.parent())) Scelta(i.row());
    };
    QObject::connect(selezione, &QItemSelectionModel::currentRowChanged, Contesto, segui);
    QObject::connect(selezione, &QItemSelectionModel::selectionChanged, Contesto, segui);
    // A click on a row already current and selected changes neither, so the two signals above stay
    // silent and this one reports it.
    QObject::connect(Griglia, &QAbstractItemView::clicked, Contesto, [Scelta](const QModelIndex& i) {
        if (i.isValid()) Scelta(i.row());
    });
}

// Headers are not written. With RigaIniziale 2 and ColonnaIniziale 1, model cell (0, 3) goes to
// row 2, column 4. If the link throws midway, the cells before that one have already been sent.
void EsportaGrigliaInExcel(const QAbstractItemModel& Griglia, TExcel& Excel, int ColonnaIniziale, int RigaIniziale) {
    for (int r = 0; r < Griglia.rowCount(); ++r)
        for (int c = 0; c < Griglia.columnCount(); ++c)
            Excel.PutStr(RigaIniziale + r, ColonnaIniziale + c, " " + Griglia.index(r, c).data().toString() + " ");
}

void AvvisaFoglioNonAperto(const QString& File) {
    MostraMessaggio(QString::fromUtf8("Nessun programma ha aperto il foglio di calcolo.\nIl file è stato salvato in:\n") +
                        QDir::toNativeSeparators(File),
                    mtInformazione, mbOK);
}

bool EsportaGrigliaInFile(const QAbstractItemModel& Griglia, bool Excel, const QString& NomeFile) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool scritto = Excel ? ScriviTabellaXlsx(Griglia, NomeFile) : ScriviTabellaHtml(Griglia, NomeFile);
    // Taken off before the message, which would otherwise appear under the wait cursor; each set
    // needs its own restore.
    QApplication::restoreOverrideCursor();
    if (!scritto) MostraMessaggio("Errore durante la scrittura del file ! ", mtErrore, mbOK);
    return scritto;
}

void EsportaGrigliaSuFile(QAbstractItemView* Griglia, bool Excel, const QString& Cartella) {
    if (!Griglia || !Griglia->model()) return;
    QFileDialog d(Griglia->window(), QString(), CartellaDialogo(Cartella), Excel ? "Xlsx file (*.xlsx)" : "Htm file (*.htm *.html)");
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    // Completes a name typed without an extension: "conti" becomes "conti.xlsx" or "conti.htm".
    d.setDefaultSuffix(Excel ? "xlsx" : "htm");
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
    // Remembered once the user has accepted, before the writing, so the folder is kept even when
    // the writing fails.
    RicordaCartellaDialogo(d.selectedFiles().constFirst());
    EsportaGrigliaInFile(*Griglia->model(), Excel, d.selectedFiles().constFirst());
}

void StampaTabella(QTableView* Griglia, const QString& Titolo) {
    TFormStampaTabella f(Griglia ? Griglia->window() : nullptr);
    // The table must be handed over before exec(), which returns when the window closes. A null
    // grid just leaves the window without a parent and is passed on as it is.
    f.ImpostaTabella(Griglia, Titolo);
    f.exec();
}
