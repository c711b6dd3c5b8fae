/*
 * Shows the history of one condition's data in a dialog with two tabs: frequencies, as a chart of
 * one series or a table of every series, and delays, as a table only. ImpostaOggetto runs first,
 * with GrDati already set, and fixes the value range and table sizes that the later steps rely on.
 * Showing the window resets the choices and calls Aggiorna, which redraws the chart and refills
 * both tables from GrDati and the state of the buttons. Printing and export then work on those
 * same widgets without recomputing anything.
 */
#include "statistics/windows/FinestreAnalisiCondizione.h"

#include <QApplication>
#include <QShowEvent>
#include <climits>
#include <cmath>
#include <functional>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "conditions/T_Punteggio_Common.h"
#include "core/FunzioniSistema.h"
#include "core/Numerici.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TGrafico.h"
#include "statistics/StatisticheCondizione.h"
#include "statistics/windows/TabellaBande.h"

namespace {
// Only the table width is derived from this: ImpostaOggetto takes 30 and 5 off it, leaving 585 to
// share among the series.
constexpr int LarghezzaPagina = 620;

// Lines the widgets up on the left, the final stretch taking the spare room. The layout has no
// parent yet, so the caller must hand it to addLayout, which takes ownership.
QHBoxLayout* Riga(std::initializer_list<QWidget*> w) {
    auto* l = new QHBoxLayout;
    for (QWidget* x : w) l->addWidget(x);
    l->addStretch();
    return l;
}

// The table's width: 190 (or the single width) for one series, available / 4.1
// × n for two to four, the whole available width for five.
int LarghezzaTabella(int n, int singola, int disponibile) {
    // With 585 available, two series get 585 / 4.1 × 2 = 285, three get 428, four get 571 and five
    // the full 585.
    if (n <= 1) return singola;
    if (n >= 5) return disponibile;
    return int(std::lround(disponibile / 4.1 * n));
}

// Label column shown beside "N." only when some label is not a number.
void ImpostaColonneValori(TTabellaBande* t, bool numeriche) {
    t->setColumnHidden(1, numeriche);
    // Column 0 holds the value itself in both cases; when the label column is hidden because it
    // would repeat the same number, column 0 takes over its caption.
    t->Modello->ImpostaTitolo(0, numeriche ? QStringLiteral("Val.") : QStringLiteral("N."));
    t->setColumnWidth(0, numeriche ? 30 : 35);
}

// Works on a copy of the application font, so only this table's model changes size.
void ImpostaCarattere(TTabellaBande* t, bool piccolo) {
    QFont f = QApplication::font();
    f.setPointSize(piccolo ? 7 : 8);
    t->Modello->Carattere = f;
}

// The value itself is the index into the series' labels; one outside the list gives an empty text.
// The series number s is not checked, so it must already be valid.
QString Etichetta(const TGestoreGrDati_Common& d, int s, int v) {
    const QStringList& e = d.Serie[size_t(s)].Etichette;
    return v >= 0 && v < e.size() ? e[v] : QString();
}

// Two fixed columns in band 0, then the given captions repeated for bands 1 to 5. The tables'
// column arithmetic depends on this order: with two captions series j starts at column 2j, with
// three at 3j - 1.
std::vector<TModelloBande::TColonna> Colonne(std::initializer_list<const char*> perSerie) {
    std::vector<TModelloBande::TColonna> c{{0, "N."}, {0, "Val."}};
    for (int s = 1; s <= 5; ++s)
        for (const char* t : perSerie) c.push_back({s, QString::fromUtf8(t)});
    return c;
}
}  // namespace

// ---------------------------------------------------------------- TFrmArchivio

TFrmArchivio::TFrmArchivio(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmArchivio");
    setWindowTitle(QStringLiteral("Andamento storico della quantità dei Segni"));
    CartellaExcel = CartellaDocumentiProduttore();
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    PageControl->addTab(TabSheet1, QStringLiteral("Frequenze"));
    PageControl->addTab(TabSheet2, QStringLiteral("Ritardi"));

    SpeedPunti = PulsanteVeloce("Pres.", "SpeedPunti", TabSheet1);
    SpeedCons = PulsanteVeloce("Cons.", "SpeedCons", TabSheet1);
    SpeedPercentuali = PulsanteVeloce("%", "SpeedPercentuali", TabSheet1);
    SpeedValori = PulsanteVeloce("Valori", "SpeedValori", TabSheet1);
    SpeedGrafico = PulsanteVeloce("Grafico", "SpeedGrafico", TabSheet1);
    SpeedTabella = PulsanteVeloce("Tabella", "SpeedTabella", TabSheet1);
    // Three independent choices. Aggiorna tests SpeedGrafico for the chart and SpeedTabella for
    // the scroll bar, so one button of each pair has to be down and the other up.
    CoppiaVeloce(SpeedPunti, SpeedCons, this);
    CoppiaVeloce(SpeedPercentuali, SpeedValori, this);
    CoppiaVeloce(SpeedGrafico, SpeedTabella, this);
    Chart = new TGrafico(TabSheet1);
    Chart->setObjectName("Chart");
    Chart->Orizzontale = false;
    Chart->MostraValori = false;
    Chart->setMinimumSize(560, 240);
    ScrollBar = new QScrollBar(Qt::Horizontal, TabSheet1);
    ScrollBar->setObjectName("ScrollBar");
    GridFreq = new TTabellaBande(Colonne({"Punt.", "Consec."}), TabSheet1);
    GridFreq->setObjectName("GridFreq");
    // Left empty here: the series buttons depend on the data, so ImpostaOggetto creates them.
    barraSerie_ = new QWidget(TabSheet1);
    auto* ls = new QHBoxLayout(barraSerie_);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->setSpacing(0);
    ls->addStretch();
    auto* l1 = new QVBoxLayout(TabSheet1);
    l1->addLayout(Riga({SpeedPunti, SpeedCons, SpeedPercentuali, SpeedValori, SpeedGrafico, SpeedTabella}));
    l1->addWidget(Chart, 1);
    l1->addWidget(ScrollBar);
    l1->addWidget(GridFreq, 1, Qt::AlignHCenter);
    l1->addWidget(barraSerie_);

    SpeedPuntirit = PulsanteVeloce("Punti", "SpeedPuntirit", TabSheet2);
    SpeedConsRit = PulsanteVeloce("Cons.", "SpeedConsRit", TabSheet2);
    CoppiaVeloce(SpeedPuntirit, SpeedConsRit, this);
    GridRit = new TTabellaBande(Colonne({"Att.", "Max.", "IC"}), TabSheet2);
    GridRit->setObjectName("GridRit");
    auto* l2 = new QVBoxLayout(TabSheet2);
    l2->addLayout(Riga({SpeedPuntirit, SpeedConsRit}));
    l2->addWidget(GridRit, 1, Qt::AlignHCenter);
    l2->addStretch();

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    StampaBtn = new QPushButton(QStringLiteral("Stampa"), this);
    StampaBtn->setObjectName("StampaBtn");
    BtnExcel = new QPushButton(QStringLiteral("&Excel"), this);
    BtnExcel->setObjectName("BtnExcel");
    BitBtn2 = new QPushButton(QStringLiteral("&Aiuto"), this);
    BitBtn2->setObjectName("BitBtn2");
    auto* l = new QVBoxLayout(this);
    l->addWidget(PageControl, 1);
    l->addLayout(Riga({OKBtn, StampaBtn, BtnExcel, BitBtn2}));

    // Connected to clicked, which setChecked does not emit: code that changes a button itself must
    // call Aggiorna afterwards, as showEvent does.
    for (QToolButton* b : {SpeedPunti, SpeedCons, SpeedPercentuali, SpeedValori, SpeedGrafico, SpeedTabella,
                           SpeedPuntirit, SpeedConsRit})
        connect(b, &QToolButton::clicked, this, &TFrmArchivio::Aggiorna);
    // Changing tab does not run Aggiorna, so the export button is updated here by the same rule:
    // enabled on the delays tab, or on the first one when the table is chosen.
    connect(PageControl, &QTabWidget::currentChanged, this,
            [this] { BtnExcel->setEnabled(PageControl->currentIndex() == 1 || SpeedTabella->isChecked()); });
    // Scrolling only moves the first visible bar and repaints; the chart's data stay as Aggiorna
    // left them.
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this](int v) {
        Chart->PrimaBarra = v;
        Chart->update();
    });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(StampaBtn, &QPushButton::clicked, this, &TFrmArchivio::Stampa);
    connect(BtnExcel, &QPushButton::clicked, this, &TFrmArchivio::Excel);
    resize(640, 480);
}

// Keeps the address of the condition, not a copy, so it must outlive its use here. Without GrDati
// nothing else is set up.
void TFrmArchivio::ImpostaOggetto(T_Cond_Common& condizione) {
    Condizione = &condizione;
    if (!GrDati) return;
    setWindowTitle(GrDati->TitoloStatistica);
    PageControl->setCurrentIndex(0);
    // The range across the series, which gives both tables their rows; it must be known before
    // Aggiorna fills them.
    GrDati->EstremiValori(ValoreMin, ValoreMax);
    CreaPulsantiSerie(barraSerie_, gruppoSerie_, *GrDati, PulsantiSerie, this, [this] { Aggiorna(); });
    const bool numeriche = GrDati->EtichetteNumeriche();
    ImpostaColonneValori(GridFreq, numeriche);
    ImpostaColonneValori(GridRit, numeriche);
    // Height in rows: a range 0 to 6 gives 7, a maximum above 13 gives a fixed 15, and an empty
    // range still keeps one.
    const int righe = ValoreMax > 13 ? 15 : std::max(1, ValoreMax - ValoreMin + 1);
    const int larghezza = LarghezzaTabella(GrDati->NumeroSerie, 190, LarghezzaPagina - 30 - 5);
    for (TTabellaBande* t : {GridFreq, GridRit}) {
        t->setFixedHeight(t->AltezzaPer(righe));
        t->setFixedWidth(larghezza + t->verticalHeader()->sizeHint().width());
        t->MostraBande(GrDati->NumeroSerie);
    }
}

int TFrmArchivio::SerieSelezionata() const { return SerieDelPulsante(PulsantiSerie); }

// A spontaneous event comes from the window system, for instance on restoring a minimised window;
// returning there keeps the user's choices. Otherwise each showing starts from percentages,
// presences and the chart.
void TFrmArchivio::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    SpeedPercentuali->setChecked(true);
    SpeedPunti->setChecked(true);
    SpeedGrafico->setChecked(true);
    SpeedPuntirit->setChecked(true);
    PageControl->setCurrentIndex(0);
    bool alcuna = false;
    // The delays table shows the series together, so one series with consecutive data is enough to
    // enable its button.
    for (int s = 1; GrDati && s <= GrDati->NumeroSerie; ++s) alcuna = alcuna || GrDati->HaConsecutivi(s);
    SpeedConsRit->setEnabled(alcuna);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Aggiorna();
    QApplication::restoreOverrideCursor();
}

void TFrmArchivio::Aggiorna() {
    if (!GrDati) return;
    const TGestoreGrDati_Common& d = *GrDati;
    const int s = SerieSelezionata();
    const bool tabella = SpeedTabella->isChecked();
    // The table has columns for both presences and consecutives, so the choice matters only to the
    // chart. The fallback to SpeedPunti must come before the chart reads that button.
    SpeedCons->setEnabled(d.HaConsecutivi(s) && !tabella);
    if (!SpeedCons->isEnabled()) SpeedPunti->setChecked(true);
    Chart->setVisible(SpeedGrafico->isChecked());
    ScrollBar->setVisible(!tabella);

    // The chart of the selected series.
    const bool percento = SpeedPercentuali->isChecked();
    Chart->Clear();
    Chart->Titolo = percento ? QStringLiteral("Frequenza %") : QStringLiteral("Nº di concorsi");
    const TSerieGrDati* serie = d.SerieNumero(s);
    const TLetturaStat a{serie ? serie->StatArchivio.get() : nullptr, SpeedPunti->isChecked()};
    for (int v = d.ValoreMinimo(s); v <= d.ValoreMassimo(s); ++v) {
        if (percento) {
            // With no draws counted the division is skipped and each value gets a zero bar without
            // a label.
            if (a.Totale() == 0)
                Chart->Aggiungi(0, QString());
            else
                Chart->Aggiungi(double(a.Frequenza(v)) / double(a.Totale()) * 100.0, Etichetta(d, s, v));
        } else {
            Chart->Aggiungi(double(a.Frequenza(v)), Etichetta(d, s, v));
        }
    }
    // The bar count includes both ends of the range: values 0 to 6 make 7 bars.
    ImpostaScorrimento(Chart, ScrollBar, d.ValoreMassimo(s) - d.ValoreMinimo(s) + 1, !tabella);
    // Both tables are refilled even while hidden, so changing tab, printing or exporting finds
    // them up to date.
    TabellaFrequenze();
    TabellaRitardi();
    BtnExcel->setEnabled(PageControl->currentIndex() == 1 || tabella);
    GridFreq->setVisible(!SpeedGrafico->isChecked());
}

// One row per value of the common range, with two columns per series. Serie is read from index 1,
// matching the band numbers, as band 0 holds the fixed columns.
void TFrmArchivio::TabellaFrequenze() {
    const TGestoreGrDati_Common& d = *GrDati;
    TModelloBande* m = GridFreq->Modello;
    const bool percento = SpeedPercentuali->isChecked();
    for (int b = 1; b <= 5; ++b) m->ImpostaBanda(b, b <= d.NumeroSerie ? d.Serie[size_t(b)].NomeSerie : QString());
    GridFreq->MostraBande(d.NumeroSerie);
    // The larger font is used only for percentages with fewer than five series; counts, or five
    // series, get the smaller one.
    ImpostaCarattere(GridFreq, !(percento && d.NumeroSerie < 5));
    const int righe = std::max(0, ValoreMax - ValoreMin + 1);
    m->Reimposta(righe);
    const QString vuoto(8, u' ');
    for (int r = 0; r < righe; ++r) {
        const int v = ValoreMin + r;
        QString etichetta;
        d.Etichetta(v, etichetta);
        m->ImpostaCella(r, 0, QString::number(v));
        m->ImpostaCella(r, 1, etichetta);
        for (int j = 1; j <= d.NumeroSerie; ++j) {
            QString punt = vuoto, cons = vuoto;
            // A series may cover less than the common range; outside its own limits its cells stay
            // blank rather than showing zero.
            if (d.ValoreMinimo(j) <= v && v <= d.ValoreMassimo(j)) {
                const T_FrequenzeRitardi* st = d.Serie[size_t(j)].StatArchivio.get();
                const TLetturaStat p{st, true}, c{st, false};
                const bool haCons = d.HaConsecutivi(j);
                if (!percento) {
                    punt = QString::number(p.Frequenza(v));
                    if (haCons) cons = QString::number(c.Frequenza(v));
                } else if (p.Totale() != 0) {
                    // Presences and consecutives are both divided by the presence total, so they
                    // compare directly: 25 out of 200 gives 12.5.
                    const double t = double(p.Totale());
                    punt = TestoLarghezza(double(p.Frequenza(v)) / t * 100.0, 4, 2);
                    if (haCons) cons = TestoLarghezza(double(c.Frequenza(v)) / t * 100.0, 4, 2);
                } else {
                    punt = FormattaDecimale(0, 1);
                    if (haCons) cons = FormattaDecimale(0, 1);
                }
            }
            // Series 1 fills columns 2 and 3, series 5 columns 10 and 11.
            m->ImpostaCella(r, 2 * j, AllineaDestra(punt, 8));
            m->ImpostaCella(r, 2 * j + 1, AllineaDestra(cons, 8));
        }
    }
    m->FineAggiornamento();
    if (righe > 0) GridFreq->setCurrentIndex(m->index(0, 0));
}

// Same rows as the frequency table, but three columns per series, and one button switches the
// whole table between presences and consecutives.
void TFrmArchivio::TabellaRitardi() {
    const TGestoreGrDati_Common& d = *GrDati;
    TModelloBande* m = GridRit->Modello;
    for (int b = 1; b <= 5; ++b) m->ImpostaBanda(b, b <= d.NumeroSerie ? d.Serie[size_t(b)].NomeSerie : QString());
    GridRit->MostraBande(d.NumeroSerie);
    ImpostaCarattere(GridRit, false);
    const bool punti = SpeedPuntirit->isChecked();
    const int righe = std::max(0, ValoreMax - ValoreMin + 1);
    m->Reimposta(righe);
    for (int r = 0; r < righe; ++r) {
        const int v = ValoreMin + r;
        QString etichetta;
        d.Etichetta(v, etichetta);
        m->ImpostaCella(r, 0, QString::number(v));
        m->ImpostaCella(r, 1, etichetta);
        for (int j = 1; j <= d.NumeroSerie; ++j) {
            QString att(5, u' '), max(5, u' '), ic;
            // In consecutive mode a series without such data is left blank, even for values within
            // its range.
            if (d.ValoreMinimo(j) <= v && v <= d.ValoreMassimo(j) && (punti || d.HaConsecutivi(j))) {
                const TLetturaStat a{d.Serie[size_t(j)].StatArchivio.get(), punti};
                att = AllineaDestra(QString::number(a.Ritardo(v)), 5);
                max = AllineaDestra(QString::number(a.RitardoMassimo(v)), 5);
                // Relative frequency times current delay: 30 times in 120 draws with a delay of 8
                // gives 0.25 × 8 = 2. A zero total gives a plain zero instead of a division.
                ic = a.Totale() != 0
                         ? TestoLarghezza(double(a.Frequenza(v)) / double(a.Totale()) * double(a.Ritardo(v)), 3, 2)
                         : FormattaDecimale(0, 1);
            }
            // Series 1 fills columns 2 to 4, series 5 columns 14 to 16.
            m->ImpostaCella(r, 3 * j - 1 + 0 + 0, att);
            m->ImpostaCella(r, 3 * j, max);
            m->ImpostaCella(r, 3 * j + 1, ic);
        }
    }
    m->FineAggiornamento();
    if (righe > 0) GridRit->setCurrentIndex(m->index(0, 0));
}

// The suffix follows the consecutive button of the tab in view; without data the title is empty.
QString TFrmArchivio::TitoloStampa() const {
    if (!GrDati) return {};
    if (PageControl->currentIndex() == 1)
        return GrDati->TitoloRitardi + (SpeedConsRit->isChecked() ? QStringLiteral(" - Consecutività") : QString());
    return GrDati->TitoloFrequenze + (SpeedCons->isChecked() ? QStringLiteral(" - Consecutività") : QString());
}

bool TFrmArchivio::StampaGraficoSu(QPrinter& stampante) const {
    // The leading :: is needed: the member of the same name would otherwise hide the free
    // function.
    return ::StampaGraficoSu(stampante, *Chart, GrDati ? GrDati->TitoloFrequenze : QString());
}

// The chart is printed only when it is what the first tab shows; in the other cases the table of
// the current tab goes out.
void TFrmArchivio::Stampa() {
    if (PageControl->currentIndex() == 0 && SpeedGrafico->isChecked())
        StampaGrafico(this, *Chart, GrDati ? GrDati->TitoloFrequenze : QString());
    else
        StampaTabella(PageControl->currentIndex() == 1 ? GridRit : GridFreq, TitoloStampa());
}

void TFrmArchivio::Excel() {
    // The folder is joined to a slash here, so CartellaExcel is expected without one at its end.
    EsportaGrigliaSuFile(PageControl->currentIndex() == 1 ? GridRit : GridFreq, true, CartellaExcel + "/");
}
