// The method report in the print preview, on the printer the user chose.
#pragma once
#include <QString>

class QPrinter;
class QWidget;
class TMetodo;

void AnteprimaReportMetodo(TMetodo& m, const QString& dataIniziale, const QString& dataFinale, int posizioneFinale,
                           QPrinter* stampante, QWidget* padre);
