/*
 * Drives a dialog that sorts lottery numbers into six bands by criteria on appearances, delays and
 * IC, then checks those bands against later draws. Fasce holds the criteria and numbers of the
 * bands, while the controls show just the band in CurrentFascia, so data moves between the two
 * through AggiornaVista and AcquisisceVista. Ricalcola rebuilds the statistics in G90 and the band
 * numbers from them; ElaboraAnalisi then fills Analisi, which both the analysis tables and their
 * delegate read. The flag changeenabled silences the change handlers while code sets the controls.
 * Draw intervals travel as archive indices, not as combo positions.
 */
#include "statistics/windows/TFormRicercaPerFasce.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TArchivio.h"
#include "core/TGestore90Numeri.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/ServiziFinestre.h"
#include "statistics/RigheEventi.h"
#include "statistics/windows/FinestreStatistiche.h"

namespace {
// The model is attached here because the selection model a caller connects to afterwards belongs
// to it; a later setModel on the same view would leave such connections on the old one.
QTableView* NuovaGriglia(QWidget* padre, TModelloRighe* m, const char* nome) {
    auto* g = new QTableView(padre);
    g->setObjectName(nome);
    g->setModel(m);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setDefaultSectionSize(60);
    AdattaColonneAlModello(g);
    return g;
}

// "Combinazione Vincente": six slots, red the numbers the row's band holds.
class TDelegatoVincente : public QStyledItemDelegate {
public:
    // The form is both the parent, which owns the delegate, and the source of the data it paints.
    // A view does not take ownership of a delegate set on a column.
    explicit TDelegatoVincente(TFormRicercaPerFasce* f) : QStyledItemDelegate(f), f_(f) {}
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        // The model row is used directly as an index into Analisi.Dettagli, which works because
        // ElaboraAnalisi fills the model in that same order. The view must therefore stay
        // unsorted, and a row past the end of the results is left unpainted.
        if (size_t(i.row()) >= f_->Analisi.Dettagli.size()) return;
        const TRigaAnalisiFasce& r = f_->Analisi.Dettagli[size_t(i.row())];
        // r.Fascia selects the band whose numbers decide the colours, so two rows of the same draw
        // can show different numbers in red.
        const TCombinazione& banda = f_->Fasce.DatiFasce[size_t(r.Fascia)].Numeri;
        p->save();
        p->fillRect(o.rect, (o.state & QStyle::State_Selected) ? QColor(0x00, 0x80, 0xFF) : QColor(Qt::white));
        QFont font = p->font();
        font.setPointSize(9);
        p->setFont(font);
        // Six equal slots with a left inset of a fifth of a slot: a cell 180 wide gives slots of
        // 30, and the third number (k = 2) starts at 60 + 6 = 66 from the left edge.
        const double slot = o.rect.width() / 6.0;
        for (int k = 0; k < 6; ++k) {
            const int n = r.Comb[size_t(k)];
            p->setPen(banda.Contiene(n) ? Qt::red : Qt::black);
            p->drawText(QRectF(o.rect.left() + slot * k + slot / 5, o.rect.top(), slot, o.rect.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, QString("%1").arg(n, 2));
        }
        // Undoes the font and pen changes, since the view goes on using the same painter for the
        // cells that follow.
        p->restore();
    }

private:
    TFormRicercaPerFasce* f_;
};
}  // namespace

TFormRicercaPerFasce::TFormRicercaPerFasce(QWidget* parent) : QDialog(parent) {
    setObjectName("TFormRicercaPerFasce");
    setProperty("ContestoAiuto", 105);
    setWindowTitle(QStringLiteral("Ricerca per Fasce"));
    // Paired with restoreOverrideCursor at the end of the constructor. Override cursors stack, so
    // a return added in between would leave the wait cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Needed before the first calculation too: showEvent reaches CaricaTabelleFascia, which
    // dereferences G90 without testing it.
    G90 = std::make_unique<TGestore90Numeri>(ArchivioEstrazioni);
    auto* colonna = new QVBoxLayout(this);
    Pagine = new QTabWidget(this);
    Pagine->setObjectName("Pagine");
    colonna->addWidget(Pagine, 1);

    // Fasce singole
    auto* singole = new QWidget;
    auto* cs = new QVBoxLayout(singole);
    auto* rigaFasce = new QHBoxLayout;
    rigaFasce->addWidget(new QLabel(QString::fromUtf8("Fascia Nº"), singole));
    auto* gruppo = new QButtonGroup(this);
    for (int f = 1; f <= 6; ++f) {
        auto* b = new QToolButton(singole);
        b->setText(QString::number(f));
        b->setObjectName("BtnFascia" + QString::number(f));
        b->setCheckable(true);
        gruppo->addButton(b);
        rigaFasce->addWidget(b);
        // Slots 1 to 6 are filled and slot 0 is not, so the band number itself is the index, as in
        // Fasce.DatiFasce.
        BtnFascia[size_t(f)] = b;
        connect(b, &QToolButton::clicked, this, [this, f] {
            // Must come before MostraFascia: AcquisisceVista writes the controls into the band in
            // CurrentFascia, which is still the one being left. In the opposite order the edits
            // would be overwritten by the new band's values.
            AcquisisceVista();
            MostraFascia(f);
        });
    }
    gruppo->setExclusive(true);
    // setChecked does not emit clicked, so no band is loaded here; showEvent looks for the checked
    // button and does it.
    BtnFascia[1]->setChecked(true);
    rigaFasce->addStretch();
    cs->addLayout(rigaFasce);
    GruppoParametri = new QGroupBox(QStringLiteral("Parametri della Fascia 1"), singole);
    auto* gp = new QGridLayout(GruppoParametri);
    auto spin = [&](const char* nome) {
        auto* s = new QSpinBox(GruppoParametri);
        s->setObjectName(nome);
        s->setRange(0, 99999);
        return s;
    };
    auto dspin = [&](const char* nome) {
        auto* s = new QDoubleSpinBox(GruppoParametri);
        s->setObjectName(nome);
        s->setRange(0, 9999);
        // A QDoubleSpinBox rounds to its decimals, so a stored 1.256 is shown as 1.26 and goes
        // back into the band as 1.26 at the next AcquisisceVista.
        s->setDecimals(2);
        s->setSingleStep(0.1);
        return s;
    };
    CheckUscite = new QCheckBox(QStringLiteral("Uscite "), GruppoParametri);
    CheckRitAtt = new QCheckBox(QStringLiteral("Ritardi Att."), GruppoParametri);
    CheckRitMax = new QCheckBox(QStringLiteral("Ritardi Max."), GruppoParametri);
    CheckIC = new QCheckBox(QStringLiteral("IC"), GruppoParametri);
    MinUscite = spin("MinUscite");
    MaxUscite = spin("MaxUscite");
    MinRitAtt = spin("MinRitAtt");
    MaxRitAtt = spin("MaxRitAtt");
    MinRitMax = spin("MinRitMax");
    MaxRitMax = spin("MaxRitMax");
    MinIC = dspin("MinIC");
    MaxIC = dspin("MaxIC");
    QWidget* righe[4][3] = {{CheckUscite, MinUscite, MaxUscite},
                            {CheckRitAtt, MinRitAtt, MaxRitAtt},
                            {CheckRitMax, MinRitMax, MaxRitMax},
                            {CheckIC, MinIC, MaxIC}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) gp->addWidget(righe[r][c], r, c);
    cs->addWidget(GruppoParametri);
    // The check boxes use clicked, which setChecked does not emit. The spin boxes below have to
    // use valueChanged, which setValue does emit, and that is why CriterioCambiato tests
    // changeenabled.
    for (QCheckBox* c : {CheckUscite, CheckRitAtt, CheckRitMax, CheckIC})
        connect(c, &QCheckBox::clicked, this, [this] { CriterioCambiato(); });
    for (QSpinBox* s : {MinUscite, MaxUscite, MinRitAtt, MaxRitAtt, MinRitMax, MaxRitMax})
        connect(s, &QSpinBox::valueChanged, this, [this] { CriterioCambiato(); });
    for (QDoubleSpinBox* s : {MinIC, MaxIC}) connect(s, &QDoubleSpinBox::valueChanged, this, [this] { CriterioCambiato(); });

    auto* rigaCalcolo = new QHBoxLayout;
    CalcoloIniziale = new QComboBox(singole);
    CalcoloFinale = new QComboBox(singole);
    CalcoloIniziale->setObjectName("CalcoloIniziale");
    CalcoloFinale->setObjectName("CalcoloFinale");
    rigaCalcolo->addWidget(new QLabel(QStringLiteral("Concorso Iniziale"), singole));
    rigaCalcolo->addWidget(CalcoloIniziale);
    rigaCalcolo->addWidget(new QLabel(QStringLiteral("Concorso Finale"), singole));
    rigaCalcolo->addWidget(CalcoloFinale);
    BtnRicalcola = new QPushButton(QStringLiteral("Ricalcola"), singole);
    BtnRicalcola->setObjectName("BtnRicalcola");
    rigaCalcolo->addWidget(BtnRicalcola);
    cs->addLayout(rigaCalcolo);
    PagineSingole = new QTabWidget(singole);
    ModelloDettagliata =
        new TModelloRighe({"Numero", "Uscite", "Frequenza", "Rit. Att.", "Rit. Max", "IC", "RecId"}, this);
    ModelloSintetica = new TModelloRighe({"Num1", "Num2", "Num3", "Num4", "Num5", "Num6"}, this);
    GrigliaDettagliata = NuovaGriglia(PagineSingole, ModelloDettagliata, "GrigliaDettagliata");
    GrigliaSintetica = NuovaGriglia(PagineSingole, ModelloSintetica, "GrigliaSintetica");
    PagineSingole->addTab(GrigliaDettagliata, QStringLiteral("Dettagliata"));
    PagineSingole->addTab(GrigliaSintetica, QStringLiteral("Sintetica"));
    cs->addWidget(PagineSingole, 1);
    auto* rigaBtn = new QHBoxLayout;
    BtnDettagli = new QPushButton(QStringLiteral("Dettagli"), singole);
    BtnPronostico = new QPushButton(QStringLiteral("Esporta nel Pronostico"), singole);
    BtnStampa = new QPushButton(QStringLiteral("Stampa tabella"), singole);
    BtnExcel = new QPushButton(QStringLiteral("Exporta in excel"), singole);
    BtnDettagli->setObjectName("BtnDettagli");
    BtnPronostico->setObjectName("BtnPronostico");
    for (QPushButton* b : {BtnDettagli, BtnPronostico, BtnStampa, BtnExcel}) rigaBtn->addWidget(b);
    cs->addLayout(rigaBtn);
    Pagine->addTab(singole, QStringLiteral("Fasce singole"));

    // Tutte le fasce
    ModelloTutte = new TModelloRighe(
        {"Fascia", "RecId", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9", "Num10"}, this);
    GrigliaTutte = NuovaGriglia(this, ModelloTutte, "GrigliaTutte");
    Pagine->addTab(GrigliaTutte, QStringLiteral("Tutte le fasce"));

    // Analisi Fasce
    auto* analisi = new QWidget;
    auto* ca = new QVBoxLayout(analisi);
    auto* rigaAnalisi = new QHBoxLayout;
    AnalisiIniziale = new QComboBox(analisi);
    AnalisiFinale = new QComboBox(analisi);
    AnalisiIniziale->setObjectName("AnalisiIniziale");
    AnalisiFinale->setObjectName("AnalisiFinale");
    rigaAnalisi->addWidget(new QLabel(QStringLiteral("Concorso Iniziale"), analisi));
    rigaAnalisi->addWidget(AnalisiIniziale);
    rigaAnalisi->addWidget(new QLabel(QStringLiteral("Concorso Finale"), analisi));
    rigaAnalisi->addWidget(AnalisiFinale);
    BtnElabora = new QPushButton(QStringLiteral("Elabora"), analisi);
    BtnElabora->setObjectName("BtnElabora");
    rigaAnalisi->addWidget(BtnElabora);
    ca->addLayout(rigaAnalisi);
    auto* gruppoAnalisi = new QGroupBox(QStringLiteral("Fasce da analizzare"), analisi);
    auto* ga = new QHBoxLayout(gruppoAnalisi);
    for (int f = 1; f <= 6; ++f) {
        auto* c = new QCheckBox("Fascia " + QString::number(f), gruppoAnalisi);
        c->setObjectName("FasciaAnalisi" + QString::number(f));
        c->setChecked(true);
        ga->addWidget(c);
        FasceDaAnalizzare[size_t(f)] = c;
        // Toggling a band reruns the whole analysis at once. Being tied to clicked, it does not
        // run for the setChecked above, when the combos are still empty.
        connect(c, &QCheckBox::clicked, this, [this] { ElaboraAnalisi(); });
    }
    ca->addWidget(gruppoAnalisi);
    ModelloAnalisi = new TModelloRighe({"RecId", "Concorso", "Combinazione Vincente", "Punti", "Fascia"}, this);
    ModelloRiepilogo = new TModelloRighe({"RecId", "Fascia", "0", "1", "2", "3", "4", "5", "5+1", "6"}, this);
    GrigliaAnalisi = NuovaGriglia(analisi, ModelloAnalisi, "GrigliaAnalisi");
    // Column 2 is "Combinazione Vincente"; moving the headings of ModelloAnalisi means moving this
    // index too.
    GrigliaAnalisi->setItemDelegateForColumn(2, new TDelegatoVincente(this));
    GrigliaRiepilogo = NuovaGriglia(analisi, ModelloRiepilogo, "GrigliaRiepilogo");
    GrigliaRiepilogo->horizontalHeader()->setDefaultSectionSize(40);
    ca->addWidget(GrigliaAnalisi, 2);
    ca->addWidget(GrigliaRiepilogo, 1);
    auto* rigaBtnA = new QHBoxLayout;
    BtnStampaAnalisi = new QPushButton(QStringLiteral("Stampa tabella"), analisi);
    BtnExcelAnalisi = new QPushButton(QStringLiteral("Exporta in excel"), analisi);
    BtnStampaRiepilogo = new QPushButton(QStringLiteral("Stampa riepilogo"), analisi);
    BtnExcelRiepilogo = new QPushButton(QStringLiteral("Exporta riepilogo"), analisi);
    for (QPushButton* b : {BtnStampaAnalisi, BtnExcelAnalisi, BtnStampaRiepilogo, BtnExcelRiepilogo})
        rigaBtnA->addWidget(b);
    ca->addLayout(rigaBtnA);
    Pagine->addTab(analisi, QStringLiteral("Analisi Fasce"));

    auto* rigaFile = new QHBoxLayout;
    BtnSalva = new QPushButton(QStringLiteral("Salva"), this);
    BtnCarica = new QPushButton(QStringLiteral("Carica"), this);
    BtnChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    BtnSalva->setObjectName("BtnSalva");
    BtnCarica->setObjectName("BtnCarica");
    rigaFile->addWidget(BtnSalva);
    rigaFile->addWidget(BtnCarica);
    rigaFile->addStretch();
    rigaFile->addWidget(BtnChiudi);
    colonna->addLayout(rigaFile);

    // Every archive draw in the four combos, each item holding its archive
    // index (the empty historical records are no draws); the default stretches.
    int N = 0;
    if (ArchivioEstrazioni)
        for (size_t i = 0; i < ArchivioEstrazioni->Estrazioni.size(); ++i) {
            const TEstrazione& e = ArchivioEstrazioni->Estrazioni[i];
            if (e.Vuota()) continue;
            // The four combos receive identical items, so a position taken from one is valid in
            // the others. The code below and the page change handler rely on this when they derive
            // the analysis interval from CalcoloFinale.
            for (QComboBox* c : {CalcoloIniziale, CalcoloFinale, AnalisiIniziale, AnalisiFinale})
                c->addItem(TestoConcorso(e.Numero, e.Anno()), int(i));
            ++N;
        }
    // With N = 200 the calculation covers positions 50 to 150 and the analysis 151 to 199, so the
    // bands are tested on draws that did not shape them. With N = 40 both calculation ends fall on
    // 0 and the analysis takes 1 to 39. With no draws the combos stay at -1.
    CalcoloIniziale->setCurrentIndex(std::max(0, N - 150));
    CalcoloFinale->setCurrentIndex(std::max(0, N - 50));
    AnalisiIniziale->setCurrentIndex(CalcoloFinale->currentIndex() + 1 < N ? CalcoloFinale->currentIndex() + 1 : -1);
    AnalisiFinale->setCurrentIndex(N - 1);

    // Keeps the start from passing the end, whichever combo was changed: it is the start that
    // gives way, so 120 to 100 becomes 100 to 100. An end without a selection (-1) imposes no
    // limit. Moving the start emits its signal and enters this handler again, but the two
    // positions are then equal and the recursion stops.
    auto intervallo = [this](QComboBox* inizio, QComboBox* fine, bool analisi) {
        if (!changeenabled) return;
        if (inizio->currentIndex() > fine->currentIndex() && fine->currentIndex() >= 0)
            inizio->setCurrentIndex(fine->currentIndex());
        // The analysis rows belong to the previous interval, so they are emptied until
        // ElaboraAnalisi runs again.
        if (analisi) {
            ModelloAnalisi->ImpostaRighe({});
            ModelloRiepilogo->ImpostaRighe({});
        }
    };
    connect(CalcoloIniziale, &QComboBox::currentIndexChanged, this, [this, intervallo] { intervallo(CalcoloIniziale, CalcoloFinale, false); });
    connect(CalcoloFinale, &QComboBox::currentIndexChanged, this, [this, intervallo] { intervallo(CalcoloIniziale, CalcoloFinale, false); });
    connect(AnalisiIniziale, &QComboBox::currentIndexChanged, this, [this, intervallo] { intervallo(AnalisiIniziale, AnalisiFinale, true); });
    connect(AnalisiFinale, &QComboBox::currentIndexChanged, this, [this, intervallo] { intervallo(AnalisiIniziale, AnalisiFinale, true); });
    connect(BtnRicalcola, &QPushButton::clicked, this, [this] { Ricalcola(); });
    connect(BtnElabora, &QPushButton::clicked, this, [this] { ElaboraAnalisi(); });
    auto dettagli = [this] {
        // Column 0 of the detailed table holds the number itself. Nothing opens unless exactly one
        // row is selected, a check the double click needs because it does not pass through the
        // button's enabled state.
        const QModelIndexList s = GrigliaDettagliata->selectionModel()->selectedRows();
        if (s.size() == 1) ApriDettagliNumero(this, ModelloDettagliata->Riga(s[0].row())[0].toInt());
    };
    connect(BtnDettagli, &QPushButton::clicked, this, dettagli);
    connect(GrigliaDettagliata, &QTableView::doubleClicked, this, dettagli);
    connect(GrigliaDettagliata->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        BtnDettagli->setEnabled(GrigliaDettagliata->selectionModel()->selectedRows().size() == 1);
    });
    connect(BtnPronostico, &QPushButton::clicked, this,
            [this] { CopiaNelPronostico(Fasce.DatiFasce[size_t(CurrentFascia)].Numeri); });
    const QString titoloFascia = QStringLiteral("Statistiche sulle fascia ");
    connect(BtnStampa, &QPushButton::clicked, this, [this, titoloFascia] {
        // Page 0 is the detailed table because it was added first; the Excel export below makes
        // the same assumption.
        StampaTabella(PagineSingole->currentIndex() == 0 ? GrigliaDettagliata : GrigliaSintetica,
                      titoloFascia + QString::number(CurrentFascia));
    });
    connect(BtnExcel, &QPushButton::clicked, this, [this] {
        EsportaGrigliaSuFile(PagineSingole->currentIndex() == 0 ? GrigliaDettagliata : GrigliaSintetica, true,
                             CartellaDocumenti());
    });
    connect(BtnStampaAnalisi, &QPushButton::clicked, this, [this] {
        StampaTabella(GrigliaAnalisi, QStringLiteral("Dettagli sull'analisi statistica delle fasce"));
    });
    connect(BtnStampaRiepilogo, &QPushButton::clicked, this, [this] {
        StampaTabella(GrigliaRiepilogo, QStringLiteral("Riepilogo dell'analisi statistica delle fasce"));
    });
    connect(BtnExcelAnalisi, &QPushButton::clicked, this,
            [this] { EsportaGrigliaSuFile(GrigliaAnalisi, true, CartellaDocumenti()); });
    connect(BtnExcelRiepilogo, &QPushButton::clicked, this,
            [this] { EsportaGrigliaSuFile(GrigliaRiepilogo, true, CartellaDocumenti()); });
    connect(Pagine, &QTabWidget::currentChanged, this, [this](int p) {
        // The table of all bands is not kept in step with edits on the first page, so it is
        // rebuilt each time its page is entered.
        if (p == 1) CaricaTutte();
        if (p == 2) {
            // With the flag off the interval handler returns early: it neither pulls the start
            // back while the two combos are half set nor empties the analysis tables.
            const bool prima = changeenabled;
            changeenabled = false;
            const int fine = CalcoloFinale->currentIndex();
            // Proposes the fifty draws after the calculation end: with the end at position 100 of
            // 200, the analysis runs from 101 to 150. A position past the last item becomes -1, no
            // selection.
            AnalisiIniziale->setCurrentIndex(fine + 1 < AnalisiIniziale->count() ? fine + 1 : -1);
            AnalisiFinale->setCurrentIndex(fine + 50 < AnalisiFinale->count() ? fine + 50 : -1);
            changeenabled = prima;
        }
    });
    connect(BtnSalva, &QPushButton::clicked, this, [this] {
        AcquisisceVista();
        QString nome;
        // A cancelled dialog makes ChiediFile return false, which skips the save and the error
        // message alike.
        if (ChiediFile(true, nome) && !SalvaFile(nome))
            MostraMessaggio(QStringLiteral("Errore durante la scrittura del file."), mtErrore, mbOK);
    });
    connect(BtnCarica, &QPushButton::clicked, this, [this] {
        QString nome;
        if (ChiediFile(false, nome) && !CaricaFile(nome))
            MostraMessaggio(QStringLiteral("Errore durante il caricamento del file."), mtErrore, mbOK);
    });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);

    // Number column: red text at IC 1 or more; a number of the draw after
    // the calculation end on a red background.
    ModelloDettagliata->Evidenziata = [this](int r) { return ICEvidenziato(ModelloDettagliata->Riga(r)[5].toDouble()); };
    auto prossima = [this](int n) {
        // Posizione gives an archive index, so the record after it is read straight from the
        // archive: an end at 149 looks at record 150. Without a selection the sum is -1 + 1 = 0,
        // which the test below rejects together with an end on the last record.
        const int i = Posizione(CalcoloFinale) + 1;
        if (!ArchivioEstrazioni || i <= 0 || i >= ArchivioEstrazioni->Count()) return false;
        const T_Colonna& c = ArchivioEstrazioni->Estrazioni[size_t(i)].Comb;
        // Just the first six entries of the combination are compared; whatever follows them does
        // not colour a cell.
        return std::find(c.begin(), c.begin() + 6, uint8_t(n)) != c.begin() + 6;
    };
    ModelloDettagliata->SfondoCella = [this, prossima](int r, int c) {
        return c == 0 && prossima(ModelloDettagliata->Riga(r)[0].toInt()) ? QColor(Qt::red) : QColor();
    };
    ModelloSintetica->SfondoCella = [this, prossima](int r, int c) {
        // The last row is padded with empty strings, which toInt would turn into 0, so blank cells
        // are ruled out before the comparison.
        const QVariant v = ModelloSintetica->Riga(r)[size_t(c)];
        return !v.toString().trimmed().isEmpty() && prossima(v.toString().toInt()) ? QColor(Qt::red) : QColor();
    };
    resize(760, 620);
    QApplication::restoreOverrideCursor();
}

TFormRicercaPerFasce::~TFormRicercaPerFasce() = default;

bool TFormRicercaPerFasce::ChiediFile(bool salva, QString& nome) {
    return salva ? DialogoSalvaFile(QStringLiteral("Fsc"), CartellaFasce(), QStringLiteral("Salva le fasce"), nome)
                 : DialogoApriFile(QStringLiteral("Fsc"), CartellaFasce(), QStringLiteral("Carica le fasce"), nome);
}

void TFormRicercaPerFasce::showEvent(QShowEvent* e) {
    // The band is taken from the buttons, so the one checked in the constructor decides what the
    // first showing displays.
    for (int f = 1; f <= 6; ++f)
        if (BtnFascia[size_t(f)]->isChecked()) CurrentFascia = f;
    MostraFascia(CurrentFascia);
    // Turned on after the controls are filled; from here on a change of a criterion counts as an
    // edit.
    changeenabled = true;
    QDialog::showEvent(e);
}

// Takes 1 to 6. It replaces what the controls hold with the stored values of the band, so a caller
// that wants to keep pending edits calls AcquisisceVista first. CurrentFascia is set before the
// rest because both loading methods read it.
void TFormRicercaPerFasce::MostraFascia(int fascia) {
    CurrentFascia = fascia;
    BtnFascia[size_t(fascia)]->setChecked(true);
    GruppoParametri->setTitle("Parametri della Fascia " + QString::number(fascia));
    AggiornaVista();
    CaricaTabelleFascia();
}

void TFormRicercaPerFasce::AggiornaVista() {
    // The old value is saved, not assumed true, because showEvent and CaricaFile get here with
    // their own state to preserve. Were the flag left on, the first setValue that changed
    // something would run CriterioCambiato, storing a mix of two bands' values in this band and
    // clearing its numbers.
    const bool prima = changeenabled;
    changeenabled = false;
    const TDatiFascia& d = Fasce.DatiFasce[size_t(CurrentFascia)];
    CheckUscite->setChecked(d.UsaUscite);
    CheckRitAtt->setChecked(d.UsaRitAtt);
    CheckRitMax->setChecked(d.UsaRitMax);
    CheckIC->setChecked(d.UsaIC);
    MinUscite->setValue(d.MinUscite);
    MaxUscite->setValue(d.MaxUscite);
    MinRitAtt->setValue(d.MinRitAtt);
    MaxRitAtt->setValue(d.MaxRitAtt);
    MinRitMax->setValue(d.MinRitMax);
    MaxRitMax->setValue(d.MaxRitMax);
    MinIC->setValue(d.MinIC);
    MaxIC->setValue(d.MaxIC);
    changeenabled = prima;
}

// The reverse of AggiornaVista, always into the band in CurrentFascia. It copies the limits as
// they are; bringing a minimum back under its maximum is the work of CriterioCambiato.
void TFormRicercaPerFasce::AcquisisceVista() {
    TDatiFascia& d = Fasce.DatiFasce[size_t(CurrentFascia)];
    d.UsaUscite = CheckUscite->isChecked();
    d.UsaRitAtt = CheckRitAtt->isChecked();
    d.UsaRitMax = CheckRitMax->isChecked();
    d.UsaIC = CheckIC->isChecked();
    d.MinUscite = MinUscite->value();
    d.MaxUscite = MaxUscite->value();
    d.MinRitAtt = MinRitAtt->value();
    d.MaxRitAtt = MaxRitAtt->value();
    d.MinRitMax = MinRitMax->value();
    d.MaxRitMax = MaxRitMax->value();
    d.MinIC = MinIC->value();
    d.MaxIC = MaxIC->value();
}

void TFormRicercaPerFasce::CriterioCambiato() {
    if (!changeenabled) return;
    // The corrections below emit valueChanged again; with the flag off those nested calls return
    // at once. Setting it back to true at the end is right because the method goes past its first
    // line only when it was true.
    changeenabled = false;
    // The minimum is lowered to the maximum even when the minimum was the one edited: 12 and 8
    // become 8 and 8. The IC pair is handled apart because its boxes are of another type.
    for (auto [min, max] : {std::pair{MinUscite, MaxUscite}, {MinRitAtt, MaxRitAtt}, {MinRitMax, MaxRitMax}})
        if (min->value() > max->value()) min->setValue(max->value());
    if (MinIC->value() > MaxIC->value()) MinIC->setValue(MaxIC->value());
    changeenabled = true;
    AcquisisceVista();
    // The numbers were chosen under the old criteria, so the band is emptied and its tables go
    // blank until Ricalcola fills it again. The other bands keep theirs.
    Fasce.DatiFasce[size_t(CurrentFascia)].Numeri.Azzera();
    CaricaTabelleFascia();
}

void TFormRicercaPerFasce::Ricalcola() {
    AcquisisceVista();
    // A new manager for each run, so nothing counted over an earlier interval carries over into
    // this one.
    G90 = std::make_unique<TGestore90Numeri>(ArchivioEstrazioni);
    if (ArchivioEstrazioni) CalcolaTabellaFasce(*ArchivioEstrazioni, Posizione(CalcoloIniziale),
                                                Posizione(CalcoloFinale), *G90);
    // Comes after the table calculation, whose results in G90 it receives, and before
    // MostraFascia, which shows the new numbers. Without an archive it works on a manager that has
    // just been created.
    Fasce.Ricalcola(*G90);
    MostraFascia(CurrentFascia);
}

void TFormRicercaPerFasce::CaricaTabelleFascia() {
    const TCombinazione& numeri = Fasce.DatiFasce[size_t(CurrentFascia)].Numeri;
    const auto& eventi = G90->GestoreEventi.Eventi();
    const int32_t valide = G90->GestoreEventi.NumeroDiEventi();
    std::vector<std::vector<QVariant>> dett, sint;
    int recId = 0;
    for (int n : numeri) {
        // Events are zero-based while numbers start at 1: number 90 is read at index 89.
        const TRigaStatistica r = RigaEvento(eventi[size_t(n - 1)], valide, QString());
        dett.push_back({n, r.Uscite, r.Frequenza, r.RitardoAttuale, r.RitardoMassimo, r.IC, recId++});
    }
    // Numeri is read from 1, hence the + 1. A band of 8 numbers gives two rows: Numeri[1] to
    // Numeri[6], then Numeri[7] and Numeri[8] followed by four empty strings. An empty band gives
    // no rows.
    for (int i = 0; i < numeri.NumElementi; i += 6) {
        std::vector<QVariant> riga;
        for (int k = 0; k < 6; ++k)
            riga.push_back(i + k < numeri.NumElementi ? QVariant(QString::number(numeri.Numeri[i + k + 1])) : QVariant(QString()));
        sint.push_back(riga);
    }
    ModelloDettagliata->ImpostaRighe(std::move(dett));
    ModelloSintetica->ImpostaRighe(std::move(sint));
    // Done by hand because a QItemSelectionModel emits no selectionChanged when its model is
    // reset, and new rows leave nothing chosen to open.
    BtnDettagli->setEnabled(false);
}

void TFormRicercaPerFasce::CaricaTutte() {
    std::vector<std::vector<QVariant>> righe;
    int recId = 0;
    for (int f = 1; f <= 6; ++f) {
        const TCombinazione& n = Fasce.DatiFasce[size_t(f)].Numeri;
        // An empty band still gets a row, with its number and RecId alone, so all six bands appear
        // in the table; the loop below adds nothing for it.
        if (n.NumElementi == 0) righe.push_back({f, recId++});
        // Ten numbers to a row, with the band number repeated: 23 numbers make three rows, the
        // last with Numeri[21] to Numeri[23] and seven empty cells.
        for (int i = 0; i < n.NumElementi; i += 10) {
            std::vector<QVariant> riga{f, recId++};
            for (int k = 0; k < 10; ++k)
                riga.push_back(i + k < n.NumElementi ? QString::number(n.Numeri[i + k + 1]) : QString());
            righe.push_back(riga);
        }
    }
    ModelloTutte->ImpostaRighe(std::move(righe));
}

void TFormRicercaPerFasce::ElaboraAnalisi() {
    // Indexed by band number like the other arrays; slot 0 is not used and stays false.
    std::array<bool, 7> scelte{};
    for (int f = 1; f <= 6; ++f) scelte[size_t(f)] = FasceDaAnalizzare[size_t(f)]->isChecked();
    // Analisi is replaced before the models are refilled, since the delegate paints from it and
    // not from the model. Without an archive it becomes an empty result.
    Analisi = ArchivioEstrazioni ? AnalizzaFasce(*ArchivioEstrazioni, Fasce, scelte, Posizione(AnalisiIniziale),
                                                 Posizione(AnalisiFinale))
                                 : TAnalisiFasce{};
    std::vector<std::vector<QVariant>> dett, riep;
    int recId = 0;
    // r.Numeri fills the cell of the winning combination, but on screen the delegate draws that
    // column from r.Comb.
    for (const TRigaAnalisiFasce& r : Analisi.Dettagli) dett.push_back({recId++, r.Data, r.Numeri, r.Evento, r.Fascia});
    for (int f = 1; f <= 6; ++f) {
        std::vector<QVariant> riga{f - 1, f};
        // The eight counters follow the headings from "0" to "6" in order, so ev = 5 lands under
        // "5", ev = 6 under "5+1" and ev = 7 under "6". All six bands get a row, including those
        // left unchecked.
        for (int ev = 0; ev < 8; ++ev) riga.push_back(Analisi.Riepilogo[size_t(f)][size_t(ev)]);
        riep.push_back(riga);
    }
    ModelloAnalisi->ImpostaRighe(std::move(dett));
    ModelloRiepilogo->ImpostaRighe(std::move(riep));
}

// The order of the four values is the one ImpostaIndici expects when they come back from a file;
// change both together.
std::array<int32_t, 4> TFormRicercaPerFasce::Indici() const {
    return {Posizione(CalcoloIniziale), Posizione(CalcoloFinale), Posizione(AnalisiIniziale),
            Posizione(AnalisiFinale)};
}

// Returns the archive index kept as item data, or -1 without a selection. It differs from the
// combo position as soon as empty records were skipped: with two of them before it, the item at
// position 10 returns 12.
int TFormRicercaPerFasce::Posizione(const QComboBox* c) {
    return c->currentIndex() < 0 ? -1 : c->currentData().toInt();
}

void TFormRicercaPerFasce::ImpostaIndici(const std::array<int32_t, 4>& indici) {
    QComboBox* combo[4] = {CalcoloIniziale, CalcoloFinale, AnalisiIniziale, AnalisiFinale};
    // findData looks for the archive index among the items and returns -1 when there is none, for
    // instance when the record is empty or beyond the end of the archive, which leaves the combo
    // without a selection.
    for (int k = 0; k < 4; ++k)
        combo[k]->setCurrentIndex(indici[size_t(k)] >= 0 ? combo[k]->findData(indici[size_t(k)]) : -1);
}

bool TFormRicercaPerFasce::SalvaFile(const QString& nome) { return Fasce.Salva(nome, Indici()); }

bool TFormRicercaPerFasce::CaricaFile(const QString& nome) {
    std::array<int32_t, 4> indici{};
    // With the interval handler active, the combos could not be restored one at a time: loading
    // 120 to 170 while the end is still at 50 would pull the new start back to 50.
    changeenabled = false;
    const bool ok = Fasce.Carica(nome, indici);
    if (ok) {
        ImpostaIndici(indici);
        // Must precede Ricalcola, which begins by copying the controls into the current band: with
        // the old values still on screen, the criteria just loaded would be overwritten.
        MostraFascia(1);
    }
    // Runs on failure too, so an unreadable file does not leave the window deaf to edits.
    changeenabled = true;
    if (!ok) return false;
    Ricalcola();
    // After Ricalcola, because the analysis compares the draws with the band numbers that it has
    // just rebuilt.
    ElaboraAnalisi();
    return true;
}
