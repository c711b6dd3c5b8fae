/*
 * Lets the user choose files, formats and a destination, then hands them to TConvertitoreColonne,
 * which runs on this same thread and calls back into the window. Two file models feed the views:
 * one of folders shared by both trees, one of files that follows the source folder and the source
 * format. The folder wanted for each tree is remembered in apertaSorgente_ and
 * apertaDestinazione_, because the model reads folders in the background and the trees must be
 * opened again as it does. During a conversion Interrotta pumps events, so inCorso_ guards against
 * a second start and against closing.
 */
#include "core/windows/TFrmConverte.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/CartelleDati.h"

namespace {
// The parent goes after the other arguments, so T needs a constructor that takes its parent last.
// The parent then owns the widget.
template <typename T, typename... A>
T* Crea(QWidget* padre, const char* nome, A&&... a) {
    T* w = new T(std::forward<A>(a)..., padre);
    w->setObjectName(nome);
    return w;
}

QTreeView* AlberoCartelle(QWidget* padre, const char* nome, QFileSystemModel* modello) {
    auto* t = Crea<QTreeView>(padre, nome);
    t->setModel(modello);
    // The columns exist only once the model is set, so they are hidden after setModel; column 0,
    // the name, stays.
    for (int c = 1; c < modello->columnCount(); ++c) t->hideColumn(c);
    t->header()->hide();
    // The names whole: the column as wide as they are (AllargaAlberi), the tree
    // scrolls sideways.
    t->header()->setStretchLastSection(false);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setMinimumSize(220, 200);
    return t;
}

// The item's name in view sideways too: the tree shows the left end of a
// column wider than the view, where a deep folder's name does not reach.
void InVistaDiLato(QTreeView* t, const QModelIndex& i) {
    t->doItemsLayout();  // the scroll range of the columns as they are now
    const QRect r = t->visualRect(i);
    if (!r.isValid()) return;
    QScrollBar* barra = t->horizontalScrollBar();
    // visualRect counts from the visible edge, so the scroll value is added to get the place in
    // the whole column. With a view 200 wide scrolled to 0, a name from 150 to 270 moves the
    // scroll to 70; a name from 150 to 450 does not fit, and the scroll stops at its start, 150.
    const int inizio = barra->value() + r.left();
    const int fine = inizio + t->sizeHintForIndex(i).width();
    // The end in view, the start kept when both do not fit.
    barra->setValue(std::min(std::max(barra->value(), fine - t->viewport()->width()), inizio));
}

// The tree on the folder: its branch expanded, the folder current and in view.
void ApriSu(QTreeView* t, QFileSystemModel* m, const QString& cartella) {
    const QModelIndex i = m->index(cartella);
    // A path the model does not know gives an invalid index, and the tree is left as it is.
    if (!i.isValid()) return;
    for (QModelIndex p = i.parent(); p.isValid(); p = p.parent()) t->expand(p);
    // In the source tree a change of the current folder comes back here through
    // ImpostaCartellaSorgente. By then the folder is already current, so the nested call does not
    // set it again and the round ends.
    if (t->currentIndex() != i) t->setCurrentIndex(i);
    t->scrollTo(i);
    InVistaDiLato(t, i);
}

// The folder is the one read or lies below it.
bool SottoCartella(const QString& cartella, const QString& letta) {
    // The slash is added so that "/dati/combo" does not count as below "/dati/com"; the root
    // already ends with one. An empty cartella, when no folder has been opened yet, does not lie
    // below a folder read.
    return cartella == letta || cartella.startsWith(letta.endsWith(u'/') ? letta : letta + u'/');
}

QComboBox* Formati(QWidget* padre, const char* nome) {
    auto* c = Crea<QComboBox>(padre, nome);
    // The items go in by format number, so the current index of the combo is the format handed to
    // the converter.
    for (int i = 0; i < NumeroFormatiConversione; ++i) c->addItem(VoceFormatoConversione(i));
    return c;
}

// The hourglass while the files are converted.
class CursoreAttesa {
public:
    // Override cursors are stacked in Qt, so each one set needs one restore; tying them to the
    // object's life gives it back on every way out of the block.
    CursoreAttesa() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QGuiApplication::restoreOverrideCursor(); }
};
}  // namespace

TFrmConverte::TFrmConverte(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmConverte");
    setWindowTitle("Conversione di Files di Combinazioni");
    setProperty("ContestoAiuto", ContestoAiuto);

    cartelle_ = new QFileSystemModel(this);
    cartelle_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    cartelle_->setRootPath(QDir::rootPath());
    // A second model, because the files need a filter and a root of their own, while the folder
    // model stays rooted at the top for both trees.
    file_ = new QFileSystemModel(this);
    file_->setFilter(QDir::Files | QDir::Hidden);
    // Files outside the mask are hidden instead of shown greyed, so the list holds just those of
    // the source format.
    file_->setNameFilterDisables(false);

    auto* sorgente = new QGroupBox(this);
    DirListSource = AlberoCartelle(sorgente, "DirListSource", cartelle_);
    FileList = Crea<QListView>(sorgente, "FileList");
    FileList->setModel(file_);
    FileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ComboS = Formati(sorgente, "ComboS");
    BtnTutti = Crea<QPushButton>(sorgente, "BtnTutti", "Seleziona Tutti");
    BtnClear = Crea<QPushButton>(sorgente, "BtnClear", "Azzera Selezione");
    auto* gs = new QGridLayout(sorgente);
    gs->addWidget(new QLabel("Percorso", sorgente), 0, 0);
    gs->addWidget(new QLabel("Seleziona i Files", sorgente), 0, 1);
    gs->addWidget(DirListSource, 1, 0);
    gs->addWidget(FileList, 1, 1);
    gs->addWidget(new QLabel("Formato dei files da convertire", sorgente), 2, 0);
    gs->addWidget(ComboS, 3, 0);
    auto* selezione = new QHBoxLayout;
    selezione->addWidget(BtnTutti);
    selezione->addWidget(BtnClear);
    gs->addLayout(selezione, 3, 1);

    auto* destinazione = new QGroupBox(this);
    DirListDest = AlberoCartelle(destinazione, "DirListDest", cartelle_);
    comboD = Formati(destinazione, "comboD");
    auto* gd = new QVBoxLayout(destinazione);
    gd->addWidget(new QLabel("Percorso", destinazione));
    gd->addWidget(DirListDest, 1);
    gd->addWidget(new QLabel("Formato dei files da creare", destinazione));
    gd->addWidget(comboD);

    LabelNumFile = Crea<QLabel>(this, "LabelNumFile");
    btnConverti = Crea<QPushButton>(this, "btnConverti", "Converti");
    BtnChiudi = Crea<QPushButton>(this, "BtnChiudi", "Chiudi");
    BtnHelp = Crea<QPushButton>(this, "BtnHelp", "Aiuto");
    BtnCancel = Crea<QPushButton>(this, "BtnCancel", "Interrompi");
    BtnCancel->setEnabled(false);

    auto* v = new QVBoxLayout(this);
    auto* lati = new QHBoxLayout;
    lati->addWidget(sorgente, 3);
    lati->addWidget(destinazione, 2);
    v->addLayout(lati, 1);
    auto* fondo = new QHBoxLayout;
    fondo->addWidget(new QLabel("Files Creati :", this));
    fondo->addWidget(LabelNumFile);
    fondo->addStretch();
    fondo->addWidget(btnConverti);
    fondo->addWidget(BtnCancel);
    fondo->addWidget(BtnChiudi);
    fondo->addWidget(BtnHelp);
    v->addLayout(fondo);

    // Set before the signals are connected; the first mask is put in place by the AggiornaMaschera
    // call further down.
    ComboS->setCurrentIndex(fcCmb);
    comboD->setCurrentIndex(fcTxt);
    connect(ComboS, &QComboBox::currentIndexChanged, this, [this] { AggiornaMaschera(); });
    connect(comboD, &QComboBox::currentIndexChanged, this, [this] { AggiornaMaschera(); });
    // Moving in the source tree, by mouse or keys, also lists the files of the folder reached. The
    // destination tree has no list, so its handler just remembers the folder.
    connect(DirListSource->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ImpostaCartellaSorgente(CartellaSorgente()); });
    connect(DirListDest->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { apertaDestinazione_ = CartellaDestinazione(); });
    // The trees read the folders in the background, which closes the branches
    // opened before: each one read on the way is opened again. The rows of a
    // folder just read are put in order at once (the model would do it later),
    // so that the scroll lands where the folder stays.
    connect(cartelle_, &QFileSystemModel::directoryLoaded, this, [this](const QString& letta) {
        const bool sorgente = SottoCartella(apertaSorgente_, letta);
        const bool destinazione = SottoCartella(apertaDestinazione_, letta);
        if (sorgente || destinazione) cartelle_->sort(0);
        // The columns are widened before ApriSu, whose sideways scroll is worked out on their
        // width.
        AllargaAlberi();
        if (sorgente) ApriSu(DirListSource, cartelle_, apertaSorgente_);
        if (destinazione) ApriSu(DirListDest, cartelle_, apertaDestinazione_);
    });
    connect(cartelle_, &QFileSystemModel::rowsInserted, this, [this] { AllargaAlberi(); });
    for (QTreeView* t : {DirListSource, DirListDest}) connect(t, &QTreeView::expanded, this, [this] { AllargaAlberi(); });
    connect(FileList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { AggiornaPulsante(); });
    connect(BtnTutti, &QPushButton::clicked, this, [this] {
        FileList->selectAll();
        AggiornaPulsante();
    });
    connect(BtnClear, &QPushButton::clicked, this, [this] {
        FileList->clearSelection();
        AggiornaPulsante();
    });
    connect(btnConverti, &QPushButton::clicked, this, [this] {
        // Cleared here and not in Converte, so a direct caller of Converte must clear a flag left
        // by an earlier "Interrompi" itself.
        cancelled = false;
        Converte();
    });
    // Only raises the flag; the converter learns of it when it next calls Interrotta.
    connect(BtnCancel, &QPushButton::clicked, this, [this] { cancelled = true; });
    connect(BtnChiudi, &QPushButton::clicked, this, [this] { reject(); });

    AggiornaMaschera();
    // A folder that is not there yet leaves the trees where they are.
    ImpostaCartellaSorgente(CartellaCombinazioni());
    ImpostaCartellaDestinazione(CartellaCombinazioni());
    AggiornaPulsante();
}

void TFrmConverte::showEvent(QShowEvent* e) {
    LabelNumFile->clear();
    AggiornaMaschera();
    AggiornaPulsante();
    QDialog::showEvent(e);
    // The views have their own size now: the folders in view in it.
    AllargaAlberi();
    if (!apertaSorgente_.isEmpty()) ApriSu(DirListSource, cartelle_, apertaSorgente_);
    if (!apertaDestinazione_.isEmpty()) ApriSu(DirListDest, cartelle_, apertaDestinazione_);
}

void TFrmConverte::AllargaAlberi() {
    for (QTreeView* t : {DirListSource, DirListDest}) t->resizeColumnToContents(0);
}

void TFrmConverte::reject() {
    // Escape and the close box can arrive in the middle of a run, through the events Interrotta
    // pumps. Closing is refused until Converte has finished with the window.
    if (!inCorso_) QDialog::reject();
}

// Both paths come from the current item of the tree, not from the remembered folder. With no
// current item they are empty, which ImpostaCartellaSorgente ignores.
QString TFrmConverte::CartellaSorgente() const { return cartelle_->filePath(DirListSource->currentIndex()); }
QString TFrmConverte::CartellaDestinazione() const { return cartelle_->filePath(DirListDest->currentIndex()); }

void TFrmConverte::ImpostaCartellaSorgente(const QString& cartella) {
    // An empty or missing folder changes nothing: the tree, the list and the remembered folder
    // stay as they were.
    if (cartella.isEmpty() || !QDir(cartella).exists()) return;
    apertaSorgente_ = QDir(cartella).absolutePath();
    ApriSu(DirListSource, cartelle_, apertaSorgente_);
    // Only a new folder empties the selection. showEvent and directoryLoaded open the same folder
    // again, and the files chosen must outlive that.
    if (file_->rootPath() != cartella) {
        FileList->setRootIndex(file_->setRootPath(cartella));
        FileList->clearSelection();
        AggiornaPulsante();
    }
}

void TFrmConverte::ImpostaCartellaDestinazione(const QString& cartella) {
    if (cartella.isEmpty() || !QDir(cartella).exists()) return;
    apertaDestinazione_ = QDir(cartella).absolutePath();
    ApriSu(DirListDest, cartelle_, apertaDestinazione_);
}

void TFrmConverte::AggiornaMaschera() {
    const QStringList maschera{"*." + EstensioneFormatoConversione(ComboS->currentIndex())};
    // showEvent calls this at each showing; with the mask unchanged, the selection is kept.
    if (file_->nameFilters() != maschera) {
        // A new mask lists the files anew, none selected.
        FileList->clearSelection();
        file_->setNameFilters(maschera);
    }
    AggiornaPulsante();
}

void TFrmConverte::AggiornaPulsante() {
    // Every change of selection, mask or folder ends here, and so does the end of a run, so the
    // button's state is decided in this one place.
    btnConverti->setEnabled(!inCorso_ && !FileSelezionati().isEmpty());
}

QStringList TFrmConverte::FileElencati() const {
    QStringList nomi;
    const QModelIndex radice = FileList->rootIndex();
    // The rows are those the model has read so far, as it lists a folder in the background.
    for (int r = 0; r < file_->rowCount(radice); ++r) {
        const QModelIndex i = file_->index(r, 0, radice);
        if (!FileList->isRowHidden(r)) nomi << file_->fileName(i);
    }
    return nomi;
}

QStringList TFrmConverte::FileSelezionati() const {
    QModelIndexList righe = FileList->selectionModel()->selectedIndexes();
    // The selection model gives its indexes in no promised order, so they are sorted by row to
    // convert the files in the order shown.
    std::sort(righe.begin(), righe.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList nomi;
    for (const QModelIndex& i : righe)
        if (i.column() == 0 && i.parent() == FileList->rootIndex()) nomi << file_->fileName(i);
    return nomi;
}

void TFrmConverte::FileCreati(int Numero) {
    LabelNumFile->setText(QString::number(Numero));
    // Painted at once, since the converter keeps the event loop from doing it.
    LabelNumFile->repaint();
}

bool TFrmConverte::Interrotta() {
    // Converte invalidates the timer, so the first question of a run pumps at once. Later ones
    // pump only when IntervalloPompaMs has passed since the last pump ended, and otherwise just
    // read the flag; asking often costs little.
    if (!ultimaPompa_.isValid() || ultimaPompa_.elapsed() >= IntervalloPompaMs) {
        QCoreApplication::processEvents();
        ultimaPompa_.restart();
    }
    return cancelled;
}

void TFrmConverte::Converte() {
    if (inCorso_) return;
    // The names are copied now, and the folders and formats are read as the call to the converter
    // is made, so clicks handled during the pumps do not change the run under way.
    const QStringList files = FileSelezionati();
    if (files.isEmpty()) return;
    inCorso_ = true;
    btnConverti->setEnabled(false);
    BtnChiudi->setEnabled(false);
    BtnCancel->setEnabled(true);
    ultimaPompa_.invalidate();
    {
        // The inner block gives the cursor back before the buttons are enabled again.
        CursoreAttesa cursore;
        TConvertitoreColonne::Converte(files, CartellaSorgente(), ComboS->currentIndex(), CartellaDestinazione(),
                                       comboD->currentIndex(), this);
    }
    // Lowered before AggiornaPulsante, which would otherwise leave "Converti" disabled.
    inCorso_ = false;
    BtnChiudi->setEnabled(true);
    BtnCancel->setEnabled(false);
    AggiornaPulsante();
}
