/*
 * Two modal dialogs over data owned elsewhere: one edits a borrowed list of participants, the
 * other the shop's four lines in the settings. In the first, Aggiorna copies the list into the
 * item model, the buttons and the grid change that model alone, and Acquisisce rebuilds the list
 * from it on OK. A snapshot taken at construction lets Cambiati tell the opener whether the list
 * ended up different. The second follows the same load and store pattern with Mostra and Conferma,
 * and also saves the settings. Annulla writes nothing back in either dialog.
 */
#include "printing/windows/TFormPartecipanti.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Messaggi.h"
#include "core/TCliente.h"
#include "core/TConfigurazione.h"
#include "core/windows/EsecuzioneModale.h"
#include "printing/windows/TFormDbClienti.h"

namespace {
// Equality for Cambiati rests on these four texts, compared exactly, so a change of case or a
// trailing space counts as a difference.
bool StessiClienti(const TCliente& a, const TCliente& b) {
    return a.Nome == b.Nome && a.Telefono == b.Telefono && a.Indirizzo == b.Indirizzo && a.Note == b.Note;
}
}  // namespace

TFormPartecipanti::TFormPartecipanti(TListaSoci_Common& soci, int aiuto, int aiutoArchivio, int aiutoScelta,
                                     QWidget* parent, const QString& fileClienti)
    : QDialog(parent), soci_(soci), fileClienti_(fileClienti), aiutoArchivio_(aiutoArchivio) {
    // The snapshot has to precede any Acquisisce, since that rewrites soci_ in place and the
    // opening state could not be recovered afterwards.
    iniziali_.Copia(soci);
    setWindowTitle(QStringLiteral("Partecipanti"));
    setProperty("ContestoAiuto", aiuto);
    modello_ = CreaModelloClienti(this);
    auto* v = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    RadioNumero = new QRadioButton(QStringLiteral("Specifica il Numero dei Partecipanti"), this);
    RadioNumero->setChecked(true);
    SpinNumero = new QSpinBox(this);
    SpinNumero->setRange(1, 10000);
    riga->addWidget(RadioNumero);
    riga->addWidget(SpinNumero);
    riga->addStretch();
    v->addLayout(riga);
    RadioNomi = new QRadioButton(QStringLiteral("Specifica i Partecipanti"), this);
    v->addWidget(RadioNomi);
    Griglia = new QTableView(this);
    ImpostaGrigliaClienti(Griglia, modello_, true, TCliente::LunghezzaCampo, TCliente::LunghezzaCampo,
                          TCliente::LunghezzaCampo, TCliente::LunghezzaCampo);
    v->addWidget(Griglia);
    auto* pulsanti = new QHBoxLayout;
    BtnAggiungi = new QPushButton(QStringLiteral(" Aggiungi"), this);
    BtnElimina = new QPushButton(QStringLiteral(" Elimina"), this);
    BtnArchivio = new QPushButton(QStringLiteral("Archivio"), this);
    for (auto* b : {BtnAggiungi, BtnElimina, BtnArchivio}) pulsanti->addWidget(b);
    pulsanti->addStretch();
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    pulsanti->addWidget(BtnOK);
    pulsanti->addWidget(BtnAnnulla);
    v->addLayout(pulsanti);
    resize(620, 400);

    // One chooser is built here and reused by each AggiungiCliente; this dialog is its parent and
    // deletes it.
    scelta_ = new TFormSelezionaCliente(this, fileClienti_);
    scelta_->setProperty("ContestoAiuto", aiutoScelta);

    // The two radio buttons share a parent and so exclude each other: choosing either one toggles
    // RadioNumero, and this single connection covers both directions.
    connect(RadioNumero, &QRadioButton::toggled, this, &TFormPartecipanti::AggiornaRadio);
    // Uses clicked, not toggled, so that setChecked in Aggiorna does not move the focus. Qt emits
    // toggled before clicked, so the grid is already enabled when it is given the focus.
    connect(RadioNomi, &QRadioButton::clicked, this, [this] {
        if (modello_->rowCount() > 0) {
            Griglia->setCurrentIndex(modello_->index(0, 0));
            Griglia->setFocus();
        }
    });
    connect(BtnAggiungi, &QPushButton::clicked, this, &TFormPartecipanti::AggiungiCliente);
    connect(BtnElimina, &QPushButton::clicked, this, &TFormPartecipanti::EliminaCorrente);
    connect(BtnArchivio, &QPushButton::clicked, this, &TFormPartecipanti::ApriArchivio);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (Acquisisce()) accept();
    });
    connect(BtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it fills controls and a model that must all exist by now.
    Aggiorna();
}

TFormPartecipanti::~TFormPartecipanti() = default;

// Rows are cleared first, so calling this again reloads the list without doubling it, and drops
// edits not yet taken by Acquisisce.
void TFormPartecipanti::Aggiorna() {
    modello_->removeRows(0, modello_->rowCount());
    for (const auto& c : soci_.Soci) AggiungiRigaCliente(modello_, TDbClienti::DaCliente(*c));
    (soci_.SociNominati ? RadioNomi : RadioNumero)->setChecked(true);
    // The stored number is forced into the spin box's range: 0 shows as 1 and 12000 as 10000, and
    // the next OK stores the number shown.
    SpinNumero->setValue(std::clamp<int>(soci_.NumeroSoci, 1, 10000));
    // Called directly because toggled fires just on a change: when RadioNumero was already
    // checked, setChecked emits nothing and the grid would keep its former enabled state.
    AggiornaRadio();
}

void TFormPartecipanti::AggiornaRadio() {
    const bool nomi = RadioNomi->isChecked();
    SpinNumero->setEnabled(!nomi);
    for (QWidget* w : {static_cast<QWidget*>(Griglia), static_cast<QWidget*>(BtnAggiungi),
                       static_cast<QWidget*>(BtnElimina), static_cast<QWidget*>(BtnArchivio)})
        w->setEnabled(nomi);
}

// Writes first and checks afterwards, so the list already holds the new content when the answer is
// false. The rows are stored in number mode too, which keeps the names when the user switches to a
// plain count. NumeroSoci comes from the spin box even in names mode; it is not the row count.
bool TFormPartecipanti::Acquisisce() {
    Griglia->setCurrentIndex(QModelIndex());  // posts a pending edit
    soci_.Soci.clear();
    for (int r = 0; r < modello_->rowCount(); ++r) TDbClienti::InCliente(RigaCliente(modello_, r), soci_.AggiungiSocio());
    soci_.SociNominati = RadioNomi->isChecked();
    soci_.NumeroSoci = SpinNumero->value();
    // The minimum of two applies to named participants: one row with RadioNomi checked is refused,
    // while a count of 1 with RadioNumero checked passes.
    if (soci_.SociNominati && modello_->rowCount() < 2) {
        MostraMessaggio(QStringLiteral("E' necessario specificare almeno due partecipanti ! "), mtAttenzione, mbOK);
        return false;
    }
    return true;
}

// Selezionato decides, whichever way the chooser was closed. The new row goes into the model, and
// the list gets it at the next Acquisisce.
void TFormPartecipanti::AggiungiCliente() {
    if (EseguiModale(*scelta_) == QDialog::Rejected && !scelta_->Selezionato) return;
    if (!scelta_->Selezionato) return;
    // The customer is handed over to this function and freed on return; the row is built from its
    // data before that. A null customer adds nothing.
    const std::unique_ptr<TCliente> c = scelta_->PrendiCliente();
    if (c) AggiungiRigaCliente(modello_, TDbClienti::DaCliente(*c));
}

void TFormPartecipanti::EliminaCorrente() {
    if (modello_->rowCount() == 0) return;
    // Without a current cell the first row goes: with three rows and no selection, row 0 is
    // removed. The test above ensures that such a row exists.
    modello_->removeRow(Griglia->currentIndex().isValid() ? Griglia->currentIndex().row() : 0);
}

void TFormPartecipanti::ApriArchivio() {
    // Built anew for each opening, on the same customer file as the chooser.
    TFormDbClienti f(this, fileClienti_);
    f.setProperty("ContestoAiuto", aiutoArchivio_);
    EseguiModale(f);
}

// Compares the borrowed list, not the controls, so edits in the grid count once Acquisisce has
// run, even if it refused. Customers are matched by position: the same two names in swapped order
// are a change. The size test must stay ahead of the loop, which indexes both lists with one
// counter.
bool TFormPartecipanti::Cambiati() const {
    if (soci_.SociNominati != iniziali_.SociNominati || soci_.NumeroSoci != iniziali_.NumeroSoci ||
        soci_.Soci.size() != iniziali_.Soci.size())
        return true;
    for (size_t i = 0; i < soci_.Soci.size(); ++i)
        if (!StessiClienti(*soci_.Soci[i], *iniziali_.Soci[i])) return true;
    return false;
}

// ---------------------------------------------------------------------------

TFormDatiRicevitoria::TFormDatiRicevitoria(TConfigurazione& configurazione, QWidget* parent)
    : QDialog(parent), configurazione_(configurazione) {
    setWindowTitle(QStringLiteral("Dati Ricevitoria"));
    setProperty("ContestoAiuto", ContestoAiuto);
    auto* v = new QVBoxLayout(this);
    auto* modulo = new QFormLayout;
    // Creates an edit with its length limit and puts it in the form under its label; the limit
    // also applies to text set by Mostra.
    auto edit = [&](const QString& etichetta, int lunghezza) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(lunghezza);
        modulo->addRow(etichetta, e);
        return e;
    };
    EditInt = edit(QStringLiteral("Intestazione"), 45);
    EditInd = edit(QStringLiteral("Indirizzo"), 45);
    EditCitta = edit(QStringLiteral("Città"), 45);
    EditTel = edit(QStringLiteral("Telefono"), 20);
    v->addLayout(modulo);
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    basso->addWidget(BtnOK);
    basso->addWidget(BtnAnnulla);
    v->addLayout(basso);
    setMinimumWidth(420);
    connect(BtnOK, &QPushButton::clicked, this, &TFormDatiRicevitoria::Conferma);
    connect(BtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    Mostra();
}

// QLineEdit cuts text to its maximum length, so a stored Telefono of 25 characters appears as its
// first 20, and confirming without touching it stores the short form.
void TFormDatiRicevitoria::Mostra() {
    const T_DatiRicevitoria& d = configurazione_.DatiRicevitoria;
    EditInt->setText(d.Intestazione);
    EditInd->setText(d.Indirizzo);
    EditCitta->setText(d.Citta);
    EditTel->setText(d.Telefono);
}

// Each text is cut to Capacita as well, independently of the edits' own limits. The settings in
// memory are changed before Salva, and the dialog closes whatever the outcome of the save, so the
// new values stay in use for this run.
void TFormDatiRicevitoria::Conferma() {
    T_DatiRicevitoria& d = configurazione_.DatiRicevitoria;
    const int n = T_DatiRicevitoria::Capacita;
    d.Intestazione = EditInt->text().left(n);
    d.Indirizzo = EditInd->text().left(n);
    d.Citta = EditCitta->text().left(n);
    d.Telefono = EditTel->text().left(n);
    configurazione_.Salva();  // tells the user itself when it fails
    accept();
}
