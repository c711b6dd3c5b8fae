/*
 * Two windows edit the presets held by a condition: one manages the list, the other a single
 * preset. The list window changes the condition's own Elementi directly, and keeps a copy taken
 * when it is shown, which done puts back unless the window was accepted. The single-preset window
 * works the other way: it edits a separate object, ObjCombo, and touches the preset only on OK. In
 * both, Inizializza must come before showing, because showEvent reads the pointers it stores.
 */
#include "ui/TFormEditorCondizioniPreset.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "conditions/RegistroEditor.h"
#include "conditions/T_CondizioniPreset_Common.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_GestoreListaGT.h"
#include "conditions/T_PuntiTra_Common.h"
#include "conditions/T_Quadro.h"
#include "core/Messaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/ServiziFinestre.h"

namespace {
// Conditions that cannot be presets: the presets themselves, the quadro,
// points between and twins between (whatever names they are given).
bool EsclusaDallaLista(const T_Cond_Common& c) {
    // The last test lets a condition type exclude itself without being listed here; RiempiLista
    // applies the same test to the elements of groups.
    return c.Tipo == T_CondizioniPreset_Common::Codice || c.Tipo == T_Quadro::Codice ||
           c.Tipo == T_GestoreListaGT::Codice || c.Tipo == T_PuntiTra_Common::Codice || c.EsclusaDaiPreset();
}
}  // namespace

// ---------------------------------------------------------------------------
// The library

TFormEditorCondizioniPreset::TFormEditorCondizioniPreset(QWidget* parent) : QDialog(parent) {
    setObjectName("FormEditorCondizioniPreset");
    setWindowTitle(QStringLiteral("Editor di Condizioni Preset"));
    setModal(true);
    resize(560, 520);
    auto* principale = new QHBoxLayout(this);
    Griglia = new QTableWidget(this);
    Griglia->setObjectName("Griglia");
    Griglia->setColumnCount(1);
    Griglia->horizontalHeader()->hide();
    Griglia->horizontalHeader()->setStretchLastSection(true);
    Griglia->verticalHeader()->hide();
    Griglia->verticalHeader()->setMinimumSectionSize(1);
    Griglia->verticalHeader()->setDefaultSectionSize(18);
    Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    Griglia->setMinimumHeight(RigheVisibili * 18 + 4);
    principale->addWidget(Griglia, 1);
    auto* destra = new QVBoxLayout();
    AggiungiBtn = PulsanteInLayout(this, destra, "AggiungiBtn", QStringLiteral("Aggiungi una condizione"));
    ModificaBtn = PulsanteInLayout(this, destra, "ModificaBtn", QStringLiteral("Modifica una condizione"));
    EliminaBtn = PulsanteInLayout(this, destra, "EliminaBtn", QStringLiteral("Elimina una condizione"));
    SuBtn = PulsanteInLayout(this, destra, "SuBtn", QStringLiteral("Su"));
    GiuBtn = PulsanteInLayout(this, destra, "GiuBtn", QStringLiteral("Giù"));
    destra->addStretch(1);
    OKBtn = PulsanteInLayout(this, destra, "OKBtn", QStringLiteral("OK"));
    CancelBtn = PulsanteInLayout(this, destra, "CancelBtn", QStringLiteral("Annulla"));
    HelpBtn = PulsanteInLayout(this, destra, "HelpBtn", QStringLiteral("&Aiuto"));
    principale->addLayout(destra);

    // Keeps the buttons in step with the selection. Aggiorna blocks this signal while it rebuilds
    // the rows and refreshes the buttons itself.
    connect(Griglia->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { AggiornaPulsanti(); });
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this] { ModificaClick(); });
    connect(AggiungiBtn, &QPushButton::clicked, this, [this] { AggiungiClick(); });
    connect(ModificaBtn, &QPushButton::clicked, this, [this] { ModificaClick(); });
    connect(EliminaBtn, &QPushButton::clicked, this, [this] { EliminaClick(); });
    connect(SuBtn, &QPushButton::clicked, this, [this] { SuClick(); });
    connect(GiuBtn, &QPushButton::clicked, this, [this] { GiuClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

TFormEditorCondizioniPreset::~TFormEditorCondizioniPreset() = default;

// Keeps the pointer without taking ownership, so the condition must outlive the use of this
// window. The grid is filled later, in showEvent.
void TFormEditorCondizioniPreset::Inizializza(T_CondizioniPreset_Common* condizione, int contestoAiuto) {
    CondPreset = condizione;
    setProperty("ContestoAiuto", contestoAiuto);
}

void TFormEditorCondizioniPreset::showEvent(QShowEvent* e) {
    // A window restored from the task bar keeps what it shows.
    if (e->spontaneous()) {
        QDialog::showEvent(e);
        return;
    }
    Modificato = false;
    AppCondPreset.reset();
    if (CondPreset) {
        // Taken from the condition, not reread from the presets file: a file
        // never saved or damaged must not cost the presets held.
        AppCondPreset = std::make_unique<T_CondizioniPreset_Common>(CondPreset->GestorePreset);
        AppCondPreset->Imposta(CondPreset->GestorePreset, CondPreset->NomeFile, CondPreset->Tipo);
        // This copy is what done restores after a cancel, so it has to be taken before any preset
        // can be changed in the window.
        AppCondPreset->CopiaDa(*CondPreset);
    }
    Aggiorna();
    QDialog::showEvent(e);
}

// Gives -1 when nothing is selected, which callers test before using it as an index. The grid
// allows a single selected row, so the last one is the only one.
int TFormEditorCondizioniPreset::RigaSelezionata() const {
    const QModelIndexList righe = Griglia->selectionModel()->selectedRows();
    return righe.isEmpty() ? -1 : righe.last().row();
}

// Rebuilds the rows from Elementi, so it must follow any change to that list. The selection stays
// on the same row number, not on the same preset; a caller that moves or removes a preset has to
// correct it.
void TFormEditorCondizioniPreset::Aggiorna() {
    if (!CondPreset) return;
    const int selezionata = RigaSelezionata();
    {
        const QSignalBlocker b(Griglia->selectionModel());
        Griglia->setRowCount(int(CondPreset->Elementi.size()));
        for (int r = 0; r < Griglia->rowCount(); ++r) {
            auto* cella = new QTableWidgetItem(CondPreset->Elementi[size_t(r)]->Etichetta);
            cella->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The table takes ownership of the new cell and deletes the one it replaces.
            Griglia->setItem(r, 0, cella);
        }
        if (selezionata >= Griglia->rowCount()) Griglia->clearSelection();
    }
    AggiornaPulsanti();
}

void TFormEditorCondizioniPreset::AggiornaPulsanti() {
    const int r = RigaSelezionata();
    const int n = CondPreset ? int(CondPreset->Elementi.size()) : 0;
    // The last remaining preset cannot be removed: with one element the button is off even if its
    // row is selected, and EliminaClick makes the same test.
    EliminaBtn->setEnabled(r >= 0 && n >= 2);
    ModificaBtn->setEnabled(r >= 0);
    SuBtn->setEnabled(r >= 0);
    GiuBtn->setEnabled(r >= 0);
}

// A row outside the grid just leaves nothing selected.
void TFormEditorCondizioniPreset::Seleziona(int riga) {
    Griglia->clearSelection();
    if (riga < 0 || riga >= Griglia->rowCount()) return;
    Griglia->selectRow(riga);
    Griglia->scrollToItem(Griglia->item(riga, 0));
}

// Swaps the owning pointers, so the presets themselves stay at their addresses. Both indexes must
// be valid, which SuClick and GiuClick check. The selection then follows the moved preset: moving
// row 2 up swaps it with row 1 and selects row 1, so repeated clicks carry the same preset along.
void TFormEditorCondizioniPreset::Scambia(int riga, int altra) {
    std::swap(CondPreset->Elementi[size_t(riga)], CondPreset->Elementi[size_t(altra)]);
    Modificato = true;
    Aggiorna();
    Seleziona(altra);
}

void TFormEditorCondizioniPreset::SuClick() {
    const int r = RigaSelezionata();
    if (CondPreset && r > 0) Scambia(r, r - 1);
}

void TFormEditorCondizioniPreset::GiuClick() {
    const int r = RigaSelezionata();
    // Both ends are covered by the bounds: with 3 presets, row 2 has no next row and nothing
    // happens.
    if (CondPreset && r >= 0 && r + 1 < int(CondPreset->Elementi.size())) Scambia(r, r + 1);
}

void TFormEditorCondizioniPreset::EliminaClick() {
    const int r = RigaSelezionata();
    if (!CondPreset || r < 0 || CondPreset->Elementi.size() < 2) return;
    CondPreset->Elementi.erase(CondPreset->Elementi.begin() + r);
    Modificato = true;
    // Without this, Aggiorna would keep the row number and leave the following preset selected,
    // ready to be deleted by a second click.
    Griglia->clearSelection();
    Aggiorna();
}

void TFormEditorCondizioniPreset::AggiungiClick() {
    if (!CondPreset) return;
    TFormEditPresetElem f(this);
    // A null element asks for a new preset, which the window hands back in NuovoElem.
    f.Inizializza(CondPreset, nullptr);
    EseguiModale(f);
    if (!f.OkPressed || !f.NuovoElem) return;
    // Ownership passes from the dialog to the list here, before the dialog is destroyed at the end
    // of the method.
    CondPreset->Elementi.push_back(std::move(f.NuovoElem));
    Modificato = true;
    Aggiorna();
    Griglia->scrollToBottom();
}

void TFormEditorCondizioniPreset::ModificaClick() {
    const int r = RigaSelezionata();
    if (!CondPreset || r < 0 || r >= int(CondPreset->Elementi.size())) return;
    TFormEditPresetElem f(this);
    // The preset is lent to the dialog, which writes to it only on OK; after a cancel there is
    // nothing to undo. The list keeps ownership throughout.
    f.Inizializza(CondPreset, CondPreset->Elementi[size_t(r)].get());
    EseguiModale(f);
    if (!f.OkPressed) return;
    Modificato = true;
    Aggiorna();
}

// The changes are already in the condition, so OK just has to save them. If saving fails the
// window stays open, and the user can try again or cancel, which brings back the copy.
void TFormEditorCondizioniPreset::OKClick() {
    if (!CondPreset) return;
    if (!CondPreset->SalvaPreset()) {
        MostraMessaggio(QStringLiteral("Impossibile Salvare Le Condizioni Preset"), mtErrore, mbOK);
        return;
    }
    accept();
}

// QDialog's accept and reject both end in done, so this one place covers every way of dismissing
// the window. The copy goes back for any result other than Accepted, which also undoes edits
// confirmed in the single-preset window.
void TFormEditorCondizioniPreset::done(int r) {
    if (r != QDialog::Accepted && CondPreset && AppCondPreset) CondPreset->CopiaDa(*AppCondPreset);
    QDialog::done(r);
}

// ---------------------------------------------------------------------------
// One preset

TFormEditPresetElem::TFormEditPresetElem(QWidget* parent) : QDialog(parent) {
    setObjectName("FormEditPresetElem");
    setModal(true);
    auto* principale = new QVBoxLayout(this);
    principale->addWidget(new QLabel(QStringLiteral("Condizione"), this));
    auto* riga = new QHBoxLayout();
    ComboCond = new QComboBox(this);
    ComboCond->setObjectName("ComboCond");
    ComboCond->setMinimumWidth(260);
    riga->addWidget(ComboCond, 1);
    ModificaBtn = PulsanteInLayout(this, riga, "ModificaBtn", QStringLiteral("Modifica ..."));
    principale->addLayout(riga);
    principale->addWidget(new QLabel(QStringLiteral("Nome"), this));
    EditNome = new QLineEdit(this);
    EditNome->setObjectName("EditNome");
    EditNome->setMaxLength(T_Preset_Elem::LunghezzaEtichetta);
    principale->addWidget(EditNome);
    auto* fondo = new QHBoxLayout();
    fondo->addStretch(1);
    OKBtn = PulsanteInLayout(this, fondo, "OKBtn", QStringLiteral("OK"));
    CancelBtn = PulsanteInLayout(this, fondo, "CancelBtn", QStringLiteral("Annulla"));
    principale->addLayout(fondo);

    // currentIndexChanged also fires when code changes the index, so showEvent and RiempiLista
    // block the combo's signals while they fill and set it.
    connect(ComboCond, &QComboBox::currentIndexChanged, this, [this](int i) { ComboCondChange(i); });
    connect(ModificaBtn, &QPushButton::clicked, this, [this] { ModificaClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

TFormEditPresetElem::~TFormEditPresetElem() = default;

// A null element means a new preset; otherwise OK writes into the element given, which must stay
// alive until the window closes.
void TFormEditPresetElem::Inizializza(T_CondizioniPreset_Common* condizione, T_Preset_Elem* elemento) {
    CondPreset = condizione;
    PresetElem = elemento;
}

// Fills the combo and Codici together, one code for each entry, so a combo index can be used
// directly in Codici. An entry skipped in one must be skipped in the other.
void TFormEditPresetElem::RiempiLista() {
    const QSignalBlocker b(ComboCond);
    ComboCond->clear();
    Codici.clear();
    if (!LocCnd) return;
    // Conditions are numbered from 1 to NumeroCondizioni, not from 0.
    for (int i = 1; i <= LocCnd->NumeroCondizioni; ++i) {
        T_Cond_Common* c = LocCnd->Condizione(i);
        if (!c || EsclusaDallaLista(*c)) continue;
        // A simple condition is offered as itself. For a group a temporary element is created to
        // read its name and type, so the code stored is the element's and not the group's; a group
        // that yields no element is left out.
        if (c->Semplice()) {
            ComboCond->addItem(c->Nome);
            Codici.push_back(c->Tipo);
        } else if (std::unique_ptr<T_Cond_Common> elemento = LocCnd->CreaElemento(c->Tipo);
                   elemento && !elemento->EsclusaDaiPreset()) {
            // A group offers its element type, under the element's name.
            ComboCond->addItem(elemento->Nome);
            Codici.push_back(elemento->Tipo);
        }
    }
}

void TFormEditPresetElem::showEvent(QShowEvent* e) {
    // A window restored from the task bar keeps what it shows.
    if (e->spontaneous()) {
        QDialog::showEvent(e);
        return;
    }
    // Stops ComboCondChange from replacing ObjCombo while the window is being prepared; it is
    // switched on again once the starting choice is in place.
    ChangeEnabled = false;
    OkPressed = false;
    LocCnd = CondPreset ? CondPreset->GestorePreset : nullptr;
    RiempiLista();
    ObjCombo.reset();
    if (LocCnd) {
        if (PresetElem && PresetElem->Condizione) {
            setWindowTitle(QStringLiteral("Modifica la condizione"));
            // The editing object is a new one of the same type filled from the preset, so changes
            // made through "Modifica ..." stay out of the preset until OK.
            ObjCombo = LocCnd->CreaCondizione(PresetElem->Condizione->Tipo);
            if (ObjCombo) ObjCombo->Assegna(*PresetElem->Condizione);
            EditNome->setText(PresetElem->Etichetta);
        } else {
            setWindowTitle(QStringLiteral("Aggiungi una condizione"));
            if (T_Cond_Common* primo = LocCnd->Condizione(1)) ObjCombo = LocCnd->CreaCondizione(primo->Tipo);
            EditNome->clear();
        }
    }
    // Stays -1 when the starting type is not among those offered, and the combo then shows no
    // choice.
    int scelta = -1;
    for (size_t i = 0; ObjCombo && i < Codici.size(); ++i)
        if (Codici[i] == ObjCombo->Tipo) {
            scelta = int(i);
            break;
        }
    {
        // Selecting the entry with signals on would call for a fresh condition of that type, and
        // the values just copied from the preset would be lost.
        const QSignalBlocker b(ComboCond);
        ComboCond->setCurrentIndex(scelta);
    }
    AggiornaModifica();
    ChangeEnabled = true;
    QDialog::showEvent(e);
}

void TFormEditPresetElem::AggiornaModifica() {
    // Disabled without an object or when no editor is registered for its type; ModificaClick
    // repeats the test before opening one.
    ModificaBtn->setEnabled(ObjCombo && EditorCondizioneRegistrato(ObjCombo->Tipo));
}

// Choosing another type starts from a new condition, so settings made for the previous type are
// dropped, and going back to that type does not recover them. The range check also covers the -1
// of an empty choice.
void TFormEditPresetElem::ComboCondChange(int indice) {
    if (!ChangeEnabled || !LocCnd || indice < 0 || indice >= int(Codici.size())) return;
    ObjCombo = LocCnd->CreaCondizione(Codici[size_t(indice)]);
    AggiornaModifica();
}

void TFormEditPresetElem::ModificaClick() {
    if (ObjCombo && EditorCondizioneRegistrato(ObjCombo->Tipo)) ObjCombo->Modifica();
}

void TFormEditPresetElem::OKClick() {
    if (!ObjCombo || !LocCnd) {
        reject();
        return;
    }
    // For an existing preset e points to the caller's element; for a new one it points to
    // NuovoElem, which the caller takes over after the modal run.
    T_Preset_Elem* e = PresetElem;
    if (!e) {
        NuovoElem = std::make_unique<T_Preset_Elem>();
        e = NuovoElem.get();
    }
    // The condition is replaced when missing or of another type, because Assegna is meant to
    // receive an object of the same type. With the type unchanged the existing object is kept and
    // just given the new values.
    if (!e->Condizione || e->Condizione->Tipo != ObjCombo->Tipo) {
        std::unique_ptr<T_Cond_Common> nuova = LocCnd->CreaCondizione(ObjCombo->Tipo);
        if (!nuova) {
            // If the condition cannot be created, the half-made preset is discarded and the window
            // closes as cancelled. An existing preset still has its former condition, since
            // nothing has been assigned yet.
            NuovoElem.reset();
            reject();
            return;
        }
        e->Condizione = std::move(nuova);
    }
    e->Condizione->Assegna(*ObjCombo);
    // Cut to the same limit the edit field has, so the label stays within LunghezzaEtichetta.
    e->Etichetta = EditNome->text().left(T_Preset_Elem::LunghezzaEtichetta);
    // Set only once the preset is complete, as callers use this flag to decide whether to keep the
    // result.
    OkPressed = true;
    accept();
}
