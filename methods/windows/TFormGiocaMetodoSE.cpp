/*
 * Lists the method files of a folder in a dialog and shows the plays of the selected one for a
 * chosen date, with printing of a summary or of betting slips. The folder scan and the row
 * selection both load into the same GiocaMetodo and MetodiInGioco, so these hold whichever file
 * was read last, and a row must be selected again after a scan before anything is computed. From
 * there Elabora fills the date list, the colpo and the plays grid, and the print commands
 * recompute the plays from the same controls. ChangeEnabled is off while code changes the
 * controls, which keeps their signals from starting Elabora.
 */
#include "methods/windows/TFormGiocaMetodoSE.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/windows/AnteprimaStampa.h"
#include "core/windows/Stampanti.h"
#include "printing/windows/EsecuzioneModale.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/NomiFile.h"
#include "core/TArchivio.h"
#include "core/TConfigurazione.h"
#include "core/TProgresso.h"
#include "core/TmmPrinter.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/TFormCommonProgress.h"
#include "methods/TGiocoMetodi.h"
#include "methods/TMetodo.h"
#include "printing/windows/TFormGeneraSchStampa.h"
#include "printing/windows/TFormStampaBollette.h"
#include "core/Colonne.h"

namespace {
// Creates a read-only cell by clearing the editable flag that a new QStandardItem has. The item
// has no parent until appendRow hands it to the model, which then owns it.
QStandardItem* Voce(const QString& t) {
    auto* it = new QStandardItem(t);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}
// Formats the date of the draw at zero-based index d. A missing archive, an index outside 0 to
// Count() - 1 or an invalid date gives an empty string, so callers need no check of their own.
QString Data(int d) {
    const TArchivio* a = ArchivioEstrazioni;
    if (!a || d < 0 || d >= a->Count() || !a->Estrazioni[size_t(d)].Data.isValid()) return {};
    return a->Estrazioni[size_t(d)].Data.toString(QStringLiteral("dd/MM/yyyy"));
}
int NumeroEstrazioni() { return ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0; }
}  // namespace

// Builds the controls and connects them, but loads no methods; that waits for the first showEvent.
// The single TMetodo created here is reused for every file read later.
TFormGiocaMetodoSE::TFormGiocaMetodoSE(QWidget* parent) : QDialog(parent), GiocaMetodo(std::make_unique<TMetodo>()) {
    setObjectName("FormGiocaMetodoSE");
    setWindowTitle(QStringLiteral("Gioca metodi"));
    setProperty("HelpContext", 61);
    auto* l = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout();
    SelCartellaBtn = new QPushButton(QStringLiteral("Sel. Cartella"), this);
    SelCartellaBtn->setObjectName("SelCartellaBtn");
    LabelCartella = new QLabel(this);
    LabelCartella->setObjectName("LabelCartella");
    CheckSottocartelle = new QCheckBox(QStringLiteral("Includi i metodi contenuti nelle sottocartelle"), this);
    CheckSottocartelle->setObjectName("CheckSottocartelle");
    alto->addWidget(SelCartellaBtn);
    alto->addWidget(LabelCartella, 1);
    alto->addWidget(CheckSottocartelle);
    l->addLayout(alto);
    auto* gm = new QGroupBox(QStringLiteral("Metodi contenuti nella cartella"), this);
    auto* lgm = new QVBoxLayout(gm);
    ModelloMetodi = new QStandardItemModel(0, 3, this);
    ModelloMetodi->setHorizontalHeaderLabels({QStringLiteral("Metodo"), QStringLiteral("Data di gioco"), QStringLiteral("Colpo")});
    GrigliaMetodi = new QTableView(gm);
    GrigliaMetodi->setObjectName("GrigliaMetodi");
    GrigliaMetodi->setModel(ModelloMetodi);
    GrigliaMetodi->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrigliaMetodi->setSelectionMode(QAbstractItemView::SingleSelection);
    GrigliaMetodi->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GrigliaMetodi->verticalHeader()->hide();
    lgm->addWidget(GrigliaMetodi);
    l->addWidget(gm, 1);
    GruppoMetodo = new QGroupBox(QStringLiteral("Metodo selezionato"), this);
    GruppoMetodo->setObjectName("GruppoMetodo");
    auto* lg = new QVBoxLayout(GruppoMetodo);
    auto* riga = new QHBoxLayout();
    SpinColpo = new QSpinBox(GruppoMetodo);
    SpinColpo->setObjectName("SpinColpo");
    // Stays fixed at 1 until Elabora(true) raises the maximum to the number of colpi of the loaded
    // method.
    SpinColpo->setRange(1, 1);
    ListaDate = new QComboBox(GruppoMetodo);
    ListaDate->setObjectName("ListaDate");
    StampaSchedineBtn = new QToolButton(GruppoMetodo);
    StampaSchedineBtn->setObjectName("StampaSchedineBtn");
    StampaSchedineBtn->setText(QStringLiteral("Stampa Schedine"));
    StampaProspettoBtn = new QToolButton(GruppoMetodo);
    StampaProspettoBtn->setObjectName("StampaProspettoBtn");
    StampaProspettoBtn->setText(QStringLiteral("Stampa Prospetto"));
    riga->addWidget(new QLabel(QString::fromUtf8("Colpo Nº"), GruppoMetodo));
    riga->addWidget(SpinColpo);
    riga->addWidget(new QLabel(QStringLiteral("Data "), GruppoMetodo));
    riga->addWidget(ListaDate);
    riga->addWidget(StampaSchedineBtn);
    riga->addWidget(StampaProspettoBtn);
    riga->addStretch();
    lg->addLayout(riga);
    ModelloGiocate = new QStandardItemModel(0, 6, this);
    // The column order is relied on by position: SelectMetodo hides columns 2, 3 and 4 by number,
    // and Elabora appends its cells in this sequence.
    ModelloGiocate->setHorizontalHeaderLabels({QStringLiteral("Giocata"), QStringLiteral("Numeri"), QStringLiteral("Garanzia"),
                                               QStringLiteral("Combinazioni"), QStringLiteral("Punteggio"),
                                               QStringLiteral("AnnullaPrima")});
    GrigliaGiocate = new QTableView(GruppoMetodo);
    GrigliaGiocate->setObjectName("GrigliaGiocate");
    GrigliaGiocate->setModel(ModelloGiocate);
    GrigliaGiocate->verticalHeader()->hide();
    lg->addWidget(GrigliaGiocate);
    l->addWidget(GruppoMetodo, 1);
    auto* basso = new QHBoxLayout();
    basso->addStretch();
    ChiudiBtn = new QPushButton(QStringLiteral("&Chiudi"), this);
    ChiudiBtn->setObjectName("ChiudiBtn");
    basso->addWidget(ChiudiBtn);
    l->addLayout(basso);
    resize(760, 600);

    connect(ChiudiBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(SelCartellaBtn, &QPushButton::clicked, this, &TFormGiocaMetodoSE::SelezionaCartella);
    // Before the first show a toggle only changes the box, because showEvent has yet to choose the
    // folder and will read the box itself.
    connect(CheckSottocartelle, &QCheckBox::toggled, this, [this] {
        if (mostrato_) CaricaDatiMetodi();
    });
    // The selection model belongs to the model set on the view, so this connection has to come
    // after setModel; setting another model later would leave it attached to the old one.
    connect(GrigliaMetodi->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { AggiornaMetodoSelezionato(); });
    connect(ListaDate, &QComboBox::currentIndexChanged, this, [this] {
        if (ChangeEnabled) Elabora(false);
    });
    connect(SpinColpo, &QSpinBox::valueChanged, this, [this] {
        if (ChangeEnabled) Elabora(false);
    });
    connect(StampaProspettoBtn, &QToolButton::clicked, this, &TFormGiocaMetodoSE::StampaProspetto);
    connect(StampaSchedineBtn, &QToolButton::clicked, this, &TFormGiocaMetodoSE::StampaSchedine);
}

TFormGiocaMetodoSE::~TFormGiocaMetodoSE() = default;

// Loads the folder on the first show only. Spontaneous events, which come from the window system,
// and later shows keep the list as it is.
void TFormGiocaMetodoSE::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (mostrato_ || e->spontaneous()) return;
    mostrato_ = true;
    const QString scelta = ConfigurazioneProgramma ? ConfigurazioneProgramma->CartellaRicercaMetodi : QString();
    // The saved folder is used only if it still exists. The empty test is needed as well, since
    // QDir of an empty string means the working directory, which would pass exists().
    CurrentCartella = !scelta.isEmpty() && QDir(scelta).exists() ? scelta : CartellaMetodi();
    CaricaDatiMetodi();
}

bool TFormGiocaMetodoSE::ChiediCartella(QString& cartella) {
    // The leading :: reaches the global function; without it the name would resolve to the member
    // SelezionaCartella, which takes no arguments.
    return ::SelezionaCartella(cartella, QStringLiteral("Selezionare la cartella contenente i metodi"), true);
}

bool TFormGiocaMetodoSE::ConfermaStampante(QPrinter& stampante) {
    return ConfermaStampa(stampante, this);
}

// Works on a copy of the folder, so cancelling the dialog leaves the list and the configuration
// untouched. The choice is stored even if the loading that follows is cancelled.
void TFormGiocaMetodoSE::SelezionaCartella() {
    QString c = CurrentCartella;
    if (!ChiediCartella(c)) return;
    CurrentCartella = c;
    CaricaDatiMetodi();
    if (ConfigurazioneProgramma) ConfigurazioneProgramma->CartellaRicercaMetodi = c;
}

// Reads the file into GiocaMetodo and refills MetodiInGioco, then fits the grid columns and the
// slip button to its TipoPronostico. False means either that the file could not be read, which
// also shows an error, or that it was read but has no date in play.
bool TFormGiocaMetodoSE::SelectMetodo(const QString& file) {
    bool letto = false;
    ::SelectMetodo(*GiocaMetodo, file, MetodiInGioco, letto);
    DateTrovate = int(MetodiInGioco.size());
    if (!letto) {
        MostraMessaggio(QString::fromLatin1(MessaggioCaricamentoMetodo) + QStringLiteral("\n") + file, mtErrore, mbOK);
        return false;
    }
    const int tipo = GiocaMetodo->TipoPronostico;
    // Type 0 shows Garanzia, Combinazioni and the slip button; type 2 shows Punteggio instead;
    // other types show none of them.
    GrigliaGiocate->setColumnHidden(2, tipo != 0);
    GrigliaGiocate->setColumnHidden(3, tipo != 0);
    GrigliaGiocate->setColumnHidden(4, tipo != 2);
    StampaSchedineBtn->setVisible(tipo == 0);
    return DateTrovate > 0;
}

// Rebuilds the list by loading the files one after the other, then selects the first. Returns
// false only when the user cancels the scan; the rows read up to then stay usable.
bool TFormGiocaMetodoSE::CaricaDatiMetodi() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ChangeEnabled = false;
    ElencoFileRicorsivo(CurrentCartella, QStringLiteral("mse"), CheckSottocartelle->isChecked(), NomiMetodi);
    LabelCartella->setText(CurrentCartella);
    ModelloMetodi->removeRows(0, ModelloMetodi->rowCount());
    // Forgets the shown row, otherwise AggiornaMetodoSelezionato would take row 0 of the new list
    // for the one already loaded and skip it.
    metodoMostrato_ = -1;
    std::unique_ptr<TFormCommonProgress> finestra;
    TProgresso* progresso = Progresso();
    // A progress object already supplied by Progresso() takes precedence; a window of its own is
    // opened only for two or more files and when the dialog is visible.
    if (!progresso && NomiMetodi.size() > 1 && isVisible()) {
        finestra = std::make_unique<TFormCommonProgress>(this);
        finestra->show();
        progresso = finestra.get();
    }
    if (progresso) progresso->Inizializza(int(NomiMetodi.size()));
    bool completo = true;
    const int n = NumeroEstrazioni();
    for (int i = 0; i < NomiMetodi.size(); ++i) {
        if (progresso) {
            progresso->Aggiorna(i);
            progresso->ImpostaStato(QFileInfo(NomiMetodi[i]).fileName());
            progresso->ElaboraEventi();
            if (progresso->Annullato()) {
                completo = false;
                // Cuts the names to the rows already added, as grid rows index directly into
                // NomiMetodi. Cancelling at i = 3 of 10 files keeps names 0 to 2, matching three
                // rows.
                NomiMetodi = NomiMetodi.mid(0, i);
                break;
            }
        }
        const bool inGioco = SelectMetodo(NomiMetodi[i]);
        const QString nd = QStringLiteral(" Non disp.");
        // The last entry of MetodiInGioco supplies both the date and the colpo, counted back from
        // the end of the archive: with 1000 draws, index 999 gives colpo 1 and index 997 gives
        // colpo 3.
        ModelloMetodi->appendRow({Voce(QFileInfo(NomiMetodi[i]).fileName()),
                                  Voce(inGioco ? QStringLiteral(" ") + Data(MetodiInGioco.back()) : nd),
                                  Voce(inGioco ? QStringLiteral(" %1").arg(n - MetodiInGioco.back()) : nd)});
    }
    // The progress window and the wait cursor go before the message below, which waits for the
    // user.
    finestra.reset();
    QApplication::restoreOverrideCursor();
    if (NomiMetodi.isEmpty()) {
        GruppoMetodo->hide();
        // An empty list after a cancel does not prove that the folder is empty, so the message is
        // limited to completed scans.
        if (completo) MostraMessaggio(QStringLiteral("La cartella selezionata non contiene metodi"), mtInformazione, mbOK);
    } else {
        GrigliaMetodi->selectRow(0);
        // Covers the case where selectRow does not change the current row and so sends no signal.
        // If the signal did run, metodoMostrato_ already equals 0 and this call returns at once.
        AggiornaMetodoSelezionato();
    }
    ChangeEnabled = true;
    return completo;
}

// Reloads the method of the current row and shows its panel only if it has dates in play. With no
// valid row, as when the grid is emptied, the panel is hidden.
void TFormGiocaMetodoSE::AggiornaMetodoSelezionato() {
    const int r = GrigliaMetodi->currentIndex().isValid() ? GrigliaMetodi->currentIndex().row() : -1;
    if (r < 0 || r >= NomiMetodi.size()) {
        GruppoMetodo->hide();
        return;
    }
    if (r == metodoMostrato_) return;
    metodoMostrato_ = r;
    // Saves the previous value instead of setting true at the end, because during CaricaDatiMetodi
    // the flag must stay off until that method finishes.
    const bool prima = ChangeEnabled;
    ChangeEnabled = false;
    const bool inGioco = SelectMetodo(NomiMetodi[r]);
    GruppoMetodo->setVisible(inGioco);
    if (inGioco) Elabora(true);
    ChangeEnabled = prima;
}

// Recomputes the plays grid for the selected date. MetodoCambiato also rebuilds the colpo limit
// and the date list, which is needed after another file is loaded; a change of date must pass
// false to keep the user's choice.
void TFormGiocaMetodoSE::Elabora(bool MetodoCambiato) {
    if (MetodiInGioco.empty()) return;
    const int r = std::max(0, metodoMostrato_);
    const QString relativo = r < NomiMetodi.size() ? QDir(CurrentCartella).relativeFilePath(NomiMetodi[r]) : QString();
    GruppoMetodo->setTitle(QStringLiteral("Metodo : \"") + relativo + QStringLiteral("\""));
    const bool prima = ChangeEnabled;
    ChangeEnabled = false;
    const int n = NumeroEstrazioni();
    if (MetodoCambiato) {
        // The lower bound of 1 keeps the maximum from falling below the minimum, which QSpinBox
        // would otherwise lower too.
        SpinColpo->setMaximum(std::max(1, GiocaMetodo->Gioco.NumeroDiColpi));
        ListaDate->clear();
        for (int d : MetodiInGioco) ListaDate->addItem(Data(d));
        // Starts from the last date, the same one that the methods grid shows for this file.
        ListaDate->setCurrentIndex(ListaDate->count() - 1);
    }
    // An empty selection gives index -1, which becomes 0. The upper bound is valid only because an
    // empty MetodiInGioco has already returned.
    const int i = std::clamp(ListaDate->currentIndex(), 0, int(MetodiInGioco.size()) - 1);
    const int d = MetodiInGioco[size_t(i)];
    // The spin box limits the result to its range, so the value is read back from it below: 1000
    // draws and index 997 give 3, but 2 if the method has only two colpi.
    SpinColpo->setValue(n - d);
    std::vector<TGiocataInGioco> giocate;
    GiocateAllaData(*GiocaMetodo, d, SpinColpo->value(), giocate);
    ModelloGiocate->removeRows(0, ModelloGiocate->rowCount());
    for (const TGiocataInGioco& g : giocate) {
        auto* ann = Voce(QString());
        // Setting a state makes the box appear, but without the user-checkable flag it cannot be
        // toggled.
        ann->setCheckState(g.AnnullaPrima ? Qt::Checked : Qt::Unchecked);
        ModelloGiocate->appendRow({Voce(QString::number(g.NumGiocata)), Voce(g.Numeri), Voce(g.Garanzia),
                                   Voce(QString::number(g.Combinazioni)), Voce(g.Punteggio), ann});
    }
    ChangeEnabled = prima;
}

// Recomputes the plays from the current date and colpo rather than reading them back from the
// grid. The first check protects both the clamp and the index into NomiMetodi.
void TFormGiocaMetodoSE::StampaProspetto() {
    if (MetodiInGioco.empty() || metodoMostrato_ < 0) return;
    const int i = std::clamp(ListaDate->currentIndex(), 0, int(MetodiInGioco.size()) - 1);
    std::vector<TGiocataInGioco> giocate;
    GiocateAllaData(*GiocaMetodo, MetodiInGioco[size_t(i)], SpinColpo->value(), giocate);
    const auto disegna = [&](TmmPrinter& st) {
        st.NumeraPagine = false;
        ComponiProspettoMetodo(*GiocaMetodo, NomiMetodi[metodoMostrato_], ListaDate->currentText(),
                               SpinColpo->value(), giocate, st);
    };
    StampaConConferma(QString(), disegna, [this] { return ConfermaStampante(StampanteSelezionata()); },
                      QStringLiteral("Impossibile stampare il prospetto"));
}

// The answer is StampaPressed, not the result of exec, so closing the dialog by other means counts
// as a refusal unless that flag was set.
bool TFormGiocaMetodoSE::ChiediStampaSchedine() {
    TFormGeneraSchStampa d(this);
    d.exec();
    return d.StampaPressed;
}

bool TFormGiocaMetodoSE::StampaGiocata(TFormStampaBollette& stampa) { return stampa.Stampa(false); }

// Prints the plays one at a time through a single TFormStampaBollette, refilled for each. Plays
// without a number list are skipped, and a false from StampaGiocata ends the run.
void TFormGiocaMetodoSE::StampaSchedine() {
    if (MetodiInGioco.empty() || metodoMostrato_ < 0) return;
    const int i = std::clamp(ListaDate->currentIndex(), 0, int(MetodiInGioco.size()) - 1);
    std::vector<TGiocataInGioco> giocate;
    GiocateAllaData(*GiocaMetodo, MetodiInGioco[size_t(i)], SpinColpo->value(), giocate);
    // The column length comes back however the printing ends.
    SalvaLunghezzaColonne();
    // Being declared before stampa, this guard is destroyed after it, so the length is restored
    // once the form is gone, including on the early return below.
    struct TRipristina {
        ~TRipristina() { RipristinaLunghezzaColonne(); }
    } ripristina;
    TFormStampaBollette stampa(this);
    stampa.Metodi = true;
    stampa.SchedineSingole = true;
    stampa.SchedaRidotti = false;
    if (!ChiediStampaSchedine()) return;
    for (const TGiocataInGioco& g : giocate) {
        if (g.ListaNumeri.empty()) continue;
        // Removes the column left by the previous play, so that each print starts with just the
        // one added below.
        stampa.Colonne.Clear();
        TCombinazione c;
        // Numbers are stored from position 1, as the count is incremented before use. Those
        // arriving once the count is 100 are dropped.
        for (int x : g.ListaNumeri)
            if (c.NumElementi < 100) c.Numeri[size_t(++c.NumElementi)] = int16_t(x);
        stampa.Comb[1] = c;
        stampa.Colonne.AggiungiColonna(T_Colonna{});
        stampa.NumeroDelSistema = g.NumGiocata;
        stampa.ImpostaTutto();
        if (!StampaGiocata(stampa)) break;
    }
}
