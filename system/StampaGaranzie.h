// The printed table of guarantees: the title by the errors on the forecast,
// then the grid's cells in blocks of at most 63 rows, each further block on a
// new page under the header row again.
#pragma once
#include <QString>

class TGrigliaStampabile;
class TmmPrinter;

QString TitoloStampaGaranzie(int errori);  // 0..3
void StampaGaranzie(TmmPrinter& stampante, const TGrigliaStampabile& griglia, int errori);
