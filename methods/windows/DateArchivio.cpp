/*
 * Fills a date list and maps between its rows and archive indexes, which drift apart because empty
 * draws get no row.
 */
#include "methods/windows/DateArchivio.h"

#include <QComboBox>

#include "core/TArchivio.h"

void RiempiDateArchivio(QComboBox& lista, const TArchivio* archivio) {
    lista.clear();
    if (!archivio) return;
    for (int i = 0; i < archivio->Count(); ++i) {
        const TEstrazione& e = archivio->Estrazioni[size_t(i)];
        if (!e.Vuota()) lista.addItem(e.Data.toString(QStringLiteral("dd/MM/yyyy")), i);
    }
}

int IndiceDataScelta(const QComboBox& lista) {
    const QVariant v = lista.currentData();
    return v.isValid() ? v.toInt() : -1;
}

void ScegliIndiceData(QComboBox& lista, int indice) {
    const int n = lista.count();
    // With items for draws 0, 1 and 5, index 3 chooses 5 and index 9 stops at the last row.
    int r = 0;
    while (r < n - 1 && lista.itemData(r).toInt() < indice) ++r;
    lista.setCurrentIndex(n > 0 ? r : -1);
}
