/*
 * Implements the editors for conditions that exist singly or as a list. A common base window shows
 * one element at a time and seven derived windows add their fields and graphs. The list of views
 * in viste_ drives the window through hooks: AcquisisceCorrente reads the controls into the
 * current element, MostraCorrente shows an element, ImpostaNavigatore adapts the navigator.
 * Derived windows join in through MostraParametri, AcquisisceParametri and AzzeraParametri.
 * Conferma reads the controls one last time and then saves the views.
 */
#include "ui/EditoriLista.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "conditions/T_ColonnaFiltro.h"
#include "conditions/T_DistanzeParticolari.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_NumeroDiCifre.h"
#include "conditions/T_Posizioni.h"
#include "conditions/T_PresenzaDistanza.h"
#include "conditions/T_Resti.h"
#include "conditions/T_SegniConsecutivi.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/windows/TGraphNumSelector.h"
#include "system/T_Sistema.h"
#include "ui/PannelloNavigatore.h"

// Gives a graph descriptor the way to its table inside an element. An element of another class
// yields null, which the loops over Legami test before using the table. The pointer comes from
// get(), so the element keeps ownership.
#define TAB(Classe, Campo)                                    \
    [](T_Cond_Common& c) -> T_Punteggio_Common* {             \
        auto* x = dynamic_cast<Classe*>(&c);                  \
        return x ? x->Campo.get() : nullptr;                  \
    }

namespace {
// The unit's list of views: its hooks are the window's.
class TListaVisteC : public TListaViste_Common {
public:
    TListaVisteC(TFrmEditorLista& f, T_GestoreCondizionamenti_Common* g) : TListaViste_Common(g), f_(f) {}
    void MostraCorrente() override { f_.MostraCorrente(); }
    bool AcquisisceCorrente() override { return f_.AcquisisceCorrente(); }
    void ImpostaNavigatore() override { f_.ImpostaNavigatore(); }
    // The list's own state goes with the elements, so that "Annulla" after
    // moving between views leaves it too as it was.
    void SalvaViste() override {
        TListaViste_Common::SalvaViste();
        // A single condition carries its state in the element itself, where AcquisisceCorrente
        // writes it. Only a list has a state apart from its elements, and this is where it reaches
        // the condition.
        if (!Singola && Condizione) Condizione->Abilitata = statoLista;
    }
    // Holds the list's enabled state while the window is open: Mostra loads it from the condition,
    // AcquisisceCorrente updates it from the Attivato button, SalvaViste writes it back.
    bool statoLista = true;

private:
    // The window owns this object through viste_, so the referenced window is there for as long as
    // the hooks can be called.
    TFrmEditorLista& f_;
};

// These three give a graph its extent from L, the numbers per column: with L = 6 they return 7, 6
// and 13. Descriptors that use one carry 0 as their fixed number, while those with a fixed number,
// such as 89 or 99, pass nullptr here.
int Lpiu1(int L) { return L + 1; }
int Luno(int L) { return L; }
int DueLpiu1(int L) { return 2 * L + 1; }

// Returns null when the element is of another class. The parameter hooks test for that and then
// leave both the controls and the element untouched.
template <class T>
T* Come(T_Cond_Common& e) {
    return dynamic_cast<T*>(&e);
}

QSpinBox* NuovoSpin(QWidget* padre, const char* nome, int minimo, int massimo) {
    auto* s = new QSpinBox(padre);
    s->setObjectName(QString::fromUtf8(nome));
    // The range is set before any handler is connected, so the jump from the default 0 up to the
    // minimum triggers nothing.
    s->setRange(minimo, massimo);
    return s;
}
}  // namespace

TFrmEditorLista::TFrmEditorLista(const char* nome, const QString& titolo, int aiuto, uint8_t codiceLista,
                                 QWidget* parent)
    : TFrmEditorCondizione(QString::fromUtf8(nome), titolo, aiuto, parent), codiceLista_(codiceLista) {
    // Built on the global manager as it is when the window is constructed, and before the
    // navigator's buttons, whose handlers all go through it.
    viste_ = std::make_unique<TListaVisteC>(*this, GestoreCondizionamenti);

    const TPannelloNavigatore n = CreaPannelloNavigatore(Corpo, QStringLiteral("Condizione N."));
    PanelNavigatore = n.Pannello;
    LabelCondizione = n.Etichetta;
    PrimoBtn = n.PrimoBtn;
    SinistraBtn = n.SinistraBtn;
    PanelNumero = n.PanelNumero;
    DestraBtn = n.DestraBtn;
    UltimoBtn = n.UltimoBtn;
    AggiungiBtn = n.AggiungiBtn;
    EliminaBtn = n.EliminaBtn;
    GruppoStatoS = n.GruppoStatoS;
    AttivatoS = n.AttivatoS;
    DisattivatoS = n.DisattivatoS;
    LayoutCorpo->addWidget(PanelNavigatore);

    // The navigation buttons only ask the list of views to move. The controls are read and
    // refilled by the hooks it calls, so no handler here touches them.
    connect(SinistraBtn, &QToolButton::clicked, this, [this] { viste_->VistaPrecedente(); });
    connect(DestraBtn, &QToolButton::clicked, this, [this] { viste_->VistaSuccessiva(); });
    connect(PrimoBtn, &QToolButton::clicked, this, [this] { viste_->PrimaVista(); });
    connect(UltimoBtn, &QToolButton::clicked, this, [this] { viste_->UltimaVista(); });
    connect(AggiungiBtn, &QToolButton::clicked, this, [this] {
        viste_->AggiungiVista();
        // Adding or removing an element changes the condition even if no field is edited, so the
        // flag is raised here. The four movement buttons do not raise it.
        Modificato = true;
    });
    connect(EliminaBtn, &QToolButton::clicked, this, [this] {
        viste_->EliminaVista();
        Modificato = true;
    });
}

// The views are freed in the destructor's body, while the window's own members still exist; the
// list object itself goes later with viste_.
TFrmEditorLista::~TFrmEditorLista() { viste_->LiberaViste(); }

// Grafici and Legami grow together, so index i means the same graph in both, and the loops of this
// class rely on that. With a null dove the graph gets a centred row of its own in the body. A
// non-null dove is not used as parent: it only tells that the caller will place the returned
// graph.
TGraphpt* TFrmEditorLista::AggiungiGrafico(const TLegameGrafico& l, QWidget* dove, bool anteprima) {
    TGraphpt* g = CreaGrafico(l, Corpo);
    Grafici.push_back(g);
    Legami.push_back(l);
    if (!dove) {
        auto* riga = new QHBoxLayout();
        riga->addStretch(1);
        riga->addWidget(g);
        riga->addStretch(1);
        LayoutCorpo->addLayout(riga);
    }
    if (anteprima) connect(g, &TGraphpt::OnModificato, this, [this] { Anteprima(); });
    return g;
}

// toggled fires for the button that goes off as well as for the one that comes on. Only the second
// is let through, so one change of state gives one preview.
void TFrmEditorLista::StatiConAnteprima() {
    for (QRadioButton* r : {Attivato, Disattivato, AttivatoS, DisattivatoS})
        connect(r, &QRadioButton::toggled, this, [this](bool acceso) {
            if (!acceso) return;
            Modificato = true;
            Anteprima();
        });
}

// Only hands the condition over. The views are opened later by Mostra, once controls and graphs
// have been sized.
void TFrmEditorLista::ImpostaOggetto(T_Cond_Common* oggetto) {
    ObjPtr = oggetto;
    viste_->ImpostaCondizione(oggetto);
}

void TFrmEditorLista::ImpostaNavigatore() { PanelNavigatore->setVisible(!viste_->Singola); }

void TFrmEditorLista::Mostra() {
    // Controls and graphs are adapted to the current L before Apri, so that the values of the
    // first element land in ranges that already fit.
    DimensionaPerL();
    for (size_t i = 0; i < Grafici.size(); ++i) DimensionaGrafico(*Grafici[i], Legami[i], NumeriPerColonna);
    // Loaded before Apri, because from then on AcquisisceCorrente and SalvaViste work with this
    // value.
    if (ObjPtr) static_cast<TListaVisteC&>(*viste_).statoLista = ObjPtr->Abilitata;
    viste_->Apri(codiceLista_);
    if (ObjPtr) {
        // For a list, MostraCorrente sets only the element's pair of buttons, so the state of the
        // list itself is shown here.
        Attivato->setChecked(ObjPtr->Abilitata);
        Disattivato->setChecked(!ObjPtr->Abilitata);
    }
}

void TFrmEditorLista::MostraCorrente() {
    T_Cond_Common* e = viste_->ElementoCorrente();
    // Written before the test on e, so the position text is refreshed even when there is no
    // element to show.
    PanelNumero->setText(viste_->TestoPosizione());
    if (!e) return;
    AttivatoS->setChecked(e->Abilitata);
    DisattivatoS->setChecked(!e->Abilitata);
    // Without a list the main pair and the element's pair stand for the same state. With a list
    // the main pair belongs to the whole list and must not follow the element.
    if (viste_->Singola) {
        Attivato->setChecked(e->Abilitata);
        Disattivato->setChecked(!e->Abilitata);
    }
    // While the parameters are loaded, handlers that test ChangeEnabled neither mark the window as
    // modified nor start a preview. The earlier value is put back instead of true, so a caller
    // that had already lowered the flag keeps it lowered.
    const bool abilitato = ChangeEnabled;
    ChangeEnabled = false;
    MostraParametri(*e);
    ChangeEnabled = abilitato;
    for (size_t i = 0; i < Grafici.size(); ++i)
        if (T_Punteggio_Common* t = Legami[i].Tabella(*e)) CaricaGrafico(*Grafici[i], *t);
    // Comes last, when parameters and graphs all belong to the new element.
    AggiornaStatistiche();
}

// Copies the window into the current element and is called on a move between views, before a
// preview copy and on confirmation. With no current element there is nothing to read and it
// returns true.
bool TFrmEditorLista::AcquisisceCorrente() {
    T_Cond_Common* e = viste_->ElementoCorrente();
    if (!e) return true;
    // A graph that reports a change raises Modificato; one without changes does not lower it, so
    // earlier edits stay marked.
    for (size_t i = 0; i < Grafici.size(); ++i)
        if (T_Punteggio_Common* t = Legami[i].Tabella(*e))
            if (AcquisisceGrafico(*Grafici[i], *t)) Modificato = true;
    AcquisisceParametri(*e);
    auto& v = static_cast<TListaVisteC&>(*viste_);
    // The same button has two meanings. For a single condition Attivato is the element's state;
    // for a list AttivatoS is the element's and Attivato the list's, which waits in statoLista
    // until SalvaViste.
    if (viste_->Singola) {
        e->Abilitata = Attivato->isChecked();
    } else {
        e->Abilitata = AttivatoS->isChecked();
        v.statoLista = Attivato->isChecked();
    }
    return true;
}

void TFrmEditorLista::Conferma() {
    // Without this call the edits made in the view on screen would be missing from what SalvaViste
    // stores.
    viste_->AcquisisceCorrente();
    viste_->SalvaViste();
    SegnaSistemaModificato(Modificato);
}

// Resets the view on screen and leaves the other elements of the list alone. The element comes
// back enabled, while the state of the list is not touched.
void TFrmEditorLista::Azzera() {
    AttivatoS->setChecked(true);
    DisattivatoS->setChecked(false);
    for (size_t i = 0; i < Grafici.size(); ++i) AzzeraGrafico(*Grafici[i], Legami[i], NumeriPerColonna);
    const bool abilitato = ChangeEnabled;
    // Silences the handlers that test this flag while the derived window sets its defaults. That
    // is why Modificato is raised explicitly just after.
    ChangeEnabled = false;
    AzzeraParametri();
    ChangeEnabled = abilitato;
    Modificato = true;
    // Switches off the tables of the current element itself, besides the graphs that show them. A
    // descriptor that does not fit the element gives null and is skipped.
    if (T_Cond_Common* e = viste_->ElementoCorrente())
        for (const TLegameGrafico& l : Legami)
            if (T_Punteggio_Common* t = l.Tabella(*e)) t->Attivo = false;
    Anteprima();
}

// Builds a separate condition of the same Tipo filled with the values on screen, so they can be
// used before they are confirmed. The caller owns the result and must expect null: that is the
// answer when there is no current element, no manager, or no condition created for the type.
std::unique_ptr<T_Cond_Common> TFrmEditorLista::CopiaInAttesa() {
    // The working element of the current view, with the window's values.
    viste_->AcquisisceCorrente();
    T_Cond_Common* e = viste_->ElementoCorrente();
    if (!e || !GestoreCondizionamenti) return nullptr;
    std::unique_ptr<T_Cond_Common> copia = GestoreCondizionamenti->CreaCondizione(e->Tipo);
    if (copia) copia->Assegna(*e);
    return copia;
}

TStatoEditore TFrmEditorLista::StatoEditore() const {
    TStatoEditore s = TFrmEditorCondizione::StatoEditore();
    // isVisibleTo(this) tells whether the panel would show together with the window, so the answer
    // is right even while the window itself is hidden.
    s.StatoElementoVisibile = PanelNavigatore->isVisibleTo(this);
    return s;
}

TStatoEditore TFrmEditorLista::StatoConGruppoVisibile() const {
    // The qualified name is essential. TFrmConsecDiff overrides StatoEditore by calling this
    // method, so a virtual call here would come back to the override and recurse without end.
    TStatoEditore s = TFrmEditorLista::StatoEditore();
    // Reports the pair of buttons that matters on screen: the element's when the navigator is
    // shown, the condition's otherwise.
    s.Attivato = s.StatoElementoVisibile ? AttivatoS->isChecked() : Attivato->isChecked();
    return s;
}

// ---------------------------------------------------------------------------
// Filter combinations

TFrmListaCombFiltro::TFrmListaCombFiltro(QWidget* parent)
    : TFrmEditorLista("FrmListaCombFiltro", QStringLiteral("Combinazioni Filtro"), 28, 15, parent) {
    auto* riga = new QHBoxLayout();
    auto* colonna = new QVBoxLayout();
    colonna->addWidget(new QLabel(QStringLiteral("Combinazione"), Corpo));
    ProSelector = new TGraphNumSelector(Corpo);
    ProSelector->setObjectName("ProSelector");
    colonna->addWidget(ProSelector);
    riga->addLayout(colonna);
    auto* destra = new QVBoxLayout();
    destra->addWidget(new QLabel(QStringLiteral("Nome"), Corpo));
    EditEtichetta = new QLineEdit(Corpo);
    EditEtichetta->setObjectName("EditEtichetta");
    // The field enforces the label's capacity while typing; AcquisisceParametri cuts to the same
    // length again when it writes the element.
    EditEtichetta->setMaxLength(T_ColonnaFiltro::CapacitaEtichetta);
    destra->addWidget(EditEtichetta);
    CheckSoloPro = new QCheckBox(QStringLiteral("Usa solo numeri nel pronositco"), Corpo);
    CheckSoloPro->setObjectName("CheckSoloPro");
    destra->addWidget(CheckSoloPro);
    destra->addStretch(1);
    riga->addLayout(destra);
    LayoutCorpo->addLayout(riga);
    AggiungiGrafico({"PtPunti", "Punti", 0, Lpiu1, 0, 0, true, 1, TAB(T_ColonnaFiltro, TabPresenze)});
    // A change of the box made by the program counts as a click.
    connect(CheckSoloPro, &QCheckBox::toggled, this, [this] { CheckSoloProClick(); });
}

// Limits the numbers that can be chosen to those of the forecast, or opens all 90 again when the
// box is off. With the box on, but no system or a system whose source is not a forecast, the
// selector is left as it was.
void TFrmListaCombFiltro::CheckSoloProClick() {
    TCombinazione tutti;
    for (int n = 1; n <= 90; ++n) tutti.AggiungiNumeri({uint8_t(n)});
    if (!CheckSoloPro->isChecked()) {
        ProSelector->ImpostaSelezionabili(tutti);
        return;
    }
    T_Sistema* s = SistemaCorrente;
    if (!s || s->Sorgente.Provenienza != T_Sorgente::spPronostico) return;
    ProSelector->ImpostaSelezionabili(s->Pronostico);
    // Numbers already chosen outside the forecast are dropped, since they could no longer be
    // clicked. With 5, 12 and 40 chosen and a forecast that lacks 12, the selection becomes 5 and
    // 40. The work is done on a copy, and the selector gets the finished result.
    TCombinazione scelti;
    scelti.Copia(ProSelector->Selezionati);
    scelti.Interseca(s->Pronostico);
    ProSelector->ImpostaSelezionati(scelti);
}

void TFrmListaCombFiltro::MostraParametri(T_Cond_Common& e) {
    auto* f = Come<T_ColonnaFiltro>(e);
    if (!f) return;
    // The combination is loaded before the box: if the box then turns on, its handler trims the
    // selection that is already in place.
    ProSelector->ImpostaSelezionati(f->Combinazione);
    EditEtichetta->setText(f->Etichetta);
    CheckSoloPro->setChecked(f->SoloPronostico);
}

void TFrmListaCombFiltro::AcquisisceParametri(T_Cond_Common& e) {
    auto* f = Come<T_ColonnaFiltro>(e);
    if (!f) return;
    ProSelector->AcquisisceSelezionati(f->Combinazione);
    f->Etichetta = EditEtichetta->text().left(T_ColonnaFiltro::CapacitaEtichetta);
    f->SoloPronostico = CheckSoloPro->isChecked();
}

// The box for the forecast's numbers is not reset, so the restriction in force stays.
void TFrmListaCombFiltro::AzzeraParametri() {
    ProSelector->ImpostaSelezionati(TCombinazione());
    EditEtichetta->clear();
}

// ---------------------------------------------------------------------------
// Specific distances

TFrmDistanzePart::TFrmDistanzePart(QWidget* parent)
    : TFrmEditorLista("FrmDistanzePart", QStringLiteral("Distanze Specifiche"), 45, 11, parent) {
    auto* riga = new QHBoxLayout();
    // Creates a titled box with one spin and adds it to the row. The range of 1 to 8 is
    // provisional: DimensionaPerL lowers the maximum to L.
    auto gruppo = [&](const char* titolo, const char* nome) {
        auto* g = new QGroupBox(QString::fromUtf8(titolo), Corpo);
        auto* l = new QHBoxLayout(g);
        QSpinBox* s = NuovoSpin(g, nome, 1, 8);
        l->addWidget(s);
        riga->addWidget(g);
        return s;
    };
    SpinPrima = gruppo("Prima Posizione", "SpinPrima");
    SpinSeconda = gruppo("Seconda Posizione", "SpinSeconda");
    LayoutCorpo->addLayout(riga);
    AggiungiGrafico({"PtDistanza", "Distanza", 89, nullptr, 1, 6, false, 1, TAB(T_DistanzeParticolari, TabDistanza)});
    connect(SpinPrima, &QSpinBox::valueChanged, this, [this] {
        if (!ChangeEnabled) return;
        Modificato = true;
        // Keeps the first position below the second by correcting the spin being edited. With 3
        // and 4, raising the first to 4 brings it back to 3. The correction fires this handler
        // again, and the nested call finds the order already right.
        if (SpinPrima->value() >= SpinSeconda->value()) SpinPrima->setValue(SpinSeconda->value() - 1);
        Anteprima();
    });
    connect(SpinSeconda, &QSpinBox::valueChanged, this, [this] {
        if (!ChangeEnabled) return;
        // The same rule from the other side: with 3 and 4, lowering the second to 3 puts it back
        // to 4. To move the pair up, the second has to be raised first.
        if (SpinPrima->value() >= SpinSeconda->value()) SpinSeconda->setValue(SpinPrima->value() + 1);
        Modificato = true;
        Anteprima();
    });
}

// A position cannot exceed the numbers in a column: with L = 6 both spins stop at 6.
void TFrmDistanzePart::DimensionaPerL() {
    SpinPrima->setMaximum(NumeriPerColonna);
    SpinSeconda->setMaximum(NumeriPerColonna);
}

void TFrmDistanzePart::MostraParametri(T_Cond_Common& e) {
    // MostraCorrente has lowered ChangeEnabled here, and the order of the two lines relies on it.
    // Going from 1 and 2 to 5 and 6, the first is briefly 5 against 2, and an active handler would
    // pull it back.
    if (auto* d = Come<T_DistanzeParticolari>(e)) {
        SpinPrima->setValue(d->PrimaPosizione);
        SpinSeconda->setValue(d->SecondaPosizione);
    }
}

void TFrmDistanzePart::AcquisisceParametri(T_Cond_Common& e) {
    if (auto* d = Come<T_DistanzeParticolari>(e)) {
        d->PrimaPosizione = SpinPrima->value();
        d->SecondaPosizione = SpinSeconda->value();
    }
}

void TFrmDistanzePart::AzzeraParametri() {
    // The lowest pair that respects first below second.
    SpinPrima->setValue(1);
    SpinSeconda->setValue(2);
}

// ---------------------------------------------------------------------------
// Remainders

TFrmResti::TFrmResti(QWidget* parent) : TFrmEditorLista("FrmResti", QStringLiteral("Resti"), 104, 12, parent) {
    auto* riga = new QHBoxLayout();
    riga->addWidget(new QLabel(QStringLiteral("Divisione per "), Corpo));
    // The range starts at 2 because 0 cannot divide and a divisor of 1 leaves remainder 0 for
    // every number.
    SpinDivisore = NuovoSpin(Corpo, "SpinDivisore", 2, 99);
    riga->addWidget(SpinDivisore);
    riga->addStretch(1);
    LayoutCorpo->addLayout(riga);
    // The graph's edits are read back but do not preview.
    AggiungiGrafico({"PtResto", "Resto", 99, nullptr, 0, 6, false, 1, TAB(T_Resti, TabResto)}, nullptr, false);
    StatiConAnteprima();
    connect(SpinDivisore, &QSpinBox::valueChanged, this, [this] {
        // Values set by MostraParametri or AzzeraParametri arrive with ChangeEnabled lowered, so
        // only an edit by the user marks the window and previews.
        if (!ChangeEnabled) return;
        Modificato = true;
        Anteprima();
    });
}

void TFrmResti::MostraParametri(T_Cond_Common& e) {
    if (auto* r = Come<T_Resti>(e)) SpinDivisore->setValue(r->Divisore);
}

void TFrmResti::AcquisisceParametri(T_Cond_Common& e) {
    if (auto* r = Come<T_Resti>(e)) r->Divisore = SpinDivisore->value();
}

// With divisor 8 the possible remainders run from 0 to 7.
void TFrmResti::AzzeraParametri() { SpinDivisore->setValue(8); }

// ---------------------------------------------------------------------------
// Differentiated consecutiveness of the signs

TFrmConsecDiff::TFrmConsecDiff(QWidget* parent)
    : TFrmEditorLista("FrmConsecDiff", QString::fromUtf8("Consecutività  Differenziata dei Segni"), 38, 13, parent) {
    auto* riga = new QHBoxLayout();
    auto* segno = new QGroupBox(QStringLiteral("Segno"), Corpo);
    segno->setObjectName("GruppoSegno");
    auto* ls = new QHBoxLayout(segno);
    // The group is exclusive, so checking one sign clears the other. MostraParametri relies on
    // this and only checks the button it wants.
    auto* esclusivi = new QButtonGroup(this);
    SpeedP = new QToolButton(segno);
    SpeedP->setObjectName("SpeedP");
    SpeedP->setText("P");
    SpeedD = new QToolButton(segno);
    SpeedD->setObjectName("SpeedD");
    SpeedD->setText("D");
    for (QToolButton* b : {SpeedP, SpeedD}) {
        b->setCheckable(true);
        esclusivi->addButton(b);
        ls->addWidget(b);
    }
    SpeedP->setChecked(true);
    riga->addWidget(segno);
    LayoutCorpo->addLayout(riga);
    // Passing segno keeps AggiungiGrafico from making a separate row, so the graph can sit beside
    // the sign box. It has to be the first graph added, because RegolaArchivio reads it as
    // Grafici[0]. Its edits refresh the buttons instead of starting a preview.
    TGraphpt* segni = AggiungiGrafico(
        {"PtSegni", "Quantità di Segni", 0, Luno, 1, 0, false, 1, TAB(T_SegniConsecutivi, TabSegni), false},
        segno, false);
    riga->addWidget(segni);
    riga->addStretch(1);
    AggiungiGrafico({"PtConsecutivita", "Consecutività", 0, Luno, 1, 0, false, 1,
                     TAB(T_SegniConsecutivi, TabConsecutivita)});
    connect(segni, &TGraphpt::OnModificato, this, [this] { AggiornaPulsanti(); });
    StatiConAnteprima();
    auto premuto = [this](QToolButton* b) {
        // pressed arrives before the checked state changes, so a button still unchecked here means
        // that the sign is about to switch. In that case the presence page of the consecutiveness
        // table is marked as not in use, directly on the current element. Pressing the sign
        // already chosen does nothing.
        connect(b, &QToolButton::pressed, this, [this, b] {
            if (b->isChecked()) return;
            T_Cond_Common* c = Viste().ElementoCorrente();
            if (auto* e = c ? Come<T_SegniConsecutivi>(*c) : nullptr) {
                e->TabConsecutivita->Presenza.Usata = false;
                Modificato = true;
            }
        });
    };
    premuto(SpeedP);
    premuto(SpeedD);
}

// True only with columns of 6, when the window has not just been reset and at least one quantity
// from 1 to 6 is in state 1 on the points page of the signs graph. Marking quantity 3 alone is
// enough. The test on Grafici protects the access to its first entry.
bool TFrmConsecDiff::RegolaArchivio() const {
    if (azzerato_ || NumeriPerColonna != 6 || Grafici.empty()) return false;
    const TPartePunteggio& p = Grafici[0]->Parte(TGraphpt::PaginaPunti);
    for (int v = 1; v <= NumeriPerColonna; ++v)
        if (p.Valori[size_t(v)].Stato == 1) return true;
    return false;
}

void TFrmConsecDiff::MostraParametri(T_Cond_Common& e) {
    // Showing an element ends the effect of a reset, so RegolaArchivio looks at the graph again.
    azzerato_ = false;
    if (auto* s = Come<T_SegniConsecutivi>(e)) (s->Segno == 1 ? SpeedP : SpeedD)->setChecked(true);
}

void TFrmConsecDiff::AcquisisceParametri(T_Cond_Common& e) {
    // The element stores the sign as a number, 1 for P and 0 for D; MostraParametri applies the
    // same mapping backwards.
    if (auto* s = Come<T_SegniConsecutivi>(e)) s->Segno = SpeedP->isChecked() ? 1 : 0;
}

void TFrmConsecDiff::Azzera() {
    TFrmEditorLista::Azzera();
    // Raised after the common reset and before the buttons are refreshed. From here RegolaArchivio
    // answers false until MostraParametri shows an element.
    azzerato_ = true;
    AggiornaPulsanti();
}

TStatoEditore TFrmConsecDiff::StatoEditore() const { return StatoConGruppoVisibile(); }

// ---------------------------------------------------------------------------
// Presence of the distances

TFormPresenzaDistanza::TFormPresenzaDistanza(QWidget* parent)
    : TFrmEditorLista("FormPresenzaDistanza", QStringLiteral("Presenze delle Distanze"), 98, 21, parent) {
    auto* riga = new QHBoxLayout();
    riga->addWidget(new QLabel(QStringLiteral("Distanza"), Corpo));
    // Among the numbers 1 to 90 the widest distance is 90 - 1 = 89, which is the upper limit.
    SpinDistanza = NuovoSpin(Corpo, "SpinDistanza", 1, 89);
    riga->addWidget(SpinDistanza);
    riga->addStretch(1);
    LayoutCorpo->addLayout(riga);
    AggiungiGrafico({"PtPresenza", "Presenza", 0, Luno, 0, 0, true, 10, TAB(T_PresenzaDistanza, TabDistanza)});
    StatiConAnteprima();
    connect(SpinDistanza, &QSpinBox::valueChanged, this, [this] {
        if (ChangeEnabled) Anteprima();
    });
}

void TFormPresenzaDistanza::MostraParametri(T_Cond_Common& e) {
    if (auto* p = Come<T_PresenzaDistanza>(e)) SpinDistanza->setValue(p->Distanza);
}

void TFormPresenzaDistanza::AcquisisceParametri(T_Cond_Common& e) {
    if (auto* p = Come<T_PresenzaDistanza>(e)) p->Distanza = SpinDistanza->value();
}

void TFormPresenzaDistanza::AzzeraParametri() { SpinDistanza->setValue(2); }

// ---------------------------------------------------------------------------
// Positions

TFormListaPosizioni::TFormListaPosizioni(QWidget* parent)
    : TFrmEditorLista("FormListaPosizioni", QStringLiteral("Posizioni"), 97, 10, parent) {
    LabelCondizione->setText(QString::fromUtf8("Nº Condizione"));
    AnalisiBtn->setText(QStringLiteral("Analisi "));
    LayoutCorpo->addWidget(new QLabel(QStringLiteral("Numeri ammessi nelle posizioni specificate"), Corpo));
    auto* riga = new QHBoxLayout();
    ProSelector = new TGraphNumSelector(Corpo);
    ProSelector->setObjectName("ProSelector");
    riga->addWidget(ProSelector);
    auto* pulsanti = new QVBoxLayout();
    auto tasto = [&](const char* nome, const char* testo) {
        auto* b = new QPushButton(QString::fromUtf8(testo), Corpo);
        b->setObjectName(QString::fromUtf8(nome));
        // Without this, Enter pressed in the dialog could trigger one of these buttons, since push
        // buttons in a QDialog are auto-default.
        b->setAutoDefault(false);
        pulsanti->addWidget(b);
        return b;
    };
    QPushButton* azzera = tasto("AzzeraNumeriBtn", "Azzera");
    QPushButton* pari = tasto("PariBtn", "Pari");
    QPushButton* dispari = tasto("DispariBtn", "Dispari");
    pulsanti->addStretch(1);
    riga->addLayout(pulsanti);
    LayoutCorpo->addLayout(riga);
    auto* gruppo = new QGroupBox(QStringLiteral("Seleziona le posizioni"), Corpo);
    gruppo->setObjectName("GruppoPosizioni");
    GruppoPosizioni = gruppo;
    auto* lp = new QHBoxLayout(gruppo);
    lp->setContentsMargins(4, 2, 4, 2);
    lp->setSpacing(1);
    // All eight boxes are created whatever L is, so loops can index the array freely;
    // DimensionaPerL hides those beyond L.
    for (int i = 0; i < 8; ++i) {
        auto* c = new QCheckBox(QString::number(i + 1) + QString::fromUtf8("º"), gruppo);
        c->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        lp->addWidget(c);
        Posizioni[size_t(i)] = c;
        // clicked, unlike toggled, is not emitted by setChecked, so loading an element does not
        // run PosizioneClick.
        connect(c, &QCheckBox::clicked, this, [this] { PosizioneClick(); });
    }
    LayoutCorpo->addWidget(gruppo);
    connect(ProSelector, &TGraphNumSelector::OnChange, this, [this] { Anteprima(); });
    // Replaces the whole selection with an arithmetic series up to 90: start 2 and step 2 give 2,
    // 4, ... 90, while start 1 gives 1, 3, ... 89. The handlers below capture this lambda by value
    // because it is a local of the constructor.
    auto numeri = [this](int primo, int passo) {
        TCombinazione c;
        for (int n = primo; n <= 90; n += passo) c.AggiungiNumeri({uint8_t(n)});
        ProSelector->ImpostaSelezionati(c);
        Modificato = true;
        Anteprima();
    };
    connect(azzera, &QPushButton::clicked, this, [this] {
        ProSelector->ImpostaSelezionati(TCombinazione());
        Modificato = true;
        Anteprima();
    });
    connect(pari, &QPushButton::clicked, this, [numeri] { numeri(2, 2); });
    connect(dispari, &QPushButton::clicked, this, [numeri] { numeri(1, 2); });
    // Only the element's state buttons have handlers here.
    for (QRadioButton* r : {AttivatoS, DisattivatoS})
        connect(r, &QRadioButton::toggled, this, [this](bool acceso) {
            if (!acceso) return;
            Modificato = true;
            Anteprima();
        });
}

void TFormListaPosizioni::DimensionaPerL() {
    const int larghezze[] = {200, 233, 265};
    // Clamped so that L - 6 stays a valid index of the three widths: L = 7 takes 233.
    const int L = std::clamp(NumeriPerColonna, 6, 8);
    for (int i = 0; i < 8; ++i) Posizioni[size_t(i)]->setVisible(i < NumeriPerColonna);
    // Never narrower than the boxes shown with their whole captions.
    GruppoPosizioni->layout()->invalidate();
    // The layout was invalidated just before, so the size hint counts the boxes shown now and not
    // a cached set. If the hint is 280 with L = 7, it wins over 233.
    GruppoPosizioni->setFixedWidth(std::max(larghezze[L - 6], GruppoPosizioni->sizeHint().width()));
    regola_ = true;  // until the first box click, whatever L
}

void TFormListaPosizioni::PosizioneClick() {
    if (!ChangeEnabled) return;
    Anteprima();
    // Counts the ticked boxes among those in use, while CurrPosizione ends on the highest one:
    // with 2 and 5 ticked the count is 2 and the position 5. With none ticked CurrPosizione keeps
    // its previous value.
    int spuntate = 0;
    for (int i = 0; i < NumeriPerColonna && i < 8; ++i)
        if (Posizioni[size_t(i)]->isChecked()) {
            ++spuntate;
            CurrPosizione = i + 1;
        }
    // The rule holds only for columns of 6 with exactly one position ticked. It is set before the
    // statistics are refreshed.
    regola_ = NumeriPerColonna == 6 && spuntate == 1;
    AggiornaStatistiche();
}

void TFormListaPosizioni::MostraParametri(T_Cond_Common& e) {
    auto* p = Come<T_Posizioni>(e);
    if (!p) return;
    ProSelector->ImpostaSelezionati(p->NumeriInGioco);
    for (int i = 0; i < 8; ++i) Posizioni[size_t(i)]->setChecked(p->Posizioni[size_t(i)]);
}

void TFormListaPosizioni::AcquisisceParametri(T_Cond_Common& e) {
    auto* p = Come<T_Posizioni>(e);
    if (!p) return;
    ProSelector->AcquisisceSelezionati(p->NumeriInGioco);
    // Positions beyond L are written as false whatever their hidden boxes hold: with L = 6 the
    // seventh and eighth are cleared.
    for (int i = 0; i < 8; ++i) p->Posizioni[size_t(i)] = i < NumeriPerColonna && Posizioni[size_t(i)]->isChecked();
    p->CurrPosizione = CurrPosizione;
}

TStatoEditore TFormListaPosizioni::StatoEditore() const {
    TStatoEditore s = TFrmEditorLista::StatoEditore();
    // Adds the position last found by PosizioneClick to the common state.
    s.CurrPosizione = CurrPosizione;
    return s;
}

// ---------------------------------------------------------------------------
// Number of digits

TFormNumeroDiCifre::TFormNumeroDiCifre(QWidget* parent)
    : TFrmEditorLista("FormNumeroDiCifre", QStringLiteral("Numero di Cifre"), 26, 19, parent) {
    auto* riga = new QHBoxLayout();
    riga->addWidget(new QLabel(QStringLiteral("Cifra"), Corpo));
    Combocifra = new QComboBox(Corpo);
    Combocifra->setObjectName("Combocifra");
    // Items are added in order from 0, so an item's index is the digit itself, and index and Cifra
    // are exchanged without conversion.
    for (int c = 0; c <= 9; ++c) Combocifra->addItem(QString::number(c));
    riga->addWidget(Combocifra);
    auto* gruppo = new QGroupBox(QStringLiteral("Cifre dei numeri"), Corpo);
    auto* lg = new QHBoxLayout(gruppo);
    CheckPrima = new QCheckBox(QStringLiteral("Prima"), gruppo);
    CheckPrima->setObjectName("CheckPrima");
    CheckSeconda = new QCheckBox(QStringLiteral("Seconda"), gruppo);
    CheckSeconda->setObjectName("CheckSeconda");
    lg->addWidget(CheckPrima);
    lg->addWidget(CheckSeconda);
    riga->addWidget(gruppo);
    riga->addStretch(1);
    LayoutCorpo->addLayout(riga);
    // The extent is 2L + 1: six numbers of two digits hold 12 digits, so with L = 6 the counts
    // from 0 to 12 make 13.
    AggiungiGrafico({"PtCifre", "Numero di Cifre", 0, DueLpiu1, 0, 11, false, 1, TAB(T_NumeroDiCifre, TabCifre)});
    StatiConAnteprima();
    auto cambio = [this] {
        Modificato = true;
        Anteprima();
    };
    connect(Combocifra, &QComboBox::currentIndexChanged, this, cambio);
    connect(CheckPrima, &QCheckBox::toggled, this, cambio);
    connect(CheckSeconda, &QCheckBox::toggled, this, cambio);
}

void TFormNumeroDiCifre::MostraParametri(T_Cond_Common& e) {
    auto* n = Come<T_NumeroDiCifre>(e);
    if (!n) return;
    Combocifra->setCurrentIndex(n->Cifra);
    // An element with neither place set is shown with the first one ticked, so the window does not
    // open with both boxes empty. Reading the window back then stores that choice in the element.
    CheckPrima->setChecked(n->PrimaCifra || !n->SecondaCifra);
    CheckSeconda->setChecked(n->SecondaCifra);
}

void TFormNumeroDiCifre::AcquisisceParametri(T_Cond_Common& e) {
    auto* n = Come<T_NumeroDiCifre>(e);
    if (!n) return;
    // The index is -1 when nothing is selected. It is raised to 0 before the conversion, which
    // would otherwise turn -1 into 255.
    n->Cifra = uint8_t(std::max(0, Combocifra->currentIndex()));
    n->PrimaCifra = CheckPrima->isChecked();
    n->SecondaCifra = CheckSeconda->isChecked();
}

void TFormNumeroDiCifre::AzzeraParametri() {
    // Index 1 is the digit 1, here counted in both places of the numbers.
    Combocifra->setCurrentIndex(1);
    CheckPrima->setChecked(true);
    CheckSeconda->setChecked(true);
}
