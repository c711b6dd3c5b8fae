/*
 * Collects an operation and its file names, then runs it while keeping the window responsive. The
 * combo index is the operation code: OperazioneCambiata shapes the form by it and Esegui picks the
 * call by it. Esegui passes the window itself as the progress object, so the running operation
 * moves the gauge, reads Cancelled and pumps events through it. Because events arrive in the
 * middle of a run, inCorso_ bars a second run and the closing of the window until the first one
 * returns.
 */
#include "system/windows/TFrmOperazioni.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/NomiFile.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/ServiziFinestre.h"
#include "system/TOperazioneFileColonne.h"

namespace {
// The order is fixed by the operation codes: the index of the chosen entry is compared with them
// and passed on as it is.
const char* const voci[] = {"OR (somma)",    "AND (cmb. in comune)", "XOR (cmb. non in comune)", "Sottrazione",
                            "Copertura N-1", "Copertura N-2",        "Copertura N-3",            "Disordinatore"};

// Builds a widget with the parent as the last constructor argument, where Qt widgets expect it.
// Crea<QLabel>(ingresso, "LabelS1", "Primo file") becomes QLabel("Primo file", ingresso), named
// LabelS1.
template <typename T, typename... A>
T* Crea(QWidget* padre, const char* nome, A&&... a) {
    T* w = new T(std::forward<A>(a)..., padre);
    w->setObjectName(nome);
    return w;
}
}  // namespace

TFrmOperazioni::TFrmOperazioni(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmOperazioni");
    setWindowTitle("Operazioni su File di Combinazioni");
    setProperty("ContestoAiuto", ContestoAiuto);

    auto* etichettaOp = new QLabel("Operazione", this);
    ComboOP = Crea<QComboBox>(this, "ComboOP");
    for (const char* v : voci) ComboOP->addItem(QString::fromUtf8(v));

    auto* ingresso = new QGroupBox("Files di Input", this);
    LabelS1 = Crea<QLabel>(ingresso, "LabelS1", "Primo file");
    LabelS2 = Crea<QLabel>(ingresso, "LabelS2", "Secondo file");
    Source1 = Crea<QLineEdit>(ingresso, "Source1");
    Source2 = Crea<QLineEdit>(ingresso, "Source2");
    BtnCerca1 = Crea<QPushButton>(ingresso, "BtnCerca1", "Cerca..");
    BtnCerca2 = Crea<QPushButton>(ingresso, "BtnCerca2", "Cerca..");
    auto* gi = new QGridLayout(ingresso);
    gi->addWidget(LabelS1, 0, 0, 1, 2);
    gi->addWidget(Source1, 1, 0);
    gi->addWidget(BtnCerca1, 1, 1);
    gi->addWidget(LabelS2, 2, 0, 1, 2);
    gi->addWidget(Source2, 3, 0);
    gi->addWidget(BtnCerca2, 3, 1);

    auto* uscita = new QGroupBox("File di Output", this);
    Dest = Crea<QLineEdit>(uscita, "Dest", "FileOutput.cmb");
    BtnCercaDest = Crea<QPushButton>(uscita, "BtnCercaDest", "Cerca");
    auto* gu = new QHBoxLayout(uscita);
    gu->addWidget(Dest);
    gu->addWidget(BtnCercaDest);

    Gauge1 = Crea<QProgressBar>(this, "Gauge1");
    Gauge1->setRange(0, 100);
    BtnEsegui = Crea<QPushButton>(this, "BtnEsegui", "Esegui");
    BtnInterrompi = Crea<QPushButton>(this, "BtnInterrompi", "Interrompi");
    BtnChiudi = Crea<QPushButton>(this, "BtnChiudi", "Chiudi");
    BtnAiuto = Crea<QPushButton>(this, "BtnAiuto", "Aiuto");
    BtnInterrompi->setEnabled(false);

    auto* v = new QVBoxLayout(this);
    auto* op = new QHBoxLayout;
    op->addWidget(etichettaOp);
    op->addWidget(ComboOP, 1);
    v->addLayout(op);
    v->addWidget(ingresso);
    v->addWidget(uscita);
    v->addWidget(Gauge1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(BtnEsegui);
    pulsanti->addWidget(BtnInterrompi);
    pulsanti->addStretch();
    pulsanti->addWidget(BtnChiudi);
    pulsanti->addWidget(BtnAiuto);
    v->addLayout(pulsanti);

    // Connected after the combo is filled, so the jump of the index to the first entry is not
    // reported. The direct call to OperazioneCambiata further down sets the first labels instead.
    connect(ComboOP, &QComboBox::currentIndexChanged, this, [this] { OperazioneCambiata(); });
    connect(BtnCerca1, &QPushButton::clicked, this, [this] { Cerca(Source1, false); });
    connect(BtnCerca2, &QPushButton::clicked, this, [this] { Cerca(Source2, false); });
    connect(BtnCercaDest, &QPushButton::clicked, this, [this] { Cerca(Dest, true); });
    connect(BtnEsegui, &QPushButton::clicked, this, [this] { Esegui(); });
    // Only raises the flag; the run ends when the operation reads it through Annullato.
    connect(BtnInterrompi, &QPushButton::clicked, this, [this] { Cancelled = true; });
    connect(BtnChiudi, &QPushButton::clicked, this, [this] { reject(); });
    OperazioneCambiata();
    LargaPerIlTitolo(this);
}

void TFrmOperazioni::showEvent(QShowEvent* e) {
    Gauge1->setValue(0);
    OperazioneCambiata();
    QDialog::showEvent(e);
}

// Escape and the title bar's close button arrive here too, so disabling "Chiudi" would not be
// enough to keep the window open. When the call is ignored the dialog stays visible and Qt refuses
// the close.
void TFrmOperazioni::reject() {
    if (!inCorso_) QDialog::reject();
}

// The tests go up through the codes, so each branch relies on the ones before it: the coverage
// branch needs only an upper bound. The shuffle takes one file; the second field is hidden but
// keeps its text.
void TFrmOperazioni::OperazioneCambiata() {
    const int op = ComboOP->currentIndex();
    const bool due = op != ofDisordinatore;
    if (op <= ofXOR) {
        LabelS1->setText("Primo file");
        LabelS2->setText("Secondo file");
    } else if (op == ofSottrazione) {
        LabelS1->setText("Primo iniziale");
        LabelS2->setText("File da sottrarre");
    } else if (op <= ofCopertura3) {
        LabelS1->setText("File del ridotto");
        LabelS2->setText("File delle combinazioni da coprire");
    } else {
        LabelS1->setText("File da disordinare");
    }
    LabelS2->setVisible(due);
    Source2->setVisible(due);
    BtnCerca2->setVisible(due);
}

QString TFrmOperazioni::NomeCompleto(const QString& testo) {
    // Trimmed first, so that spaces typed around a name do not become part of it.
    return CompletaNomeFile(testo.trimmed(), CartellaCombinazioni(), "Cmb");
}

void TFrmOperazioni::Cerca(QLineEdit* box, bool salva) {
    QFileDialog d(this, salva ? "Salva sul File Colonnare" : "Seleziona il File Colonnare", CartellaDialogo(CartellaCombinazioni()),
                  "File Colonnare (*.Cmb)");
    d.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile accepts a name that does not exist yet, which an output needs; an input must already
    // exist.
    d.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setDefaultSuffix("Cmb");
    d.setOption(QFileDialog::DontConfirmOverwrite);  // the output is replaced without a question
    // Only the file name is taken from the box; the starting folder is the one given to the dialog
    // above.
    if (!box->text().trimmed().isEmpty()) d.selectFile(QFileInfo(box->text().trimmed()).fileName());
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
    RicordaCartellaDialogo(d.selectedFiles().constFirst());
    box->setText(d.selectedFiles().constFirst());
}

void TFrmOperazioni::Inizializza(int massimo) { Gauge1->setRange(0, massimo); }
void TFrmOperazioni::Aggiorna(int valore) { Gauge1->setValue(valore); }

// The first call of a run pumps at once, the later ones at most every IntervalloPompaMs. The clock
// restarts after the events are handled, so a slow handler does not shorten the pause that
// follows.
void TFrmOperazioni::ElaboraEventi() {
    if (ultimaPompa_.isValid() && ultimaPompa_.elapsed() < IntervalloPompaMs) return;
    QCoreApplication::processEvents();
    ultimaPompa_.restart();
}

void TFrmOperazioni::Esegui() {
    // Guards against a call delivered by the events pumped during a run.
    if (inCorso_) return;
    const int op = ComboOP->currentIndex();
    Cancelled = false;
    inCorso_ = true;
    BtnEsegui->setEnabled(false);
    BtnChiudi->setEnabled(false);
    // "Interrompi" stays off for the shuffle and is available for the other operations.
    BtnInterrompi->setEnabled(op != ofDisordinatore);
    // Makes the timer invalid, so the first pump does not wait for an interval left from the
    // previous run.
    ultimaPompa_.invalidate();
    const QString primo = NomeCompleto(Source1->text()), uscita = NomeCompleto(Dest->text());
    const TEsitoOperazioneFile esito =
        op == ofDisordinatore ? TOperazioneFileColonne::DisordinaFile(primo, uscita, this)
                              : TOperazioneFileColonne::EseguiSuFile(op, primo, NomeCompleto(Source2->text()), uscita, this);
    // The window returns to its idle state before the message appears. An empty message means
    // there is nothing to tell and no box is shown.
    inCorso_ = false;
    BtnEsegui->setEnabled(true);
    BtnChiudi->setEnabled(true);
    BtnInterrompi->setEnabled(false);
    if (!esito.Messaggio.isEmpty())
        MostraMessaggio(esito.Messaggio, esito.Stato == TEsitoOperazioneFile::Errore ? mtErrore : mtInformazione, mbOK);
}
