/*
 * Lets the user choose presets in a grid and see the effect at once: a change of cells, radio
 * buttons or spin boxes reaches GridChange, which copies the controls into the condition and
 * recalculates the system when that is possible. showEvent takes a backup of the condition and
 * done puts it back unless the dialog was accepted, so the condition can be edited in place. A
 * second dialog tests the presets against the accepted draws once, in its constructor, and then
 * redraws just the rows and columns its scroll bars select.
 */
#include "ui/TFormCondizioniPreset.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "conditions/T_ArchivioGenerico_Common.h"
#include "conditions/T_CondizioniPreset_Common.h"
#include "core/Colonne.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/ServiziFinestre.h"
#include "system/T_Sistema_Common.h"

namespace {
// Enabled but neither selectable nor editable, so the text keeps its normal colour and a click
// changes nothing. The grid that receives the item through setItem owns it.
QTableWidgetItem* CellaFissa(const QString& testo) {
    auto* i = new QTableWidgetItem(testo);
    i->setFlags(Qt::ItemIsEnabled);
    return i;
}

// A grid that only shows what it is given: no headers of its own, no scrolling.
QTableWidget* GrigliaFissa(QWidget* padre, const char* nome) {
    auto* g = new QTableWidget(padre);
    g->setObjectName(QString::fromUtf8(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setFrameShape(QFrame::NoFrame);
    g->verticalHeader()->hide();
    g->horizontalHeader()->hide();
    // The style's own minimum section size could otherwise override the small sizes set later,
    // such as preset columns of 22 pixels and rows of 18.
    g->verticalHeader()->setMinimumSectionSize(1);
    g->horizontalHeader()->setMinimumSectionSize(1);
    return g;
}

// The null test comes first because the next one dereferences s. GridChange and done both ask here
// before they call Ricalcola.
bool RicalcoloPossibile(const T_Sistema_Common* s) {
    return s && s->RicalcoloAttivo() && FinestraPrincipale().Abilitata();
}
}  // namespace

// ---------------------------------------------------------------------------
// Choosing the presets

TFormCondizioniPreset::TFormCondizioniPreset(QWidget* parent) : QDialog(parent) {
    setObjectName("FormCondizioniPreset");
    setWindowTitle(QStringLiteral("Condizioni Preset"));
    setModal(true);
    resize(800, 560);
    auto* principale = new QVBoxLayout(this);
    Griglia = new QTableWidget(this);
    Griglia->setObjectName("Griglia");
    Griglia->setColumnCount(3);
    Griglia->horizontalHeader()->hide();
    Griglia->verticalHeader()->hide();
    Griglia->verticalHeader()->setMinimumSectionSize(1);
    Griglia->verticalHeader()->setDefaultSectionSize(24);
    Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Griglia->setSelectionMode(QAbstractItemView::MultiSelection);
    Griglia->setSelectionBehavior(QAbstractItemView::SelectItems);
    principale->addWidget(Griglia, 1);

    auto* basso = new QHBoxLayout();
    auto* modo = new QGroupBox(QStringLiteral("Condizioni da verificare"), this);
    auto* lm = new QGridLayout(modo);
    RadioTutte = new QRadioButton(QStringLiteral("Tutte le condizioni selezionate"), modo);
    RadioTutte->setObjectName("RadioTutte");
    RadioMinMax = new QRadioButton(QStringLiteral("Min"), modo);
    RadioMinMax->setObjectName("RadioMinMax");
    SpinMin = new QSpinBox(modo);
    SpinMin->setObjectName("SpinMin");
    SpinMax = new QSpinBox(modo);
    SpinMax->setObjectName("SpinMax");
    // A starting range only: Aggiorna and GridChange set the maximum again from the number of
    // chosen cells.
    for (QSpinBox* s : {SpinMin, SpinMax}) s->setRange(0, 1);
    lm->addWidget(RadioTutte, 0, 0, 1, 4);
    lm->addWidget(RadioMinMax, 1, 0);
    lm->addWidget(SpinMin, 1, 1);
    lm->addWidget(new QLabel(QStringLiteral("Max"), modo), 1, 2);
    lm->addWidget(SpinMax, 1, 3);
    basso->addWidget(modo);
    auto* stato = new QGroupBox(QStringLiteral("Stato"), this);
    auto* ls = new QVBoxLayout(stato);
    Attivato = new QRadioButton(QStringLiteral("Attivato"), stato);
    Attivato->setObjectName("Attivato");
    Disattivato = new QRadioButton(QStringLiteral("Disattivato"), stato);
    Disattivato->setObjectName("Disattivato");
    ls->addWidget(Attivato);
    ls->addWidget(Disattivato);
    basso->addWidget(stato);
    auto* scelta = new QVBoxLayout();
    TutteBtn = PulsanteInLayout(this, scelta, "TutteBtn", QStringLiteral("Tutte"));
    AzzeraBtn = PulsanteInLayout(this, scelta, "AzzeraBtn", QStringLiteral("Azzera"));
    ArchivioBtn = PulsanteInLayout(this, scelta, "ArchivioBtn", QStringLiteral("Archivio"));
    basso->addLayout(scelta);
    basso->addStretch(1);
    auto* fine = new QVBoxLayout();
    OKBtn = PulsanteInLayout(this, fine, "OKBtn", QStringLiteral("OK"));
    CancelBtn = PulsanteInLayout(this, fine, "CancelBtn", QStringLiteral("Annulla"));
    HelpBtn = PulsanteInLayout(this, fine, "HelpBtn", QStringLiteral("&Aiuto"));
    basso->addLayout(fine);
    principale->addLayout(basso);

    // The signal blockers in the other methods act on this same selection model. Giving the grid
    // another model would replace it and drop this connection.
    connect(Griglia->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { GridChange(); });
    for (QRadioButton* r : {RadioTutte, RadioMinMax})
        connect(r, &QRadioButton::toggled, this, [this](bool acceso) {
            // A switch between two exclusive buttons toggles both, so acting on the one turned on
            // gives a single update for each switch.
            if (acceso) ModoClick();
        });
    for (QRadioButton* r : {Attivato, Disattivato})
        connect(r, &QRadioButton::toggled, this, [this](bool acceso) {
            if (acceso) GridChange();
        });
    for (QSpinBox* s : {SpinMin, SpinMax})
        connect(s, &QSpinBox::valueChanged, this, [this] { SpinChange(); });
    connect(TutteBtn, &QPushButton::clicked, this, [this] { TutteClick(); });
    connect(AzzeraBtn, &QPushButton::clicked, this, [this] { AzzeraClick(); });
    connect(ArchivioBtn, &QPushButton::clicked, this, [this] { ArchivioClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // Needed even though GridChange may have done it already: GridChange copies the controls
        // only when a recalculation is possible, and otherwise the condition would still hold the
        // old choice.
        Acquisisce();
        if (Modificato && LocSistema) LocSistema->Modificato = true;
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

TFormCondizioniPreset::~TFormCondizioniPreset() = default;

void TFormCondizioniPreset::Inizializza(T_CondizioniPreset_Common* condizione, T_Sistema_Common* sistema,
                                        int contestoAiuto, T_ArchivioGenerico_Common* archivio) {
    // The pointers are kept, not owned, and each may be null. No control is touched here:
    // showEvent reads the condition, so this call has to come before the dialog is shown.
    CondPreset = condizione;
    LocSistema = sistema;
    ArchivioGenerico = archivio;
    setProperty("ContestoAiuto", contestoAiuto);
}

void TFormCondizioniPreset::showEvent(QShowEvent* e) {
    // A window restored from the task bar keeps what it shows.
    if (e->spontaneous()) {
        QDialog::showEvent(e);
        return;
    }
    // Filling the controls must not act as an edit. While ChangeEnabled is false GridChange
    // neither writes to the condition nor recalculates, and the Modificato it still sets is
    // cleared below.
    ChangeEnabled = false;
    ricalcoli_ = 0;
    // With no condition AppCond stays null, and done then has nothing to put back.
    AppCond.reset();
    if (CondPreset) {
        // The copy is taken from the condition itself: positions and labels
        // are those shown, whatever the presets file holds now.
        AppCond = std::make_unique<T_CondizioniPreset_Common>(CondPreset->GestorePreset);
        AppCond->Imposta(CondPreset->GestorePreset, CondPreset->NomeFile, CondPreset->Tipo);
        AppCond->CopiaDa(*CondPreset);
    }
    Aggiorna();
    ArchivioBtn->setEnabled(ArchivioGenerico && NumeriPerColonna == 6);
    ChangeEnabled = true;
    Modificato = false;
    QDialog::showEvent(e);
}

// Presets fill the grid row by row, three across. With 8 presets, row 2 and column 1 give 2 * 3 +
// 1 = 7, the last one; column 2 of that row gives 8, which is past the end, so the result is -1.
int TFormCondizioniPreset::PresetDellaCella(int riga, int colonna) const {
    if (!CondPreset || riga < 0 || colonna < 0 || colonna > 2) return -1;
    const int i = riga * 3 + colonna;
    return i < int(CondPreset->Elementi.size()) ? i : -1;
}

void TFormCondizioniPreset::Aggiorna() {
    if (!CondPreset) return;
    // Saved and put back rather than simply set to true, because showEvent calls this with the
    // flag false and needs it to stay so.
    const bool abilitato = ChangeEnabled;
    ChangeEnabled = false;
    const int n = int(CondPreset->Elementi.size());
    {
        // Without the blocker each setSelected below would run GridChange while the selection is
        // only partly restored.
        const QSignalBlocker b(Griglia->selectionModel());
        Griglia->clearSelection();
        // Rounds up: 7 presets give (7 + 2) / 3 = 3 rows, the last with one preset and two blank
        // cells.
        Griglia->setRowCount((n + 2) / 3);
        for (int r = 0; r < Griglia->rowCount(); ++r)
            for (int c = 0; c < 3; ++c) {
                const int i = PresetDellaCella(r, c);
                auto* cella = new QTableWidgetItem(i >= 0 ? CondPreset->Elementi[size_t(i)]->Etichetta : QString());
                // The blank cells after the last preset get no flags, so the user cannot select
                // them.
                cella->setFlags(i >= 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
                Griglia->setItem(r, c, cella);
                // An item can be selected only once it belongs to a table, so this has to follow
                // setItem.
                if (i >= 0 && CondPreset->Elementi[size_t(i)]->Selezionato) cella->setSelected(true);
            }
    }
    {
        const QSignalBlocker b1(RadioTutte), b2(RadioMinMax), b3(SpinMin), b4(SpinMax), b5(Attivato), b6(Disattivato);
        (CondPreset->Tutte ? RadioTutte : RadioMinMax)->setChecked(true);
        // The maxima come before the values, since a spin box clamps what it is given: against the
        // starting range of 0 to 1, a stored maximum of 5 would become 1. Selezionate counts
        // selected cells, so the grid must already be restored at this point.
        SpinMax->setMaximum(Selezionate());
        SpinMin->setMaximum(Selezionate());
        SpinMax->setValue(CondPreset->MassimoVerificate);
        SpinMin->setValue(CondPreset->MinimoVerificate);
        (CondPreset->Abilitata ? Attivato : Disattivato)->setChecked(true);
    }
    // From 40 presets on, which is 14 rows, each column gives up 6 pixels. That frees 18 pixels
    // across the grid, which a vertical scroll bar can use.
    for (int c = 0; c < 3; ++c) Griglia->setColumnWidth(c, n < 40 ? 246 : 240);
    // The radio buttons' signals were blocked above, so the spin boxes are enabled or disabled by
    // this direct call.
    ModoClick();
    ChangeEnabled = abilitato;
}

int TFormCondizioniPreset::Selezionate() const {
    int k = 0;
    for (const QModelIndex& i : Griglia->selectionModel()->selectedIndexes())
        if (PresetDellaCella(i.row(), i.column()) >= 0) ++k;
    // The result serves as the upper bound of both spin boxes, so with no cell chosen they can
    // still hold 0 or 1.
    return k == 0 ? 1 : k;
}

void TFormCondizioniPreset::ModoClick() {
    SpinMin->setEnabled(RadioMinMax->isChecked());
    SpinMax->setEnabled(RadioMinMax->isChecked());
    GridChange();
}

void TFormCondizioniPreset::SpinChange() {
    // The minimum gives way to the maximum. With six presets chosen and the range 3 to 5, lowering
    // the maximum to 2 makes it 2 to 2, and raising the minimum to 6 brings it back to 5. The
    // blocker keeps the correction from entering SpinChange again.
    if (ChangeEnabled && SpinMin->value() > SpinMax->value()) {
        const QSignalBlocker b(SpinMin);
        SpinMin->setValue(SpinMax->value());
    }
    GridChange();
}

void TFormCondizioniPreset::GridChange() {
    // Set on each call, even while the window is being filled, which is why showEvent clears it
    // after Aggiorna.
    Modificato = true;
    // The bounds follow the choice before the count does, so that the count
    // is that of the values shown.
    const int massimo = Selezionate();
    for (QSpinBox* s : {SpinMax, SpinMin}) {
        // Lowering the maximum may clamp the value: when the chosen cells go from 5 to 3, a value
        // of 5 becomes 3. Unblocked, that change would come back through SpinChange and
        // recalculate a second time.
        const QSignalBlocker b(s);
        s->setMaximum(massimo);
    }
    if (ChangeEnabled && RicalcoloPossibile(LocSistema)) {
        // The condition must hold the values shown before the system is recalculated.
        Acquisisce();
        const bool abilitata = isEnabled();
        // Keeps the user from starting another change in this window while Ricalcola runs. The
        // previous state is put back afterwards, so a window that was already disabled stays
        // disabled.
        setEnabled(false);
        LocSistema->Ricalcola();
        setEnabled(abilitata);
        // Tells done that results shown elsewhere may come from the edited choice, so that a
        // cancel recalculates only when it has to.
        ++ricalcoli_;
    }
}

void TFormCondizioniPreset::Acquisisce() {
    if (!CondPreset) return;
    for (size_t i = 0; i < CondPreset->Elementi.size(); ++i) {
        // The inverse of PresetDellaCella: preset 7 is in row 7 / 3 = 2, column 7 % 3 = 1. A cell
        // that does not exist counts as not chosen.
        const QTableWidgetItem* cella = Griglia->item(int(i) / 3, int(i) % 3);
        CondPreset->Elementi[i]->Selezionato = cella && cella->isSelected();
    }
    CondPreset->Tutte = RadioTutte->isChecked();
    // Both bounds are stored whichever radio button is on, so they are not lost while all the
    // chosen presets are required.
    CondPreset->MassimoVerificate = SpinMax->value();
    CondPreset->MinimoVerificate = SpinMin->value();
    CondPreset->Abilitata = Attivato->isChecked();
}

void TFormCondizioniPreset::TutteClick() {
    {
        // One silent pass followed by one GridChange. Without the blocker, selecting 30 presets
        // one at a time could recalculate the system 30 times.
        const QSignalBlocker b(Griglia->selectionModel());
        for (int r = 0; r < Griglia->rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                if (PresetDellaCella(r, c) >= 0) Griglia->item(r, c)->setSelected(true);
    }
    // The view also learns of selection changes through the blocked signals, so the repaint has to
    // be requested by hand.
    Griglia->viewport()->update();
    GridChange();
}

void TFormCondizioniPreset::AzzeraClick() {
    {
        const QSignalBlocker b(Griglia->selectionModel());
        Griglia->clearSelection();
    }
    Griglia->viewport()->update();
    // With nothing chosen Selezionate gives 1, so this call also brings both spin boxes down to 1
    // at most.
    GridChange();
}

void TFormCondizioniPreset::ArchivioClick() {
    if (!CondPreset || !ArchivioGenerico) return;
    // The statistics cover all the presets of the condition, chosen or not. The window keeps
    // references to both objects, which must therefore stay alive until EseguiModale returns.
    TFormStatisticheCondPreset f(*CondPreset, *ArchivioGenerico, this);
    EseguiModale(f);
}

void TFormCondizioniPreset::done(int r) {
    // OK arrives here through accept, while Annulla, Esc and the frame's close button arrive
    // through reject. The backup is put back before QDialog::done, so code that reacts to the end
    // of the dialog finds the original condition, and the recalculation further down works on it
    // too.
    if (r != QDialog::Accepted && CondPreset && AppCond) CondPreset->Assegna(*AppCond);
    QDialog::done(r);
    // The count shown must not stay that of a discarded choice.
    if (r != QDialog::Accepted && ricalcoli_ > 0 && RicalcoloPossibile(LocSistema)) LocSistema->Ricalcola();
    ricalcoli_ = 0;
}

// ---------------------------------------------------------------------------
// Statistics of the presets over the archive

TFormStatisticheCondPreset::TFormStatisticheCondPreset(T_CondizioniPreset_Common& condizione,
                                                       T_ArchivioGenerico_Common& archivio, QWidget* parent)
    : QDialog(parent), condizione_(condizione), archivio_(archivio) {
    setObjectName("FormStatisticheCondPreset");
    setWindowTitle(QStringLiteral("Statistiche sulle condizioni preset"));
    setModal(true);
    // larghezzaFisse is the sum of the widths given below to the first three columns of GridConc:
    // 28 + 33 + 174 = 235. The presets add 20 * 22 = 440, which makes the grid 675 pixels wide. A
    // change to one of those widths has to be made in both places.
    constexpr int altezzaRiga = 18, larghezzaFisse = 28 + 33 + 174;
    constexpr int larghezzaPreset = ColonneVisibili * LarghezzaPreset, larghezzaTotali = 40;

    GridCond = GrigliaFissa(this, "GridCond");
    GridTotCond = GrigliaFissa(this, "GridTotCond");
    GridConc = GrigliaFissa(this, "GridConc");
    GridTotConc = GrigliaFissa(this, "GridTotConc");
    GridConc->horizontalHeader()->show();
    GridTotConc->horizontalHeader()->show();
    // The fixed widths of the draw's columns take a small font.
    QFont piccolo = font();
    piccolo.setPixelSize(10);
    for (QTableWidget* g : {GridConc, GridTotConc}) {
        g->setFont(piccolo);
        g->horizontalHeader()->setFont(piccolo);
        g->verticalHeader()->setDefaultSectionSize(altezzaRiga);
    }
    GridCond->verticalHeader()->setDefaultSectionSize(160);
    GridTotCond->verticalHeader()->setDefaultSectionSize(40);
    auto* ruotato = new TDelegatoTestoRuotato(this);
    GridCond->setItemDelegate(ruotato);
    GridTotCond->setItemDelegate(ruotato);
    GridCond->setFixedSize(larghezzaPreset, 160);
    GridTotCond->setFixedSize(larghezzaPreset, 40);
    // Measured after the small font is set, then fixed on both grids, so that a total stays level
    // with the row of its draw.
    const int altezzaTitoli = GridConc->horizontalHeader()->sizeHint().height();
    GridConc->horizontalHeader()->setFixedHeight(altezzaTitoli);
    GridTotConc->horizontalHeader()->setFixedHeight(altezzaTitoli);
    GridConc->setFixedSize(larghezzaFisse + larghezzaPreset, altezzaTitoli + RigheVisibili * altezzaRiga);
    GridTotConc->setFixedSize(larghezzaTotali, altezzaTitoli + RigheVisibili * altezzaRiga);
    ScrollVerticale = new QScrollBar(Qt::Vertical, this);
    ScrollVerticale->setObjectName("ScrollVerticale");
    ScrollVerticale->setFixedHeight(GridConc->height());
    ScrollOrizzontale = new QScrollBar(Qt::Horizontal, this);
    ScrollOrizzontale->setObjectName("ScrollOrizzontale");
    ScrollOrizzontale->setFixedWidth(larghezzaPreset);

    LabelConcorsi = new QLabel(this);
    LabelConcorsi->setObjectName("LabelConcorsi");
    CampioneEsatte = new QLabel(this);
    CampioneEsatte->setObjectName("CampioneEsatte");
    CampioneEsatte->setFixedSize(16, 16);
    CampioneEsatte->setAutoFillBackground(true);
    QPalette tavolozza = CampioneEsatte->palette();
    tavolozza.setColor(QPalette::Window, QColor(0, 200, 0));
    CampioneEsatte->setPalette(tavolozza);
    auto* angolo = new QWidget(this);
    angolo->setFixedWidth(larghezzaFisse);
    auto* la = new QVBoxLayout(angolo);
    la->addStretch(1);
    auto* lc = new QHBoxLayout();
    lc->addWidget(CampioneEsatte);
    lc->addWidget(new QLabel(QStringLiteral("Condizioni esatte"), angolo));
    lc->addStretch(1);
    la->addLayout(lc);
    la->addWidget(LabelConcorsi);

    auto* griglie = new QGridLayout();
    // No gaps: the corner widget is as wide as the three fixed columns, so the rotated titles and
    // the totals per preset start exactly above the first preset column of GridConc.
    griglie->setSpacing(0);
    griglie->addWidget(angolo, 0, 0, 2, 1);
    griglie->addWidget(GridCond, 0, 1);
    griglie->addWidget(GridTotCond, 1, 1);
    griglie->addWidget(GridConc, 2, 0, 1, 2);
    griglie->addWidget(GridTotConc, 2, 2);
    griglie->addWidget(ScrollVerticale, 2, 3);
    griglie->addWidget(ScrollOrizzontale, 3, 1);
    auto* principale = new QVBoxLayout(this);
    principale->addLayout(griglie);
    auto* fondo = new QHBoxLayout();
    fondo->addStretch(1);
    ChiudiBtn = PulsanteInLayout(this, fondo, "ChiudiBtn", QStringLiteral("Chiudi"));
    principale->addLayout(fondo);
    // The window takes the size of its contents and cannot be resized, since the grids show a
    // fixed number of rows and columns.
    principale->setSizeConstraint(QLayout::SetFixedSize);
    connect(ChiudiBtn, &QPushButton::clicked, this, [this] { accept(); });

    // Has to run before the lines below: the label, the vertical range and Ridisegna read the
    // vectors it fills.
    Calcola();
    LabelConcorsi->setText(QStringLiteral("Concorsi esaminati : ") + QString::number(Riga2Conc.size()));
    // The last position still fills the grid: 100 draws give the range 0 to 77, and position 77
    // shows rows 77 to 99. With 23 draws or fewer the range is 0 to 0 and nothing scrolls.
    ScrollVerticale->setRange(0, std::max(0, int(Riga2Conc.size()) - RigheVisibili));
    ScrollVerticale->setPageStep(RigheVisibili);
    ScrollOrizzontale->setRange(0, std::max(0, int(condizione_.Elementi.size()) - ColonneVisibili));
    ScrollOrizzontale->setPageStep(ColonneVisibili);
    connect(ScrollVerticale, &QScrollBar::valueChanged, this, [this] { Ridisegna(); });
    connect(ScrollOrizzontale, &QScrollBar::valueChanged, this, [this] { Ridisegna(); });
    // A table receives wheel events on its viewport, so the filter is installed there and not on
    // the table itself.
    for (QTableWidget* g : {GridConc, GridTotConc}) g->viewport()->installEventFilter(this);

    // With fewer presets than fit, the grid stops at the last one: 8 presets give 3 + 8 = 11
    // columns.
    GridConc->setColumnCount(ColonneFisse + std::min(ColonneVisibili, int(condizione_.Elementi.size())));
    GridConc->setHorizontalHeaderLabels({QStringLiteral("Conc."), QStringLiteral("Anno"),
                                         QStringLiteral("Colonna Vincente")});
    GridConc->setColumnWidth(0, 28);
    GridConc->setColumnWidth(1, 33);
    GridConc->setColumnWidth(2, 174);
    for (int c = ColonneFisse; c < GridConc->columnCount(); ++c) {
        // A column without a header item would show its number, so the preset columns get an empty
        // one.
        GridConc->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
        GridConc->setColumnWidth(c, LarghezzaPreset);
    }
    GridTotConc->setColumnCount(1);
    GridTotConc->setHorizontalHeaderLabels({QStringLiteral("Tot.")});
    GridTotConc->setColumnWidth(0, larghezzaTotali);
    Ridisegna();
}

void TFormStatisticheCondPreset::Calcola() {
    const int presets = int(condizione_.Elementi.size());
    TotPerCond.assign(size_t(presets), 0);
    // Each condition is prepared once, before the first draw is tested. An entry may have no
    // condition, hence the test.
    for (auto& e : condizione_.Elementi)
        if (e->Condizione) e->Condizione->Prepara();
    const int n = archivio_.NumeroEstrazioni();
    for (int i = 0; i < n; ++i) {
        // Refused draws take no row, so a row number and an archive index can differ: if draw 1 is
        // refused, row 1 stands for draw 2.
        if (!archivio_.EstrazioneAccettata(i)) continue;
        // VerificaColonna receives no draw as an argument, so the draw to test has to be made
        // current first.
        archivio_.ImpostaColonnaCorrente(i);
        std::vector<bool> esatte(size_t(presets), false);
        int totale = 0;
        for (int p = 0; p < presets; ++p) {
            T_Cond_Common* c = condizione_.Elementi[size_t(p)]->Condizione.get();
            // A preset without a condition is never satisfied, but it keeps its place: its column
            // stays red and its total 0.
            if (c && c->VerificaColonna()) {
                esatte[size_t(p)] = true;
                ++totale;
                ++TotPerCond[size_t(p)];
            }
        }
        // The three vectors grow together, so one index means the same draw in all of them.
        Riga2Conc.push_back(i);
        TotPerConc.push_back(totale);
        Esatte.push_back(std::move(esatte));
    }
}

void TFormStatisticheCondPreset::Ridisegna() {
    const int r0 = ScrollVerticale->value(), c0 = ScrollOrizzontale->value();
    // With no accepted draw this is 0, and both grids are emptied.
    const int righe = std::min(RigheVisibili, int(Riga2Conc.size()) - r0);
    const int colonne = std::min(ColonneVisibili, int(condizione_.Elementi.size()) - c0);
    const QColor esatta = CampioneEsatte->palette().color(QPalette::Window);
    GridConc->setRowCount(std::max(0, righe));
    GridTotConc->setRowCount(std::max(0, righe));
    for (int r = 0; r < righe; ++r) {
        // k is a position in the vectors of Calcola, while Riga2Conc[k] is the archive index. With
        // the vertical bar at 40, grid row 2 reads k = 42.
        const size_t k = size_t(r0 + r);
        int numero = 0, anno = 0;
        QString testo;
        archivio_.DatiEstrazione(Riga2Conc[k], numero, anno, testo);
        // The table owns its items and deletes the one that setItem replaces, so repeated redraws
        // do not pile up cells.
        GridConc->setItem(r, 0, CellaFissa(QString::number(numero)));
        GridConc->setItem(r, 1, CellaFissa(QString::number(anno)));
        GridConc->setItem(r, 2, CellaFissa(testo));
        for (int c = 0; c < colonne; ++c) {
            QTableWidgetItem* cella = CellaFissa(QString());
            // Screen column 3 + c stands for preset c0 + c: with the horizontal bar at 5, the
            // first coloured column is preset 5.
            cella->setBackground(Esatte[k][size_t(c0 + c)] ? esatta : QColor(Qt::red));
            GridConc->setItem(r, ColonneFisse + c, cella);
        }
        GridTotConc->setItem(r, 0, CellaFissa(QString::number(TotPerConc[k])));
    }
    GridCond->setRowCount(1);
    GridTotCond->setRowCount(1);
    GridCond->setColumnCount(std::max(0, colonne));
    GridTotCond->setColumnCount(std::max(0, colonne));
    for (int c = 0; c < colonne; ++c) {
        // The same offset as in the rows above, so titles and totals scroll together with the
        // coloured cells.
        const size_t p = size_t(c0 + c);
        GridCond->setColumnWidth(c, LarghezzaPreset);
        GridTotCond->setColumnWidth(c, LarghezzaPreset);
        GridCond->setItem(0, c, CellaFissa(condizione_.Elementi[p]->Etichetta));
        GridTotCond->setItem(0, c, CellaFissa(QString::number(TotPerCond[p])));
    }
}

bool TFormStatisticheCondPreset::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Wheel) {
        // One notch of a common wheel is 120 units. Two notches upwards give 240 / 120 = 2 and
        // move the view 6 rows towards the start; setValue clamps at either end.
        const int passi = static_cast<QWheelEvent*>(e)->angleDelta().y() / 120;
        ScrollVerticale->setValue(ScrollVerticale->value() - 3 * passi);
        // The event stops here, so the table does not also scroll by itself away from its
        // neighbour.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TDelegatoTestoRuotato::paint(QPainter* p, const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const {
    QStyleOptionViewItem o = opzioni;
    initStyleOption(&o, indice);
    // The view goes on to draw other cells with this painter, so the rotation and the shifted
    // origin must be undone at the end.
    p->save();
    // The base class's paint is not called, so the item's background has to be filled here.
    if (o.backgroundBrush.style() != Qt::NoBrush) p->fillRect(o.rect, o.backgroundBrush);
    p->setPen(o.palette.color(QPalette::Text));
    p->setFont(o.font);
    // With the origin at the bottom left corner and a turn of -90 degrees, x runs up the cell and
    // y runs to the right. The text area therefore takes its width from the cell's height: a
    // rectangle 160 high and 22 wide gives an area 154 long and 22 deep, starting 4 pixels above
    // the bottom.
    p->translate(o.rect.left(), o.rect.bottom());
    p->rotate(-90);
    const QRect area(4, 0, o.rect.height() - 6, o.rect.width());
    p->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                o.fontMetrics.elidedText(o.text, Qt::ElideRight, area.width()));
    p->restore();
}
