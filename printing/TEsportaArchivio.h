// The draws of the archive from position i to position j (1-based) written
// out: as a column file (one 8-byte column a draw, the Jolly as seventh number
// when asked, sorted together), as a text file (lines ending CR LF, in
// Windows-1252) or into a spreadsheet. Each returns false on failure; files
// are replaced in one step.
#pragma once
#include <QString>

#include "core/Colonne.h"

class TArchivio;
class TEstrazione;
class TExcel;

// The column of a draw: its six numbers, and the Jolly when asked, ascending.
T_Colonna ColonnaEstrazione(const TEstrazione& e, bool conJolly);
// "Conc. N.   5 del 18/01/2003 :  3 15 27 40 61 88     7" (date and Jolly as asked).
QString RigaEstrazione(const TEstrazione& e, bool conData, bool conJolly);

bool EsportaArchivioInColonne(const TArchivio& a, int i, int j, bool conJolly, const QString& nomeFile);
bool EsportaArchivioInTesto(const TArchivio& a, int i, int j, bool conData, bool conJolly, const QString& nomeFile);
// Rows from row 1 of a new workbook; raises EErroreExcel as the link does.
void EsportaArchivioInExcel(const TArchivio& a, int i, int j, bool conData, bool conJolly, TExcel& excel);
