/*
 * Edits a set of picchetti, each a table of 90 integer weights, on a working copy taken when the
 * window is built. The grid shows one picchetto at a time: AggiornaVista writes the current one
 * into the cells and AcquisisceVista reads it back, which must happen before Current moves or
 * typed values are lost. Conferma copies the set back to GestorePicchetti, while leaving by
 * "Annulla" drops it. A second dialog can fill the current picchetto from the archive's
 * statistics.
 */
#include "ui/TFormInsPicchetti.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TGestore90Numeri.h"
#include "core/windows/TFormSaver.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TFormStampaTabella.h"
#include "system/T_Sistema.h"
#include "ui/TFrmEditorCondizione.h"

namespace {
// 15 rows by 6 pairs of columns make the 90 cells, one for each number.
constexpr int Righe = 15;
constexpr int Coppie = 6;
// Numbers run down each pair before moving right: row 0 of pair 1 is 16, and row 14 of pair 5 is
// 90.
int NumeroCella(int riga, int coppia) { return coppia * Righe + riga + 1; }

// The columns as wide as their headings and figures, the grid as large as
// all its rows and columns.
void MostraIntera(QTableWidget* g) {
    // The resize comes first because the sizes below are measured from its result. The frame is
    // counted twice, for its top and bottom edges.
    g->resizeColumnsToContents();
    g->setMinimumSize(AdattaColonne(g),
                      g->horizontalHeader()->sizeHint().height() + g->verticalHeader()->length() + 2 * g->frameWidth());
}
}  // namespace

TFormInsPicchetti::TFormInsPicchetti(TFormSaver* stato, QWidget* parent) : QDialog(parent), stato_(stato) {
    setObjectName("FormInsPicchetti");
    setWindowTitle(QStringLiteral("Inserimento Picchetti"));
    setProperty("HelpContext", 70);
    // Edits go to this copy, so the program's picchetti stay untouched until Conferma.
    if (GestorePicchetti) AppGestore.Copia(*GestorePicchetti);
    auto* l = new QVBoxLayout(this);
    Grid = new QTableWidget(Righe, 2 * Coppie, this);
    Grid->setObjectName("Grid");
    QStringList titoli;
    for (int j = 0; j < Coppie; ++j) titoli << QStringLiteral("Num.") << QStringLiteral("Valore");
    Grid->setHorizontalHeaderLabels(titoli);
    Grid->verticalHeader()->hide();
    l->addWidget(Grid);
    auto* nav = new QHBoxLayout();
    auto pulsante = [&](const char* nome, const char* testo) {
        auto* b = new QPushButton(QString::fromUtf8(testo), this);
        b->setObjectName(QString::fromUtf8(nome));
        b->setAutoDefault(false);
        nav->addWidget(b);
        return b;
    };
    nav->addWidget(new QLabel(QString::fromUtf8("Picchetto Nº"), this));
    PanelNumero = new QLabel(this);
    PanelNumero->setObjectName("PanelNumero");
    PanelNumero->setMinimumWidth(30);
    nav->addWidget(PanelNumero);
    PrimoBtn = pulsante("PrimoBtn", "|<");
    SinistraBtn = pulsante("SinistraBtn", "<");
    DestraBtn = pulsante("DestraBtn", ">");
    UltimoBtn = pulsante("UltimoBtn", ">|");
    AggiungiBtn = pulsante("AggiungiBtn", "+");
    EliminaBtn = pulsante("EliminaBtn", "-");
    AzzeraBtn = pulsante("AzzeraBtn", "Azzera");
    StampaBtn = pulsante("StampaBtn", "Stampa");
    GeneraBtn = pulsante("GeneraBtn", "Genera");
    nav->addStretch(1);
    OKBtn = pulsante("OKBtn", "OK");
    CancelBtn = pulsante("CancelBtn", "Annulla");
    l->addLayout(nav);
    // The printing and generating dialogs are both run through this member, so replacing it
    // changes how they are executed.
    Esegui = [](QDialog& d) { return d.exec(); };

    // The four arrows do nothing while ChangeEnabled is false, as during the fill in showEvent.
    connect(PrimoBtn, &QPushButton::clicked, this, [this] {
        if (ChangeEnabled) Vai(0);
    });
    connect(UltimoBtn, &QPushButton::clicked, this, [this] {
        if (ChangeEnabled) Vai(AppGestore.Conteggio() - 1);
    });
    connect(SinistraBtn, &QPushButton::clicked, this, [this] {
        // At the first picchetto this asks for index 0 again: Vai still checks and stores the
        // cells, then redraws the same one.
        if (ChangeEnabled) Vai(std::max(Current - 1, 0));
    });
    connect(DestraBtn, &QPushButton::clicked, this, [this] {
        if (ChangeEnabled) Vai(std::min(Current + 1, AppGestore.Conteggio() - 1));
    });
    connect(AggiungiBtn, &QPushButton::clicked, this, [this] { Aggiungi(); });
    connect(EliminaBtn, &QPushButton::clicked, this, [this] { Elimina(); });
    connect(AzzeraBtn, &QPushButton::clicked, this, [this] { Azzera(); });
    connect(GeneraBtn, &QPushButton::clicked, this, [this] { Genera(); });
    connect(StampaBtn, &QPushButton::clicked, this, [this] {
        TFormStampaTabella f(this);
        f.ImpostaTabella(Grid, QString::fromUtf8("Stampa del Picchetto Nº "));
        Esegui(f);
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] { Conferma(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

TFormInsPicchetti::~TFormInsPicchetti() = default;

void TFormInsPicchetti::showEvent(QShowEvent* e) {
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window; going back to the first picchetto then would throw away what was typed.
    if (!e->spontaneous()) {
        Current = 0;
        ChangeEnabled = false;
        AggiornaVista();
        ChangeEnabled = true;
    }
    QDialog::showEvent(e);
}

// Redraws all cells from the working copy, with zeros if Current matches no picchetto. Whatever
// was typed and not yet acquired is overwritten.
void TFormInsPicchetti::AggiornaVista() {
    const TPicchetto* p = AppGestore.Picchetto(Current);
    for (int r = 0; r < Righe; ++r)
        for (int j = 0; j < Coppie; ++j) {
            const int n = NumeroCella(r, j);
            auto* num = new QTableWidgetItem(QString::number(n));
            num->setFlags(num->flags() & ~Qt::ItemIsEditable);
            // The table owns its items and deletes the one replaced, so refilling at each step
            // does not leak.
            Grid->setItem(r, 2 * j, num);
            Grid->setItem(r, 2 * j + 1, new QTableWidgetItem(QString::number(p ? p->Valori[n] : 0)));
        }
    MostraIntera(Grid);
    Grid->setCurrentCell(0, 1);
    PanelNumero->setText(QString::number(Current + 1));
}

// Stores the cells into the current picchetto, or returns false at the first bad value after
// selecting its cell. Callers must then stop, so the user stays on the picchetto to be corrected.
bool TFormInsPicchetti::AcquisisceVista() {
    TPicchetto* p = AppGestore.Picchetto(Current);
    if (!p) return true;
    // Values collect in a copy assigned after the last cell passes, so one bad cell leaves the
    // whole picchetto unchanged.
    TPicchetto letto = *p;
    for (int r = 0; r < Righe; ++r)
        for (int j = 0; j < Coppie; ++j) {
            const QTableWidgetItem* it = Grid->item(r, 2 * j + 1);
            const QString t = it ? it->text().trimmed() : QString();
            bool ok = true;
            // A blank cell counts as 0. Text that is no integer, or one too large for 64 bits,
            // clears ok; the range test follows, before the value is narrowed to int32_t.
            const qlonglong v = t.isEmpty() ? 0 : t.toLongLong(&ok);
            if (!ok || v < -MassimoPeso || v > MassimoPeso) {
                Grid->setCurrentCell(r, 2 * j + 1);
                MostraMessaggio(QStringLiteral("Il valore del numero %1 deve essere un numero intero tra %2 e %3.")
                                    .arg(NumeroCella(r, j))
                                    .arg(-MassimoPeso)
                                    .arg(MassimoPeso),
                                mtAttenzione, mbOK);
                return false;
            }
            letto.Valori[NumeroCella(r, j)] = int32_t(v);
        }
    *p = letto;
    return true;
}

void TFormInsPicchetti::Vai(int indice) {
    // Must precede the change of Current: the cells belong to the picchetto being left, and would
    // otherwise be stored in the one being entered.
    if (!AcquisisceVista()) return;
    if (indice < 0 || indice >= AppGestore.Conteggio()) return;
    Current = indice;
    AggiornaVista();
}

void TFormInsPicchetti::Aggiungi() {
    if (!AcquisisceVista()) return;
    AppGestore.Picchetti.emplace_back();
    Current = AppGestore.Conteggio() - 1;
    AggiornaVista();
}

// The last remaining picchetto cannot be deleted. The cells are not read back, since they belong
// to the one going away.
void TFormInsPicchetti::Elimina() {
    if (AppGestore.Conteggio() < 2) return;
    if (MostraMessaggio(QStringLiteral("Eliminare il picchetto corrente ? "), mtConferma, mbSiNo) != mrSi) return;
    AppGestore.Picchetti.erase(AppGestore.Picchetti.begin() + Current);
    // After an erase the next picchetto slides into the same index. If the last one went, the
    // index steps back: deleting index 2 of three leaves two, and Current becomes 1.
    if (Current >= AppGestore.Conteggio()) Current = AppGestore.Conteggio() - 1;
    AggiornaVista();
}

// Clears the working copy at once and without asking; GestorePicchetti still changes at Conferma
// alone.
void TFormInsPicchetti::Azzera() {
    if (TPicchetto* p = AppGestore.Picchetto(Current)) *p = TPicchetto();
    AggiornaVista();
}

void TFormInsPicchetti::Conferma() {
    if (!AcquisisceVista()) return;
    if (GestorePicchetti) {
        // The picchetti are saved in the system file: a change marks it.
        bool cambiato = GestorePicchetti->Conteggio() != AppGestore.Conteggio();
        for (int i = 0; !cambiato && i < AppGestore.Conteggio(); ++i)
            cambiato = !std::equal(std::begin(AppGestore.Picchetti[size_t(i)].Valori),
                                   std::end(AppGestore.Picchetti[size_t(i)].Valori),
                                   std::begin(GestorePicchetti->Picchetti[size_t(i)].Valori));
        GestorePicchetti->Copia(AppGestore);
        SegnaSistemaModificato(cambiato);
    }
    accept();
}

// stato_ may be null, and then the dialog keeps its default choices. They are saved even after a
// cancel, but the picchetto is recomputed on acceptance alone.
void TFormInsPicchetti::Genera() {
    TFormGeneraPicchetto g(this);
    if (stato_) stato_->Ripristina(&g);
    const int r = Esegui(g);
    if (stato_) stato_->Salva(&g);
    if (r != QDialog::Accepted) return;
    // Replaces all 90 weights, and the redraw drops typed values not yet stored.
    if (TPicchetto* p = AppGestore.Picchetto(Current)) g.Calcola(*p);
    AggiornaVista();
}

TFormGeneraPicchetto::TFormGeneraPicchetto(QWidget* parent) : QDialog(parent) {
    setObjectName("FormGeneraPicchetto");
    setWindowTitle(QStringLiteral("Generazione automatica del Picchetto"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("Tecnica di Generazione"), this);
    auto* lg = new QVBoxLayout(g);
    RadioIC = new QRadioButton(QStringLiteral("Generazione in base all'IC dei numeri"), g);
    RadioIC->setObjectName("RadioIC");
    RadioRit = new QRadioButton(QStringLiteral("Inserimento dei ritardi dei numeri"), g);
    RadioRit->setObjectName("RadioRit");
    RadioFreq = new QRadioButton(QStringLiteral("Inserimento delle frequenze dei numeri"), g);
    RadioFreq->setObjectName("RadioFreq");
    RadioIC->setChecked(true);
    lg->addWidget(RadioIC);
    lg->addWidget(RadioRit);
    lg->addWidget(RadioFreq);
    l->addWidget(g);
    auto* rs = new QHBoxLayout();
    rs->addWidget(new QLabel(QStringLiteral("Scala"), this));
    SpinScala = new QSpinBox(this);
    SpinScala->setObjectName("SpinScala");
    SpinScala->setRange(20, 9999);
    SpinScala->setValue(100);
    rs->addWidget(SpinScala);
    rs->addStretch(1);
    l->addLayout(rs);
    auto* rb = new QHBoxLayout();
    rb->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    CancelBtn = new QPushButton(QStringLiteral("Annulla"), this);
    CancelBtn->setObjectName("CancelBtn");
    rb->addWidget(OKBtn);
    rb->addWidget(CancelBtn);
    l->addLayout(rb);
    // The scale enters the IC formula alone, so its box is disabled for delays and frequencies.
    connect(RadioIC, &QRadioButton::toggled, SpinScala, &QSpinBox::setEnabled);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    LargaPerIlTitolo(this);
}

// Fills p from the archive by the technique chosen. The analysis must run before the events are
// read. Events are indexed from 0 and Valori from 1, so number n is event n - 1.
void TFormGeneraPicchetto::Calcola(TPicchetto& p) const {
    TGestore90Numeri t(ArchivioEstrazioni);
    t.AnalizzaArchivio(true);
    const TGestoreEventi& e = t.GestoreEventi;
    const int32_t estrazioni = e.NumeroDiEventi();
    double massimo = 0;
    // The largest IC is needed before any weight can be set, hence two passes over the numbers.
    for (int n = 1; n <= 90; ++n) massimo = std::max(massimo, e.Evento(n - 1).IC(estrazioni));
    for (int n = 1; n <= 90; ++n) {
        const TEvento& ev = e.Evento(n - 1);
        if (RadioFreq->isChecked())
            p.Valori[n] = ev.Uscite;
        else if (RadioRit->isChecked())
            p.Valori[n] = ev.SettimaneDiAssenza;
        else  // every IC 0: every weight 0
            p.Valori[n] = massimo > 0 ? int32_t(std::nearbyint(ev.IC(estrazioni) / massimo * SpinScala->value())) : 0;
    }
}
