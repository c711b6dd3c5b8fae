/*
 * Edits the superlinks of a manager one at a time, and shows the filtered column counts of one of
 * them in a second dialog. Edits go into the live manager: AcquisisceVista stores the controls in
 * the superlink at Corrente and AggiornaVista loads them from it, so a move stores, changes
 * Corrente and then loads. Inizializza takes the copy that done() puts back on any close but OK.
 * Two flags, riempimento_ and Visualizzato, keep the code's own filling of controls from being
 * taken for an edit or from starting a recount.
 */
#include "ui/TFormSuperLink.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "conditions/TEsameTraLink.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "conditions/T_GestoreSuperlink_Common.h"
#include "conditions/T_SuperLink_Common.h"
#include "conditions/windows/TGraphpt.h"
#include "core/TServiziFinestraPrincipale.h"
#include "system/T_Sistema.h"
#include "ui/EditoriCondizioni.h"
#include "ui/LegamiEditore.h"
#include "ui/PannelloNavigatore.h"

namespace {
const TLegameGrafico LegameLivelli{"PtLivelli", "Livelli da condizionare", 99, nullptr, 1, 19, false, 0, nullptr, false};
const TLegameGrafico LegameErrori{
    "PtErrori", "Errori ammessi per i livelli selezionati", 1000, nullptr, 0, 19, false, 0, nullptr, false};

// Shared by the letter list and the level grid, which must agree row by row: 13 visible rows of 16
// pixels make 208 pixels in each, plus the frame.
constexpr int AltezzaRiga = 16;
constexpr int RigheVisibili = 13;
}  // namespace

TFormSuperLink::TFormSuperLink(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSuperLink");
    setWindowTitle(QStringLiteral("Super Link"));
    setModal(true);
    auto* principale = new QVBoxLayout(this);

    const TPannelloNavigatore n = CreaPannelloNavigatore(this, QStringLiteral("Super Link N."));
    PrimoBtn = n.PrimoBtn;
    SinistraBtn = n.SinistraBtn;
    PanelNumero = n.PanelNumero;
    DestraBtn = n.DestraBtn;
    UltimoBtn = n.UltimoBtn;
    AggiungiBtn = n.AggiungiBtn;
    EliminaBtn = n.EliminaBtn;
    AttivatoS = n.AttivatoS;
    DisattivatoS = n.DisattivatoS;
    n.Pannello->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
    principale->addWidget(n.Pannello);

    PtLivelli = CreaGrafico(LegameLivelli, this);
    PtErrori = CreaGrafico(LegameErrori, this);
    principale->addWidget(PtLivelli);
    principale->addWidget(PtErrori);

    // The letters and, beside each, the levels its tables use.
    auto* lettere = new QHBoxLayout();
    auto* gl = new QGroupBox(QStringLiteral("Link"), this);
    auto* lgl = new QVBoxLayout(gl);
    CheckLink = new QListWidget(gl);
    CheckLink->setObjectName("CheckLink");
    CheckLink->setUniformItemSizes(true);
    CheckLink->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The list shows no bar of its own; it follows the grid's bar through the connections made
    // below.
    CheckLink->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CheckLink->setFixedWidth(60);
    lgl->addWidget(CheckLink);
    lgl->addStretch(1);
    lettere->addWidget(gl);
    auto* gg = new QGroupBox(QStringLiteral("Livelli usati nella Link"), this);
    auto* lgg = new QVBoxLayout(gg);
    GridLiv = new QTableWidget(26, NumeroLivelli, gg);
    GridLiv->setObjectName("GridLiv");
    GridLiv->horizontalHeader()->hide();
    GridLiv->verticalHeader()->hide();
    // Minimum and default size both take the list's row height, so that rows this low are allowed
    // and stay level with their letters.
    GridLiv->verticalHeader()->setMinimumSectionSize(AltezzaRiga);
    GridLiv->verticalHeader()->setDefaultSectionSize(AltezzaRiga);
    GridLiv->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridLiv->horizontalHeader()->setDefaultSectionSize(22);
    GridLiv->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    GridLiv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridLiv->setSelectionMode(QAbstractItemView::NoSelection);
    GridLiv->setFocusPolicy(Qt::NoFocus);
    QFont piccolo = GridLiv->font();
    piccolo.setPointSize(7);
    // Each cell needs an item from the start, because ColoraGriglia later changes the background
    // through item(), which returns null for an empty cell. Levels count from 1, so column 0 shows
    // 1.
    for (int r = 0; r < 26; ++r)
        for (int c = 0; c < NumeroLivelli; ++c) {
            auto* it = new QTableWidgetItem(QString::number(c + 1));
            it->setTextAlignment(Qt::AlignCenter);
            it->setForeground(Qt::black);
            it->setFont(piccolo);
            GridLiv->setItem(r, c, it);
        }
    lgg->addWidget(GridLiv);
    // The same rows visible in both, so that the same scroll shows the same letters.
    CheckLink->setFixedHeight(RigheVisibili * AltezzaRiga + 2 * CheckLink->frameWidth());
    // The bar is kept always on so that its height can be counted in the fixed height below. If it
    // came and went, the number of visible rows would change and the two scroll ranges would no
    // longer match.
    GridLiv->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    GridLiv->setFixedHeight(RigheVisibili * AltezzaRiga + 2 * GridLiv->frameWidth() +
                            GridLiv->horizontalScrollBar()->sizeHint().height());
    lettere->addWidget(gg, 1);
    principale->addLayout(lettere);
    // Each grid row faces its letter.
    connect(GridLiv->verticalScrollBar(), &QScrollBar::valueChanged, CheckLink->verticalScrollBar(),
            &QScrollBar::setValue);
    // The opposite direction serves a list scrolled by wheel or keys. The two connections do not
    // chase each other, since setValue with an unchanged value emits nothing.
    connect(CheckLink->verticalScrollBar(), &QScrollBar::valueChanged, GridLiv->verticalScrollBar(),
            &QScrollBar::setValue);

    auto* fondo = new QHBoxLayout();
    auto* gsg = new QGroupBox(QStringLiteral("Stato generale"), this);
    auto* lgsg = new QVBoxLayout(gsg);
    RadioAttivato = new QRadioButton(QStringLiteral("Attivato"), gsg);
    RadioAttivato->setObjectName("RadioAttivato");
    RadioDisattivato = new QRadioButton(QStringLiteral("Disattivato"), gsg);
    RadioDisattivato->setObjectName("RadioDisattivato");
    lgsg->addWidget(RadioAttivato);
    lgsg->addWidget(RadioDisattivato);
    fondo->addWidget(gsg);
    auto bottone = [this](const char* n, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromUtf8(n));
        // Keeps Enter from pressing one of these buttons, as a dialog does with auto-default ones.
        b->setAutoDefault(false);
        return b;
    };
    AnalisiBtn = bottone("AnalisiBtn", QStringLiteral("Analisi"));
    AzzeraBtn = bottone("AzzeraBtn", QStringLiteral("Azzera "));
    OKBtn = bottone("OKBtn", QStringLiteral("OK"));
    CancelBtn = bottone("CancelBtn", QStringLiteral("Annulla"));
    HelpBtn = bottone("HelpBtn", QStringLiteral("&Aiuto"));
    auto* ls = new QVBoxLayout();
    ls->addWidget(AnalisiBtn);
    ls->addWidget(AzzeraBtn);
    fondo->addLayout(ls);
    fondo->addStretch(1);
    auto* lc = new QVBoxLayout();
    lc->addWidget(OKBtn);
    lc->addWidget(CancelBtn);
    lc->addWidget(HelpBtn);
    fondo->addLayout(lc);
    principale->addLayout(fondo);

    connect(PrimoBtn, &QToolButton::clicked, this, [this] { Prima(); });
    connect(SinistraBtn, &QToolButton::clicked, this, [this] { Precedente(); });
    connect(DestraBtn, &QToolButton::clicked, this, [this] { Successiva(); });
    connect(UltimoBtn, &QToolButton::clicked, this, [this] { Ultima(); });
    connect(AggiungiBtn, &QToolButton::clicked, this, [this] { Aggiungi(); });
    connect(EliminaBtn, &QToolButton::clicked, this, [this] { Elimina(); });
    // clicked comes only from the user, unlike toggled, so the setChecked calls in AggiornaVista
    // do not count as edits.
    for (QRadioButton* r : {AttivatoS, DisattivatoS, RadioAttivato, RadioDisattivato})
        connect(r, &QRadioButton::clicked, this, [this] { PtErroriModificato(); });
    connect(PtLivelli, &TGraphpt::OnModificato, this, [this] { PtErroriModificato(); });
    connect(PtErrori, &TGraphpt::OnModificato, this, [this] { PtErroriModificato(); });
    // itemChanged also fires when the code sets a tick, hence the riempimento_ test.
    connect(CheckLink, &QListWidget::itemChanged, this, [this] {
        if (!riempimento_) PtErroriModificato();
    });
    connect(AzzeraBtn, &QPushButton::clicked, this, [this] { Azzera(); });
    connect(AnalisiBtn, &QPushButton::clicked, this, [this] { Analisi(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // Needed even after earlier edits: when no recount is running, PtErroriModificato returns
        // before storing them and they are still only in the controls.
        AcquisisceVista();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

TFormSuperLink::~TFormSuperLink() = default;

// Call this before each showing. done() does not renew the copy, so a second showing without it
// would cancel back to the state from before the first. The manager and the system are borrowed
// and must outlive the window.
void TFormSuperLink::Inizializza(T_GestoreSuperlink_Common* superlink, T_Sistema* sistema, int helpFiltrate,
                                 int help) {
    Superlink = superlink;
    Sistema = sistema;
    HelpFiltrate = helpFiltrate;
    setProperty("ContestoAiuto", help);
    CopiaGestore.reset();
    statIniziali_.clear();
    if (!Superlink) return;
    CopiaGestore = std::make_unique<T_GestoreSuperlink_Common>(Superlink->Link, Superlink->Gestore);
    CopiaGestore->Assegna(*Superlink);
    // The counts are kept by value, one per superlink in list order; done() pairs them with the
    // superlinks by index.
    for (const auto& s : Superlink->SuperLink) statIniziali_.push_back(*s->Stat);
}

// Needs a manager and a Corrente inside its list; callers rule out a null manager and an empty
// list first.
T_SuperLink_Common& TFormSuperLink::SuperlinkCorrente() const { return *Superlink->SuperLink[size_t(Corrente)]; }

void TFormSuperLink::showEvent(QShowEvent* e) {
    // The controls are loaded on the first show only, so hiding and showing the window again keeps
    // the edits. done() clears the flag for the next opening.
    if (!mostrato_) {
        mostrato_ = true;
        Mostra();
    }
    QDialog::showEvent(e);
}

void TFormSuperLink::Mostra() {
    // While this is false PtErroriModificato starts no recount, so loading the controls cannot
    // trigger one.
    Visualizzato = false;
    anteprime_ = 0;
    Corrente = 0;
    EsaminaLettere();
    if (Superlink) AggiornaVista();
    // Reset after the loading, since a graph that reports a change while being filled would have
    // raised it.
    Modificato = false;
    Visualizzato = true;
}

// Rebuilds the list of 26 letters and the table of levels that each one uses. With no manager
// every letter comes out unused and the grid is all white.
void TFormSuperLink::EsaminaLettere() {
    riempimento_ = true;
    CheckLink->clear();
    for (auto& l : LivelliUsati) l.fill(false);
    T_GestoreCondizionamenti_Common* gestore = Superlink ? Superlink->Gestore : nullptr;
    for (int i = 0; i < 26; ++i) {
        const QChar c(char16_t(u'A' + i));
        bool usata = false;
        if (gestore) {
            TEsameTraLink esame;
            esame.Esamina(*gestore, true, 0, c);
            // A letter for which the examination finds no elements counts as unused and gets an
            // item the user cannot tick. If a superlink already has it chosen, AggiornaVista still
            // shows the tick and AcquisisceVista keeps it; Azzera clears it.
            usata = !esame.Elementi.empty();
            for (int l = 1; l <= NumeroLivelli; ++l) LivelliUsati[size_t(i)][size_t(l)] = esame.LivelliUsati[size_t(l)];
        }
        auto* it = new QListWidgetItem(QString(c), CheckLink);
        it->setSizeHint(QSize(40, AltezzaRiga));
        Qt::ItemFlags f = Qt::ItemIsUserCheckable;
        if (usata) f |= Qt::ItemIsEnabled;
        it->setFlags(f);
        // An item shows a check box only once it has a check state. Setting it emits itemChanged,
        // which riempimento_ silences here.
        it->setCheckState(Qt::Unchecked);
    }
    riempimento_ = false;
    ColoraGriglia();
}

void TFormSuperLink::ColoraGriglia() {
    for (int r = 0; r < 26; ++r)
        for (int c = 0; c < NumeroLivelli; ++c)
            GridLiv->item(r, c)->setBackground(LivelliUsati[size_t(r)][size_t(c + 1)] ? QColor(Qt::yellow)
                                                                                      : QColor(Qt::white));
}

// Loads the superlink at Corrente, and the manager's general switch, into the controls. An empty
// list leaves them as they are.
void TFormSuperLink::AggiornaVista() {
    if (!Superlink || Superlink->SuperLink.empty()) return;
    riempimento_ = true;
    const T_SuperLink_Common& s = SuperlinkCorrente();
    RadioAttivato->setChecked(Superlink->Abilitato);
    RadioDisattivato->setChecked(!Superlink->Abilitato);
    // Corrente counts from 0 but is shown from 1: the second of five reads 2/5.
    PanelNumero->setText(QStringLiteral("%1/%2").arg(Corrente + 1).arg(Superlink->SuperLink.size()));
    AttivatoS->setChecked(s.Abilitato);
    DisattivatoS->setChecked(!s.Abilitato);
    CaricaGrafico(*PtLivelli, *s.TabLivelli);
    CaricaGrafico(*PtErrori, *s.TabErrori);
    for (int i = 0; i < 26 && i < CheckLink->count(); ++i)
        CheckLink->item(i)->setCheckState(s.LettereScelte[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    riempimento_ = false;
}

// Must run while Corrente still refers to the superlink on view; called after a move, it would
// overwrite another superlink with these controls. The general switch is stored here too, though
// it belongs to the manager and not to one superlink.
void TFormSuperLink::AcquisisceVista() {
    if (!Superlink || Superlink->SuperLink.empty()) return;
    Superlink->Abilitato = RadioAttivato->isChecked();
    T_SuperLink_Common& s = SuperlinkCorrente();
    s.Abilitato = AttivatoS->isChecked();
    AcquisisceGrafico(*PtLivelli, *s.TabLivelli);
    AcquisisceGrafico(*PtErrori, *s.TabErrori);
    for (int i = 0; i < 26 && i < CheckLink->count(); ++i)
        s.LettereScelte[size_t(i)] = CheckLink->item(i)->checkState() == Qt::Checked ? 1 : 0;
}

void TFormSuperLink::Prima() {
    AcquisisceVista();
    Corrente = 0;
    AggiornaVista();
}

void TFormSuperLink::Precedente() {
    if (Corrente <= 0) return;
    AcquisisceVista();
    --Corrente;
    AggiornaVista();
}

void TFormSuperLink::Successiva() {
    // The size is made an int before 1 is taken away: an empty list gives -1 and the method
    // returns, where unsigned arithmetic would wrap to a huge number.
    if (!Superlink || Corrente >= int(Superlink->SuperLink.size()) - 1) return;
    AcquisisceVista();
    ++Corrente;
    AggiornaVista();
}

void TFormSuperLink::Ultima() {
    if (!Superlink) return;
    AcquisisceVista();
    Corrente = int(Superlink->SuperLink.size()) - 1;
    AggiornaVista();
}

void TFormSuperLink::Aggiungi() {
    if (!Superlink) return;
    // Stores the superlink on view before the window moves to the last one, or its latest edits
    // would be lost.
    AcquisisceVista();
    Superlink->Aggiungi();
    Corrente = int(Superlink->SuperLink.size()) - 1;
    AggiornaVista();
    Modificato = true;
}

void TFormSuperLink::Elimina() {
    // At least one superlink must remain. The controls are not stored first, since they belong to
    // the one being erased.
    if (!Superlink || Superlink->SuperLink.size() < 2) return;
    Superlink->SuperLink.erase(Superlink->SuperLink.begin() + Corrente);
    // The next superlink slides into the place of the erased one, so Corrente changes only when
    // the last was erased: with three and Corrente 2, two remain and it becomes 1; with Corrente 0
    // it stays 0.
    if (Corrente >= int(Superlink->SuperLink.size())) --Corrente;
    AggiornaVista();
    Modificato = true;
}

void TFormSuperLink::PtErroriModificato() {
    Modificato = true;
    // The edit is marked in any case, but stored and recounted at once only when the window is
    // loaded, the system recounts live and the main window is enabled. Otherwise it waits in the
    // controls for a move, an addition or OK.
    if (!Visualizzato || !Sistema || !Sistema->RicalcoloAttivo() || !FinestraPrincipale().Abilitata()) return;
    AcquisisceVista();
    // The window edits the manager in place: the recount sees the edit.
    ++anteprime_;
    Sistema->Ricalcola();
}

// Clears the ticks and both graphs of the superlink on view; the switches keep their state. The
// two guards hold back the signals of each step, so that the call at the end starts one recount
// and not one for each control.
void TFormSuperLink::Azzera() {
    riempimento_ = true;
    for (int i = 0; i < CheckLink->count(); ++i) CheckLink->item(i)->setCheckState(Qt::Unchecked);
    riempimento_ = false;
    Visualizzato = false;
    AzzeraGrafico(*PtLivelli, LegameLivelli, 6);
    AzzeraGrafico(*PtErrori, LegameErrori, 6);
    Modificato = true;
    Visualizzato = true;
    PtErroriModificato();
}

// Shows the counts held in Stat at this moment. Edits not yet stored are not taken in first, so
// they do not affect the figures.
void TFormSuperLink::Analisi() {
    if (!Superlink || Superlink->SuperLink.empty()) return;
    TFormCFSuperLink f(SuperlinkCorrente(), HelpFiltrate, this);
    EseguiEditore(f);
}

void TFormSuperLink::done(int r) {
    if (r == QDialog::Accepted) {
        // The superlinks already hold the edits at this point, so OK only has to mark the system.
        if (Modificato && Sistema) Sistema->Modificato = true;
    } else if (Superlink && CopiaGestore) {
        // Every close but "OK" undoes the edits, additions and deletions.
        Superlink->Assegna(*CopiaGestore);
        // After a preview the system's results come from the edited superlinks, so restoring the
        // manager is not enough and the columns are counted again. With no preview run, a recount
        // would change nothing and is skipped.
        if (anteprime_ > 0 && Sistema && Sistema->RicalcoloAttivo() && FinestraPrincipale().Abilitata()) {
            // The count shown must be that of the superlinks as they stayed.
            Sistema->Ricalcola();
        } else if (statIniziali_.size() == Superlink->SuperLink.size()) {
            // Puts back the counts held at opening, matched by position, which is why the sizes
            // are compared first.
            for (size_t i = 0; i < statIniziali_.size(); ++i)
                *Superlink->SuperLink[i]->Stat = statIniziali_[i];
        }
    }
    anteprime_ = 0;
    mostrato_ = false;
    QDialog::done(r);
}

// Copies the counts of one superlink into the grid while it is being built. It keeps no reference
// to the superlink and does not follow later recounts.
TFormCFSuperLink::TFormCFSuperLink(const T_SuperLink_Common& superlink, int help, QWidget* parent) : QDialog(parent) {
    setObjectName("FormCFSuperLink");
    setWindowTitle(QStringLiteral("Colonne Filtrate dalla Super Link"));
    setProperty("ContestoAiuto", help);
    setModal(true);
    auto* l = new QVBoxLayout(this);
    // One column for the row titles and one for each score from 0 to 999 make 1001.
    Griglia = new QTableWidget(2, 1001, this);
    Griglia->setObjectName("Griglia");
    Griglia->horizontalHeader()->hide();
    Griglia->verticalHeader()->hide();
    Griglia->setSelectionMode(QAbstractItemView::NoSelection);
    Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Griglia->setFixedHeight(2 * Griglia->verticalHeader()->defaultSectionSize() + 2 * Griglia->frameWidth() +
                            Griglia->horizontalScrollBar()->sizeHint().height());
    auto cella = [&](int r, int c, const QString& testo, bool fissa) {
        auto* it = new QTableWidgetItem(testo);
        // The headers are hidden, so the title cells take the button colour to look like them.
        if (fissa) it->setBackground(palette().button());
        Griglia->setItem(r, c, it);
    };
    cella(0, 0, QStringLiteral("Punti"), true);
    cella(1, 0, QStringLiteral("Col. Filt."), true);
    const T_FrequenzeRitardi& stat = *superlink.Stat;
    for (int s = 0; s <= 999; ++s) {
        cella(0, s + 1, QStringLiteral("  ") + QString::number(s), true);
        // Score s sits in column s + 1. Scores that Stat does not reach stay blank, while a
        // counted zero shows 0: with 5 values, 0 to 4 have a figure and 5 onwards are empty.
        cella(1, s + 1, s < stat.NumeroValori() ? QString::number(stat.Frequenza(s)) : QString(), false);
    }
    l->addWidget(Griglia);
    ChiudiBtn = new QPushButton(QStringLiteral("Chiudi"), this);
    ChiudiBtn->setObjectName("ChiudiBtn");
    connect(ChiudiBtn, &QPushButton::clicked, this, &QDialog::accept);
    auto* fondo = new QHBoxLayout();
    fondo->addStretch(1);
    fondo->addWidget(ChiudiBtn);
    l->addLayout(fondo);
    resize(700, sizeHint().height());
}
