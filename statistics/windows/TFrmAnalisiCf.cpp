/*
 * Runs the column-analysis dialog of one condition, as a bar chart of one series, a pair of pies
 * with global figures, or a table of all series. The caller sets GrDati, then calls
 * ImpostaOggetto, which fits title, series buttons and column widths to the data, and then runs
 * the dialog. The show event puts the buttons in their starting state and makes the first refresh.
 * From then on the view and series buttons lead to Aggiorna, which reads the button states and
 * refills table, bars and pies from the holder's counters. Scrolling only moves the chart's first
 * bar. At the end, a factory object opens this dialog and the archive one on request.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <cmath>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "conditions/T_Punteggio_Common.h"
#include "core/FunzioniSistema.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TGrafico.h"
#include "statistics/StatisticheCondizione.h"
#include "statistics/windows/FinestreAnalisiCondizione.h"
#include "statistics/windows/TabellaBande.h"

namespace {
// A colour swatch and its caption in one container, so that hiding the returned widget hides both.
// The swatch needs autoFillBackground, since a plain label doesn't paint its palette's Window
// colour by itself.
QWidget* Legenda(const QString& testo, const QColor& colore, const char* nome, QWidget* padre) {
    auto* w = new QWidget(padre);
    w->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* box = new QLabel(w);
    box->setFixedSize(12, 12);
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, colore);
    box->setPalette(pal);
    l->addWidget(box);
    l->addWidget(new QLabel(testo, w));
    return w;
}
}  // namespace

// Works out two percentages for series s: CF from the integral counters, the share of analysed
// columns the condition removes, and FS from the archive counters, the share of past draws it
// accepts. prima must be the one VistaSerie gave for the same series, because it picks the
// counters read. A missing series returns the figures as constructed.
TFigureGlobali CalcolaFigureGlobali(const TGestoreGrDati_Common& d, int s, bool prima, const TPartePunteggio& parte) {
    TFigureGlobali f;
    const TSerieGrDati* serie = d.SerieNumero(s);
    if (!serie) return f;
    const TLetturaStat a{serie->StatArchivio.get(), prima}, integ{serie->StatIntegrale.get(), prima};
    int64_t estrazioni = 0, centrate = 0, tolte = 0;
    // With intervals the top value n stands for the rejected cases: it counts among the draws but
    // not among the hits, and its columns are the ones removed. With n = 3 and archive frequencies
    // 10, 20, 30, 40 there are 100 draws and 60 hits, so FS is 60.
    if (d.Intervalli) {
        const int n = d.ValoreMassimo(s);
        for (int v = 0; v <= n; ++v) estrazioni += a.Frequenza(v);
        for (int v = 0; v < n; ++v) centrate += a.Frequenza(v);
        tolte = d.Attivata ? integ.Frequenza(n) : 0;
    } else if (parte.Usata) {
        // v also indexes parte.Valori, so the series' maximum is capped at the last entry of that
        // table.
        const int massimo = std::min(d.ValoreMassimo(s), TPartePunteggio::NumeroValori - 1);
        for (int v = 0; v <= massimo; ++v) {
            estrazioni += a.Frequenza(v);
            // State 1 is a hit and state 0 a removal, the latter only when the condition is
            // active. Any other state adds to the draws alone, and so lowers FS without raising
            // CF.
            const uint8_t stato = parte.Valori[size_t(v)].Stato;
            if (stato == 1) centrate += a.Frequenza(v);
            else if (stato == 0 && d.Attivata) tolte += integ.Frequenza(v);
        }
    }
    // Both ratios fall back to 0 when their divisor is 0. 250 columns removed out of 1000 give CF
    // = 25.
    f.CF = d.ColonneAnalizzate > 0 ? double(tolte) / double(d.ColonneAnalizzate) * 100.0 : 0.0;
    f.FS = estrazioni > 0 ? double(centrate) / double(estrazioni) * 100.0 : 0.0;
    return f;
}

// The factor divides the share of columns removed by the share of draws missed: cf = 40 and fs =
// 80 give 40 / 20 = 2. At fs = 100 the divisor would be zero, so only the caption is returned.
QString TestoFattoreConvenienza(double cf, double fs) {
    QString t = QStringLiteral("Fattore di Convenienza : ");
    if (fs != 100.0) t += TestoLarghezza(cf / (100.0 - fs), 4, 2);
    return t;
}

TFrmAnalisiCf::TFrmAnalisiCf(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmAnalisiCf");
    setWindowTitle(QStringLiteral("Analisi Colonnare"));
    SpeedSingola = PulsanteVeloce("Singola", "SpeedSingola", this);
    SpeedGlobale = PulsanteVeloce("Globale", "SpeedGlobale", this);
    SpeedPercentuali = PulsanteVeloce("%", "SpeedPercentuali", this);
    SpeedValori = PulsanteVeloce("Valori", "SpeedValori", this);
    SpeedPunti = PulsanteVeloce("Pres.", "SpeedPunti", this);
    SpeedCons = PulsanteVeloce("Cons.", "SpeedCons", this);
    SpeedGrafico = PulsanteVeloce("Grafico", "SpeedGrafico", this);
    SpeedTabella = PulsanteVeloce("Tabella", "SpeedTabella", this);
    // CoppiaVeloce presses its first argument, so the order within each pair sets the initial
    // choice: single, percentages, presences, chart.
    CoppiaVeloce(SpeedSingola, SpeedGlobale, this);
    CoppiaVeloce(SpeedPercentuali, SpeedValori, this);
    CoppiaVeloce(SpeedPunti, SpeedCons, this);
    CoppiaVeloce(SpeedGrafico, SpeedTabella, this);

    Chart = new TGrafico(this);
    Chart->setObjectName("Chart");
    Chart->Orizzontale = false;
    Chart->MostraValori = false;
    // Series 0, 1 and 2 are filled by number in Aggiorna, so names and colours here must keep that
    // order. The legend swatches below repeat the colours by hand and have to change with them.
    Chart->ImpostaSerie(3);
    Chart->Colore = Qt::cyan;
    Chart->ColoriSerie = {QColor(), Qt::blue, Qt::red};
    Chart->NomiSerie = {QStringLiteral("Integrale"), QStringLiteral("Cond. Singolo"), QStringLiteral("Col. In Memoria")};
    Chart->setMinimumSize(600, 260);
    ScrollBar = new QScrollBar(Qt::Horizontal, this);
    ScrollBar->setObjectName("ScrollBar");
    LegendaSingola = new QWidget(this);
    auto* ll = new QHBoxLayout(LegendaSingola);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(Legenda(QStringLiteral("Integrale       "), Qt::cyan, "PCI1", LegendaSingola));
    ll->addWidget(Legenda(QStringLiteral("Cond. Singolo"), Qt::blue, "PCS1", LegendaSingola));
    // Kept in a member because Aggiorna hides this entry alone when there are no columns in
    // memory.
    PCC1 = Legenda(QStringLiteral("Col. In Memoria"), Qt::red, "PCC1", LegendaSingola);
    ll->addWidget(PCC1);
    ll->addStretch();

    VistaGlobale = new QWidget(this);
    VistaGlobale->setObjectName("VistaGlobale");
    ChartCF = new TGrafico(VistaGlobale);
    ChartCF->setObjectName("ChartCF");
    ChartFreq = new TGrafico(VistaGlobale);
    ChartFreq->setObjectName("ChartFreq");
    for (TGrafico* t : {ChartCF, ChartFreq}) {
        t->Torta = true;
        t->setMinimumSize(260, 140);
    }
    auto* lg = new QGridLayout(VistaGlobale);
    lg->addWidget(ChartCF, 0, 0);
    lg->addWidget(ChartFreq, 1, 0);
    auto* legG = new QVBoxLayout;
    legG->addWidget(Legenda(QStringLiteral("Colonne Rimanenti"), Qt::blue, "PCI", VistaGlobale));
    legG->addWidget(Legenda(QStringLiteral("Colonne Filtrate    "), Qt::green, "PCF", VistaGlobale));
    legG->addStretch();
    lg->addLayout(legG, 0, 1);
    auto* legF = new QVBoxLayout;
    legF->addWidget(Legenda(QStringLiteral("Frequenza Storica"), Qt::green, "PFS", VistaGlobale));
    PIC = new QLabel(QStringLiteral("Fattore di convenienza :    "), VistaGlobale);
    PIC->setObjectName("PIC");
    legF->addWidget(PIC);
    legF->addStretch();
    lg->addLayout(legF, 1, 1);

    // Two columns of band 0, then three for each of five bands, 17 in all. Series j therefore owns
    // columns 3j-1 to 3j+1: 2 to 4 for the first, 14 to 16 for the fifth. Aggiorna writes its
    // cells with this arithmetic.
    std::vector<TModelloBande::TColonna> colonne{{0, "N."}, {0, "Val."}};
    for (int s = 1; s <= 5; ++s)
        for (const char* t : {"Integr.", "Con.S.", "Col.M."}) colonne.push_back({s, QString::fromLatin1(t)});
    GridFreq = new TTabellaBande(std::move(colonne), this);
    GridFreq->setObjectName("GridFreq");

    barraSerie_ = new QWidget(this);
    auto* ls = new QHBoxLayout(barraSerie_);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->setSpacing(0);
    // CreaPulsantiSerie inserts each button before the last layout item, so this stretch must stay
    // at the end.
    ls->addStretch();

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName("BitBtn1");
    StampaBtn = new QPushButton(QStringLiteral("Stampa"), this);
    StampaBtn->setObjectName("StampaBtn");
    BtnExcel = new QPushButton(QStringLiteral("&Excel"), this);
    BtnExcel->setObjectName("BtnExcel");
    BitBtn2 = new QPushButton(QStringLiteral("&Aiuto"), this);
    BitBtn2->setObjectName("BitBtn2");

    auto* l = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Analisi"), this));
    for (QWidget* w : {SpeedSingola, SpeedGlobale, SpeedPercentuali, SpeedValori, SpeedPunti, SpeedCons,
                       SpeedGrafico, SpeedTabella})
        riga->addWidget(w);
    riga->addStretch();
    l->addLayout(riga);
    l->addWidget(LegendaSingola);
    l->addWidget(Chart, 1);
    l->addWidget(ScrollBar);
    l->addWidget(VistaGlobale, 1);
    l->addWidget(GridFreq, 1, Qt::AlignHCenter);
    l->addWidget(barraSerie_);
    auto* bottoni = new QHBoxLayout;
    for (QWidget* w : {BitBtn1, StampaBtn, BtnExcel, BitBtn2}) bottoni->addWidget(w);
    bottoni->addStretch();
    l->addLayout(bottoni);

    // SpeedGlobale and SpeedTabella are left out because they first have to change another pair,
    // and so get handlers of their own.
    for (QToolButton* b : {SpeedSingola, SpeedPercentuali, SpeedValori, SpeedPunti, SpeedCons, SpeedGrafico})
        connect(b, &QToolButton::clicked, this, &TFrmAnalisiCf::Aggiorna);
    // The global view exists only as charts, so choosing it also presses the chart button.
    // setChecked doesn't emit clicked, hence the refresh runs once.
    connect(SpeedGlobale, &QToolButton::clicked, this, [this] {
        SpeedGrafico->setChecked(true);
        Aggiorna();
    });
    // The table has no global form, so choosing it goes back to the single view.
    connect(SpeedTabella, &QToolButton::clicked, this, [this] {
        SpeedSingola->setChecked(true);
        Aggiorna();
    });
    // Only the window of bars moves; the chart's data stay as the last refresh left them.
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this](int v) {
        Chart->PrimaBarra = v;
        Chart->update();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(StampaBtn, &QPushButton::clicked, this, &TFrmAnalisiCf::Stampa);
    connect(BtnExcel, &QPushButton::clicked, this,
            [this] { EsportaGrigliaSuFile(GridFreq, true, CartellaDocumentiProduttore()); });
    resize(640, 446);
}

// GrDati must be set before this call. Without a holder, or with one not yet completed, only the
// condition is stored and the window keeps its generic title and layout.
void TFrmAnalisiCf::ImpostaOggetto(T_Cond_Common& condizione) {
    Condizione = &condizione;
    if (!GrDati || !GrDati->Completato) return;
    setWindowTitle(GrDati->TitoloColonnare);
    // These extremes span the series together and become the table's rows in Aggiorna, one per
    // value.
    GrDati->EstremiValori(ValoreMin, ValoreMax);
    CreaPulsantiSerie(barraSerie_, gruppoSerie_, *GrDati, PulsantiSerie, this, [this] { Aggiorna(); });
    const bool numeriche = GrDati->EtichetteNumeriche();
    // When the labels are themselves numbers the label column would add nothing to column 0, so it
    // is hidden and column 0 takes over the "Val." caption.
    GridFreq->setColumnHidden(1, numeriche);
    GridFreq->Modello->ImpostaTitolo(0, numeriche ? QStringLiteral("Val.") : QStringLiteral("N."));
    const int n = GrDati->NumeroSerie;
    const int disponibile = 620 - GridFreq->verticalHeader()->sizeHint().width();
    // One series gets a fixed 230 pixels, five or more the whole space, and those between a share
    // by number. With 600 available, two series get 600 / 4.1 * 2, rounded to 293, and four get
    // 585. The columns stretch, so this width decides how wide each one is.
    const int larghezza = n <= 1 ? 230 : n >= 5 ? disponibile : int(std::lround(disponibile / 4.1 * n));
    GridFreq->setFixedWidth(larghezza + GridFreq->verticalHeader()->sizeHint().width());
    GridFreq->MostraBande(n);
}

int TFrmAnalisiCf::SerieSelezionata() const { return SerieDelPulsante(PulsantiSerie); }

void TFrmAnalisiCf::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window. Going on would throw away the choices the user has made.
    if (e->spontaneous()) return;
    SpeedPercentuali->setChecked(true);
    SpeedPunti->setChecked(true);
    SpeedSingola->setChecked(true);
    SpeedGrafico->setChecked(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Aggiorna();
    QApplication::restoreOverrideCursor();
}

// Points the holder at series j and tells the caller through prima which set of counters to read:
// the first for presences, the other for consecutives. If parte is given, it receives the matching
// score table. The result says whether the series has consecutives. Intervals know only the first
// set, so there parte is emptied and the result is false.
bool TFrmAnalisiCf::VistaSerie(int j, bool& prima, TPartePunteggio* parte) {
    if (GrDati->Intervalli) {
        prima = true;
        GrDati->AttivaIntervalli(j);
        if (parte) *parte = TPartePunteggio{};
        return false;
    }
    GrDati->PunteggioAttivo(j);
    prima = SpeedPunti->isChecked();
    if (parte) {
        if (prima)
            GrDati->CopiaTabellaPresenze(j, *parte);
        else
            GrDati->CopiaTabellaConsecutivi(j, *parte);
    }
    return GrDati->HaConsecutivi(j);
}

// Refills the whole window, hidden views included, from the buttons and the holder. The button
// pairs are put right first, since the table and chart code below read them again.
void TFrmAnalisiCf::Aggiorna() {
    if (!GrDati) return;
    TGestoreGrDati_Common& d = *GrDati;
    const int s = SerieSelezionata();
    const bool grafico = SpeedGrafico->isChecked(), singola = SpeedSingola->isChecked();
    ScrollBar->setVisible(grafico && singola);
    SpeedGlobale->setEnabled(d.SeiNumeri);
    if (!d.SeiNumeri && SpeedGlobale->isChecked()) SpeedSingola->setChecked(true);
    // The table shows all series at once, so there the consecutives stay selectable even if the
    // selected series has none. In the charts the button goes off and the choice falls back to
    // presences.
    SpeedCons->setEnabled(d.HaConsecutivi(s) || SpeedTabella->isChecked());
    if (!SpeedCons->isEnabled()) SpeedPunti->setChecked(true);
    GridFreq->setVisible(!grafico);
    Chart->setVisible(grafico && singola);
    LegendaSingola->setVisible(grafico && singola);
    VistaGlobale->setVisible(grafico && !singola);

    // The table.
    const int64_t totale = d.ColonneAnalizzate;
    const bool percento = SpeedPercentuali->isChecked();
    const bool colonne = d.HaColonne();
    Chart->Titolo = percento ? QStringLiteral("Numero Di Colonne %") : QStringLiteral("Numero Di Colonne");
    TModelloBande* m = GridFreq->Modello;
    // Bands past the number of series get an empty caption, which also clears one left by an
    // earlier refresh.
    for (int b = 1; b <= 5; ++b) m->ImpostaBanda(b, b <= d.NumeroSerie ? d.Serie[size_t(b)].NomeSerie : QString());
    GridFreq->MostraBande(d.NumeroSerie);
    QFont f = QApplication::font();
    f.setPointSize(percento && d.NumeroSerie < 5 ? 8 : 7);
    m->Carattere = f;
    // Both ends count: values 0 to 6 make 7 rows. An inverted range gives an empty table.
    const int righe = std::max(0, ValoreMax - ValoreMin + 1);
    const int larghezza = percento ? 6 : 9;
    // A count or its percentage of the analysed columns, padded to a common width. 125 out of 1000
    // becomes 12.5, written with two decimals in 6 characters; with no columns analysed it is a
    // plain 0.
    auto testo = [&](int64_t frequenza) {
        if (!percento) return AllineaDestra(QString::number(frequenza), larghezza);
        if (totale <= 0) return AllineaDestra(QStringLiteral("0"), larghezza);
        return AllineaDestra(TestoLarghezza(double(frequenza) / double(totale) * 100.0, 4, 2), larghezza);
    };
    // Opens a model reset that FineAggiornamento closes. ImpostaCella notifies nobody, so every
    // cell must be written between the two calls.
    m->Reimposta(righe);
    for (int j = 1; j <= d.NumeroSerie; ++j) {
        bool prima = true;
        const bool cons = VistaSerie(j, prima, nullptr);
        const TSerieGrDati& serie = d.Serie[size_t(j)];
        const TLetturaStat integ{serie.StatIntegrale.get(), prima}, sing{serie.StatSingola.get(), prima},
            mem{serie.StatMemoria.get(), prima};
        for (int r = 0; r < righe; ++r) {
            const int v = ValoreMin + r;
            // Rows cover the range of all series, while a series may have a narrower one; its
            // cells outside it stay blank instead of showing a misleading 0.
            if (v < d.ValoreMinimo(j) || v > d.ValoreMassimo(j)) continue;
            if (SpeedCons->isChecked() && !cons) continue;
            // Series 2 writes columns 5, 6 and 7. The third stays blank when there are no columns
            // in memory.
            m->ImpostaCella(r, 3 * j - 1, testo(integ.Frequenza(v)));
            m->ImpostaCella(r, 3 * j, testo(sing.Frequenza(v)));
            if (colonne) m->ImpostaCella(r, 3 * j + 1, testo(mem.Frequenza(v)));
        }
    }
    for (int r = 0; r < righe; ++r) {
        QString etichetta;
        d.Etichetta(ValoreMin + r, etichetta);
        m->ImpostaCella(r, 0, QString::number(ValoreMin + r));
        m->ImpostaCella(r, 1, etichetta);
    }
    m->FineAggiornamento();
    // Must follow the end of the reset, which drops the view's current index.
    if (righe > 0) GridFreq->setCurrentIndex(m->index(0, 0));

    // The selected series: its global figures and its bars.
    bool prima = true;
    TPartePunteggio parte;
    // The loop above left the holder on the last series, so it is pointed again at the selected
    // one, this time fetching the score table too.
    VistaSerie(s, prima, &parte);
    // The global figures are worked out only for SeiNumeri holders, the same ones for which the
    // global button is enabled; otherwise they stay 0.
    CF = FS = 0;
    if (d.SeiNumeri) {
        const TFigureGlobali g = CalcolaFigureGlobali(d, s, prima, parte);
        CF = g.CF;
        FS = g.FS;
    }
    PCC1->setVisible(colonne && grafico && singola);
    Chart->SerieVisibili = {true, true, colonne};
    Chart->Clear();
    if (const TSerieGrDati* serie = d.SerieNumero(s)) {
        const TLetturaStat integ{serie->StatIntegrale.get(), prima}, sing{serie->StatSingola.get(), prima},
            mem{serie->StatMemoria.get(), prima};
        auto barra = [&](int64_t frequenza) {
            if (!percento) return double(frequenza);
            return totale > 0 ? double(frequenza) / double(totale) * 100.0 : 0.0;
        };
        for (int v = d.ValoreMinimo(s); v <= d.ValoreMassimo(s); ++v) {
            // The label list may be shorter than the range of values; bars past its end get no
            // caption.
            const QString e = v < serie->Etichette.size() ? serie->Etichette[v] : QString();
            Chart->AggiungiA(0, barra(integ.Frequenza(v)), e);
            Chart->AggiungiA(1, barra(sing.Frequenza(v)), e);
            Chart->AggiungiA(2, barra(mem.Frequenza(v)), e);
        }
    }
    ImpostaScorrimento(Chart, ScrollBar, d.ValoreMassimo(s) - d.ValoreMinimo(s) + 1, grafico && singola);
    ChartCF->Clear();
    // The remainder goes first and the figure second, in the order of the legend beside it: CF =
    // 25 gives slices of 75 and 25.
    ChartCF->Aggiungi(100 - CF, QString());
    ChartCF->Aggiungi(CF, QString());
    ChartFreq->Clear();
    ChartFreq->Aggiungi(100 - FS, QString());
    ChartFreq->Aggiungi(FS, QString());
    PIC->setText(TestoFattoreConvenienza(CF, FS));
    // The export reads GridFreq, so it is offered only while the table is the view shown.
    BtnExcel->setEnabled(SpeedTabella->isChecked());
}

// Marks a table of consecutives in its title, since the printed columns alone look the same as
// those of presences.
QString TFrmAnalisiCf::TitoloStampa() const {
    if (!GrDati) return {};
    return GrDati->TitoloColonnare + (SpeedPunti->isChecked() ? QString() : QStringLiteral(" - Consecutività"));
}

bool TFrmAnalisiCf::StampaGraficoSu(QPrinter& stampante) const {
    // The leading :: is needed: the member has the same name and would hide the free function.
    return ::StampaGraficoSu(stampante, *Chart, GrDati ? GrDati->TitoloColonnare : QString());
}

void TFrmAnalisiCf::Stampa() {
    if (!SpeedTabella->isChecked())
        StampaGrafico(this, *Chart, GrDati ? GrDati->TitoloColonnare : QString());
    else
        StampaTabella(GridFreq, TitoloStampa());
}

namespace {
class TFinestreAnalisi : public TFinestreStatistiche {
public:
    void MostraAndamentoStorico(TGestoreGrDati& dati, T_Cond_Common& condizione) override {
        TFrmArchivio f(QApplication::activeWindow());
        f.GrDati = &dati;
        f.ImpostaOggetto(condizione);
        EseguiModale(f);
    }
    // The holder is assigned before ImpostaOggetto, which reads it. The dialog lives on the stack,
    // so its widgets go away as soon as the modal run ends.
    void MostraAnalisiColonnare(TGestoreGrDati& dati, T_Cond_Common& condizione) override {
        TFrmAnalisiCf f(QApplication::activeWindow());
        f.GrDati = &dati;
        f.ImpostaOggetto(condizione);
        EseguiModale(f);
    }
};
}  // namespace

void InstallaFinestreAnalisiCondizione() {
    // Static because its address is handed over and must stay valid after this function returns.
    // Calling again installs the same object.
    static TFinestreAnalisi finestre;
    InstallaFinestreStatistiche(&finestre);
}
