/*
 * Shows and prints the figures of one analysis that the opener lends through Dettagli. The caption
 * table Coppie lays out both the labels on screen and the printed summary, and the map Etichette,
 * keyed by trimmed caption, links each caption to the label that holds its value. Every show event
 * refills the labels, sets the scroll range, writes the table and hands the delays to the chart.
 * From then on the scroll bar's value alone decides which slice of ListaUscite the table shows.
 * The print takes the summary back from the labels, so the window must have been filled before it.
 */
#include "statistics/windows/TFormDettagli.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/windows/AnteprimaStampa.h"
#include "core/windows/Stampanti.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/TmmPrinter.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/TGraficoLinee.h"
#include "statistics/TAnalisiNumeri.h"
#include "statistics/TGrigliaTesti.h"
#include "statistics/windows/FinestreStatistiche.h"

namespace {
// Row and column here are the place of the pair in the grid and in the printed summary. The
// captions are also the keys of Etichette, so a caption changed here has to change in Riempi as
// well. Blanks at the ends do not count, because insertion and lookup both trim: "Ritardo Relativo
// : " is found as "Ritardo Relativo :".
const char* const Coppie[8][2] = {
    {"Ultima Uscita :", "Uscita Prevista :"},
    {"Ritardo Assoluto :", "Massimo Ritardo Assoluto :"},
    {"Uscite Effettive :", "Uscite Teoriche :"},
    {"Frequenza Effettiva :", "Frequenza Teorica :"},
    {"Indice di Convenienza (IC) :", "Ritardi superiori alla freq. eff. :"},
    {"Varianza :", "Estrazioni Esaminate :"},
    {"Ritardo Relativo : ", "Ritardo Relativo Medio :"},
    {"Ritardo Relativo Minimo :", "Ritardo Relativo Massimo :"},
};
QString Due(double x) { return FormattaDecimale(x, 2); }
}  // namespace

// The labels start without text; Riempi writes them when the window is shown, since Dettagli is
// still null here.
TFormDettagli::TFormDettagli(QWidget* parent) : QDialog(parent) {
    setObjectName("TFormDettagli");
    setProperty("ContestoAiuto", 9);
    auto* colonna = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    // Each pair takes two grid columns, the caption at c * 2 and its value at c * 2 + 1. For r = 2
    // and c = 1, "Uscite Teoriche :" lands in column 2, its value in column 3, and the value label
    // is named Valore5.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 2; ++c) {
            const QString testo = QString::fromUtf8(Coppie[r][c]);
            griglia->addWidget(new QLabel(testo, this), r, c * 2);
            auto* valore = new QLabel(this);
            valore->setObjectName("Valore" + QString::number(r * 2 + c));
            griglia->addWidget(valore, r, c * 2 + 1);
            Etichette.insert(testo.trimmed(), valore);
        }
    colonna->addLayout(griglia);
    auto* riga = new QHBoxLayout;
    // The table has exactly RigheVisibili rows whatever the length of the list. Its own scroll
    // bars are off because scrolling rewrites the cells through ScrollBar instead of moving the
    // view.
    Tabella = new QTableWidget(RigheVisibili, 3, this);
    Tabella->setObjectName("Tabella");
    Tabella->setHorizontalHeaderLabels({"Concorso", "Numeri", "Rit."});
    Tabella->verticalHeader()->hide();
    Tabella->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tabella->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabella->setColumnWidth(0, 118);
    Tabella->setColumnWidth(1, 158);
    Tabella->setColumnWidth(2, 48);
    for (int r = 0; r < RigheVisibili; ++r) Tabella->setRowHeight(r, 16);
    // Sized to the three columns and the eight rows so that nothing needs scrolling inside the
    // table: 118 + 158 + 48 + 4 = 328 wide, and 16 * 8 + 4 = 132 plus the heading high. A change
    // of a column width or of the row height above has to be repeated here.
    Tabella->setFixedSize(118 + 158 + 48 + 4, 16 * RigheVisibili + Tabella->horizontalHeader()->sizeHint().height() + 4);
    ScrollBar = new QScrollBar(Qt::Vertical, this);
    ScrollBar->setObjectName("ScrollBar");
    ScrollBar->setFixedWidth(12);
    // Qt sends this signal only when the value really changes, which is why Riempi also calls
    // RiempiTabella directly.
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this] { RiempiTabella(); });
    riga->addWidget(Tabella);
    riga->addWidget(ScrollBar);
    riga->addStretch();
    colonna->addLayout(riga);
    Grafico = new TGraficoLinee(this);
    Grafico->setObjectName("Grafico");
    colonna->addWidget(Grafico, 1);
    auto* pulsanti = new QHBoxLayout;
    BtnStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    BtnStampa->setObjectName("BtnStampa");
    BtnChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    BtnChiudi->setObjectName("BtnChiudi");
    BtnAiuto = new QPushButton(QStringLiteral("&Aiuto"), this);
    BtnAiuto->setObjectName("BtnAiuto");
    pulsanti->addWidget(BtnStampa);
    pulsanti->addStretch();
    pulsanti->addWidget(BtnChiudi);
    pulsanti->addWidget(BtnAiuto);
    colonna->addLayout(pulsanti);
    connect(BtnStampa, &QPushButton::clicked, this, [this] { StampaClick(); });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(740);
    resize(740, 335);
}

// Gives the text now on screen for a caption, trimmed before the lookup. An unknown caption finds
// a null pointer in the map and gives an empty string.
QString TFormDettagli::Valore(const QString& etichetta) const {
    const QLabel* l = Etichette.value(etichetta.trimmed());
    return l ? l->text() : QString();
}

// Filled before the base class handles the event, so the values and the final height are in place
// first. A show event also comes when a minimised window is restored, and then the table goes back
// to its first row.
void TFormDettagli::showEvent(QShowEvent* e) {
    Riempi();
    QDialog::showEvent(e);
}

// Without an analysis the labels and the table stay as they are. Otherwise all values are written
// again from Dettagli, so a second call leaves nothing of the earlier contents.
void TFormDettagli::Riempi() {
    if (!Dettagli) return;
    const TAnalisiNumeri& d = *Dettagli;
    // The label found is used without a null check, so each caption passed here must exist in
    // Coppie, apart from blanks at its ends.
    auto metti = [this](const char* c, const QString& v) { Etichette.value(QString::fromUtf8(c).trimmed())->setText(v); };
    const bool uscite = !d.ListaUscite.empty();
    metti("Ultima Uscita :", uscite ? QString::fromUtf8("Estrazione Nº ") + QString::number(d.UltimaEstrazione)
                                    : QStringLiteral(" - "));
    metti("Uscita Prevista :", uscite ? QString::fromUtf8("Estrazione Nº ") + QString::number(d.EstrazionePrevista)
                                      : QStringLiteral(" - "));
    metti("Ritardo Assoluto :", QString::number(d.SettimaneDiAssenza));
    metti("Massimo Ritardo Assoluto :", QString::number(d.MassimaAssenza));
    metti("Uscite Effettive :", QString::number(d.UsciteEffettive));
    metti("Uscite Teoriche :", QString::number(d.UsciteTeoriche));
    metti("Estrazioni Esaminate :", QString::number(d.EventiValidi));
    metti("Frequenza Effettiva :", Due(d.FrequenzaEffettiva));
    metti("Frequenza Teorica :", Due(d.FrequenzaTeorica));
    metti("Indice di Convenienza (IC) :", Due(d.IC));
    metti("Varianza :", Due(std::sqrt(d.SQM)));
    // The analysis keeps this one as a fraction: 0.25 is passed on as 25.
    metti("Ritardi superiori alla freq. eff. :", FormattaPercentuale(d.PercRitardiSupFreqEff * 100));
    // Cut, not rounded: a mean of 7.9 shows as 7.
    metti("Ritardo Relativo Medio :", QString::number(int(std::trunc(d.RispFreqEff.RitardoMedio))));
    metti("Ritardo Relativo Minimo :", QString::number(d.RispFreqEff.RitardoMin));
    metti("Ritardo Relativo Massimo :", QString::number(d.RispFreqEff.RitardoMax));
    // Zero or less means there is no relative delay to show, and a text takes the place of the
    // number.
    metti("Ritardo Relativo : ", d.RispFreqEff.RitardoRelativo > 0 ? QString::number(d.RispFreqEff.RitardoRelativo)
                                                                   : QStringLiteral("Non c'è Rit."));
    const int n = int(d.ListaUscite.size());
    // The last position leaves the table full: 20 outings give a maximum of 12, which shows
    // indexes 12 to 19. With eight outings or fewer the maximum is 0 and the bar has nowhere to
    // go.
    ScrollBar->setMaximum(std::max(0, n - RigheVisibili));
    ScrollBar->setValue(0);
    // Needed even after setValue(0): a bar already at 0 sends no signal, and the table would keep
    // its old contents.
    RiempiTabella();
    // The chart needs at least four outings. The printed chart uses the same limit, so the two
    // must change together.
    const bool grafico = n > 3;
    Grafico->setVisible(grafico);
    if (grafico) {
        std::vector<double> v;
        for (const auto& u : d.ListaUscite) v.push_back(u.Ritardo);
        Grafico->ImpostaValori(v);
    }
    // The height is fixed for the two layouts, the taller one leaving room for the chart, so the
    // window can be resized only in width.
    setFixedHeight(grafico ? 531 : 335);
}

namespace {
// Pads the draw number on the right to four characters before the year: 57 gets two blanks. The
// max keeps the count of blanks from going negative for longer numbers.
QString TestoConcorsoUscita(const TDettagliUscite& u) {
    const QString numero = QString::number(u.Concorso);
    return QString::fromUtf8("Nº") + numero + QString(std::max(0, 4 - int(numero.size())), ' ') +
           QString::number(u.Data.year());
}
QString TestoNumeriUscita(const TDettagliUscite& u) {
    QString s;
    ColonnaATesto(u.Numeri, true, s);
    return s;
}
}  // namespace

// Writes the eight rows starting from the scroll position. Rows past the end of the list get empty
// items, which wipe what an earlier position left there. setItem takes ownership of the new item
// and deletes the one it replaces, so creating items at every scroll step does not pile them up.
void TFormDettagli::RiempiTabella() {
    if (!Dettagli) return;
    const auto& lista = Dettagli->ListaUscite;
    const int primo = ScrollBar->value();
    for (int r = 0; r < RigheVisibili; ++r) {
        // With the bar at 12, row 3 shows index 15, the sixteenth outing.
        const size_t i = size_t(primo + r);
        const bool c = i < lista.size();
        Tabella->setItem(r, 0, new QTableWidgetItem(c ? TestoConcorsoUscita(lista[i]) : QString()));
        Tabella->setItem(r, 1, new QTableWidgetItem(c ? TestoNumeriUscita(lista[i]) : QString()));
        Tabella->setItem(r, 2, new QTableWidgetItem(c ? QString::number(lista[i].Ritardo) : QString()));
        Tabella->item(r, 0)->setTextAlignment(Qt::AlignCenter);
        Tabella->item(r, 1)->setTextAlignment(Qt::AlignCenter);
        Tabella->item(r, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Asks for a range within 1 and the number of outings; da and a carry the proposal in and the
// answer out. It is virtual, so a subclass can answer without a dialog.
bool TFormDettagli::ChiediRighe(int& da, int& a) {
    return ChiediIntervallo(QStringLiteral("Seleziona le estrazioni da stampare"), QStringLiteral("Iniziale"),
                            QStringLiteral("Finale"), 1, int(Dettagli->ListaUscite.size()), da, a);
}

bool TFormDettagli::ConfermaStampante(QPrinter& stampante) { return ConfermaStampanteDialogo(stampante, this); }

// With no analysis or no outings there is no range to ask for, and the click does nothing. The
// proposal is the whole list, and giving up the question prints nothing.
void TFormDettagli::StampaClick() {
    if (!Dettagli || Dettagli->ListaUscite.empty()) return;
    int da = 1, a = int(Dettagli->ListaUscite.size());
    if (ChiediRighe(da, a)) Stampa(da, a);
}

// Builds the summary first, then describes the pages in disegna and leaves the printing and its
// confirmation to StampaConConferma, whose result it returns. Dettagli must be set, since it is
// not checked here.
bool TFormDettagli::Stampa(int da, int a) {
    const auto& lista = Dettagli->ListaUscite;
    TGrigliaTesti sommario(2, 8, 280, 20);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 2; ++c) {
            const QString cap = QString::fromUtf8(Coppie[r][c]);
            // Leaves one blank between caption and value whether or not the caption already ends
            // with one. Valore trims the caption again for its lookup.
            sommario.ImpostaCella(c, r, "  " + (cap.endsWith(' ') ? cap : cap + " ") + Valore(cap));
        }
    // da is settled first because it is the lower bound for a. With 30 outings, 40..50 becomes
    // 30..30 and 5..100 becomes 5..30. The max with 1 keeps the bounds in order when the list is
    // empty, as std::clamp requires.
    da = std::clamp(da, 1, std::max(1, int(lista.size())));
    a = std::clamp(a, da, std::max(1, int(lista.size())));
    // Holds the local variables by reference, so it may be called only while Stampa is still
    // running.
    auto disegna = [&](TmmPrinter& st) {
        st.TelaStampa().ImpostaFont(FontTabulato8);
        st.ScriviTestoCentrato(windowTitle(), 10);
        st.StampaGriglia(sommario, 20, 30, 0.3);
        st.NuovaPagina();
        st.ScriviTestoCentrato(QStringLiteral("Elenco delle estrazioni contenti l'evento in esame"), 1);
        // Each turn prints one page of up to 45 outings: 10..120 gives pages starting at 10, 55
        // and 100, with 45, 45 and 21 rows. The test for an empty list matters because the clamp
        // above still yields 1..1, which would read an element that does not exist.
        for (int blocco = da; blocco <= a && !lista.empty(); blocco += 45) {
            if (blocco > da) st.NuovaPagina();
            const int righe = std::min(45, a - blocco + 1);
            // One row more than the outings, for the headings in row 0; the widths come from the
            // table on screen.
            TGrigliaTesti g(3, righe + 1, 0, 16);
            for (int c = 0; c < 3; ++c) g.ImpostaLarghezza(c, Tabella->columnWidth(c));
            g.ImpostaCella(0, 0, QStringLiteral(" Concoros"));
            g.ImpostaCella(1, 0, QStringLiteral(" Numeri"));
            g.ImpostaCella(2, 0, QStringLiteral(" Rit."));
            for (int r = 0; r < righe; ++r) {
                // blocco counts from 1 and the list from 0, hence the - 1.
                const TDettagliUscite& u = lista[size_t(blocco - 1 + r)];
                g.ImpostaCella(0, r + 1, TestoConcorsoUscita(u));
                g.ImpostaCella(1, r + 1, TestoNumeriUscita(u));
                g.ImpostaCella(2, r + 1, QString::number(u.Ritardo));
            }
            // The grid is centred by its printed width, so the 0.3 here and the scale in the last
            // argument must stay equal. A grid 324 wide prints as 97.2, and on a page 210 wide it
            // starts at 56.4.
            st.StampaGriglia(g, (st.LarghezzaPagina() - g.LarghezzaTotale() * 0.3) / 2, 10, 0.3);
        }
        // The chart of the delays on a page of the same document, so it goes
        // to the printer chosen for the rest, and only when that is confirmed.
        if (lista.size() > 3) {
            st.NuovaPagina();
            const double x0 = 20, y0 = 30, w = st.LarghezzaPagina() - 40, h = 100;
            st.ScriviTestoCentrato(windowTitle(), 10);
            st.SpostaA(x0, y0);
            st.LineaA(x0, y0 + h);
            st.LineaA(x0 + w, y0 + h);
            // Starts from 1, not 0, so that a list whose delays are all 0 does not divide by zero
            // below. The chart covers the whole list, whatever range da..a was chosen.
            int massimo = 1;
            for (const auto& u : lista) massimo = std::max(massimo, int(u.Ritardo));
            st.ScriviTesto(QString::number(massimo), 5, y0);
            st.ScriviTesto(QStringLiteral("0"), 5, y0 + h - 3);
            for (size_t i = 0; i < lista.size(); ++i) {
                // The points are spread evenly, the first on the vertical axis and the last at its
                // far end; more than three outings guarantee a divisor above zero. With w = 170
                // and five outings the step is 42.5.
                const double x = x0 + w * double(i) / double(lista.size() - 1);
                // Page y grows downwards, so the delay is taken away from the base line: 0 lies at
                // 130, the maximum at 30, and a delay of 5 out of 20 at 105.
                const double y = y0 + h - h * lista[i].Ritardo / massimo;
                if (i == 0)
                    st.SpostaA(x, y);
                else
                    st.LineaA(x, y);
            }
        }
    };
    return StampaConConferma(QStringLiteral("Dettagli"), disegna,
                             [this] { return ConfermaStampante(StampanteSelezionata()); },
                             MessaggioDatiNonStampati);
}

// Opens the details of a single number or of a pair; Numeri is read from index 1, and any group
// that is not a single number is titled as a pair. analisi is declared after f and so destroyed
// before it: the window may use Dettagli while it is open but not in its destructor.
void ApriDettagli(QWidget* padre, const TCombinazione& gruppo) {
    TFormDettagli f(padre);
    TAnalisiNumeri analisi(gruppo);
    if (gruppo.NumElementi == 1)
        f.setWindowTitle("Analisi dettagliata del Numero " + QString::number(gruppo.Numeri[1]));
    else
        f.setWindowTitle("Analisi dettagliata dell'ambo " + QString::number(gruppo.Numeri[1]) + "-" +
                         QString::number(gruppo.Numeri[2]));
    f.Dettagli = &analisi;
    EseguiModale(f);
}

// The number is narrowed to a byte, so it has to lie within 0 and 255: 300 would arrive as 44.
void ApriDettagliNumero(QWidget* padre, int numero) {
    TCombinazione c;
    c.ImpostaDaByte({uint8_t(numero)});
    ApriDettagli(padre, c);
}
