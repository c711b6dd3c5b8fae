/*
 * Builds the splash and, one second after it is shown, creates the main window and the windows
 * shared with the rest of the program. Control runs from showEvent through ButtonCClick and the
 * timer to AvviaProgramma, and avvii_ keeps that path from being taken twice. Other code sees the
 * created windows as plain pointers, so LiberaFinestre withdraws those pointers before it destroys
 * the windows. The same teardown serves a failed start and the destructor.
 */
#include "ui/TFormIntro.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <exception>

#include "core/CartelleComuni.h"
#include "core/CartelleDati.h"
#include "core/FunzioniSistema.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/ProgressoAnalisi.h"
#include "core/windows/TFrmAnalProgress.h"
#include "system/GestoriGlobali.h"
#include "system/TInstradamentoSviluppo.h"
#include "system/T_Sistema.h"
#include "system/windows/TFormRicalcoloAutomatico.h"
#include "system/windows/TFormSviluppo.h"
#include "system/windows/TFrmCalcolo.h"
#include "ui/ImmaginiProgramma.h"
#include "ui/TFormDownload.h"
#include "ui/TFormPrincipale.h"
#include "ui/TFrmQuadro.h"

TFormIntro::TFormIntro(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
    setObjectName("FormIntro");
    // Needed before the main window is built: its constructor makes the statistics and their
    // window when SistemaCorrente is set.
    if (!SistemaCorrente) CreaSistemaCorrente();

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(3);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(255, 212, 58));
    Panel1->setPalette(pal);

    ImageIntro = new QLabel(Panel1);
    ImageIntro->setObjectName("ImageIntro");
    ImageIntro->setGeometry(6, 6, 500, 310);
    QImage intro;
    const QString fileIntro = CartellaImmaginiProgramma() + "/intro.bmp";
    if (!QFileInfo::exists(fileIntro)) intro = DisegnaIntro();
    else CaricaImmagine(fileIntro, intro);  // an unreadable picture leaves the splash without one
    if (!intro.isNull()) ImageIntro->setPixmap(QPixmap::fromImage(intro));

    // Created after ImageIntro under the same parent, so it stacks above the picture.
    LabelVer = new QLabel(Panel1);
    LabelVer->setObjectName("LabelVer");
    LabelVer->setAttribute(Qt::WA_TranslucentBackground);
    QFont f("Liberation Serif");
    f.setBold(true);
    f.setPixelSize(16);
    LabelVer->setFont(f);
    QPalette pv = LabelVer->palette();
    pv.setColor(QPalette::WindowText, Qt::white);
    LabelVer->setPalette(pv);
    LabelVer->setText("Versione " + VersioneProgramma() + " Professional per Linux");
    LabelVer->setGeometry(20, 216, 480, 24);

    ButtonC = new QPushButton(QStringLiteral("Continua"), Panel1);
    ButtonC->setObjectName("ButtonC");
    ButtonC->setGeometry(330, 280, 80, 26);
    BtnUscita = new QPushButton(QStringLiteral("Uscita"), Panel1);
    BtnUscita->setObjectName("BtnUscita");
    BtnUscita->setGeometry(420, 280, 80, 26);
    connect(ButtonC, &QPushButton::clicked, this, [this] { ButtonCClick(); });
    connect(BtnUscita, &QPushButton::clicked, this, [this] { BtnUscitaClick(); });

    Timer1.setInterval(1000);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    setFixedSize(514, 324);
    Panel1->setGeometry(rect());
    if (QScreen* schermo = QApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

TFormIntro::~TFormIntro() { LiberaFinestre(); }

// Withdraws the published pointers first, then destroys. quadro_ is a Qt child of the main window:
// if the parent went first, Qt would delete the child and the unique_ptr would delete it again.
// Null members are skipped, so a half-finished start can be undone too.
void TFormIntro::LiberaFinestre() {
    // Cleared just when the registration still points to this window, so one registered later by
    // other code is left alone.
    if (analProgress_ && ProgressoAnalisi() == analProgress_.get()) ImpostaProgressoAnalisi(nullptr);
    if (sviluppo_ || calcolo_ || ricalcolo_) TInstradamentoSviluppo::ImpostaFinestre(nullptr, nullptr, nullptr);
    if (principale_) {
        principale_->FormSviluppo = nullptr;
        principale_->FrmCalcolo = nullptr;
        principale_->FormRicalcolo = nullptr;
    }
    // The shared windows first: the main window is their parent.
    quadro_.reset();  // unregisters itself
    analProgress_.reset();
    calcolo_.reset();
    sviluppo_.reset();
    ricalcolo_.reset();
    principale_.reset();
}

void TFormIntro::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    ButtonCClick();
}

// Runs at each show; the test keeps a later show from arming the timer again once a start has been
// made.
void TFormIntro::ButtonCClick() {
    ButtonC->hide();
    BtnUscita->hide();
    if (avvii_ == 0 && !principale_) Timer1.start();
}

void TFormIntro::BtnUscitaClick() { QApplication::quit(); }

void TFormIntro::Timer1Timer() {
    Timer1.stop();
    if (avvii_ > 0) return;  // one start only
    AvviaProgramma();
}

std::unique_ptr<TFormPrincipale> TFormIntro::CreaFinestraPrincipale() { return std::make_unique<TFormPrincipale>(); }

void TFormIntro::CreaFinestreCondivise() {
    // The progress windows are windows of their own, owned here: a development
    // disables the main window, and its children would go disabled with it,
    // leaving "OK" and "Annulla" of the running development dead.
    QWidget* padre = nullptr;
    ricalcolo_ = std::make_unique<TFormRicalcoloAutomatico>(padre);
    // When the callback runs, automatic recount is switched off in whichever system is current at
    // that moment, not the one present now.
    ricalcolo_->AllaChiusura = [] {
        if (!SistemaCorrente) return;
        SistemaCorrente->Elaborazione.UsaRicalcolo = false;
        SistemaCorrente->Modificato = true;
    };
    sviluppo_ = std::make_unique<TFormSviluppo>(padre);
    sviluppo_->Principale = principale_.get();
    calcolo_ = std::make_unique<TFrmCalcolo>(padre);
    TInstradamentoSviluppo::ImpostaFinestre(sviluppo_.get(), calcolo_.get(), ricalcolo_.get());
    if (principale_) {
        principale_->FormSviluppo = sviluppo_.get();
        principale_->FrmCalcolo = calcolo_.get();
        principale_->FormRicalcolo = ricalcolo_.get();
    }
    if (principale_) FormDownload(*principale_);  // the update's window, a child of the main window
    analProgress_ = std::make_unique<TFrmAnalProgress>(padre);
    ImpostaProgressoAnalisi(analProgress_.get());
    quadro_ = std::make_unique<TFrmQuadro>(principale_.get());
    ImpostaFinestraQuadro(quadro_.get());
}

// The start is counted before anything can throw, so a failed one is not tried again by the timer.
// FileIniziale must reach the main window before showMaximized, because its first showEvent reads
// it.
bool TFormIntro::AvviaProgramma() {
    ++avvii_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        principale_ = CreaFinestraPrincipale();
        principale_->FileIniziale = FileIniziale;
        CreaFinestreCondivise();
    } catch (const std::exception&) {
        // The wait cursor goes before the message, which the user has to answer.
        QApplication::restoreOverrideCursor();
        LiberaFinestre();
        MostraMessaggio(QStringLiteral("Errore durante l'avvio del programma"), mtErrore, mbOK);
        QApplication::exit(1);
        return false;
    }
    DisegnoGraficiAbilitato = true;
    QApplication::restoreOverrideCursor();
    // Registered before it is shown, so that code run from the first showEvent finds it.
    ImpostaFinestraPrincipale(principale_.get());
    principale_->showMaximized();
    hide();
    return true;
}

void TFormIntro::closeEvent(QCloseEvent* e) {
    // The splash goes with the application; closing it closes the main window.
    e->ignore();
    // Before the start there is nothing to close, and the request has no effect.
    if (principale_) principale_->close();
}
