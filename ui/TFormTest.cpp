/*
 * Examines one combination against the conditions: the selector gives Comb, a sorted copy of it
 * becomes a column, the condition manager works on that column and the table is filled again.
 * Showing the window, the Esamina button and a double click on a row all lead to Esegui. Comb
 * keeps the last combination taken, so a double click uses that one even if the selector has
 * changed since. Each row holds in RuoloInd an index into the manager's ListaErrori.
 */
#include "ui/TFormTest.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "conditions/T_GestoreCondizionamenti.h"
#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TCasSelector.h"
#include "printing/windows/TFormDebug.h"

TFormTest::TFormTest(QWidget* parent) : QDialog(parent) {
    setObjectName("FormTest");
    setWindowTitle("Combinazione Test");
    setProperty("ContestoAiuto", ContestoAiuto);

    ProVinc = new TCasSelector(this);
    ProVinc->setObjectName("ProVinc");
    ProVinc->SetTotaleNumeri(6);
    ProVinc->SetNumeriPerRiga(6);
    BtnEsamina = new QPushButton("Esamina", this);
    BtnEsamina->setObjectName("BtnEsamina");
    BtnAzzera = new QPushButton("Azzera", this);
    BtnAzzera->setObjectName("BtnAzzera");
    BtnStampa = new QPushButton("Stampa tabella", this);
    BtnStampa->setObjectName("BtnStampa");
    BtnEsporta = new QPushButton("Exporta in excel", this);
    BtnEsporta->setObjectName("BtnEsporta");
    BtnChiudi = new QPushButton("Chiudi", this);
    BtnChiudi->setObjectName("BtnChiudi");
    BtnAiuto = new QPushButton("Aiuto", this);
    BtnAiuto->setObjectName("BtnAiuto");
    BtnAiuto->setEnabled(false);  // no help viewer yet

    Tabella = new QStandardItemModel(0, 3, this);
    Tabella->setHorizontalHeaderLabels({"Condizione", "Tipo", "Punteggio"});
    Griglia = new QTableView(this);
    Griglia->setObjectName("Griglia");
    // The model is set before the column widths, since the header has no sections to size until it
    // knows the columns.
    Griglia->setModel(Tabella);
    Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    Griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    Griglia->verticalHeader()->hide();
    Griglia->setColumnWidth(0, 260);
    Griglia->setColumnWidth(1, 160);
    Griglia->horizontalHeader()->setStretchLastSection(true);
    Griglia->setMinimumSize(520, 320);

    auto* alto = new QHBoxLayout;
    alto->addWidget(new QLabel("Combinazione Test", this));
    alto->addWidget(ProVinc);
    alto->addWidget(BtnEsamina);
    alto->addWidget(BtnAzzera);
    alto->addStretch();
    alto->addWidget(BtnStampa);
    alto->addWidget(BtnEsporta);
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    basso->addWidget(BtnChiudi);
    basso->addWidget(BtnAiuto);
    auto* v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addWidget(Griglia, 1);
    v->addLayout(basso);

    connect(BtnEsamina, &QPushButton::clicked, this, [this] { Esamina(); });
    connect(BtnAzzera, &QPushButton::clicked, this, [this] { Azzera(); });
    connect(BtnStampa, &QPushButton::clicked, this,
            [this] { StampaTabella(Griglia, "Punteggi realizzati dalle condizioni utilizzate"); });
    connect(BtnEsporta, &QPushButton::clicked, this, [this] { EsportaGrigliaSuFile(Griglia, true, CartellaSistemi()); });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    connect(Griglia, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { DoppioClick(i.row()); });
}

void TFormTest::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, as when a minimized window is restored: the
    // table is left alone.
    if (e->spontaneous()) return;
    if (GestoreCondizionamenti) GestoreCondizionamenti->AggiornaNomiEstesi();
    First = true;
    Esamina();
}

void TFormTest::Esamina() {
    // First is true just for the call made by showEvent. When nothing is acquired the table keeps
    // its rows, and First is cleared all the same.
    if (ProVinc->AcquisisceCombinazione(Comb, First)) Esegui();
    First = false;
}

void TFormTest::Esegui() {
    // Sorted on a copy, so Comb keeps the order it was acquired in.
    TCombinazione sei = Comb;
    sei.Ordina();
    T_Colonna col{};
    CombinazioneAColonna(sei, col);
    if (GestoreCondizionamenti) GestoreCondizionamenti->ElencaErrori(col, true);
    TFormDebug::MostraRighe(*Tabella, *Griglia);
}

void TFormTest::Azzera() {
    // Comb stays as it was; with no rows left, nothing can be double clicked. removeRows keeps the
    // column titles, which clear() would drop.
    ProVinc->ImpostaCombinazione(TCombinazione());
    Tabella->removeRows(0, Tabella->rowCount());
}

void TFormTest::DoppioClick(int riga) {
    if (!GestoreCondizionamenti || riga < 0 || riga >= Tabella->rowCount()) return;
    const int ind = Tabella->item(riga, 0)->data(TFormDebug::RuoloInd).toInt();
    const auto& lista = GestoreCondizionamenti->ListaErrori;
    if (ind < 0 || size_t(ind) >= lista.size()) return;
    TFormDebug::ApriEditorRiga(lista[size_t(ind)]);
    Esegui();
    // The table has just been filled anew, so the line is found by its index, not its old row: if
    // index 7 moved from row 4 to row 3, row 3 is selected. Without a match nothing is selected
    // here.
    for (int r = 0; r < Tabella->rowCount(); ++r)
        if (Tabella->item(r, 0)->data(TFormDebug::RuoloInd).toInt() == ind) {
            Griglia->setCurrentIndex(Tabella->index(r, 0));
            break;
        }
}
