/*
 * Shows the result of an examination, supplied as a callback, as rows of a one-column table.
 * Imposta stores the callback and caption, and Aggiorna runs it into esame_ and redraws from
 * there. Row i stands for element i of esame_, which is how ApriEditore finds the condition to
 * edit.
 */
#include "ui/TListaTabelleGruppo.h"

#include <QHeaderView>

#include "conditions/T_Cond_Common.h"

TListaTabelleGruppo::TListaTabelleGruppo(QWidget* parent) : QTableWidget(0, 1, parent) {
    setObjectName(QStringLiteral("GridCondizioni"));
    setHorizontalHeaderLabels({QStringLiteral("Condizione")});
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int riga, int) { ApriEditore(riga); });
}

void TListaTabelleGruppo::Imposta(TEsamina esamina, const QString& intestazione) {
    esamina_ = std::move(esamina);
    intestazione_ = intestazione;
}

QString TListaTabelleGruppo::TestoRiga(const TElemTraLink& elemento) {
    const QString nome = elemento.Oggetto ? elemento.Oggetto->NomeEsteso : QString();
    return nome + QLatin1Char(' ') + elemento.Tipo;
}

void TListaTabelleGruppo::Aggiorna() {
    // Emptied even when no callback is set, in which case the list ends up with no rows.
    esame_.Svuota();
    if (esamina_) esamina_(esame_);
    Mostra();
    emit Aggiornata();
}

void TListaTabelleGruppo::Mostra() {
    setHorizontalHeaderItem(0, new QTableWidgetItem(intestazione_));
    const int n = int(esame_.Elementi.size());
    setRowCount(n);
    for (int i = 0; i < n; ++i) setItem(i, 0, new QTableWidgetItem(TestoRiga(esame_.Elementi[size_t(i)])));
    if (n > 0) setCurrentCell(0, 0);
}

bool TListaTabelleGruppo::ApriEditore(int riga) {
    // The conditions may have changed since the list was filled: the owner is
    // taken from a fresh examination.
    esame_.Svuota();
    if (esamina_) esamina_(esame_);
    // The row comes from the list on screen, but is checked against the fresh examination, which
    // may be shorter: with 3 elements left, row 3 is refused.
    const bool valida = riga >= 0 && size_t(riga) < esame_.Elementi.size() && esame_.Elementi[size_t(riga)].Oggetto;
    if (valida) const_cast<T_Cond_Common*>(esame_.Elementi[size_t(riga)].Oggetto)->Modifica();
    // Runs for a refused row too, so the screen catches up with the fresh examination;
    // EditorChiuso follows it, so its receivers find the rebuilt list.
    Aggiorna();
    if (valida) emit EditorChiuso();
    return valida;
}
