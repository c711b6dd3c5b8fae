/*
 * Ranks the chosen conditions by their best index and lets the user carry the best value of some
 * ranked entries into the conditions menu or the main quadro. The first dialog runs the
 * calculation and fills one grid row per entry, so a grid row number is also an index into
 * ClassificaPunteggi. The second dialog borrows the same TGestoreClassificaPt and turns an
 * interval or the selected rows into such indexes. Each entry then goes through PreparaVoce,
 * SegnaMigliore and MemorizzaVoce in that order. These steps use the ranked entry's own condition
 * as the working copy, so inserting changes the ranking's objects as well as the destination.
 */
#include "ui/TFormClassificaCondizioni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <type_traits>

#include "conditions/TClassificaPt.h"
#include "conditions/T_CondizionatoreMultiplo_Common.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Punteggio_Common.h"
#include "conditions/T_Quadro.h"
#include "conditions/T_Resti.h"
#include "conditions/T_Ripetizioni.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TEditorOggetto.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TFormSaver.h"
#include "system/T_Sistema.h"
#include "ui/TFormPrincipale.h"
#include "ui/TFrmQuadro.h"

namespace {
// Position counts: entry i labels row i of CheckCondizioni, and Calcola passes that row's tick as
// scelte[i]. Reordering the names alone would run a different condition from the one ticked.
const char* const NomiCondizioni[TGestoreClassificaPt::NumeroCondizioni] = {
    "Consecutività Numerica", "Interruzioni", "Pari e Dispari", "Simmetrie",
    "Vortici", "Ripetizioni Numeriche", "Ripetizioni Pari Dispari", "Resti",
    "Baricentri", "Distanze Globali", "Specchi", "Numero di Sequenze di Lung. 2"};
// Zero-based index in NomiCondizioni of the one entry that starts unticked.
constexpr int IndiceRipetizioniPariDispari = 6;
// List conditions of the menu that take the repetitions and remainders entries.
constexpr int ListaRipetizioni = 9;
constexpr int ListaResti = 12;

// Creates a named child widget. The text is used for buttons only; for the other types it is
// dropped, and "if constexpr" keeps setText from being compiled for widgets that have none.
template <class T>
T* Crea(QWidget* padre, const char* nome, const QString& testo = {}) {
    // The parent deletes the widget, so the raw pointers kept in the dialogs need no delete.
    auto* w = new T(padre);
    w->setObjectName(QString::fromUtf8(nome));
    if constexpr (std::is_base_of_v<QAbstractButton, T>) w->setText(testo);
    return w;
}

// Makes one grid cell; the item belongs to the model once appendRow has taken it.
QStandardItem* Cella(const QString& testo, bool destra = false) {
    auto* c = new QStandardItem(testo);
    if (destra) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// The list condition at a menu slot, or null when there is no manager or the slot holds another
// kind of object. Callers test for null before using it.
T_CondizionatoreMultiplo_Common* ListaMenu(int slot) {
    return GestoreCondizionamenti ? dynamic_cast<T_CondizionatoreMultiplo_Common*>(GestoreCondizionamenti->Condizione(slot))
                                  : nullptr;
}

// The head condition of a list, still owned by the list; null for a null or empty list, which lets
// callers pass the result of a failed lookup.
T_Cond_Common* PrimoElemento(T_CondizionatoreMultiplo_Common* lista) {
    return lista && lista->Lista->Testa ? lista->Lista->Testa->Condizione.get() : nullptr;
}

// The condition put back to the defaults of its type, keeping its variant.
void ValoriPredefiniti(T_Cond_Common& c) {
    // Without a manager, or when it makes no condition of this type, c stays as it was.
    if (!GestoreCondizionamenti) return;
    std::unique_ptr<T_Cond_Common> nuova = GestoreCondizionamenti->CreaCondizione(c.Tipo);
    if (!nuova) return;
    // Taken before Assegna, so the variant survives whatever the fresh object brings with it.
    const uint8_t variante = c.Variante;
    c.Assegna(*nuova);
    c.Variante = variante;
}

// The list receives its own copy and the source stays with the ranking. GestoreCondizionamenti is
// used without a test here: Inserisce has already returned when it is null.
void AppendiCopia(T_CondizionatoreMultiplo_Common& lista, const T_Cond_Common& sorgente) {
    std::unique_ptr<T_Cond_Common> e = GestoreCondizionamenti->CreaCondizione(sorgente.Tipo);
    if (!e) return;
    e->Assegna(sorgente);
    lista.Lista->Aggiungi(std::move(e));
}
}  // namespace

// ---------------------------------------------------------------------------
// Ranking window

TFormClassificaCondizioni::TFormClassificaCondizioni(QWidget* parent, TFormSaver* saver)
    : QDialog(parent), GestoreClassifica(std::make_unique<TGestoreClassificaPt>()), Saver(saver) {
    setObjectName("FormClassificaCondizioni");
    setWindowTitle("Classifica dei migliori punteggi per ogni condizione");
    setProperty("ContestoAiuto", ContestoAiuto);

    auto* gruppoCond = new QGroupBox("Mostra le condizioni", this);
    CheckCondizioni = Crea<QListWidget>(gruppoCond, "CheckCondizioni");
    for (int i = 0; i < TGestoreClassificaPt::NumeroCondizioni; ++i) {
        auto* voce = new QListWidgetItem(QString::fromUtf8(NomiCondizioni[i]), CheckCondizioni);
        // ItemIsSelectable is left out, so a row can be ticked but not highlighted.
        voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Ticks are set before itemChanged is connected further down: its handler empties Tabella,
        // which does not exist yet at this point.
        voce->setCheckState(i == IndiceRipetizioniPariDispari ? Qt::Unchecked : Qt::Checked);
    }
    CheckCondizioni->setMinimumWidth(220);
    CheckConsecutivi = Crea<QCheckBox>(gruppoCond, "CheckConsecutivi", QString::fromUtf8("Mostra consecutività"));
    auto* lc = new QVBoxLayout(gruppoCond);
    lc->addWidget(CheckCondizioni, 1);
    lc->addWidget(CheckConsecutivi);

    auto* gruppoConc = new QGroupBox("Concorsi", this);
    RadioImpostazioni = Crea<QRadioButton>(gruppoConc, "RadioImpostazioni", "Impostazioni di Ricerca");
    RadioReali = Crea<QRadioButton>(gruppoConc, "RadioReali", "Concorsi Reali");
    RadioImpostazioni->setChecked(true);
    auto* lr = new QVBoxLayout(gruppoConc);
    lr->addWidget(RadioImpostazioni);
    lr->addWidget(RadioReali);

    BtnCalcola = Crea<QPushButton>(this, "BtnCalcola", "Calcola");
    BtnExcel = Crea<QPushButton>(this, "BtnExcel", "&Excel");
    BtnStampa = Crea<QPushButton>(this, "BtnStampa", "&Stampa");
    BtnCondizioni = Crea<QPushButton>(this, "BtnCondizioni", "Condizioni");
    BtnChiudi = Crea<QPushButton>(this, "BtnChiudi", "Chiudi");
    BtnAiuto = Crea<QPushButton>(this, "BtnAiuto", "Aiuto");

    Tabella = new QStandardItemModel(0, NumeroColonne, this);
    Tabella->setHorizontalHeaderLabels({"Pos", "Condizione", "Tipo", "Valore", "IC", "Fr. pos."});
    Griglia = Crea<QTableView>(this, "Griglia");
    Griglia->setModel(Tabella);
    Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole-row selection is what RigheSelezionate needs, since selectedRows reports only rows
    // selected in full.
    Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    Griglia->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Griglia->verticalHeader()->hide();
    Griglia->setColumnWidth(ColPos, 50);
    Griglia->setColumnWidth(ColCondizione, 180);
    Griglia->setColumnWidth(ColTipo, 130);
    Griglia->horizontalHeader()->setStretchLastSection(true);
    Griglia->setMinimumSize(640, 360);

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(gruppoCond, 1);
    sinistra->addWidget(gruppoConc);
    sinistra->addWidget(BtnCalcola);
    auto* centro = new QHBoxLayout;
    centro->addLayout(sinistra);
    centro->addWidget(Griglia, 1);
    auto* basso = new QHBoxLayout;
    basso->addWidget(BtnExcel);
    basso->addWidget(BtnStampa);
    basso->addWidget(BtnCondizioni);
    basso->addStretch();
    basso->addWidget(BtnChiudi);
    basso->addWidget(BtnAiuto);
    auto* v = new QVBoxLayout(this);
    v->addLayout(centro, 1);
    v->addLayout(basso);

    connect(BtnCalcola, &QPushButton::clicked, this, [this] { Calcola(); });
    // The rows shown belong to the ticks they were calculated with, so changing a tick drops them
    // until the next Calcola.
    connect(CheckCondizioni, &QListWidget::itemChanged, this, [this] { SvuotaGriglia(); });
    // The two radio buttons exclude each other, so this one's toggled signal covers a switch in
    // either direction.
    connect(RadioImpostazioni, &QRadioButton::toggled, this, [this] { SvuotaGriglia(); });
    connect(BtnExcel, &QPushButton::clicked, this, [this] { EsportaGrigliaSuFile(Griglia, true, CartellaSistemi()); });
    connect(BtnStampa, &QPushButton::clicked, this,
            [this] { StampaTabella(Griglia, "Stampa della classifica delle condizioni"); });
    connect(BtnCondizioni, &QPushButton::clicked, this, [this] { ApriInserimento(); });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

TFormClassificaCondizioni::~TFormClassificaCondizioni() = default;

void TFormClassificaCondizioni::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as a restore after minimizing, and
    // bring no new rows to account for.
    if (!e->spontaneous()) AggiornaPulsanti();
}

// Export, print and insertion all work on rows, so they are offered only while the grid has some.
void TFormClassificaCondizioni::AggiornaPulsanti() {
    const bool righe = Tabella->rowCount() > 0;
    for (QPushButton* b : {BtnExcel, BtnStampa, BtnCondizioni}) b->setEnabled(righe);
}

// Removes the rows but keeps the headings and column set-up, which clear() would lose. The ranking
// held by GestoreClassifica is not touched.
void TFormClassificaCondizioni::SvuotaGriglia() { Tabella->removeRows(0, Tabella->rowCount()); }

void TFormClassificaCondizioni::Calcola() {
    std::array<bool, TGestoreClassificaPt::NumeroCondizioni> scelte{};
    int numeroScelte = 0;
    for (int i = 0; i < TGestoreClassificaPt::NumeroCondizioni; ++i) {
        scelte[size_t(i)] = CheckCondizioni->item(i)->checkState() == Qt::Checked;
        // A tick adds 1 and an empty box 0; the total later decides whether the last column is
        // shown.
        numeroScelte += scelte[size_t(i)];
    }
    GestoreClassifica->UsaConsecutivi = CheckConsecutivi->isChecked();
    // Paired with PallaStart after the run; a return added between the two would leave the second
    // call out.
    FinestraPrincipale().PallaStop();
    // A cancelled run keeps the ranking of the last draw it reached.
    GestoreClassifica->CreaListaPunteggi(scelte, RadioImpostazioni->isChecked());
    FinestraPrincipale().PallaStart();

    // Old rows go before the new ones are appended, or row k would no longer stand for entry k of
    // the ranking.
    SvuotaGriglia();
    const TListaClassifica& c = GestoreClassifica->ClassificaPunteggi;
    for (int k = 0; k < c.Count(); ++k) {
        const TClassificaPt& voce = c[k];
        int32_t valore = 0;
        double ic = 0;
        voce.MiglioreIC(valore, ic);
        // The counts cover only the first MassimoPosizioni ranks; later ranks show 0 instead of
        // indexing beyond them.
        const int uscite = k < TGestoreClassificaPt::MassimoPosizioni ? GestoreClassifica->UscitePosInClassifica[size_t(k)] : 0;
        // Positions are shown from 1: entry 0 reads "1º", the same numbering as Pos1 and Pos2 in
        // the insertion window. An entry without a condition or score table gets an empty cell.
        // Pt_O_Cs chooses the unit here and, in SegnaMigliore, the half of the table that is
        // marked.
        Tabella->appendRow({Cella(QString::number(k + 1) + QString::fromUtf8("º"), true),
                            Cella(voce.ObjPtr ? voce.ObjPtr->NomeEsteso : QString()),
                            Cella(voce.Punt ? voce.Punt->Caption : QString()),
                            Cella(QString::number(valore) + (voce.Pt_O_Cs ? " Pres." : " Cons.")),
                            Cella(FormattaDecimale(ic, 2), true), Cella(QString::number(uscite), true)});
    }
    // The first record is current without being selected.
    if (Tabella->rowCount() > 0)
        Griglia->selectionModel()->setCurrentIndex(Tabella->index(0, 0), QItemSelectionModel::NoUpdate);
    // Hidden with no condition or just one ticked, shown from two up. The column stays in the
    // model, so the column indexes do not move.
    Griglia->setColumnHidden(ColUscitePos, numeroScelte <= 1);
    // Every line and heading whole, every column in view: measured without
    // the last column's stretch, which then fills what is left.
    QHeaderView* testa = Griglia->horizontalHeader();
    testa->setStretchLastSection(false);
    // The vertical scroll bar's width is added so that it does not cover the last column when it
    // appears.
    const int serve = AdattaColonne(Griglia) + Griglia->verticalScrollBar()->sizeHint().width();
    testa->setStretchLastSection(true);
    // Worked out afresh on each run with 640 as the floor: a need of 580 gives 640, a need of 720
    // gives 720, and a later narrower ranking lowers it again.
    Griglia->setMinimumWidth(std::max(640, serve));
    AggiornaPulsanti();
}

// Selection order depends on how the user clicked, so the rows are sorted: choosing the fifth row
// and then the second gives {1, 4}. Entries are therefore inserted in rank order.
std::vector<int> TFormClassificaCondizioni::RigheSelezionate() const {
    std::vector<int> righe;
    for (const QModelIndex& i : Griglia->selectionModel()->selectedRows()) righe.push_back(i.row());
    std::sort(righe.begin(), righe.end());
    return righe;
}

int TFormClassificaCondizioni::ApriInserimento() {
    TFormInsCondizioni f(*GestoreClassifica, Tabella->rowCount(), RigheSelezionate(), this);
    // Restored before the window is shown, so its showEvent has the last word on the interval and
    // on RadioInt or RadioSel. The snapshot is saved afterwards whatever the result, cancelling
    // included.
    if (Saver) Saver->Ripristina(&f);
    const int r = EseguiModale(f);
    if (Saver) Saver->Salva(&f);
    return r;
}

// ---------------------------------------------------------------------------
// Insertion window

TFormInsCondizioni::TFormInsCondizioni(TGestoreClassificaPt& gestore, int numeroRecord, std::vector<int> selezionate,
                                       QWidget* parent)
    : QDialog(parent), gestore_(gestore), numeroRecord_(numeroRecord), selezionate_(std::move(selezionate)) {
    setObjectName("FormInsCondizioni");
    setWindowTitle("Inserisce le condizioni");
    setProperty("ContestoAiuto", ContestoAiuto);

    // Radio buttons exclude each other within one parent. The two group boxes thus keep the choice
    // of entries independent of the choice of destination.
    auto* gruppoVoci = new QGroupBox(this);
    RadioInt = Crea<QRadioButton>(gruppoVoci, "RadioInt", "Specifica l'intervallo");
    RadioSel = Crea<QRadioButton>(gruppoVoci, "RadioSel", "Condizioni selezionate");
    RadioInt->setChecked(true);
    Pos1 = Crea<QSpinBox>(gruppoVoci, "Pos1");
    Pos2 = Crea<QSpinBox>(gruppoVoci, "Pos2");
    // Positions start at 1, and setValue clamps to this range, so a ranking of 12000 records would
    // open with 9999 as its final position.
    for (QSpinBox* s : {Pos1, Pos2}) s->setRange(1, 9999);
    auto* gv = new QGridLayout(gruppoVoci);
    gv->addWidget(RadioInt, 0, 0, 1, 2);
    gv->addWidget(new QLabel("Posizione Iniziale", gruppoVoci), 1, 0);
    gv->addWidget(Pos1, 1, 1);
    gv->addWidget(new QLabel("Posizione Finale", gruppoVoci), 2, 0);
    gv->addWidget(Pos2, 2, 1);
    gv->addWidget(RadioSel, 3, 0, 1, 2);

    auto* gruppoDest = new QGroupBox(this);
    RadioMenu = Crea<QRadioButton>(gruppoDest, "RadioMenu", QString::fromUtf8("Menù condizioni"));
    RadioQuadro = Crea<QRadioButton>(gruppoDest, "RadioQuadro", "Quadro principale");
    RadioMenu->setChecked(true);
    CheckAdd = Crea<QCheckBox>(gruppoDest, "CheckAdd", "Aggiungi ai punteggi esistenti");
    auto* gd = new QVBoxLayout(gruppoDest);
    gd->addWidget(RadioMenu);
    gd->addWidget(CheckAdd);
    gd->addWidget(RadioQuadro);

    dxSpinTra = Crea<QSpinBox>(this, "dxSpinTra");
    dxSpinTra->setRange(0, 99);
    ComboLink = Crea<QComboBox>(this, "ComboLink");
    // Item 0 is A and item 25 is Z; SegnaMigliore turns the index back into the letter.
    for (char l = 'A'; l <= 'Z'; ++l) ComboLink->addItem(QString(QChar(l)));
    ComboLink->setCurrentIndex(0);
    auto* gl = new QGridLayout;
    gl->addWidget(new QLabel("Gruppo Tra", this), 0, 0);
    gl->addWidget(dxSpinTra, 0, 1);
    gl->addWidget(new QLabel("Link", this), 1, 0);
    gl->addWidget(ComboLink, 1, 1);

    BtnInserisce = Crea<QPushButton>(this, "BtnInserisce", "Inserisce");
    BtnAnnulla = Crea<QPushButton>(this, "BtnAnnulla", "Annulla");
    BtnAiuto = Crea<QPushButton>(this, "BtnAiuto", "Aiuto");
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    basso->addWidget(BtnInserisce);
    basso->addWidget(BtnAnnulla);
    basso->addWidget(BtnAiuto);
    auto* v = new QVBoxLayout(this);
    v->addWidget(gruppoVoci);
    v->addWidget(gruppoDest);
    v->addLayout(gl);
    v->addLayout(basso);

    for (QRadioButton* r : {RadioInt, RadioSel, RadioMenu, RadioQuadro})
        connect(r, &QRadioButton::toggled, this, [this] { AggiornaAbilitazioni(); });
    for (QSpinBox* s : {Pos1, Pos2})
        connect(s, qOverload<int>(&QSpinBox::valueChanged), this, [this] { PosizioneCambiata(); });
    connect(BtnInserisce, &QPushButton::clicked, this, [this] {
        if (Inserisce()) accept();
    });
    connect(BtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormInsCondizioni::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    // Keeps PosizioneCambiata out of the way while the starting values are being set.
    ChangeEnabled = false;
    if (selezionate_.empty()) {
        // RadioSel may come back ticked from a snapshot. Ticking RadioInt is what releases it,
        // since an exclusive button cannot be left merely unticked.
        if (RadioSel->isChecked()) RadioInt->setChecked(true);
        RadioSel->setEnabled(false);
    } else {
        RadioSel->setEnabled(true);
        RadioSel->setChecked(true);
    }
    Pos1->setValue(1);
    Pos2->setValue(numeroRecord_);
    // Called directly because toggled does not fire when the radio buttons already had the wanted
    // state.
    AggiornaAbilitazioni();
    ChangeEnabled = true;
}

// CheckAdd keeps its tick while disabled; the insertion steps read it only when the menu is the
// destination.
void TFormInsCondizioni::AggiornaAbilitazioni() {
    Pos1->setEnabled(RadioInt->isChecked());
    Pos2->setEnabled(RadioInt->isChecked());
    CheckAdd->setEnabled(RadioMenu->isChecked());
}

void TFormInsCondizioni::PosizioneCambiata() {
    if (!ChangeEnabled) return;
    // Whichever box moved, the initial position gives way: 8 and 5 become 5 and 5. The setValue
    // call enters this slot again, finds the values equal and stops.
    if (Pos1->value() > Pos2->value()) Pos1->setValue(Pos2->value());
}

// Turns the user's choice into ascending 0-based ranks. The result may be empty, which makes
// Inserisce return false.
std::vector<int> TFormInsCondizioni::VociScelte() const {
    const int n = gestore_.ClassificaPunteggi.Count();
    std::vector<int> voci;
    if (RadioSel->isChecked()) {
        for (int r : selezionate_)
            if (r >= 0 && r < n) voci.push_back(r);
    } else {
        // With positions 3 to 10 and five entries this gives ranks 2, 3 and 4; an initial position
        // of 7 gives none.
        for (int k = Pos1->value(); k <= std::min(Pos2->value(), n); ++k) voci.push_back(k - 1);
    }
    return voci;
}

bool TFormInsCondizioni::Inserisce() {
    if (!GestoreCondizionamenti) return false;
    const std::vector<int> voci = VociScelte();
    if (voci.empty()) return false;
    TListaClassifica& c = gestore_.ClassificaPunteggi;
    const bool menu = RadioMenu->isChecked();
    if (menu) {
        // Both repetition kinds would go to the same menu list, so they are looked for before
        // anything is written and a refusal leaves the conditions untouched. Variant 0 sets the
        // first flag, any other variant the second.
        bool numeri = false, pariDispari = false;
        for (int k : voci)
            if (const T_Cond_Common* o = c[k].ObjPtr; o && o->Tipo == T_Ripetizioni::Codice)
                (o->Variante == 0 ? numeri : pariDispari) = true;
        if (numeri && pariDispari) {
            MostraMessaggio(QString::fromUtf8("Non è possibile inserire entrambi i tipi di Ripetizioni nel menù Condizioni"),
                            mtAttenzione, mbOK);
            return false;
        }
    }
    T_Quadro* radice = dynamic_cast<T_Quadro*>(GestoreCondizionamenti->Condizione(T_Quadro::Codice));
    // The quadro window, if there is one, is pointed at the main quadro before entries are added;
    // MemorizzaVoce later compares its QuadroPtr with that same object.
    if (TFinestraQuadro* q = FinestraQuadro(); q && radice) q->ImpostaOggetto(radice);
    // Only an interval without CheckAdd clears the target conditions first; selected rows build on
    // what the menu already holds. Repetitions and remainders are passed over because they live in
    // lists, not in a single menu condition.
    if (menu && RadioInt->isChecked() && !CheckAdd->isChecked()) {
        // A pass of its own, ahead of the writing: when entries 1 and 4 share a type, resetting it
        // inside the next loop would wipe the value of entry 1 on reaching entry 4.
        for (int k : voci) {
            const T_Cond_Common* o = c[k].ObjPtr;
            if (!o || o->Tipo == T_Ripetizioni::Codice || o->Tipo == T_Resti::Codice) continue;
            if (T_Cond_Common* m = GestoreCondizionamenti->Condizione(o->Tipo)) ValoriPredefiniti(*m);
        }
    }
    for (int k : voci) {
        TClassificaPt& voce = c[k];
        if (!voce.ObjPtr || !voce.Punt) continue;
        // The order matters. PreparaVoce overwrites the entry's condition, so a mark made earlier
        // would be lost, and MemorizzaVoce copies the condition with the mark in it. This relies
        // on Punt being a score table of ObjPtr.
        PreparaVoce(voce);
        SegnaMigliore(voce);
        MemorizzaVoce(voce);
    }
    if (SistemaCorrente) SistemaCorrente->Modificato = true;
    // The main window is reached through its services interface; when it is not a TFormPrincipale
    // the cast gives null and the call is skipped.
    if (auto* p = dynamic_cast<TFormPrincipale*>(&FinestraPrincipale())) p->Condizioni1Click();
    MostraMessaggio(menu ? QString::fromUtf8("Le condizioni selezionate sono state inserite nel menù Condizioni")
                         : QStringLiteral("Le condizioni selezionate sono state inserite nel Quadro principale"),
                    mtInformazione, mbOK);
    return true;
}

// Loads into the entry's own condition the settings that the marked value will join, according to
// the destination.
void TFormInsCondizioni::PreparaVoce(TClassificaPt& voce) {
    T_Cond_Common& o = *voce.ObjPtr;
    if (!RadioMenu->isChecked()) {
        // Each quadro entry becomes a new condition, so it starts from the defaults instead of the
        // menu's settings.
        ValoriPredefiniti(o);
        return;
    }
    const bool aggiungi = CheckAdd->isChecked();
    if (o.Tipo == T_Ripetizioni::Codice || o.Tipo == T_Resti::Codice) {
        // Without CheckAdd the entry goes to the list as a separate element, so nothing is taken
        // from the elements already there.
        if (!aggiungi) return;
        T_CondizionatoreMultiplo_Common* lista = ListaMenu(o.Tipo == T_Ripetizioni::Codice ? ListaRipetizioni : ListaResti);
        if (!lista) return;
        if (T_Cond_Common* primo = PrimoElemento(lista)) {
            // The entry's own kind of repetitions stays: its statistics are of that kind.
            const uint8_t variante = o.Variante;
            // The first element's settings are taken over so that MemorizzaVoce, which assigns the
            // entry back onto that element, adds to its scores instead of replacing them.
            o.Assegna(*primo);
            o.Variante = variante;
            if (auto* r = dynamic_cast<T_Ripetizioni*>(&o)) {
                // These two are not inherited from the list's element: they are fixed here and
                // reach it when the entry is assigned back.
                r->Concorsi = {1};
                r->Somma = false;
            }
        } else if (std::unique_ptr<T_Cond_Common> e = GestoreCondizionamenti->CreaElemento(o.Tipo)) {
            // An empty list gets a fresh element, so MemorizzaVoce finds a first one to assign to
            // and does not append.
            lista->Lista->Aggiungi(std::move(e));
        }
        return;
    }
    // First half of a read, change and write back: the menu's present state comes into the entry,
    // and MemorizzaVoce returns it with one more value marked. Several entries of one type
    // therefore accumulate.
    if (T_Cond_Common* m = GestoreCondizionamenti->Condizione(o.Tipo)) {
        const uint8_t variante = o.Variante;
        o.Assegna(*m);
        o.Variante = variante;
    }
}

// Marks the entry's best value in its score table, with the letter and group chosen in the window.
void TFormInsCondizioni::SegnaMigliore(TClassificaPt& voce) {
    int32_t valore = 0;
    double ic = 0;
    voce.MiglioreIC(valore, ic);
    TPartePunteggio& parte = voce.Pt_O_Cs ? voce.Punt->Presenza : voce.Punt->Consecutivi;
    // A value outside the table is not marked, though the letter and the group are still set.
    if (valore >= 0 && valore < TPartePunteggio::NumeroValori) parte.Valori[size_t(valore)] = {1, 1};
    // Index 2 gives C; the clamp turns the -1 of a combo without a current item into A.
    parte.Lettera = QChar(u'A' + std::clamp(ComboLink->currentIndex(), 0, 25));
    // The spin box stops at 99, so the narrowing loses nothing.
    parte.GruppoTra = int16_t(dxSpinTra->value());
}

// Copies the prepared and marked condition to its destination; the entry itself stays in the
// ranking.
void TFormInsCondizioni::MemorizzaVoce(TClassificaPt& voce) {
    const T_Cond_Common& o = *voce.ObjPtr;
    if (!RadioMenu->isChecked()) {
        auto* q = dynamic_cast<T_Quadro*>(GestoreCondizionamenti->Condizione(T_Quadro::Codice));
        if (!q) return;
        // A full quadro skips the entry.
        const auto* finestra = dynamic_cast<const TFrmQuadro*>(FinestraQuadro());
        // The window's own check is used only when it shows this very quadro; otherwise the list's
        // count is compared with the limit.
        const bool spazio = finestra && finestra->QuadroPtr == q ? finestra->ControllaNumCond()
                                                                 : q->Lista->Conteggio < T_Quadro::MassimoSottocondizioni;
        // Room is tested again for each entry, and entries arrive in rank order, so the higher
        // places in the ranking are served first.
        if (spazio) AppendiCopia(*q, o);
        return;
    }
    if (o.Tipo == T_Ripetizioni::Codice || o.Tipo == T_Resti::Codice) {
        T_CondizionatoreMultiplo_Common* lista = ListaMenu(o.Tipo == T_Ripetizioni::Codice ? ListaRipetizioni : ListaResti);
        if (!lista) return;
        T_Cond_Common* primo = PrimoElemento(lista);
        // With CheckAdd, the entries of a type all end up in the list's first element; without it,
        // two entries make two new elements.
        if (CheckAdd->isChecked() && primo)
            primo->Assegna(o);
        else
            AppendiCopia(*lista, o);
        return;
    }
    // Second half of the exchange begun in PreparaVoce; a type the menu does not have is skipped.
    if (T_Cond_Common* m = GestoreCondizionamenti->Condizione(o.Tipo)) m->Assegna(o);
}
