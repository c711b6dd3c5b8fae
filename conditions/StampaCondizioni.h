// The common print of a condition (or of the links) with its score tables: the
// title in bold centred, the tables laid out in rows from 8 mm, and a frame.
// A block that passes 8 mm above the page bottom is blanked and printed again
// from the top of a new page; a block taller than an empty page is printed once
// across pages, a row of tables moving to the next page when it does not fit.
#pragma once
#include <QString>
#include <functional>

class TmmPrinter;

// Places table i at (x, y) with the layout of the score tables (moving to a
// new row at x 8 mm, y yMassimo when it does not fit the width) and advances
// x and yMassimo; draws only when disegna is set.
using TStampaTabella = std::function<void(int i, double& x, double& y, double& yMassimo, bool disegna)>;

void StampaBloccoTabelle(TmmPrinter& stampante, const QString& titolo, double& y, int numeroTabelle,
                         const TStampaTabella& tabella);
// The same, with the Y (mm) at which the block starts again on a new page:
// 4 for most conditions, 5 for the types whose own print says so.
void StampaBloccoTabelle(TmmPrinter& stampante, const QString& titolo, double& y, int numeroTabelle,
                         double inizioPagina, const TStampaTabella& tabella);
// The restart Y of those types.
inline constexpr double InizioPaginaTipi = 5.0;
