/*
 * Lets the user pick the logo of one borrowed record and writes the choice back only on OK.
 * Imposta must supply the record before the window is shown; on show, Aggiorna sets the controls
 * from it, and PreparaCelle then fills the three grids using those controls. The grids hold the
 * pending selection in their cells, and Acquisisce copies the selection of the current page into
 * the record. Import and delete act on the disk at once, so Annulla does not undo them, and both
 * refill the grids afterwards.
 */
#include "printing/windows/TFormSelezionaLogo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/FileBinario.h"
#include "core/FunzioniSistema.h"
#include "core/Messaggi.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/EsecuzioneModale.h"

namespace {
// Painting, mouse hits and the grid's size all derive from these two values, so a click always
// lands on the cell drawn there.
constexpr int LarghezzaCella = 90;
constexpr int AltezzaCella = 100;

void Avviso(const char* testo, TTipoMessaggio tipo = mtAttenzione) {
    MostraMessaggio(QString::fromUtf8(testo), tipo, mbOK);
}

// The pictures of a folder, by name, without the black-and-white twins.
QStringList PictureDellaCartella(const QString& cartella) {
    QStringList file;
    // A folder that does not exist gives an empty list, which leaves its grid without cells.
    const QFileInfoList voci = QDir(cartella).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : voci) {
        const QString n = f.fileName();
        if (!n.endsWith(".bmp", Qt::CaseInsensitive)) continue;
        if (n.endsWith("BN.BMP", Qt::CaseInsensitive)) continue;
        file << f.absoluteFilePath();
    }
    return file;
}

// Canonical paths resolve links and "..", so the comparison is between real folders. A file in a
// subfolder does not count as inside. A missing folder has an empty canonical path and must be
// refused, or two missing paths would compare equal.
bool DentroCartella(const QString& file, const QString& cartella) {
    const QString c = QFileInfo(cartella).canonicalFilePath();
    const QString d = QFileInfo(file).canonicalPath();
    return !c.isEmpty() && c == d;
}
}  // namespace

// ---------------------------------------------------------------------------

TGrigliaLoghi::TGrigliaLoghi(QWidget* parent) : QWidget(parent) { Aggiorna(); }

int TGrigliaLoghi::Selezionata() const {
    for (size_t i = 0; i < Celle.size(); ++i)
        if (Celle[i].Selezionato) return int(i);
    return -1;
}

// Keeps at most one cell selected. An index that matches no cell, such as -1, clears the
// selection.
void TGrigliaLoghi::Seleziona(int indice) {
    for (size_t i = 0; i < Celle.size(); ++i) Celle[i].Selezionato = int(i) == indice;
    update();
}

// With 13 cells Righe() gives (13 + 3) / 4 = 4 rows, so the grid is 360 x 400 pixels; fewer than
// 13 still take three rows.
QSize TGrigliaLoghi::sizeHint() const { return {4 * LarghezzaCella, Righe() * AltezzaCella}; }

void TGrigliaLoghi::Aggiorna() {
    // The scroll area does not resize its widget by default, so the grid must take its full size
    // itself for the added rows to be reachable.
    setFixedSize(sizeHint());
    update();
}

void TGrigliaLoghi::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    for (size_t i = 0; i < Celle.size(); ++i) {
        const TLogo& c = Celle[i];
        if (c.Vuota()) continue;
        // Cells run left to right, then down: index 5 is column 1, row 1, with its corner at (90,
        // 100).
        const QRect r(int(i % 4) * LarghezzaCella, int(i / 4) * AltezzaCella, LarghezzaCella, AltezzaCella);
        // Random mode hides the green mark only; the selected cell stays recorded and shows again
        // when the mode is switched off.
        p.fillRect(r.adjusted(1, 1, -1, -1), c.Selezionato && !Casuale ? QColor(Qt::green) : QColor(Qt::white));
        if (SoloTesto || c.File.isEmpty()) {
            QFont f = font();
            f.setPointSize(12);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(r, Qt::AlignCenter, c.Testo);
            continue;
        }
        // The picture is read from disk at each repaint. It is stretched into 80 x 80 pixels,
        // which keeps the proportions of a square picture; one that cannot be read leaves just its
        // caption.
        const QImage figura(c.File);
        if (!figura.isNull()) p.drawImage(QRect(r.left() + 5, r.top() + 5, r.width() - 10, r.height() - 20), figura);
        QFont f = font();
        f.setPointSize(8);
        f.setBold(false);
        p.setFont(f);
        p.setPen(Qt::black);
        const int h = p.fontMetrics().height();
        p.drawText(QRect(r.left(), r.bottom() - 13 - h / 2, r.width(), h), Qt::AlignCenter,
                   QFileInfo(c.File).completeBaseName());
    }
}

void TGrigliaLoghi::mousePressEvent(QMouseEvent* e) {
    const int col = int(e->position().x()) / LarghezzaCella, riga = int(e->position().y()) / AltezzaCella;
    // Without this check a click to the right of the fourth column would be counted as a cell of
    // the next row.
    if (col < 0 || col > 3) return;
    // A click at (200, 150) gives column 2 and row 1, so index 6. Positions past the last cell,
    // empty cells and the cell already selected are ignored.
    const int i = riga * 4 + col;
    if (i < 0 || i >= int(Celle.size()) || Celle[size_t(i)].Vuota() || Celle[size_t(i)].Selezionato) return;
    Seleziona(i);
}

// ---------------------------------------------------------------------------

TFormSelezionaLogo::TFormSelezionaLogo(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSelezionaLogo");
    setWindowTitle("Seleziona il logo da stampare");
    Pagine = new QTabWidget(this);
    Pagine->setObjectName("Pagine");
    // Builds one page and sets the grid member through the reference. The scroll area takes
    // ownership of the grid; the caller still has to lay the scroll area out in the page and add
    // the tab.
    auto pagina = [this](TGrigliaLoghi*& griglia, const char* nome) {
        auto* w = new QWidget(Pagine);
        griglia = new TGrigliaLoghi;
        griglia->setObjectName(nome);
        auto* scorri = new QScrollArea(w);
        scorri->setWidget(griglia);
        scorri->setMinimumSize(4 * LarghezzaCella + 24, 3 * AltezzaCella + 4);
        return std::make_pair(w, scorri);
    };
    auto [zod, scorriZod] = pagina(GridZod, "GridZod");
    ComboSet = new QComboBox(zod);
    ComboSet->setObjectName("ComboSet");
    ComboSet->addItems({"Solo testo", "Tipo 1", "Tipo 2", "Tipo 3"});
    CheckCas = new QCheckBox("Genera casualmente i segni", zod);
    CheckCas->setObjectName("CheckCas");
    auto* lz = new QVBoxLayout(zod);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel("Stile dei segni", zod));
    riga->addWidget(ComboSet);
    riga->addWidget(CheckCas);
    riga->addStretch();
    lz->addLayout(riga);
    lz->addWidget(scorriZod);
    Pagine->addTab(zod, "Segni  Zodiacali");
    auto [sq, scorriSq] = pagina(GridSquadre, "GridSquadre");
    (new QVBoxLayout(sq))->addWidget(scorriSq);
    Pagine->addTab(sq, "Squadre di Calcio");
    auto [altri, scorriAltri] = pagina(GridAltri, "GridAltri");
    BtnImporta = new QPushButton("Importa ...", altri);
    BtnImporta->setObjectName("BtnImporta");
    BtnElimina = new QPushButton("Elimina...", altri);
    BtnElimina->setObjectName("BtnElimina");
    auto* la = new QVBoxLayout(altri);
    la->addWidget(scorriAltri);
    auto* pa = new QHBoxLayout;
    pa->addWidget(BtnImporta);
    pa->addWidget(BtnElimina);
    pa->addStretch();
    la->addLayout(pa);
    Pagine->addTab(altri, "Altri");

    CheckNonSt = new QCheckBox("Non stampare loghi", this);
    CheckNonSt->setObjectName("CheckNonSt");
    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("Btnok");
    BtnAnnulla = new QPushButton("Annulla", this);
    BtnAnnulla->setObjectName("BtnAnnulla");
    BtnAiuto = new QPushButton("Aiuto", this);
    BtnAiuto->setObjectName("BtnAiuto");
    auto* basso = new QHBoxLayout;
    basso->addWidget(CheckNonSt);
    basso->addStretch();
    for (QPushButton* b : {BtnOK, BtnAnnulla, BtnAiuto}) basso->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Pagine);
    l->addLayout(basso);

    ChiediFile = [this](const QString& titolo, const QString& cartella) {
        QFileDialog d(this, titolo, CartellaDialogo(cartella), QStringLiteral("File Bmp (*.Bmp *.bmp *.BMP)"));
        d.setFileMode(QFileDialog::ExistingFile);
        d.setDefaultSuffix(QStringLiteral("Bmp"));
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
        // The folder is remembered only after a file was accepted, so cancelling does not change
        // where the next dialog starts.
        RicordaCartellaDialogo(d.selectedFiles().constFirst());
        return d.selectedFiles().constFirst();
    };

    connect(CheckNonSt, &QCheckBox::toggled, this, [this](bool v) { Pagine->setEnabled(!v); });
    connect(ComboSet, &QComboBox::currentIndexChanged, this, [this] {
        // Aggiorna sets the combo box while the window is first being shown, and showEvent fills
        // the cells right after. The flag avoids filling them twice then.
        if (mostrato_) PreparaCelle();
    });
    connect(CheckCas, &QCheckBox::toggled, this, [this](bool v) {
        if (!mostrato_) return;
        GridZod->Casuale = v;
        GridZod->update();
    });
    connect(BtnImporta, &QPushButton::clicked, this, &TFormSelezionaLogo::ImportaClick);
    connect(BtnElimina, &QPushButton::clicked, this, &TFormSelezionaLogo::EliminaClick);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        // The record must be filled before accept() closes the window, because the opener goes on
        // with it from there.
        Acquisisce();
        accept();
    });
    connect(BtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

// Keeps only the pointer, so the record must outlive the window's use of it. With no record,
// Aggiorna leaves the controls as they are and Acquisisce writes nothing.
void TFormSelezionaLogo::Imposta(TLogoProspetto* logo, int contestoAiuto) {
    logo_ = logo;
    setProperty("ContestoAiuto", contestoAiuto);
}

void TFormSelezionaLogo::showEvent(QShowEvent* e) {
    // This order matters: PreparaCelle reads the style and the random box that Aggiorna sets.
    Aggiorna();
    PreparaCelle();
    mostrato_ = true;
    QDialog::showEvent(e);
}

void TFormSelezionaLogo::Aggiorna() {
    if (!logo_) return;
    // Types 1 to 3 are pages 0 to 2. A value outside that range goes to the nearest page: 0 opens
    // the first, 7 the third.
    Pagine->setCurrentIndex(std::clamp(int(logo_->Tipo) - 1, 0, 2));
    CheckNonSt->setChecked(logo_->NessunLogo);
    // Set directly as well, because toggled is not emitted when the box already had this state.
    Pagine->setEnabled(!logo_->NessunLogo);
    ComboSet->setCurrentIndex(std::clamp(int(logo_->Stile), 0, 3));
    // Sign 0 in the record stands for a random sign; 1 to 12 name a fixed one.
    CheckCas->setChecked(logo_->SegnoScelto == 0);
    GridZod->Casuale = CheckCas->isChecked();
}

void TFormSelezionaLogo::PreparaCartella(TGrigliaLoghi* griglia, const QString& cartella) {
    griglia->Celle.clear();
    for (const QString& f : PictureDellaCartella(cartella)) {
        TGrigliaLoghi::TLogo c;
        c.File = f;
        // The record holds a bare file name, so the folder is left out of the comparison and case
        // is ignored. The last condition lets only the first match be selected.
        c.Selezionato = logo_ && QFileInfo(f).fileName().compare(logo_->NomeFile, Qt::CaseInsensitive) == 0 &&
                        griglia->Selezionata() < 0;
        griglia->Celle.push_back(c);
    }
    // A name not found in this folder falls back to the first picture, so a grid with pictures
    // always has a selection.
    if (griglia->Selezionata() < 0 && !griglia->Celle.empty()) griglia->Celle[0].Selezionato = true;
    griglia->Aggiorna();
}

// Rebuilds all three grids from the record and the disk. Selections are taken from the record
// again, so picks not yet acquired do not survive a call.
void TFormSelezionaLogo::PreparaCelle() {
    const int stile = ComboSet->currentIndex();
    GridZod->Celle.clear();
    GridZod->SoloTesto = stile <= 0;
    for (int i = 0; i < 12; ++i) {
        TGrigliaLoghi::TLogo c;
        c.Testo = NomeSegnoZodiacale(i + 1);
        c.Selezionato = logo_ && logo_->SegnoScelto == i + 1;
        // Style 2 takes the sign's picture from the "Tipo2" subfolder. With style 0 the file stays
        // empty and the grid draws the name.
        if (stile > 0) c.File = CartellaSegniZodiacali() + "/Tipo" + QString::number(stile) + "/" + c.Testo + ".bmp";
        GridZod->Celle.push_back(c);
    }
    // Reached for a random sign or a number outside 1 to 12. The first cell can be used unchecked
    // because twelve were just added.
    if (GridZod->Selezionata() < 0) GridZod->Celle[0].Selezionato = true;
    GridZod->Casuale = CheckCas->isChecked();
    GridZod->Aggiorna();
    PreparaCartella(GridSquadre, CartellaLoghiSquadre());
    PreparaCartella(GridAltri, CartellaAltriLoghi());
}

void TFormSelezionaLogo::Acquisisce() {
    if (!logo_) return;
    const int pagina = Pagine->currentIndex();
    logo_->Tipo = uint8_t(pagina + 1);
    logo_->NessunLogo = CheckNonSt->isChecked();
    logo_->Stile = uint8_t(std::max(0, ComboSet->currentIndex()));
    // Only the page in view counts; selections on the other two are dropped.
    const TGrigliaLoghi* g = pagina == 0 ? GridZod : (pagina == 1 ? GridSquadre : GridAltri);
    const int scelta = g->Selezionata();
    if (CheckCas->isChecked())
        logo_->SegnoScelto = 0;
    else if (scelta >= 0)
        logo_->SegnoScelto = uint8_t(scelta + 1);
    // An empty folder gives no selection, and the record then keeps its previous file name.
    if (scelta >= 0) {
        const TGrigliaLoghi::TLogo& c = g->Celle[size_t(scelta)];
        // A text-only sign has no file, so its name is built from the text in the form the picture
        // files use. The result is cut to the length the record allows.
        const QString nome = c.File.isEmpty() ? c.Testo + ".bmp" : QFileInfo(c.File).fileName();
        logo_->NomeFile = nome.left(TLogoProspetto::LunghezzaNomeFile);
    }
}

void TFormSelezionaLogo::ImportaClick() {
    const QString scelto = ChiediFile(QStringLiteral("Importa il logo"), CartellaDelProgramma());
    if (scelto.isEmpty()) return;
    if (!QFileInfo::exists(scelto)) {
        Avviso("Il file selezionato non esiste");
        return;
    }
    const QString nome = QFileInfo(scelto).fileName();
    const QDir cartella(CartellaAltriLoghi());
    // Compared without case, so "Roma.bmp" is refused when "ROMA.BMP" is there. Refusing here
    // keeps the save below from replacing an existing logo.
    for (const QString& n : cartella.entryList(QDir::Files))
        if (n.compare(nome, Qt::CaseInsensitive) == 0) {
            Avviso("Il nome del logo selezionato è già in uso. Rinominare il file del logo e riprovare.");
            return;
        }
    // Loading the picture proves that it can be read and gives its size; what gets stored is this
    // decoded image written again as BMP, not a copy of the file.
    const QImage figura(scelto);
    if (figura.isNull()) {
        Avviso("Impossibile importare il file", mtErrore);
        return;
    }
    if (figura.width() != figura.height()) {
        Avviso("L'immagine selezionata non è quadrata");
        return;
    }
    // mkpath also succeeds when the folder exists. If it fails the save is not tried, and both
    // failures give the same message.
    if (!QDir().mkpath(cartella.path()) ||
        !SalvaFileBinario(cartella.filePath(nome),
                          [&](TFileBinario& f) { return figura.save(&f.Dispositivo(), "BMP"); })) {
        Avviso("Impossibile importare il file", mtErrore);
        return;
    }
    Avviso("Importazione effettuata.", mtInformazione);
    PreparaCelle();
}

void TFormSelezionaLogo::EliminaClick() {
    const QString scelto = ChiediFile(QStringLiteral("Elimina il logo"), CartellaAltriLoghi());
    if (scelto.isEmpty()) return;
    const QString nome = QFileInfo(scelto).fileName();
    // No and Annulla both leave the file alone.
    if (MostraMessaggio("Vuoi eliminare il logo " + nome + "?", mtConferma, mbSiNoAnnulla) != mrSi) return;
    // Only the imported pictures may go, never a file chosen elsewhere.
    if (!DentroCartella(scelto, CartellaAltriLoghi()) || !QFile::remove(scelto)) {
        Avviso("Impossibile eliminare il logo", mtErrore);
        return;
    }
    PreparaCelle();
    // Returns to the page of imported pictures, the one the deleted logo belonged to.
    Pagine->setCurrentIndex(2);
}

void TSelettoreLogoFinestra::Seleziona(TLogoProspetto& Logo, int32_t ContestoAiuto) {
    // The window lives only for this call, so the borrowed Logo stays valid throughout. The caller
    // learns of the choice through Logo itself, which is unchanged after Annulla.
    TFormSelezionaLogo f(QApplication::activeWindow());
    f.Imposta(&Logo, ContestoAiuto);
    EseguiModale(f);
}
