/*
 * Runs the list editor for sums: the numbers, positions and optional picchetto that make a sum,
 * and either its intervals or the graph of its figura. MostraParametri loads an element into the
 * controls; AcquisisceCorrente and AcquisisceParametri take it back. CheckPicchClick follows a
 * load, a reset or a click on the two check boxes, picks what is visible and has MinSomma and
 * MaxSomma computed again. AcquisisceCorrente passes those two limits along when it stores the
 * intervals, so they must be up to date by then.
 */
#include "ui/EditoriSomme.h"

#include "ui/PagineIntervalli.h"
#include "ui/TGriglieLegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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
#include "conditions/T_Somme.h"
#include "conditions/windows/TGraphpt.h"
#include "conditions/windows/TGriglieIntervalli.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TGestorePicchetti.h"
#include "core/windows/TGraphNumSelector.h"
#include "system/T_Sistema.h"

namespace {
// The opener of the picchetti window, held in a local static so that it exists at first use,
// whatever the order of initialisation. It is empty until ImpostaApriPicchetti is called.
std::function<void(QWidget*)>& ApriPicchetti() {
    static std::function<void(QWidget*)> f;
    return f;
}

T_Somme* Somma(T_Cond_Common* e) { return dynamic_cast<T_Somme*>(e); }
}  // namespace

void ImpostaApriPicchetti(std::function<void(QWidget*)> apri) { ApriPicchetti() = std::move(apri); }

TFormListaSomme::TFormListaSomme(QWidget* parent)
    : TFrmEditorListaValidata("FormListaSomme", QStringLiteral("Somme"), 148, 1, parent) {
    auto* alto = new QHBoxLayout();
    auto* numeri = new QGroupBox(QStringLiteral("Numeri da Sommare"), Corpo);
    numeri->setObjectName("GruppoNumeri");
    auto* ln = new QVBoxLayout(numeri);
    ProSelector = new TGraphNumSelector(numeri);
    ProSelector->setObjectName("ProSelector");
    ln->addWidget(ProSelector);
    auto* pulsanti = new QHBoxLayout();
    auto pulsante = [&](const char* nome, const char* testo) {
        auto* b = new QPushButton(QString::fromUtf8(testo), numeri);
        b->setObjectName(QString::fromUtf8(nome));
        pulsanti->addWidget(b);
        return b;
    };
    Tutti = pulsante("Tutti", "Tutti");
    Pari = pulsante("Pari", "Pari");
    Dispari = pulsante("Dispari", "Dispari");
    AzzeraNumeri = pulsante("Azzera", "Azzera");
    ln->addLayout(pulsanti);
    auto* minmax = new QHBoxLayout();
    LabelMin = new QLabel(QStringLiteral("Min. poss."), numeri);
    EditMin = new QLineEdit(numeri);
    EditMin->setObjectName("EditMin");
    LabelMax = new QLabel(QStringLiteral("Max. poss."), numeri);
    EditMax = new QLineEdit(numeri);
    EditMax->setObjectName("EditMax");
    for (QLineEdit* e : {EditMin, EditMax}) {
        e->setReadOnly(true);
        e->setMaximumWidth(60);
    }
    minmax->addWidget(LabelMin);
    minmax->addWidget(EditMin);
    minmax->addWidget(LabelMax);
    minmax->addWidget(EditMax);
    minmax->addStretch(1);
    ln->addLayout(minmax);
    alto->addWidget(numeri);

    auto* destra = new QVBoxLayout();
    auto* pos = new QGroupBox(QStringLiteral("Posizioni da sommare"), Corpo);
    GruppoPosizioni = pos;
    pos->setObjectName("GruppoPosizioni");
    auto* lp = new QGridLayout(pos);
    lp->setContentsMargins(2, 2, 2, 2);
    lp->setHorizontalSpacing(2);
    // Eight boxes are made whatever the column length; Mostra hides those from index
    // NumeriPerColonna on.
    for (int i = 0; i < 8; ++i) {
        EtichettePosizioni[size_t(i)] = new QLabel(QString::fromUtf8("%1º").arg(i + 1), pos);
        auto* c = new QCheckBox(pos);
        c->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        Posizioni[size_t(i)] = c;
        lp->addWidget(EtichettePosizioni[size_t(i)], 0, i);
        lp->addWidget(c, 1, i);
        // clicked does not fire on setChecked, so loading an element does not recompute the limits
        // once per box.
        connect(c, &QCheckBox::clicked, this, [this] {
            AggiornaMinMax();
            Modificato = true;
        });
    }
    destra->addWidget(pos);
    CheckPicch = new QCheckBox(QStringLiteral("Somma i valori del picchetto"), Corpo);
    CheckPicch->setObjectName("CheckPicch");
    ComboPicch = new QComboBox(Corpo);
    ComboPicch->setObjectName("ComboPicch");
    auto* rp = new QHBoxLayout();
    rp->addWidget(CheckPicch);
    rp->addWidget(ComboPicch);
    destra->addLayout(rp);
    CheckFigura = new QCheckBox(QStringLiteral("Figura della Somma"), Corpo);
    CheckFigura->setObjectName("CheckFigura");
    destra->addWidget(CheckFigura);
    Grid = new QTableWidget(TPicchetto::NumeriValori, 2, Corpo);
    Grid->setObjectName("Grid");
    Grid->setHorizontalHeaderLabels({QStringLiteral("Num"), QStringLiteral("Valore")});
    Grid->setToolTip(QStringLiteral("Picchetto"));
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setMinimumHeight(120);
    destra->addWidget(Grid);
    BtnPicch = new QPushButton(QStringLiteral("Picchetti..."), Corpo);
    BtnPicch->setObjectName("BtnPicch");
    destra->addWidget(BtnPicch);
    destra->addStretch(1);
    alto->addLayout(destra);
    LayoutCorpo->addLayout(alto);

    LabelSommeInt = new QLabel(QStringLiteral("Somma realizzata dai numeri selezionati"), Corpo);
    LabelSommeInt->setObjectName("LabelSommeInt");
    LayoutCorpo->addWidget(LabelSommeInt);
    Intervalli = NuovePagineIntervalli("Intervalli", Corpo);
    PageControlSomme = Intervalli->Pagine;
    PageControlSomme->setObjectName("PageControlSomme");
    GridSommePt = Intervalli->GrigliaAmmessi;
    GridSommeRec = Intervalli->GrigliaRecuperi;
    ScrollSomme = Intervalli->Barra;
    LinkSomme = Intervalli->Lettera;
    LayoutCorpo->addWidget(Intervalli);

    PtFigura = AggiungiGrafico({"PtFigura", "Figura", 9, nullptr, 1, 0, false, 1, [](T_Cond_Common& c) {
                                    auto* s = Somma(&c);
                                    return s ? static_cast<T_Punteggio_Common*>(s->TabFigura.get()) : nullptr;
                                }},
                               nullptr, false);

    // No preview: the state buttons only mark the window.
    for (QRadioButton* r : {Attivato, Disattivato, AttivatoS, DisattivatoS})
        connect(r, &QRadioButton::toggled, this, [this](bool acceso) {
            // A switch between two radio buttons emits toggled for both; the one turned on is
            // enough to mark the window.
            if (acceso) Modificato = true;
        });
    // Selects primo, primo + passo and so on up to 90: (2, 2) gives the even numbers, (2, 1) the
    // odd ones up to 89. The Azzera button passes 91, so the loop body does not run and the
    // selection is empty.
    auto scegli = [this](int passo, int primo) {
        TCombinazione c;
        for (int n = primo; n <= 90; n += passo) c.AggiungiNumeri({uint8_t(n)});
        ProSelector->ImpostaSelezionati(c);
        AggiornaMinMax();
    };
    connect(Tutti, &QPushButton::clicked, this, [scegli] { scegli(1, 1); });
    connect(Pari, &QPushButton::clicked, this, [scegli] { scegli(2, 2); });
    connect(Dispari, &QPushButton::clicked, this, [scegli] { scegli(2, 1); });
    connect(AzzeraNumeri, &QPushButton::clicked, this, [scegli] { scegli(1, 91); });
    connect(ProSelector, &TGraphNumSelector::OnChange, this, [this] { AggiornaMinMax(); });
    // Both boxes share one handler, as the min/max fields depend on the two together. It hangs on
    // clicked, so MostraParametri and Azzera can set the boxes and then call it once.
    connect(CheckPicch, &QCheckBox::clicked, this, [this] { CheckPicchClick(); });
    connect(CheckFigura, &QCheckBox::clicked, this, [this] { CheckPicchClick(); });
    connect(ComboPicch, &QComboBox::activated, this, [this] {
        picchettoFuori_ = 0;
        Grid->setVisible(CheckPicch->isChecked());
        AggiornaPicchetto();
        AggiornaMinMax();
        Modificato = true;
    });
    connect(BtnPicch, &QPushButton::clicked, this, [this] {
        if (!ApriPicchetti()) return;
        ApriPicchetti()(this);
        AggiornaPicchetto();
        AggiornaMinMax();
    });
}

TFormListaSomme::~TFormListaSomme() = default;

bool TFormListaSomme::RegolaArchivio() const { return NumeriPerColonna == 6; }

bool TFormListaSomme::VisibiliMinMax() const {
    const T_Sistema* s = SistemaCorrente;
    return s && s->Sorgente.Provenienza == T_Sorgente::spPronostico;
}

void TFormListaSomme::Mostra() {
    const int L = NumeriPerColonna;
    for (int i = 0; i < 8; ++i) {
        Posizioni[size_t(i)]->setVisible(i < L);
        EtichettePosizioni[size_t(i)]->setVisible(i < L);
    }
    // Narrow for few positions, never narrower than its title.
    GruppoPosizioni->setFixedWidth(std::max(18 * L + 20, GruppoPosizioni->minimumSizeHint().width()));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelMin, EditMin, LabelMax, EditMax})
        w->setVisible(VisibiliMinMax());
    // Filled before the base class shows an element, because MostraParametri compares the
    // picchetto number with the count of entries. Index i - 1 holds number i.
    ComboPicch->clear();
    const int n = GestorePicchetti ? GestorePicchetti->Conteggio() : 0;
    for (int i = 1; i <= n; ++i) ComboPicch->addItem(QString::number(i));
    BtnPicch->setEnabled(bool(ApriPicchetti()));
    mostrando_ = true;
    TFrmEditorLista::Mostra();
    mostrando_ = false;
}

void TFormListaSomme::MostraParametri(T_Cond_Common& e) {
    T_Somme* s = Somma(&e);
    if (!s) return;
    ProSelector->ImpostaSelezionati(s->Numeri);
    PtSomma().Gestore().ImpostaPunteggio(*s->TabSomma);
    // The letter becomes an index: 'A' gives 0, 'C' gives 2. Anything outside A to Z selects the
    // first entry.
    const int lettera = s->TabSomma->Lettera.unicode() - 'A';
    LinkSomme->setCurrentIndex(lettera >= 0 && lettera < 26 ? lettera : 0);
    for (int i = 0; i < 8; ++i) Posizioni[size_t(i)]->setChecked(s->Posizioni[size_t(i)]);
    const int n = ComboPicch->count();
    if (s->Picchetto >= 1 && s->Picchetto <= n) {
        ComboPicch->setCurrentIndex(s->Picchetto - 1);
        picchettoFuori_ = 0;
    } else {
        // Beyond the picchetti held: nothing shown, the number kept.
        ComboPicch->setCurrentIndex(-1);
        // With 5 entries, 7 lands here, and so does 0. AcquisisceParametri writes the value back
        // as long as nothing is chosen in the combo.
        picchettoFuori_ = s->Picchetto;
    }
    CheckPicch->setChecked(s->UsaPicchetto);
    CheckFigura->setChecked(s->UsaFigura);
    AggiornaPicchetto();
    CheckPicchClick();
}

// With the figura, its graph takes the place of the intervals. The grid and its button follow the
// picchetto box, so they can appear beside either view.
void TFormListaSomme::CheckPicchClick() {
    const bool figura = CheckFigura->isChecked();
    const bool picch = CheckPicch->isChecked();
    PtFigura->setVisible(figura);
    LabelSommeInt->setVisible(!figura);
    Intervalli->setVisible(!figura);
    Grid->setVisible(picch);
    BtnPicch->setVisible(picch);
    // The limits are computed for the plain sum of the numbers, so the fields go away when the
    // figura or the picchetto values are used.
    const bool minmax = VisibiliMinMax() && !figura && !picch;
    for (QWidget* w : std::initializer_list<QWidget*>{LabelMin, EditMin, LabelMax, EditMax}) w->setVisible(minmax);
    // The picchetto box changes how the intervals are to be taken, so they are marked for reading
    // again by AcquisisceCorrente even if none was edited.
    PtSomma().Gestore().Modificato = true;
    AggiornaPicchetto();
    AggiornaMinMax();
    Modificato = true;
}

void TFormListaSomme::AggiornaPicchetto() {
    const TPicchetto* p = nullptr;
    if (GestorePicchetti && ComboPicch->currentIndex() >= 0)
        p = GestorePicchetti->Picchetto(ComboPicch->currentIndex());
    Grid->clearContents();
    if (!p) return;
    // Valori is indexed by the number itself, so number n goes on row n - 1. The grid owns the new
    // items.
    for (int n = 1; n <= TPicchetto::NumeriValori; ++n) {
        Grid->setItem(n - 1, 0, new QTableWidgetItem(QString::number(n)));
        Grid->setItem(n - 1, 1, new QTableWidgetItem(QString::number(p->Valori[n])));
    }
    Grid->setCurrentCell(0, 0);
}

void TFormListaSomme::AggiornaMinMax() {
    // Zero first, so that with a picchetto or without a system no limits of an earlier selection
    // remain.
    MinSomma = 0;
    MaxSomma = 0;
    if (CheckPicch->isChecked()) return;
    std::array<bool, 8> pos{};
    for (int i = 0; i < 8; ++i) pos[size_t(i)] = Posizioni[size_t(i)]->isChecked();
    const T_Sistema* s = SistemaCorrente;
    if (s) {
        const TLimitiSomma l = LimitiSomma(s->Pronostico, ProSelector->Selezionati, pos, NumeriPerColonna);
        MinSomma = l.Minimo;
        MaxSomma = l.Massimo;
    }
    EditMin->setText(QStringLiteral(" %1").arg(MinSomma));
    EditMax->setText(QStringLiteral(" %1").arg(MaxSomma));
}

bool TFormListaSomme::AcquisisceCorrente() {
    T_Somme* s = Somma(Viste().ElementoCorrente());
    if (s && !CheckFigura->isChecked() && PtSomma().Gestore().Modificato) {
        // The second argument is false with a picchetto, for which AggiornaMinMax has left both
        // limits at 0. On failure the method returns before the flag is cleared, so the next call
        // reads the intervals again.
        if (!PtSomma().Gestore().AcquisiscePunteggio(*s->TabSomma, !CheckPicch->isChecked(), MinSomma, MaxSomma))
            return false;
        s->TabSomma->Attivo = false;
        PtSomma().Gestore().Modificato = false;
        Modificato = true;
    }
    return TFrmEditorLista::AcquisisceCorrente();
}

void TFormListaSomme::AcquisisceParametri(T_Cond_Common& e) {
    T_Somme* s = Somma(&e);
    if (!s) return;
    // An empty combo text would have no character 0, so 'A' is used.
    const QChar lettera = LinkSomme->currentText().isEmpty() ? u'A' : LinkSomme->currentText().at(0);
    if (lettera != s->TabSomma->Lettera) {
        s->TabSomma->Lettera = lettera;
        Modificato = true;
    }
    s->Numeri.Copia(ProSelector->Selezionati);
    // Positions beyond the column are hidden and keep their stored value: with 6 numbers, indexes
    // 6 and 7 are not written.
    for (int i = 0; i < NumeriPerColonna && i < 8; ++i) s->Posizioni[size_t(i)] = Posizioni[size_t(i)]->isChecked();
    s->UsaPicchetto = CheckPicch->isChecked();
    s->UsaFigura = CheckFigura->isChecked();
    // The reverse of MostraParametri: index 2 becomes 3, and no selection gives back the number
    // kept.
    s->Picchetto = ComboPicch->currentIndex() >= 0 ? ComboPicch->currentIndex() + 1 : picchettoFuori_;
}

void TFormListaSomme::Azzera() {
    AttivatoS->setChecked(true);
    DisattivatoS->setChecked(false);
    for (size_t i = 0; i < Grafici.size(); ++i) AzzeraGrafico(*Grafici[i], Legami[i], NumeriPerColonna);
    PtSomma().Gestore().Azzera(1);
    PtSomma().Gestore().Azzera(2);
    CheckPicch->setChecked(false);
    CheckFigura->setChecked(false);
    ProSelector->ImpostaSelezionati(TCombinazione());
    Modificato = true;
    // Written to the element at once, while the controls reset above reach it when they are next
    // taken back.
    if (T_Somme* s = Somma(Viste().ElementoCorrente())) s->TabSomma->Attivo = false;
    // Comes after the boxes and the selection are cleared, since visibility and limits are
    // computed from them.
    CheckPicchClick();
}

bool TFormListaSomme::PrimaDelleStatistiche() {
    // Pending edits are stored first, so the test on NumeroIntervalli sees the intervals now on
    // screen. If storing fails, the answer is false and that test is not reached.
    if (!Viste().AcquisisceCorrente()) return false;
    T_Somme* s = Somma(Viste().ElementoCorrente());
    if (!s) return false;
    if (!CheckFigura->isChecked() && s->TabSomma->NumeroIntervalli == 0) {
        MostraMessaggio(QString::fromUtf8("Non è stato impostato alcun intervallo"), mtAttenzione, mbOK);
        return false;
    }
    return true;
}
