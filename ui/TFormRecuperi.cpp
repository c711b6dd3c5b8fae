/*
 * Edits how many errors are tolerated for each of the 26 letters and for all letters together,
 * then shows and prints the resulting column counts. TFormRecuperi works on CopiaLavoro, filled by
 * Inizializza before the window is shown; AcquisisceForm moves the two charts into it, and OKClick
 * assigns it back to Link. While a chart is being edited, Link can receive the copy for the length
 * of one recount and is then restored. Visualizzato is switched off around programmatic loading so
 * that it starts no recount. TFormAnalisiRecuperi reads its statistics from Link itself, which is
 * why the button leading to it is enabled only while copy and original agree.
 */
#include "ui/TFormRecuperi.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "conditions/T_Link_Common.h"
#include "conditions/T_Punteggio_Common.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/TmmPrinter.h"
#include "core/windows/AnteprimaStampa.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/Stampanti.h"
#include "system/T_Sistema.h"
#include "ui/EditoriCondizioni.h"
#include "ui/LegamiEditore.h"
#include "ui/TListaTabelleGruppo.h"

namespace {
const TLegameGrafico LegameLink{"PtLink", "Errori ammessi nella Link A", 100, nullptr, 0, 14, false, 0, nullptr, false};
const TLegameGrafico LegameTutte{
    "PtTutteLink", "Errori ammessi tra tutte le Link", 100, nullptr, 0, 14, false, 0, nullptr, false};


QLineEdit* CampoSolaLettura(const char* nome, QWidget* padre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromUtf8(nome));
    e->setReadOnly(true);
    e->setFixedWidth(60);
    return e;
}
}  // namespace

TFormRecuperi::TFormRecuperi(QWidget* parent) : QDialog(parent) {
    setObjectName("FormRecuperi");
    setWindowTitle(QStringLiteral("Recupero Condizioni"));
    setModal(true);
    auto* principale = new QVBoxLayout(this);
    Pagine = new QTabWidget(this);
    principale->addWidget(Pagine);

    // First page: the letters, the current letter's table and its score tables.
    auto* pagina = new QWidget(Pagine);
    auto* lp = new QVBoxLayout(pagina);
    auto* bottoni = new QHBoxLayout();
    bottoni->setSpacing(1);
    auto* gruppo = new QButtonGroup(this);
    gruppo->setExclusive(true);
    for (int i = 0; i < 26; ++i) {
        // The button's text is also its data: WichDown, LetteraCorrente and the colouring in
        // FormActivate read the letter back from it. Index 2 gives "C" with Tag and group id 3.
        const QChar c(char16_t(u'A' + i));
        auto* b = new QToolButton(pagina);
        b->setObjectName(QStringLiteral("SpeedButton") + c);
        b->setText(QString(c));
        b->setProperty("Tag", i + 1);
        b->setCheckable(true);
        b->setFixedSize(22, 22);
        gruppo->addButton(b, i + 1);
        bottoni->addWidget(b);
        Lettere[size_t(i)] = b;
        connect(b, &QToolButton::clicked, this, [this, b] { Change(b); });
    }
    bottoni->addStretch(1);
    lp->addLayout(bottoni);
    PtLink = CreaGrafico(LegameLink, pagina);
    lp->addWidget(PtLink);
    auto* riga = new QHBoxLayout();
    riga->addWidget(new QLabel(QStringLiteral("Errori massimi"), pagina));
    EditMax = CampoSolaLettura("EditMax", pagina);
    riga->addWidget(EditMax);
    riga->addStretch(1);
    lp->addLayout(riga);
    ListaCondizioni = new TListaTabelleGruppo(pagina);
    lp->addWidget(ListaCondizioni, 1);
    Pagine->addTab(pagina, QStringLiteral("Link"));

    // Second page: the errors allowed over all letters.
    auto* tutte = new QWidget(Pagine);
    auto* lt = new QVBoxLayout(tutte);
    PtTutteLink = CreaGrafico(LegameTutte, tutte);
    lt->addWidget(PtTutteLink);
    auto* rigat = new QHBoxLayout();
    rigat->addWidget(new QLabel(QStringLiteral("Errori massimi"), tutte));
    EditMaxLinks = CampoSolaLettura("EditMaxLinks", tutte);
    rigat->addWidget(EditMaxLinks);
    rigat->addStretch(1);
    lt->addLayout(rigat);
    lt->addStretch(1);
    Pagine->addTab(tutte, QStringLiteral("Tutte le Link"));

    auto pulsante = [this](const char* n, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromUtf8(n));
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a field
        // could otherwise trigger one of them.
        b->setAutoDefault(false);
        return b;
    };
    auto* fondo = new QHBoxLayout();
    AnalisiBtn = pulsante("AnalisiBtn", QStringLiteral("Analisi"));
    AzzeraBtn = pulsante("AzzeraBtn", QStringLiteral("Azzera "));
    OKBtn = pulsante("OKBtn", QStringLiteral("OK"));
    CancelBtn = pulsante("CancelBtn", QStringLiteral("Annulla"));
    HelpBtn = pulsante("HelpBtn", QStringLiteral("&Aiuto"));
    fondo->addWidget(AnalisiBtn);
    fondo->addWidget(AzzeraBtn);
    fondo->addStretch(1);
    fondo->addWidget(OKBtn);
    fondo->addWidget(CancelBtn);
    fondo->addWidget(HelpBtn);
    principale->addLayout(fondo);

    // Both charts share one handler, since a recount takes the values of both pages in any case.
    connect(PtLink, &TGraphpt::OnModificato, this, [this] { PtLinkModificato(); });
    connect(PtTutteLink, &TGraphpt::OnModificato, this, [this] { PtLinkModificato(); });
    connect(AzzeraBtn, &QPushButton::clicked, this, [this] { Azzera(); });
    connect(AnalisiBtn, &QPushButton::clicked, this, [this] { Analisi(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    // An owner's editor may have changed which tables use the letters.
    connect(ListaCondizioni, &TListaTabelleGruppo::EditorChiuso, this, [this] { FormActivate(); });
}

TFormRecuperi::~TFormRecuperi() = default;

// Link and Sistema are borrowed and must outlive the window, while the working copy belongs to it.
// With a null link the copy keeps its initial state, and Confronta, the recount and the analysis
// all give up early.
void TFormRecuperi::Inizializza(T_Link_Common* link, T_GestoreCondizionamenti_Common* gestore, int helpAnalisi,
                                int help, T_Sistema* sistema) {
    Link = link;
    Sistema = sistema;
    HelpAnalisi = helpAnalisi;
    CopiaLavoro = std::make_unique<T_Link_Common>();
    CopiaLavoro->Inizializza(gestore);
    if (Link) CopiaLavoro->Assegna(*Link);
    setProperty("ContestoAiuto", help);
}

// Asks the buttons themselves, whereas LetteraCorrente follows BottoneCorrente. During a click the
// two can differ, because the pressed button is already checked before Change accepts it. Returns
// 0 when no button is down.
char16_t TFormRecuperi::WichDown() const {
    for (QToolButton* b : Lettere)
        if (b->isChecked()) return b->text().at(0).unicode();
    return 0;
}

// setChecked does not emit clicked, so Change is not run and nothing is taken from the charts. A
// letter without an index is ignored.
void TFormRecuperi::SetDown(QChar lettera) {
    const int i = T_ContatoriLink::IndiceLettera(lettera);
    if (i < 0) return;
    Lettere[size_t(i)]->setChecked(true);
    BottoneCorrente = Lettere[size_t(i)];
}

QChar TFormRecuperi::LetteraCorrente() const {
    return BottoneCorrente ? BottoneCorrente->text().at(0) : QChar(u'A');
}

void TFormRecuperi::showEvent(QShowEvent* e) {
    // Runs once per opening, not at each show event; done clears mostrato_, so a reused window
    // starts again from letter A.
    if (!mostrato_) {
        mostrato_ = true;
        anteprime_ = 0;
        Visualizzato = false;
        SetDown(QChar(u'A'));
        FormActivate();
        // Must follow FormActivate, so that loading leaves no trace of a modification; only then
        // does Visualizzato let chart changes start a recount.
        Modificato = false;
        Visualizzato = true;
    }
    QDialog::showEvent(e);
}

void TFormRecuperi::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Reacts only when the window gains activation, and only after the first load in showEvent has
    // finished.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && mostrato_ && Visualizzato) FormActivate();
}

// Brings the window in line with the conditions as they are now: the letters in use, the analysis
// button, the letter colours and the charts. It runs at the first show, at each later activation
// and when an editor opened from the list closes, so it must not discard pending edits; hence the
// true passed to CaricaEditori.
void TFormRecuperi::FormActivate() {
    if (!CopiaLavoro) return;
    // Comes first because both Confronta and the blue colouring below depend on the refreshed set
    // of letters.
    CopiaLavoro->AggiornaLinkUsate();
    // Pending edits of an editor keep "Analisi" off as their first change did.
    AnalisiBtn->setEnabled(Confronta() && !PtLink->Modificato() && !PtTutteLink->Modificato());
    for (QToolButton* b : Lettere) {
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText,
                   CopiaLavoro->LinkUsate.contains(b->text().at(0)) ? QColor(Qt::blue) : QColor(Qt::black));
        b->setPalette(p);
    }
    // Loading the charts must not look like a user edit to PtLinkModificato. The former value is
    // put back because showEvent calls this while the flag is still false.
    const bool visualizzato = Visualizzato;
    Visualizzato = false;
    CaricaEditori(true);
    Visualizzato = visualizzato;
}

// Tells whether the statistics held by Link still describe the working copy. Sums and levels must
// match for every letter, as must the overall level count and the set of letters, which may not be
// empty. If letter C sums to 3 in the copy and 2 in Link, the answer is false. An edit already
// taken into the copy also gives false, through its Modificato flag.
bool TFormRecuperi::Confronta() const {
    if (!Link || !CopiaLavoro) return false;
    for (int i = 0; i < T_ContatoriLink::NumeroLettere; ++i) {
        const TEsameTraLink& a = CopiaLavoro->Lettere[size_t(i)]->Esame;
        const TEsameTraLink& b = Link->Lettere[size_t(i)]->Esame;
        if (a.SommaMassimi != b.SommaMassimi || a.LivelliUsati != b.LivelliUsati) return false;
    }
    return CopiaLavoro->TotaleLivelli == Link->TotaleLivelli && CopiaLavoro->LinkUsate == Link->LinkUsate &&
           !CopiaLavoro->LinkUsate.isEmpty() && !CopiaLavoro->Modificato;
}

// Reloads both charts unconditionally. Change calls it after AcquisisceForm has succeeded, so
// their contents are already in the working copy.
void TFormRecuperi::AggiornaForm() { CaricaEditori(false); }

void TFormRecuperi::CaricaEditori(bool tieniModifiche) {
    AggiornaListaCondizioni();
    // An activation (a message closed, an editor of the list closed, the user
    // back from another window) keeps what the editors hold and was not yet
    // taken.
    const QChar c = LetteraCorrente();
    if (!tieniModifiche || !PtLink->Modificato()) CaricaGrafico(*PtLink, *CopiaLavoro->Lettera(c).ErroriAmmessi);
    if (!tieniModifiche || !PtTutteLink->Modificato()) CaricaGrafico(*PtTutteLink, *CopiaLavoro->ErroriAmmessiTotale);
}

void TFormRecuperi::AggiornaListaCondizioni() {
    const QChar c = LetteraCorrente();
    // The working copy's examination of the letter, made again each time the
    // list is filled, so that no table of a changed condition is kept.
    ListaCondizioni->Imposta(
        [this](TEsameTraLink& esame) {
            CopiaLavoro->AggiornaLinkUsate();
            // Asks for the letter when the list runs this, not when it was set up, so the
            // examination follows the button current at that moment.
            esame = CopiaLavoro->Lettera(LetteraCorrente()).Esame;
        },
        QStringLiteral("          Condizioni contenute nella Link ") + c);
    ListaCondizioni->Aggiorna();
    PtLink->SetTitolo(QStringLiteral("Errori ammessi nella Link ") + c);
    // Read after Aggiorna, which refills the list's examination; AcquisisceForm later takes its
    // limits from the text of these two fields.
    EditMax->setText(QString::number(ListaCondizioni->Esame().SommaMassimi));
    EditMaxLinks->setText(QString::number(CopiaLavoro->TotaleLivelli));
}

// Checks that no value above n is set in the table. With n = 3 and Max = 5, values 4 and 5 are
// inspected and either one with a nonzero Stato makes the result false. With Max at or below n
// there is nothing to inspect. The start is raised to 0 for a negative n and the end is capped at
// UltimoValore, which keeps the index inside the array.
bool TFormRecuperi::PtValido(const T_Punteggio_Common& t, int n) {
    if (t.Max <= n) return true;
    const int ultimo = std::min<int>(t.Max, T_Punteggio_Common::UltimoValore);
    for (int v = std::max(n + 1, 0); v <= ultimo; ++v)
        if (t.Presenza.Valori[size_t(v)].Stato != 0) return false;
    return true;
}

// Takes whichever charts were modified into the working copy. Each chart is written to its table
// before the check, since PtValido reads the table; on a false result the copy therefore already
// holds the refused values.
bool TFormRecuperi::AcquisisceForm() {
    if (!CopiaLavoro) return false;
    bool ok = true;
    if (PtLink->Modificato()) {
        T_Punteggio_Common& t = *CopiaLavoro->Lettera(LetteraCorrente()).ErroriAmmessi;
        AcquisisceGrafico(*PtLink, t);
        if (PtValido(t, EditMax->text().toInt())) {
            CopiaLavoro->Modificato = true;
            Modificato = true;
        } else {
            MostraMessaggio(QStringLiteral("Il numero degli errori nella link è troppo alto."), mtErrore, mbOK);
            ok = false;
        }
    }
    // Skipped when the first chart was refused, so the user gets one message at a time.
    if (ok && PtTutteLink->Modificato()) {
        T_Punteggio_Common& t = *CopiaLavoro->ErroriAmmessiTotale;
        AcquisisceGrafico(*PtTutteLink, t);
        if (!PtValido(t, EditMaxLinks->text().toInt())) {
            MostraMessaggio(QStringLiteral("Il numero degli errori totali è troppo alto."), mtErrore, mbOK);
            return false;
        }
        CopiaLavoro->Modificato = true;
        Modificato = true;
    }
    return ok;
}

// Runs after Qt has already checked the pressed button and, the group being exclusive, released
// the previous one. A refusal therefore has to check the old button again, which releases the new
// one. Pressing the current letter takes nothing from the charts.
void TFormRecuperi::Change(QToolButton* premuto) {
    if (!premuto || premuto == BottoneCorrente) {
        if (BottoneCorrente) BottoneCorrente->setChecked(true);
        return;
    }
    if (AcquisisceForm()) {
        // Set after AcquisisceForm, which stores into the letter being left, and before
        // AggiornaForm, which loads the letter now current.
        BottoneCorrente = premuto;
        premuto->setChecked(true);
        const bool visualizzato = Visualizzato;
        Visualizzato = false;
        AggiornaForm();
        Visualizzato = visualizzato;
    } else if (BottoneCorrente) {
        BottoneCorrente->setChecked(true);
    }
}

// Shows the effect of an edit at once by lending the working copy's values to Link for one
// recount. This happens only with the window loaded, a link and a system present, automatic
// recalculation on and the main window enabled. The analysis button goes off in every case,
// because the statistics no longer match the charts.
void TFormRecuperi::PtLinkModificato() {
    AnalisiBtn->setEnabled(false);
    if (!Visualizzato || !Link || !Sistema || !Sistema->RicalcoloAttivo() || !FinestraPrincipale().Abilitata())
        return;
    // A separate full copy of Link is needed, as CopiaLavoro already carries the edits and could
    // not restore the original.
    T_Link_Common riserva;
    riserva.Inizializza(CopiaLavoro->Gestore);
    riserva.Assegna(*Link);
    // The manager gets its own tables back whatever the recount does.
    const auto ripristina = qScopeGuard([&] { Link->Assegna(riserva); });
    AcquisisceForm();
    Link->Assegna(*CopiaLavoro);
    // Remembered so that done knows whether a cancelled session left a trial result to be
    // replaced.
    ++anteprime_;
    Sistema->Ricalcola();
}

void TFormRecuperi::Azzera() {
    // Holds back the recount each chart reset could start; the explicit call at the end then does
    // a single one for both charts.
    Visualizzato = false;
    AzzeraGrafico(*PtLink, LegameLink, 6);
    AzzeraGrafico(*PtTutteLink, LegameTutte, 6);
    // Makes Confronta fail, so a later activation does not enable the analysis again.
    if (CopiaLavoro) CopiaLavoro->Modificato = true;
    Visualizzato = true;
    PtLinkModificato();
}

// Passes Link rather than the working copy, because the statistics to be shown are read from it.
// The dialog lives on the stack and keeps only a reference, so it has to finish before this method
// returns.
void TFormRecuperi::Analisi() {
    if (!Link) return;
    TFormAnalisiRecuperi f(*Link, LetteraCorrente(), HelpAnalisi, this);
    EseguiEditore(f);
}

void TFormRecuperi::OKClick() {
    // A refused chart leaves the window open with Link unchanged.
    if (!AcquisisceForm()) return;
    // Modificato covers edits taken earlier, for example when changing letter; the charts' own
    // flags cover those still marked on the current page.
    if ((Modificato || PtLink->Modificato() || PtTutteLink->Modificato()) && Sistema) Sistema->Modificato = true;
    if (Link) Link->Assegna(*CopiaLavoro);
    accept();
}

// Every way of closing the dialog passes through here. By now the guard in PtLinkModificato has
// given Link its own values back, so after a cancelled session one more recount replaces the trial
// figures. An accepted close needs none of this.
void TFormRecuperi::done(int r) {
    QDialog::done(r);
    // The count shown must not stay that of a discarded edit.
    if (r != QDialog::Accepted && anteprime_ > 0 && Sistema && Sistema->RicalcoloAttivo() &&
        FinestraPrincipale().Abilitata())
        Sistema->Ricalcola();
    anteprime_ = 0;
    mostrato_ = false;
}

// ---- the analysis ----

namespace {
constexpr int AltezzaRigaAnalisi = 18;

// Builds a two-column, read-only table whose row 0 serves as the heading. Row r is labelled
// primoValore + r - 1: starting from 0, row 1 shows 0 and row 256 shows 255. Every cell gets an
// item here, which Aggiorna relies on when it calls item(...)->setText.
QTableWidget* GrigliaAnalisi(const char* nome, int righe, const QString& prima, int primoValore, QWidget* padre) {
    auto* g = new QTableWidget(righe, 2, padre);
    g->setObjectName(QString::fromUtf8(nome));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setMinimumSectionSize(AltezzaRigaAnalisi);
    g->verticalHeader()->setDefaultSectionSize(AltezzaRigaAnalisi);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->setColumnWidth(0, 40);
    g->setColumnWidth(1, 80);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    auto cella = [&](int r, int c, const QString& t, bool fissa) {
        auto* it = new QTableWidgetItem(t);
        if (fissa) it->setBackground(padre->palette().button());
        g->setItem(r, c, it);
    };
    cella(0, 0, prima, true);
    cella(0, 1, QStringLiteral("Colonne"), true);
    for (int r = 1; r < righe; ++r) {
        cella(r, 0, QString::number(primoValore + r - 1), true);
        cella(r, 1, QString(), false);
    }
    g->setFixedWidth(40 + 80 + 2 * g->frameWidth() + 20);
    return g;
}

// Gives 0 for missing statistics and for values outside their range, so the callers can run
// through to 255 whatever size the statistics have.
int64_t FrequenzaSicura(const T_FrequenzeRitardi* s, int v) {
    return (s && v >= 0 && v < s->NumeroValori()) ? s->Frequenza(v) : 0;
}

// A grid cut to its first righe rows, for the print.
class TGrigliaTagliata : public TGrigliaStampabile {
public:
    // The limit is capped at the table's own row count, so asking for more rows than exist yields
    // the whole table.
    TGrigliaTagliata(const QTableWidget& t, int righe) : g_(t), righe_(std::min(righe, t.rowCount())) {}
    int NumeroColonne() const override { return g_.NumeroColonne(); }
    int NumeroRighe() const override { return righe_; }
    int LarghezzaColonna(int c) const override { return g_.LarghezzaColonna(c); }
    int AltezzaRiga(int r) const override { return g_.AltezzaRiga(r); }
    QString Cella(int c, int r) const override { return g_.Cella(c, r); }
    // Adds one unit to each column's width: columns of 40 and 80 give 122.
    int Larghezza() const {
        int l = 0;
        for (int c = 0; c < NumeroColonne(); ++c) l += LarghezzaColonna(c) + 1;
        return l;
    }

private:
    TGrigliaTabella g_;
    int righe_;
};
}  // namespace

// Keeps a reference to link, which must outlive the dialog. Nothing is counted here; the cells
// stay blank until showEvent.
TFormAnalisiRecuperi::TFormAnalisiRecuperi(T_Link_Common& link, QChar lettera, int help, QWidget* parent)
    : QDialog(parent), link_(link), lettera_(lettera) {
    setObjectName("FormAnalisiRecuperi");
    setWindowTitle(QStringLiteral("Analisi Delle Colonne Filtrate"));
    setProperty("ContestoAiuto", help);
    setModal(true);
    auto* principale = new QVBoxLayout(this);
    auto* griglie = new QHBoxLayout();
    // One heading row plus levels 1 to 255 makes 256 rows; the two error tables start from 0 and
    // need 257.
    GridLivelli = GrigliaAnalisi("GridLivelli", 256, QStringLiteral("Liv."), 1, this);
    GridErrTotali = GrigliaAnalisi("GridErrTotali", 257, QStringLiteral("Err."), 0, this);
    GridErrTotaliLinks = GrigliaAnalisi("GridErrTotaliLinks", 257, QStringLiteral("Err."), 0, this);
    griglie->addWidget(GridLivelli);
    griglie->addWidget(GridErrTotali);
    griglie->addWidget(GridErrTotaliLinks);
    principale->addLayout(griglie, 1);
    auto* fondo = new QHBoxLayout();
    Percentuale = new QRadioButton(QStringLiteral("%"), this);
    Percentuale->setObjectName("Percentuale");
    Valori = new QRadioButton(QStringLiteral("Valori"), this);
    Valori->setObjectName("Valori");
    fondo->addWidget(Percentuale);
    fondo->addWidget(Valori);
    fondo->addStretch(1);
    StampaBtn = new QPushButton(QStringLiteral("Stampa"), this);
    StampaBtn->setObjectName("StampaBtn");
    StampaBtn->setAutoDefault(false);
    ChiudiBtn = new QPushButton(QStringLiteral("Chiudi"), this);
    ChiudiBtn->setObjectName("ChiudiBtn");
    fondo->addWidget(StampaBtn);
    fondo->addWidget(ChiudiBtn);
    principale->addLayout(fondo);
    connect(Percentuale, &QRadioButton::clicked, this, [this] { Aggiorna(); });
    connect(Valori, &QRadioButton::clicked, this, [this] { Aggiorna(); });
    connect(StampaBtn, &QPushButton::clicked, this, [this] { Stampa(); });
    connect(ChiudiBtn, &QPushButton::clicked, this, &QDialog::accept);
    resize(sizeHint().width(), 500);
}

void TFormAnalisiRecuperi::showEvent(QShowEvent* e) {
    // Checking a button from code does not emit clicked, so Aggiorna has to be called explicitly
    // to fill the tables.
    Valori->setChecked(true);
    Aggiorna();
    QDialog::showEvent(e);
}

QString TFormAnalisiRecuperi::Numero(double v) { return FormattaDecimaleBreve(v, 5); }

// Rewrites all three tables from the statistics and notes in UltimaRiga the last row of each with
// a nonzero count, which ComponiStampa uses to shorten the print. A letter without an index shows
// zeros in the first two tables, while the third does not depend on the letter.
void TFormAnalisiRecuperi::Aggiorna() {
    const bool perc = Percentuale->isChecked();
    UltimaRiga.fill(0);
    const int i = T_ContatoriLink::IndiceLettera(lettera_);
    const T_RecCondizioni_Common* l = i >= 0 ? link_.Lettere[size_t(i)].get() : nullptr;
    const int64_t eventi = i >= 0 ? link_.Eventi[size_t(i)] : 0;
    auto scrivi = [](QTableWidget* g, int riga, int64_t f, int64_t totale, bool perc) {
        // With f = 25 and a total of 200 the percentage is 12.5. A zero total would mean dividing
        // by zero, so the plain count is shown instead.
        const double v = (perc && totale != 0) ? double(f) / double(totale) * 100.0 : double(f);
        g->item(riga, 1)->setText(Numero(v));
    };
    for (int liv = 1; liv <= 255; ++liv) {
        const int64_t f = l ? FrequenzaSicura(l->StatLivelli.get(), liv) : 0;
        scrivi(GridLivelli, liv, f, eventi, perc);
        // Levels start from 1, so the level is also its row; errors start from 0 and sit one row
        // lower, hence the e + 1 below.
        if (f != 0) UltimaRiga[0] = liv;
    }
    const T_FrequenzeRitardi* errori = l ? l->StatErrori.get() : nullptr;
    const T_FrequenzeRitardi* totali = link_.StatTotale.get();
    for (int e = 0; e <= 255; ++e) {
        const int64_t f = FrequenzaSicura(errori, e);
        scrivi(GridErrTotali, e + 1, f, errori ? errori->TotaleEventi : 0, perc);
        if (f != 0) UltimaRiga[1] = e + 1;
        const int64_t ft = FrequenzaSicura(totali, e);
        scrivi(GridErrTotaliLinks, e + 1, ft, totali ? totali->TotaleEventi : 0, perc);
        if (ft != 0) UltimaRiga[2] = e + 1;
    }
}

bool TFormAnalisiRecuperi::ComponiStampa(TmmPrinter& st) const {
    constexpr int RighePerBlocco = 35;
    constexpr double Scala = 0.35;
    // UltimaRiga holds an index, so adding 1 gives the row count including the heading and the
    // second 1 adds a row after the last nonzero one. A last row of 40 gives 42 rows, printed as
    // 35 on the first page and 7 on the second. With no counts at all 2 rows remain.
    const int righe = *std::max_element(UltimaRiga.begin(), UltimaRiga.end()) + 2;
    const TGrigliaTagliata copie[3] = {{*GridLivelli, righe}, {*GridErrTotali, righe}, {*GridErrTotaliLinks, righe}};
    int piuRighe = 0;
    for (const auto& c : copie) piuRighe = std::max(piuRighe, c.NumeroRighe());
    st.TelaStampa().Font = QFont(QStringLiteral("Arial"), 9);
    const double larghezza = copie[0].Larghezza() * Scala;
    for (int primo = 0; primo < piuRighe; primo += RighePerBlocco) {
        // The first block goes on the page already started; only later blocks ask for a new one.
        if (primo > 0) st.NuovaPagina();
        st.TelaStampa().Font = QFont(QStringLiteral("Arial"), 12, QFont::Bold);
        st.ScriviTestoCentrato(QStringLiteral("Stampa Delle Colonne Filtrate Dal Recupero Condizioni"), 15);
        st.TelaStampa().Font = QFont(QStringLiteral("Arial"), 9);
        // Centres the three tables with a gap of 20 between neighbours, 40 in all. One width
        // stands for all three because GrigliaAnalisi gives them the same columns.
        double x = (st.LarghezzaPagina() - (larghezza * 3 + 40)) / 2;
        for (const auto& c : copie) {
            const int n = std::min(RighePerBlocco, c.NumeroRighe() - primo);
            // Tables can differ in length, since the level table has one row fewer; one that ends
            // before this block is left out, but x still moves on so the others keep their place.
            if (n > 0) st.StampaCelleGriglia(c, 0, primo, c.NumeroColonne(), n, x, 30, Scala);
            x += c.Larghezza() * Scala + 20;
        }
    }
    return true;
}

void TFormAnalisiRecuperi::Stampa() {
    const QString titolo = QStringLiteral("Analisi Recuperi");
    QPrinter& stampante = StampanteSelezionata();
    TmmPrinter st(stampante);
    st.ImpostaTitolo(titolo);
    // The steps stop at the first failure, and the preview opens only when all three have
    // succeeded.
    bool ok = st.InizioStampa() && ComponiStampa(st) && st.FineStampa();
    if (ok) {
        TEsitoStampaAnteprima esito;
        MostraAnteprima(st.StampanteAnteprima(), this, &stampante, &esito);
        if (esito.Stampato) {
            ok = esito.BuonFine;
        } else {
            // Closed without printing: the printer is chosen, and when that is
            // confirmed the pages are laid out anew on the paper it leaves.
            const auto scelta = DialogoStampa(stampante, this);
            // Cancelling this dialog leaves ok true, so giving up on printing brings up no error
            // message.
            if (EseguiDialogoStampa(*scelta) == QDialog::Accepted)
                ok = ComponiEStampa(stampante, titolo, [this](TmmPrinter& pagine) { return ComponiStampa(pagine); });
        }
    }
    // Single exit for a failure in composing, in printing from the preview or in the later direct
    // print.
    if (!ok) MostraMessaggio(QStringLiteral("Impossibile Stampare Le Tabella"), mtErrore, mbOK);
}
