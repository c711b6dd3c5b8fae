/*
 * Lets the user pick SuperStar numbers and how many go on each slip, working on a private
 * forecast. ScegliSuperStar fills LocalSuperStar before showing the dialog, showEvent copies it
 * into the widgets, and Ok reads the widgets back. The caller's forecast changes only after
 * OkPressed, so cancelling leaves it as it was.
 */
#include "core/windows/TfrmSelSuperStar.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "core/Messaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/TGraphNumSelector.h"

TfrmSelSuperStar::TfrmSelSuperStar(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSelSuperStar");
    setWindowTitle("Seleziona i numeri SuperStar");
    setProperty("ContestoAiuto", 171);
    ProSelector = new TGraphNumSelector(this);
    ProSelector->setObjectName("ProSelector");
    LabelNum = new QLabel("Numeri per ogni schedina", this);
    SpinNum = new QSpinBox(this);
    SpinNum->setObjectName("SpinNum");
    SpinNum->setRange(1, 90);  // at least one number per slip
    btOk = new QPushButton("OK", this);
    btOk->setObjectName("btOk");
    btAnnulla = new QPushButton("Annulla", this);
    btAnnulla->setObjectName("btAnnulla");
    btAzzera = new QPushButton("Azzera", this);
    btAzzera->setObjectName("btAzzera");

    auto* g = new QGridLayout(this);
    g->addWidget(ProSelector, 0, 0, 1, 2);
    g->addWidget(LabelNum, 1, 0);
    g->addWidget(SpinNum, 1, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(btAzzera);
    b->addStretch();
    b->addWidget(btOk);
    b->addWidget(btAnnulla);
    g->addLayout(b, 2, 0, 1, 2);

    connect(btOk, &QPushButton::clicked, this, &TfrmSelSuperStar::Ok);
    connect(btAzzera, &QPushButton::clicked, this, &TfrmSelSuperStar::Azzera);
    connect(btAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

// The widgets are loaded here, not in the constructor, because LocalSuperStar is filled between
// construction and showing. The spin box limits the value to its range, so a stored 0 appears as
// 1.
void TfrmSelSuperStar::showEvent(QShowEvent* e) {
    ProSelector->ImpostaSelezionati(LocalSuperStar.Pronostico);
    SpinNum->setValue(LocalSuperStar.NumeriPerSchedina);
    QDialog::showEvent(e);
}

// Clears the working forecast at once, while the spin box value reaches LocalSuperStar only
// through Ok.
void TfrmSelSuperStar::Azzera() {
    LocalSuperStar.Pronostico.Azzera();
    ProSelector->ImpostaSelezionati(LocalSuperStar.Pronostico);
    SpinNum->setValue(1);
}

void TfrmSelSuperStar::Ok() {
    ProSelector->AcquisisceSelezionati(LocalSuperStar.Pronostico);
    LocalSuperStar.NumeriPerSchedina = uint8_t(SpinNum->value());
    const int scelti = LocalSuperStar.Pronostico.NumElementi;
    // With 5 numbers chosen and 6 per slip the dialog stays open; 6 and 6 pass, and so does an
    // empty choice, which means no forecast numbers at all.
    if (scelti > 0 && scelti < LocalSuperStar.NumeriPerSchedina) {
        MostraMessaggio(QString::fromUtf8("La quantità di numeri per ogni schedina è superiore ai numeri inseriti !"),
                        mtAttenzione, mbOK);
        return;
    }
    OkPressed = true;
    accept();
}

bool ScegliSuperStar(QWidget* padre, TPronosticoSuperStar& pronostico, QAbstractButton* casella) {
    TfrmSelSuperStar f(padre);
    f.LocalSuperStar.Copia(pronostico);
    EseguiModale(f);
    // OkPressed decides, not the modal result: Ok sets it only after its check has passed.
    if (!f.OkPressed) return false;
    pronostico.Copia(f.LocalSuperStar);
    QString c;
    pronostico.CheckCaption(c);
    if (casella) casella->setText(c);
    return true;
}
