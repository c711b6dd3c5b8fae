/*
 * Builds the two-tab window of the historical check and runs the check the first time it is shown.
 * Elabora hands Colonne and the current archive to a local TConteggioStorico, which does the
 * counting; ScriviRighe then fills the grid of single draws and AggiornaRisultatiStorico the
 * summary by category. Colonne must therefore be filled before the show. The counting object is
 * gone after Elabora, so saving winning columns or draws works from Colonne again, while the Excel
 * export copies the text of the two tables.
 */
#include "printing/windows/TFormSpoglioStorico.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/ProgressoAnalisi.h"
#include "core/TArchivio.h"
#include "core/TExcel.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TFrmAnalProgress.h"
#include "printing/windows/EsecuzioneModale.h"

namespace {
// Rows of the results table: categories 0..5, then 5+1, then 6.
constexpr int OrdineRighe[8] = {0, 1, 2, 3, 4, 5, 7, 6};
// Labels run in step with OrdineRighe: 5+1 is category 7 but stands before 6, so row 6 shows
// category 7 and row 7 shows category 6.
const char* const EtichetteRighe[8] = {"0", "1", "2", "3", "4", "5", "5+1", "6"};
// Categories of the per-draw table, in its column order.
constexpr int OrdineConc[6] = {6, 7, 5, 4, 3, 2};
// The toggle buttons "6", "5+1", "5", "4", "3", "2", "1", "0" and their categories.
constexpr int CategorieBottoni[8] = {6, 7, 5, 4, 3, 2, 1, 0};

QTableWidgetItem* Cella(const QString& testo, Qt::Alignment a) {
    auto* c = new QTableWidgetItem(testo);
    c->setTextAlignment(a | Qt::AlignVCenter);
    return c;
}

// Shows the wait cursor for the life of the object, so each return path restores it. Qt stacks
// override cursors, so every set needs its own restore.
class CursoreAttesa {
public:
    CursoreAttesa() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursoreAttesa() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

TFormSpoglioStorico::TFormSpoglioStorico(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSpoglioStorico");
    setWindowTitle("Spoglio Storico");
    setProperty("ContestoAiuto", ContestoAiuto);

    auto* pagine = new QTabWidget(this);
    pagine->setObjectName("Pagine");
    auto* globale = new QWidget(pagine);
    LabelComb = new QLabel("Combinazioni Analizzate :", globale);
    LabelComb->setObjectName("LabelComb");
    LabelRis = new QLabel(globale);
    LabelRis->setObjectName("LabelRis");
    LabelTotale = new QLabel(globale);
    LabelTotale->setObjectName("LabelTotale");
    TabellaGenerale = new QTableWidget(8, 7, globale);
    TabellaGenerale->setObjectName("TabellaGenerale");
    TabellaGenerale->setHorizontalHeaderLabels(
            {"Punteggio", "N. Vincite", "Vincita in Euro", "Frequenza", "Ritardo Attuale", "Ritardo Massimo", "IC"});
    TabellaGenerale->verticalHeader()->hide();
    TabellaGenerale->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabellaGenerale->horizontalHeader()->setDefaultSectionSize(40);  // widened to headers and figures
    TabellaGenerale->setMinimumWidth(AdattaColonne(TabellaGenerale));
    auto* vg = new QVBoxLayout(globale);
    vg->addWidget(LabelComb);
    vg->addWidget(LabelRis);
    auto* totale = new QHBoxLayout;
    totale->addWidget(new QLabel("Vincita Totale :", globale));
    totale->addWidget(LabelTotale, 1);
    vg->addLayout(totale);
    vg->addWidget(TabellaGenerale, 1);
    pagine->addTab(globale, "Analisi Globale");

    auto* dettaglio = new QWidget(pagine);
    // Two columns for the number and year of the draw, then count and amount for each of six
    // categories: 2 + 2 * 6 = 14.
    GridConc = new QTableWidget(0, 14, dettaglio);
    GridConc->setObjectName("GridConc");
    GridConc->setHorizontalHeaderLabels({"C.", "A", "6", "Vincita 6", "5+", "Vincita 5+1", "5", "Vinc. 5", "4",
                                         "Vinc. 4", "3", "Vinc. 3", "2", "Vinc. 2"});
    GridConc->verticalHeader()->hide();
    GridConc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridConc->horizontalHeader()->setDefaultSectionSize(40);
    AdattaColonne(GridConc);
    auto* gruppo = new QGroupBox("Salva le Combinazioni con punti", dettaglio);
    auto* hb = new QHBoxLayout;
    const char* const testi[8] = {"6", "5+1", "5", "4", "3", "2", "1", "0"};
    for (int i = 0; i < 8; ++i) {
        auto* b = new QPushButton(testi[i], gruppo);
        b->setObjectName(QString("BtnPunti%1").arg(i));
        b->setCheckable(true);
        b->setChecked(i < 3);
        b->setMaximumWidth(40);
        hb->addWidget(b);
        // Buttons are laid out in display order but stored by category, so BtnSalvaClick can use
        // the index as the category: the second button, 5+1, goes to position 7.
        BottoniPunti[size_t(CategorieBottoni[i])] = b;
    }
    RadioSistema = new QRadioButton("Combinazioni del Sistema", gruppo);
    RadioSistema->setObjectName("RadioSistema");
    RadioSistema->setChecked(true);
    RadioArchivio = new QRadioButton("Combinazioni dell'archivio", gruppo);
    RadioArchivio->setObjectName("RadioArchivio");
    BtnSalva = new QPushButton("Salva", gruppo);
    BtnSalva->setObjectName("BtnSalva");
    auto* vgr = new QVBoxLayout(gruppo);
    vgr->addLayout(hb);
    auto* radio = new QHBoxLayout;
    radio->addWidget(RadioSistema);
    radio->addWidget(RadioArchivio);
    radio->addStretch();
    radio->addWidget(BtnSalva);
    vgr->addLayout(radio);
    auto* vd = new QVBoxLayout(dettaglio);
    vd->addWidget(new QLabel("Vincite espresse in Euro", dettaglio));
    vd->addWidget(GridConc, 1);
    vd->addWidget(gruppo);
    pagine->addTab(dettaglio, "Analisi Dettagliata per Concorso");

    BtnChiudi = new QPushButton("Chiudi", this);
    BtnChiudi->setObjectName("BtnChiudi");
    BtnEsporta = new QPushButton("&Esporta", this);
    BtnEsporta->setObjectName("BtnEsporta");
    BtnAiuto = new QPushButton("Aiuto", this);
    BtnAiuto->setObjectName("BtnAiuto");
    auto* fondo = new QHBoxLayout;
    fondo->addWidget(BtnEsporta);
    fondo->addStretch();
    fondo->addWidget(BtnChiudi);
    fondo->addWidget(BtnAiuto);
    auto* v = new QVBoxLayout(this);
    v->addWidget(pagine, 1);
    v->addLayout(fondo);
    resize(760, 460);

    Timer = new QTimer(this);
    Timer->setInterval(5);
    // A cancelled run ends inside showEvent, while the window is still being shown; the timer puts
    // the closing off until the event loop runs again. It is a repeating timer, so it is stopped
    // first.
    connect(Timer, &QTimer::timeout, this, [this] {
        Timer->stop();
        reject();
    });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnSalva, &QPushButton::clicked, this, [this] { BtnSalvaClick(); });
    connect(BtnEsporta, &QPushButton::clicked, this, [this] {
        TExcel excel;
        EsportaStoricoExcel(excel);
    });
}

TFormSpoglioStorico::~TFormSpoglioStorico() = default;

QString TFormSpoglioStorico::ChiediFileCombinazioni() { return ChiediFileColonneCheck(); }
void TFormSpoglioStorico::MostraModale() { EseguiModale(*this); }

void TFormSpoglioStorico::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (eseguito_) return;
    // Set before the run, so that a second show event, even one arriving during the run, doesn't
    // start it again.
    eseguito_ = true;
    Elabora();
    if (Annullato) Timer->start();
}

void TFormSpoglioStorico::Elabora() {
    static const std::vector<TEstrazione> nessuna;
    const TArchivio* a = ArchivioEstrazioni;
    TConteggioStorico s(a ? a->Estrazioni : nessuna, a ? &a->ClasseDiEstrazioni : nullptr);
    {
        // The inner block destroys uso before the tables are written. Progresso may be null, in
        // which case the run goes on without a progress object to update.
        TUsoProgressoAnalisi uso;
        if (TProgresso* p = uso.Progresso()) {
            p->ImpostaStato(TestoAnalisiArchivio);
            p->Inizializza(int(a ? EstrazioniDaAnalizzare(*a) : 0));
        }
        Annullato = !s.Esegui(Colonne, uso.Progresso(), Thread);
    }
    ConcorsiUtili = s.ConcorsiUtili();
    ScriviRighe(s);
    // A cancelled run leaves the summary and the result members as they were; only the rows by
    // draw and ConcorsiUtili are set.
    if (!Annullato) AggiornaRisultatiStorico(s);
}

// Writes one grid row for each row of the count. riga.Indice is a position in the archive's list,
// so the archive must be the one just counted; it is used without a null test because with none
// the count ran over no draws.
void TFormSpoglioStorico::ScriviRighe(const TConteggioStorico& s) {
    const TArchivio* a = ArchivioEstrazioni;
    GridConc->setRowCount(int(s.Righe.size()));
    for (int r = 0; r < int(s.Righe.size()); ++r) {
        const TRigaStorico& riga = s.Righe[size_t(r)];
        const TEstrazione& e = a->Estrazioni[size_t(riga.Indice)];
        GridConc->setItem(r, 0, Cella(QString::number(e.Numero), Qt::AlignHCenter));
        GridConc->setItem(r, 1, Cella(QString::number(e.Anno()), Qt::AlignHCenter));
        for (int k = 0; k < 6; ++k) {
            // Step k fills columns 2 + 2k and 3 + 2k: k = 1 is 5+1, category 7, in columns 4 and
            // 5.
            const int c = OrdineConc[k];
            GridConc->setItem(r, 2 + 2 * k, Cella(QString::number(riga.Conteggi[size_t(c)]), Qt::AlignHCenter));
            GridConc->setItem(r, 3 + 2 * k, Cella(FormattaImporto(riga.Importi[size_t(c)]), Qt::AlignRight));
        }
    }
    AdattaColonne(GridConc);
}

void TFormSpoglioStorico::AggiornaRisultatiStorico(const TConteggioStorico& s) {
    FreqRit = s.FreqRit;
    Vincite = s.Vincite;
    VincitaTotale = s.VincitaTotale;
    for (int r = 0; r < 8; ++r) {
        const size_t c = size_t(OrdineRighe[r]);
        const T_FreqRit& f = FreqRit[c];
        const int64_t vinte = s.ConcorsiVincenti[c];
        // Draws per winning draw: 1000 draws with 40 winning ones give 25. Without wins it is 0,
        // which avoids a division by zero.
        const QString frequenza = vinte ? FormattaDecimale(double(ConcorsiUtili) / double(vinte), 2) : "0";
        // The index is the current delay measured in those intervals: for a delay of 50 draws, 40
        // / 1000 * 50 is 2, twice the average wait of 25. With no draws it is 0.
        const QString ic = ConcorsiUtili
                                   ? FormattaDecimale(double(vinte) / ConcorsiUtili * f.RitardoAttuale, 2)
                                   : "0";
        const QString testi[7] = {EtichetteRighe[r], FormattaIntero(f.Frequenza),
                                  c < 2 ? QString() : FormattaImporto(Vincite[c]), frequenza,
                                  FormattaIntero(f.RitardoAttuale), FormattaIntero(f.RitardoMassimo), ic};
        for (int k = 0; k < 7; ++k) TabellaGenerale->setItem(r, k, Cella(testi[k], k ? Qt::AlignRight : Qt::AlignHCenter));
        // An index of 1 or above stands out.
        if (!ic.isEmpty() && ic[0] >= '1' && ic[0] <= '9') TabellaGenerale->item(r, 6)->setForeground(Qt::red);
    }
    // Every column in view: the window grows with the table when it must.
    TabellaGenerale->setMinimumWidth(AdattaColonne(TabellaGenerale));
    LabelComb->setText("Combinazioni Analizzate : " + FormattaIntero(Colonne.NumeroDiColonne()));
    LabelRis->setText("Risultati del confronto con le " + FormattaIntero(ConcorsiUtili) +
                      " combinazioni dell'archivio");
    LabelTotale->setText(QString::fromUtf8("€ ") + FormattaImporto(VincitaTotale));
}

void TFormSpoglioStorico::BtnSalvaClick() {
    std::array<bool, 8> scelte{};
    bool qualcuna = false;
    // The assignment must stand to the left of ||: the other way round, the first pressed button
    // would short-circuit the rest and their choices would stay false.
    for (size_t c = 0; c < 8; ++c) qualcuna = (scelte[c] = BottoniPunti[c]->isChecked()) || qualcuna;
    if (!qualcuna) {
        MostraMessaggio("E' necessario selezionare almeno un punteggio.", mtAttenzione, mbOK);
        return;
    }
    const QString nome = ChiediFileColonneCheck(true);
    if (nome.isEmpty()) return;
    if (QFile::exists(nome) &&
        MostraMessaggio("Il file esiste gia. Vuoi sovrascriverlo ? ", mtConferma, mbSiNo) != mrSi)
        return;
    CursoreAttesa cursore;
    static const std::vector<TEstrazione> nessuna;
    const TArchivio* a = ArchivioEstrazioni;
    const std::vector<TEstrazione>& estrazioni = a ? a->Estrazioni : nessuna;
    const TClasseDiEstrazioni* filtro = a ? &a->ClasseDiEstrazioni : nullptr;
    T_GestoreListaColonne ris;
    if (RadioSistema->isChecked()) {
        TConteggioStorico::ColonneVincenti(Colonne, estrazioni, filtro, scelte, ris, Thread);
    } else {
        // The draws need a full count first, because the one made by Elabora was not kept. This
        // one runs with no progress object, so nothing is shown but the wait cursor.
        TConteggioStorico s(estrazioni, filtro);
        s.Esegui(Colonne, nullptr, Thread);
        s.EstrazioniVincenti(estrazioni, scelte, ris);
    }
    // The memory test comes first, so a list that ran out of memory is reported and never written
    // to the file.
    if (ris.MemoriaEsaurita() || !ris.SalvaSuFile(nome))
        MostraMessaggio("Impossibile Salvare le Combinazioni", mtErrore, mbOK);
}

// Writes the tables as displayed, both read back as text: the summary headings on row 1 with the
// categories on rows 3 to 10, the detail headings on row 14 and the draws from row 15. Returns
// false after an Excel error, which is also shown to the user.
bool TFormSpoglioStorico::EsportaStoricoExcel(TExcel& excel) {
    CursoreAttesa cursore;
    bool riuscita = true;
    try {
        excel.Connect();
        // The window is disabled only once Connect has returned, and enabled again after the
        // catch, on success and on an Excel error alike.
        setEnabled(false);
        excel.StartBatch(1, 1);
        const char* const teste[7] = {"Punteggio", "N.Vincite", "Vincita in Euro", "Freq.", "Rit. Att.", "Rit. Max",
                                      "  IC"};
        for (int k = 0; k < 7; ++k) excel.PutStr(1, k + 1, teste[k]);
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 7; ++k) {
                const QTableWidgetItem* c = TabellaGenerale->item(r, k);
                excel.PutStr(3 + r, k + 1, " " + (c ? c->text() : QString()));
            }
        for (int k = 0; k < 14; ++k) excel.PutStr(14, k + 1, " " + GridConc->horizontalHeaderItem(k)->text());
        for (int r = 0; r < GridConc->rowCount(); ++r)
            for (int k = 0; k < 14; ++k) {
                const QTableWidgetItem* c = GridConc->item(r, k);
                excel.PutStr(15 + r, k + 1, " " + (c ? c->text() : QString()) + " ");
            }
        excel.EndBatch();
    } catch (const EErroreExcel&) {
        riuscita = false;
    }
    excel.DropBatch();
    setEnabled(true);
    if (!riuscita) MostraMessaggio("Impossibile avviare Excel", mtErrore, mbOK);
    return riuscita;
}
