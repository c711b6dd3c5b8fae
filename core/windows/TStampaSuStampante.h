// Pages drawn straight onto a printer (a real one or a PDF file) as they come.
// Borrows the printer. The title names the print job. On a PDF printer each
// job is drawn by a PDF writer of its own, set up as the printer (a writer
// that met a failed write writes nothing more), into a temporary file beside
// its file, put in place only when whole; each job after the first goes to a file of its own that did not
// exist ("Stampa-2.pdf", ...). When this object ends it says once where the
// new files went. On a print
// queue a job counts only when the print system took it (EsitoDelLavoro); a
// job given up (Annulla) reaches neither the queue nor a file.
#pragma once
#include <QStringList>
#include <memory>

#include "core/TStampaSuPagine.h"

class QPdfWriter;
class QPrinter;
class QTemporaryDir;
class TLavoroPdf;

class TStampaSuStampante : public TStampaSuPagine {
public:
    explicit TStampaSuStampante(QPrinter& stampante);
    ~TStampaSuStampante() override;

    void ImpostaTitolo(const QString& titolo) override;
    // The PDF files this object wrote, in order.
    const QStringList& FileScritti() const { return scritti_; }

protected:
    bool PrimaDelLavoro(int lavoro) override;
    bool DopoIlLavoro(bool riuscito) override;
    void PrimaDiAnnullare() override;
    void DopoLAnnullamento() override;
    QPagedPaintDevice& Dispositivo() override;

private:
    QPrinter& stampante_;
    QString filePdf_;  // the file of the first job
    std::unique_ptr<TLavoroPdf> pdf_;
    std::unique_ptr<QPdfWriter> scrittore_;  // of the PDF job in progress
    // Where Qt spools a queue's job (TMPDIR while the job runs).
    std::unique_ptr<QTemporaryDir> spoolCoda_;
    QByteArray tmpdir_;
    bool tmpdirImpostata_ = false;
    void RimettiTmpdir();
    QStringList scritti_;
};
