/*
 * Edits the elements of a "Gemelli Tra" condition on top of the list editor it derives from.
 * Inizializza hands over the condition; MostraCorrente then draws the current element and the list
 * of its group's tables, and AcquisisceParametri takes the chosen score back from its grid. The
 * accepted twins are a table of the element, which TabellaGemelli finds for the grid, while the
 * score is a single number and needs its own way in and out. Edits made here are recorded in
 * Modificato.
 */
#include "ui/TFormGemelliTra.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "conditions/TEsameTraLink.h"
#include "conditions/TGestoreGrDati_Common.h"
#include "conditions/T_GemelliTra_Common.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_Punteggio_Common.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Globali.h"
#include "ui/FrecceGruppoTra.h"
#include "ui/TListaTabelleGruppo.h"

namespace {
// Null both for a null pointer and for a condition of another type, so callers test the result
// before using it.
T_GemelliTra_Common* Gemelli(T_Cond_Common* c) { return dynamic_cast<T_GemelliTra_Common*>(c); }

// "Punteggio" edits the chosen score, not a table of the element.
T_Punteggio_Common* NessunaTabella(T_Cond_Common&) { return nullptr; }
T_Punteggio_Common* TabellaGemelli(T_Cond_Common& c) {
    auto* g = Gemelli(&c);
    return g ? g->TabGemelli.get() : nullptr;
}

// Scores run 0..99, matching the 100 cells asked for in PtPunteggio; it bounds the indexes into
// that grid's Valori.
constexpr int UltimoPunteggio = 99;
}  // namespace

TFormGemelliTra::TFormGemelliTra(QWidget* parent)
    : TFrmEditorLista("FormGemelliTra", QStringLiteral("Gemelli Tra i condizionamenti"), 58, 25, parent) {
    auto* riga = new QHBoxLayout();
    const TFrecceGruppoTra frecce = CreaFrecceGruppoTra(Corpo);
    BtnGruppoLeft = frecce.BtnGruppoLeft;
    PanelTra = frecce.PanelTra;
    BtnGruppoRight = frecce.BtnGruppoRight;
    riga->addWidget(frecce.Gruppo);
    riga->addStretch(1);
    LayoutCorpo->addLayout(riga);

    PtPunteggio = AggiungiGrafico({"PtPunteggio", "Punteggio", 100, nullptr, 0, 10, false, 10, &NessunaTabella, false});
    PtPunteggio->SceltaSingola = true;
    PtGemelli = AggiungiGrafico({"PtGemelli", "Punti Gemelli", 100, nullptr, 0, 13, false, 10, &TabellaGemelli, true});

    GridCondizioni = new TListaTabelleGruppo(Corpo);
    GridCondizioni->setMinimumHeight(120);
    LayoutCorpo->addWidget(GridCondizioni);

    connect(BtnGruppoLeft, &QToolButton::clicked, this, [this] { CambiaGruppo(-1); });
    connect(BtnGruppoRight, &QToolButton::clicked, this, [this] { CambiaGruppo(+1); });
    // A click on a state button is an edit.
    for (QRadioButton* r : {Attivato, Disattivato, AttivatoS, DisattivatoS})
        connect(r, &QRadioButton::clicked, this, [this] {
            Modificato = true;
            Anteprima();
        });
}

TFormGemelliTra::~TFormGemelliTra() = default;

// The form owns dati from here on; a holder left by an earlier call is destroyed.
void TFormGemelliTra::Inizializza(T_Cond_Common* condizione, std::unique_ptr<TGestoreGrDati_Common> dati) {
    ImpostaOggetto(condizione);
    Dati = std::move(dati);
}

void TFormGemelliTra::ImpostaNavigatore() {
    // An element opened on its own keeps the navigator, but it cannot grow
    // into a list: only the first view would be stored.
    const bool gruppo = !Viste().Singola;
    AggiungiBtn->setEnabled(gruppo);
    EliminaBtn->setEnabled(gruppo);
}

// The const_cast is needed to call Viste() from a const method; nothing is changed through it.
// With no current element, or one of another type, group 1 stands in.
int TFormGemelliTra::GruppoCorrente() const {
    const T_GemelliTra_Common* g = Gemelli(const_cast<TFormGemelliTra*>(this)->Viste().ElementoCorrente());
    return g ? g->GruppoTra : 1;
}

void TFormGemelliTra::MostraCorrente() {
    TFrmEditorLista::MostraCorrente();
    Anteprima();
    AggiornaListaCondizioni();
}

void TFormGemelliTra::MostraParametri(T_Cond_Common& e) {
    T_GemelliTra_Common* g = Gemelli(&e);
    if (!g) return;
    // A scratch table in which only the chosen score is marked.
    TPartePunteggio scelta, vuota;
    // A score outside 0..99, such as the -1 for none, marks no cell and is kept from indexing the
    // array.
    if (g->PunteggioScelto >= 0 && g->PunteggioScelto <= UltimoPunteggio)
        scelta.Valori[size_t(g->PunteggioScelto)].Stato = 1;
    // Two 16-bit halves in one word: 1 low and 10 high, 0x000A0001.
    PtPunteggio->ImpostaPunteggio(scelta, vuota, uint32_t(1) | (uint32_t(10) << 16));
}

int TFormGemelliTra::PunteggioMarcato() const {
    const TPartePunteggio& p = PtPunteggio->Parte(TGraphpt::PaginaPunti);
    // Counting down makes the first hit the highest: with 3 and 7 marked the result is 7.
    for (int v = UltimoPunteggio; v >= 0; --v)
        if (p.Valori[size_t(v)].Stato != 0) return v;
    return -1;
}

void TFormGemelliTra::AcquisisceParametri(T_Cond_Common& e) {
    T_GemelliTra_Common* g = Gemelli(&e);
    // An untouched grid leaves PunteggioScelto as it was, so looking at an element is no edit, and
    // a stored score that could not be drawn survives.
    if (!g || !PtPunteggio->Modificato()) return;
    g->PunteggioScelto = PunteggioMarcato();
    Modificato = true;
}

void TFormGemelliTra::CambiaGruppo(int passo) {
    T_GemelliTra_Common* g = Gemelli(Viste().ElementoCorrente());
    if (!g) return;
    // At either end the step is absorbed: group 1 with -1 clamps back to 1, equals the present
    // group, and the return below leaves Modificato as it was.
    const int nuovo = std::clamp(g->GruppoTra + passo, 1, int(T_Punteggio_Common::MassimoGruppoTra));
    if (nuovo == g->GruppoTra) return;
    g->GruppoTra = nuovo;
    // The new group is stored by "OK" and must reach the system file.
    Modificato = true;
    AggiornaListaCondizioni();
}

void TFormGemelliTra::AggiornaListaCondizioni() {
    const int gruppo = GruppoCorrente();
    T_GestoreCondizionamenti_Common* gestore = Viste().Gestore;
    PanelTra->setText(QString::number(gruppo));
    // gestore and gruppo are captured by value, so the list goes on examining the group of this
    // call; a change of group has to come back here to install a new function.
    GridCondizioni->Imposta(
        [gestore, gruppo](TEsameTraLink& esame) {
            if (gestore) esame.Esamina(*gestore, false, gruppo, u'A');
        },
        QStringLiteral("               Condizioni contenute nel gruppo ") + QString::number(gruppo));
    GridCondizioni->Aggiorna();
}

TStatoEditore TFormGemelliTra::StatoEditore() const {
    TStatoEditore s = TFrmEditorLista::StatoEditore();
    // The element's state: the navigator's group in a list, "Stato" alone.
    s.Attivato = const_cast<TFormGemelliTra*>(this)->Viste().Singola ? Attivato->isChecked() : AttivatoS->isChecked();
    // Taken from the label, so it is the group last shown by AggiornaListaCondizioni.
    s.GruppoTra = PanelTra->text().toInt();
    s.PunteggioScelto = PunteggioMarcato();
    return s;
}
