/*
 * Runs the generator of columns from a picchetto and delivers its result. Genera copies the
 * controls into the generator, which reports back through the TProgresso methods of this same
 * window; MostraConteggi then fills the grid and Destinazione moves the columns to the system or
 * to a file. ElaboraEventi keeps the window alive during a run, so user actions can arrive in the
 * middle of Genera, and inCorso_ and Cancelled are there to handle them.
 */
#include "system/windows/TFormGeneraDaPicchetto.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/NomiFile.h"
#include "core/Numerici.h"
#include "core/TGestorePicchetti.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TSelColGrid.h"
#include "system/TSistemaPicchetto.h"

namespace {
// Passes the parent as the last constructor argument, after the widget's own arguments, as Qt
// widgets expect. The object name equals the member's name.
template <typename T, typename... A>
T* Crea(QWidget* padre, const char* nome, A&&... a) {
    T* w = new T(std::forward<A>(a)..., padre);
    w->setObjectName(nome);
    return w;
}
void Avvisa(const QString& t) { MostraMessaggio(t, mtPersonalizzato, mbOK); }
}  // namespace

namespace {
QString TestoGenerate(int64_t n) { return QStringLiteral("Combinazioni generate : ") + FormattaIntero(n); }

// The headings and the figures beneath them whole, every column in view.
void AdattaGriglia(TSelColGrid* g) {
    // Room for the vertical scroll bar is added so that it does not cover the last column. With
    // columns of 220 and a bar of 17 the minimum is 237; with columns of 150 it stays at 200.
    g->setMinimumWidth(std::max(200, AdattaColonne(g) + g->verticalScrollBar()->sizeHint().width()));
}
}  // namespace

TFormGeneraDaPicchetto::TFormGeneraDaPicchetto(TSistemaPicchetto& sistema, QWidget* parent)
    : QDialog(parent), sistema_(sistema), generatore_(std::make_unique<TGeneraDaPicchetto>()) {
    setObjectName("FormGeneraDaPicchetto");
    setWindowTitle("Generazione Combinazioni da Picchetto");
    setProperty("ContestoAiuto", ContestoAiuto);

    SpinNumCol = Crea<QSpinBox>(this, "SpinNumCol");
    SpinNumCol->setRange(10, 99999999);
    SpinNumCol->setValue(50);
    SpinPicch = Crea<QSpinBox>(this, "SpinPicch");
    // Just a starting range; showEvent widens it to the number of picchetti in the system.
    SpinPicch->setRange(1, 1);

    auto* tecnica = new QGroupBox("Tecnica di Generazione", this);
    // Technique and destination buttons have different parents, so Qt keeps each pair exclusive on
    // its own and a choice in one does not clear the other.
    RadioPicch = Crea<QRadioButton>(tecnica, "RadioPicch", "Deterministica da Picchetto");
    RadioCasPich = Crea<QRadioButton>(tecnica, "RadioCasPich", "Casuale con Picchetto");
    RadioPicch->setChecked(true);
    auto* gt = new QGridLayout(tecnica);
    gt->addWidget(RadioPicch, 0, 0);
    gt->addWidget(new QLabel("(Stesse combinazioni ad ogni generazione)", tecnica), 1, 0);
    gt->addWidget(RadioCasPich, 2, 0);
    gt->addWidget(new QLabel("(Combinazioni diverse ad ogni generazione)", tecnica), 3, 0);
    CheckCond = Crea<QCheckBox>(this, "CheckCond", "Applica i condizionamenti");

    auto* dest = new QGroupBox("Destinazione delle Combinazioni", this);
    RadioMem = Crea<QRadioButton>(dest, "RadioMem", "Memoria");
    RadioFile = Crea<QRadioButton>(dest, "RadioFile", "File");
    RadioMem->setChecked(true);
    EditDest = Crea<QLineEdit>(dest, "EditDest", "Picchetto.Cmb");
    BtnCerca = Crea<QPushButton>(dest, "BtnCerca", "Cerca..");
    auto* gd = new QGridLayout(dest);
    gd->addWidget(RadioMem, 0, 0);
    gd->addWidget(RadioFile, 1, 0);
    gd->addWidget(EditDest, 1, 1);
    gd->addWidget(BtnCerca, 1, 2);

    Grid = Crea<TSelColGrid>(this, "Grid");
    Grid->SetColCount(3);
    // One heading row plus 90 numbers, so row n belongs to number n.
    Grid->SetRowCount(91);
    Grid->FixedRows = 1;
    Grid->FixedCols = 1;
    Grid->FixedColor = QColor(0, 255, 255);  // aqua
    Grid->SetCells(0, 0, "Num.");
    Grid->SetCells(1, 0, "Val.");
    Grid->SetCells(2, 0, "Cmb.");
    Grid->Allineamenti[0] = Grid->Allineamenti[1] = Grid->Allineamenti[2] = 2;
    AdattaGriglia(Grid);

    BtnGenera = Crea<QPushButton>(this, "BtnGenera", "Genera");
    BtnInterrompi = Crea<QPushButton>(this, "BtnInterrompi", "Interrompi");
    BtnChiudi = Crea<QPushButton>(this, "BtnChiudi", "Chiudi");
    BtnAiuto = Crea<QPushButton>(this, "BtnAiuto", "Aiuto");
    BtnInterrompi->setEnabled(false);
    BarraGenerazione = Crea<QProgressBar>(this, "BarraGenerazione");
    // A range of 0 to 0 would make Qt show a busy bar, hence the maximum of 1 while idle.
    BarraGenerazione->setRange(0, 1);
    BarraGenerazione->setValue(0);
    LabelGenerate = Crea<QLabel>(this, "LabelGenerate");

    auto* sinistra = new QVBoxLayout;
    auto* g1 = new QGridLayout;
    g1->addWidget(new QLabel("Combinazioni da Generare", this), 0, 0);
    g1->addWidget(SpinNumCol, 0, 1);
    g1->addWidget(new QLabel("Utilizza il picchetto Nº", this), 1, 0);
    g1->addWidget(SpinPicch, 1, 1);
    sinistra->addLayout(g1);
    sinistra->addWidget(tecnica);
    sinistra->addWidget(CheckCond);
    sinistra->addWidget(dest);
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {BtnGenera, BtnInterrompi, BtnChiudi, BtnAiuto}) pulsanti->addWidget(b);
    sinistra->addLayout(pulsanti);
    sinistra->addWidget(BarraGenerazione);
    sinistra->addWidget(LabelGenerate);
    auto* destra = new QVBoxLayout;
    destra->addWidget(new QLabel("Combinazioni Ottenute", this));
    destra->addWidget(Grid, 1);
    auto* h = new QHBoxLayout(this);
    h->addLayout(sinistra);
    h->addLayout(destra);

    const auto abilita = [this] {
        EditDest->setEnabled(RadioFile->isChecked());
        BtnCerca->setEnabled(RadioFile->isChecked());
    };
    // Watching RadioFile is enough: choosing RadioMem switches it off and raises the same signal.
    connect(RadioFile, &QRadioButton::toggled, this, abilita);
    abilita();
    connect(SpinPicch, &QSpinBox::valueChanged, this, [this] { PicchettoScelto(); });
    connect(BtnGenera, &QPushButton::clicked, this, [this] { Genera(); });
    // Only raises the flag. The generator learns of it through Annullato, and Genera finishes in
    // the usual way.
    connect(BtnInterrompi, &QPushButton::clicked, this, [this] { Cancelled = true; });
    // reject is virtual, so this reaches the override below and its check for a run in progress.
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnCerca, &QPushButton::clicked, this, [this] {
        QString nome = QFileInfo(EditDest->text()).fileName();
        // nome goes in as the suggestion and comes back as the chosen file; a cancelled dialog
        // leaves the field as it was.
        if (DialogoSalvaFile("Cmb", CartellaCombinazioni(), "Salva sul File Colonnare", nome)) EditDest->setText(nome);
    });

    sistema_.PreparaCondizionamenti();
    // The generator keeps a plain pointer to the window. It is owned by the window, so it does not
    // outlive it.
    generatore_->Progresso = this;
    PicchettoScelto();
}

TFormGeneraDaPicchetto::~TFormGeneraDaPicchetto() = default;

void TFormGeneraDaPicchetto::showEvent(QShowEvent* e) {
    // The number of picchetti may have changed since the last showing. The maximum never falls
    // below 1, even with none.
    SpinPicch->setMaximum(std::max(1, sistema_.PicchettiSistema().Conteggio()));
    // Called directly because the spin box signals nothing when its value stays the same, although
    // the weights behind it may differ.
    PicchettoScelto();
    QDialog::showEvent(e);
}

// During a run the request to close becomes a cancellation: Genera is still on the stack and goes
// on using the window. The user has to close again once it has ended.
void TFormGeneraDaPicchetto::reject() {
    if (inCorso_) {
        Cancelled = true;
        return;
    }
    QDialog::reject();
}

void TFormGeneraDaPicchetto::Inizializza(int massimo) {
    BarraGenerazione->setRange(0, std::max(1, massimo));
    Aggiorna(0);
}

void TFormGeneraDaPicchetto::Aggiorna(int valore) {
    // QProgressBar ignores a value above its maximum, so the value is capped to let the bar reach
    // its end.
    BarraGenerazione->setValue(std::min(valore, BarraGenerazione->maximum()));
    LabelGenerate->setText(TestoGenerate(generatore_->ColonneGenerate()));
}

// Lets events through at most once per interval, since the generator may call far more often than
// the screen needs. The first call always passes, as the timer is not yet valid. With 40 ms and
// quick handling, calls at 0, 10 and 45 ms process events at 0 and 45. The timer restarts after
// the events, so the time they take does not count.
void TFormGeneraDaPicchetto::ElaboraEventi() {
    if (ultimaPompa_.isValid() && ultimaPompa_.elapsed() < IntervalloPompaMs) return;
    QCoreApplication::processEvents();
    ultimaPompa_.restart();
}

// Shows the weights of the chosen picchetto and empties the "Cmb." column, whose counts belong to
// an earlier run.
void TFormGeneraDaPicchetto::PicchettoScelto() {
    const TGestorePicchetti& gp = sistema_.PicchettiSistema();
    const int quanti = gp.Conteggio();
    // Setting the value raises valueChanged and enters this method again; the inner call finds a
    // valid value, so it goes no deeper. With 2 picchetti, a value of 4 becomes 2.
    if (SpinPicch->value() > quanti && quanti > 0) SpinPicch->setValue(quanti);
    // The spin box counts from 1, the manager from 0. Without a picchetto the weight cells are
    // left empty.
    const TPicchetto* p = gp.Picchetto(SpinPicch->value() - 1);
    for (int n = 1; n <= 90; ++n) {
        Grid->SetCells(0, n, QString::number(n));
        Grid->SetCells(1, n, p ? QString::number(p->Valori[n]) : QString());
        Grid->SetCells(2, n, QString());
    }
    AdattaGriglia(Grid);
}

QString TFormGeneraDaPicchetto::NomeDestinazione() const {
    return CompletaNomeFile(EditDest->text().trimmed(), CartellaCombinazioni(), "Cmb");
}

// The generator keeps its frequencies as floating point, so they are rounded to whole counts of
// columns for display.
void TFormGeneraDaPicchetto::MostraConteggi() {
    for (int n = 1; n <= 90; ++n)
        Grid->SetCells(2, n, QString::number(std::llround(generatore_->Frequenze[size_t(n)][1])));
    AdattaGriglia(Grid);
}

void TFormGeneraDaPicchetto::Genera() {
    // Events are processed during a run, so a second call could arrive before the first has
    // returned.
    if (inCorso_) return;
    inCorso_ = true;
    Cancelled = false;
    BtnGenera->setEnabled(false);
    BtnInterrompi->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TGeneraDaPicchetto& g = *generatore_;
    g.NumeroColonne = SpinNumCol->value();
    g.Deterministica = RadioPicch->isChecked();
    // Cleared on each run, because the generator is reused and would otherwise keep the filter of
    // a run made with the box checked.
    g.Condizioni = nullptr;
    if (CheckCond->isChecked()) g.Condizioni = [this](const T_Colonna& c) { return sistema_.ColonnaAccettata(c); };
    const auto esito = g.Esegui(sistema_.PicchettiSistema(), SpinPicch->value() - 1);
    // Cursor, buttons and inCorso_ are put back before any message or early return, so the window
    // is usable whatever the outcome.
    QApplication::restoreOverrideCursor();
    BtnGenera->setEnabled(true);
    BtnInterrompi->setEnabled(false);
    inCorso_ = false;
    // A refused run leaves the grid as it was and shows no message from here.
    if (esito == TGeneraDaPicchetto::TEsito::Rifiutata) return;
    MostraConteggi();
    // A cancelled run changes neither the system nor any file.
    if (esito != TGeneraDaPicchetto::TEsito::Annullata) {
        Destinazione();
        return;
    }
    // The message compares the columns obtained with those asked for, such as 12 out of 50.
    const QString fatte = FormattaIntero(g.Cbuone.NumeroDiColonne()), chieste = FormattaIntero(g.NumeroColonne);
    Avvisa(RadioFile->isChecked() ? QString::fromUtf8(MessaggioGenerazioneInterrottaFile).arg(fatte, chieste)
                                  : QString::fromUtf8(MessaggioGenerazioneInterrotta).arg(fatte, chieste));
}

// The generator's list is emptied only after the columns have reached their destination; a failed
// save or copy leaves them in the generator.
void TFormGeneraDaPicchetto::Destinazione() {
    T_GestoreListaColonne& cbuone = generatore_->Cbuone;
    if (RadioFile->isChecked()) {
        const QString nome = NomeDestinazione();
        if (nome.isEmpty() || !cbuone.SalvaSuFile(nome)) {
            Avvisa("Impossibile salvare il file di combinazioni");
            return;
        }
        cbuone.Clear();
        Avvisa("Generazione completata. Le combinazioni sono state salvate nel file " + QFileInfo(nome).fileName());
        return;
    }
    // With no columns to deliver, those already in the system stay and no message appears. The
    // check applies to memory only; the file branch above hands even an empty list to SalvaSuFile.
    if (cbuone.Vuota()) return;
    T_GestoreListaColonne& colonne = sistema_.ColonneSistema();
    if (!colonne.Copia(cbuone)) return;  // out of memory: told by the list
    cbuone.Clear();
    // The system's columns have just been replaced, so the main window's status line and commands
    // are brought up to date before the message appears.
    FinestraPrincipale().AggiornaStatusLine();
    FinestraPrincipale().AggiornaAbilitazioni();
    Avvisa("Generazione completata. Le combinazioni sono state inserite in memoria.");
}
