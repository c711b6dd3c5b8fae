/*
 * Shows how far a run has got and lets the user cancel it while the run keeps the thread busy. The
 * updates go through Pompa, which handles pending events; a cancel arriving there sets only a
 * flag, so the run must ask Annullato and stop by itself.
 */
#include "core/windows/TFormCommonProgress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormCommonProgress::TFormCommonProgress(QWidget* parent) : QDialog(parent) {
    setObjectName("FormCommonProgress");
    Progress = new QProgressBar(this);
    Progress->setObjectName("Progress");
    Progress->setMinimumWidth(300);
    LabelStato = new QLabel(this);
    LabelStato->setObjectName("LabelStato");
    CancelBtn = new QPushButton("Annulla", this);
    CancelBtn->setObjectName("CancelBtn");
    auto* l = new QVBoxLayout(this);
    l->addWidget(LabelStato);
    l->addWidget(Progress);
    l->addWidget(CancelBtn, 0, Qt::AlignHCenter);
    connect(CancelBtn, &QPushButton::clicked, this, &TFormCommonProgress::reject);
    ultimaPompa_.start();
}

// Restarted before the events run, so a handler that calls back here finds a fresh interval.
void TFormCommonProgress::Pompa(bool forzato) {
    if (!forzato && ultimaPompa_.elapsed() < IntervalloPompaMs) return;
    ultimaPompa_.restart();
    QApplication::processEvents();
}

void TFormCommonProgress::Inizializza(int massimo) {
    // A maximum of 0 or less gives the range 0 to 0, Qt's busy indicator.
    Progress->setRange(0, std::max(massimo, 0));
    Progress->setValue(0);
    Pompa(true);
}

void TFormCommonProgress::Aggiorna(int valore) {
    // QProgressBar ignores values out of range; clamped, an overshoot shows as full.
    Progress->setValue(std::clamp(valore, Progress->minimum(), Progress->maximum()));
    Pompa(false);
}

void TFormCommonProgress::ImpostaStato(const QString& testo) {
    LabelStato->setText(testo);
    Pompa(false);
}

void TFormCommonProgress::reject() {
    annullato_ = true;
    QDialog::reject();
}
