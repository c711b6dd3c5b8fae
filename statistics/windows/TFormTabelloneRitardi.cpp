/*
 * Turns the archive into a list of delays, then shows, exports or prints that list. CalcolaRitardi
 * fills ListaRighe and LComb; Aggiorna, EsportaExcel and Stampa read those two without calculating
 * anything, so it has to run first, as it does at each showing and each click on the jolly box.
 * The index in ListaRighe is the delay itself, and the three outputs reverse it to put the largest
 * on top. The colours are static and so shared by all instances; changing one refills the grid
 * with no new calculation.
 */
#include "statistics/windows/TFormTabelloneRitardi.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/windows/AnteprimaStampa.h"
#include "core/windows/Stampanti.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/TArchivio.h"
#include "core/TExcel.h"
#include "core/TmmPrinter.h"
#include "statistics/TGrigliaTesti.h"
#include "statistics/windows/FinestreStatistiche.h"

// A default QColor is invalid, hence the fill. Entry 0 has no button, and Aggiorna uses plain
// white for a count of 0.
std::array<QColor, 8> TFormTabelloneRitardi::Colori = [] {
    std::array<QColor, 8> c;
    c.fill(QColor(Qt::white));
    return c;
}();

namespace {
// Shared by the grid, the Excel sheet and the printout. The texts hold a non-ASCII sign, so each
// use converts them with fromUtf8.
const char* const Intestazioni[7] = {"1º", "2º", "3º", "4º", "5º", "6º", "J"};
}

TFormTabelloneRitardi::TFormTabelloneRitardi(QWidget* parent) : QDialog(parent) {
    setObjectName("TFormTabelloneRitardi");
    setProperty("ContestoAiuto", 162);
    setWindowTitle(QStringLiteral("Tabellone dei Ritardi"));
    auto* colonna = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    UsaJolly = new QCheckBox(QStringLiteral("Usa Jolly"), this);
    UsaJolly->setObjectName("UsaJolly");
    riga->addWidget(UsaJolly);
    riga->addStretch();
    riga->addWidget(new QLabel(QStringLiteral("Colore sincroni"), this));
    for (int k = 1; k <= 7; ++k) {
        auto* b = new QPushButton(QString::number(k), this);
        b->setObjectName("Pannello" + QString::number(k));
        b->setFixedSize(24, 22);
        // k is captured by value because the loop variable is gone when the click comes. A
        // cancelled dialog returns an invalid QColor, and the old colour stays.
        connect(b, &QPushButton::clicked, this, [this, k] {
            const QColor c = ChiediColore(Colori[size_t(k)]);
            if (c.isValid()) ImpostaColore(k, c);
        });
        Pannelli[size_t(k)] = b;
        riga->addWidget(b);
    }
    colonna->addLayout(riga);
    Griglia = new QTableWidget(0, 8, this);
    Griglia->setObjectName("Griglia");
    QStringList intest{"Rit."};
    for (const char* t : Intestazioni) intest << QString::fromUtf8(t);
    Griglia->setHorizontalHeaderLabels(intest);
    Griglia->verticalHeader()->hide();
    Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Griglia->horizontalHeader()->setDefaultSectionSize(48);
    Griglia->verticalHeader()->setDefaultSectionSize(18);
    colonna->addWidget(Griglia, 1);
    auto* pulsanti = new QHBoxLayout;
    BtnExcel = new QPushButton(QStringLiteral("&Excel"), this);
    BtnStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    BtnChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    BtnExcel->setObjectName("BtnExcel");
    BtnStampa->setObjectName("BtnStampa");
    pulsanti->addWidget(BtnExcel);
    pulsanti->addWidget(BtnStampa);
    pulsanti->addStretch();
    pulsanti->addWidget(BtnChiudi);
    colonna->addLayout(pulsanti);
    connect(UsaJolly, &QCheckBox::clicked, this, [this] {
        CalcolaRitardi();
        Aggiorna();
    });
    connect(BtnExcel, &QPushButton::clicked, this, [this] {
        TExcel excel;
        EsportaExcel(excel);
    });
    connect(BtnStampa, &QPushButton::clicked, this, [this] { Stampa(); });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    resize(460, 560);
}

void TFormTabelloneRitardi::showEvent(QShowEvent* e) {
    // The colours outlive the window, so the buttons take the current ones at each showing.
    for (int k = 1; k <= 7; ++k) Pannelli[size_t(k)]->setStyleSheet("background-color: " + Colori[size_t(k)].name());
    CalcolaRitardi();
    Aggiorna();
    QDialog::showEvent(e);
}

QColor TFormTabelloneRitardi::ChiediColore(const QColor& iniziale) { return QColorDialog::getColor(iniziale, this); }

// conta must be 1 to 7: the array accesses are not checked, and Pannelli[0] is null. The grid is
// refilled because each cell stores its own background.
void TFormTabelloneRitardi::ImpostaColore(int conta, const QColor& c) {
    Colori[size_t(conta)] = c;
    Pannelli[size_t(conta)]->setStyleSheet("background-color: " + c.name());
    Aggiorna();
}

void TFormTabelloneRitardi::CalcolaRitardi() {
    LComb = UsaJolly->isChecked() ? 7 : 6;
    // The :: is needed, or the name would find this method instead of the free function. Without
    // an archive the list is empty and the outputs have no delay rows.
    ListaRighe = ArchivioEstrazioni ? ::CalcolaRitardi(*ArchivioEstrazioni, LComb == 7) : std::vector<TRigaTabellone>{};
}

void TFormTabelloneRitardi::Aggiorna() {
    const int n = int(ListaRighe.size());
    // Rows that remain keep their items, but each cell is replaced below, so no old text or colour
    // survives.
    Griglia->setRowCount(n);
    for (int riga = 0; riga < n; ++riga) {
        const int r = n - 1 - riga;  // the largest delay first, 0 at the bottom
        const TRigaTabellone& t = ListaRighe[size_t(r)];
        const int c = t.Conta(LComb);
        const QColor sfondo = c > 0 ? Colori[size_t(c)] : QColor(Qt::white);
        auto* rit = new QTableWidgetItem(QString::number(r) + " ");
        rit->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Griglia->setItem(riga, 0, rit);
        for (int k = 1; k <= 7; ++k) {
            QString testo;
            // Without the jolly the last column shows dashes, which sets it apart from a place
            // left blank because its number is 0.
            if (k == 7 && LComb == 6)
                testo = QStringLiteral("---   ");
            else if (t.Numeri[size_t(k)])
                testo = QString::number(t.Numeri[size_t(k)]) + "   ";
            auto* it = new QTableWidgetItem(testo + " ");
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            it->setBackground(sfondo);
            // The grid takes ownership of the item and deletes the one it replaces.
            Griglia->setItem(riga, k, it);
        }
    }
    Griglia->scrollToBottom();
}

bool TFormTabelloneRitardi::EsportaExcel(TExcel& excel) {
    return TrasferisciInExcel(this, excel, [this](TExcel& x) {
        x.PutStr(1, 1, QStringLiteral("Ritardo"));
        for (int k = 0; k < 7; ++k) x.PutStr(1, k + 2, QString::fromUtf8(Intestazioni[k]));
        const int n = int(ListaRighe.size());
        for (int r = 0; r < n; ++r) {
            // Row 1 holds the headings: with n = 50, delay 49 goes to row 2 and delay 0 to row 51.
            const int riga = n - r + 1;  // the largest delay first
            x.PutStr(riga, 1, " " + QString::number(r));
            for (int k = 1; k <= 7; ++k) {
                const int v = ListaRighe[size_t(r)].Numeri[size_t(k)];
                if (k == 7 && LComb == 6)
                    x.PutStr(riga, 8, QStringLiteral(" ---"));
                else if (v)
                    x.PutStr(riga, k + 1, " " + QString::number(v));
            }
        }
    });
}

bool TFormTabelloneRitardi::ConfermaStampante(QPrinter& stampante) { return ConfermaStampanteDialogo(stampante, this); }

bool TFormTabelloneRitardi::Stampa() {
    const int n = int(ListaRighe.size());
    // Two grids, so that the delays can be drawn apart from the seven places; both use the same
    // row order.
    TGrigliaTesti ritardi(1, n, 30, 10), numeri(7, n, 30, 10);
    for (int riga = 0; riga < n; ++riga) {
        const int r = n - 1 - riga;
        ritardi.ImpostaCella(0, riga, " " + QString::number(r));
        for (int k = 1; k <= 7; ++k) {
            const int v = ListaRighe[size_t(r)].Numeri[size_t(k)];
            numeri.ImpostaCella(k - 1, riga, k == 7 && LComb == 6 ? QStringLiteral(" ---")
                                             : v                  ? " " + QString::number(v)
                                                                  : QString());
        }
    }
    // Holds references to the local grids and n, so it must not run after Stampa has returned.
    auto disegna = [&](TmmPrinter& st) {
        const double scala = 0.33;
        const double larghezzaRit = 30 * scala, larghezzaNum = 7 * 30 * scala;
        // Centres both blocks and the gap of 4 between them: the widths are 30 * 0.33 = 9.9 and 7
        // * 9.9 = 69.3, so a page 210 wide gives x0 = (210 - 83.2) / 2 = 63.4.
        const double x0 = (st.LarghezzaPagina() - (larghezzaRit + 4 + larghezzaNum)) / 2;
        const double xNum = x0 + larghezzaRit + 4;
        st.TelaStampa().ImpostaFont(FontTabulato10);
        st.ScriviTestoCentrato(QStringLiteral("Tabellone dei ritardi dei 90 numeri"), 1);
        st.TelaStampa().ImpostaFont(FontTabulato8);
        st.ScriviTesto(QStringLiteral("Rit."), x0, 15 - 10);
        const double settimo = larghezzaNum / 7;
        for (int k = 0; k < 7; ++k) {
            const QString t = QString::fromUtf8(Intestazioni[k]);
            st.Rettangolo(xNum + settimo * k, 8, xNum + settimo * (k + 1), 14);
            st.ScriviTesto(t, xNum + settimo * k + (settimo - st.LarghezzaTesto(t)) / 2, 9);
        }
        // With n = 100 the first page gets rows 0 to 66 and the second the other 33. Both grids
        // get the same slice, which keeps each delay beside its numbers.
        for (int primo = 0; primo < n; primo += 67) {
            if (primo > 0) st.NuovaPagina();
            const int righe = std::min(67, n - primo);
            st.StampaCelleGriglia(ritardi, 0, primo, 1, righe, x0, 15, scala);
            st.StampaCelleGriglia(numeri, 0, primo, 7, righe, xNum, 15, scala);
        }
    };
    return StampaConConferma(QStringLiteral("Tabellone dei Ritardi"), disegna,
                             [this] { return ConfermaStampante(StampanteSelezionata()); },
                             MessaggioDatiNonStampati);
}
