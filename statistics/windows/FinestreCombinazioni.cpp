/*
 * Builds and drives three dialogs that work on the shared draw archive, formation store and
 * current system. The first turns a picked combination into an event store and fills an eight-row
 * table from it; its Excel export and its print read that table, not the store. The second keeps
 * one tick per formation element and derives the list of chosen combinations from the ticks after
 * each change. The third ranks ten numbers from the archive only when asked to print. Both prints
 * describe their page in a lambda and pass it on with a callback that confirms the printer.
 */
#include "statistics/windows/FinestreCombinazioni.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/windows/AnteprimaStampa.h"
#include "core/windows/Stampanti.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TArchivio.h"
#include "core/TElementoFormazione.h"
#include "core/TExcel.h"
#include "core/TFormazione.h"
#include "core/TGestoreEventi.h"
#include "core/TGestoreFormazioni.h"
#include "core/TServiziFinestraPrincipale.h"
#include "core/TmmPrinter.h"
#include "core/ProgressoAnalisi.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TGraphNumSelector.h"
#include "statistics/AnalisiCombinazione.h"
#include "statistics/TGrigliaTesti.h"
#include "statistics/windows/FinestreStatistiche.h"
#include "system/T_Sistema.h"

TFormAnalComb::TFormAnalComb(QWidget* parent) : QDialog(parent) {
    setObjectName("TFormAnalComb");
    setProperty("ContestoAiuto", 13);
    setWindowTitle(QStringLiteral("Analisi Statistica di una Combinazione"));
    // The constructor ends by filling the table, which reads this store without a null check, so a
    // store of eight events must exist before any analysis has run.
    GestoreEventi = std::make_unique<TGestoreEventi>(8);
    auto* colonna = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Combinazione da Esaminare"), this));
    LabelConteggio = new QLabel(this);
    LabelConteggio->setObjectName("LabelConteggio");
    riga->addWidget(LabelConteggio);
    riga->addStretch();
    colonna->addLayout(riga);
    Selettore = new TGraphNumSelector(this);
    Selettore->setObjectName("Selettore");
    colonna->addWidget(Selettore);
    // CurrComb mirrors the selector: each pick is copied across at once, so Elabora can work from
    // CurrComb alone.
    connect(Selettore, &TGraphNumSelector::OnChange, this, [this] {
        CurrComb.Copia(Selettore->Selezionati);
        AggiornaEtichetta();
    });
    auto* riga2 = new QHBoxLayout;
    BtnAzzera = new QPushButton(QStringLiteral("Azzera"), this);
    BtnDaPronostico = new QPushButton(QStringLiteral("Pronostico"), this);
    BtnDaPronostico->setObjectName("BtnDaPronostico");
    BtnInPronostico = new QPushButton(QStringLiteral("Pronostico"), this);
    BtnInPronostico->setObjectName("BtnInPronostico");
    BtnInPronostico->setToolTip(QStringLiteral("Copia la combinazione nel pronostico"));
    BtnElabora = new QPushButton(QStringLiteral("Elabora"), this);
    BtnElabora->setObjectName("BtnElabora");
    for (QPushButton* b : {BtnAzzera, BtnDaPronostico, BtnInPronostico, BtnElabora}) riga2->addWidget(b);
    colonna->addLayout(riga2);
    colonna->addWidget(new QLabel(QStringLiteral("Analisi Statistica della Combinazione"), this));
    Tabella = new QTableWidget(8, 6, this);
    Tabella->setObjectName("Tabella");
    Tabella->setHorizontalHeaderLabels(
        {"Numero di Estratti", "Uscite", "Freq.", "Ritardo Attuale", "Ritardo Massimo", "IC"});
    Tabella->verticalHeader()->hide();
    Tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabella->setColumnWidth(0, 87 + 40);
    for (int c = 1; c < 6; ++c) Tabella->setColumnWidth(c, 90);
    // Every column in view, its heading whole, beside the scroll bar.
    AdattaTabella();
    colonna->addWidget(Tabella);
    auto* riga3 = new QHBoxLayout;
    BtnEsporta = new QPushButton(QStringLiteral("Esporta"), this);
    BtnStampa = new QPushButton(QStringLiteral("Stampa"), this);
    BtnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    BtnAiuto = new QPushButton(QStringLiteral("Aiuto"), this);
    // Both stay off until an analysis succeeds, because until then the table shows only the
    // figures of the initial store.
    BtnEsporta->setEnabled(false);
    BtnStampa->setEnabled(false);
    riga3->addWidget(BtnEsporta);
    riga3->addWidget(BtnStampa);
    riga3->addStretch();
    riga3->addWidget(BtnChiudi);
    riga3->addWidget(BtnAiuto);
    colonna->addLayout(riga3);
    // Here the copy runs the other way, from the emptied CurrComb to the selector. The label is
    // refreshed explicitly, so it does not depend on the selector raising OnChange.
    connect(BtnAzzera, &QPushButton::clicked, this, [this] {
        CurrComb.Azzera();
        Selettore->ImpostaSelezionati(CurrComb);
        AggiornaEtichetta();
    });
    // CurrComb is read back from the selector instead of from Pronostico, so it holds what the
    // selector actually shows. With no current system the selection stays as it was.
    connect(BtnDaPronostico, &QPushButton::clicked, this, [this] {
        if (SistemaCorrente) Selettore->ImpostaSelezionati(SistemaCorrente->Pronostico);
        CurrComb.Copia(Selettore->Selezionati);
        AggiornaEtichetta();
    });
    connect(BtnInPronostico, &QPushButton::clicked, this, [this] { CopiaNelPronostico(Selettore->Selezionati); });
    connect(BtnElabora, &QPushButton::clicked, this, [this] { Elabora(); });
    connect(BtnEsporta, &QPushButton::clicked, this, [this] {
        TExcel excel;
        EsportaExcel(excel);
    });
    connect(BtnStampa, &QPushButton::clicked, this, [this] { Stampa(); });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    AggiornaTabella();
}

// Defined here because the header only forward-declares TGestoreEventi, and the unique_ptr needs
// the complete type to delete it.
TFormAnalComb::~TFormAnalComb() = default;

// Zero numbers give an empty label, one gives "(1 numero)" and seven give "(7 numeri)".
void TFormAnalComb::AggiornaEtichetta() {
    const int n = CurrComb.NumElementi;
    LabelConteggio->setText(n == 0 ? QString() : "(" + QString::number(n) + (n == 1 ? " numero)" : " numeri)"));
}

// A caller may fill CurrComb before showing the dialog; it passes through the selector and back so
// that the two agree. A preset combination is analysed at once, while an empty one opens quietly.
// A preset of one to five numbers brings up the minimum-size message from Elabora.
void TFormAnalComb::showEvent(QShowEvent* e) {
    Selettore->ImpostaSelezionati(CurrComb);
    CurrComb.Copia(Selettore->Selezionati);
    AggiornaEtichetta();
    QDialog::showEvent(e);
    if (CurrComb.NumElementi > 0) Elabora();
}

// The new result is built apart and replaces GestoreEventi only when complete, so a refusal or a
// cancelled run leaves the store, the table and the buttons untouched.
bool TFormAnalComb::Elabora() {
    // Five numbers are refused with a message, six pass. This comes before the archive check,
    // which fails silently.
    if (CurrComb.NumElementi < 6) {
        MostraMessaggio(QStringLiteral("E' necessario inserire almeno 6 numeri."), mtAttenzione, mbOK);
        return false;
    }
    if (!ArchivioEstrazioni) return false;
    std::unique_ptr<TGestoreEventi> nuovo;
    {
        // The inner block ends the life of the progress object before the table is refilled; the
        // result is declared outside it so that it survives.
        TUsoProgressoAnalisi finestra;
        nuovo = AnalizzaCombinazione(*ArchivioEstrazioni, CurrComb, finestra.Progresso());
    }
    if (!nuovo) return false;  // cancelled: the previous table stays
    GestoreEventi = std::move(nuovo);
    AggiornaTabella();
    AdattaTabella();
    BtnStampa->setEnabled(true);
    BtnEsporta->setEnabled(true);
    return true;
}

// AdattaColonne supplies the width for the columns, and the scroll bar's width is added so that
// the bar does not cover the last one. The size hint is usable even before the bar has been laid
// out.
void TFormAnalComb::AdattaTabella() {
    Tabella->setMinimumWidth(AdattaColonne(Tabella) + Tabella->verticalScrollBar()->sizeHint().width());
}

// Row r takes its label straight from EtichetteLivelli[r] but its event through OrdineLivelli[r],
// so the two arrays must list the levels in the same order. The store's event count is the base
// passed to both Frequenza and IC.
void TFormAnalComb::AggiornaTabella() {
    const int32_t valide = GestoreEventi->NumeroDiEventi();
    for (int r = 0; r < 8; ++r) {
        const TEvento& ev = GestoreEventi->Evento(OrdineLivelli[r]);
        const QString testi[6] = {QString::fromLatin1(EtichetteLivelli[r]),
                                  QString::number(ev.Uscite),
                                  FormattaDecimale(ev.Frequenza(valide), 1),
                                  QString::number(ev.SettimaneDiAssenza),
                                  QString::number(ev.MassimaAssenza),
                                  FormattaDecimale(ev.IC(valide), 2)};
        for (int c = 0; c < 6; ++c) {
            // The table takes ownership of the item and deletes the one it replaces, so refilling
            // does not leak.
            auto* it = new QTableWidgetItem(testi[c]);
            it->setTextAlignment(c == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
            // Only the level's label turns red, and only for an IC strictly above 1. The test uses
            // the raw value, not the rounded text in the last column.
            if (c == 0 && ev.IC(valide) > 1) it->setForeground(Qt::red);
            Tabella->setItem(r, c, it);
        }
    }
}

// The headings are written separately, in shorter wording than on screen, and the loop adds one
// because the sheet columns count from 1. The figures come from the table's model, so the export
// follows what the table holds.
bool TFormAnalComb::EsportaExcel(TExcel& excel) {
    return TrasferisciInExcel(this, excel, [this](TExcel& x) {
        const char* intest[6] = {"Estratti", "Uscite", "Frequenza", "Ritardo Att.", "Ritardo Max", "IC"};
        for (int c = 0; c < 6; ++c) x.PutStr(1, c + 1, QString::fromLatin1(intest[c]));
        EsportaGrigliaInExcel(*Tabella->model(), x, 1, 2);
    });
}

// Virtual, so a derived class can confirm the printer in another way; Stampa reaches the dialog
// only through this method.
bool TFormAnalComb::ConfermaStampante(QPrinter& stampante) { return ConfermaStampanteDialogo(stampante, this); }

// Every table cell must have an item, since the texts are read without a null check; the
// constructor's first fill ensures this. The grid has nine rows, one for headings and eight for
// levels, so table row r goes to grid row r + 1.
bool TFormAnalComb::Stampa() {
    TGrigliaTesti g(6, 9, 50, Tabella->rowHeight(0));
    for (int c = 0; c < 6; ++c) g.ImpostaLarghezza(c, Tabella->columnWidth(c));
    const char* intest[6] = {" Numero di Estratti", "  Uscite", " Frequenza", " Rit. Att.", " Rit. Max.", "    IC"};
    // Leading spaces shift each column's text to the right inside its cell: in the second column,
    // "12" becomes three spaces and "12".
    const int spazi[6] = {10, 3, 3, 4, 4, 3};
    for (int c = 0; c < 6; ++c) {
        g.ImpostaCella(c, 0, QString::fromLatin1(intest[c]));
        for (int r = 0; r < 8; ++r) g.ImpostaCella(c, r + 1, QString(spazi[c], ' ') + Tabella->item(r, c)->text());
    }
    // Locals such as the grid are captured by reference, so the drawing must run before Stampa
    // returns.
    auto disegna = [&](TmmPrinter& st) {
        st.TelaStampa().ImpostaFont(FontTabulato8);
        const QString testa = QStringLiteral("Analisi della combinazione : ");
        st.ScriviTesto(testa, 5, 10);
        double x = 5 + st.LarghezzaTesto(testa), y = 10;
        for (int n : CurrComb) {
            const QString t = QString::number(n) + " ";
            // The check comes before a number is drawn. On a page 210 wide the limit is 195, so a
            // number due at 196 moves down 5 and starts again under the first one, clear of the
            // heading.
            if (x > st.LarghezzaPagina() - 15) {
                x = 5 + st.LarghezzaTesto(testa);
                y += 5;
            }
            st.ScriviTesto(t, x, y);
            x += st.LarghezzaTesto(t) + 1.5;
        }
        // The grid hangs from the last line of numbers: one line leaves y at 10 and puts the grid
        // at 32, two lines put it at 37.
        st.StampaGriglia(g, 30, y + 22, 0.4);
    };
    return StampaConConferma(QStringLiteral("Analisi Combinazione"), disegna,
                             [this] { return ConfermaStampante(StampanteSelezionata()); },
                             QStringLiteral("Impossibile stampare i dati."));
}

// ---------------------------------------------------------------------------

TFormSelezionaFormazioneNumerica::TFormSelezionaFormazioneNumerica(QWidget* parent) : QDialog(parent) {
    setObjectName("TFormSelezionaFormazioneNumerica");
    setProperty("ContestoAiuto", 114);
    setWindowTitle(QStringLiteral("Selezione Formazioni Numeriche"));
    auto* colonna = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    auto* sx = new QVBoxLayout;
    sx->addWidget(new QLabel(QStringLiteral("Gruppi di Formazioni"), this));
    ListaFormazioni = new QListWidget(this);
    ListaFormazioni->setObjectName("ListaFormazioni");
    sx->addWidget(ListaFormazioni);
    riga->addLayout(sx);
    auto* dx = new QVBoxLayout;
    dx->addWidget(new QLabel(QStringLiteral("Formazioni Numeriche"), this));
    ListaGruppi = new QListWidget(this);
    ListaGruppi->setObjectName("ListaGruppi");
    dx->addWidget(ListaGruppi);
    auto* tasti = new QHBoxLayout;
    BtnTutti = new QPushButton(QStringLiteral("Tutti"), this);
    BtnNessuno = new QPushButton(QStringLiteral("Nessuno"), this);
    tasti->addWidget(BtnTutti);
    tasti->addWidget(BtnNessuno);
    dx->addLayout(tasti);
    riga->addLayout(dx);
    colonna->addLayout(riga);
    colonna->addWidget(new QLabel(QStringLiteral("Formazioni Numeriche Selezionate"), this));
    ModelloSelezionate = new TModelloRighe({"Nome", "Formazione"}, this);
    GrigliaSelezionate = new QTableView(this);
    GrigliaSelezionate->setModel(ModelloSelezionate);
    colonna->addWidget(GrigliaSelezionate);
    auto* pulsanti = new QHBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    pulsanti->addStretch();
    pulsanti->addWidget(BtnOk);
    pulsanti->addWidget(BtnAnnulla);
    colonna->addLayout(pulsanti);
    // Checked copies the shape of the store: groups of three and five elements give rows of three
    // and five false values. One index serves the name list, Checked and Formazioni alike, so the
    // store must keep its order and sizes while the dialog is in use.
    if (GestoreFormazioni) {
        QStringList nomi;
        GestoreFormazioni->ElencoNomi(nomi);
        ListaFormazioni->addItems(nomi);
        for (const auto& f : GestoreFormazioni->Formazioni) Checked.emplace_back(f->Elementi.size(), false);
    }
    connect(ListaFormazioni, &QListWidget::currentRowChanged, this, [this](int r) { MostraFormazione(r); });
    // Qt also emits itemChanged for changes made by code, so the flag keeps fills and bulk ticks
    // from triggering a rebuild for each item.
    connect(ListaGruppi, &QListWidget::itemChanged, this, [this] {
        if (!riempimento_) Ricostruisci();
    });
    // Ticks or clears only the group in view, then rebuilds once: twenty items cost one rebuild,
    // not twenty.
    auto tutti = [this](bool v) {
        riempimento_ = true;
        for (int i = 0; i < ListaGruppi->count(); ++i) ListaGruppi->item(i)->setCheckState(v ? Qt::Checked : Qt::Unchecked);
        riempimento_ = false;
        Ricostruisci();
    };
    // The helper is captured by value because it is a local of the constructor and is gone by the
    // time the button is clicked.
    connect(BtnTutti, &QPushButton::clicked, this, [tutti] { tutti(true); });
    connect(BtnNessuno, &QPushButton::clicked, this, [tutti] { tutti(false); });
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        // The result list needs no work here, since it has been rebuilt after each tick.
        Confermato = true;
        accept();
    });
    connect(BtnAnnulla, &QPushButton::clicked, this, [this] {
        // Only the result list is emptied. The ticks remain in Checked, and the next showing
        // rebuilds the list from them.
        ListaCombSelezionate.clear();
        reject();
    });
    resize(520, 480);
}

// Setting row 0 emits no signal when it is already current, so the group is also shown directly.
// Showing it twice does no harm, because each fill starts from Checked.
void TFormSelezionaFormazioneNumerica::showEvent(QShowEvent* e) {
    if (ListaFormazioni->count() > 0) {
        ListaFormazioni->setCurrentRow(0);
        MostraFormazione(0);
    }
    Ricostruisci();
    QDialog::showEvent(e);
}

void TFormSelezionaFormazioneNumerica::MostraFormazione(int f) {
    // Qt reports row -1 when the list has no current row, and that ends here too.
    if (!GestoreFormazioni || f < 0 || size_t(f) >= GestoreFormazioni->Formazioni.size()) return;
    inVista_ = f;
    // Setting flags and check state on an inserted item emits itemChanged. Without the flag,
    // Ricostruisci would run on a half-filled list and could overwrite a stored tick before it is
    // read back.
    riempimento_ = true;
    ListaGruppi->clear();
    const TFormazione& formazione = *GestoreFormazioni->Formazioni[size_t(f)];
    for (size_t g = 0; g < formazione.Elementi.size(); ++g) {
        // Passing the list as parent both appends the item and gives the list ownership of it.
        auto* it = new QListWidgetItem(formazione.Elementi[g]->Nome, ListaGruppi);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Checked[size_t(f)][g] ? Qt::Checked : Qt::Unchecked);
    }
    riempimento_ = false;
}

// Works in two steps: the visible ticks are saved into Checked, then the result is built from all
// of Checked, so groups out of view keep their choices. The order is by group, then by element,
// and a combination ticked in two groups appears twice.
void TFormSelezionaFormazioneNumerica::Ricostruisci() {
    // The index is -1 until a group has been shown, and then there is nothing to save.
    if (inVista_ >= 0 && size_t(inVista_) < Checked.size())
        for (int i = 0; i < ListaGruppi->count() && size_t(i) < Checked[size_t(inVista_)].size(); ++i)
            Checked[size_t(inVista_)][size_t(i)] = ListaGruppi->item(i)->checkState() == Qt::Checked;
    ListaCombSelezionate.clear();
    std::vector<std::vector<QVariant>> righe;
    for (size_t f = 0; GestoreFormazioni && f < Checked.size(); ++f)
        for (size_t g = 0; g < Checked[f].size(); ++g) {
            if (!Checked[f][g]) continue;
            const TElementoFormazione& el = *GestoreFormazioni->Formazioni[f]->Elementi[g];
            // List and grid rows are added in pairs, so grid row n describes entry n of
            // ListaCombSelezionate.
            ListaCombSelezionate.push_back(el.Combinazione);
            righe.push_back({el.Nome, el.Combinazione.ComeTesto(false)});
        }
    ModelloSelezionate->ImpostaRighe(std::move(righe));
}

// ---------------------------------------------------------------------------

TFormTopTen::TFormTopTen(QWidget* parent) : QDialog(parent) {
    setObjectName("TFormTopTen");
    setProperty("ContestoAiuto", 159);
    setWindowTitle(QStringLiteral("Stampa Top Ten"));
    auto* colonna = new QVBoxLayout(this);
    auto* gruppo = new QGroupBox(QStringLiteral("Tipo di tabella da stampare"), this);
    auto* g = new QVBoxLayout(gruppo);
    RadioRitardati = new QRadioButton(QString::fromUtf8("10 Numeri più Ritardati"), gruppo);
    RadioFrequenti = new QRadioButton(QString::fromUtf8("10 Numeri più Frequenti"), gruppo);
    RadioRitardati->setObjectName("RadioRitardati");
    RadioFrequenti->setObjectName("RadioFrequenti");
    // One choice is set from the start, and buttons under the same parent exclude each other, so
    // Stampa needs to read only this one.
    RadioRitardati->setChecked(true);
    g->addWidget(RadioRitardati);
    g->addWidget(RadioFrequenti);
    colonna->addWidget(gruppo);
    auto* pulsanti = new QHBoxLayout;
    BtnStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    BtnStampa->setObjectName("BtnStampa");
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    pulsanti->addWidget(BtnStampa);
    pulsanti->addWidget(annulla);
    colonna->addLayout(pulsanti);
    connect(BtnStampa, &QPushButton::clicked, this, [this] { Stampa(); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    LargaPerIlTitolo(this);
}

bool TFormTopTen::ConfermaStampante(QPrinter& stampante) { return ConfermaStampanteDialogo(stampante, this); }

// Returns false without a message when there is no archive. Otherwise the ranking is computed anew
// for each print, by delay or by frequency as the radio buttons say.
bool TFormTopTen::Stampa() {
    if (!ArchivioEstrazioni) return false;
    const bool ritardati = RadioRitardati->isChecked();
    const std::vector<TEvento> dieci = TopTen(*ArchivioEstrazioni, ritardati);
    // Eleven rows are one heading and ten numbers, so the ranking must not exceed ten entries.
    TGrigliaTesti g(2, 11, 60, 20);
    g.ImpostaCella(0, 0, QStringLiteral("     Numero"));
    g.ImpostaCella(1, 0, ritardati ? QStringLiteral("     Ritardo") : QStringLiteral("    Frequenza"));
    for (size_t i = 0; i < dieci.size(); ++i) {
        // Codice counts from zero: code 0 prints as 1 and code 89 as 90. The row is also shifted
        // by one, past the heading.
        g.ImpostaCella(0, int(i) + 1, QString(9, ' ') + QString::number(dieci[i].Codice + 1));
        g.ImpostaCella(1, int(i) + 1, ritardati ? QString(8, ' ') + QString::number(dieci[i].SettimaneDiAssenza)
                                                : QString(9, ' ') + QString::number(dieci[i].Uscite));
    }
    auto disegna = [&](TmmPrinter& st) {
        TTelaStampa& t = st.TelaStampa();
        // Liberation Serif: the metric twin of Times New Roman.
        t.Font = QFont(QStringLiteral("Liberation Serif"), 26, QFont::Bold);
        t.SpessorePenna = 2;
        st.ScriviTestoCentrato(ritardati ? QString::fromUtf8("Stampa dei 10 numeri più ritardati")
                                         : QString::fromUtf8("Stampa dei 10 numeri più frequenti"),
                               15);
        // With no current system the contest number prints as 0.
        st.ScriviTestoCentrato(QString::fromUtf8("per il concorso Nº ") +
                                   QString::number(SistemaCorrente ? SistemaCorrente->Concorso : 0),
                               27);
        // The drawing state carries over between calls, so the size drops from 26 to 20 only after
        // both title lines are written and before the grid is drawn.
        t.Font.setPointSize(20);
        st.StampaGriglia(g, 58, 50, 0.7);
    };
    return StampaConConferma(QStringLiteral("Tabellone"), disegna,
                             [this] { return ConfermaStampante(StampanteSelezionata()); },
                             QStringLiteral("Impossibile stampare i dati."));
}
