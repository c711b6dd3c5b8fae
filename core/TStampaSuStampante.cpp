/*
 * Paints each primitive on the printer as it arrives, at scale 1 because DpiX and DpiY report the
 * printer's own resolution. Inizia must come first: without an active painter, Disegna does
 * nothing and NuovaPagina and Termina return false.
 */
#include "core/TStampaSuStampante.h"

#include <QPrinter>

#include "core/TTelaStampa.h"

TStampaSuStampante::~TStampaSuStampante() {
    if (pittore_.isActive()) pittore_.end();
    if (lavori_ > 1) stampante_.setOutputFileName(filePdf_);
}

double TStampaSuStampante::DpiX() const { return stampante_.resolution(); }
double TStampaSuStampante::DpiY() const { return stampante_.resolution(); }

bool TStampaSuStampante::Inizia() {
    // QPrinter refuses a new file name while a painter is active on it.
    if (pittore_.isActive()) pittore_.end();
    if (stampante_.outputFormat() == QPrinter::PdfFormat) {
        if (lavori_ == 0) {
            filePdf_ = stampante_.outputFileName();
        } else {
            // Built from the first job's name, so numbers do not pile up: Stampa.pdf gives
            // Stampa-2.pdf, then Stampa-3.pdf.
            QString nome = filePdf_;
            const qsizetype punto = nome.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? nome.size() - 4 : nome.size();
            nome.insert(punto, QStringLiteral("-%1").arg(lavori_ + 1));
            stampante_.setOutputFileName(nome);
        }
    }
    ++lavori_;
    return pittore_.begin(&stampante_);
}

bool TStampaSuStampante::NuovaPagina() { return pittore_.isActive() && stampante_.newPage(); }

void TStampaSuStampante::Disegna(const TPrimitivaStampa& primitiva) {
    if (pittore_.isActive()) DisegnaPrimitiva(pittore_, primitiva, 1.0, 1.0);
}

bool TStampaSuStampante::Termina() { return pittore_.isActive() && pittore_.end(); }

void TStampaSuStampante::ImpostaTitolo(const QString& titolo) { stampante_.setDocName(titolo); }
