#include "core/Stampanti.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "core/CartelleDati.h"

const QString NomeStampantePdf = QStringLiteral("PDF");

namespace {
struct TSelezione {
    bool iniziata = false;
    QString nome;
    QString filePdf;
    std::unique_ptr<QPrinter> stampante;
};

TSelezione& Sel() {
    static TSelezione s;
    if (!s.iniziata) {
        s.iniziata = true;
        s.nome = QPrinterInfo::defaultPrinterName();
        s.filePdf = CartellaDocumenti() + QStringLiteral("/Stampa.pdf");
    }
    return s;
}

QString Normale(const QString& s) { return s.trimmed().toUpper(); }

void Configura(TSelezione& s) {
    if (!s.stampante) s.stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& p = *s.stampante;
    const bool reale = !s.nome.isEmpty() && s.nome != NomeStampantePdf;
    if (reale) {
        p.setOutputFormat(QPrinter::NativeFormat);
        p.setPrinterName(s.nome);
    }
    if (!reale || !p.isValid()) {
        p.setOutputFormat(QPrinter::PdfFormat);
        QDir().mkpath(QFileInfo(s.filePdf).absolutePath());
        p.setOutputFileName(s.filePdf);
    }
}
}  // namespace

QStringList ElencoNomiStampanti() {
    QStringList l = QPrinterInfo::availablePrinterNames();
    l.append(NomeStampantePdf);
    return l;
}

QString NomeStampanteSelezionata() { return Sel().nome; }

int IndiceStampanteSelezionata() {
    const QString n = Normale(Sel().nome);
    if (n.isEmpty()) return -1;
    const QStringList l = ElencoNomiStampanti();
    for (int i = 0; i < l.size(); ++i)
        if (Normale(l[i]) == n) return i;
    return -1;
}

bool SelezionaStampante(const QString& nome) {
    TSelezione& s = Sel();
    if (nome.trimmed().isEmpty()) {
        s.nome.clear();
    } else {
        const QStringList l = ElencoNomiStampanti();
        qsizetype i = 0;
        while (i < l.size() && Normale(l[i]) != Normale(nome)) ++i;
        if (i == l.size()) return false;
        s.nome = l[i];
    }
    if (s.stampante) Configura(s);
    return true;
}

QPrinter& StampanteSelezionata() {
    TSelezione& s = Sel();
    if (!s.stampante) Configura(s);
    return *s.stampante;
}

QString FileStampaPdf() { return Sel().filePdf; }

void ImpostaFileStampaPdf(const QString& percorso) {
    TSelezione& s = Sel();
    s.filePdf = percorso;
    if (s.stampante) Configura(s);
}
