// The machine's printers over QPrinter, for the windows. InstallaStampanti
// makes them the print system the engines see (core/Stampanti.h): the print
// queues in the order the print system lists them, then NomeStampantePdf, a
// writer of the program's own that writes PDF files (FileStampaPdf()).
// Positions are measured from the corner of the printable area the device
// declares: the whole page on the PDF writer and on queues that print it all,
// the queue's own margins otherwise.
#pragma once
#include <QPageLayout>
#include <QPrinter>

// Idempotent; the program calls it at start-up, the window tests in their main.
void InstallaStampanti();

// The selected printer, set up for its name (the PDF writer for
// NomeStampantePdf and when nothing can be printed otherwise), at its own
// resolution.
QPrinter& StampanteSelezionata();

// The selected printer set up again for the printer the windows show, when a
// dialog moved it, with the page set-up it had when StampanteSelezionata
// last gave it. StampanteSelezionata does it too.
void RimettiStampanteInUso();

// A print queue's page: the paper of pagina when the queue offers it (by the
// queue's own name for it), else the queue's; pagina's orientation; the
// queue's printable area as the margins.
void ImpostaPaginaSullaCoda(QPrinter& stampante, const QPageLayout& pagina);

// On the PDF writer without a file set, a new file for the next job (unless a
// job is under way).
void PreparaFilePdf(QPrinter& stampante);

// After a job ended on stampante: false when the print queue did not take it
// (CUPS refused the job).
bool EsitoDelLavoro(QPrinter& stampante);

// Gives stampante back, as it ends, the page layout it had when it was made: a
// print on a paper of its own leaves the printer in use with its own set-up.
class TPaginaRimessa {
public:
    explicit TPaginaRimessa(QPrinter& stampante) : stampante_(stampante), prima_(stampante.pageLayout()) {}
    ~TPaginaRimessa() { stampante_.setPageLayout(prima_); }
    TPaginaRimessa(const TPaginaRimessa&) = delete;
    TPaginaRimessa& operator=(const TPaginaRimessa&) = delete;

private:
    QPrinter& stampante_;
    const QPageLayout prima_;
};
