// The date lists of the method windows ("Data iniziale", "Data finale"): one
// item per draw of the archive in archive order, its date as "dd/MM/yyyy" and
// its archive index as the item's data. The empty places of the historical
// records are no draws and have no item.
#pragma once

class QComboBox;
class TArchivio;

void RiempiDateArchivio(QComboBox& lista, const TArchivio* archivio);
// The archive index of the chosen draw; -1 when the list is empty.
int IndiceDataScelta(const QComboBox& lista);
// Chooses the first draw at or after the archive index, the last when none is.
void ScegliIndiceData(QComboBox& lista, int indice);
