/*
 * Explains why a drawn combination was rejected: it shows the drawn numbers that the current
 * forecast lacks and, in a grid, the lines reported by the conditions manager. Aggiorna drives the
 * cycle: it turns the stored combination into a sorted column, has the manager judge it, copies
 * ListaErrori into the table and then picks the grid or the warning. Each row carries its index
 * into ListaErrori, so a double click can find the line whose editor must open. When that editor
 * returns the cycle runs again, which keeps rows and report in step.
 */
#include "printing/windows/TFormDebug.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "conditions/T_GestoreCondizionamenti.h"
#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/windows/ServiziFinestre.h"
#include "system/T_Sistema.h"

// Static, because ApriEditorRiga is static too and runs without a dialog. An empty std::function
// throws when called, hence the test before each call.
std::function<void()> TFormDebug::ApriFisse;
std::function<void()> TFormDebug::ApriSuperlink;
std::function<void()> TFormDebug::ApriLink;


TFormDebug::TFormDebug(const TCombinazione& Comb, QWidget* parent) : QDialog(parent), comb_(Comb) {
    setObjectName("FormDebug");
    setWindowTitle("Debugging degli Errori");
    setProperty("ContestoAiuto", ContestoAiuto);

    EditPro = new QLineEdit(this);
    EditPro->setObjectName("EditPro");
    EditPro->setReadOnly(true);
    MemoAvviso = new QPlainTextEdit(this);
    MemoAvviso->setObjectName("MemoAvviso");
    MemoAvviso->setReadOnly(true);
    MemoAvviso->setPlainText(QString::fromUtf8(
            "Attenzione: il pronostico del sistema non contiene la combinazione vincente. Il debug delle "
            "condizioni non ha senso, perché verrebbe eseguito su una combinazione esterna al pronostico. "
            "Premere \"Vis. Condizioni\" per visualizzare comunque le condizioni sbagliate."));
    MemoAvviso->setMaximumHeight(80);
    ButtonCond = new QPushButton("Vis. Condizioni", this);
    ButtonCond->setObjectName("ButtonCond");

    PanelCond = new QWidget(this);
    PanelCond->setObjectName("PanelCond");
    Tabella = new QStandardItemModel(0, 3, this);
    Tabella->setHorizontalHeaderLabels({"Condizione", "Tipo", "Punteggio"});
    Griglia = new QTableView(PanelCond);
    Griglia->setObjectName("Griglia");
    Griglia->setModel(Tabella);
    Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    Griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    Griglia->horizontalHeader()->setStretchLastSection(true);
    Griglia->setMinimumSize(480, 220);
    BtnStampa = new QPushButton("S", PanelCond);
    BtnStampa->setObjectName("BtnStampa");
    BtnStampa->setToolTip("Stampa tabella");
    BtnEsporta = new QPushButton("X", PanelCond);
    BtnEsporta->setObjectName("BtnEsporta");
    BtnEsporta->setToolTip("Esporta in excel");
    auto* pc = new QVBoxLayout(PanelCond);
    pc->setContentsMargins(0, 0, 0, 0);
    auto* testa = new QHBoxLayout;
    testa->addWidget(new QLabel("Elenco delle condizioni sbagliate", PanelCond), 1);
    testa->addWidget(BtnStampa);
    testa->addWidget(BtnEsporta);
    pc->addLayout(testa);
    pc->addWidget(Griglia, 1);

    BtnChiudi = new QPushButton("&Chiudi", this);
    BtnChiudi->setObjectName("BtnChiudi");
    BtnAiuto = new QPushButton("Aiuto", this);
    BtnAiuto->setObjectName("BtnAiuto");
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel("Elenco dei numeri fuori dal pronostico", this));
    v->addWidget(EditPro);
    v->addWidget(MemoAvviso);
    v->addWidget(ButtonCond, 0, Qt::AlignLeft);
    v->addWidget(PanelCond, 1);
    auto* fondo = new QHBoxLayout;
    fondo->addStretch();
    fondo->addWidget(BtnChiudi);
    fondo->addWidget(BtnAiuto);
    v->addLayout(fondo);

    connect(ButtonCond, &QPushButton::clicked, this, [this] { ButtonCondClick(); });
    connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    // The index sent by the signal is dropped: the handler reads the grid's current index instead.
    connect(Griglia, &QTableView::doubleClicked, this, [this] { GrigliaDoppioClick(); });
    connect(BtnStampa, &QPushButton::clicked, this,
            [this] { StampaTabella(Griglia, "Elenco delle condizioni errate del sistema"); });
    connect(BtnEsporta, &QPushButton::clicked, this, [this] { EsportaGrigliaSuFile(Griglia, true, CartellaDocumenti()); });
    // Must stay last: it writes to the widgets and the model created above.
    Aggiorna();
}

void TFormDebug::Aggiorna() {
    // The manager judges a column: the typed numbers come in box order.
    TCombinazione sei = comb_;
    // The cut comes before the sort, so seven typed numbers would lose the seventh typed and not
    // the highest. It works on a copy, and comb_ keeps the numbers as they were given.
    sei.NumElementi = std::min<int16_t>(sei.NumElementi, 6);
    sei.Ordina();
    T_Colonna col{};
    CombinazioneAColonna(sei, col);
    if (GestoreCondizionamenti) GestoreCondizionamenti->ElencaErrori(col, false);

    // Reads the manager's ListaErrori, so it has to follow ElencaErrori.
    MostraRighe(*Tabella, *Griglia);

    ProVerificato = true;
    QString fuori;
    // Numeri counts from 1. Without a current system every number is taken as outside. If the
    // forecast lacks 12 and 47, the field reads " 12 47" and ProVerificato ends false, which hides
    // the grid behind the button and shows the warning.
    for (int i = 1; i <= sei.NumElementi; ++i)
        if (!SistemaCorrente || !SistemaCorrente->Pronostico.Contiene(sei.Numeri[i])) {
            fuori += " " + QString::number(sei.Numeri[i]);
            ProVerificato = false;
        }
    EditPro->setText(fuori);
    ButtonCond->setVisible(!ProVerificato);
    MemoAvviso->setVisible(!ProVerificato);
    PanelCond->setVisible(ProVerificato);
    ButtonCond->setText("Vis. Condizioni");
    adjustSize();
}

void TFormDebug::ButtonCondClick() {
    // isVisibleTo ignores whether the dialog itself is on screen; isVisible would answer false for
    // a shown panel while the dialog is still hidden.
    const bool mostra = !PanelCond->isVisibleTo(this);
    PanelCond->setVisible(mostra);
    ButtonCond->setText(mostra ? "Nas. Condizioni" : "Vis. Condizioni");
    adjustSize();
}

void TFormDebug::GrigliaDoppioClick() {
    if (!GestoreCondizionamenti || Tabella->rowCount() == 0 || !Griglia->currentIndex().isValid()) return;
    // The report index comes from the row's own data, and is checked against the list as it is
    // now, since the manager's list can change apart from this table.
    const int ind = Tabella->item(Griglia->currentIndex().row(), 0)->data(RuoloInd).toInt();
    const auto& lista = GestoreCondizionamenti->ListaErrori;
    if (ind < 0 || size_t(ind) >= lista.size()) return;
    ApriEditorRiga(lista[size_t(ind)]);
    Aggiorna();
    // Rows follow the report order, so the same index selects the same position again. If row 3 of
    // four lines was edited and three lines remain, 3 is out of range and the first row, set by
    // MostraRighe, stays current.
    if (ind < Tabella->rowCount()) Griglia->setCurrentIndex(Tabella->index(ind, 0));
}

// Static, so it fills whatever model and view it is given. Without a manager the table is left
// empty, and then no row is made current.
void TFormDebug::MostraRighe(QStandardItemModel& tabella, QTableView& griglia) {
    tabella.removeRows(0, tabella.rowCount());
    if (GestoreCondizionamenti) {
        const auto& lista = GestoreCondizionamenti->ListaErrori;
        for (size_t i = 0; i < lista.size(); ++i) {
            QList<QStandardItem*> riga{new QStandardItem(lista[i].Condizione), new QStandardItem(lista[i].Tipo),
                                       new QStandardItem(lista[i].Punteggio)};
            // Only the first column carries the index; GrigliaDoppioClick reads it from there. The
            // model takes ownership of the three items when the row is appended.
            riga[0]->setData(int(i), RuoloInd);
            tabella.appendRow(riga);
        }
    }
    if (tabella.rowCount() > 0) griglia.setCurrentIndex(tabella.index(0, 0));
    // Every condition, type and score whole: the list as wide as its columns.
    griglia.setMinimumWidth(std::max(480, AdattaColonne(&griglia) + griglia.verticalScrollBar()->sizeHint().width()));
}

// A line with an object goes to that condition. The others are told apart by the text in
// Condizione, so "Fisse" and "Super Link" must match the report's wording exactly; any other text
// is treated as a link.
void TFormDebug::ApriEditorRiga(const TErrore& r) {
    // A copy: the editor's return lists the lines again.
    const TErrore riga = r;
    // The condition's own command: some types open their editor with data.
    if (riga.Oggetto)
        const_cast<T_Cond_Common&>(*riga.Oggetto).Modifica();
    else if (riga.Condizione == "Fisse") {
        if (ApriFisse) ApriFisse();
    } else if (riga.Condizione == "Super Link") {
        if (ApriSuperlink) ApriSuperlink();
    } else if (ApriLink) {
        ApriLink();
    }
}
