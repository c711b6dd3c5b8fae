/*
 * Common frame of the condition editors: it builds the state, statistics and confirmation controls
 * around an empty body that derived editors fill, and runs the previews. The first show loads the
 * controls with previews held off; later changes reach Anteprima, which recounts the columns with
 * the pending edit. Closing by anything but OK recounts once more if a preview had counted. The
 * statistics windows get a separate copy holding the pending values, so opening them leaves the
 * condition as it was.
 */
#include "ui/TFrmEditorCondizione.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TServiziFinestraPrincipale.h"
#include "statistics/StatisticheCondizione.h"
#include "system/T_Sistema.h"

// Can set the flag but not clear it: false leaves an earlier change marked.
void SegnaSistemaModificato(bool modificato) {
    if (modificato && SistemaCorrente) SistemaCorrente->Modificato = true;
}

TFrmEditorCondizione::TFrmEditorCondizione(const QString& nome, const QString& titolo, int aiuto, QWidget* parent)
    : QDialog(parent) {
    setObjectName(nome);
    setWindowTitle(titolo);
    setProperty("ContestoAiuto", aiuto);
    setModal(true);

    auto* principale = new QVBoxLayout(this);
    Corpo = new QWidget(this);
    LayoutCorpo = new QVBoxLayout(Corpo);
    LayoutCorpo->setContentsMargins(0, 0, 0, 0);
    principale->addWidget(Corpo);

    auto* fondo = new QHBoxLayout();
    GruppoStato = new QGroupBox(QStringLiteral("Stato"), this);
    GruppoStato->setObjectName("GruppoStato");
    auto* ls = new QVBoxLayout(GruppoStato);
    Attivato = new QRadioButton(QStringLiteral("Attivato"), GruppoStato);
    Attivato->setObjectName("Attivato");
    Disattivato = new QRadioButton(QStringLiteral("Disattivato"), GruppoStato);
    Disattivato->setObjectName("Disattivato");
    ls->addWidget(Attivato);
    ls->addWidget(Disattivato);
    fondo->addWidget(GruppoStato);

    auto pulsante = [this](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromUtf8(nome));
        // Keeps Enter, pressed in a field, from clicking one of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    auto* statistiche = new QVBoxLayout();
    ArchivioBtn = pulsante("ArchivioBtn", QStringLiteral("Archivio"));
    AnalisiBtn = pulsante("AnalisiBtn", QStringLiteral("Analisi"));
    AzzeraBtn = pulsante("AzzeraBtn", QStringLiteral("Azzera "));
    statistiche->addWidget(ArchivioBtn);
    statistiche->addWidget(AnalisiBtn);
    statistiche->addWidget(AzzeraBtn);
    fondo->addLayout(statistiche);
    fondo->addStretch(1);
    auto* conferme = new QVBoxLayout();
    OKBtn = pulsante("OKBtn", QStringLiteral("OK"));
    CancelBtn = pulsante("CancelBtn", QStringLiteral("Annulla"));
    HelpBtn = pulsante("HelpBtn", QStringLiteral("&Aiuto"));
    conferme->addWidget(OKBtn);
    conferme->addWidget(CancelBtn);
    conferme->addWidget(HelpBtn);
    fondo->addLayout(conferme);
    principale->addLayout(fondo);

    connect(ArchivioBtn, &QPushButton::clicked, this, [this] { ArchivioBtnClick(); });
    connect(AnalisiBtn, &QPushButton::clicked, this, [this] { AnalisiBtnClick(); });
    connect(AzzeraBtn, &QPushButton::clicked, this, [this] { Azzera(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // The values are confirmed before accept() goes through done(), which closes the window
        // and resets its counters.
        Conferma();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

TFrmEditorCondizione::~TFrmEditorCondizione() = default;

void TFrmEditorCondizione::showEvent(QShowEvent* e) {
    // Loads the controls once per opening. A later show event, as after minimizing, must not
    // overwrite edits still pending; done() clears the flag for the next opening.
    if (!mostrato_) {
        mostrato_ = true;
        anteprime_ = 0;
        ChangeEnabled = false;
        Mostra();
        // Comes after Mostra because a derived rule may read the controls just filled, as the
        // special combinations editor does with its text.
        AggiornaStatistiche();
        ChangeEnabled = true;
    }
    QDialog::showEvent(e);
}

bool TFrmEditorCondizione::RegolaArchivio() const { return NumeriPerColonna == 6; }

void TFrmEditorCondizione::AggiornaStatistiche() {
    const bool finestre = FinestreStatisticheInstallate();
    ArchivioBtn->setEnabled(finestre && RegolaArchivio());
    AnalisiBtn->setEnabled(finestre && RegolaAnalisi());
}

TStatoEditore TFrmEditorCondizione::StatoEditore() const {
    TStatoEditore s;
    // This is the rule alone: unlike the button, it does not depend on the statistics windows
    // being installed.
    s.ArchivioAbilitato = RegolaArchivio();
    s.Attivato = Attivato->isChecked();
    return s;
}

void TFrmEditorCondizione::Anteprima() {
    T_Sistema* s = SistemaCorrente;
    T_Cond_Common* c = CondizioneAnteprima();
    if (!ChangeEnabled || !s || !c) return;
    if (inAnteprima_) {
        // A change made while the columns are recounted: counted right after.
        anteprimaInAttesa_ = true;
        return;
    }
    inAnteprima_ = true;
    const bool abilitata = isEnabled();
    // The dialog is disabled during the count and afterwards gets back the state it had, which may
    // already have been disabled.
    setEnabled(false);
    // Changes that arrive during a pass merge into one more pass: if two come while the first is
    // counted, the loop runs twice, not three times.
    do {
        anteprimaInAttesa_ = false;
        // Read before the call, so anteprime_ follows the settings the pass started with. Passes
        // without a recount are not added, and done() then has nothing to undo for them.
        const bool conta = s->Elaborazione.UsaRicalcolo && FinestraPrincipale().Abilitata();
        s->AnteprimaRicalcolo(c, ChangeEnabled, AcquisizioneAnteprima(), VisteAnteprima());
        if (conta) ++anteprime_;
    } while (anteprimaInAttesa_);
    setEnabled(abilitata);
    inAnteprima_ = false;
}

void TFrmEditorCondizione::done(int r) {
    // The dialog is closed first, so the recount below runs with it already hidden.
    QDialog::done(r);
    // The count shown must not stay that of a discarded edit.
    if (r != QDialog::Accepted && anteprime_ > 0 && SistemaCorrente && SistemaCorrente->Elaborazione.UsaRicalcolo &&
        FinestraPrincipale().Abilitata()) {
        // Zeroed before the recount, so a second done() arriving meanwhile would not start
        // another.
        anteprime_ = 0;
        SistemaCorrente->Ricalcola();
    }
    anteprime_ = 0;
    mostrato_ = false;
}

std::unique_ptr<T_Cond_Common> TFrmEditorCondizione::CopiaInAttesa() {
    T_Cond_Common* c = CondizioneAnteprima();
    if (!c || !GestoreCondizionamenti) return nullptr;
    // Both objects are created before anything is written, so a failure here leaves the condition
    // untouched.
    std::unique_ptr<T_Cond_Common> riserva = GestoreCondizionamenti->CreaCondizione(c->Tipo);
    std::unique_ptr<T_Cond_Common> copia = GestoreCondizionamenti->CreaCondizione(c->Tipo);
    if (!riserva || !copia) return nullptr;
    // The order matters: save the condition, write the controls into it, copy it, put the saved
    // values back. If it holds 3 and the control shows 5, the copy gets 5 and the condition holds
    // 3 again.
    riserva->Assegna(*c);
    ScriviInAttesa();
    copia->Assegna(*c);
    c->Assegna(*riserva);
    return copia;
}

void TFrmEditorCondizione::ArchivioBtnClick() {
    // The copy is owned here and destroyed on return; with no condition or manager nothing opens.
    std::unique_ptr<T_Cond_Common> copia = CopiaInAttesa();
    if (!copia) return;
    ApriAndamentoStorico(*copia, StatoEditore());
}

void TFrmEditorCondizione::AnalisiBtnClick() {
    std::unique_ptr<T_Cond_Common> copia = CopiaInAttesa();
    if (!copia) return;
    ApriAnalisiColonnare(*copia, StatoEditore());
}
