// A table of the program (any item model: the statistics and check grids) written
// whole to a file: as an .xlsx workbook (numbers as numbers, texts as text cells)
// or as an HTML page holding one table. The column headers, when the model has
// any, come first. Each returns false when the file could not be written, and
// then the file is as it was.
#pragma once
#include <QString>

class QAbstractItemModel;

bool ScriviTabellaXlsx(const QAbstractItemModel& modello, const QString& nomeFile);
bool ScriviTabellaHtml(const QAbstractItemModel& modello, const QString& nomeFile, const QString& titolo = {});
