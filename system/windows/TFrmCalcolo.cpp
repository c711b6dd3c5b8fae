/*
 * Shows the progress and outcome of an estimate in a window that stays on top and, unlike
 * TFormSviluppo, leaves the main window enabled. InizioStima resets the state, AggiornaCond passes
 * the counts to the shared conditioning box, and FineStima reveals the pie and the time taken.
 * ElaboraEventi has to be called in between, or a click on "Annulla" would not reach Cancelled_
 * while the estimate holds the thread.
 */
#include "system/windows/TFrmCalcolo.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Numerici.h"
#include "core/TConfigurazione.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/ServiziFinestre.h"
#include "system/TContestoSviluppo.h"
#include "system/T_Sistema.h"
#include "system/windows/TFormSviluppo.h"
#include "system/windows/TRiquadroCondizionamento.h"
#include "core/windows/TGrafico.h"

TFrmCalcolo::TFrmCalcolo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCalcolo"));
    setWindowTitle(QStringLiteral("Exit Poll : Calcolo Stimato delle Combinazioni"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setProperty("ContestoAiuto", 52);
    Importo = [](int64_t n) { return ImportoColonne(n, false); };
    auto* v = new QVBoxLayout(this);
    riquadro_ = new TRiquadroCondizionamento("LabelStato", this);
    GroupBoxC = riquadro_;
    ColonneIniziali = riquadro_->ColonneIniziali;
    ColonneFinali = riquadro_->ColonneFinali;
    ColonneFiltrate = riquadro_->ColonneFiltrate;
    LabelStato = riquadro_->LabelStato;
    ProgressCond = riquadro_->ProgressCond;
    TortaC = riquadro_->TortaC;
    v->addWidget(GroupBoxC);
    auto* b = new QHBoxLayout;
    BtnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    BtnAiuto = new QPushButton(QStringLiteral("Aiuto"), this);
    b->addStretch();
    b->addWidget(BtnChiudi);
    b->addWidget(BtnAnnulla);
    b->addWidget(BtnAiuto);
    v->addLayout(b);
    // Leaves Cancelled_ alone and calls ImpostaAzzera(false) before closing; "Annulla" does the
    // reverse, setting the flag without that call.
    connect(BtnChiudi, &QPushButton::clicked, this, [this] {
        FinestraPrincipale().ImpostaAzzera(false);
        close();
    });
    connect(BtnAnnulla, &QPushButton::clicked, this, [this] {
        Cancelled_ = true;
        close();
    });
    AdattaFinestra(this);
}

// The pie stays hidden until FineStima shows it again.
void TFrmCalcolo::showEvent(QShowEvent* e) {
    TortaC->hide();
    Cancelled_ = false;
    QDialog::showEvent(e);
}

void TFrmCalcolo::closeEvent(QCloseEvent* e) {
    FinestraPrincipale().AggiornaAbilitazioni();
    QDialog::closeEvent(e);
}

// At most one pump every 40 ms, so frequent calls from a tight loop stay cheap.
void TFrmCalcolo::ElaboraEventi() {
    const qint64 ora = QDateTime::currentMSecsSinceEpoch();
    if (ora - ultimaPompa_ < 40) return;
    ultimaPompa_ = ora;
    QApplication::processEvents();
}

void TFrmCalcolo::AggiornaCond(bool Tutto, int64_t e, int64_t f, int64_t t) {
    riquadro_->AggiornaCond(Tutto, e, f, t, true, Importo);
}

// Clears the flag here too, so an estimate started with the window already open does not inherit
// an earlier cancel. The repaint shows the text before the work begins.
void TFrmCalcolo::InizioStima() {
    Cancelled_ = false;
    LabelStato->setText(QStringLiteral("Condizionamento In Corso..."));
    repaint();
}

// The repaints draw the revealed pie at once; the final text is set after them and appears with
// the next paint.
void TFrmCalcolo::FineStima(int64_t ms) {
    TortaC->show();
    TortaC->repaint();
    GroupBoxC->repaint();
    LabelStato->setText(QStringLiteral("Elaborazione Terminata. Tempo Impiegato : ") + TestoDurata(ms));
}
