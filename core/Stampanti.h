// The printers of the machine and the one selected for printing, shared by the
// whole process as the original's printer object was. "PDF" is listed as a
// printer of its own: printing to it writes the file FileStampaPdf().
#pragma once
#include <QString>
#include <QStringList>

class QPrinter;

extern const QString NomeStampantePdf;  // "PDF"

// The installed printers in the order the print system lists them, then "PDF".
QStringList ElencoNomiStampanti();

// The printer selected for printing; empty and -1 when none is (the machine's
// default printer is selected at first, when it has one).
QString NomeStampanteSelezionata();
int IndiceStampanteSelezionata();
// Selects a printer of the list by its name (case and outer blanks ignored);
// an empty name selects none. False, with the selection unchanged, when the
// name is not in the list.
bool SelezionaStampante(const QString& nome);

// The selected printer, set up for its name (a PDF writer for "PDF" and when
// nothing can be printed otherwise), at its own resolution.
QPrinter& StampanteSelezionata();

QString FileStampaPdf();
void ImpostaFileStampaPdf(const QString& percorso);
