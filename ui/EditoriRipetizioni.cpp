/*
 * Builds and runs the editor of repetition conditions, which works either on one graph of
 * repetition counts or, with the sum box ticked, on grids of allowed intervals. MostraParametri
 * copies the current element into the controls and AcquisisceCorrente writes them back. User edits
 * mostly pass through PtPuntiModificato, which lets CheckEnabled choose the visible controls and
 * the statistics rule before asking for a preview. ChangeEnabled mutes the signals raised while
 * the program itself changes controls. The limits of the sum are globals, so every use of the
 * editor shares them.
 */
#include "ui/EditoriRipetizioni.h"

#include "ui/PagineIntervalli.h"
#include "ui/TGriglieLegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_PunteggioInt.h"
#include "conditions/T_Ripetizioni.h"
#include "conditions/windows/TGraphpt.h"
#include "conditions/windows/TGriglieIntervalli.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TArchivio.h"
#include "system/T_Sistema.h"

// A minimum of -1 means the limits have not been calculated yet, and Mostra then leaves the two
// boxes alone. Until AggiornaMinMax runs, the grids are checked against the wide range from -1 to
// 100000.
int MinSommaRipetizioni = -1;
int MaxSommaRipetizioni = 100000;

namespace {
constexpr int MassimoDistanze = 200;
// Gives null for a null pointer or an element of another type, so callers test the result before
// using it.
T_Ripetizioni* Ripetizione(T_Cond_Common* e) { return dynamic_cast<T_Ripetizioni*>(e); }
int Lpiu1(int L) { return L + 1; }
}  // namespace

TFormListaRipetizioni::TFormListaRipetizioni(QWidget* parent)
    : TFrmEditorListaValidata("FormListaRipetizioni", QStringLiteral("Ripetizioni"), 107, 9, parent) {
    auto* alto = new QHBoxLayout();
    auto* conc = new QVBoxLayout();
    conc->addWidget(new QLabel(QStringLiteral("Estrazioni precedenti"), Corpo));
    CheckConc = new QListWidget(Corpo);
    CheckConc->setObjectName("CheckConc");
    // Row i - 1 stands for distance i; DistanzeScelte and MostraParametri rely on this offset. The
    // rows are filled before itemChanged is connected, so building them triggers nothing.
    for (int i = 1; i <= MassimoDistanze; ++i) {
        auto* it = new QListWidgetItem(QString::number(i), CheckConc);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    CheckConc->setMaximumWidth(90);
    conc->addWidget(CheckConc);
    alto->addLayout(conc);
    auto* pulsanti = new QVBoxLayout();
    for (int n : {1, 10, 20, 30, 40, 50}) {
        auto* b = new QPushButton(QString::number(n), Corpo);
        b->setObjectName(QStringLiteral("Btn%1").arg(n));
        b->setMaximumWidth(40);
        pulsanti->addWidget(b);
        BtnConc.push_back(b);
        // The count is read from the button's caption, so the caption must remain a plain number:
        // changing it changes how many distances get ticked.
        connect(b, &QPushButton::clicked, this, [this, b] { SelezionaPrimi(b->text().remove(' ').toInt()); });
    }
    pulsanti->addStretch(1);
    alto->addLayout(pulsanti);

    auto* centro = new QVBoxLayout();
    auto* tipo = new QGroupBox(QStringLiteral("Tipo"), Corpo);
    tipo->setObjectName("GruppoTipo");
    auto* lt = new QHBoxLayout(tipo);
    RadioNum = new QRadioButton(QStringLiteral("Numeriche"), tipo);
    RadioNum->setObjectName("RadioNum");
    RadioPD = new QRadioButton(QStringLiteral("Pari Dispari"), tipo);
    RadioPD->setObjectName("RadioPD");
    lt->addWidget(RadioNum);
    lt->addWidget(RadioPD);
    centro->addWidget(tipo);
    CheckBoxSomma = new QCheckBox(QStringLiteral("Somma le ripetizioni dei concorsi selezionati"), Corpo);
    CheckBoxSomma->setObjectName("CheckBoxSomma");
    centro->addWidget(CheckBoxSomma);
    auto* valori = new QGroupBox(QStringLiteral("Valori ammissibili"), Corpo);
    GruppoValori = valori;
    valori->setObjectName("GruppoValori");
    auto* lv = new QHBoxLayout(valori);
    EditMin = new QLineEdit(valori);
    EditMin->setObjectName("EditMin");
    EditMax = new QLineEdit(valori);
    EditMax->setObjectName("EditMax");
    lv->addWidget(new QLabel(QStringLiteral("Min"), valori));
    lv->addWidget(EditMin);
    lv->addWidget(new QLabel(QStringLiteral("Max"), valori));
    lv->addWidget(EditMax);
    // Read-only because the boxes just display the global limits; typing here would not change the
    // range the grids are checked against.
    for (QLineEdit* e : {EditMin, EditMax}) {
        e->setReadOnly(true);
        e->setMaximumWidth(70);
    }
    BtnRic = new QPushButton(QStringLiteral("Ricalcola"), valori);
    BtnRic->setObjectName("BtnRic");
    lv->addWidget(BtnRic);
    centro->addWidget(valori);

    Intervalli = NuovePagineIntervalli("Intervalli", Corpo);
    PageControlPt = Intervalli->Pagine;
    PageControlPt->setObjectName("PageControlPt");
    StringGridSomma = Intervalli->GrigliaAmmessi;
    StringGridSommaRec = Intervalli->GrigliaRecuperi;
    ScrollBarSomma = Intervalli->Barra;
    ComboBoxSomma = Intervalli->Lettera;
    centro->addWidget(Intervalli);
    alto->addLayout(centro, 1);
    LayoutCorpo->addLayout(alto);

    // The last argument turns off the graph's own preview, since the connection below reaches
    // Anteprima through PtPuntiModificato.
    PtPunti = AggiungiGrafico({"PtPunti", "Ripetizioni", 0, Lpiu1, 0, 0, true, 1, [](T_Cond_Common& c) {
                                   auto* r = Ripetizione(&c);
                                   return r ? static_cast<T_Punteggio_Common*>(r->TabRipetizioni.get()) : nullptr;
                               }},
                              nullptr, false);
    connect(PtPunti, &TGraphpt::OnModificato, this, [this] { PtPuntiModificato(); });
    // itemChanged also fires when the program ticks a row, so without the test on ChangeEnabled a
    // bulk selection would run a preview for each changed row.
    connect(CheckConc, &QListWidget::itemChanged, this, [this] {
        if (ChangeEnabled) PtPuntiModificato();
    });
    // clicked comes from the user and not from setChecked, so no test on ChangeEnabled is needed
    // here.
    for (QRadioButton* r : {RadioNum, RadioPD})
        connect(r, &QRadioButton::clicked, this, [this] { PtPuntiModificato(); });
    // Switching between two exclusive buttons emits toggled twice, once off and once on; ignoring
    // the off signal leaves one update per change.
    for (QRadioButton* r : {Attivato, Disattivato, AttivatoS, DisattivatoS})
        connect(r, &QRadioButton::toggled, this, [this](bool acceso) {
            if (!acceso || !ChangeEnabled) return;
            Modificato = true;
            PtPuntiModificato();
        });
    connect(CheckBoxSomma, &QCheckBox::clicked, this, [this] {
        Modificato = true;
        CheckEnabled();
    });
    connect(BtnRic, &QPushButton::clicked, this, [this] { AggiornaMinMax(); });
}

TFormListaRipetizioni::~TFormListaRipetizioni() = default;

void TFormListaRipetizioni::PtPuntiModificato() {
    CheckEnabled();
    Anteprima();
}

// Returns the ticked distances in ascending order: rows 0 and 4 give {1, 5}. With nothing ticked
// the result is empty.
std::vector<int32_t> TFormListaRipetizioni::DistanzeScelte() const {
    std::vector<int32_t> d;
    for (int i = 0; i < CheckConc->count(); ++i)
        if (CheckConc->item(i)->checkState() == Qt::Checked) d.push_back(i + 1);
    return d;
}

// Ticks distances 1 to n and clears the others, so 10 ticks rows 0 to 9. The earlier value of
// ChangeEnabled is put back rather than forced to true, because Azzera calls this while signals
// are still muted.
void TFormListaRipetizioni::SelezionaPrimi(int n) {
    const bool abilitato = ChangeEnabled;
    ChangeEnabled = false;
    for (int i = 0; i < CheckConc->count(); ++i) CheckConc->item(i)->setCheckState(i < n ? Qt::Checked : Qt::Unchecked);
    ChangeEnabled = abilitato;
    CheckEnabled();
}

void TFormListaRipetizioni::CheckEnabled() {
    const bool somma = CheckBoxSomma->isChecked();
    Intervalli->setVisible(somma);
    GruppoValori->setVisible(somma);
    PtPunti->setVisible(!somma);
    const int archivio = ArchivioEstrazioni ? ArchivioEstrazioni->Count() : 0;
    // Statistics need at least two draws in the archive and, without the sum, exactly one
    // distance. Distances {1, 2} give false with the sum off and true with it on.
    regola_ = archivio > 1 && (somma || DistanzeScelte().size() == 1);
    AggiornaStatistiche();
}

void TFormListaRipetizioni::Mostra() {
    const T_Sistema* s = SistemaCorrente;
    // The recalculation works on the system's Pronostico, so the button is enabled only when the
    // system comes from one.
    BtnRic->setEnabled(s && s->Sorgente.Provenienza == T_Sorgente::spPronostico);
    TFrmEditorLista::Mostra();
    if (MinSommaRipetizioni != -1) {
        EditMin->setText(QString::number(MinSommaRipetizioni));
        EditMax->setText(QString::number(MaxSommaRipetizioni));
    }
}

void TFormListaRipetizioni::MostraParametri(T_Cond_Common& e) {
    T_Ripetizioni* r = Ripetizione(&e);
    if (!r) return;
    (r->Variante == 1 ? RadioPD : RadioNum)->setChecked(true);
    CheckBoxSomma->setChecked(r->Somma);
    for (int i = 0; i < CheckConc->count(); ++i) CheckConc->item(i)->setCheckState(Qt::Unchecked);
    // A distance outside 1 to 200 has no row and is skipped, which keeps item() from returning
    // null.
    for (int32_t d : r->Concorsi)
        if (d >= 1 && d <= CheckConc->count()) CheckConc->item(d - 1)->setCheckState(Qt::Checked);
    Intervalli->Griglie->Gestore().ImpostaPunteggio(*r->TabSomma);
    // The letter becomes a combo index, so C gives 2; anything outside A to Z falls back to the
    // first entry.
    const int lettera = r->TabSomma->Lettera.unicode() - 'A';
    ComboBoxSomma->setCurrentIndex(lettera >= 0 && lettera < 26 ? lettera : 0);
    // setChecked does not emit clicked, so the visible controls must be brought into line with the
    // sum box by hand.
    CheckEnabled();
}

// Returns false when the grids are refused, and the base class then does not run its part. An
// element of another type has nothing to store here and counts as success.
bool TFormListaRipetizioni::AcquisisceCorrente() {
    T_Ripetizioni* r = Ripetizione(Viste().ElementoCorrente());
    if (!r) return true;
    r->Somma = CheckBoxSomma->isChecked();
    r->Variante = RadioPD->isChecked() ? 1 : 0;
    r->Concorsi = DistanzeScelte();
    // With the sum off the grids are hidden and not read, so TabSomma keeps its earlier content.
    if (r->Somma) {
        if (!Intervalli->Griglie->Gestore().AcquisiscePunteggio(*r->TabSomma, true, MinSommaRipetizioni, MaxSommaRipetizioni))
            return false;
        r->TabSomma->Attivo = false;
        r->TabSomma->Lettera = ComboBoxSomma->currentText().isEmpty() ? u'A' : ComboBoxSomma->currentText().at(0);
    }
    return TFrmEditorLista::AcquisisceCorrente();
}

// Without a system an empty combination is used. The override cursors form a stack, so each set
// needs its restore: an early return added in between would leave the wait cursor on.
void TFormListaRipetizioni::AggiornaMinMax() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const T_Sistema* s = SistemaCorrente;
    TCombinazione vuoto;
    IntervalloRipetizioni(s ? s->Pronostico : vuoto, DistanzeScelte(), NumeriPerColonna, MinSommaRipetizioni,
                          MaxSommaRipetizioni);
    EditMin->setText(QString::number(MinSommaRipetizioni));
    EditMax->setText(QString::number(MaxSommaRipetizioni));
    QApplication::restoreOverrideCursor();
}

// Signals stay muted until every control is reset, so Modificato is set by hand and a single
// PtPuntiModificato at the end refreshes everything. Legami[0] must remain the link of PtPunti.
void TFormListaRipetizioni::Azzera() {
    ChangeEnabled = false;
    AttivatoS->setChecked(true);
    DisattivatoS->setChecked(false);
    AzzeraGrafico(*PtPunti, Legami[0], NumeriPerColonna);
    Intervalli->Griglie->Gestore().Azzera(1);
    Intervalli->Griglie->Gestore().Azzera(2);
    ComboBoxSomma->setCurrentIndex(0);
    SelezionaPrimi(1);
    Modificato = true;
    if (T_Ripetizioni* r = Ripetizione(Viste().ElementoCorrente())) r->TabRipetizioni->Attivo = false;
    ChangeEnabled = true;
    PtPuntiModificato();
}

// With the sum on, the current view is acquired only after the trial table has passed both checks,
// so a refusal leaves the element as it was. The test for no intervals is made here and not in
// AcquisisceCorrente.
bool TFormListaRipetizioni::PrimaDelleStatistiche() {
    if (!CheckBoxSomma->isChecked()) return Viste().AcquisisceCorrente();
    // The grids checked into a table of their own: the element is not touched.
    T_PunteggioInt prova(QStringLiteral("Somma delle Ripetizioni"), nullptr, GestoreCondizionamenti);
    if (!Intervalli->Griglie->Gestore().AcquisiscePunteggio(prova, true, MinSommaRipetizioni, MaxSommaRipetizioni)) return false;
    if (prova.NumeroIntervalli == 0) {
        MostraMessaggio(QString::fromUtf8("Non è stato impostato alcun intervallo."), mtAttenzione, mbOK);
        return false;
    }
    return Viste().AcquisisceCorrente();
}
