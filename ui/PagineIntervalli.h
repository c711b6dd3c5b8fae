// The interval pages of the sums, repetitions and delays-and-IC editors: the
// shared interval control with the pages "Intervalli Ammessi" and "Intervalli
// in Recupero" and levels 1 to 99. Their bounds change with the window, so
// the editors check the grids through the control's manager themselves.
#pragma once

class QWidget;
class TGriglieLegate;

TGriglieLegate* NuovePagineIntervalli(const char* nome, QWidget* parent);
