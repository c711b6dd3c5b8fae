// The method report in the print preview, on stampante (the printer in use
// when null), on A4 portrait paper. A report that cannot be drawn, or whose
// print from the preview fails (a queue refusing it), is told.
#pragma once
#include <QString>

class QPrinter;
class QWidget;
class TMetodo;

void AnteprimaReportMetodo(TMetodo& m, const QString& dataIniziale, const QString& dataFinale, int posizioneFinale,
                           QPrinter* stampante, QWidget* padre);
