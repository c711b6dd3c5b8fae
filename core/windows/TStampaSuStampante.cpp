#include "core/windows/TStampaSuStampante.h"

#include <QPrinter>

#include "core/windows/Stampanti.h"

TStampaSuStampante::TStampaSuStampante(QPrinter& stampante) : TStampaSuPagine(stampante), stampante_(stampante) {}

TStampaSuStampante::~TStampaSuStampante() {
    Chiudi();  // an active printer keeps its file name
    if (rinominata_) stampante_.setOutputFileName(filePdf_);
}

void TStampaSuStampante::PrimaDelLavoro(int lavoro) {
    if (stampante_.outputFormat() != QPrinter::PdfFormat) return;
    if (lavoro == 1 || filePdf_.isEmpty()) {
        filePdf_ = stampante_.outputFileName();
        return;
    }
    QString nome = filePdf_;
    const qsizetype punto = nome.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? nome.size() - 4 : nome.size();
    nome.insert(punto, QStringLiteral("-%1").arg(lavoro));
    stampante_.setOutputFileName(nome);
    rinominata_ = true;
}

bool TStampaSuStampante::DopoIlLavoro(bool riuscito) { return riuscito && EsitoDelLavoro(stampante_); }

void TStampaSuStampante::ImpostaTitolo(const QString& titolo) { stampante_.setDocName(titolo); }
