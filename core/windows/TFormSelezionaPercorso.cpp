/*
 * Builds a folder dialog from three linked lists: volumes, the folders below the chosen volume,
 * and the files of the chosen folder. A new volume re-roots the tree in DriveCambiato, a new
 * current folder reaches CartellaCambiata, and both end by pointing the file list at what Cartella
 * returns. Cartella gives the tree's current folder, or the volume's root when the tree has none.
 */
#include "core/windows/TFormSelezionaPercorso.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

TFormSelezionaPercorso::TFormSelezionaPercorso(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSelezionaPercorso");
    setWindowTitle("Seleziona una cartella");

    LabelDrive = new QLabel("Drive", this);
    Drive = new QComboBox(this);
    Drive->setObjectName("Drive");
    LabelCartella = new QLabel("Cartella", this);
    Dir = new QTreeView(this);
    Dir->setObjectName("Dir");
    LabelFile = new QLabel("File contenuti nella cartella", this);
    LabelFile->setObjectName("LabelFile");
    FileList = new QListView(this);
    FileList->setObjectName("FileList");
    BtnOk = new QPushButton("OK", this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setDefault(true);
    BtnAnnulla = new QPushButton("Annulla", this);
    BtnAnnulla->setObjectName("BtnAnnulla");

    modelloCartelle_ = new QFileSystemModel(this);
    modelloCartelle_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modelloCartelle_->setRootPath("/");
    Dir->setModel(modelloCartelle_);
    for (int c = 1; c < modelloCartelle_->columnCount(); ++c) Dir->hideColumn(c);
    Dir->header()->hide();
    Dir->setMinimumHeight(220);

    modelloFile_ = new QFileSystemModel(this);
    modelloFile_->setFilter(QDir::Files);
    FileList->setModel(modelloFile_);
    FileList->setSelectionMode(QAbstractItemView::SingleSelection);
    FileList->setMinimumHeight(120);

    // The volumes a user picks from: the root, the home folder and removable media.
    Drive->addItem("/", "/");
    // The path is stored as item data too, and the data is what DriveCambiato, ImpostaCartella and
    // Cartella read.
    Drive->addItem(QDir::homePath(), QDir::homePath());
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString r = v.rootPath();
        if (v.isValid() && v.isReady() && (r.startsWith("/media/") || r.startsWith("/mnt/") || r.startsWith("/run/media/")))
            Drive->addItem(r, r);
    }

    auto* l = new QVBoxLayout(this);
    l->addWidget(LabelDrive);
    l->addWidget(Drive);
    l->addWidget(LabelCartella);
    l->addWidget(Dir, 2);
    l->addWidget(LabelFile);
    l->addWidget(FileList, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BtnOk);
    b->addWidget(BtnAnnulla);
    l->addLayout(b);

    connect(Drive, &QComboBox::currentIndexChanged, this, &TFormSelezionaPercorso::DriveCambiato);
    // The selection model comes from the setModel call above, so this connection has to follow it.
    connect(Dir->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFormSelezionaPercorso::CartellaCambiata);
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        Confermato = true;
        accept();
    });
    connect(BtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // The list was filled before its signal was connected, so the first volume is applied by hand.
    DriveCambiato(0);
}

void TFormSelezionaPercorso::DriveCambiato(int indice) {
    const QString radice = Drive->itemData(indice).toString();
    if (radice.isEmpty()) return;
    Dir->setRootIndex(modelloCartelle_->index(radice));
    // Cartella would go on returning a current folder outside the new root; clearing it makes the
    // volume's root the answer.
    if (!Cartella().startsWith(radice)) Dir->setCurrentIndex(QModelIndex());
    // Called directly because currentChanged stays silent when the tree's current index does not
    // change.
    CartellaCambiata();
}

void TFormSelezionaPercorso::CartellaCambiata() {
    const QString c = Cartella();
    modelloFile_->setRootPath(c);
    FileList->setRootIndex(modelloFile_->index(c));
}

void TFormSelezionaPercorso::ImpostaCartella(const QString& cartella) {
    const QString c = QDir::cleanPath(QDir(cartella).absolutePath());
    // The volume holding the folder: the longest root that begins its path.
    int scelto = 0, lunghezza = 0;
    for (int i = 0; i < Drive->count(); ++i) {
        const QString r = Drive->itemData(i).toString();
        // The added slash keeps whole folder names apart: with "/" and "/media/usb" in the list,
        // "/media/usb/dati" fits both and takes the longer root, while "/media/usb2" fits just
        // "/".
        const bool contiene = c == r || c.startsWith(r.endsWith('/') ? r : r + '/');
        if (contiene && r.size() > lunghezza) {
            scelto = i;
            lunghezza = int(r.size());
        }
    }
    Drive->setCurrentIndex(scelto);
    // setCurrentIndex sends no signal when the volume is already the current one, so the tree is
    // rooted here in either case.
    DriveCambiato(scelto);
    const QModelIndex i = modelloCartelle_->index(c);
    // A folder that does not exist has no valid index, and the tree stays as DriveCambiato left
    // it.
    if (i.isValid()) {
        Dir->setCurrentIndex(i);
        Dir->scrollTo(i);
    }
    CartellaCambiata();
}

QString TFormSelezionaPercorso::Cartella() const {
    const QModelIndex i = Dir->currentIndex();
    if (i.isValid()) return modelloCartelle_->filePath(i);
    return Drive->currentData().toString();
}

void TFormSelezionaPercorso::showEvent(QShowEvent* e) {
    // MostraFile is read at this point, so it can change between two showings of the same dialog.
    LabelFile->setVisible(MostraFile);
    FileList->setVisible(MostraFile);
    setFixedWidth(MostraFile ? 388 : 304);
    QDialog::showEvent(e);
}
