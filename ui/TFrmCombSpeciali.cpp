/*
 * Lets the user pick a formation and then one of its groups, or all of them, and shows the chosen
 * combination as text. The choice runs one way: a formation row refills the group list, a group
 * row sets EditComb, and a change of that text updates the statistics buttons. Rows are used as
 * indexes into the formations and their groups, so the lists must keep the same order as those.
 * The element itself stores names, turned into rows when shown and back into names when read.
 */
#include "ui/TFrmCombSpeciali.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "conditions/T_CombinazioneSpeciale.h"
#include "conditions/windows/TGraphpt.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/TFormazione.h"
#include "core/TGestoreFormazioni.h"
#include "core/windows/ServiziFinestre.h"

namespace {
const QString Tutte = QStringLiteral("Tutte");
int Lpiu1(int L) { return L + 1; }

// Gives null for row -1, which a list has when nothing is current, and when no formations are
// held. The pointer is borrowed from the manager.
const TFormazione* Formazione(int i) {
    if (!GestoreFormazioni || i < 0 || i >= int(GestoreFormazioni->Formazioni.size())) return nullptr;
    return GestoreFormazioni->Formazioni[size_t(i)].get();
}
}  // namespace

TFrmCombSpeciali::TFrmCombSpeciali(QWidget* parent)
    : TFrmEditorLista("FrmCombSpeciali", QStringLiteral("Combinazioni Speciali"), 32, 16, parent) {
    auto* g = new QGridLayout();
    g->addWidget(new QLabel(QStringLiteral("Nome"), Corpo), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Tipo"), Corpo), 0, 1);
    ListBoxFormazioni = new QListWidget(Corpo);
    ListBoxFormazioni->setObjectName("ListBoxFormazioni");
    ListBoxCombinazioni = new QListWidget(Corpo);
    ListBoxCombinazioni->setObjectName("ListBoxCombinazioni");
    g->addWidget(ListBoxFormazioni, 1, 0);
    g->addWidget(ListBoxCombinazioni, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Combinazione"), Corpo), 2, 0, 1, 2);
    EditComb = new QLineEdit(Corpo);
    EditComb->setObjectName("EditComb");
    EditComb->setReadOnly(true);
    g->addWidget(EditComb, 3, 0, 1, 2);
    LayoutCorpo->addLayout(g);
    QStringList nomi;
    // The names are read once, when the window is built.
    if (GestoreFormazioni) GestoreFormazioni->ElencoNomi(nomi);
    ListBoxFormazioni->addItems(nomi);
    // The graph's edits are read back with the element but do not preview.
    PtPunti = AggiungiGrafico({"PtPunti", "Presenze", 0, Lpiu1, 0, 0, true, 1, [](T_Cond_Common& c) {
                                   auto* s = dynamic_cast<T_CombinazioneSpeciale*>(&c);
                                   return s ? static_cast<T_Punteggio_Common*>(s->TabPresenze.get()) : nullptr;
                               }},
                              nullptr, false);
    StatiConAnteprima();
    // The formation and the group highlighted, by the mouse or the keys, are the ones chosen.
    SceltaSullaRigaCorrente(ListBoxFormazioni, this, [this](int) { ListBoxFormazioniClick(); });
    SceltaSullaRigaCorrente(ListBoxCombinazioni, this, [this](int) { ListBoxCombinazioniClick(); });
    connect(EditComb, &QLineEdit::textChanged, this, [this] { AggiornaStatistiche(); });
}

bool TFrmCombSpeciali::RegolaArchivio() const {
    // "utte" matches the "Tutte" that EditComb shows for all groups, so the archive and the
    // analysis need one single group.
    return NumeriPerColonna == 6 && !EditComb->text().contains(QStringLiteral("utte"));
}

TStatoEditore TFrmCombSpeciali::StatoEditore() const {
    TStatoEditore s = TFrmEditorLista::StatoEditore();
    s.TestoCombinazione = EditComb->text();
    return s;
}

void TFrmCombSpeciali::ListBoxFormazioniClick() {
    ListBoxCombinazioni->clear();
    if (const TFormazione* f = Formazione(ListBoxFormazioni->currentRow())) {
        for (const auto& e : f->Elementi) ListBoxCombinazioni->addItem(e->Nome);
        // "Tutte" goes after the groups and just when there are several: three groups give four
        // rows with "Tutte" on row 3, one group gives one row.
        if (f->Elementi.size() > 1) ListBoxCombinazioni->addItem(Tutte);
    }
    if (ListBoxCombinazioni->count() > 0) ListBoxCombinazioni->setCurrentRow(0);
    // Called directly too, because with an empty list no row is set and EditComb must still be
    // cleared.
    ListBoxCombinazioniClick();
}

void TFrmCombSpeciali::ListBoxCombinazioniClick() {
    const TFormazione* f = Formazione(ListBoxFormazioni->currentRow());
    const int i = ListBoxCombinazioni->currentRow();
    if (!f || i < 0) {
        EditComb->clear();
    } else if (i >= int(f->Elementi.size())) {
        EditComb->setText(Tutte);
    } else {
        EditComb->setText(f->Elementi[size_t(i)]->Combinazione.ComeTesto(false));
    }
}

void TFrmCombSpeciali::MostraParametri(T_Cond_Common& e) {
    auto* s = dynamic_cast<T_CombinazioneSpeciale*>(&e);
    if (!s) return;
    int fi = GestoreFormazioni ? GestoreFormazioni->TrovaFormazione(s->NomeFormazione) : -1;
    // A formation name that is not found falls back to the first row, whose name the element then
    // takes when AcquisisceParametri reads it. With an empty list the row stays -1.
    if (fi < 0 && ListBoxFormazioni->count() > 0) fi = 0;
    ListBoxFormazioni->setCurrentRow(fi);
    // The groups must be listed before the row is worked out, since "Tutte" is found from the
    // count. The direct call also covers a row that was already current.
    ListBoxFormazioniClick();
    const TFormazione* f = Formazione(fi);
    if (!f) return;
    // For a formation with a single group "TUTTE" gives row 0, the group itself. A group name that
    // is not found also ends on row 0.
    int gi = s->NomeElemento.compare(QStringLiteral("TUTTE"), Qt::CaseInsensitive) == 0
                 ? ListBoxCombinazioni->count() - 1
                 : f->TrovaElemento(s->NomeElemento);
    if (gi < 0) gi = 0;
    ListBoxCombinazioni->setCurrentRow(gi);
    ListBoxCombinazioniClick();
}

void TFrmCombSpeciali::AcquisisceParametri(T_Cond_Common& e) {
    auto* s = dynamic_cast<T_CombinazioneSpeciale*>(&e);
    const QListWidgetItem* f = ListBoxFormazioni->currentItem();
    const QListWidgetItem* g = ListBoxCombinazioni->currentItem();
    // No formation held: the element stays as it was.
    if (!s || !f || !g) return;
    s->NomeFormazione = f->text();
    const int ultima = ListBoxCombinazioni->count() - 1;
    // The last row means all groups just when there is more than one row. With three groups row 3
    // stores "TUTTE" and row 2 its own name; a lone group on row 0 stores its name.
    s->NomeElemento = ListBoxCombinazioni->currentRow() == ultima && ultima > 0 ? QStringLiteral("TUTTE") : g->text();
}
