/*
 * Browses the recorded plays draw by draw, reloading them from the archive whenever the draw
 * changes. VaiAlConcorso does the work: it writes the number in PanelConcorso, loads DB for that
 * draw, resets the scroll bar and has Aggiorna fill both grids. The form reads the current draw
 * back from that label for the arrows, the deletions, the check and the print. The deletions end
 * by reloading the same draw, so the window follows the archive. The print takes its summary from
 * the grid and its systems from DB, so the draw must have been loaded first.
 */
#include "printing/windows/TFormVisGiocate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TFont.h"
#include "core/TmmPrinter.h"
#include "printing/TTabellaStampa.h"
#include "printing/windows/EsecuzioneModale.h"
#include "printing/windows/TFormSpoglioGlobale.h"
#include "system/T_Sistema.h"

namespace {
// Same order as the counts in Aggiorna: rows 0 to 3 are list sizes, row 4 is the money total.
const char* const Righe[5] = {"  Schedine Normali", "  Basi e Varianti", "  Sistemi Integrali", "  Sistemi Ridotti",
                              "  Volume di Gioco"};

// Blanks on the left up to n characters.
QString ADestra(const QString& t, int n) { return t.rightJustified(n, ' '); }

// A cell that was never set has no item, so it reads as an empty string instead of dereferencing
// null.
QString Testo(const QTableWidget* t, int r, int c) {
    const QTableWidgetItem* i = t->item(r, c);
    return i ? i->text() : QString();
}
}  // namespace

TFormVisGiocate::TFormVisGiocate(QWidget* parent) : QDialog(parent), DB(std::make_unique<TArchivioGiocate>(1)) {
    setObjectName("FormVisGiocate");
    setWindowTitle("Riepilogo delle giocate");
    setProperty("ContestoAiuto", ContestoAiuto);
    BtnPrec = new QToolButton(this);
    BtnPrec->setObjectName("BtnPrec");
    BtnPrec->setArrowType(Qt::LeftArrow);
    BtnSucc = new QToolButton(this);
    BtnSucc->setObjectName("BtnSucc");
    BtnSucc->setArrowType(Qt::RightArrow);
    // The initial "0" means no draw has been chosen yet: showEvent replaces it on the first
    // opening.
    PanelConcorso = new QLabel("0", this);
    PanelConcorso->setObjectName("PanelConcorso");
    PanelConcorso->setAlignment(Qt::AlignCenter);
    PanelConcorso->setFrameShape(QFrame::Panel);
    PanelConcorso->setMinimumWidth(60);
    GridRiepilogo = new QTableWidget(5, 2, this);
    GridRiepilogo->setObjectName("GridRiepilogo");
    GridRiepilogo->setHorizontalHeaderLabels({"  Tipo di Giocata", "Numero di Giocate"});
    GridRiepilogo->verticalHeader()->hide();
    GridRiepilogo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRiepilogo->setColumnWidth(0, 180);
    GridRiepilogo->setColumnWidth(1, 160);
    // The grid has a fixed seven rows and serves as a window on the list: Aggiorna rewrites the
    // same rows at another offset, and the separate Scroll bar holds that offset. The grid's own
    // bar is therefore switched off.
    GridSistemi = new QTableWidget(RigheVisibili, 4, this);
    GridSistemi->setObjectName("GridSistemi");
    GridSistemi->setHorizontalHeaderLabels({"Numeri", "Combinazioni", "Data", "Ora"});
    GridSistemi->verticalHeader()->hide();
    GridSistemi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridSistemi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Scroll = new QScrollBar(Qt::Vertical, this);
    Scroll->setObjectName("Scroll");
    Scroll->setRange(0, 0);
    BtnChiudi = new QPushButton("Chiudi", this);
    BtnAiuto = new QPushButton("Aiuto", this);
    BtnSpoglio = new QPushButton("Spoglio", this);
    BtnStampa = new QPushButton("Stampa", this);
    BtnAzzeraTutto = new QPushButton("Azzera Tutto", this);
    BtnAzzeraConc = new QPushButton("Azzera Conc.", this);
    BtnChiudi->setObjectName("BtnChiudi");
    BtnAiuto->setObjectName("BtnAiuto");
    BtnSpoglio->setObjectName("BtnSpoglio");
    BtnStampa->setObjectName("BtnStampa");
    BtnAzzeraTutto->setObjectName("BtnAzzeraTutto");
    BtnAzzeraConc->setObjectName("BtnAzzeraConc");

    auto* v = new QVBoxLayout(this);
    auto* concorso = new QHBoxLayout;
    concorso->addWidget(new QLabel("Giocate del Concorso", this));
    concorso->addWidget(BtnPrec);
    concorso->addWidget(PanelConcorso);
    concorso->addWidget(BtnSucc);
    concorso->addStretch();
    v->addLayout(concorso);
    v->addWidget(new QLabel("Riepilogo delle giocate del concorso in esame", this));
    v->addWidget(GridRiepilogo);
    v->addWidget(new QLabel("Elenco dei sistemi ridotti giocati nel concorso in esame", this));
    auto* lista = new QHBoxLayout;
    lista->addWidget(GridSistemi, 1);
    lista->addWidget(Scroll);
    v->addLayout(lista, 1);
    auto* fondo = new QHBoxLayout;
    for (QPushButton* b : {BtnSpoglio, BtnStampa, BtnAzzeraConc, BtnAzzeraTutto}) fondo->addWidget(b);
    fondo->addStretch();
    fondo->addWidget(BtnChiudi);
    fondo->addWidget(BtnAiuto);
    v->addLayout(fondo);
    resize(560, 520);

    // The limits are tested here and in the other arrow's handler because VaiAlConcorso takes
    // whatever number it is given.
    connect(BtnPrec, &QToolButton::clicked, this, [this] {
        if (Concorso() > 1) VaiAlConcorso(Concorso() - 1);
    });
    connect(BtnSucc, &QToolButton::clicked, this, [this] {
        if (Concorso() < UltimoConcorso) VaiAlConcorso(Concorso() + 1);
    });
    connect(Scroll, &QScrollBar::valueChanged, this, [this] { Aggiorna(); });
    connect(BtnAzzeraConc, &QPushButton::clicked, this, [this] { AzzeraConcClick(); });
    connect(BtnAzzeraTutto, &QPushButton::clicked, this, [this] { AzzeraTuttoClick(); });
    connect(BtnSpoglio, &QPushButton::clicked, this, [this] { SpoglioClick(); });
    connect(BtnStampa, &QPushButton::clicked, this, [this] { StampaClick(); });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

int TFormVisGiocate::Concorso() const { return PanelConcorso->text().toInt(); }

void TFormVisGiocate::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The first opening of a run starts from the current system's draw; later
    // ones from the number the snapshot kept.
    int n = Concorso();
    // Without a current system the first draw is shown. The clamp below also covers a system whose
    // draw is outside the range: 0 becomes 1, and 3000 becomes 2110.
    if (n == 0) n = SistemaCorrente ? int(SistemaCorrente->Concorso) : 1;
    VaiAlConcorso(std::clamp(n, 1, UltimoConcorso));
}

// The order matters: DB needs the draw number before it loads, the scroll range depends on the
// number of systems loaded, and the grids are filled last from the new list and offset. Calling it
// with the current number is how the deletions refresh the window.
void TFormVisGiocate::VaiAlConcorso(int n) {
    PanelConcorso->setText(QString::number(n));
    DB->Concorso = n;
    DB->Carica();
    AzzeraScroll();
    Aggiorna();
}

// The range is the number of systems that do not fit in the grid: 10 systems give 0 to 3, while 7
// or fewer give 0 to 0 and nothing to scroll.
void TFormVisGiocate::AzzeraScroll() {
    const int n = int(DB->ListaSistemi.size());
    // With signals on, changing the range or value could fire valueChanged and run Aggiorna
    // halfway through. They are blocked, and the caller refreshes once afterwards.
    Scroll->blockSignals(true);
    Scroll->setRange(0, n >= RigheVisibili + 1 ? n - RigheVisibili : 0);
    Scroll->setValue(0);
    Scroll->blockSignals(false);
}

// Rewrites all the cells of both grids from DB and the scroll position, without loading anything.
// It runs after a change of draw and on each move of the scroll bar.
void TFormVisGiocate::Aggiorna() {
    const size_t conti[4] = {DB->ListaSchedine.size(), DB->ListaBVS.size(), DB->ListaIntegrali.size(),
                             DB->ListaSistemi.size()};
    for (int r = 0; r < 5; ++r) {
        // The table owns its items and deletes the one it replaces, so creating new ones on every
        // refresh does not leak.
        GridRiepilogo->setItem(r, 0, new QTableWidgetItem(Righe[r]));
        const QString t = r < 4 ? QString::number(conti[r]) : QString::fromUtf8("€ ") + FormattaImporto(DB->VolumeTotale());
        GridRiepilogo->setItem(r, 1, new QTableWidgetItem(ADestra(t, 14)));
    }
    for (int r = 0; r < RigheVisibili; ++r) {
        // Grid row to list index: with the bar at 3, rows 0 to 6 show systems 3 to 9, the last of
        // ten.
        const size_t i = size_t(Scroll->value() + r);
        const bool c = i < DB->ListaSistemi.size();
        // Stays null past the end of the list; the texts below read g only when c is true.
        const TGiocataSistema* g = c ? DB->ListaSistemi[i].get() : nullptr;
        const QString testi[4] = {c ? ADestra(QString::number(g->NumNum), 5) : QString(),
                                  c ? ADestra(QString::number(g->ListaColonne.NumeroDiColonne()), 7) : QString(),
                                  c ? TestoDataGiocata(g->Data) : QString(), c ? TestoOraGiocata(g->Ora) : QString()};
        // Rows past the end get empty items too, otherwise the systems of the previous draw would
        // stay visible there.
        for (int k = 0; k < 4; ++k) GridSistemi->setItem(r, k, new QTableWidgetItem(testi[k]));
    }
}

// Acts on the draw last given to DB by VaiAlConcorso, then reloads it so that the lists and counts
// in memory match the archive.
void TFormVisGiocate::AzzeraConcClick() {
    DB->EliminaConcorso();
    VaiAlConcorso(Concorso());
}

void TFormVisGiocate::AzzeraTuttoClick() {
    // Only an explicit yes goes on; any other result of the message leaves the archive as it is.
    if (MostraMessaggio("Voui azzerare tutto l'archivio delle giocate ?", mtConferma, mbSiNo) != mrSi) return;
    // A static call, so it does not go through this form's DB object; the reload below brings DB
    // up to date.
    TArchivioGiocate::EliminaTutto();
    VaiAlConcorso(Concorso());
}

// The check works on this form's own archive object, passed by reference, and must be told the
// draw before it runs.
void TFormVisGiocate::SpoglioClick() {
    TFormSpoglioGlobale f(*DB, this);
    f.Concorso = Concorso();
    EseguiModale(f);
}

// Prints the summary on the first page and the reduced systems from the second on. The list comes
// from DB and not from the grid, which holds just the seven visible rows.
void TFormVisGiocate::Stampa(TmmPrinter& st) const {
    // A fixed-width font is needed because the figures are aligned by padding them with blanks.
    st.TelaStampa().ImpostaFont(TFont("Courier New", 8));
    const QString n = QString::fromUtf8(" Nº ") + QString::number(Concorso());
    st.ScriviTestoCentrato("Riepilogo delle giocate del concorso" + n, 10);
    TTabellaStampa testa;
    testa.Larghezze = {GridRiepilogo->columnWidth(0), GridRiepilogo->columnWidth(1)};
    testa.Altezza = GridRiepilogo->rowHeight(0);
    testa.Righe.push_back({"        Tipo di Giocata", "    Numero di Giocate"});
    st.StampaGriglia(testa, 40, 30, 0.4);
    // Copied from the heading table to keep the same column widths and row height, so the two line
    // up when printed one under the other.
    TTabellaStampa riepilogo = testa;
    riepilogo.Righe.clear();
    for (int r = 0; r < 5; ++r) riepilogo.Righe.push_back({Testo(GridRiepilogo, r, 0), Testo(GridRiepilogo, r, 1)});
    // Starts just below the heading row, whose height is scaled by the same 0.4: a row height of
    // 30 gives 30 + 12 + 0.5 = 42.5.
    st.StampaGriglia(riepilogo, 40, 30 + testa.Altezza * 0.4 + 0.5, 0.4);
    st.NuovaPagina();
    st.ScriviTestoCentrato("Elenco dei sistemi ridotti giocati nel concorso" + n, 2);
    TTabellaStampa l;
    for (int c = 0; c < 4; ++c) l.Larghezze.push_back(2 * GridSistemi->columnWidth(c));
    l.Altezza = GridSistemi->rowHeight(0);
    const size_t totale = DB->ListaSistemi.size();
    // Blocks of 45 systems, one a page: 100 systems start at 0, 45 and 90, the last page holding
    // 10. The test for primo == 0 lets the first pass run even with no systems, so the headings
    // are still printed.
    for (size_t primo = 0; primo == 0 || primo < totale; primo += 45) {
        // Empties the rows of the previous page and puts the headings back at the top.
        l.Righe.assign(1, {"     Numeri", "   Combinazioni", "    Data", "     Ora"});
        for (size_t i = primo; i < totale && i < primo + 45; ++i) {
            const TGiocataSistema& g = *DB->ListaSistemi[i];
            l.Righe.push_back({ADestra(QString::number(g.NumNum), 9),
                               ADestra(QString::number(g.ListaColonne.NumeroDiColonne()), 9),
                               "   " + TestoDataGiocata(g.Data), "   " + TestoOraGiocata(g.Ora)});
        }
        // The first block uses the page already opened before its title; only later blocks need a
        // new one.
        if (primo > 0) st.NuovaPagina();
        st.StampaGriglia(l, 41, 10, 0.22);
    }
}

// Hands over the drawing and the printer confirmation as callbacks, and returns the outcome
// StampaConConferma reports.
bool TFormVisGiocate::StampaClick() {
    return StampaConConferma(
            "Giocate", [this](TmmPrinter& st) { Stampa(st); }, [this] { return ConfermaStampanteSelezionata(this); },
            MessaggioDatiNonStampati);
}
