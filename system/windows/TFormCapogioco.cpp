/*
 * Lets the player edit the system's fixed numbers on a board. Showing the window loads the board
 * from the system, each change may trigger a recount with a provisional selection, and Conferma
 * checks the selection before storing it. ChangeEnabled separates the loading from the player's
 * own changes.
 */
#include "system/windows/TFormCapogioco.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Messaggi.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TGraphNumSelector.h"
#include "system/TSistemaFisse.h"

TFormCapogioco::TFormCapogioco(TSistemaFisse& sistema, QWidget* parent) : QDialog(parent), sistema_(sistema) {
    setObjectName(QStringLiteral("FormCapogioco"));
    setWindowTitle(QStringLiteral("Fisse"));
    setProperty("ContestoAiuto", ContestoAiuto);
    auto* l = new QVBoxLayout(this);
    ProSelector = new TGraphNumSelector(this);
    ProSelector->setObjectName(QStringLiteral("ProSelector"));
    ProSelector->SetColoreSelezionati(Qt::red);
    ProSelector->SetColoreSfondoSelezionati(Qt::white);
    ProSelector->SetColoreSelezionabili(Qt::blue);
    l->addWidget(ProSelector);
    auto* p = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setDefault(true);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    BtnAiuto = new QPushButton(QStringLiteral("&Aiuto"), this);
    for (QPushButton* b : {BtnOK, BtnAnnulla, BtnAiuto}) p->addWidget(b);
    l->addLayout(p);
    connect(ProSelector, &TGraphNumSelector::OnChange, this, &TFormCapogioco::SelezioneCambiata);
    connect(BtnOK, &QPushButton::clicked, this, &TFormCapogioco::Conferma);
    connect(BtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    AdattaFinestra(this);
}

void TFormCapogioco::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Keeps SelezioneCambiata from recounting on a change signalled while the board is still being
    // filled.
    ChangeEnabled = false;
    if (sistema_.SorgenteDaPronostico()) {
        // Fixed numbers outside the forecast leave the system itself here, not just the board:
        // with a forecast of 1 to 10, fixed numbers 5 and 12 become 5 alone.
        sistema_.Fisse().Interseca(sistema_.PronosticoFisse());
        ProSelector->ImpostaSelezionabili(sistema_.PronosticoFisse());
    } else {
        TCombinazione tutti;
        // Numeri is filled from index 1, because NumElementi is incremented before it is used; it
        // ends at 90.
        for (int i = 1; i <= 90; ++i) tutti.Numeri[++tutti.NumElementi] = int16_t(i);
        ProSelector->ImpostaSelezionabili(tutti);
    }
    ProSelector->ImpostaSelezionati(sistema_.Fisse());
    ChangeEnabled = true;
}

void TFormCapogioco::SelezioneCambiata() {
    if (!ChangeEnabled || !sistema_.UsaRicalcolo()) return;
    // Ricalcola works on the system's own fixed numbers, so the selection takes their place for
    // the recount and the saved copy then returns. The selection becomes final in Conferma.
    const TCombinazione fisse = sistema_.Fisse();
    ProSelector->AcquisisceSelezionati(sistema_.Fisse());
    sistema_.Ricalcola();
    sistema_.Fisse() = fisse;
}

void TFormCapogioco::Conferma() {
    TCombinazione scelte;
    ProSelector->AcquisisceSelezionati(scelte);
    // Both checks come before anything is written, so a refused selection leaves the system as it
    // was and the window open for correction.
    if (sistema_.SorgenteDaPronostico()) {
        for (int n : scelte) {
            if (!sistema_.PronosticoFisse().Contiene(n)) {
                MostraMessaggio(QString::fromUtf8(MessaggioFisseFuoriPronostico), mtAttenzione, mbOK);
                return;
            }
        }
    }
    // Five fixed numbers pass, six are refused.
    if (scelte.NumElementi >= 6) {
        MostraMessaggio(QString::fromUtf8(MessaggioTroppeFisse), mtAttenzione, mbOK);
        return;
    }
    sistema_.Fisse() = scelte;
    sistema_.ImpostaModificato();
    accept();
}
