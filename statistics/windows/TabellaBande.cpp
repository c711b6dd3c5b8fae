/*
 * Holds the banded table and the helpers shared by the analysis windows. The model keeps its texts
 * in one flat vector and answers two extra header roles, through which the header learns each
 * column's band and paints one caption across it; the view joins the two. A refresh calls
 * Reimposta, then ImpostaCella for the cells, then FineAggiornamento. Around the table are guarded
 * readings of the statistics counters, text padding, chart printing, and the making and reading of
 * the series buttons.
 */
#include "statistics/windows/TabellaBande.h"

#include <QPainter>
#include <climits>
#include <QPrinter>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QToolButton>

#include "conditions/TGestoreGrDati_Common.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/Stampanti.h"
#include "core/TStampaSuPagine.h"
#include "core/T_FrequenzeRitardi.h"
#include "core/windows/Stampanti.h"
#include "core/windows/TGrafico.h"
#include "statistics/windows/FinestreStatistiche.h"

TModelloBande::TModelloBande(std::vector<TColonna> colonne, QObject* parent)
    : QAbstractTableModel(parent), colonne_(std::move(colonne)) {
    int bande = 0;
    // Titles are indexed by band number, band 0 included, so the list needs the highest band plus
    // one: bands 0 to 5 make six entries, empty until ImpostaBanda fills them.
    for (const TColonna& c : colonne_) bande = std::max(bande, c.Banda + 1);
    for (int b = 0; b < bande; ++b) bande_.append(QString());
}

// Leaves the model in the middle of a reset on purpose, so views read it again only once, at
// FineAggiornamento. Each call needs that closing call. A negative row count is taken as 0.
void TModelloBande::Reimposta(int righe) {
    beginResetModel();
    righe_ = std::max(0, righe);
    // Row after row: with 17 columns, cell (2, 3) lies at 2 * 17 + 3 = 37. ImpostaCella and Cella
    // use the same formula and don't check the bounds.
    celle_.assign(size_t(righe_) * colonne_.size(), QString());
}

void TModelloBande::FineAggiornamento() { endResetModel(); }

// colonna must be an existing column, as it is used directly as an index.
void TModelloBande::ImpostaTitolo(int colonna, const QString& titolo) {
    colonne_[size_t(colonna)].Titolo = titolo;
    emit headerDataChanged(Qt::Horizontal, colonna, colonna);
}

void TModelloBande::ImpostaBanda(int banda, const QString& titolo) {
    if (banda < 0 || banda >= bande_.size()) return;
    bande_[banda] = titolo;
    // The caption is painted in pieces by every column of the band, so the whole header is
    // announced as changed.
    emit headerDataChanged(Qt::Horizontal, 0, int(colonne_.size()) - 1);
}

// The table is flat: cells have no children, so a valid parent has to answer 0 here and in
// columnCount.
int TModelloBande::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : righe_; }
int TModelloBande::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(colonne_.size()); }

QVariant TModelloBande::data(const QModelIndex& i, int ruolo) const {
    if (!i.isValid()) return {};
    if (ruolo == Qt::DisplayRole) return Cella(i.row(), i.column());
    if (ruolo == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment((colonne_[size_t(i.column())].Banda > 0 ? Qt::AlignRight : Qt::AlignLeft) |
                                                 Qt::AlignVCenter));
    // A font left at its default isn't reported, and the view's own font applies.
    if (ruolo == Qt::FontRole && Carattere != QFont()) return Carattere;
    return {};
}

QVariant TModelloBande::headerData(int sezione, Qt::Orientation o, int ruolo) const {
    const bool dentro = sezione >= 0 && size_t(sezione) < colonne_.size();
    // The two band roles are answered before the test on DisplayRole, which sends other roles to
    // the base class. A section out of range reads as band 0 with no title.
    if (o == Qt::Horizontal && ruolo == RuoloBanda) return dentro ? colonne_[size_t(sezione)].Banda : 0;
    if (o == Qt::Horizontal && ruolo == RuoloTitoloBanda) return dentro ? TitoloBanda(colonne_[size_t(sezione)].Banda) : QString();
    if (ruolo != Qt::DisplayRole) return QAbstractTableModel::headerData(sezione, o, ruolo);
    if (o == Qt::Vertical) return sezione + 1;
    return sezione >= 0 && size_t(sezione) < colonne_.size() ? colonne_[size_t(sezione)].Titolo : QString();
}

TIntestazioneBande::TIntestazioneBande(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
}

// Room for the band's lines plus one line of column caption and 8 pixels of margin: one band line
// with a font 16 high gives 40. paintSection splits the height in the same proportion.
QSize TIntestazioneBande::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    s.setHeight((RigheBanda + 1) * fontMetrics().height() + 8);
    return s;
}

void TIntestazioneBande::paintSection(QPainter* p, const QRect& r, int sezione) const {
    const QAbstractItemModel* m = model();
    if (!m) {
        QHeaderView::paintSection(p, r, sezione);
        return;
    }
    auto bandaDi = [&](int c) { return m->headerData(c, Qt::Horizontal, RuoloBanda).toInt(); };
    // The band area gets RigheBanda parts out of RigheBanda + 1: of 40 pixels, 20 with one line
    // and 26 with two. The rest, below, goes to the normal column caption.
    const int meta = r.height() * RigheBanda / (RigheBanda + 1);
    p->save();
    QHeaderView::paintSection(p, QRect(r.left(), r.top() + meta, r.width(), r.height() - meta), sezione);
    p->restore();
    // The band's whole width, drawn clipped to this section so that the
    // caption reads across the band's columns as they scroll.
    const int banda = bandaDi(sezione);
    // Widens from this section to its neighbours of the same band. Only adjacent columns join, so
    // a band split in two would get two captions.
    int da = sezione, a = sezione;
    while (da > 0 && bandaDi(da - 1) == banda) --da;
    while (a + 1 < m->columnCount() && bandaDi(a + 1) == banda) ++a;
    // The band's extent comes from its visible columns only. If none is visible the limits stay
    // inverted and the test below leaves.
    int sinistra = INT_MAX, destra = INT_MIN;
    for (int c = da; c <= a; ++c) {
        if (isSectionHidden(c)) continue;
        const int x = sectionViewportPosition(c);
        sinistra = std::min(sinistra, x);
        destra = std::max(destra, x + sectionSize(c));
    }
    if (sinistra > destra) return;
    const QRect rb(sinistra, r.top(), destra - sinistra, meta);
    p->save();
    // Each section draws the entire band but keeps only its own slice. With three columns of 50
    // pixels the centred caption is laid out over 150, and the three slices join into one text.
    p->setClipRect(QRect(r.left(), r.top(), r.width(), meta));
    p->fillRect(rb, palette().button());
    p->setPen(palette().mid().color());
    // drawRect puts its right and bottom lines one pixel beyond the rectangle, so it is shrunk to
    // keep them inside the band.
    p->drawRect(rb.adjusted(0, 0, -1, -1));
    p->setPen(palette().buttonText().color());
    p->drawText(rb, Qt::AlignCenter, m->headerData(sezione, Qt::Horizontal, RuoloTitoloBanda).toString());
    p->restore();
}

TTabellaBande::TTabellaBande(std::vector<TModelloBande::TColonna> colonne, QWidget* parent) : QTableView(parent) {
    // The model is a child of the view and is freed with it.
    Modello = new TModelloBande(std::move(colonne), this);
    setHorizontalHeader(new TIntestazioneBande(this));
    setModel(Modello);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Fixed rows keep the default height, which AltezzaPer counts on.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QPalette pal = verticalHeader()->palette();
    pal.setColor(QPalette::Button, Qt::cyan);
    verticalHeader()->setPalette(pal);
}

void TTabellaBande::MostraBande(int n) {
    for (int c = 0; c < Modello->columnCount(); ++c) {
        const int b = Modello->BandaColonna(c);
        // Band 0 is left alone, so a leading column hidden by the window stays hidden.
        if (b > 0) setColumnHidden(c, b > n);
    }
}

int TTabellaBande::AltezzaPer(int righe) const {
    // Worked out from size hints, so it can be asked before the table is laid out. A header of 40
    // and 7 rows of 20 give 40 + 140 + 4 = 184.
    return horizontalHeader()->sizeHint().height() + righe * verticalHeader()->defaultSectionSize() + 4;
}

namespace {
// Every counter reading passes through here first, so a null object, a negative value or one past
// the last counter yields 0 and ElementoSerie is never reached.
bool Dentro(const T_FrequenzeRitardi* s, int v) { return s && v >= 0 && v < s->NumeroValori(); }
}  // namespace

int64_t TLetturaStat::Frequenza(int v) const { return Dentro(Stat, v) ? Stat->ElementoSerie(Prima, v).Frequenza : 0; }
int64_t TLetturaStat::Ritardo(int v) const { return Dentro(Stat, v) ? Stat->ElementoSerie(Prima, v).RitardoAttuale : 0; }
int64_t TLetturaStat::RitardoMassimo(int v) const {
    return Dentro(Stat, v) ? Stat->ElementoSerie(Prima, v).RitardoMassimo : 0;
}
int64_t TLetturaStat::Totale() const { return Stat ? Stat->TotaleEventi : 0; }

QString TestoLarghezza(double x, int larghezza, int decimali) {
    // The width is a minimum: rightJustified adds blanks but doesn't cut, so a longer number keeps
    // all its digits.
    return FormattaDecimale(x, decimali).rightJustified(larghezza, u' ');
}

QString AllineaDestra(const QString& testo, int n) { return testo.rightJustified(n, u' '); }

namespace {
// Title on a strip two lines high, chart below it. Failing to open or to close the painter returns
// false, which is how the print job learns of it.
bool DisegnaGrafico(QPagedPaintDevice& stampante, const TGrafico& grafico, const QString& titolo) {
    QPainter p;
    if (!p.begin(&stampante)) return false;
    const QRect pagina = p.viewport();
    QFont f = p.font();
    f.setPointSize(10);
    p.setFont(f);
    const int alto = p.fontMetrics().height() * 2;
    p.drawText(QRect(pagina.left(), pagina.top(), pagina.width(), alto), Qt::AlignCenter, titolo);
    // The chart keeps the screen's proportions across the page width.
    const double rapporto = grafico.width() > 0 ? double(grafico.height()) / grafico.width() : 0.6;
    // On a page 4000 wide a 600 by 260 chart becomes 1733 high, unless less than that is left
    // under the title. A chart without width uses 0.6.
    const int altezza = std::min(pagina.height() - alto, int(pagina.width() * rapporto));
    grafico.Disegna(p, QRect(pagina.left(), pagina.top() + alto, pagina.width(), altezza));
    return p.end();
}
}  // namespace

bool StampaGraficoSu(QPrinter& stampante, const TGrafico& grafico, const QString& titolo) {
    // The drawing is handed over as a function, so it paints on whichever paged device the job
    // supplies.
    return CreaStampaSu(stampante)->Lavoro(
        [&](QPagedPaintDevice& pagine) { return DisegnaGrafico(pagine, grafico, titolo); });
}

void StampaGrafico(QWidget* padre, const TGrafico& grafico, const QString& titolo) {
    QPrinter& stampante = StampanteSelezionata();
    // Giving up in the printer dialog ends quietly; the message below is only for a print that
    // failed.
    if (!ConfermaStampanteDialogo(stampante, padre)) return;
    if (!StampaGraficoSu(stampante, grafico, titolo))
        MostraMessaggio(QStringLiteral("Impossibile stampare il grafico"), mtErrore, mbOK);
}

QToolButton* PulsanteVeloce(const QString& testo, const char* nome, QWidget* padre) {
    auto* b = new QToolButton(padre);
    b->setText(testo);
    b->setObjectName(QString::fromLatin1(nome));
    b->setCheckable(true);
    b->setMinimumWidth(44);
    return b;
}

QButtonGroup* CoppiaVeloce(QToolButton* a, QToolButton* b, QObject* padre) {
    auto* g = new QButtonGroup(padre);
    g->setExclusive(true);
    g->addButton(a);
    g->addButton(b);
    // With the group exclusive, once one button is down a click can't release it, only move the
    // choice to the other.
    a->setChecked(true);
    return g;
}

// One button per series, captioned with its name, "R" + number, tag = number,
// the first down.
void CreaPulsantiSerie(QWidget* barra, QButtonGroup*& gruppo, const TGestoreGrDati_Common& dati,
                       std::vector<QToolButton*>& pulsanti, QObject* padre, const std::function<void()>& clic) {
    // The old buttons go first and the list is emptied, so no pointer to a freed button remains.
    // Deleting a null group does nothing.
    for (QToolButton* b : pulsanti) delete b;
    pulsanti.clear();
    delete gruppo;
    gruppo = new QButtonGroup(padre);
    gruppo->setExclusive(true);
    auto* l = qobject_cast<QHBoxLayout*>(barra->layout());
    for (int s = 1; s <= dati.NumeroSerie && s <= TGestoreGrDati_Common::MassimoSerie; ++s) {
        auto* b = new QToolButton(barra);
        b->setCheckable(true);
        b->setText(dati.Serie[size_t(s)].NomeSerie);
        b->setObjectName("R" + QString::number(s));
        // The tag carries the series number that SerieDelPulsante reads back.
        b->setProperty("Tag", s);
        QFont f = b->font();
        f.setPointSize(7);
        b->setFont(f);
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, QColor(0, 128, 128));
        b->setPalette(pal);
        b->setMinimumHeight(30);
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 15);
        gruppo->addButton(b, s);
        // Before the closing stretch: with the stretch alone count() is 1 and the first button
        // goes to 0, the next to 1, which keeps them in series order on the left.
        l->insertWidget(l->count() - 1, b);
        QObject::connect(b, &QToolButton::clicked, padre, clic);
        pulsanti.push_back(b);
    }
    // Pressing by code doesn't emit clicked, so clic doesn't run here and the caller decides when
    // to refresh.
    if (!pulsanti.empty()) pulsanti.front()->setChecked(true);
}

int SerieDelPulsante(const std::vector<QToolButton*>& pulsanti) {
    for (QToolButton* b : pulsanti)
        if (b->isChecked()) return b->property("Tag").toInt();
    // With no buttons at all the answer is 1, the number of the first series.
    return pulsanti.empty() ? 1 : pulsanti.back()->property("Tag").toInt();
}

void ImpostaScorrimento(TGrafico* chart, QScrollBar* barra, int n, bool mostra) {
    if (n > 13) {
        // Signals are held back so that the new range and value don't reach the handlers; the
        // chart's first bar is set directly below.
        barra->blockSignals(true);
        // With 20 bars the positions go from 0 to 6, and from 6 the 15 places in view take in the
        // last bar, number 19.
        barra->setRange(0, n - 14);
        barra->setValue(0);
        barra->blockSignals(false);
        barra->setVisible(mostra);
        chart->PrimaBarra = 0;
        chart->BarreInVista = 15;
    } else {
        barra->setVisible(false);
        chart->PrimaBarra = 0;
        chart->BarreInVista = 0;
    }
    chart->update();
}

