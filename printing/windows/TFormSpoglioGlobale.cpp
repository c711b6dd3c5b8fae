/*
 * Checks the plays of a borrowed archive against a typed draw and shows and prints the wins.
 * BtnCalcolaClick has the archive do the check and keep the counts; Aggiorna then copies them into
 * the summary table and into a seven-row view of the reduced systems, positioned by the separate
 * scroll bar. Stampa reads the summary back from the table cells but the systems straight from the
 * archive, so the printed list is complete whatever the scroll position. The archive must outlive
 * the window.
 */
#include "printing/windows/TFormSpoglioGlobale.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TFont.h"
#include "core/TmmPrinter.h"
#include "core/windows/TCasSelector.h"
#include "printing/TArchivioGiocate.h"
#include "core/windows/ServiziFinestre.h"
#include "printing/TTabellaStampa.h"
#include "printing/windows/EsecuzioneModale.h"

namespace {
// Maps the win columns, headed 6, 5+1, 5, 4, 3, to positions in TVincite; the 5+1 count is at
// position 7. The order must stay that of the headers, on screen and in print.
constexpr int Categorie[5] = {6, 7, 5, 4, 3};
// Row names of the summary, in the order of the arrays in Aggiorna; the fifth is the total.
const char* const Tipi[5] = {"Schedine Normali", "Basi e Varianti", "Sistemi Integrali", "Sistemi Ridotti",
                             "Totale Vincite"};

QTableWidget* Tabella(QWidget* padre, const char* nome, int righe, const QStringList& teste) {
    auto* t = new QTableWidget(righe, int(teste.size()), padre);
    t->setObjectName(nome);
    t->setHorizontalHeaderLabels(teste);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setDefaultSectionSize(56);  // widened to the headers and counts
    return t;
}

QString Testo(const QTableWidget* t, int r, int c) {
    // Cells hold no item after clearContents, so a summary printed before any calculation has
    // blank counts instead of failing here.
    const QTableWidgetItem* i = t->item(r, c);
    return i ? i->text() : QString();
}
}  // namespace

// A fixed pattern, independent of the system's locale: 7 March 2004 gives 07/03/2004. An invalid
// date gives an empty text. Screen and print share it.
QString TestoDataGiocata(const QDate& d) { return d.toString("dd/MM/yyyy"); }
QString TestoOraGiocata(const QTime& t) { return t.toString("hh:mm:ss"); }

TFormSpoglioGlobale::TFormSpoglioGlobale(TArchivioGiocate& db, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName("FormSpoglioGlobale");
    setWindowTitle("Spoglio Globale");
    setProperty("ContestoAiuto", ContestoAiuto);
    // A copy taken once; the titles on screen and in print use this value and not the archive's.
    Concorso = db.Concorso;
    LabelVincente = new QLabel("Combinazione vincente del concorso", this);
    CombVinc = new TCasSelector(this);
    CombVinc->setObjectName("CombVinc");
    CombVinc->SetTotaleNumeri(6);
    CombVinc->SetNumeriPerRiga(6);
    Jolly = new TCasSelector(this);
    Jolly->setObjectName("Jolly");
    Jolly->SetTotaleNumeri(1);
    Jolly->SetNumeriPerRiga(1);
    BtnCalcola = new QPushButton("Esegui", this);
    BtnCalcola->setObjectName("BtnCalcola");
    LabelRiepilogo = new QLabel(this);
    TabGenvinc = Tabella(this, "TabGenvinc", 5, {"", "Numero di Giocate", "6", "5+1", "5", "4", "3"});
    TabGenvinc->setColumnWidth(0, 170);
    LabelElenco = new QLabel(this);
    // The table never has more than the visible rows. Its own scroll bar is off because Scroll
    // chooses which systems are written into them.
    GridSistVinc = Tabella(this, "GridSistVinc", RigheVisibili,
                           {"Numeri", "Combinazioni", "Data", "Ora", "6", "5+1", "5", "4", "3"});
    GridSistVinc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Scroll = new QScrollBar(Qt::Vertical, this);
    Scroll->setObjectName("Scroll");
    // Nothing to scroll until a calculation sets the range.
    Scroll->setRange(0, 0);
    BtnStampa = new QPushButton("Stampa", this);
    BtnStampa->setObjectName("BtnStampa");
    BtnChiudi = new QPushButton("Chiudi", this);
    BtnChiudi->setObjectName("BtnChiudi");
    BtnAiuto = new QPushButton("Aiuto", this);
    BtnAiuto->setObjectName("BtnAiuto");

    auto* v = new QVBoxLayout(this);
    auto* numeri = new QHBoxLayout;
    numeri->addWidget(LabelVincente);
    numeri->addWidget(CombVinc);
    numeri->addWidget(new QLabel("Jolly", this));
    numeri->addWidget(Jolly);
    numeri->addWidget(BtnCalcola);
    numeri->addStretch();
    v->addLayout(numeri);
    v->addWidget(LabelRiepilogo);
    v->addWidget(TabGenvinc);
    v->addWidget(LabelElenco);
    auto* lista = new QHBoxLayout;
    lista->addWidget(GridSistVinc, 1);
    lista->addWidget(Scroll);
    v->addLayout(lista, 1);
    auto* fondo = new QHBoxLayout;
    fondo->addWidget(BtnStampa);
    fondo->addStretch();
    fondo->addWidget(BtnChiudi);
    fondo->addWidget(BtnAiuto);
    v->addLayout(fondo);
    resize(760, 520);

    connect(BtnCalcola, &QPushButton::clicked, this, [this] { BtnCalcolaClick(); });
    connect(Scroll, &QScrollBar::valueChanged, this, [this] { Aggiorna(); });
    connect(BtnStampa, &QPushButton::clicked, this, [this] { StampaClick(); });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormSpoglioGlobale::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    const QString n = QString::fromUtf8(" Nº ") + QString::number(Concorso);
    LabelVincente->setText("Combinazione vincente del concorso" + n);
    LabelRiepilogo->setText("Riepilogo delle vincite del concorso" + n);
    LabelElenco->setText("Elenco delle vincite dei sistemi ridotti giocati nel concorso" + n);
    // Each show starts with empty counts, even if the archive still holds those of an earlier
    // check; only the type names are put back.
    TabGenvinc->clearContents();
    GridSistVinc->clearContents();
    for (int r = 0; r < 5; ++r) TabGenvinc->setItem(r, 0, new QTableWidgetItem(StringaSpazi(14) + Tipi[r]));
    AdattaTabelle();
}

void TFormSpoglioGlobale::AdattaTabelle() {
    // Every column in view: the window grows with the tables when it must.
    for (QTableWidget* t : {TabGenvinc, GridSistVinc}) t->setMinimumWidth(AdattaColonne(t));
}

void TFormSpoglioGlobale::BtnCalcolaClick() {
    uint8_t numeri[6];
    int jolly;
    // Without a valid set of six numbers and jolly nothing is calculated, and the tables keep what
    // they show.
    if (!LeggiSestinaEJolly(*CombVinc, *Jolly, numeri, jolly)) return;
    db_.Spoglio(numeri, jolly);
    const int n = int(db_.ListaSistemi.size());
    // The highest value is the first row of the last full view: 10 systems give 3, showing systems
    // 3 to 9 counted from 0. Up to seven systems need no scrolling.
    Scroll->setRange(0, n >= RigheVisibili + 1 ? n - RigheVisibili : 0);
    Scroll->setValue(0);
    // Called explicitly because setValue(0) emits nothing when the bar is already at 0, and new
    // results would then not appear.
    Aggiorna();
}

// Rewrites both tables from the archive without calculating anything, so it can run at each
// movement of the scroll bar.
void TFormSpoglioGlobale::Aggiorna() {
    const TVincite* vincite[4] = {&db_.VinciteSchedine, &db_.VinciteBVS, &db_.VinciteIntegrale, &db_.VinciteSistemi};
    const size_t giocate[4] = {db_.ListaSchedine.size(), db_.ListaBVS.size(), db_.ListaIntegrali.size(),
                               db_.ListaSistemi.size()};
    // The braces zero the counts, which the loop below adds to.
    TVincite totale{};
    size_t tutte = 0;
    // The leading spaces only shift the text inside its cell; Stampa trims them from the number of
    // plays before printing it.
    auto riga = [&](int r, size_t numero, const TVincite& v) {
        TabGenvinc->setItem(r, 0, new QTableWidgetItem(StringaSpazi(14) + Tipi[r]));
        TabGenvinc->setItem(r, 1, new QTableWidgetItem(StringaSpazi(20) + QString::number(numero)));
        for (int k = 0; k < 5; ++k)
            TabGenvinc->setItem(r, 2 + k,
                                new QTableWidgetItem((k < 4 ? "  " : " ") + QString::number(v[size_t(Categorie[k])])));
    };
    for (int r = 0; r < 4; ++r) {
        riga(r, giocate[r], *vincite[r]);
        // Adds all eight positions, not just the five shown, so the mapping through Categorie
        // holds for the total too.
        for (size_t c = 0; c < 8; ++c) totale[c] += (*vincite[r])[c];
        tutte += giocate[r];
    }
    riga(4, tutte, totale);
    for (int r = 0; r < RigheVisibili; ++r) {
        // Row r shows system r plus the scroll value. Rows past the end of the list are written
        // blank, which clears what an earlier, longer list left there.
        const size_t i = size_t(Scroll->value() + r);
        for (int c = 0; c < 9; ++c) {
            QString t;
            if (i < db_.ListaSistemi.size()) {
                const TGiocataSistema& g = *db_.ListaSistemi[i];
                switch (c) {
                    case 0: t = StringaSpazi(7) + QString::number(g.NumNum); break;
                    case 1: t = StringaSpazi(12) + QString::number(g.ListaColonne.NumeroDiColonne()); break;
                    case 2: t = StringaSpazi(7) + TestoDataGiocata(g.Data); break;
                    case 3: t = StringaSpazi(7) + TestoOraGiocata(g.Ora); break;
                    // Columns 4 to 8 are the wins: column 5 reads Categorie[1], which is 7, the
                    // 5+1 count.
                    default: t = QString::number(g.Vincite[size_t(Categorie[c - 4])]);
                }
            }
            GridSistVinc->setItem(r, c, new QTableWidgetItem(t));
        }
    }
    // Comes last because the widths depend on the texts just written.
    AdattaTabelle();
}

void TFormSpoglioGlobale::Stampa(TmmPrinter& st) const {
    // A fixed-width font, since the texts are aligned with leading spaces.
    st.TelaStampa().ImpostaFont(TFont("Courier New", 8));
    const QString n = QString::fromUtf8(" Nº ") + QString::number(Concorso);
    st.ScriviTestoCentrato("Riepilogo delle vincite del concorso" + n, 10);
    TTabellaStampa t;
    // The printed columns take their proportions from the screen, so they follow the widths
    // AdattaTabelle last set.
    for (int c = 0; c < 7; ++c) t.Larghezze.push_back(TabGenvinc->columnWidth(c));
    t.Altezza = TabGenvinc->rowHeight(0);
    t.Righe.push_back({"          Tipo di Giocata", "    Numero di Giocate", "  6", " 5+1", "  5", "  4", "  3"});
    for (int r = 0; r < 5; ++r) {
        // The count's screen padding is removed and replaced by a shorter one for paper.
        std::vector<QString> riga{StringaSpazi(3) + Tipi[r], StringaSpazi(10) + Testo(TabGenvinc, r, 1).trimmed()};
        for (int c = 2; c < 7; ++c) riga.push_back(Testo(TabGenvinc, r, c));
        t.Righe.push_back(riga);
    }
    st.StampaGriglia(t, 21, 30, 0.4);
    st.NuovaPagina();
    st.ScriviTestoCentrato("Elenco delle vincite dei sistemi ridotti giocati nel concorso" + n, 2);
    TTabellaStampa l;
    for (int c = 0; c < 9; ++c) l.Larghezze.push_back(GridSistVinc->columnWidth(c));
    l.Altezza = GridSistVinc->rowHeight(0);
    const size_t totale = db_.ListaSistemi.size();
    // Prints 45 systems a page: 100 systems start pages at 0, 45 and 90, the last with 10 rows.
    // The test for 0 lets an empty list still print its headings.
    for (size_t primo = 0; primo == 0 || primo < totale; primo += 45) {
        // Drops the previous page's rows and starts again from the headings, so each page carries
        // them.
        l.Righe.assign(1, {" Num.", "  Comb.", "  Data", "  Ora", " 6", "5+1", " 5", " 4", " 3"});
        for (size_t i = primo; i < totale && i < primo + 45; ++i) {
            const TGiocataSistema& g = *db_.ListaSistemi[i];
            std::vector<QString> riga{NumeroConSpazi(g.NumNum, 4),
                                      NumeroConSpazi(int32_t(g.ListaColonne.NumeroDiColonne()), 5),
                                      TestoDataGiocata(g.Data), TestoOraGiocata(g.Ora)};
            for (int c : Categorie) riga.push_back(" " + QString::number(g.Vincite[size_t(c)]));
            l.Righe.push_back(riga);
        }
        // The first group goes on the page already opened for the title; only the later ones need
        // a new page.
        if (primo > 0) st.NuovaPagina();
        st.StampaGriglia(l, 60, 10, 0.22);
    }
}

// Hands over the drawing and the printer confirmation as callbacks and returns the outcome to a
// direct caller; the button's handler ignores it.
bool TFormSpoglioGlobale::StampaClick() {
    return StampaConConferma(
            "Spoglio Sistemi", [this](TmmPrinter& st) { Stampa(st); },
            [this] { return ConfermaStampanteSelezionata(this); }, MessaggioDatiNonStampati);
}
