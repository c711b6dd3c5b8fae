/*
 * Sends the columns in memory to the betting terminal, either by leaving a document in the
 * spooler's folder or by calling the link library directly. Showing the window loads the
 * configured settings and adapts the global column length to the columns; done puts the length
 * back and stores the settings. A direct send blocks inside the library, which calls back for
 * progress, and that callback keeps the interface alive so that closing can cancel. Since the
 * window must not vanish under a running send, done then only records the request and the send
 * completes it. One flag, inTrasmissione_, governs both this and the enabled controls.
 */
#include "printing/windows/TFormOstrane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/ServiziWeb.h"
#include "core/TConfigurazione.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/TfrmSelSuperStar.h"
#include "platform/TLinkOstrane.h"
#include "printing/TOstraneDocument.h"

namespace {
// The progress callback is static and gets no context argument, so this pointer is how it reaches
// the window. It is set just before the library call and cleared just after.
TFormOstrane* inInvio = nullptr;  // the window whose direct send is running

// The parent is passed last, after the other constructor arguments, so this suits only widgets
// whose constructor ends with the parent. The parent then owns the widget.
template <typename T, typename... A>
T* Crea(QWidget* padre, const char* nome, A&&... a) {
    T* w = new T(std::forward<A>(a)..., padre);
    w->setObjectName(nome);
    return w;
}

// Schedine divides by this value, so a configured 0 is raised to 1. Without a configuration it is
// 5.
int ColonnePerSchedina() {
    return ConfigurazioneProgramma ? std::max(1, int(ConfigurazioneProgramma->TaraturaSchedine.ColPerSched)) : 5;
}
}  // namespace

QString MessaggioEsitoOstrane(int32_t codice) {
    switch (codice) {
        case 0: return QStringLiteral("Trasmissione effettuata con successo");
        case 7: return QStringLiteral("Problemi di collegamento. Controllare la porta di comunicazione.");
        case 8: return QStringLiteral("Il terminale contiene già un sistema");
        case 13: return QStringLiteral("Trasmissione interrotta");
        // Other codes are shown as they are: 9 gives the text ending in "Codice d'errore : 9".
        default: return QStringLiteral("Errore durante la trasmissione. Codice d'errore : %1").arg(codice);
    }
}

// Signals are connected after the controls get their first values, so no handler runs on a
// half-built window; the closing Abilita call then sets the enabled states once.
TFormOstrane::TFormOstrane(QWidget* parent) : QDialog(parent) {
    setObjectName("FormOstrane");
    setWindowTitle(QStringLiteral("Trasmissione Combinazioni al Terminale Sisal"));
    setProperty("ContestoAiuto", ContestoAiuto);

    auto* caratteristiche = new QGroupBox(QStringLiteral("Caratteristiche delle Combinazioni in Memoria"), this);
    NumComb = Crea<QLabel>(caratteristiche, "NumComb", "0");
    NumSest = Crea<QLabel>(caratteristiche, "NumSest", "0");
    Costo = Crea<QLabel>(caratteristiche, "Costo");
    auto* gc = new QGridLayout(caratteristiche);
    gc->addWidget(new QLabel(QStringLiteral("Numero di Combinazioni :"), caratteristiche), 0, 0);
    gc->addWidget(NumComb, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Numero di Sestine :"), caratteristiche), 1, 0);
    gc->addWidget(NumSest, 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("Costo Complessivo :"), caratteristiche), 2, 0);
    gc->addWidget(Costo, 2, 1);

    gruppoImpostazioni_ = new QGroupBox(QStringLiteral("Impostazioni di Trasmissione"), this);
    ComboPorta = Crea<QComboBox>(gruppoImpostazioni_, "ComboPorta");
    ComboPorta->addItems({QStringLiteral("COM 1"), QStringLiteral("COM 2"), QStringLiteral("COM 3")});
    RadioSpool = Crea<QRadioButton>(gruppoImpostazioni_, "RadioSpool", QStringLiteral("Utilizza lo Spooleer di Invio"));
    RadioInvio = Crea<QRadioButton>(gruppoImpostazioni_, "RadioInvio", QStringLiteral("Invia direttamente al terminale"));
    CheckRete = Crea<QCheckBox>(gruppoImpostazioni_, "CheckRete", QStringLiteral("Invio dei dati tramite rete locale"));
    EditPercorso = Crea<QLineEdit>(gruppoImpostazioni_, "EditPercorso");
    // The same capacity cuts the text in SalvaImpostazioni, so what can be typed is what gets
    // stored.
    EditPercorso->setMaxLength(TOstrane::CapacitaPercorso);
    Gauge = Crea<QProgressBar>(gruppoImpostazioni_, "Gauge");
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    Gauge->setVisible(false);
    auto* gi = new QGridLayout(gruppoImpostazioni_);
    gi->addWidget(new QLabel(QStringLiteral("Porta di Comunicazione"), gruppoImpostazioni_), 0, 0);
    gi->addWidget(ComboPorta, 0, 1);
    gi->addWidget(RadioSpool, 1, 0, 1, 2);
    gi->addWidget(RadioInvio, 2, 0, 1, 2);
    gi->addWidget(CheckRete, 3, 0, 1, 2);
    gi->addWidget(new QLabel(QStringLiteral("Percorso di rete della cartella Marlocor\\OstraneSpooler\\SpoolData"),
                             gruppoImpostazioni_),
                  4, 0, 1, 2);
    gi->addWidget(EditPercorso, 5, 0, 1, 2);
    gi->addWidget(Gauge, 6, 0, 1, 2);

    gruppoSchedine_ = new QGroupBox(QStringLiteral("Seleziona Schedine"), this);
    RadioTutte = Crea<QRadioButton>(gruppoSchedine_, "RadioTutte", QStringLiteral(" Tutte"));
    RadioDa = Crea<QRadioButton>(gruppoSchedine_, "RadioDa", QStringLiteral(" Da"));
    RadioTutte->setChecked(true);
    SpinMin = Crea<QSpinBox>(gruppoSchedine_, "SpinMin");
    SpinMax = Crea<QSpinBox>(gruppoSchedine_, "SpinMax");
    for (QSpinBox* s : {SpinMin, SpinMax}) {
        // A provisional range; showEvent lowers the maximum to the number of slips in memory.
        s->setRange(1, 100000);
        s->setValue(1);
    }
    auto* gs = new QHBoxLayout(gruppoSchedine_);
    gs->addWidget(RadioTutte);
    gs->addWidget(RadioDa);
    gs->addWidget(SpinMin);
    gs->addWidget(new QLabel(QStringLiteral("a"), gruppoSchedine_));
    gs->addWidget(SpinMax);

    CheckSuperStar = Crea<QCheckBox>(this, "CheckSuperStar", QStringLiteral("SuperStar"));
    btSelSuperStar = Crea<QPushButton>(this, "btSelSuperStar", QStringLiteral("..."));
    btSelSuperStar->setEnabled(false);
    BtnTrasmetti = Crea<QPushButton>(this, "BtnTrasmetti", QStringLiteral("Trasmetti"));
    BtnChiudi = Crea<QPushButton>(this, "BtnChiudi", QStringLiteral("Chiudi"));
    BtnAiuto = Crea<QPushButton>(this, "BtnAiuto", QStringLiteral("Aiuto"));

    PanelSp = Crea<QFrame>(this, "PanelSp");
    PanelSp->setFrameShape(QFrame::StyledPanel);
    auto* avviso = new QLabel(
        QStringLiteral("Attenzione ! Il programma di comunicazione con il terminale Ostrane non è installato su "
                       "questo computer. Prima di procedere alla trasmissione è necessario installare Marlocor "
                       "Ostrane Spooler. Il programma può essere scaricato all'indirizzo :"),
        PanelSp);
    avviso->setWordWrap(true);
    const QString indirizzo = ConfigurazioneProgramma ? ConfigurazioneProgramma->Ostrane.IndirizzoSpooler : QString();
    // The address is escaped because it is inserted twice into HTML, as the target and as the
    // visible text.
    auto* link = Crea<QLabel>(PanelSp, "LinkSpooler",
                              QStringLiteral("<a href=\"%1\">%1</a>").arg(indirizzo.toHtmlEscaped()));
    link->setTextFormat(Qt::RichText);
    connect(link, &QLabel::linkActivated, this, [](const QString& url) { ApriUrl(url); });
    auto* vp = new QVBoxLayout(PanelSp);
    vp->addWidget(avviso);
    vp->addWidget(link);
    // Tested once, at construction: a spooler installed while the window exists does not hide the
    // notice.
    PanelSp->setVisible(!SpoolerInstallato());

    auto* v = new QVBoxLayout(this);
    v->addWidget(caratteristiche);
    v->addWidget(gruppoImpostazioni_);
    v->addWidget(gruppoSchedine_);
    auto* ss = new QHBoxLayout;
    ss->addWidget(CheckSuperStar);
    ss->addWidget(btSelSuperStar);
    ss->addStretch();
    v->addLayout(ss);
    v->addWidget(PanelSp);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(BtnTrasmetti);
    pulsanti->addWidget(BtnChiudi);
    pulsanti->addWidget(BtnAiuto);
    v->addLayout(pulsanti);

    // The toggled signal also fires when code changes a button, so the settings loaded by
    // showEvent refresh the enabled states like a click.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(RadioSpool), static_cast<QAbstractButton*>(RadioInvio),
                               static_cast<QAbstractButton*>(CheckRete), static_cast<QAbstractButton*>(RadioTutte),
                               static_cast<QAbstractButton*>(RadioDa)})
        connect(b, &QAbstractButton::toggled, this, [this] { Abilita(); });
    // Only the lower bound moves. With 3 to 8, lowering the upper box to 2 makes it 2 to 2, and
    // raising the lower box to 9 brings it back to 8.
    auto limita = [this] {
        if (SpinMin->value() > SpinMax->value()) SpinMin->setValue(SpinMax->value());
    };
    connect(SpinMin, &QSpinBox::valueChanged, this, limita);
    connect(SpinMax, &QSpinBox::valueChanged, this, limita);
    connect(CheckSuperStar, &QCheckBox::clicked, this, [this] { CheckSuperStarClick(); });
    connect(btSelSuperStar, &QPushButton::clicked, this, [this] {
        // The choice is made on a copy, so cancelling leaves the current SuperStar numbers
        // untouched. The click handler then takes the use flag from the check box again and
        // refreshes caption and cost.
        TPronosticoSuperStar copia;
        copia.Copia(LocalSuperStar);
        if (!ScegliSuperStar(copia)) return;
        LocalSuperStar.Copia(copia);
        CheckSuperStarClick();
    });
    connect(BtnTrasmetti, &QPushButton::clicked, this, [this] { Trasmetti(); });
    connect(BtnChiudi, &QPushButton::clicked, this, [this] { reject(); });
    Abilita();
}

// Covers a window destroyed without passing through done. The flag keeps the restore paired with
// the save, and clearing the pointer makes a late progress call answer 0 instead of using a dead
// window.
TFormOstrane::~TFormOstrane() {
    if (inInvio == this) inInvio = nullptr;
    if (lunghezzaSalvata_) RipristinaLunghezzaColonne();
}

QString TFormOstrane::ChiediFileCombinazioni() {
    const QString nome = QFileDialog::getOpenFileName(this, QStringLiteral("Seleziona il File di Combinazioni"),
                                                      CartellaDialogo(CartellaCombinazioni()),
                                                      QStringLiteral("File di Combinazioni (*.Cmb *.cmb)"));
    RicordaCartellaDialogo(nome);
    return nome;
}

void TFormOstrane::MostraModale() { exec(); }

bool TFormOstrane::ScegliSuperStar(TPronosticoSuperStar& copia) {
    TfrmSelSuperStar d(this);
    d.LocalSuperStar.Copia(copia);
    d.exec();
    // The outcome is read from OkPressed, not from the result of exec.
    if (!d.OkPressed) return false;
    copia.Copia(d.LocalSuperStar);
    return true;
}

// Rounds up so that a partly filled slip counts: 11 columns at 5 per slip give 2 full slips plus
// 1, so 3. No columns give 0.
int TFormOstrane::Schedine() const {
    const int64_t n = Colonne.NumeroDiColonne();
    const int k = ColonnePerSchedina();
    return int(n / k + (n % k ? 1 : 0));
}

void TFormOstrane::showEvent(QShowEvent* e) {
    // The flag stops a second show event, with no done in between, from saving the length already
    // changed here. The length follows the first column in memory; with no columns it stays as it
    // was.
    if (!lunghezzaSalvata_) {
        SalvaLunghezzaColonne();
        lunghezzaSalvata_ = true;
        if (!Colonne.Vuota()) NumeriPerColonna = LunghezzaColonna(Colonne.First());
    }
    const int64_t n = Colonne.NumeroDiColonne();
    NumComb->setText(FormattaIntero(n));
    NumSest->setText(FormattaIntero(int64_t(n) * SestinePerColonna()));
    CheckSuperStar->setChecked(LocalSuperStar.UsaSuperStar);
    QString testo;
    LocalSuperStar.CheckCaption(testo);
    CheckSuperStar->setText(testo);
    // Called by hand because setChecked does not send the clicked signal; it also computes the
    // cost shown.
    CheckSuperStarClick();
    if (ConfigurazioneProgramma) {
        const TOstrane& o = ConfigurazioneProgramma->Ostrane;
        // Ports are stored from 1 and the list counts from 0: port 2 selects index 1. A stored 0
        // falls back to the first entry and a 9 to the last.
        ComboPorta->setCurrentIndex(std::clamp(int(o.Porta) - 1, 0, 2));
        (o.UsaSpooler ? RadioSpool : RadioInvio)->setChecked(true);
        CheckRete->setChecked(o.UsaRete);
        EditPercorso->setText(o.PercorsoDiRete);
    } else {
        ComboPorta->setCurrentIndex(1);
        RadioInvio->setChecked(true);
    }
    // At least 1, so the boxes keep a valid range when memory is empty. The upper box is set
    // before the lower one, because the limiting handler pulls the lower value down to the upper.
    const int schedine = std::max(1, Schedine());
    SpinMin->setMaximum(schedine);
    SpinMax->setMaximum(schedine);
    SpinMax->setValue(schedine);
    SpinMin->setValue(1);
    Abilita();
    QDialog::showEvent(e);
}

// Recomputes the enabled states from the current choices and inTrasmissione_, so it must be called
// after that flag changes. Disabling a group also blocks the controls inside it, whatever their
// own state. The close button is left out on purpose of the send lock, since closing is how a send
// is cancelled.
void TFormOstrane::Abilita() {
    const bool spool = RadioSpool->isChecked();
    gruppoImpostazioni_->setEnabled(!inTrasmissione_);
    gruppoSchedine_->setEnabled(!inTrasmissione_);
    CheckSuperStar->setEnabled(!inTrasmissione_);
    btSelSuperStar->setEnabled(!inTrasmissione_ && CheckSuperStar->isChecked());
    BtnTrasmetti->setEnabled(!inTrasmissione_);
    CheckRete->setEnabled(spool);
    EditPercorso->setEnabled(spool && CheckRete->isChecked());
    Gauge->setVisible(!spool);
    SpinMin->setEnabled(RadioDa->isChecked());
    SpinMax->setEnabled(RadioDa->isChecked());
}

// Makes the check box the source of the use flag, then refreshes the caption and the cost. With 10
// columns of 1 sestina each, a column cost of 1.0 and a factor of 1, the total is 10.
void TFormOstrane::CheckSuperStarClick() {
    const bool usa = CheckSuperStar->isChecked();
    btSelSuperStar->setEnabled(usa && !inTrasmissione_);
    LocalSuperStar.UsaSuperStar = usa;
    QString testo;
    LocalSuperStar.CheckCaption(testo);
    CheckSuperStar->setText(testo);
    const double costoColonna = ConfigurazioneProgramma ? ConfigurazioneProgramma->CostoColonna : 1.0;
    const double importo = double(SestinePerColonna()) * double(Colonne.NumeroDiColonne()) * costoColonna *
                           LocalSuperStar.FattoreCosto();
    Costo->setText(QStringLiteral("€ ") + FormattaImporto(importo));
}

void TFormOstrane::Trasmetti() {
    // The progress callback processes events during a send, so a second request could arrive while
    // the first is still running.
    if (inTrasmissione_) return;
    Cancelled = false;
    // At least two sestine are needed: a single column worth one sestina is refused, as is an
    // empty memory.
    if (int64_t(SestinePerColonna()) * Colonne.NumeroDiColonne() <= 1) {
        MostraMessaggio(QString::fromUtf8(MessaggioMenoDiDue), mtInformazione, mbOK);
        return;
    }
    if (RadioInvio->isChecked()) {
        TrasmissioneDiretta();
        return;
    }
    const bool rete = CheckRete->isChecked();
    // For all slips the spool document gets 0 and 0, whereas the direct send gets 1 and the slip
    // count.
    const int a = RadioTutte->isChecked() ? 0 : SpinMin->value();
    const int b = RadioTutte->isChecked() ? 0 : SpinMax->value();
    TOstraneDocument doc;
    doc.Riempi(Colonne, LocalSuperStar, nomeDelSistema_, ComboPorta->currentIndex() + 1, a, b, ColonnePerSchedina(),
               ConfigurazioneProgramma ? ConfigurazioneProgramma->DatiRicevitoria : T_DatiRicevitoria{});
    const QString percorso = rete ? EditPercorso->text().trimmed() : QString();
    // A network send with a blank path fails before anything is written. For a local send the path
    // is left empty on purpose, so the two cases must stay distinct.
    if ((rete && percorso.isEmpty()) || !doc.SalvaNelloSpool(NomeDocumentoSpool(doc.NomeFile), percorso)) {
        MostraMessaggio(QString::fromUtf8(MessaggioSpoolNonSalvato), mtErrore, mbOK);
        return;
    }
    // Set once the document is in the spool folder; whether the spooler then starts does not
    // change it.
    Inviato = true;
    if (!rete) {
        const QString comando = ComandoSpooler();
        const QFileInfo info(comando);
        // Only an absolute path to an existing executable file is started, since QProcess would
        // look a bare name up in the system path. A failure is just a warning: the document is
        // already spooled, so the closing message still follows.
        const bool avviato = info.isAbsolute() && info.isFile() && info.isExecutable() &&
                             QProcess::startDetached(comando, {}, info.path());
        if (!avviato) MostraMessaggio(QString::fromUtf8(MessaggioSpoolerMancante), mtAttenzione, mbOK);
    }
    MostraMessaggio(QString::fromUtf8(MessaggioInseritoNelloSpooler), mtInformazione, mbOK);
}

// Called by the link library during a send. The result 1 lets it go on; 0, given when the window
// is closing or no send is registered, asks it to stop.
uint8_t TFormOstrane::Progresso(uint32_t fatti, uint32_t totale) {
    TFormOstrane* f = inInvio;
    if (!f) return 0;
    if (totale > 0) {
        // For 3 parts out of 8 this is 37.5, rounded to 38. The bar only moves forward, and it is
        // repainted only when the value grows.
        const int v = int(std::lround(double(fatti) / double(totale) * 100.0));
        if (v > f->Gauge->value()) {
            f->Gauge->setValue(std::min(v, 100));
            f->Gauge->repaint();
        }
    }
    // Must come before Cancelled is read: a click on the close button is handled here, and the
    // answer below then stops the send at once.
    QCoreApplication::processEvents();
    return f->Cancelled ? 0 : 1;
}

// Blocks until the library returns. Each outcome, including a missing library or an unwritable
// text file, flows down to the common end that releases the library, unlocks the controls and
// honours a pending close.
void TFormOstrane::TrasmissioneDiretta() {
    inTrasmissione_ = true;
    Abilita();
    TLinkOstrane link;
    const QString libreria = ConfigurazioneProgramma ? ConfigurazioneProgramma->Ostrane.Libreria : QString();
    if (!link.Carica(libreria)) {
        MostraMessaggio(QString::fromUtf8(MessaggioLinkMancante), mtErrore, mbOK);
    } else if (TLinkOstrane::FunzioneInvio invio = link.Funzione()) {
        const QString testo = CartellaCombinazioni() + QStringLiteral("/Ostrane.txt");
        QFile::remove(testo);
        const int a = RadioTutte->isChecked() ? 1 : SpinMin->value();
        const int b = RadioTutte->isChecked() ? Schedine() : SpinMax->value();
        if (!Colonne.EsportaInOstrane(testo, QFileInfo(nomeDelSistema_).fileName(), a, b, LocalSuperStar)) {
            MostraMessaggio(QStringLiteral("Impossibile scrivere il file \"%1\"").arg(testo), mtErrore, mbOK);
        } else {
            Gauge->setValue(0);
            // Registered only around the call, because Progresso acts on whichever window is set
            // here.
            inInvio = this;
            const int32_t esito = link.Invia(invio, testo, &TFormOstrane::Progresso, ComboPorta->currentIndex() + 1);
            inInvio = nullptr;
            // Only code 0 marks the columns as sent; an interrupted or failed send leaves Inviato
            // as it was.
            if (esito == 0) {
                Inviato = true;
                Gauge->setValue(100);
            }
            MostraMessaggio(MessaggioEsitoOstrane(esito), esito == 0 ? mtInformazione : mtErrore, mbOK);
        }
    }
    link.Libera();
    inTrasmissione_ = false;
    Abilita();
    // A close asked for during the send is carried out here, with the result code kept by done.
    // inTrasmissione_ is already false, so this second call goes all the way through.
    if (chiudiDopo_) {
        chiudiDopo_ = false;
        done(esitoChiusura_);
    }
}

// The reverse of what showEvent loads, with the list index turned back into a port counted from 1.
// Without a configuration nothing is stored.
void TFormOstrane::SalvaImpostazioni() {
    if (!ConfigurazioneProgramma) return;
    TOstrane& o = ConfigurazioneProgramma->Ostrane;
    o.Porta = uint8_t(ComboPorta->currentIndex() + 1);
    o.UsaSpooler = RadioSpool->isChecked();
    o.UsaRete = CheckRete->isChecked();
    o.PercorsoDiRete = EditPercorso->text().left(TOstrane::CapacitaPercorso);
    ConfigurazioneProgramma->Salva();
}

void TFormOstrane::done(int r) {
    // Set before the test below, because the running send learns of the request through this flag.
    Cancelled = true;
    if (inTrasmissione_) {
        // The send ends at its next progress call; the window closes after it returns.
        chiudiDopo_ = true;
        esitoChiusura_ = r;
        return;
    }
    // Clearing the flag keeps the destructor from restoring a second time and lets the next
    // showing save the length afresh.
    if (lunghezzaSalvata_) {
        RipristinaLunghezzaColonne();
        lunghezzaSalvata_ = false;
    }
    // Tested before the base call, which hides the window. A window that was not shown has not
    // loaded the configured settings, so saving its controls would overwrite them.
    if (isVisible()) SalvaImpostazioni();
    QDialog::done(r);
}
