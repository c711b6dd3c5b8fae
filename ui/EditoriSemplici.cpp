/*
 * Builds the small condition windows from a static table and moves data between their graphs and a
 * condition. The constructor creates the graphs, Mostra sizes and loads them, and Conferma writes
 * them back. TabellaGrafico links a graph's index to its score table, so loading and storing share
 * one path. The sequence editor overrides that link to show one of four tables, chosen by
 * CurrSequenza, which must be set before a load or a store.
 */
#include "ui/EditoriSemplici.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "conditions/T_Baricentri.h"
#include "conditions/T_BlackHall.h"
#include "conditions/T_DistanzeGlobali.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Interruzioni.h"
#include "conditions/T_NumeriConsecutivi.h"
#include "conditions/T_NumeroDiSequenze.h"
#include "conditions/T_PariDispari.h"
#include "conditions/T_Simmetrie.h"
#include "conditions/T_Specchi.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Colonne.h"
#include "core/Globali.h"

// Makes a captureless lambda. The cast gives null for a condition of another class, which
// TabellaGrafico passes on to callers that skip the graph.
#define TAB(Classe, Campo)                                    \
    [](T_Cond_Common& c) -> T_Punteggio_Common* {             \
        auto* x = dynamic_cast<Classe*>(&c);                  \
        return x ? x->Campo.get() : nullptr;                  \
    }

namespace {
// For L = 6 these three functions give 7, 6 and 4; Mezzi divides as integers, so L = 7 also gives
// 4.
int Lpiu1(int L) { return L + 1; }
int Luno(int L) { return L; }
int Mezzi(int L) { return L / 2 + 1; }

// Built at the first call and kept until the program ends, so windows can hold references to its
// rows. The sequence row has no accessor because TFrmNumeroDiSequenze overrides TabellaGrafico.
// The editor classes dereference the result of MembroSemplice, so the row of a type that has a
// class must stay.
const std::vector<TMembroSemplice>& Membri() {
    static const std::vector<TMembroSemplice> m = {
        {"FrmPariDispari", 2, "Pari e Dispari", 93,
         {{"PtPari", "Pari", 0, Lpiu1, 0, 0, true, -1, TAB(T_PariDispari, TabPari)},
          {"PtDispari", "Dispari", 0, Lpiu1, 0, 0, true, -1, TAB(T_PariDispari, TabDispari)}},
         {}, {}},
        {"FrmBaricentri", 3, "Baricentri", 17,
         {{"PtTutti", "Tutti i Numeri", 88, nullptr, 1, 8, false, 1, TAB(T_Baricentri, TabTutti)},
          {"PtPari", "Numeri Pari", 91, nullptr, 0, 8, false, 1, TAB(T_Baricentri, TabPari)},
          {"PtDispari", "Numeri Dispari", 90, nullptr, 0, 8, false, 1, TAB(T_Baricentri, TabDispari)}},
         {}, {}},
        {"FrmDistanzeGlb", 4, "Distanze Globali", 44,
         {{"PtMinima", "Minima", 89, nullptr, 1, 8, false, 1, TAB(T_DistanzeGlobali, TabMinima)},
          {"PtMassima", "Massima", 89, nullptr, 1, 8, false, 1, TAB(T_DistanzeGlobali, TabMassima)},
          {"PtTotale", "Totale", 89, nullptr, 7, 8, false, 1, TAB(T_DistanzeGlobali, TabTotale)}},
         {}, {}},
        {"FrmBlackHall", 5, "Vortice Pari Dispari", 169,
         {{"PtPosizioneD", "Posizione", 0, Luno, 1, 0, false, 1, TAB(T_BlackHall, TabPosizioneDiretto)},
          {"PtBracciD", "Bracci", 0, Luno, 1, 0, false, 1, TAB(T_BlackHall, TabBracciDiretto)},
          {"PtPosizioneI", "Posizione", 0, Luno, 1, 0, false, 1, TAB(T_BlackHall, TabPosizioneInverso)},
          {"PtBracciI", "Bracci", 0, Luno, 1, 0, false, 1, TAB(T_BlackHall, TabBracciInverso)}},
         {"Diretto", "Inverso"}, {0, 0, 1, 1}},
        {"FrmNumCons", 6, "Numeri Consecutivi", 39,
         {{"PtConsecutivita", "Consecutività", 0, Luno, 1, 0, false, 1, TAB(T_NumeriConsecutivi, TabConsecutivita)}},
         {}, {}},
        {"FrmSimmetrie", 7, "Simmetrie Pari Dispari", 144,
         {{"PtDirette", "Dirette", 0, Mezzi, 0, 0, true, -1, TAB(T_Simmetrie, TabDirette)},
          {"PtInverse", "Inverse (Paralleli)", 0, Mezzi, 0, 0, true, -1, TAB(T_Simmetrie, TabInverse)},
          {"PtTotali", "Totali", 0, Lpiu1, 0, 0, false, -1, TAB(T_Simmetrie, TabTotali)}},
         {}, {}},
        {"FrmInterruzioni", 8, "Interruzioni Pari Dispari", 71,
         {{"PtGlobali", "Globali", 0, Luno, 0, 0, true, 1, TAB(T_Interruzioni, TabGlobali)},
          {"PtPari", "Numeri Pari", 0, Mezzi, 0, 0, false, 1, TAB(T_Interruzioni, TabPari)},
          {"PtDispari", "Numeri Dispari", 0, Mezzi, 0, 0, false, 1, TAB(T_Interruzioni, TabDispari)}},
         {}, {}},
        {"FrmNumeroDiSequenze", 17, "Numero di Sequenze", 90,
         {{"PtPresenze", "Presenze", 0, Lpiu1, 0, 0, true, 1, nullptr}}, {}, {}},
        {"FormSpecchi", 20, "Specchi", 149,
         {{"PtSpecchi", "Specchi", 0, Luno, 0, 0, false, 1, TAB(T_Specchi, TabSpecchi)}}, {}, {}},
    };
    return m;
}
}  // namespace

const TMembroSemplice* MembroSemplice(uint8_t tipo) {
    for (const TMembroSemplice& m : Membri())
        if (m.Tipo == tipo) return &m;
    return nullptr;
}

TFrmEditorSemplice::TFrmEditorSemplice(const TMembroSemplice& membro, QWidget* parent)
    : TFrmEditorCondizione(QString::fromUtf8(membro.Nome), QString::fromUtf8(membro.Caption), membro.Aiuto, parent),
      Membro(membro) {
    std::vector<QWidget*> pagine;
    if (!membro.Pagine.empty()) {
        Pagine = new QTabWidget(Corpo);
        Pagine->setObjectName("PageControl1");
        for (const char* p : membro.Pagine) {
            auto* w = new QWidget(Pagine);
            new QVBoxLayout(w);
            Pagine->addTab(w, QString::fromUtf8(p));
            pagine.push_back(w);
        }
        LayoutCorpo->addWidget(Pagine);
    }
    for (size_t i = 0; i < membro.Grafici.size(); ++i) {
        // PaginaGrafico is read only when there are pages, and then needs a valid page index per
        // graph. For the vortex, {0, 0, 1, 1} puts graphs 0 and 1 on Diretto, 2 and 3 on Inverso.
        QWidget* dove = pagine.empty() ? Corpo : pagine[size_t(membro.PaginaGrafico[i])];
        TGraphpt* g = CreaGrafico(membro.Grafici[i], dove);
        Grafici.push_back(g);
        auto* riga = new QHBoxLayout();
        riga->addStretch(1);
        riga->addWidget(g);
        riga->addStretch(1);
        if (pagine.empty())
            LayoutCorpo->addLayout(riga);
        else
            static_cast<QVBoxLayout*>(dove->layout())->addLayout(riga);
        // A graph edit leaves Modificato alone here; the graph keeps its own flag, which
        // GraficoModificato reads for Conferma.
        connect(g, &TGraphpt::OnModificato, this, [this] { Anteprima(); });
    }
    // clicked comes from the user and not from setChecked, so AggiornaForm can fill these buttons
    // without marking the window or starting a preview.
    connect(Attivato, &QRadioButton::clicked, this, [this] {
        Modificato = true;
        Anteprima();
    });
    connect(Disattivato, &QRadioButton::clicked, this, [this] {
        Modificato = true;
        Anteprima();
    });
    if (membro.Tipo == T_Simmetrie::Codice) {
        OKBtn->setText(QStringLiteral("Ok"));
        HelpBtn->setText(QStringLiteral("Aiuto"));
    }
}

T_Punteggio_Common* TFrmEditorSemplice::TabellaGrafico(size_t i) const {
    if (!ObjPtr || i >= Membro.Grafici.size() || !Membro.Grafici[i].Tabella) return nullptr;
    return Membro.Grafici[i].Tabella(*ObjPtr);
}

void TFrmEditorSemplice::Mostra() {
    for (size_t i = 0; i < Grafici.size(); ++i) DimensionaGrafico(*Grafici[i], Membro.Grafici[i], NumeriPerColonna);
    AggiornaForm();
}

void TFrmEditorSemplice::AggiornaForm() {
    if (!ObjPtr) return;
    // The old value is put back at the end rather than true, so a caller that had switched it off
    // finds it still off.
    const bool abilitato = ChangeEnabled;
    ChangeEnabled = false;
    Attivato->setChecked(ObjPtr->Abilitata);
    Disattivato->setChecked(!ObjPtr->Abilitata);
    for (size_t i = 0; i < Grafici.size(); ++i)
        if (T_Punteggio_Common* t = TabellaGrafico(i)) CaricaGrafico(*Grafici[i], *t);
    // Cleared after the controls are filled, so that filling them cannot leave the window marked
    // as edited.
    Modificato = false;
    ChangeEnabled = abilitato;
}

void TFrmEditorSemplice::AcquisisceForm() {
    if (!ObjPtr) return;
    // Attiva becomes the OR of the tables' flags: false, true, false gives true, and no table
    // gives false. The loop does not stop at the first active one, because the remaining graphs
    // must be stored too.
    bool attiva = false;
    for (size_t i = 0; i < Grafici.size(); ++i) {
        T_Punteggio_Common* t = TabellaGrafico(i);
        if (!t) continue;
        AcquisisceGrafico(*Grafici[i], *t);
        attiva = attiva || t->Attivo;
    }
    ObjPtr->Attiva = attiva;
    ObjPtr->Abilitata = Attivato->isChecked();
}

bool TFrmEditorSemplice::GraficoModificato() const {
    for (const TGraphpt* g : Grafici)
        if (g->Modificato()) return true;
    return false;
}

void TFrmEditorSemplice::Conferma() {
    AcquisisceForm();
    SegnaSistemaModificato(Modificato || GraficoModificato());
}

void TFrmEditorSemplice::Azzera() {
    Attivato->setChecked(true);
    for (size_t i = 0; i < Grafici.size(); ++i) AzzeraGrafico(*Grafici[i], Membro.Grafici[i], NumeriPerColonna);
    // Set by hand, since setChecked does not emit clicked. The condition itself gets the reset
    // when AcquisisceForm runs.
    Modificato = true;
    Anteprima();
}

TStatoEditore TFrmEditorSemplice::StatoEditore() const {
    TStatoEditore s = TFrmEditorCondizione::StatoEditore();
    if (Pagine) s.PaginaVortice = Pagine->currentIndex();
    return s;
}

// ---------------------------------------------------------------------------
// Number of sequences

TFrmNumeroDiSequenze::TFrmNumeroDiSequenze(QWidget* parent)
    : TFrmEditorSemplice(*MembroSemplice(T_NumeroDiSequenze::Codice), parent) {
    auto* gruppo = new QGroupBox(QStringLiteral("Lunghezza della sequenza"), Corpo);
    gruppo->setObjectName("GruppoLunghezza");
    auto* l = new QHBoxLayout(gruppo);
    auto* esclusivi = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(gruppo);
        b->setText(QString::number(i + 1));
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        b->setCheckable(true);
        b->setProperty("Tag", i + 1);
        esclusivi->addButton(b);
        l->addWidget(b);
        Lunghezze[size_t(i)] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { SpeedButton1Click(i + 1); });
    }
    // The base constructor has already placed the graph, so index 0 puts the lengths above it.
    LayoutCorpo->insertWidget(0, gruppo);
}

TFrmNumeroDiSequenze::~TFrmNumeroDiSequenze() = default;

void TFrmNumeroDiSequenze::ImpostaOggetto(T_Cond_Common* oggetto) {
    FirstObjPtr = oggetto;
    // ObjPtr points to the copy, so both are cleared before a new one is made. ObjPtr stays null
    // without a condition or a manager, and the other methods test for that.
    copia_.reset();
    ObjPtr = nullptr;
    if (!oggetto || !GestoreCondizionamenti) return;
    copia_ = GestoreCondizionamenti->CreaCondizione(T_NumeroDiSequenze::Codice);
    if (!copia_) return;
    copia_->Assegna(*oggetto);
    ObjPtr = copia_.get();
}

// The meaning of graph 0 changes with CurrSequenza. AcquisisceForm goes through here too, so
// Attiva follows the table shown.
T_Punteggio_Common* TFrmNumeroDiSequenze::TabellaGrafico(size_t i) const {
    auto* n = dynamic_cast<T_NumeroDiSequenze*>(ObjPtr);
    if (!n || i != 0) return nullptr;
    return &n->Tabella(CurrSequenza);
}

void TFrmNumeroDiSequenze::DimensionaLunghezza() {
    // One more than the sequences of this length that fit in a column: with 6 numbers, lengths 1
    // to 4 give 7, 4, 3 and 2 points.
    const int n = NumeriPerColonna / CurrSequenza + 1;
    Grafici[0]->SetPtTotali(n);
    Grafici[0]->SetPtVisibili(n);
}

void TFrmNumeroDiSequenze::Mostra() {
    auto* n = dynamic_cast<T_NumeroDiSequenze*>(ObjPtr);
    // A stored length outside 1 to 4, or no condition, falls back to 1, because the value indexes
    // Lunghezze and is the divisor in DimensionaLunghezza.
    CurrSequenza = n && n->SequenzaCorrente >= 1 && n->SequenzaCorrente <= 4 ? n->SequenzaCorrente : 1;
    Lunghezze[size_t(CurrSequenza - 1)]->setChecked(true);
    DimensionaLunghezza();
    AggiornaForm();
}

void TFrmNumeroDiSequenze::SpeedButton1Click(int lunghezza) {
    if (lunghezza < 1 || lunghezza > 4) return;
    // Read before the graph is stored and reloaded, which may change its flag, and put into
    // Modificato below, so edits under the previous length still count at Conferma.
    const bool modificato = Modificato || Grafici[0]->Modificato();
    // Must run while CurrSequenza still names the old length; after the change the old graph would
    // be stored in the new length's table.
    AcquisisceForm();
    if (auto* n = dynamic_cast<T_NumeroDiSequenze*>(ObjPtr)) n->SequenzaCorrente = uint8_t(CurrSequenza);
    CurrSequenza = lunghezza;
    Lunghezze[size_t(lunghezza - 1)]->setChecked(true);
    DimensionaLunghezza();
    const bool abilitato = ChangeEnabled;
    ChangeEnabled = false;
    if (T_Punteggio_Common* t = TabellaGrafico(0)) CaricaGrafico(*Grafici[0], *t);
    ChangeEnabled = abilitato;
    Modificato = modificato;
    Anteprima();
}

TAcquisizione TFrmNumeroDiSequenze::AcquisizioneAnteprima() {
    // Unlike the base version this goes on to FirstObjPtr, the condition CondizioneAnteprima gives
    // to the preview. The lambda holds this, so the window must outlive it.
    return [this] { ScriviInAttesa(); };
}

void TFrmNumeroDiSequenze::ScriviInAttesa() {
    // The working copy with the graph, then into the manager's condition.
    if (!ObjPtr || !FirstObjPtr) return;
    AcquisisceForm();
    if (auto* n = dynamic_cast<T_NumeroDiSequenze*>(ObjPtr)) n->SequenzaCorrente = uint8_t(CurrSequenza);
    // Comes last, so the condition receives the graph and the length just stored in the copy.
    FirstObjPtr->Assegna(*ObjPtr);
}

void TFrmNumeroDiSequenze::Conferma() {
    AcquisisceForm();
    if (auto* n = dynamic_cast<T_NumeroDiSequenze*>(ObjPtr)) n->SequenzaCorrente = uint8_t(CurrSequenza);
    SegnaSistemaModificato(Modificato || GraficoModificato());
    if (FirstObjPtr && ObjPtr) FirstObjPtr->Assegna(*ObjPtr);
}

void TFrmNumeroDiSequenze::Azzera() {
    Attivato->setChecked(true);
    // Clears the tables of the four lengths, not just the one shown, directly in the working copy;
    // FirstObjPtr is untouched until a preview or Conferma.
    if (auto* n = dynamic_cast<T_NumeroDiSequenze*>(ObjPtr))
        for (int l = 1; l <= 4; ++l) n->Tabella(l).Azzera();
    CurrSequenza = 1;
    Lunghezze[0]->setChecked(true);
    DimensionaLunghezza();
    const bool abilitato = ChangeEnabled;
    ChangeEnabled = false;
    if (T_Punteggio_Common* t = TabellaGrafico(0)) CaricaGrafico(*Grafici[0], *t);
    ChangeEnabled = abilitato;
    Modificato = true;
    Anteprima();
}

TStatoEditore TFrmNumeroDiSequenze::StatoEditore() const {
    TStatoEditore s = TFrmEditorSemplice::StatoEditore();
    s.CurrSequenza = CurrSequenza;
    return s;
}
