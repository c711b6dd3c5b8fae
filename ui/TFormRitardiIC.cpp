/*
 * Edits the two interval tables of a T_Ritardi_IC condition, one tab each for the sums of delays
 * and of IC. Mostra first fills the grids through AggiornaForm and then lets AggiornaMinMax work
 * out the bounds, which later limit what the grids accept. AcquisisceForm carries both pages back
 * to the condition on OK. ApriStatistiche reads just the page on view, into a cloned condition, so
 * the statistics can use edits that are not yet stored.
 */
#include "ui/TFormRitardiIC.h"

#include "ui/PagineIntervalli.h"
#include "ui/TGriglieLegate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Ritardi_IC.h"
#include "conditions/windows/TGriglieIntervalli.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TArchivio.h"
#include "statistics/StatisticheCondizione.h"
#include "system/T_Sistema.h"

TFormRitardiIC::TFormRitardiIC(QWidget* parent)
    : TFrmEditorCondizione(QStringLiteral("FormRitardiIC"), QStringLiteral("Somme Ritardi e IC dei segni"), 146,
                           parent) {
    PageControl = new QTabWidget(Corpo);
    PageControl->setObjectName("PageControl");
    CreaPagina(Ritardi, QStringLiteral("Somma Ritardi"), "Rit");
    CreaPagina(IC, QStringLiteral("Somma IC"), "IC");
    LayoutCorpo->addWidget(PageControl);
    PageControl->setCurrentIndex(0);
    // toggled fires for the button going off as well as for the one going on; testing acceso
    // handles each switch once. ChangeEnabled must be true for the switch to count as an edit.
    for (QRadioButton* r : {Attivato, Disattivato})
        connect(r, &QRadioButton::toggled, this, [this](bool acceso) {
            if (acceso && ChangeEnabled) Modificato = true;
        });
    // Drops whatever is already connected from this click to the window, so that only the handler
    // below runs. It has to come before the connect, which it would otherwise remove too.
    disconnect(OKBtn, &QPushButton::clicked, this, nullptr);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // A refused page leaves the window open and the system unmarked.
        if (!AcquisisceForm()) return;
        SegnaSistemaModificato(Modificato);
        accept();
    });
    disconnect(ArchivioBtn, &QPushButton::clicked, this, nullptr);
    disconnect(AnalisiBtn, &QPushButton::clicked, this, nullptr);
    connect(ArchivioBtn, &QPushButton::clicked, this, [this] { ApriStatistiche(true); });
    connect(AnalisiBtn, &QPushButton::clicked, this, [this] { ApriStatistiche(false); });
}

TFormRitardiIC::~TFormRitardiIC() = default;

// Builds one tab around the widget that NuovePagineIntervalli returns. The pointers kept in p
// refer to controls inside that widget, and the suffix makes their object names differ between the
// tabs: "Rit" gives StringGridRit and StringGridRitRec.
void TFormRitardiIC::CreaPagina(TPagina& p, const QString& titolo, const char* s) {
    const QString suffisso = QString::fromUtf8(s);
    p.Pagina = new QWidget(PageControl);
    auto* l = new QVBoxLayout(p.Pagina);
    auto* valori = new QGroupBox(QStringLiteral("Valori ammissibili"), p.Pagina);
    auto* lv = new QHBoxLayout(valori);
    p.EditMin = new QLineEdit(valori);
    p.EditMin->setObjectName("EditMin" + suffisso);
    p.EditMax = new QLineEdit(valori);
    p.EditMax->setObjectName("EditMax" + suffisso);
    lv->addWidget(new QLabel(QStringLiteral("Min"), valori));
    lv->addWidget(p.EditMin);
    lv->addWidget(new QLabel(QStringLiteral("Max"), valori));
    lv->addWidget(p.EditMax);
    // These fields only display the bounds that AggiornaMinMax computes; the checks use MinRit,
    // MaxRit, MinIC and MaxIC, not this text.
    for (QLineEdit* e : {p.EditMin, p.EditMax}) e->setReadOnly(true);
    l->addWidget(valori);
    p.Intervalli = NuovePagineIntervalli(s, p.Pagina);
    p.PageControl = p.Intervalli->Pagine;
    p.Griglia = p.Intervalli->GrigliaAmmessi;
    p.Griglia->setObjectName("StringGrid" + suffisso);
    p.GrigliaRec = p.Intervalli->GrigliaRecuperi;
    p.GrigliaRec->setObjectName("StringGrid" + suffisso + "Rec");
    p.Barra = p.Intervalli->Barra;
    p.Barra->setObjectName("ScrollBar" + suffisso);
    p.Lettere = p.Intervalli->Lettera;
    p.Lettere->setObjectName("ComboBox" + suffisso);
    l->addWidget(p.Intervalli);
    PageControl->addTab(p.Pagina, titolo);
}

namespace {
// With no text in the box the letter falls back to A, so a table is never given an empty letter.
QChar LetteraScelta(const QComboBox* b) { return b->currentText().isEmpty() ? QChar(u'A') : b->currentText().at(0); }
}  // namespace

// Null when ObjPtr is unset or holds another kind of condition, so callers test the result before
// using it.
T_Ritardi_IC* TFormRitardiIC::Condizione() const { return dynamic_cast<T_Ritardi_IC*>(ObjPtr); }

bool TFormRitardiIC::RegolaArchivio() const { return ArchivioEstrazioni && ArchivioEstrazioni->Count() > 1; }

void TFormRitardiIC::AggiornaForm() {
    T_Ritardi_IC* c = Condizione();
    if (!c) return;
    Attivato->setChecked(c->Abilitata);
    Disattivato->setChecked(!c->Abilitata);
    // Turns a letter into its position in the box: C gives 2, and anything outside A..Z gives 0.
    const auto lettera = [](QComboBox* b, QChar l) {
        const int i = l.unicode() - 'A';
        b->setCurrentIndex(i >= 0 && i < 26 ? i : 0);
    };
    Ritardi.Intervalli->Griglie->Gestore().ImpostaPunteggio(*c->TabSommaRitardi);
    IC.Intervalli->Griglie->Gestore().ImpostaPunteggio(*c->TabSommaIC);
    lettera(Ritardi.Lettere, c->TabSommaRitardi->Lettera);
    lettera(IC.Lettere, c->TabSommaIC->Lettera);
    // Cleared last, because setting the radio buttons above can raise it through their toggled
    // handler.
    Modificato = false;
}

bool TFormRitardiIC::AcquisisceForm() {
    T_Ritardi_IC* c = Condizione();
    if (!c) return true;
    // Both pages checked into tables aside; the condition takes them, the
    // letters and the state together, only when both pass.
    T_PunteggioInt rit(c->TabSommaRitardi->Caption, c->TabSommaRitardi->Link, GestoreCondizionamenti);
    T_PunteggioInt ic(c->TabSommaIC->Caption, c->TabSommaIC->Link, GestoreCondizionamenti);
    rit.Assegna(*c->TabSommaRitardi);
    ic.Assegna(*c->TabSommaIC);
    // Each tab is brought forward before its check, so a refusal leaves the page that failed on
    // view.
    PageControl->setCurrentIndex(0);
    if (!Ritardi.Intervalli->Griglie->Gestore().AcquisiscePunteggio(rit, true, MinRit, MaxRit)) return false;
    PageControl->setCurrentIndex(1);
    if (!IC.Intervalli->Griglie->Gestore().AcquisiscePunteggio(ic, false, MinIC, MaxIC)) return false;
    rit.Lettera = LetteraScelta(Ritardi.Lettere);
    ic.Lettera = LetteraScelta(IC.Lettere);
    // Must run before the tables are assigned below, since it compares the new letters with those
    // the condition still holds. A change of the Attivato switch is not tested here: its toggled
    // handler has already recorded it.
    if (Ritardi.Intervalli->Griglie->Gestore().Modificato || IC.Intervalli->Griglie->Gestore().Modificato ||
        rit.Lettera != c->TabSommaRitardi->Lettera || ic.Lettera != c->TabSommaIC->Lettera)
        Modificato = true;
    c->TabSommaRitardi->Assegna(rit);
    c->TabSommaIC->Assegna(ic);
    // Mostra reads these flags to pick the opening tab; with both false it opens on the delays.
    c->TabSommaRitardi->Attivo = false;
    c->TabSommaIC->Attivo = false;
    c->Abilitata = Attivato->isChecked();
    return true;
}

void TFormRitardiIC::AggiornaMinMax() {
    const T_Sistema* s = SistemaCorrente;
    T_Ritardi_IC* c = Condizione();
    // Without a forecast as source there are no sums to compute, so the fields go blank and the
    // wide limits -1 and 100000 apply, the same values the members start with.
    if (!s || !c || s->Sorgente.Provenienza != T_Sorgente::spPronostico) {
        for (QLineEdit* e : {Ritardi.EditMin, Ritardi.EditMax, IC.EditMin, IC.EditMax}) e->clear();
        MinRit = MinIC = -1;
        MaxRit = MaxIC = 100000;
        return;
    }
    c->Prepara();
    // Slot 0 stays unused so that a number is its own index, while events count from 0: number 90
    // is read from Evento(89) and kept in slot 90.
    std::array<double, 91> rit{}, ic{};
    const TGestoreEventi& ev = c->Numeri90->GestoreEventi;
    const int32_t estrazioni = ev.NumeroDiEventi();
    for (int x = 1; x <= 90; ++x) {
        rit[size_t(x)] = ev.Evento(x - 1).SettimaneDiAssenza;
        ic[size_t(x)] = ev.Evento(x - 1).IC(estrazioni);
    }
    LimitiValori(s->Pronostico, rit.data(), NumeriPerColonna, MinRit, MaxRit);
    LimitiValori(s->Pronostico, ic.data(), NumeriPerColonna, MinIC, MaxIC);
    Ritardi.EditMin->setText(FormattaDecimaleBreve(MinRit, 8));
    Ritardi.EditMax->setText(FormattaDecimaleBreve(MaxRit, 8));
    IC.EditMin->setText(FormattaDecimaleBreve(MinIC, 8));
    IC.EditMax->setText(FormattaDecimaleBreve(MaxIC, 8));
}

void TFormRitardiIC::Mostra() {
    AggiornaForm();
    AggiornaMinMax();
    T_Ritardi_IC* c = Condizione();
    // The IC tab opens only when its table is active and the delays table is not; in every other
    // case, a missing condition included, the delays tab does.
    PageControl->setCurrentIndex(c && !c->TabSommaRitardi->Attivo && c->TabSommaIC->Attivo ? 1 : 0);
}

void TFormRitardiIC::Azzera() {
    for (TPagina* p : {&Ritardi, &IC}) {
        p->Intervalli->Griglie->Gestore().Azzera(1);
        p->Intervalli->Griglie->Gestore().Azzera(2);
        // The grids' own flag is raised as well, since AcquisisceForm looks at it to decide
        // whether something changed. The condition keeps its intervals until OK, and the letters
        // and the Attivato switch are not reset.
        p->Intervalli->Griglie->Gestore().Modificato = true;
    }
    Modificato = true;
}

void TFormRitardiIC::ApriStatistiche(bool archivio) {
    T_Ritardi_IC* c = Condizione();
    if (!c || !GestoreCondizionamenti) return;
    // The analysis works on a copy whose table of the page shown holds the
    // window's intervals, checked with that page's bounds, and its letter.
    std::unique_ptr<T_Cond_Common> copia = GestoreCondizionamenti->CreaCondizione(c->Tipo);
    // copia owns the clone and destroys it when this method returns, so the statistics windows
    // opened below must not keep a reference to r beyond their call.
    auto* r = dynamic_cast<T_Ritardi_IC*>(copia.get());
    if (!r) return;
    r->Assegna(*c);
    const bool pagIC = PageControl->currentIndex() == 1;
    TPagina& p = pagIC ? IC : Ritardi;
    T_PunteggioInt& tabella = pagIC ? *r->TabSommaIC : *r->TabSommaRitardi;
    // The second argument and the bounds must match those AcquisisceForm uses for the same page:
    // true with the delay limits, false with the IC limits. A refusal opens no statistics.
    if (!p.Intervalli->Griglie->Gestore().AcquisiscePunteggio(tabella, !pagIC, pagIC ? MinIC : MinRit,
                                                              pagIC ? MaxIC : MaxRit))
        return;
    if (tabella.NumeroIntervalli == 0) {
        MostraMessaggio(QString::fromUtf8("Non è stato impostato alcun intervallo."), mtAttenzione, mbOK);
        return;
    }
    tabella.Lettera = LetteraScelta(p.Lettere);
    tabella.Attivo = false;
    TStatoEditore stato = StatoEditore();
    stato.PaginaRitardi = pagIC ? 1 : 0;  // the analysis follows the page shown
    if (archivio)
        ApriAndamentoStorico(*r, stato);
    else
        ApriAnalisiColonnare(*r, stato);
}
