/*
 * Builds the shared interval control, renames its two pages and limits to 1 to 99 every spin box
 * it holds at that point.
 */
#include "ui/PagineIntervalli.h"

#include <QSpinBox>
#include <QTabWidget>

#include "ui/TGriglieLegate.h"

TGriglieLegate* NuovePagineIntervalli(const char* nome, QWidget* parent) {
    auto* g = new TGriglieLegate({nome, true, 0, 0, nullptr}, parent);
    g->Pagine->setTabText(0, QStringLiteral("Intervalli Ammessi"));
    g->Pagine->setTabText(1, QStringLiteral("Intervalli in Recupero"));
    for (QSpinBox* s : g->findChildren<QSpinBox*>()) s->setRange(1, 99);
    return g;
}
