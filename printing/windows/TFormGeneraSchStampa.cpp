/*
 * Asks for the print orientation and turns the answer into a slip type. Each showing clears the
 * confirmation flag and selects the orientation of the configured type; confirming rewrites that
 * type in the shared configuration and raises the flag. The change is made in memory only, as
 * nothing here saves the configuration.
 */
#include "printing/windows/TFormGeneraSchStampa.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/windows/ServiziFinestre.h"

TFormGeneraSchStampa::TFormGeneraSchStampa(QWidget* parent) : QDialog(parent) {
    setObjectName("FormGeneraSchStampa");
    setWindowTitle("Stampa schedine");
    auto* gruppo = new QGroupBox("Orientamento", this);
    RadioVert = new QRadioButton("Verticale", gruppo);
    RadioVert->setObjectName("RadioVert");
    RadioOriz = new QRadioButton("Orizzontale", gruppo);
    RadioOriz->setObjectName("RadioOriz");
    auto* lg = new QVBoxLayout(gruppo);
    lg->addWidget(RadioVert);
    lg->addWidget(RadioOriz);
    StampaBtn = new QPushButton("Stampa", this);
    StampaBtn->setObjectName("StampaBtn");
    CancelBtn = new QPushButton("Annulla", this);
    CancelBtn->setObjectName("CancelBtn");
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(StampaBtn);
    pulsanti->addWidget(CancelBtn);
    auto* l = new QVBoxLayout(this);
    l->addWidget(gruppo);
    l->addLayout(pulsanti);
    connect(StampaBtn, &QPushButton::clicked, this, &TFormGeneraSchStampa::StampaBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    LargaPerIlTitolo(this);
}

// Types go in pairs, odd for vertical and even for horizontal. Type 4 with vertical gives base 3
// and result 3; type 1 with horizontal gives 2. Anything above 4 falls into the last pair.
int TFormGeneraSchStampa::TipoScelto(int tipo, bool orizzontale) {
    // The two-column family stays itself: the reduced-systems slip is laid out on it.
    const int base = tipo <= 2 ? 1 : (tipo <= 4 ? 3 : 5);
    return base + (orizzontale ? 1 : 0);
}

void TFormGeneraSchStampa::showEvent(QShowEvent* e) {
    // Cleared at each showing, or a cancelled window would still report the previous confirmation.
    StampaPressed = false;
    const int tipo = ConfigurazioneProgramma ? ConfigurazioneProgramma->TipoSchedina : 5;
    (tipo % 2 == 0 ? RadioOriz : RadioVert)->setChecked(true);
    QDialog::showEvent(e);
}

void TFormGeneraSchStampa::StampaBtnClick() {
    if (ConfigurazioneProgramma)
        ConfigurazioneProgramma->TipoSchedina = TipoScelto(ConfigurazioneProgramma->TipoSchedina, RadioOriz->isChecked());
    StampaPressed = true;
    accept();
}
