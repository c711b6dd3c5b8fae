// Pages drawn straight onto a printer (a real one or a PDF file) as they come.
// Borrows the printer. The title names the print job. On a PDF printer each
// job after the first goes to its own file ("Stampa-2.pdf", ...) instead of
// overwriting the first, and the printer gets its file name back when this
// object ends. On a print queue a job counts only when the print system took
// it (EsitoDelLavoro).
#pragma once
#include "core/TStampaSuPagine.h"

class QPrinter;

class TStampaSuStampante : public TStampaSuPagine {
public:
    explicit TStampaSuStampante(QPrinter& stampante);
    ~TStampaSuStampante() override;

    void ImpostaTitolo(const QString& titolo) override;

protected:
    void PrimaDelLavoro(int lavoro) override;
    bool DopoIlLavoro(bool riuscito) override;

private:
    QPrinter& stampante_;
    bool rinominata_ = false;
    QString filePdf_;
};
