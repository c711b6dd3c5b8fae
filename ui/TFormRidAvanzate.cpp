/*
 * Shows one pair of entries of the Avanzate array, with the UsaColonneEsterne flag, each time the
 * dialog opens, and writes them back only on OK. TipoGaranzia picks the pair, so it and
 * Elaborazione must be set before the dialog is shown. FormShow and OkClick both find their target
 * through E() at the moment they run, so the system must not change while the dialog is open.
 */
#include "ui/TFormRidAvanzate.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Globali.h"
#include "system/T_Sistema.h"

TFormRidAvanzate::TFormRidAvanzate(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Impostazioni per l'autoriduzione"));
    setProperty("ContestoAiuto", 65);
    setProperty("HelpContext", 65);
    TrackOtt = new QSlider(Qt::Horizontal, this);
    TrackOtt->setObjectName(QStringLiteral("TrackOtt"));
    TrackOtt->setRange(0, 100000);
    SpinOtt = new QSpinBox(this);
    SpinOtt->setObjectName(QStringLiteral("SpinOtt"));
    SpinOtt->setRange(0, 100000);
    SpinCopertura = new QSpinBox(this);
    SpinCopertura->setObjectName(QStringLiteral("SpinCopertura"));
    SpinCopertura->setRange(30, 100);
    CheckUsaEsterne = new QCheckBox(QStringLiteral("Usa combinazioni esterne al condizionato"), this);
    CheckUsaEsterne->setObjectName(QStringLiteral("CheckUsaEsterne"));
    // Slider and spin box drive each other. The loop ends because setValue emits nothing when the
    // value stays the same, and their equal ranges keep either from clamping the other.
    connect(TrackOtt, &QSlider::valueChanged, SpinOtt, &QSpinBox::setValue);
    connect(SpinOtt, &QSpinBox::valueChanged, TrackOtt, &QSlider::setValue);

    auto* livello = new QHBoxLayout;
    livello->addWidget(TrackOtt, 1);
    livello->addWidget(SpinOtt);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Livello di ottimizzazione"), livello);
    form->addRow(QStringLiteral("Percentuale di copertura del sistema "), SpinCopertura);
    auto* pulsanti = new QDialogButtonBox(this);
    QPushButton* ok = pulsanti->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    pulsanti->addButton(QStringLiteral("&Aiuto"), QDialogButtonBox::HelpRole);
    connect(ok, &QPushButton::clicked, this, &TFormRidAvanzate::OkClick);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(CheckUsaEsterne);
    l->addWidget(pulsanti);
    l->setSizeConstraint(QLayout::SetFixedSize);
}

T_Elaborazione* TFormRidAvanzate::E() const {
    if (Elaborazione) return Elaborazione;
    return SistemaCorrente ? &SistemaCorrente->Elaborazione : nullptr;
}

void TFormRidAvanzate::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TFormRidAvanzate::FormShow() {
    const T_Elaborazione* el = E();
    if (!el) return;
    // The pair starts at 2 for TipoGaranzia 1 and at 0 for anything else: 1 uses Avanzate[2] and
    // Avanzate[3], 0 uses Avanzate[0] and Avanzate[1]. OkClick must compute the same k.
    const size_t k = TipoGaranzia == 1 ? 2 : 0;
    CheckUsaEsterne->setVisible(TipoGaranzia == 0);
    TrackOtt->setValue(el->Avanzate[k]);
    // The spin box clamps to 30..100, so a stored 20 shows as 30 and OK then stores 30.
    SpinCopertura->setValue(el->Avanzate[k + 1]);
    CheckUsaEsterne->setChecked(el->UsaColonneEsterne);
}

void TFormRidAvanzate::OkClick() {
    if (T_Elaborazione* el = E()) {
        const size_t k = TipoGaranzia == 1 ? 2 : 0;
        el->Avanzate[k] = TrackOtt->value();
        el->Avanzate[k + 1] = SpinCopertura->value();
        // For TipoGaranzia 1 the box is hidden but still loaded, so this writes back the value it
        // had.
        el->UsaColonneEsterne = CheckUsaEsterne->isChecked();
    }
    accept();
}
