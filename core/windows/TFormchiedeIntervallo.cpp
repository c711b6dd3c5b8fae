/*
 * Builds the two position edits and their buttons and keeps the pair in order: each change runs a
 * slot that pulls the edit just changed back to the other's value when it would cross it. With
 * both edits at 0, a caller that sets the start to 5 first gets 0 back, so the end goes in before
 * the start.
 */
#include "core/windows/TFormchiedeIntervallo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TFormchiedeIntervallo::TFormchiedeIntervallo(QWidget* parent) : QDialog(parent) {
    setObjectName("FormchiedeIntervallo");
    Labeliniz = new QLabel("Posizione Iniziale", this);
    Labeliniz->setObjectName("Labeliniz");
    Labelfin = new QLabel("Posizione Finale", this);
    Labelfin->setObjectName("Labelfin");
    SpinPos1 = new QSpinBox(this);
    SpinPos1->setObjectName("SpinPos1");
    SpinPos2 = new QSpinBox(this);
    SpinPos2->setObjectName("SpinPos2");
    // A value counts once typed whole, not at every digit.
    SpinPos1->setKeyboardTracking(false);
    SpinPos2->setKeyboardTracking(false);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Annulla", this);
    CancelBtn->setObjectName("CancelBtn");

    auto* g = new QGridLayout(this);
    g->addWidget(Labeliniz, 0, 0);
    g->addWidget(SpinPos1, 0, 1);
    g->addWidget(Labelfin, 1, 0);
    g->addWidget(SpinPos2, 1, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(OKBtn);
    b->addWidget(CancelBtn);
    g->addLayout(b, 2, 0, 1, 2);

    connect(SpinPos1, &QSpinBox::valueChanged, this, &TFormchiedeIntervallo::InizioCambiato);
    connect(SpinPos2, &QSpinBox::valueChanged, this, &TFormchiedeIntervallo::FineCambiato);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        Confermato = true;
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        Confermato = false;
        reject();
    });
}

void TFormchiedeIntervallo::showEvent(QShowEvent* e) {
    // Cleared at each showing, so that closing by Escape after an earlier OK does not read as
    // confirmed.
    Confermato = false;
    QDialog::showEvent(e);
}

void TFormchiedeIntervallo::InizioCambiato(int v) {
    // With the end at 10, a start of 15 becomes 10. The inner setValue calls this slot again, and
    // there 10 is not above 10, so it stops.
    if (v > SpinPos2->value()) SpinPos1->setValue(SpinPos2->value());
}

void TFormchiedeIntervallo::FineCambiato(int v) {
    if (v < SpinPos1->value()) SpinPos2->setValue(SpinPos1->value());
}
