/*
 * Edits a manager's list of number formations in place: the left grid lists them, the right grid
 * and the memo show the current one. Text typed on the right stays in the widgets until
 * AcquisisceElementiFormazione checks it and writes it to the formation, so it has to run before
 * another formation is loaded there; added or deleted rows and formation names reach the data at
 * once. Showing the window takes a deep copy of the list, and closing it puts that copy back
 * unless OK has saved. Two smaller dialogs append combinations from a fixed-record file and export
 * selected formations.
 */
#include "ui/TFormEditorFormazioni.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/TElementoFormazione.h"
#include "core/TFormazione.h"
#include "core/TGestoreFormazioni.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/ServiziFinestre.h"

namespace {
// Deep copy: the list owns its formations through unique_ptr, so each is made anew and filled by
// Copia. It serves both ways, to take the copy at the show and to put it back in done.
std::vector<std::unique_ptr<TFormazione>> Copie(const std::vector<std::unique_ptr<TFormazione>>& da) {
    std::vector<std::unique_ptr<TFormazione>> c;
    c.reserve(da.size());
    for (const auto& f : da) {
        c.push_back(std::make_unique<TFormazione>());
        c.back()->Copia(*f);
    }
    return c;
}

// The item has no owner until the caller hands it to setItem, which gives it to the grid. Cells
// made with modificabile false can still be selected, but not typed in.
QTableWidgetItem* Cella(const QString& testo, bool modificabile) {
    auto* i = new QTableWidgetItem(testo);
    if (!modificabile) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

}  // namespace

// Shared by the editor and the export dialog. Row r stands for Formazioni[r], and both windows
// index the list by row number, so the order must stay the same. Signals are blocked because
// filling the cells would otherwise fire itemChanged for each of them.
void ElencaFormazioni(QTableWidget& griglia, const TGestoreFormazioni& gestore) {
    const QSignalBlocker blocco(griglia);
    // clear drops the header labels along with the cells, so they are set again on every fill; the
    // column count comes first because labels are given just to columns that exist.
    griglia.clear();
    griglia.setColumnCount(3);
    griglia.setHorizontalHeaderLabels({QStringLiteral("Indice"), QStringLiteral(" Nome della Formazione"),
                                       QStringLiteral("N.")});
    griglia.setColumnHidden(0, true);
    griglia.setColumnWidth(1, 180);
    griglia.setColumnWidth(2, 40);
    griglia.setRowCount(int(gestore.Formazioni.size()));
    for (int r = 0; r < int(gestore.Formazioni.size()); ++r) {
        const TFormazione& f = *gestore.Formazioni[size_t(r)];
        griglia.setItem(r, 0, Cella(QString::number(r), false));
        griglia.setItem(r, 1, Cella(f.Nome, true));
        griglia.setItem(r, 2, Cella(QString::number(f.Elementi.size()), false));
    }
}

TFormEditorFormazioni::TFormEditorFormazioni(QWidget* parent) : QDialog(parent) {
    setObjectName("FormEditorFormazioni");
    setWindowTitle(QStringLiteral("Editor di Formazioni Numeriche"));
    setProperty("ContestoAiuto", 50);
    setModal(true);
    resize(1000, 620);
    auto* principale = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout();
    auto* sinistra = new QVBoxLayout();
    GrigliaFormazioni = new QTableWidget(this);
    GrigliaFormazioni->setObjectName("GrigliaFormazioni");
    GrigliaFormazioni->setSelectionMode(QAbstractItemView::SingleSelection);
    GrigliaFormazioni->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrigliaFormazioni->verticalHeader()->hide();
    GrigliaFormazioni->setMinimumWidth(260);
    sinistra->addWidget(GrigliaFormazioni);
    auto* pf = new QHBoxLayout();
    AggiungiFormazioneBtn = PulsanteInLayout(this, pf, "AggiungiFormazioneBtn", QStringLiteral("Aggiungi Formazione"));
    CancellaFormazioneBtn = PulsanteInLayout(this, pf, "CancellaFormazioneBtn", QStringLiteral("Cancella Formazione"));
    sinistra->addLayout(pf);
    sinistra->addWidget(new QLabel(QStringLiteral("Commento"), this));
    MemoCommento = new QPlainTextEdit(this);
    MemoCommento->setObjectName("MemoCommento");
    MemoCommento->setMaximumHeight(120);
    sinistra->addWidget(MemoCommento);
    alto->addLayout(sinistra, 1);

    auto* destra = new QVBoxLayout();
    GrigliaCombinazioni = new QTableWidget(this);
    GrigliaCombinazioni->setObjectName("GrigliaCombinazioni");
    GrigliaCombinazioni->verticalHeader()->hide();
    // The 90 number columns are slots, not the numbers themselves: a combination fills them from
    // the left in its own order. Two titles come before the 90 numbered ones, so the headers line
    // up only while PrimaColonnaNumeri is 2. The numbers are padded to two digits, 7 giving "07".
    GrigliaCombinazioni->setColumnCount(PrimaColonnaNumeri + 90);
    QStringList titoli{QStringLiteral("N."), QStringLiteral(" Nome")};
    for (int n = 1; n <= 90; ++n) titoli << QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
    GrigliaCombinazioni->setHorizontalHeaderLabels(titoli);
    for (int c = PrimaColonnaNumeri; c < PrimaColonnaNumeri + 90; ++c) GrigliaCombinazioni->setColumnWidth(c, 26);
    GrigliaCombinazioni->setColumnWidth(0, 36);
    GrigliaCombinazioni->setColumnWidth(1, 140);
    destra->addWidget(GrigliaCombinazioni);
    auto* pc = new QHBoxLayout();
    AggiungiCombinazioneBtn =
        PulsanteInLayout(this, pc, "AggiungiCombinazioneBtn", QStringLiteral("Aggiungi Combinazione"));
    CancellaCombinazioneBtn =
        PulsanteInLayout(this, pc, "CancellaCombinazioneBtn", QStringLiteral("Cancella Combinazione"));
    ImportaCombinazioniBtn = PulsanteInLayout(this, pc, "ImportaCombinazioniBtn", QStringLiteral("Importa Combinazioni"));
    pc->addStretch(1);
    destra->addLayout(pc);
    alto->addLayout(destra, 3);
    principale->addLayout(alto);

    auto* fondo = new QHBoxLayout();
    ImportaFormazioniBtn = PulsanteInLayout(this, fondo, "ImportaFormazioniBtn", QStringLiteral("Importa Formazioni"));
    EsportaFormazioniBtn = PulsanteInLayout(this, fondo, "EsportaFormazioniBtn", QStringLiteral("Esporta Formazioni"));
    fondo->addStretch(1);
    OKBtn = PulsanteInLayout(this, fondo, "OKBtn", QStringLiteral("OK"));
    CancelBtn = PulsanteInLayout(this, fondo, "CancelBtn", QStringLiteral("Annulla"));
    HelpBtn = PulsanteInLayout(this, fondo, "HelpBtn", QStringLiteral("&Aiuto"));
    principale->addLayout(fondo);

    // Moving between columns of the same row changes nothing, hence the test on Corrente. When the
    // combinations are refused, the selection goes back to the old row with signals blocked, so
    // this handler isn't entered again and the left grid keeps agreeing with the right one.
    connect(GrigliaFormazioni, &QTableWidget::currentCellChanged, this, [this](int riga, int, int, int) {
        if (!ChangeEnabled || riga < 0 || riga == Corrente) return;
        if (AcquisisceElementiFormazione()) {
            ImpostaCorrente(riga);
        } else {
            const QSignalBlocker b(GrigliaFormazioni);
            GrigliaFormazioni->setCurrentCell(Corrente, 1);
        }
    });
    // A formation's name goes straight into the list as soon as its cell changes, without waiting
    // for AcquisisceElementiFormazione. ChangeEnabled is false while the code itself fills cells,
    // so those writes are not taken for typing.
    connect(GrigliaFormazioni, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!ChangeEnabled || !Gestore || i->column() != 1) return;
        const int r = i->row();
        if (r >= 0 && r < int(Gestore->Formazioni.size())) Gestore->Formazioni[size_t(r)]->Nome = i->text();
    });
    connect(AggiungiFormazioneBtn, &QPushButton::clicked, this, [this] { AggiungiFormazioneClick(); });
    connect(CancellaFormazioneBtn, &QPushButton::clicked, this, [this] { CancellaFormazioneClick(); });
    connect(AggiungiCombinazioneBtn, &QPushButton::clicked, this, [this] { AggiungiCombinazioneClick(); });
    connect(CancellaCombinazioneBtn, &QPushButton::clicked, this, [this] { CancellaCombinazioneClick(); });
    connect(ImportaFormazioniBtn, &QPushButton::clicked, this, [this] { ImportaFormazioniClick(); });
    connect(EsportaFormazioniBtn, &QPushButton::clicked, this, [this] { EsportaFormazioniClick(); });
    connect(ImportaCombinazioniBtn, &QPushButton::clicked, this, [this] { ImportaCombinazioniClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { AnnullaClick(); });
}

TFormEditorFormazioni::~TFormEditorFormazioni() = default;

// To be called before the window is shown, since showEvent copies and lists what Gestore holds.
// The pointer is kept and used until the window closes, so the manager must live at least that
// long.
void TFormEditorFormazioni::ImpostaEditor(TGestoreFormazioni* gestore, int contestoAiuto) {
    Gestore = gestore;
    setProperty("ContestoAiuto", contestoAiuto);
}

// Null when there is no manager or Corrente is out of range, -1 included; the click handlers rely
// on this as their test. The pointer survives additions to the list, as the formations are held by
// unique_ptr, but not the deletion of that formation or the restoring done at closing.
TFormazione* TFormEditorFormazioni::FormazioneCorrente() const {
    if (!Gestore || Corrente < 0 || Corrente >= int(Gestore->Formazioni.size())) return nullptr;
    return Gestore->Formazioni[size_t(Corrente)].get();
}

// The copy is taken before anything can be edited, as it is what done puts back. ChangeEnabled
// stays false until both grids are filled. With an empty list the current index is -1 and the
// right half is blank.
void TFormEditorFormazioni::showEvent(QShowEvent* e) {
    ChangeEnabled = false;
    confermato_ = false;
    if (Gestore) copia_ = Copie(Gestore->Formazioni);
    RiempiFormazioni();
    ImpostaCorrente(Gestore && !Gestore->Formazioni.empty() ? 0 : -1);
    GrigliaFormazioni->setFocus();
    ChangeEnabled = true;
    QDialog::showEvent(e);
}

// The previous value of ChangeEnabled is put back rather than true, so a call from showEvent
// leaves it false. Rebuilding the grid does not set the current row: callers follow with
// ImpostaCorrente.
void TFormEditorFormazioni::RiempiFormazioni() {
    if (!Gestore) return;
    const bool abilitato = ChangeEnabled;
    ChangeEnabled = false;
    ElencaFormazioni(*GrigliaFormazioni, *Gestore);
    ChangeEnabled = abilitato;
}

// Loads the right half from the formation and overwrites what was typed there, so edits worth
// keeping must be collected first. Corrente is set before the reload because
// AggiornaElementiFormazione finds its formation through it. With -1 the left selection isn't
// touched and the right half is emptied.
void TFormEditorFormazioni::ImpostaCorrente(int indice) {
    const bool abilitato = ChangeEnabled;
    ChangeEnabled = false;
    Corrente = indice;
    if (indice >= 0) GrigliaFormazioni->setCurrentCell(indice, 1);
    AggiornaElementiFormazione();
    ChangeEnabled = abilitato;
}

// The two delete buttons are left alone here; their handlers check for themselves that there is
// something to delete.
void TFormEditorFormazioni::AggiornaPulsanti() {
    const bool formazione = FormazioneCorrente() != nullptr;
    AggiungiCombinazioneBtn->setEnabled(formazione);
    ImportaCombinazioniBtn->setEnabled(formazione);
    EsportaFormazioniBtn->setEnabled(formazione);
}

void TFormEditorFormazioni::AggiornaElementiFormazione() {
    const QSignalBlocker b(GrigliaCombinazioni);
    const TFormazione* f = FormazioneCorrente();
    MemoCommento->setPlainText(f ? f->Descrizione.join('\n') : QString());
    // Dropping all rows first removes the old items, so a shorter combination doesn't keep numbers
    // of the one shown before. Slots after the last number get no item at all, which is why
    // readers of this grid must expect a null item.
    GrigliaCombinazioni->setRowCount(0);
    if (f) {
        GrigliaCombinazioni->setRowCount(int(f->Elementi.size()));
        for (int r = 0; r < int(f->Elementi.size()); ++r) {
            const TElementoFormazione& e = *f->Elementi[size_t(r)];
            GrigliaCombinazioni->setItem(r, 0, Cella(QString::number(r + 1), false));
            GrigliaCombinazioni->setItem(r, 1, Cella(e.Nome, true));
            int c = PrimaColonnaNumeri;
            for (int n : e.Combinazione) {
                if (c >= PrimaColonnaNumeri + 90) break;
                GrigliaCombinazioni->setItem(r, c++, Cella(QString::number(n), true));
            }
        }
    }
    AggiornaPulsanti();
}

// Returns false after showing a message, with the faulty cell made current where there is one.
// Rows are written as they are read, so after a refusal the formation may be partly updated while
// the grid still holds the full text: callers must stop there and not reload the grid. Without a
// formation there is nothing to refuse, and the result is true.
bool TFormEditorFormazioni::AcquisisceElementiFormazione() {
    TFormazione* f = FormazioneCorrente();
    if (!f) return true;
    const QString testo = MemoCommento->toPlainText();
    // Splitting an empty text would give a list with one empty line, so an empty memo is turned
    // into an empty list.
    f->Descrizione = testo.isEmpty() ? QStringList() : testo.split('\n');
    // Returns false itself, so that a check can report, move to the cell and leave in one
    // statement.
    auto fallisce = [this](const QString& messaggio, int riga, int colonna) {
        MostraMessaggio(messaggio, mtErrore, mbOK);
        GrigliaCombinazioni->setFocus();
        GrigliaCombinazioni->setCurrentCell(riga, colonna);
        return false;
    };
    for (int r = 0; r < int(f->Elementi.size()) && r < GrigliaCombinazioni->rowCount(); ++r) {
        TElementoFormazione& e = *f->Elementi[size_t(r)];
        const int n = r + 1;
        const QTableWidgetItem* nome = GrigliaCombinazioni->item(r, 1);
        e.Nome = nome ? nome->text() : QString();
        // The row is rebuilt from its cells: the code below counts on NumElementi being 0 here,
        // both for the slot it writes and for the test on an empty combination.
        e.Combinazione.Azzera();
        for (int c = PrimaColonnaNumeri; c < PrimaColonnaNumeri + 90; ++c) {
            const QTableWidgetItem* i = GrigliaCombinazioni->item(r, c);
            const QString t = i ? i->text().trimmed() : QString();
            if (t.isEmpty()) continue;
            bool ok = false;
            const int v = t.toInt(&ok);
            // A zero counts as a blank, and gaps are closed up: cells "5", "", "0", "12" give the
            // two numbers 5 and 12. toInt also returns 0 for text that isn't a number, so ok must
            // be tested together with the value, or "abc" would pass for a blank.
            if (ok && v == 0) continue;
            if (!ok || v < 1 || v > 90)
                return fallisce(QStringLiteral("La combinazione N. %1 contiene dei numeri non validi").arg(n), r, c);
            if (e.Combinazione.Contiene(v))
                return fallisce(QStringLiteral("La combinazione N. %1 contiene dei numeri duplicati").arg(n), r, c);
            // Numeri is filled from index 1: with NumElementi at 0 the first number goes to
            // Numeri[1], and the count is raised after the write.
            e.Combinazione.Numeri[e.Combinazione.NumElementi + 1] = int16_t(v);
            ++e.Combinazione.NumElementi;
        }
        if (e.Combinazione.NumElementi == 0)
            return fallisce(QString::fromUtf8("La combinazione N. %1 è vuota").arg(n), r, PrimaColonnaNumeri);
        // Trimming serves the checks alone; Nome keeps the text as typed. The comparison ignores
        // case and outer spaces, so " tutte " is refused too.
        const QString pulito = e.Nome.trimmed();
        if (pulito.isEmpty())
            return fallisce(QString::fromUtf8("Il nome della combinazione N. %1 è vuoto").arg(n), r, 1);
        if (pulito.toUpper() == QStringLiteral("TUTTE"))
            return fallisce(QString::fromUtf8("Il nome della combinazione N. %1 non può essere \"Tutte\"").arg(n), r, 1);
    }
    if (f->Nome.trimmed().isEmpty()) {
        MostraMessaggio(QString::fromUtf8("Il nome della Formazione non può essere nullo"), mtErrore, mbOK);
        GrigliaFormazioni->setFocus();
        return false;
    }
    return true;
}

// Rewrites the one count cell instead of rebuilding the list, so the left grid keeps its current
// row.
void TFormEditorFormazioni::AggiornaNumElementi() {
    const TFormazione* f = FormazioneCorrente();
    if (!f) return;
    const bool abilitato = ChangeEnabled;
    ChangeEnabled = false;
    if (QTableWidgetItem* i = GrigliaFormazioni->item(Corrente, 2)) i->setText(QString::number(f->Elementi.size()));
    ChangeEnabled = abilitato;
}

// The edits of the current formation are collected first, because the new one takes over the right
// half. It starts with one combination, so the right grid opens with a row.
void TFormEditorFormazioni::AggiungiFormazioneClick() {
    if (!Gestore || !AcquisisceElementiFormazione()) return;
    auto f = std::make_unique<TFormazione>();
    f->Elementi.push_back(std::make_unique<TElementoFormazione>());
    Gestore->Formazioni.push_back(std::move(f));
    RiempiFormazioni();
    ImpostaCorrente(int(Gestore->Formazioni.size()) - 1);
}

// Nothing is collected here, as the typed text belongs to the formation being deleted. The index
// stays, so the next formation moves into its place; deleting the last of three (index 2) leaves
// two and goes to 1, and deleting the only one gives -1.
void TFormEditorFormazioni::CancellaFormazioneClick() {
    if (!FormazioneCorrente()) return;
    Gestore->Formazioni.erase(Gestore->Formazioni.begin() + Corrente);
    RiempiFormazioni();
    int indice = Corrente;
    if (indice >= int(Gestore->Formazioni.size())) --indice;
    ImpostaCorrente(indice);
}

// The element and its row are added together, so row r keeps matching Elementi[r]. The grid isn't
// reloaded, which leaves text typed in the other rows and not yet collected where it is.
void TFormEditorFormazioni::AggiungiCombinazioneClick() {
    TFormazione* f = FormazioneCorrente();
    if (!f) return;
    f->Elementi.push_back(std::make_unique<TElementoFormazione>());
    const QSignalBlocker b(GrigliaCombinazioni);
    const int r = GrigliaCombinazioni->rowCount();
    GrigliaCombinazioni->setRowCount(r + 1);
    GrigliaCombinazioni->setItem(r, 0, Cella(QString::number(r + 1), false));
    GrigliaCombinazioni->setItem(r, 1, Cella(QString(), true));
    GrigliaCombinazioni->setCurrentCell(r, 1);
    AggiornaNumElementi();
}

void TFormEditorFormazioni::CancellaCombinazioneClick() {
    TFormazione* f = FormazioneCorrente();
    if (!f || GrigliaCombinazioni->rowCount() == 0) return;
    int r = GrigliaCombinazioni->currentRow();
    // With no current row the first one is deleted.
    if (r < 0) r = 0;
    if (r >= int(f->Elementi.size())) return;
    f->Elementi.erase(f->Elementi.begin() + r);
    const QSignalBlocker b(GrigliaCombinazioni);
    GrigliaCombinazioni->removeRow(r);
    // The rows below have moved up by one, so the numbers in the first column are written again.
    for (int i = 0; i < GrigliaCombinazioni->rowCount(); ++i)
        if (QTableWidgetItem* c = GrigliaCombinazioni->item(i, 0)) c->setText(QString::number(i + 1));
    if (GrigliaCombinazioni->rowCount() > 0)
        GrigliaCombinazioni->setCurrentCell(std::min(r, GrigliaCombinazioni->rowCount() - 1), 1);
    AggiornaNumElementi();
}

// Appends the formations of a file to the list. The right half is reloaded at the end, so the
// caller must have collected its edits, as ImportaFormazioniClick does.
bool TFormEditorFormazioni::ImportaFormazioni(const QString& nome) {
    QFile prova(nome);
    // Taken before Carica, as the message counts the new formations by difference: 4 before and 7
    // after gives 3.
    const size_t prima = Gestore ? Gestore->Formazioni.size() : 0;
    if (!Gestore || !prova.open(QIODevice::ReadOnly) || !Gestore->Carica(nome, false)) {
        MostraMessaggio(QStringLiteral("Impossibile Caricare le Formazioni"), mtErrore, mbOK);
        return false;
    }
    prova.close();
    RiempiFormazioni();
    ImpostaCorrente(Corrente >= 0 ? std::min(Corrente, int(Gestore->Formazioni.size()) - 1) : 0);
    MostraMessaggio(QStringLiteral("Sono state inserite %1 Formazioni").arg(Gestore->Formazioni.size() - prima),
                    mtInformazione, mbOK);
    return true;
}

void TFormEditorFormazioni::ImportaFormazioniClick() {
    if (!AcquisisceElementiFormazione()) return;
    QString nome;
    if (DialogoApriFile("Frn", CartellaDocumenti(), QStringLiteral("Inserisci le formazioni"), nome))
        ImportaFormazioni(nome);
}

void TFormEditorFormazioni::EsportaFormazioniClick() {
    if (!Gestore || !FormazioneCorrente()) return;
    if (QTableWidgetItem* i = GrigliaFormazioni->item(Corrente, 1)) FormazioneCorrente()->Nome = i->text();
    TFormEsportaFormazioni f(*Gestore, this);
    EseguiModale(f);
}

// The grid is collected before the dialog because it is reloaded from the formation afterwards,
// even when the dialog is cancelled; without this, typed text would be lost. The dialog adds
// straight to the formation, which stays in place while the dialog is modal.
void TFormEditorFormazioni::ImportaCombinazioniClick() {
    TFormazione* f = FormazioneCorrente();
    if (!f || !AcquisisceElementiFormazione()) return;
    TFormImportaCombEditorFormazioni d(*f, this);
    EseguiModale(d);
    AggiornaElementiFormazione();
    AggiornaNumElementi();
}

// Collecting the current formation is enough, since the others had their edits collected when they
// were left. confermato_ must be set before accept, which runs done: with the flag still false,
// done would put the old formations back after the save.
void TFormEditorFormazioni::OKClick() {
    if (!AcquisisceElementiFormazione()) return;
    // A failed save (its message shown) keeps the window open.
    if (!Gestore || !Gestore->Salva()) return;
    confermato_ = true;
    accept();
}

void TFormEditorFormazioni::AnnullaClick() { reject(); }

// accept, reject and closing the window all come through here. Restoring replaces every formation
// object, so pointers taken earlier from the list are no longer valid afterwards.
void TFormEditorFormazioni::done(int r) {
    // Closing without "OK" puts back the formations held at the show.
    if (!confermato_ && Gestore) Gestore->Formazioni = Copie(copia_);
    copia_.clear();
    QDialog::done(r);
}

// Reads records of larghezza bytes, one number per byte with zeros skipped, and appends one
// combination per record to those already there. A short last record gives false, but what was
// read before it stays: 25 bytes with a width of 10 add two combinations, then fail with aggiunti
// at 2. An empty file gives true and adds none.
bool ImportaCombinazioniFormazione(const QString& nome, int larghezza, TFormazione& formazione, int& aggiunti) {
    aggiunti = 0;
    QFile file(nome);
    if (larghezza <= 0 || !file.open(QIODevice::ReadOnly)) return false;
    const qint64 record = file.size() / larghezza;
    // The counter in the names is as wide as the record count, so the names sort in file order:
    // 1200 bytes in records of 10 make 120 records, three digits, and "prova.cmb" gives "prova
    // 001" to "prova 120". Cutting four characters assumes an extension of three letters.
    const int cifre = int(QString::number(record).size());
    QString base = QFileInfo(nome).fileName();
    base.chop(4);
    QByteArray r(larghezza, 0);
    for (qint64 k = 1; !file.atEnd(); ++k) {
        if (file.read(r.data(), larghezza) != larghezza) return false;
        auto e = std::make_unique<TElementoFormazione>();
        // char may be signed, so the byte is converted to uint8_t before it is used as a number.
        for (char b : r)
            if (uint8_t(b) != 0) {
                const uint8_t v = uint8_t(b);
                e->Combinazione.AggiungiNumeri(&v, 1);
            }
        e->Nome = base + ' ' + QStringLiteral("%1").arg(k, cifre, 10, QChar('0'));
        formazione.Elementi.push_back(std::move(e));
        ++aggiunti;
    }
    return true;
}

// Keeps a reference to the formation and adds to it directly, so the formation must outlive the
// dialog. The two radio buttons share a parent and exclude each other; one is checked from the
// start, so Larghezza has a definite choice.
TFormImportaCombEditorFormazioni::TFormImportaCombEditorFormazioni(TFormazione& formazione, QWidget* parent)
    : QDialog(parent), formazione_(formazione) {
    setObjectName("FormImportaCombEditorFormazioni");
    setWindowTitle(QStringLiteral("Importazione combinazioni"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("Formato del file colonnare  da importare"), this);
    auto* gl = new QVBoxLayout(g);
    Radio10 = new QRadioButton(QStringLiteral("Record da 10 byte"), g);
    Radio10->setObjectName("Radio10");
    RadioBrivasto = new QRadioButton(QStringLiteral("Brivasto"), g);
    RadioBrivasto->setObjectName("RadioBrivasto");
    Radio10->setChecked(true);
    gl->addWidget(Radio10);
    gl->addWidget(RadioBrivasto);
    l->addWidget(g);
    auto* b = new QHBoxLayout();
    b->addStretch(1);
    ImportaBtn = PulsanteInLayout(this, b, "ImportaBtn", QStringLiteral("Importa"));
    CancelBtn = PulsanteInLayout(this, b, "CancelBtn", QStringLiteral("Annulla"));
    l->addLayout(b);
    connect(ImportaBtn, &QPushButton::clicked, this, [this] {
        QString nome;
        if (DialogoApriFile("Cmb", CartellaDocumenti(), QStringLiteral("Inserisci le Combinazioni"), nome))
            Importa(nome);
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

int TFormImportaCombEditorFormazioni::Larghezza() const { return RadioBrivasto->isChecked() ? 8 : 10; }

// The dialog is closed whatever the outcome, before the message appears. On a failure the
// combinations read so far stay in the formation, and ImportaCombinazioniClick then shows them by
// reloading the grid.
bool TFormImportaCombEditorFormazioni::Importa(const QString& nome) {
    int k = 0;
    const bool ok = ImportaCombinazioniFormazione(nome, Larghezza(), formazione_, k);
    accept();
    if (!ok) {
        MostraMessaggio(QStringLiteral("Impossibile Caricare le Combinazioni"), mtErrore, mbOK);
        return false;
    }
    MostraMessaggio(QStringLiteral("Sono state inserite %1 Combinazioni").arg(k), mtInformazione, mbOK);
    return true;
}

TFormEsportaFormazioni::TFormEsportaFormazioni(const TGestoreFormazioni& gestore, QWidget* parent)
    : QDialog(parent), gestore_(gestore) {
    setObjectName("FormEsportaFormazioni");
    setWindowTitle(QStringLiteral("Esportazione Formazioni"));
    setModal(true);
    resize(360, 420);
    auto* l = new QVBoxLayout(this);
    Griglia = new QTableWidget(this);
    Griglia->setObjectName("Griglia");
    Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    Griglia->setSelectionMode(QAbstractItemView::MultiSelection);
    // ElencaFormazioni makes the name cells editable, which suits the editor; here typing is
    // turned off for the whole grid, as a changed name would not reach the formations.
    Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Griglia->verticalHeader()->hide();
    ElencaFormazioni(*Griglia, gestore);
    l->addWidget(Griglia);
    auto* b = new QHBoxLayout();
    b->addStretch(1);
    EsportaBtn = PulsanteInLayout(this, b, "EsportaBtn", QStringLiteral("Esporta"));
    ChiudiBtn = PulsanteInLayout(this, b, "ChiudiBtn", QStringLiteral("Chiudi"));
    l->addLayout(b);
    connect(EsportaBtn, &QPushButton::clicked, this, [this] { EsportaClick(); });
    connect(ChiudiBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// Copies the selected formations, in list order, into a temporary manager and lets that one write
// the file, so the edited list is not touched. The selection is checked before the name: an empty
// name gives the message when no row is selected, and otherwise just false.
bool TFormEsportaFormazioni::Esporta(const QString& nome) {
    TGestoreFormazioni t;
    for (int r = 0; r < Griglia->rowCount() && r < int(gestore_.Formazioni.size()); ++r)
        if (Griglia->selectionModel()->isRowSelected(r, {})) {
            t.Formazioni.push_back(std::make_unique<TFormazione>());
            t.Formazioni.back()->Copia(*gestore_.Formazioni[size_t(r)]);
        }
    if (t.Formazioni.empty()) {
        MostraMessaggio(QStringLiteral("E' necessario selezionare almento una formazione"), mtAttenzione, mbOK);
        return false;
    }
    return nome.isEmpty() ? false : t.Salva(nome);
}

// With no row selected, Esporta is called with an empty name just for its message, so no file name
// is asked for in vain. The window stays open after an export, ready for another selection.
void TFormEsportaFormazioni::EsportaClick() {
    bool selezione = false;
    for (int r = 0; r < Griglia->rowCount(); ++r) selezione = selezione || Griglia->selectionModel()->isRowSelected(r, {});
    if (!selezione) {
        Esporta(QString());
        return;
    }
    QString nome;
    // The save dialog asks before overwriting a file.
    if (DialogoSalvaFile("Frn", CartellaDocumenti(), QStringLiteral("Salva le formazioni"), nome)) Esporta(nome);
}
