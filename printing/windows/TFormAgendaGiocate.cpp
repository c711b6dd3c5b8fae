/*
 * Lets the user keep a list of plays in a sortable grid with a totals row, and edit one play at a
 * time in a modal dialog. The agenda in memory is the master copy: new, edit and delete change it
 * first, then rebuild both grids from it with the same refresh. The grid shows the plays through a
 * sorting proxy, so a view row is turned back into a record by the number in its first column. The
 * edit dialog copies a play into its controls and copies them back only when confirmed. The file
 * is read once in the main window's constructor and written once in its destructor, under the same
 * name.
 */
#include "printing/windows/TFormAgendaGiocate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/EsportaTabella.h"
#include "core/FunzioniSistema.h"
#include "core/Messaggi.h"
#include "core/Numerici.h"
#include "core/windows/Dialoghi.h"
#include "core/windows/ServiziFinestre.h"
#include "core/windows/TFormStampaTabella.h"

namespace {
// The parent owns the box. Two decimals and a range from 0 apply to stored amounts as well: a play
// with cost 12.346 shows as 12.35 and a negative one as 0, and confirming the dialog writes back
// the shown value.
QDoubleSpinBox* NuovoImporto(QWidget* padre, const char* nome) {
    auto* e = new QDoubleSpinBox(padre);
    e->setObjectName(nome);
    e->setDecimals(2);
    e->setRange(0.0, 1e12);
    e->setPrefix(QStringLiteral("€ "));
    return e;
}

QLineEdit* NuovoTesto(QWidget* padre, const char* nome) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(nome);
    return e;
}

QStandardItem* Cella(const QString& testo) {
    auto* c = new QStandardItem(testo);
    c->setEditable(false);
    return c;
}

// The number goes in twice: formatted text for display and the raw double under Qt::UserRole.
// Sorting by the text would put "10" before "2".
QStandardItem* CellaNumero(double valore, const QString& testo) {
    QStandardItem* c = Cella(testo);
    c->setData(valore, Qt::UserRole);  // the sort key
    c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

QString Valuta(double x) { return QStringLiteral("€ ") + FormattaImporto(x); }
}  // namespace

TFormModificaGiocata::TFormModificaGiocata(QWidget* parent) : QDialog(parent) {
    setObjectName("FormModificaGiocata");
    setWindowTitle(QStringLiteral("Modifica Giocata"));
    setProperty("ContestoAiuto", 1);
    auto* giocata = new QGroupBox(QStringLiteral("Giocata"), this);
    EditDescrizione = NuovoTesto(giocata, "EditDescrizione");
    EditData = new QDateEdit(giocata);
    EditData->setObjectName("EditData");
    EditData->setCalendarPopup(true);
    EditData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EditCosto = NuovoImporto(giocata, "EditCosto");
    ComboProgramma = new QComboBox(giocata);
    ComboProgramma->setObjectName("ComboProgramma");
    // Programs are numbered from 1 and combo entries from 0, so program i sits at index i - 1.
    // Mostra and Memorizza rely on this offset and on the entries staying in this order.
    for (int i = 1; i <= NumeroProgrammiAgenda; ++i) ComboProgramma->addItem(NomeProgrammaAgenda(i));
    EditFile = NuovoTesto(giocata, "EditFile");
    auto* fg = new QFormLayout(giocata);
    fg->addRow(QStringLiteral("Descrizione"), EditDescrizione);
    fg->addRow(QStringLiteral("Data di Gioco"), EditData);
    fg->addRow(QStringLiteral("Costo"), EditCosto);
    fg->addRow(QStringLiteral("Programma"), ComboProgramma);
    fg->addRow(QStringLiteral("File del Sistema"), EditFile);
    auto* vincita = new QGroupBox(QStringLiteral("Vincita"), this);
    EditDescrizioneVincita = NuovoTesto(vincita, "EditDescrizioneVincita");
    EditImporto = NuovoImporto(vincita, "EditImporto");
    auto* fv = new QFormLayout(vincita);
    fv->addRow(QStringLiteral("Descrizione"), EditDescrizioneVincita);
    fv->addRow(QStringLiteral("Importo"), EditImporto);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setDefault(true);
    BtnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    BtnAnnulla->setObjectName("BtnAnnulla");
    auto* v = new QVBoxLayout(this);
    v->addWidget(giocata);
    v->addWidget(vincita);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(BtnOK);
    p->addWidget(BtnAnnulla);
    v->addLayout(p);
    // The buttons only close the dialog with a result. Copying the controls into the play is left
    // to Modifica, which looks at that result.
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills each control that Memorizza reads back, so a field added to one must be added to the
// other.
void TFormModificaGiocata::Mostra(const TGiocataInAgenda& g) {
    EditDescrizione->setText(g.DescrizioneGiocata);
    const QDate d = g.DataGiocata();
    // A play without a valid date is offered with today's date, and confirming the dialog stores
    // that date in it.
    EditData->setDate(d.isValid() ? d : QDate::currentDate());
    EditCosto->setValue(g.Costo);
    // The clamp keeps a program number outside the list from leaving the combo without a
    // selection. Number 0 gives -1, is raised to index 0, and would be stored as program 1 on
    // confirmation.
    ComboProgramma->setCurrentIndex(std::clamp(g.Programma - 1, 0, NumeroProgrammiAgenda - 1));
    EditFile->setText(g.NomeDelFileDelSistema);
    EditDescrizioneVincita->setText(g.DescrizioneVincita);
    EditImporto->setValue(g.Vincita);
}

void TFormModificaGiocata::Memorizza(TGiocataInAgenda& g) const {
    // The three texts share one maximum length, and whatever is typed beyond it is cut off without
    // a message.
    const int cap = TGiocataInAgenda::CapacitaTesto;
    g.DescrizioneGiocata = EditDescrizione->text().left(cap);
    g.DescrizioneVincita = EditDescrizioneVincita->text().left(cap);
    g.NomeDelFileDelSistema = EditFile->text().left(cap);
    g.ImpostaData(EditData->date());
    g.Costo = EditCosto->value();
    g.Programma = ComboProgramma->currentIndex() + 1;
    g.Vincita = EditImporto->value();
}

// The play is written only after acceptance, so a cancelled dialog leaves it exactly as it was.
// Callers can therefore pass a record of the agenda itself.
bool TFormModificaGiocata::Modifica(TGiocataInAgenda& g) {
    Mostra(g);
    if (Esegui() != QDialog::Accepted) return false;
    Memorizza(g);
    return true;
}

TFormAgendaGiocate::TFormAgendaGiocate(int programma, QWidget* parent, const QString& nomeFile)
    : QDialog(parent), programma_(programma), nomeFile_(nomeFile) {
    setObjectName("FormAgendaGiocate");
    setWindowTitle(QStringLiteral("Agenda delle Giocate"));
    setProperty("ContestoAiuto", ContestoAiuto);
    resize(820, 480);

    // The texts are UTF-8 literals, and the object name identifies each button independently of
    // its caption. The window owns the buttons.
    auto pulsante = [this](const char* nome, const char* testo, const char* suggerimento) {
        auto* b = new QPushButton(QString::fromUtf8(testo), this);
        b->setObjectName(nome);
        b->setToolTip(QString::fromUtf8(suggerimento));
        return b;
    };
    BtnNuova = pulsante("BtnNuova", "Nuova", "Nuova Giocata");
    BtnElimina = pulsante("BtnElimina", "Elimina", "Elimina Giocata");
    BtnModifica = pulsante("BtnModifica", "Modifica", "Modifica Giocata");
    BtnStampa = pulsante("BtnStampa", "Stampa", "Stampa tabella");
    BtnExcel = pulsante("BtnExcel", "Excel", "Esporta in excel");

    // The column order here is the order in which Aggiorna appends the cells of a row. The number
    // must stay in column 0, where IndiceCorrente reads it.
    giocate_ = new QStandardItemModel(0, 8, this);
    giocate_->setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Descrizione"), QStringLiteral("Data"),
                                         QStringLiteral("Costo"), QStringLiteral("Vincita"),
                                         QStringLiteral("Descrizione"), QStringLiteral("Programma"),
                                         QStringLiteral("File del Sistema")});
    ordinate_ = new QSortFilterProxyModel(this);
    ordinate_->setSourceModel(giocate_);
    // Sorting compares Qt::UserRole values, not the displayed texts, so a cell in any column needs
    // data under that role to be ordered properly.
    ordinate_->setSortRole(Qt::UserRole);
    GrigliaGiocate = new QTableView(this);
    GrigliaGiocate->setObjectName("GrigliaGiocate");
    GrigliaGiocate->setModel(ordinate_);
    GrigliaGiocate->setSortingEnabled(true);
    // Starts in record order, with the sort arrow on the "N." column.
    GrigliaGiocate->sortByColumn(0, Qt::AscendingOrder);
    GrigliaGiocate->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrigliaGiocate->setSelectionMode(QAbstractItemView::SingleSelection);
    GrigliaGiocate->verticalHeader()->hide();
    GrigliaGiocate->horizontalHeader()->setDefaultSectionSize(40);  // widened to headers and texts

    riepilogo_ = new QStandardItemModel(1, 5, this);
    riepilogo_->setHorizontalHeaderLabels({QStringLiteral("Somma Spesa"), QStringLiteral("Totale Vincite"),
                                           QStringLiteral("Bilancio"), QStringLiteral("N. Giocate"),
                                           QStringLiteral("N. G. Vincenti")});
    GrigliaRiepilogo = new QTableView(this);
    GrigliaRiepilogo->setObjectName("GrigliaRiepilogo");
    GrigliaRiepilogo->setModel(riepilogo_);
    GrigliaRiepilogo->verticalHeader()->hide();
    GrigliaRiepilogo->setMaximumHeight(64);
    GrigliaRiepilogo->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {BtnNuova, BtnElimina, BtnModifica, BtnStampa, BtnExcel}) barra->addWidget(b);
    barra->addStretch();
    v->addLayout(barra);
    v->addWidget(GrigliaGiocate, 1);
    auto* etichetta = new QLabel(QStringLiteral("Riepilogo"), this);
    v->addWidget(etichetta);
    v->addWidget(GrigliaRiepilogo);

    connect(BtnNuova, &QPushButton::clicked, this, [this] { Nuova(); });
    connect(BtnModifica, &QPushButton::clicked, this, [this] { ModificaCorrente(); });
    connect(BtnElimina, &QPushButton::clicked, this, [this] { EliminaCorrente(); });
    // The index carried by the signal is not needed, because the double click has already made its
    // row the current one.
    connect(GrigliaGiocate, &QTableView::doubleClicked, this, [this] { ModificaCorrente(); });
    connect(BtnStampa, &QPushButton::clicked, this, [this] {
        TFormStampaTabella stampa(this);
        stampa.ImpostaTabella(GrigliaGiocate, QStringLiteral("Agenda delle Giocate"));
        stampa.exec();
    });
    connect(BtnExcel, &QPushButton::clicked, this, [this] {
        // An empty name means the file dialog was cancelled, and nothing is written or reported.
        // The export takes the view's model, which is the proxy, so the rows follow the order on
        // screen.
        const QString nome = ChiediFileExcel();
        if (!nome.isEmpty() && !ScriviTabellaXlsx(*GrigliaGiocate->model(), nome))
            MostraMessaggio(QStringLiteral("Impossibile scrivere il file \"%1\"").arg(nome), mtErrore, mbOK);
    });

    // A failed load is reported and the window still opens, showing whatever the agenda then
    // holds. Loading must precede Aggiorna, which only reads memory.
    if (!Agenda.Carica(nomeFile_)) MostraMessaggio(QString::fromUtf8(MessaggioAgendaNonCaricata), mtErrore, mbOK);
    Aggiorna();
}

TFormAgendaGiocate::~TFormAgendaGiocate() {
    // Saving hangs on the destruction of the window object, not on the way the dialog was closed,
    // so there is no path that discards the changes.
    if (!Agenda.Salva(nomeFile_)) MostraMessaggio(QString::fromUtf8(MessaggioAgendaNonSalvata), mtErrore, mbOK);
}

QString TFormAgendaGiocate::ChiediFileExcel() {
    QString nome;
    if (!DialogoSalvaFile(QStringLiteral("xlsx"), CartellaDocumentiProduttore(), QStringLiteral("Esporta in excel"),
                          nome))
        return {};
    return nome;
}

// Rebuilds both grids from the agenda. It has to run after each change to the plays, since the
// record numbers in column 0 are positions in the vector at the time of filling.
void TFormAgendaGiocate::Aggiorna() {
    // Removing the rows keeps the header labels, which clearing the model would also drop.
    giocate_->removeRows(0, giocate_->rowCount());
    for (size_t i = 0; i < Agenda.Giocate.size(); ++i) {
        const TGiocataInAgenda& g = Agenda.Giocate[i];
        const QDate d = g.DataGiocata();
        QList<QStandardItem*> riga;
        // The shown number is the vector index plus one: the play at index 2 shows 3.
        riga << CellaNumero(double(i + 1), QString::number(i + 1));
        QStandardItem* descrizione = Cella(g.DescrizioneGiocata);
        descrizione->setData(g.DescrizioneGiocata, Qt::UserRole);
        riga << descrizione;
        QStandardItem* data = Cella(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        // An undated play shows an empty cell and gets 0.0 as its sort key, so the undated plays
        // stay together when sorted by date.
        data->setData(d.isValid() ? g.Data : 0.0, Qt::UserRole);
        riga << data;
        riga << CellaNumero(g.Costo, Valuta(g.Costo)) << CellaNumero(g.Vincita, Valuta(g.Vincita));
        for (const QString& t : {g.DescrizioneVincita, NomeProgrammaAgenda(g.Programma), g.NomeDelFileDelSistema}) {
            QStandardItem* c = Cella(t);
            c->setData(t, Qt::UserRole);
            riga << c;
        }
        giocate_->appendRow(riga);
    }
    const double spesa = Agenda.SommaSpesa(), vinto = Agenda.TotaleVincite();
    riepilogo_->setItem(0, 0, Cella(Valuta(spesa)));
    riepilogo_->setItem(0, 1, Cella(Valuta(vinto)));
    QStandardItem* bilancio = Cella(Valuta(vinto - spesa));
    // Only a real loss turns red: spending 10 and winning 10 gives a balance of 0 on white.
    bilancio->setBackground(vinto < spesa ? QColor(Qt::red) : QColor(Qt::white));
    riepilogo_->setItem(0, 2, bilancio);
    riepilogo_->setItem(0, 3, Cella(QString::number(Agenda.Giocate.size())));
    riepilogo_->setItem(0, 4, Cella(QString::number(Agenda.GiocateVincenti())));
    // Puts the cursor on the first row as currently sorted, so the previous selection does not
    // survive a refresh.
    if (ordinate_->rowCount() > 0) GrigliaGiocate->setCurrentIndex(ordinate_->index(0, 0));
    // Every column in view: the window grows with the lists when it must.
    GrigliaGiocate->setMinimumWidth(AdattaColonne(GrigliaGiocate) + GrigliaGiocate->verticalScrollBar()->sizeHint().width());
    GrigliaRiepilogo->setMinimumWidth(AdattaColonne(GrigliaRiepilogo));
}

// Goes from the view row to the source row through the proxy, then reads the record number. If the
// third play is sorted to the top, view row 0 maps to source row 2, whose text "3" gives index 2.
// With no current row the result is 0, which is a normal index and not an error mark.
int TFormAgendaGiocate::IndiceCorrente() const {
    const QModelIndex corrente = GrigliaGiocate->currentIndex();
    if (!corrente.isValid()) return 0;
    const QModelIndex sorgente = ordinate_->mapToSource(corrente);
    return giocate_->item(sorgente.row(), 0)->text().toInt() - 1;
}

bool TFormAgendaGiocate::ModificaGiocata(TGiocataInAgenda& g) {
    TFormModificaGiocata d(this);
    return d.Modifica(g);
}

void TFormAgendaGiocate::Nuova() {
    TGiocataInAgenda g;
    // The program this window was opened for is preselected in the edit dialog, where the user can
    // still change it.
    g.Programma = programma_;
    if (!ModificaGiocata(g)) return;
    Agenda.Giocate.push_back(std::move(g));
    Aggiorna();
}

void TFormAgendaGiocate::ModificaCorrente() {
    if (Agenda.Giocate.empty()) return;
    const int i = IndiceCorrente();
    if (i < 0 || i >= int(Agenda.Giocate.size())) return;
    // The dialog works directly on the record in the vector through a reference, so the vector
    // must not grow or shrink while it is open.
    if (ModificaGiocata(Agenda.Giocate[size_t(i)])) Aggiorna();
}

void TFormAgendaGiocate::EliminaCorrente() {
    if (Agenda.Giocate.empty()) return;
    const int i = IndiceCorrente();
    if (i < 0 || i >= int(Agenda.Giocate.size())) return;
    if (MostraMessaggio(QStringLiteral("Vuoi eliminare la giocata selezionata ? "), mtConferma, mbSiNo) != mrSi)
        return;
    // The later plays move down by one: after deleting number 2 of 3, the old number 3 becomes 2.
    // The refresh must follow at once so that the grid shows the new numbers.
    Agenda.Giocate.erase(Agenda.Giocate.begin() + i);
    Aggiorna();
}
