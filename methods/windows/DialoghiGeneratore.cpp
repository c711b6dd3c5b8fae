/*
 * Builds two dialogs that edit a text: showEvent turns it into check marks or scores, and Conferma
 * turns these back into text. The caller sets Data or PtStr before showing the dialog and reads it
 * afterwards. Cancel leaves the text as it was and OkPressed false, because only Conferma writes
 * the result.
 */
#include "methods/windows/DialoghiGeneratore.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "conditions/T_Punteggio_Common.h"
#include "conditions/windows/TGraphpt.h"
#include "methods/TMetodo.h"

namespace {
// The roles make the box emit accepted and rejected, which both constructors connect to Conferma
// and reject. The box is a child of d, which deletes it.
QDialogButtonBox* Pulsanti(QDialog* d) {
    auto* b = new QDialogButtonBox(d);
    QPushButton* ok = b->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("OkBtn");
    ok->setDefault(true);
    b->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    return b;
}
}  // namespace

TFormSelezionaNumeriGM::TFormSelezionaNumeriGM(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSelezionaNumeriGM");
    setWindowTitle(QStringLiteral("Seleziona numeri"));
    auto* l = new QVBoxLayout(this);
    Pagine = new QTabWidget(this);
    ListaNormali = new QListWidget(this);
    ListaCondizionati = new QListWidget(this);
    for (QListWidget* lista : {ListaNormali, ListaCondizionati}) lista->setFlow(QListView::TopToBottom), lista->setWrapping(true);
    Pagine->addTab(ListaNormali, QStringLiteral("Normali"));
    Pagine->addTab(ListaCondizionati, QStringLiteral("Condizionati"));
    l->addWidget(Pagine);
    QDialogButtonBox* b = Pulsanti(this);
    l->addWidget(b);
    connect(b, &QDialogButtonBox::accepted, this, &TFormSelezionaNumeriGM::Conferma);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(520, 420);
}

void TFormSelezionaNumeriGM::showEvent(QShowEvent* e) {
    OkPressed = false;
    Pagine->setCurrentIndex(0);
    std::array<uint8_t, 180> n{};
    LeggiPosizioni(Data, n);
    ListaNormali->clear();
    ListaCondizionati->clear();
    for (int p = 1; p <= 180; ++p) {
        // Passing the list as parent appends the item and makes the list its owner, so the clear
        // above has already deleted the items of the last showing.
        auto* it = new QListWidgetItem(QStringLiteral("Y%1").arg(p), p <= 90 ? ListaNormali : ListaCondizionati);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(n[size_t(p - 1)] ? Qt::Checked : Qt::Unchecked);
    }
    QDialog::showEvent(e);
}

void TFormSelezionaNumeriGM::Conferma() {
    OkPressed = true;
    std::array<uint8_t, 180> n{};
    for (int i = 0; i < 90; ++i) {
        // Row i is Y(i+1) in the first list and Y(i+91) in the second: row 4 there sets n[94],
        // which is Y95. A missing row counts as unchecked.
        n[size_t(i)] = ListaNormali->item(i) && ListaNormali->item(i)->checkState() == Qt::Checked;
        n[size_t(90 + i)] = ListaCondizionati->item(i) && ListaCondizionati->item(i)->checkState() == Qt::Checked;
    }
    Data = TestoPosizioni(n);
    accept();
}

TFormSelezionaPunteggioGM::TFormSelezionaPunteggioGM(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSelezionaPunteggioGM");
    setWindowTitle(QStringLiteral("Punteggio"));
    auto* l = new QVBoxLayout(this);
    PtPunteggio = new TGraphpt(this);
    PtPunteggio->SetTitolo(QStringLiteral("Punteggi"));
    PtPunteggio->SetTipoCons(false);
    PtPunteggio->SetTipoCampo(false);
    PtPunteggio->SetPtTotali(7);
    PtPunteggio->SetPtVisibili(7);
    PtPunteggio->SetPtIniziale(0);
    PtPunteggio->SetRecVisibili(false);
    l->addWidget(PtPunteggio);
    QDialogButtonBox* b = Pulsanti(this);
    l->addWidget(b);
    connect(b, &QDialogButtonBox::accepted, this, &TFormSelezionaPunteggioGM::Conferma);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setFixedSize(sizeHint().expandedTo(QSize(420, 160)));
}

// Defined here because unique_ptr needs the complete TPartePunteggio to delete it, and the header
// only declares it.
TFormSelezionaPunteggioGM::~TFormSelezionaPunteggioGM() = default;

void TFormSelezionaPunteggioGM::showEvent(QShowEvent* e) {
    OkPressed = false;
    Punteggio = std::make_unique<TPartePunteggio>();
    Punteggio->Usata = true;
    // A scratch play parses the text, so the dialog reads scores with the play's own parser.
    TGiocataMetodo g;
    g.LeggiPunteggio(PtStr);
    for (int v = 0; v <= 6; ++v) Punteggio->Valori[size_t(v)].Stato = g.PunteggioSelezionato(v) ? 1 : 0;
    TPartePunteggio cons;
    PtPunteggio->ImpostaPunteggio(*Punteggio, cons, uint32_t(6) << 16);
    QDialog::showEvent(e);
}

void TFormSelezionaPunteggioGM::Conferma() {
    // Punteggio exists only once the dialog has been shown; before that PtStr stays as it is.
    // Selected scores 0, 3 and 5 give the text "0 3 5".
    if (Punteggio) {
        TPartePunteggio cons;
        uint32_t campo = 0;
        PtPunteggio->AcquisiscePunteggio(*Punteggio, cons, campo);
        QStringList s;
        for (int v = 0; v <= 6; ++v)
            if (Punteggio->Valori[size_t(v)].Stato != 0) s << QString::number(v);
        PtStr = s.join(QLatin1Char(' '));
    }
    OkPressed = true;
    accept();
}
