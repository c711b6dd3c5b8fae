/*
 * Shows a window onto a list of columns: the grid holds 16 of them, and the scroll bar says which
 * list position stands in its first column. Text typed in the grid reaches the list through
 * AcquisisceVista, and AggiornaVista overwrites the grid from the list. Code that changes the list
 * or moves the view therefore captures first and redraws afterwards, or typed cells are lost.
 * Saving, sorting and printing start with VerificaDati, which captures and then checks the
 * columns. DatiModificati records unsaved edits, and Conferma consults it before the list is
 * discarded. NumeriPerColonna, shared with code outside this window, sets how many places of a
 * column count.
 */
#include "ui/TFormEditorColonnare.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtEndian>

#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/T_GestoreListaColonne.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/EsecuzioneModale.h"
#include "printing/windows/TFormStampaBollette.h"

namespace {
const char* const NonCaricate = "Impossibile Caricare le Combinazioni";
const char* const NonSalvate = "Impossibile Salvare le Combinazioni";

// Cells take at most two digits (or blanks).
class TDelegatoNumero : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::function<void()> DopoInvio;  // Enter in a cell moves on, once the cell is committed
    // The base filter commits and closes the editor for Enter, so it runs first, and the move to
    // the next cell is posted with a zero timer to come after this event. Returning true consumes
    // Enter, even where the base filter reports it as unhandled.
    bool eventFilter(QObject* o, QEvent* e) override {
        const bool invio = e->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
        const bool r = QStyledItemDelegate::eventFilter(o, e);
        if (invio && DopoInvio) QTimer::singleShot(0, o, DopoInvio);
        return invio || r;
    }
    // The length limit and the validator let through at most two digits or blanks, so 91 to 99 can
    // still be typed; AcquisisceVista drops those. The validator is a child of the line edit and
    // is freed with it.
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* e = new QLineEdit(padre);
        e->setMaxLength(2);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,2}")), e));
        return e;
    }
};

// Returns false for a missing, unreadable or empty file and leaves the caller's vector as it was,
// because the vector is cleared only after the load succeeded. On true it holds at least one
// column, which Carica relies on when it calls front().
bool LeggiFile(const QString& nome, std::vector<T_Colonna>& colonne) {
    T_GestoreListaColonne l;
    if (!QFileInfo(nome).isFile() || !l.CaricaDaFileFN(nome) || l.Vuota()) return false;
    colonne.clear();
    for (const T_Colonna& c : l) colonne.push_back(c);
    return true;
}
}  // namespace

TFormEditorColonnare::TFormEditorColonnare(QWidget* parent) : QDialog(parent) {
    setObjectName("FormEditorColonnare");
    setProperty("ContestoAiuto", ContestoAiuto);
    // The length in force must be pushed before the next line changes it. The destructor pops it,
    // so the two calls have to stay paired.
    SalvaLunghezzaColonne();
    NumeriPerColonna = 6;
    NomeFile = CartellaCombinazioni() + QStringLiteral("/Personali.Cmb");

    // Two rows of tool buttons, each with a short caption and its hint, both
    // rows always whole: the window is as wide as the wider of them.
    auto* barra = new QHBoxLayout;
    QList<QHBoxLayout*> barre{barra};
    // Holds barra by reference: a button goes into whichever row barra points to when the call is
    // made, which is how the same helper fills both rows.
    auto strumento = [&](const char* nome, const char* testo, const char* suggerimento, std::function<void()> f) {
        auto* b = new QToolButton(this);
        b->setObjectName(nome);
        b->setText(QString::fromUtf8(testo));
        b->setToolTip(QString::fromUtf8(suggerimento));
        b->setAutoRaise(true);
        barra->addWidget(b);
        connect(b, &QToolButton::clicked, this, std::move(f));
        return b;
    };
    strumento("SpeedNuovo", "Azzera", "Azzera", [this] { Azzera(); });
    strumento("SpeedCarica", "Carica", "Carica Combinazioni", [this] { Carica(); });
    strumento("SpeedSalva", "Salva", "Salva le Combinazioni", [this] { SalvaConNome(false); });
    strumento("SpeedSalvaCome", "Salva con Nome", "Salva le Combinazioni con Nome", [this] { SalvaConNome(true); });
    strumento("SpeedInserisciFile", "Inserisci File", "Inserisci il File di Combinazioni", [this] { InserisciFile(); });
    // The grid is captured and the empty columns dropped before the dialog opens, so the highest
    // number offered is the count of filled columns. With none left the maximum is still 1, and
    // SaltaA ignores that number because the list has no column 1.
    strumento("SpeedSalta", "Salta a...", "Salta alla Combinazione", [this] {
        AcquisisceVista();
        TogliVuote();
        TFormSalta s(std::max(1, NumeroColonne()), this);
        EseguiModale(s);
        if (s.OKPressed) SaltaA(s.SpinNum->value());
    });
    strumento("SpeedPrima", "Prima", "Salta alla Prima", [this] { SaltaPrima(); });
    strumento("SpeedUltima", "Ultima", "Salta all'ultima", [this] { SaltaUltima(); });
    barra = new QHBoxLayout;
    barre << barra;
    strumento("SpeedInserisce", "Inserisci", "Inserisce Combinazione", [this] { InserisceColonna(); });
    strumento("SpeedCancella", "Cancella", "Cancella Combinazione", [this] { CancellaColonna(); });
    strumento("SpeedCancellaGruppo", "Cancella Gruppo", "Cancella Gruppi di Combinazioni", [this] {
        int da = 1, a = 2;
        const int n = std::max(1, NumeroColonne());
        if (ChiediIntervallo(QStringLiteral("Cancella il Gruppo di Combinazioni"), QStringLiteral("Da"),
                             QStringLiteral("A"), 1, n, da, a))
            CancellaGruppo(da, a);
    });
    strumento("SpeedSalvaGruppo", "Salva Gruppo", "Salva un Gruppo di Combinazioni", [this] {
        int da = 1, a = 2;
        const int n = std::max(1, NumeroColonne());
        if (!ChiediIntervallo(QStringLiteral("Salva un gruppo di Combinazioni"), QStringLiteral("Da"),
                              QStringLiteral("A"), 1, n, da, a))
            return;
        AcquisisceVista();
        // A list that fails the check stops here, before a file name is asked for or an existing
        // file can be overwritten.
        if (!VerificaDati()) return;
        const QString file = ChiediFileSalva(CartellaCombinazioni());
        if (file.isEmpty()) return;
        if (QFileInfo::exists(file) &&
            MostraMessaggio(QStringLiteral("Il file esiste gia. Vuoi sovrascriverlo ? "), mtConferma, mbSiNo) != mrSi)
            return;
        SalvaGruppo(da, a, file);
    });
    strumento("SpeedOrdina", "Ordina", "Ordina", [this] { Ordina(); });
    strumento("SpeedStampa", "Stampa", "Stampa su Schedine", [this] { StampaSuSchedine(); });
    strumento("SpeedHelp", "Help", "Help", [] {});
    strumento("SpeedUscita", "Uscita", "Uscita", [this] { reject(); });
    ComboFormato = new QComboBox(this);
    ComboFormato->setObjectName("ComboFormato");
    ComboFormato->addItems({QStringLiteral("Sestine"), QStringLiteral("Settine"), QStringLiteral("Ottine")});
    barra->addWidget(new QLabel(QStringLiteral(" Formato "), this));
    barra->addWidget(ComboFormato);
    for (QHBoxLayout* b : barre) {
        b->setSpacing(2);
        b->addStretch(1);
    }

    Tabella = new QTableWidget(6, ColonneGriglia, this);
    Tabella->setObjectName("Tabella");
    auto* delegato = new TDelegatoNumero(Tabella);
    delegato->DopoInvio = [this] { Avanza(); };
    Tabella->setItemDelegate(delegato);
    // Enter reaches the table itself when no cell editor has the focus; this filter handles that
    // case, and the delegate handles Enter inside an editor.
    Tabella->installEventFilter(this);
    Tabella->setEditTriggers(QAbstractItemView::AllEditTriggers);  // editing always on
    // The table never scrolls by itself: it has just the 16 visible columns, and the separate
    // ScrollBar below chooses which part of the list they show.
    Tabella->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tabella->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tabella->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Tabella->horizontalHeader()->setDefaultSectionSize(36);
    Tabella->verticalHeader()->setDefaultSectionSize(22);
    ScrollBar = new QScrollBar(Qt::Horizontal, this);
    ScrollBar->setObjectName("ScrollBar");
    ScrollBar->setRange(0, 1000);
    ScrollBar->setPageStep(50);

    auto* v = new QVBoxLayout(this);
    for (QHBoxLayout* b : barre) v->addLayout(b);
    v->addWidget(Tabella);
    v->addWidget(ScrollBar);

    connect(ScrollBar, &QScrollBar::valueChanged, this, [this] { AggiornaVista(); });
    // Qt emits actionTriggered before the new value is set, so value() is still the old position
    // and the typed cells are stored where they belong. valueChanged then redraws at the new
    // position. A setValue from code does not emit actionTriggered, so such code has to capture by
    // itself.
    connect(ScrollBar, &QScrollBar::actionTriggered, this, [this] { AcquisisceVista(); });
    // Cells filled by AggiornaVista also raise itemChanged; the flag keeps a mere redraw from
    // counting as an edit.
    connect(Tabella, &QTableWidget::itemChanged, this, [this] {
        if (!inAggiornamento_) DatiModificati = true;
    });
    connect(Tabella, &QTableWidget::currentCellChanged, this, [this] { ColoraIntestazioni(); });
    // Uses activated, which fires for a user's choice and not for setCurrentIndex, so Carica can
    // set the combo without coming here. Indexes 0, 1 and 2 give lengths 6, 7 and 8. The capture
    // comes first because ImpostaFormato redraws the grid from the list.
    connect(ComboFormato, &QComboBox::activated, this, [this](int i) {
        AcquisisceVista();
        ImpostaFormato(6 + i);
    });
    // Needs both the table and the scroll bar, since it sets the rows and then fills the view; it
    // cannot move above their creation.
    ImpostaFormato(6);
    AggiornaTitolo();
    Tabella->setCurrentCell(0, 0);
}

TFormEditorColonnare::~TFormEditorColonnare() { RipristinaLunghezzaColonne(); }

bool TFormEditorColonnare::eventFilter(QObject* o, QEvent* e) {
    if (o == Tabella && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Avanza();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Goes down the column, then to the top of the next one. From the last cell of the 16th column the
// view scrolls by one instead: with the scroll at 0 it goes to 1, and the cursor stays in the 16th
// grid column, now showing list column 17.
void TFormEditorColonnare::Avanza() {
    int r = Tabella->currentRow(), c = Tabella->currentColumn();
    if (r + 1 < NumeriPerColonna) {
        ++r;
    } else if (c + 1 < ColonneGriglia) {
        r = 0;
        ++c;
    } else {
        // Must come before the scroll, because setValue redraws the cells and would wipe what was
        // typed in them.
        AcquisisceVista();
        r = 0;
        ScrollBar->setValue(ScrollBar->value() + 1);
        AggiornaVista();
    }
    Tabella->setCurrentCell(r, c);
}

void TFormEditorColonnare::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Filling the grid or preparing the list before the window appears does not count as an
    // unsaved change.
    DatiModificati = false;
    AggiornaTitolo();
    Tabella->setCurrentCell(0, 0);
    activateWindow();
    Tabella->setFocus();
}

void TFormEditorColonnare::AggiornaTitolo() {
    setWindowTitle(QStringLiteral("Editor di Combinazioni - ") + QFileInfo(NomeFile).fileName());
}

// Keeps the end of the range at least 200 positions past the list, so there is room to scroll on
// and append. With the maximum at 1000, a list of 801 columns exceeds 800 and the maximum becomes
// 1200.
void TFormEditorColonnare::AlzaMassimo() {
    while (NumeroColonne() > ScrollBar->maximum() - 200) ScrollBar->setMaximum(ScrollBar->maximum() + 200);
}

// Copies the 16 visible columns into the list at the scroll position. Each is built from zeros, so
// blank cells and the places after the current length become 0. The list grows to reach the last
// visible column: 3 columns seen from position 0 become 16, the added ones empty. NumeroColonne
// therefore counts empty columns too.
void TFormEditorColonnare::AcquisisceVista() {
    const int inizio = ScrollBar->value();
    for (int c = 0; c < ColonneGriglia; ++c) {
        T_Colonna col{};
        for (int r = 0; r < NumeriPerColonna; ++r) {
            const QTableWidgetItem* it = Tabella->item(r, c);
            // Blanks are removed before the conversion, so " 7" gives 7; an empty cell gives 0,
            // which stands for no number.
            const int v = it ? it->text().remove(QLatin1Char(' ')).toInt() : 0;
            if (v > 0 && v <= 90) col[size_t(r)] = uint8_t(v);  // a value above 90 is not taken
        }
        // Beyond the end the column is appended, even when empty.
        const size_t i = size_t(inizio + c);
        if (i >= Colonne.size()) Colonne.resize(i + 1, T_Colonna{});
        Colonne[i] = col;
    }
    AlzaMassimo();
}

// Discards whatever the cells hold, so typed text must already have been captured. Positions past
// the end of the list show as blanks without making the list longer, and headings are 1-based:
// scroll position 4 shows 5 to 20.
void TFormEditorColonnare::AggiornaVista() {
    inAggiornamento_ = true;
    AlzaMassimo();
    const int inizio = ScrollBar->value();
    QStringList intestazioni;
    for (int c = 0; c < ColonneGriglia; ++c) {
        const size_t i = size_t(inizio + c);
        intestazioni << QString::number(inizio + c + 1);
        for (int r = 0; r < NumeriPerColonna; ++r) {
            const int v = i < Colonne.size() ? Colonne[i][size_t(r)] : 0;
            QTableWidgetItem* it = Tabella->item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                it->setTextAlignment(Qt::AlignCenter);
                Tabella->setItem(r, c, it);
            }
            it->setText(v ? QString::number(v) : QString());
        }
    }
    Tabella->setHorizontalHeaderLabels(intestazioni);
    ColoraIntestazioni();
    inAggiornamento_ = false;
}

void TFormEditorColonnare::ColoraIntestazioni() {
    for (int c = 0; c < ColonneGriglia; ++c)
        if (QTableWidgetItem* h = Tabella->horizontalHeaderItem(c))
            h->setBackground(c == Tabella->currentColumn() ? QColor(0, 255, 255) : QColor(64, 159, 255));
}

// Gives a 0-based list index. With no current cell the table reports column -1, which is taken as
// the first visible column.
int TFormEditorColonnare::IndiceCursore() const { return ScrollBar->value() + std::max(0, Tabella->currentColumn()); }

// Scrolls no more than needed to show the list column at the 0-based index, then puts the cursor
// on the given row. From scroll position 0, index 20 scrolls to 5 and lands in the last grid
// column, 15. It redraws from the list, so callers capture the grid beforehand.
void TFormEditorColonnare::Evidenzia(int indice, int riga) {
    int colonna;
    if (indice <= ScrollBar->value()) {
        ScrollBar->setValue(indice);
        colonna = 0;
    } else if (indice < ScrollBar->value() + ColonneGriglia) {
        colonna = indice - ScrollBar->value();
    } else {
        ScrollBar->setValue(indice - (ColonneGriglia - 1));
        colonna = ColonneGriglia - 1;
    }
    // setValue emits nothing when the position is unchanged, yet the list may have changed, so the
    // redraw is asked for explicitly.
    AggiornaVista();
    Tabella->setCurrentCell(riga, colonna);
    Tabella->setFocus();
}

// Captures the grid, then stops at the first wrong place, reports it and moves the cursor there.
// Wholly empty columns pass, but a filled one must have a number from 1 to 90 in every place of
// the current length, with no repeats. For 5, 12, 5 the third place is the one marked, as each
// number is compared with those before it.
bool TFormEditorColonnare::VerificaDati() {
    AcquisisceVista();
    for (size_t i = 0; i < Colonne.size(); ++i) {
        const T_Colonna& c = Colonne[i];
        if (ColonnaVuota(c)) continue;
        for (int p = 0; p < NumeriPerColonna; ++p) {
            if (c[size_t(p)] == 0 || c[size_t(p)] > 90) {
                MostraMessaggio(QStringLiteral("Il numero selezionato non è valido"), mtAttenzione, mbOK);
                Evidenzia(int(i), p);
                return false;
            }
            for (int q = 0; q < p; ++q)
                if (c[size_t(q)] == c[size_t(p)]) {
                    MostraMessaggio(QStringLiteral("Il numero selezionato è stato inserito più di una volta"),
                                    mtAttenzione, mbOK);
                    Evidenzia(int(i), p);
                    return false;
                }
        }
    }
    return true;
}

// Later columns move down to fill the gaps, so list positions taken before this call no longer
// hold and the grid needs a redraw.
void TFormEditorColonnare::TogliVuote() {
    Colonne.erase(std::remove_if(Colonne.begin(), Colonne.end(), ColonnaVuota), Colonne.end());
}

// The bounds are 1-based, inclusive and counted over filled columns only. For a list of A, empty,
// B, C, the range 2 to 3 writes B and C. A failed save is reported here, so callers just stop on
// false.
bool TFormEditorColonnare::Scrivi(const QString& file, int da, int a) {
    T_GestoreListaColonne l;
    int posizione = 0;
    for (const T_Colonna& c : Colonne) {
        if (ColonnaVuota(c)) continue;
        ++posizione;
        if (posizione >= da && posizione <= a) l.AggiungiColonna(c);
    }
    if (!l.SalvaSuFile(file)) {
        MostraMessaggio(QString::fromUtf8(NonSalvate), mtErrore, mbOK);
        return false;
    }
    return true;
}

// Writes a part of the list to another file, so NomeFile and DatiModificati stay as they are.
bool TFormEditorColonnare::SalvaGruppo(int da, int a, const QString& file) { return Scrivi(file, da, a); }

QString TFormEditorColonnare::ChiediFileCarica(const QString& titolo) {
    QFileDialog d(this, titolo, CartellaCombinazioni(), QStringLiteral("Cmb file (*.Cmb *.cmb)"));
    d.setFileMode(QFileDialog::ExistingFile);
    d.setDefaultSuffix(QStringLiteral("Cmb"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

QString TFormEditorColonnare::ChiediFileSalva(const QString& cartella) {
    QFileDialog d(this, QStringLiteral("Salva le Combinazioni"), cartella, QStringLiteral("Cmb file (*.Cmb *.cmb)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("Cmb"));
    d.setOption(QFileDialog::DontConfirmOverwrite);  // asked in the program's words
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

// Returns true only after the file was written; a failed check, a cancelled dialog, a refused
// overwrite or a write error gives false and leaves DatiModificati set if it was. The name is
// asked for on request, or on the first save while the list still has its default name.
bool TFormEditorColonnare::SalvaConNome(bool chiediNome) {
    if (!VerificaDati()) return false;
    if (chiediNome || (PrimaVoltaSN && QFileInfo(NomeFile).fileName() == QLatin1String("Personali.Cmb"))) {
        const QString file = ChiediFileSalva(NomeFile);
        if (file.isEmpty()) return false;
        if (QFileInfo::exists(file) &&
            MostraMessaggio(QStringLiteral("Il file esiste gia. Vuoi sovrascriverlo ? "), mtConferma, mbSiNo) != mrSi)
            return false;
        // NumeroColonne includes empty columns, so it is never below the number of filled ones and
        // the range takes them all. NomeFile changes only after this write succeeds.
        if (!Scrivi(file, 1, NumeroColonne())) return false;
        NomeFile = file;
        AggiornaTitolo();
        PrimaVoltaSN = false;
    } else if (!Scrivi(NomeFile, 1, NumeroColonne())) {
        return false;
    }
    DatiModificati = false;
    return true;
}

// True means the caller may discard the list: nothing was changed, the changes were saved, or the
// user chose No. Cancelling, or a save that did not complete, gives false and the caller must
// stop.
bool TFormEditorColonnare::Conferma(bool conAnnulla) {
    if (!DatiModificati) return true;
    const int r = MostraMessaggio(QStringLiteral("Le combinazioni non sono state salvate. Vuoi salvarle ? "), mtConferma,
                                  conAnnulla ? mbSiNoAnnulla : mbSiNo);
    if (r == mrSi) return SalvaConNome(false);  // true only when the list was saved
    return r == mrNo;
}

// QDialog sends Esc and the window's close button through reject as well, so the question about
// unsaved changes covers them along with "Uscita".
void TFormEditorColonnare::reject() {
    if (Conferma(true)) QDialog::reject();
}

void TFormEditorColonnare::Azzera() {
    if (!Conferma(false)) return;
    Colonne.clear();
    ScrollBar->setValue(0);
    NomeFile = CartellaCombinazioni() + QStringLiteral("/Personali.Cmb");
    AggiornaVista();
    Tabella->setCurrentCell(0, 0);
    AggiornaTitolo();
    DatiModificati = false;
}

void TFormEditorColonnare::Carica() {
    if (!Conferma(true)) return;
    const QString file = ChiediFileCarica(QStringLiteral("Carica le Combinazioni"));
    if (file.isEmpty()) return;
    // Read into a separate vector, so a file that cannot be loaded leaves the current list and its
    // name in place.
    std::vector<T_Colonna> lette;
    if (!LeggiFile(file, lette)) {
        MostraMessaggio(QString::fromUtf8(NonCaricate), mtErrore, mbOK);
        return;
    }
    NomeFile = file;
    Colonne = std::move(lette);
    // The first column sets the length for the whole list, held within 6 to 8. ImpostaFormato then
    // clears the later places in all columns, so with a length of 6 a seventh number further down
    // the list is dropped.
    const int L = std::clamp(NumeriInColonna(Colonne.front()), 6, 8);
    ComboFormato->setCurrentIndex(L - 6);
    ImpostaFormato(L);
    ScrollBar->setValue(0);
    AggiornaVista();
    AggiornaTitolo();
    DatiModificati = false;
}

void TFormEditorColonnare::InserisciFile() {
    const QString file = ChiediFileCarica(QStringLiteral("Carica le Colombinazioni"));
    if (file.isEmpty()) return;
    AcquisisceVista();
    std::vector<T_Colonna> lette;
    if (!LeggiFile(file, lette)) {
        MostraMessaggio(QString::fromUtf8(NonCaricate), mtErrore, mbOK);
        return;
    }
    // The file goes in before the column under the cursor. With the cursor on column 5 and 3
    // columns read, they become 5 to 7 and the former 5 becomes 8.
    const size_t dove = std::min(size_t(IndiceCursore()), Colonne.size());
    Colonne.insert(Colonne.begin() + qsizetype(dove), lette.begin(), lette.end());
    AggiornaVista();
    AggiornaTitolo();
    DatiModificati = true;
}

// Numbers outside the list are ignored. The grid is not captured here, so the caller does that
// first.
void TFormEditorColonnare::SaltaA(int numero) {
    if (numero >= 1 && numero <= NumeroColonne()) Evidenzia(numero - 1, 0);
}

void TFormEditorColonnare::SaltaPrima() {
    AcquisisceVista();
    Evidenzia(0, 0);
}

void TFormEditorColonnare::SaltaUltima() {
    AcquisisceVista();
    TogliVuote();
    Evidenzia(std::max(0, NumeroColonne() - 1), 0);
}

void TFormEditorColonnare::InserisceColonna() {
    AcquisisceVista();
    const size_t dove = std::min(size_t(IndiceCursore()), Colonne.size());
    // The new empty column takes the cursor's position, and that column and those after it move
    // one place on.
    Colonne.insert(Colonne.begin() + qsizetype(dove), T_Colonna{});
    AggiornaVista();
    DatiModificati = true;
}

void TFormEditorColonnare::CancellaColonna() {
    AcquisisceVista();
    const int i = IndiceCursore();
    if (i >= NumeroColonne()) return;
    Colonne.erase(Colonne.begin() + i);
    AggiornaVista();
    DatiModificati = true;
}

// Bounds are 1-based and inclusive, and count list positions with empty columns included. From 3
// to 5 erases indexes 2, 3 and 4; an end past the list is cut to its last column, and a reversed
// range does nothing.
void TFormEditorColonnare::CancellaGruppo(int da, int a) {
    AcquisisceVista();
    if (a < da || da < 1) return;
    const int fine = std::min(a, NumeroColonne());
    if (da > fine) return;
    Colonne.erase(Colonne.begin() + (da - 1), Colonne.begin() + fine);
    AggiornaVista();
    DatiModificati = true;
}

void TFormEditorColonnare::Ordina() {
    if (!VerificaDati()) return;
    TogliVuote();
    // The numbers inside each column are put in order first, because the comparison below reads
    // the places as they stand.
    for (T_Colonna& c : Colonne) OrdinaColonna(c);
    // Place by place over the length: the first L bytes read as one big-endian
    // number, the places after the length masked off.
    const uint64_t maschera = ~uint64_t(0) << (8 * (8 - NumeriPerColonna));
    std::sort(Colonne.begin(), Colonne.end(), [maschera](const T_Colonna& x, const T_Colonna& y) {
        return (qFromBigEndian<quint64>(x.data()) & maschera) < (qFromBigEndian<quint64>(y.data()) & maschera);
    });
    ScrollBar->setValue(0);
    AggiornaVista();
    Tabella->setCurrentCell(0, 0);
    Tabella->setFocus();
}

// Shortening loses data: the places after the new length are zeroed in every column, and going
// back to a longer format does not restore them. The grid must be captured beforehand, since the
// view is redrawn from the list.
void TFormEditorColonnare::ImpostaFormato(int lunghezza) {
    NumeriPerColonna = std::clamp(lunghezza, 6, 8);
    Tabella->setRowCount(NumeriPerColonna);
    QStringList righe;
    for (int r = 1; r <= NumeriPerColonna; ++r) righe << QStringLiteral(" %1º").arg(r);
    Tabella->setVerticalHeaderLabels(righe);
    for (T_Colonna& c : Colonne)
        for (size_t p = size_t(NumeriPerColonna); p < c.size(); ++p) c[p] = 0;
    // The 22 matches the row height set in the constructor, so 6 rows take 132 pixels plus the
    // heading; change both together, as the table has no vertical scroll bar.
    Tabella->setFixedHeight(Tabella->horizontalHeader()->height() + 22 * NumeriPerColonna + 4);
    AggiornaVista();
}

void TFormEditorColonnare::StampaSuSchedine() {
    if (!VerificaDati()) return;
    TFormStampaBollette stampa(this);
    // The print window gets its own list of the filled columns, so this editor's list keeps its
    // empty ones.
    for (const T_Colonna& c : Colonne)
        if (!ColonnaVuota(c)) stampa.Colonne.AggiungiColonna(c);
    stampa.NomeDelSistema = QFileInfo(NomeFile).completeBaseName();
    EseguiModale(stampa);
}

TFormSalta::TFormSalta(int massimo, QWidget* parent) : QDialog(parent) {
    setObjectName("FormSalta");
    setWindowTitle(QStringLiteral("Salta"));
    SpinNum = new QSpinBox(this);
    SpinNum->setObjectName("SpinNum");
    // The maximum is raised to at least 1, so the range stays valid for an empty list.
    SpinNum->setRange(1, std::clamp(massimo, 1, 1000000));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Salta alla Colonna Numero"), this));
    v->addWidget(SpinNum);
    auto* h = new QHBoxLayout;
    h->addWidget(OKBtn);
    h->addWidget(annulla);
    v->addLayout(h);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // The caller reads this flag after the modal run to tell OK from a cancelled jump.
        OKPressed = true;
        accept();
    });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
}
