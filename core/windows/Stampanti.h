// The machine's printers over QPrinter, for the windows. InstallaStampanti
// makes them the print system the engines see (core/Stampanti.h): the
// installed printers in the order the print system lists them, then "PDF",
// a printer of its own that writes the file FileStampaPdf().
#pragma once

class QPrinter;

// Idempotent; the program calls it at start-up, the window tests in their main.
void InstallaStampanti();

// The selected printer, set up for its name (a PDF writer for "PDF" and when
// nothing can be printed otherwise), at its own resolution.
QPrinter& StampanteSelezionata();
