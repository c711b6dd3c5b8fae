#include "core/windows/TStampaSuStampante.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include "core/LavoroPdf.h"
#include "core/Stampanti.h"
#include "core/windows/Stampanti.h"

TStampaSuStampante::TStampaSuStampante(QPrinter& stampante)
    : TStampaSuPagine(stampante), stampante_(stampante), pdf_(std::make_unique<TLavoroPdf>()) {}

TStampaSuStampante::~TStampaSuStampante() {
    Chiudi();
    RimettiTmpdir();
    scrittore_.reset();
    AnnunciaFileStampa(scritti_);
    RimettiStampanteInUso();
}

bool TStampaSuStampante::PrimaDelLavoro(int lavoro) {
    if (stampante_.outputFormat() != QPrinter::PdfFormat) {
        // Qt spools a queue's job in TMPDIR and hands it to CUPS as the
        // painter ends: in a folder of the job's own a cancel can take it back.
        if (!stampante_.outputFileName().isEmpty()) return true;
        spoolCoda_ = std::make_unique<QTemporaryDir>();
        if (!spoolCoda_->isValid()) {
            spoolCoda_.reset();
            return true;
        }
        tmpdirImpostata_ = true;
        tmpdir_ = qEnvironmentVariableIsSet("TMPDIR") ? qgetenv("TMPDIR") : QByteArray();
        qputenv("TMPDIR", QFile::encodeName(spoolCoda_->path()));
        return true;
    }
    if (filePdf_.isEmpty()) {
        // A new file is named as the print starts.
        filePdf_ = FileStampaPdfAllInizio(stampante_.outputFileName());
        if (filePdf_ != stampante_.outputFileName()) stampante_.setOutputFileName(filePdf_);
    }
    if (filePdf_.isEmpty()) return false;
    // Job 1 writes the printer's file; each later one a file that did not exist.
    const QString file = lavoro == 1 ? filePdf_ : FileDelLavoro(filePdf_, lavoro);
    if (file.isEmpty() || !pdf_->Inizia(file)) return false;
    scrittore_ = std::make_unique<QPdfWriter>(pdf_->Temporaneo());
    scrittore_->setResolution(stampante_.resolution());
    scrittore_->setPageLayout(stampante_.pageLayout());
    scrittore_->setTitle(stampante_.docName());
    scrittore_->setCreator(stampante_.creator());
    return true;
}

bool TStampaSuStampante::DopoIlLavoro(bool riuscito) {
    RimettiTmpdir();
    if (!pdf_->InCorso()) return riuscito && EsitoDelLavoro(stampante_);
    scrittore_.reset();  // the file is closed
    const QString file = pdf_->File();
    if (!pdf_->Concludi(riuscito)) return false;
    if (FileStampaPdfNuovo(file)) scritti_.append(file);
    return true;
}

void TStampaSuStampante::PrimaDiAnnullare() {
    // The spooled job goes before Qt hands it over: CUPS then prints nothing.
    if (spoolCoda_)
        for (const QString& f : QDir(spoolCoda_->path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(spoolCoda_->path() + QLatin1Char('/') + f);
}

void TStampaSuStampante::DopoLAnnullamento() {
    RimettiTmpdir();
    scrittore_.reset();
    pdf_->Annulla();
}

QPagedPaintDevice& TStampaSuStampante::Dispositivo() {
    if (scrittore_) return *scrittore_;
    return TStampaSuPagine::Dispositivo();
}

void TStampaSuStampante::RimettiTmpdir() {
    if (!tmpdirImpostata_) return;
    tmpdirImpostata_ = false;
    if (tmpdir_.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir_);
    spoolCoda_.reset();
}

void TStampaSuStampante::ImpostaTitolo(const QString& titolo) { stampante_.setDocName(titolo); }
