/*
 * Lets the user pick several files from a folder and checks them all against one typed draw.
 * TFormSpoglioMultiplo lists the files and, on Spoglio, builds a TArchivioGiocate with one entry
 * per file read, placing it in the AG member of its child results window before running that
 * window modally. TFormSpoglioMultiploRis reads the draw, has the archive compute the wins and
 * shows them twelve rows at a time. The print takes its rows from the same archive, but its totals
 * from the grid on screen.
 */
#include "printing/windows/TFormSpoglioMultiplo.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "core/CartelleDati.h"
#include "core/Messaggi.h"
#include "core/TFont.h"
#include "core/TmmPrinter.h"
#include "core/windows/Stampanti.h"
#include "core/windows/TCasSelector.h"
#include "printing/TTabellaStampa.h"
#include "printing/windows/EsecuzioneModale.h"
#include "system/T_Sistema.h"

QString TFormSpoglioMultiplo::CartellaColonne;
QString TFormSpoglioMultiplo::CartellaSistemi;

namespace {
// Both tables share these eight columns: name, number of columns, then the six win categories.
// TesteGrid, TesteStampa and Categorie must keep the same order, because the code pairs them by
// position: column 3 has the heading 5+1 and takes Categorie[3 - 2], which is 7.
constexpr int ColonneGrid = 8;
const char* const TesteGrid[ColonneGrid] = {"Nome del sistema", "Comb.", "6", "5+1", "5", "4", "3", "2"};
const char* const TesteStampa[ColonneGrid] = {" Nome del Sistema", " Comb.", " 6", " 5+1", " 5", " 4", " 3", " 2"};
// Categories in the column order of the tables.
constexpr int Categorie[6] = {6, 7, 5, 4, 3, 2};

TCasSelector* Selettore(QWidget* padre, const char* nome, int caselle) {
    auto* s = new TCasSelector(padre);
    s->setObjectName(nome);
    s->SetTotaleNumeri(caselle);
    s->SetNumeriPerRiga(caselle);
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Results

TFormSpoglioMultiploRis::TFormSpoglioMultiploRis(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSpoglioMultiploRis");
    setWindowTitle("Spoglio Multiplo");
    setProperty("ContestoAiuto", ContestoAiuto);
    CombVinc = Selettore(this, "CombVinc", 6);
    Jolly = Selettore(this, "Jolly", 1);
    BtnCalcola = new QPushButton("Esegui", this);
    BtnCalcola->setObjectName("BtnCalcola");
    // The grid is a fixed window of RigheVisibili rows that doesn't grow with the list; Aggiorna
    // rewrites its cells for the position of the separate scroll bar. That is why the table's own
    // vertical bar is switched off below.
    GridSist = new QTableWidget(RigheVisibili, ColonneGrid, this);
    GridSist->setObjectName("GridSist");
    QStringList teste;
    for (const char* t : TesteGrid) teste << t;
    GridSist->setHorizontalHeaderLabels(teste);
    GridSist->verticalHeader()->hide();
    GridSist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridSist->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridSist->setColumnWidth(0, 200);
    for (int c = 1; c < ColonneGrid; ++c) GridSist->setColumnWidth(c, 55);
    Scroll = new QScrollBar(Qt::Vertical, this);
    Scroll->setObjectName("Scroll");
    Scroll->setRange(0, 0);
    GridTot = new QTableWidget(1, 7, this);
    GridTot->setObjectName("GridTot");
    GridTot->horizontalHeader()->hide();
    GridTot->verticalHeader()->hide();
    GridTot->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // 255 is the name column plus the count column of the grid above (200 + 55), so the six totals
    // stand under their categories.
    GridTot->setColumnWidth(0, 255);
    for (int c = 1; c < 7; ++c) GridTot->setColumnWidth(c, 55);
    GridTot->setMaximumHeight(GridTot->rowHeight(0) + 6);
    BtnStampa = new QPushButton("Stampa", this);
    BtnStampa->setObjectName("BtnStampa");
    BtnAiuto = new QPushButton("Aiuto", this);
    BtnAiuto->setObjectName("BtnAiuto");
    BtnChiudi = new QPushButton("Chiudi", this);
    BtnChiudi->setObjectName("BtnChiudi");

    auto* v = new QVBoxLayout(this);
    auto* numeri = new QHBoxLayout;
    numeri->addWidget(new QLabel("Combinazione vincente ", this));
    numeri->addWidget(CombVinc);
    numeri->addWidget(new QLabel("Jolly", this));
    numeri->addWidget(Jolly);
    numeri->addWidget(BtnCalcola);
    numeri->addStretch();
    v->addLayout(numeri);
    v->addWidget(new QLabel("Vincite realizzate dai sistemi selezionati", this));
    auto* griglia = new QHBoxLayout;
    griglia->addWidget(GridSist, 1);
    griglia->addWidget(Scroll);
    v->addLayout(griglia, 1);
    v->addWidget(GridTot);
    auto* fondo = new QHBoxLayout;
    fondo->addWidget(BtnStampa);
    fondo->addStretch();
    fondo->addWidget(BtnAiuto);
    fondo->addWidget(BtnChiudi);
    v->addLayout(fondo);
    resize(640, 480);

    connect(BtnCalcola, &QPushButton::clicked, this, [this] { BtnCalcolaClick(); });
    connect(Scroll, &QScrollBar::valueChanged, this, [this] { Aggiorna(); });
    connect(BtnStampa, &QPushButton::clicked, this, [this] { StampaBtnClick(); });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormSpoglioMultiploRis::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    GridSist->clearContents();
    GridTot->clearContents();
    Scroll->setRange(0, 0);
    // With First set, the call below only clears the flag and returns, so no draw is read until
    // the user presses Esegui.
    First = true;
    BtnCalcolaClick();
}

// accept, reject and the close box all end here, so the archive is freed however the window is
// closed. The next opening relies on PreparaListaSistemi to supply a new one.
void TFormSpoglioMultiploRis::done(int r) {
    AG.reset();
    QDialog::done(r);
}

void TFormSpoglioMultiploRis::BtnCalcolaClick() {
    if (First) {
        First = false;
        return;
    }
    uint8_t numeri[6];
    int jolly;
    if (!LeggiSestinaEJolly(*CombVinc, *Jolly, numeri, jolly)) return;
    if (!AG) AG = std::make_unique<TArchivioGiocate>(0);
    AG->Spoglio(numeri, jolly);
    const int n = int(AG->ListaSistemi.size());
    // The last position still fills the window: 20 systems and 12 visible rows give a range of 0
    // to 8. With 12 systems or fewer the range is 0 to 0.
    Scroll->setRange(0, n > RigheVisibili ? n - RigheVisibili : 0);
    Scroll->setValue(0);
    // Needed even after setValue: the bar emits valueChanged only when its value changes, and it
    // may be at 0 already.
    Aggiorna();
}

// Writes the visible part of the archive into the grid: row r shows system Scroll + r, and rows
// past the end get blank cells, so nothing of a longer list stays behind. The table owns its items
// and deletes the one that setItem replaces.
void TFormSpoglioMultiploRis::Aggiorna() {
    const int n = AG ? int(AG->ListaSistemi.size()) : 0;
    for (int r = 0; r < RigheVisibili; ++r) {
        const int i = Scroll->value() + r;
        for (int c = 0; c < ColonneGrid; ++c) {
            QString t;
            if (i < n) {
                const TGiocataSistema& g = *AG->ListaSistemi[size_t(i)];
                t = c == 0   ? g.Nome
                    : c == 1 ? " " + QString::number(g.ListaColonne.NumeroDiColonne())
                             : QString::number(g.Vincite[size_t(Categorie[c - 2])]);
            }
            GridSist->setItem(r, c, new QTableWidgetItem(t));
        }
    }
    GridTot->setItem(0, 0, new QTableWidgetItem("Riepilogo delle vincite"));
    for (int c = 0; c < 6; ++c)
        GridTot->setItem(0, c + 1,
                         new QTableWidgetItem(AG ? QString::number(AG->VinciteSistemi[size_t(Categorie[c])]) : "0"));
}

// Draws the whole list whatever the scroll position, then the totals under the last table. Column
// widths, row heights and the text of the totals come from the widgets.
void TFormSpoglioMultiploRis::RigaStampaSpoglioMultiplo(TmmPrinter& st) {
    st.TelaStampa().ImpostaFont(TFont("Courier New", 10));
    st.ScriviTestoCentrato("Elenco delle vincite realizzate dei sistemi selezionati", 2);
    st.TelaStampa().ImpostaFont(TFont("Courier New", 8));
    TTabellaStampa t;
    // Screen widths are enlarged by 1.7 and printed at 0.22, about 0.374 mm per pixel, close to
    // the 0.37224 used for the totals, so both tables keep nearly the same scale. The 200 pixel
    // name column becomes 340 units, or 74.8 mm.
    for (int c = 0; c < ColonneGrid; ++c) t.Larghezze.push_back(int(std::lround(GridSist->columnWidth(c) * 1.7)));
    t.Altezza = GridSist->rowHeight(0);
    const int n = AG ? int(AG->ListaSistemi.size()) : 0;
    const double sinistra = (st.LarghezzaPagina() - t.LarghezzaTotale() * 0.22) / 2;
    double fondo = 13;
    int primo = 0;
    // The body runs at least once, so an empty archive still prints the headings. Each pass
    // rebuilds the table with its own heading row: 100 systems take three pages, starting at 0, 45
    // and 90, and exactly 45 take one.
    do {
        t.Righe.assign(1, {});
        for (const char* testa : TesteStampa) t.Righe[0].push_back(testa);
        for (int i = primo; i < n && i < primo + 45; ++i) {
            const TGiocataSistema& g = *AG->ListaSistemi[size_t(i)];
            std::vector<QString> riga{" " + g.Nome, " " + QString::number(g.ListaColonne.NumeroDiColonne())};
            for (int c : Categorie) riga.push_back(" " + QString::number(g.Vincite[size_t(c)]));
            t.Righe.push_back(riga);
        }
        st.StampaGriglia(t, sinistra, 13, 0.22);
        // The value of the last pass becomes the top of the totals: height plus one for each row,
        // scaled, then 13 + 1. Three rows of height 30 give 3 * 31 * 0.22 + 14 = 34.46.
        fondo = t.NumeroRighe() * (t.Altezza + 1) * 0.22 + 13 + 1;
        primo += 45;
        if (primo < n) st.NuovaPagina();
    } while (primo < n);
    TTabellaStampa tot;
    for (int c = 0; c < 7; ++c) tot.Larghezze.push_back(GridTot->columnWidth(c));
    tot.Altezza = GridTot->rowHeight(0);
    tot.Righe.push_back({});
    for (int c = 0; c < 7; ++c) {
        const QTableWidgetItem* i = GridTot->item(0, c);
        tot.Righe[0].push_back(i ? i->text() : QString());
    }
    st.StampaGriglia(tot, sinistra, fondo, 0.37224);
}

bool TFormSpoglioMultiploRis::ConfermaStampante() { return ConfermaStampanteSelezionata(this); }

bool TFormSpoglioMultiploRis::StampaBtnClick() {
    return StampaConConferma(
            "Spoglio Sistemi", [this](TmmPrinter& st) { RigaStampaSpoglioMultiplo(st); },
            [this] { return ConfermaStampante(); }, MessaggioDatiNonStampati);
}

// ---------------------------------------------------------------------------
// Selection

TFormSpoglioMultiplo::TFormSpoglioMultiplo(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSpoglioMultiplo");
    setWindowTitle("Spoglio Multiplo");
    setProperty("ContestoAiuto", ContestoAiuto);
    auto* dischi = new QGroupBox("Spoglio dei Sistemi su Disco", this);
    ListBox = new QListWidget(dischi);
    ListBox->setObjectName("ListBox");
    ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* vd = new QVBoxLayout(dischi);
    vd->addWidget(new QLabel("Seleziona i Sistemi su cui effettuare lo spoglio", dischi));
    vd->addWidget(ListBox, 1);
    auto* tipo = new QGroupBox("Tipo di Files da Analizzare", this);
    RadioCol = new QRadioButton("File di Combinazioni (*.Cmb)", tipo);
    RadioCol->setObjectName("RadioCol");
    RadioSis = new QRadioButton("File di Sistema (*.QST)", tipo);
    RadioSis->setObjectName("RadioSis");
    RadioSis->setChecked(true);
    auto* vt = new QVBoxLayout(tipo);
    vt->addWidget(RadioCol);
    vt->addWidget(RadioSis);
    BtnTutti = new QPushButton("Tutti", this);
    BtnTutti->setObjectName("BtnTutti");
    BtnAzzera = new QPushButton("Azzera", this);
    BtnAzzera->setObjectName("BtnAzzera");
    BtnSpoglio = new QPushButton("Spoglio", this);
    BtnSpoglio->setObjectName("BtnSpoglio");
    BtnChiudi = new QPushButton("Chiudi", this);
    BtnChiudi->setObjectName("BtnChiudi");
    BtnAiuto = new QPushButton("Aiuto", this);
    BtnAiuto->setObjectName("BtnAiuto");
    auto* v = new QVBoxLayout(this);
    v->addWidget(dischi, 1);
    v->addWidget(tipo);
    auto* fondo = new QHBoxLayout;
    for (QPushButton* b : {BtnTutti, BtnAzzera, BtnSpoglio}) fondo->addWidget(b);
    fondo->addStretch();
    fondo->addWidget(BtnChiudi);
    fondo->addWidget(BtnAiuto);
    v->addLayout(fondo);
    resize(460, 420);

    Risultati = new TFormSpoglioMultiploRis(this);
    connect(RadioCol, &QRadioButton::clicked, this, [this] { RadioColClick(); });
    connect(RadioSis, &QRadioButton::clicked, this, [this] { RadioColClick(); });
    connect(BtnTutti, &QPushButton::clicked, this, [this] { TuttiAzzeraClick(true); });
    connect(BtnAzzera, &QPushButton::clicked, this, [this] { TuttiAzzeraClick(false); });
    connect(BtnSpoglio, &QPushButton::clicked, this, [this] { BtnSpoglioNormaleClick(); });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormSpoglioMultiplo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    RadioColClick();
}

// Lists the folder of the chosen kind. Cartella is kept because PreparaListaSistemi builds its
// paths from it and the listed names, so both must come from the same scan.
void TFormSpoglioMultiplo::RadioColClick() {
    const bool colonne = RadioCol->isChecked();
    // The leading :: picks the global function CartellaSistemi; without it the name would mean the
    // static member, which hides the function inside this class.
    Cartella = colonne ? (CartellaColonne.isEmpty() ? CartellaCombinazioni() : CartellaColonne)
                       : (CartellaSistemi.isEmpty() ? ::CartellaSistemi() : CartellaSistemi);
    // The extensions in any case: files copied from other systems keep theirs.
    QDir d(Cartella);
    d.setNameFilters({colonne ? "*.Cmb" : "*.Qst"});
    // Without QDir::CaseSensitive in the filter, the patterns above match whatever the case.
    d.setFilter(QDir::Files);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    ListBox->clear();
    ListBox->addItems(d.entryList());
}

void TFormSpoglioMultiplo::TuttiAzzeraClick(bool tutti) {
    for (int i = 0; i < ListBox->count(); ++i) ListBox->item(i)->setSelected(tutti);
}

// Reads each selected file into its own entry, in list order. A file that fails is reported and
// left out while the rest go on; a system file with no columns is kept as an entry without
// columns, and the user is warned once after the loop.
void TFormSpoglioMultiplo::PreparaListaSistemi() {
    Risultati->AG = std::make_unique<TArchivioGiocate>(0);
    bool senzaColonne = false;
    for (int i = 0; i < ListBox->count(); ++i) {
        if (!ListBox->item(i)->isSelected()) continue;
        const QString nome = ListBox->item(i)->text();
        const QString percorso = Cartella + "/" + nome;
        auto g = std::make_unique<TGiocataSistema>();
        g->Nome = nome;
        const QDateTime ora = QDateTime::currentDateTime();
        g->Data = ora.date();
        g->Ora = ora.time();
        bool letto;
        if (RadioCol->isChecked()) {
            letto = g->ListaColonne.CaricaDaFileFN(percorso);
        } else {
            std::unique_ptr<T_GestoreListaColonne> colonne;
            int32_t lunghezza = 0;
            letto = LeggiColonneFileSistema(percorso, colonne, lunghezza);
            // Readable but without columns is not an error: letto stays true and the entry is
            // kept. Otherwise the result of the copy replaces letto, so a failed copy is reported
            // like a failed read.
            if (letto && (!colonne || colonne->Vuota()))
                senzaColonne = true;
            else if (letto)
                letto = g->ListaColonne.Copia(*colonne);
        }
        if (!letto) {
            MostraMessaggio("Errore durante il caricamento del file " + nome, mtErrore, mbOK);
            continue;
        }
        Risultati->AG->ListaSistemi.push_back(std::move(g));
    }
    if (senzaColonne)
        MostraMessaggio("Attenzione. Uno o più sistemi selezionati non contengono colonne.", mtAttenzione, mbOK);
}

void TFormSpoglioMultiplo::BtnSpoglioNormaleClick() {
    PreparaListaSistemi();
    EseguiModale(*Risultati);
}
