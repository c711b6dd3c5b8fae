/*
 * Lets the user choose which columns to examine and what to compare them with, runs the
 * computation and shows one result list at a time in a grid. Calcola collects the controls into a
 * TOpzioniGaranzie, hands it to the system's TGaranzie and then calls Aggiorna, which reads the
 * lists back from the system. The engine talks to the window through TAvanzamento, which moves the
 * gauge, pumps events and reports Cancelled. Changing the comparison or the error boxes clears the
 * results, so the grid does not show figures from the earlier choice.
 */
#include "system/windows/TFrmCalcGaranzie.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/NomiFile.h"
#include "core/TExcel.h"
#include "core/T_GestoreListaColonne.h"
#include "core/TmmPrinter.h"
#include "core/windows/AnteprimaStampa.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/Stampanti.h"
#include "core/windows/ServiziFinestre.h"
#include "system/StampaGaranzie.h"
#include "system/TGaranzie.h"
#include "system/TSistemaGaranzie.h"

namespace {
// Counts the title row too: row 0 holds the headings as ordinary cells, since the real header is
// hidden, which leaves at least 10 rows for data.
constexpr int RigheMinime = 11;

QString NomeCompleto(const QString& testo) {
    return CompletaNomeFile(testo.trimmed(), CartellaCombinazioni(), QStringLiteral("Cmb"));
}
}  // namespace

// The system is kept by reference and must outlive the dialog.
TFrmCalcGaranzie::TFrmCalcGaranzie(TSistemaGaranzie& sistema, QWidget* parent)
    : QDialog(parent), sistema_(sistema) {
    setObjectName(QStringLiteral("FrmCalcGaranzie"));
    setWindowTitle(QStringLiteral("Calcolo delle garanzie"));
    setProperty("ContestoAiuto", ContestoAiuto);

    auto* principale = new QHBoxLayout(this);
    auto* sinistra = new QVBoxLayout;
    principale->addLayout(sinistra);

    GruppoEsaminare = new QGroupBox(QStringLiteral("Combinazioni da Esaminare "), this);
    auto* ge = new QGridLayout(GruppoEsaminare);
    RadioEMem = new QRadioButton(QStringLiteral("Combinazioni in Memoria"), GruppoEsaminare);
    RadioEMem->setObjectName(QStringLiteral("RadioEMem"));
    RadioEFile = new QRadioButton(QStringLiteral("Combinazioni su File"), GruppoEsaminare);
    RadioEFile->setObjectName(QStringLiteral("RadioEFile"));
    EditE = new QLineEdit(GruppoEsaminare);
    EditE->setObjectName(QStringLiteral("EditE"));
    BtnE = new QPushButton(QStringLiteral("Cerca"), GruppoEsaminare);
    // Radio buttons exclude each other among siblings of one parent, so the two pairs stay
    // independent because each has its own group box.
    RadioEMem->setChecked(true);
    ge->addWidget(RadioEMem, 0, 0, 1, 2);
    ge->addWidget(RadioEFile, 1, 0, 1, 2);
    ge->addWidget(EditE, 2, 0);
    ge->addWidget(BtnE, 2, 1);
    sinistra->addWidget(GruppoEsaminare);

    GruppoConfronto = new QGroupBox(QStringLiteral("Combinazioni da Usare per il Confronto"), this);
    auto* gc = new QGridLayout(GruppoConfronto);
    RadioCPro = new QRadioButton(QStringLiteral("Combinazioni Generate dal Pronostico"), GruppoConfronto);
    RadioCPro->setObjectName(QStringLiteral("RadioCPro"));
    RadioCFile = new QRadioButton(QStringLiteral("Combinazioni su File Colonnare"), GruppoConfronto);
    RadioCFile->setObjectName(QStringLiteral("RadioCFile"));
    EditC = new QLineEdit(GruppoConfronto);
    EditC->setObjectName(QStringLiteral("EditC"));
    BtnC = new QPushButton(QStringLiteral("Cerca"), GruppoConfronto);
    RadioCPro->setChecked(true);
    gc->addWidget(RadioCPro, 0, 0, 1, 2);
    gc->addWidget(RadioCFile, 1, 0, 1, 2);
    gc->addWidget(EditC, 2, 0);
    gc->addWidget(BtnC, 2, 1);
    sinistra->addWidget(GruppoConfronto);

    GruppoErrori = new QGroupBox(QStringLiteral("Calcola le Possibilità con "), this);
    auto* gerr = new QVBoxLayout(GruppoErrori);
    Check0err = new QCheckBox(QStringLiteral("Nessun Errore sul Pronostico"), GruppoErrori);
    Check0err->setObjectName(QStringLiteral("Check0err"));
    Check1Err = new QCheckBox(QStringLiteral("Un Errore sul Pronostico"), GruppoErrori);
    Check1Err->setObjectName(QStringLiteral("Check1Err"));
    Check2Err = new QCheckBox(QStringLiteral("Due Errori sul Pronostico"), GruppoErrori);
    Check2Err->setObjectName(QStringLiteral("Check2Err"));
    Check3Err = new QCheckBox(QStringLiteral("Tre Errori sul Pronostico"), GruppoErrori);
    Check3Err->setObjectName(QStringLiteral("Check3Err"));
    Check0err->setChecked(true);
    for (QCheckBox* c : {Check0err, Check1Err, Check2Err, Check3Err}) gerr->addWidget(c);
    sinistra->addWidget(GruppoErrori);

    CheckApplicaCond = new QCheckBox(QStringLiteral("Applica le Condizioni"), this);
    CheckApplicaCond->setObjectName(QStringLiteral("CheckApplicaCond"));
    CheckRaggruppa = new QCheckBox(QStringLiteral("Raggruppa i dati"), this);
    CheckRaggruppa->setObjectName(QStringLiteral("CheckRaggruppa"));
    CheckRaggruppa->setChecked(true);
    sinistra->addWidget(CheckApplicaCond);
    sinistra->addWidget(CheckRaggruppa);

    GruppoSpeed = new QGroupBox(QStringLiteral("Errori sul Pron."), this);
    auto* gs = new QHBoxLayout(GruppoSpeed);
    // Tool buttons do not exclude each other by default; the group keeps a single level pressed.
    auto* gruppo = new QButtonGroup(this);
    gruppo->setExclusive(true);
    for (int i = 0; i < 4; ++i) {
        Speed[i] = new QToolButton(GruppoSpeed);
        Speed[i]->setObjectName(QStringLiteral("Speed%1").arg(i));
        Speed[i]->setText(QString::number(i));
        Speed[i]->setProperty("Tag", i);
        Speed[i]->setCheckable(true);
        gruppo->addButton(Speed[i], i);
        gs->addWidget(Speed[i]);
        // The list is chosen by numbers matched, not by errors: with columns of 6, button 2 shows
        // the list for 4. The index is captured by value, so each button keeps its own.
        connect(Speed[i], &QToolButton::clicked, this, [this, i] { Aggiorna(Lunghezza() - i); });
    }
    sinistra->addWidget(GruppoSpeed);

    Gauge1 = new QProgressBar(this);
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    LabelStato = new QLabel(this);
    sinistra->addWidget(Gauge1);
    sinistra->addWidget(LabelStato);

    auto* pulsanti = new QGridLayout;
    BtnCalcola = new QPushButton(QStringLiteral("Calcola"), this);
    BtnStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    BtnExcel = new QPushButton(QStringLiteral("&Excel"), this);
    BtnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    BtnInterrompi = new QPushButton(QStringLiteral("Interrompi"), this);
    BtnAiuto = new QPushButton(QStringLiteral("Aiuto"), this);
    pulsanti->addWidget(BtnCalcola, 0, 0);
    pulsanti->addWidget(BtnInterrompi, 0, 1);
    pulsanti->addWidget(BtnStampa, 1, 0);
    pulsanti->addWidget(BtnExcel, 1, 1);
    pulsanti->addWidget(BtnAiuto, 2, 0);
    pulsanti->addWidget(BtnChiudi, 2, 1);
    sinistra->addLayout(pulsanti);
    sinistra->addStretch();

    Grid = new QTableWidget(RigheMinime, 5, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setRowHeight(0, 18);
    // The widths at least; each widens to its texts after a computation.
    const int larghezze[] = {39, 59, 62, 55};
    // Only four widths are given; the fifth column takes the remaining space through the stretch
    // set below.
    for (int c = 0; c < 4; ++c) Grid->setColumnWidth(c, larghezze[c]);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setMinimumSize(340, 380);
    principale->addWidget(Grid, 1);

    connect(RadioEMem, &QRadioButton::clicked, this, &TFrmCalcGaranzie::ClickEsaminare);
    connect(RadioEFile, &QRadioButton::clicked, this, &TFrmCalcGaranzie::ClickEsaminare);
    // clicked is emitted by the user's clicks and not by setChecked, so ClickConfronto can correct
    // these same controls without calling itself again.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RadioCPro, RadioCFile, Check0err, Check1Err,
                                                                      Check2Err, Check3Err})
        connect(b, &QAbstractButton::clicked, this, &TFrmCalcGaranzie::ClickConfronto);
    connect(BtnE, &QPushButton::clicked, this, [this] { Cerca(EditE); });
    connect(BtnC, &QPushButton::clicked, this, [this] { Cerca(EditC); });
    connect(BtnCalcola, &QPushButton::clicked, this, &TFrmCalcGaranzie::Calcola);
    connect(BtnStampa, &QPushButton::clicked, this, &TFrmCalcGaranzie::Stampa);
    connect(BtnExcel, &QPushButton::clicked, this, [this] {
        TExcel excel;
        EsportaExcel(excel);
    });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    // While a computation runs this only raises the flag; Calcola closes the dialog once the
    // engine has returned. When idle it closes at once.
    connect(BtnInterrompi, &QPushButton::clicked, this, [this] {
        Cancelled = true;
        if (!inCorso_) reject();
    });
    AdattaFinestra(this);
    DeselezionaGriglia(Grid);
}

int TFrmCalcGaranzie::Lunghezza() const { return sistema_.LunghezzaColonne(); }

// Row 0 only. The table owns its items and deletes the ones replaced, so repeated calls do not
// leak.
void TFrmCalcGaranzie::Intestazione() {
    for (int c = 0; c < 5; ++c) Grid->setItem(0, c, new QTableWidgetItem(IntestazioneGaranzie(c, Lunghezza())));
}

// Each showing starts from empty results, and rewrites the headings because they depend on the
// system's column length. A source that is not available is disabled and its file alternative
// selected.
void TFrmCalcGaranzie::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Azzera();
    Cancelled = false;
    Intestazione();
    const bool memoria = !sistema_.ColonneSistema().Vuota();
    RadioEMem->setEnabled(memoria);
    if (!memoria) RadioEFile->setChecked(true);
    // A forecast shorter than a column cannot form one: with length 6, five numbers are not
    // enough.
    const bool pronostico = sistema_.PronosticoSistema().NumElementi >= Lunghezza();
    RadioCPro->setEnabled(pronostico);
    if (!pronostico) RadioCFile->setChecked(true);
    // Called by hand because the setChecked calls above do not emit clicked, and the file fields
    // must match the selected source.
    ClickEsaminare();
    ClickConfronto();
}

// Clears the lists held by the system as well as the screen, so an Aggiorna that follows finds
// nothing to show. The title row is left alone, as the loop starts from 1.
void TFrmCalcGaranzie::Azzera() {
    sistema_.GaranzieSistema().Azzera();
    Gauge1->setValue(0);
    LabelStato->clear();
    Grid->setRowCount(RigheMinime);
    for (int r = 1; r < RigheMinime; ++r)
        for (int c = 0; c < 5; ++c) Grid->setItem(r, c, new QTableWidgetItem);
    Grid->scrollToTop();
    DeselezionaGriglia(Grid);
}

void TFrmCalcGaranzie::ClickEsaminare() {
    const bool file = RadioEFile->isChecked();
    EditE->setEnabled(file);
    BtnE->setEnabled(file);
}

// Keeps the comparison options consistent, in this order: old results go first, then the file
// fields, the conditions box, the error boxes and finally the level buttons, which copy the error
// boxes and so must come after any correction to them.
void TFrmCalcGaranzie::ClickConfronto() {
    Azzera();
    const bool file = RadioCFile->isChecked();
    EditC->setEnabled(file);
    BtnC->setEnabled(file);
    GruppoErrori->setEnabled(!file);
    const bool conErrori = Check1Err->isChecked() || Check2Err->isChecked() || Check3Err->isChecked();
    // Conditions can be applied only with no errors allowed and on a system that is not
    // orthogonal; otherwise the box is unticked too, so an old choice does not linger.
    const bool condizioni = !conErrori && !sistema_.Ortogonale();
    CheckApplicaCond->setEnabled(condizioni);
    if (!condizioni) CheckApplicaCond->setChecked(false);
    // With a comparison file, or when the last box has just been unticked, the choice falls back
    // to "no errors" alone.
    if (file || !(Check0err->isChecked() || conErrori)) {
        Check0err->setChecked(true);
        for (QCheckBox* c : {Check1Err, Check2Err, Check3Err}) c->setChecked(false);
    }
    const QCheckBox* caselle[] = {Check0err, Check1Err, Check2Err, Check3Err};
    bool qualcuna = false;
    for (int i = 0; i < 4; ++i) {
        // Calcola relies on this enabled state to find the first level to show.
        Speed[i]->setEnabled(caselle[i]->isChecked());
        qualcuna |= caselle[i]->isChecked();
    }
    BtnCalcola->setEnabled(file || qualcuna);
}

// Shared by both file fields. Cancelling leaves the field as it was; a choice also records the
// folder for later dialogs.
void TFrmCalcGaranzie::Cerca(QLineEdit* edit) {
    QFileDialog d(this, QStringLiteral("Seleziona il File di Combinazioni"), CartellaDialogo(CartellaCombinazioni()),
                  QStringLiteral("File di Combinazioni (*.Cmb)"));
    d.setDefaultSuffix(QStringLiteral("Cmb"));
    d.setFileMode(QFileDialog::ExistingFile);
    d.selectFile(edit->text());
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
    RicordaCartellaDialogo(d.selectedFiles().constFirst());
    edit->setText(d.selectedFiles().constFirst());
}

// Runs one computation with the current controls and returns the engine's result. Both file names
// are filled in whatever the source, and the InMemoria and ConfrontoDaFile flags say which source
// is meant. The options hold a pointer to the system's columns and a test that captures the system
// by reference, so they must not outlive s.
bool TFrmCalcGaranzie::CalcolaGaranzie(TSistemaGaranzie& s) {
    TOpzioniGaranzie o;
    o.Lunghezza = s.LunghezzaColonne();
    o.InMemoria = RadioEMem->isChecked() && RadioEMem->isEnabled();
    o.ColonneSistema = &s.ColonneSistema();
    o.FileEsaminate = NomeCompleto(EditE->text());
    o.ConfrontoDaFile = RadioCFile->isChecked();
    o.FileConfronto = NomeCompleto(EditC->text());
    o.Pronostico = s.PronosticoSistema();
    // The position in the list is the number of errors, 0 to 3.
    o.Errori = {Check0err->isChecked(), Check1Err->isChecked(), Check2Err->isChecked(), Check3Err->isChecked()};
    if (CheckApplicaCond->isChecked() && CheckApplicaCond->isEnabled()) {
        // The conditions are prepared once, before the engine can call the test for a column. When
        // they are not applied, TestColonna stays empty.
        s.PreparaCondizionamenti();
        o.TestColonna = [&s](const T_Colonna& c) { return s.ColonnaAccettata(c); };
    }
    // Changes what "Interrompi" does: events are pumped during the call, and a reject() at that
    // point would close the window with the engine still working.
    inCorso_ = true;
    const bool ok = s.GaranzieSistema().CalcolaGaranzie(o, s.ColonneMatriceSistema(), &avanzamento_);
    inCorso_ = false;
    // Reached after success and failure alike.
    s.FineCalcolo();
    return ok;
}

// After a failure or a cancel the results are wiped again, so no partial lists remain. A cancel
// also closes the dialog, while another failure leaves it open for a new attempt. On success the
// first enabled level is shown: with only one and three errors ticked and columns of 6, that is
// button 1 and list 5.
void TFrmCalcGaranzie::Calcola() {
    Azzera();
    Cancelled = false;
    if (!CalcolaGaranzie(sistema_)) {
        Azzera();
        if (Cancelled) reject();
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (!Speed[i]->isEnabled()) continue;
        Speed[i]->setChecked(true);
        // Called directly, since setChecked does not trigger the button's clicked handler.
        Aggiorna(Lunghezza() - i);
        return;
    }
}

// Shows the list for k numbers matched. An out-of-range k is stopped before it reaches Lista, and
// an empty list leaves the grid and NumEstratti as they were.
void TFrmCalcGaranzie::Aggiorna(int k) {
    if (k < TGaranzie::MinEstratti || k > TGaranzie::MaxEstratti) return;
    const auto& lista = sistema_.GaranzieSistema().Lista(k);
    if (lista.empty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Remembered for Stampa, which derives the number of errors from it.
    NumEstratti = k;
    const auto righe = RigheGaranzie(lista, Lunghezza(), CheckRaggruppa->isChecked());
    // One row more than the data for the titles. Three rows of results give 11 in total, with 7
    // blank at the bottom; 14 give 15.
    const int totale = std::max<int>(RigheMinime, int(righe.size()) + 1);
    Grid->setRowCount(totale);
    for (int r = 1; r < totale; ++r) {
        const bool scritta = size_t(r - 1) < righe.size();
        for (int c = 0; c < 5; ++c)
            Grid->setItem(r, c, new QTableWidgetItem(scritta ? righe[size_t(r - 1)][size_t(c)] : QString()));
    }
    AdattaColonne(Grid);
    Grid->scrollToTop();
    QApplication::restoreOverrideCursor();
}

// Virtual, so a derived class can answer in place of the printer dialog.
bool TFrmCalcGaranzie::ConfermaStampante(QPrinter& stampante) {
    return ConfermaStampa(stampante, this);
}

bool TFrmCalcGaranzie::Stampa() {
    return StampaConConferma(
            QStringLiteral("Garanzie"),
            [this](TmmPrinter& st) {
                // Turns the list shown back into errors: columns of 6 with NumEstratti 4 give 2.
                // Zero means no list has been shown yet and also gives 0; the clamp keeps the
                // result within the four levels.
                const int ridotti = NumEstratti ? std::clamp(Lunghezza() - NumEstratti, 0, 3) : 0;
                StampaGaranzie(st, TGrigliaTabella(*Grid), ridotti);
            },
            [this] { return ConfermaStampante(StampanteSelezionata()); },
            QStringLiteral("Impossibile Stampare la Tabella"));
}

// Writes the grid, titles included, starting from the first row and column of a new sheet. Returns
// false only when the link raises EErroreExcel; a sheet that was written but not opened gets a
// notice and still counts as success.
bool TFrmCalcGaranzie::EsportaExcel(TExcel& excel) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool riuscita = true;
    try {
        excel.Connect();
        excel.Exec(QStringLiteral("[New(1)]"));
        // The window takes no input while the batch is being filled; it is enabled again below on
        // both paths.
        setEnabled(false);
        excel.StartBatch(1, 1);
        EsportaGrigliaInExcel(*Grid->model(), excel, 1, 1);
        excel.EndBatch();
        excel.Disconnect();  // the workbook is written and handed to the desktop
    } catch (const EErroreExcel&) {
        riuscita = false;
    }
    // Runs after success and after a caught error, so neither an open batch, a disabled window nor
    // the wait cursor is left behind. The messages come after it and appear with the normal
    // cursor.
    excel.DropBatch();
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (!riuscita) MostraMessaggio(QStringLiteral("Impossibile avviare Excel"), mtErrore, mbOK);
    else if (!excel.UltimoFileAperto()) AvvisaFoglioNonAperto(excel.UltimoFile());
    return riuscita;
}

// Replaces the 0 to 100 range with the engine's own scale. Azzera resets the value but not this
// range, and a maximum of 0 makes QProgressBar show a busy indicator.
void TFrmCalcGaranzie::TAvanzamento::Inizializza(int massimo) { f_.Gauge1->setRange(0, massimo); }
void TFrmCalcGaranzie::TAvanzamento::Aggiorna(int valore) { f_.Gauge1->setValue(valore); }
void TFrmCalcGaranzie::TAvanzamento::ImpostaStato(const QString& testo) { f_.LabelStato->setText(testo); }

// Pumps on the first call and then at most once per IntervalloPompaMs; an interval of 0 pumps on
// each call. This is where a click on "Interrompi" gets through during a computation, for
// Annullato to report afterwards.
void TFrmCalcGaranzie::TAvanzamento::ElaboraEventi() {
    if (ultimaPompa_.isValid() && ultimaPompa_.elapsed() < f_.IntervalloPompaMs) return;
    ultimaPompa_.restart();
    QApplication::processEvents();
}
