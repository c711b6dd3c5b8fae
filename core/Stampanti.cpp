#include "core/Stampanti.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>

#include "core/CartelleDati.h"
#include "core/TStampaSuPagine.h"

const QString NomeStampantePdf = QStringLiteral("PDF");
const QString NomeStampanteDefault = QStringLiteral("Default");

namespace {
QString& FilePdf() {
    static QString file = CartellaDocumenti() + QStringLiteral("/Stampa.pdf");
    return file;
}

// No print system: nothing to choose, every print a PDF file.
class TStampantiAssenti : public TServizioStampanti {
public:
    QStringList Nomi() override { return {}; }
    QString NomeSelezionata() override { return NomeStampanteDefault; }
    bool Seleziona(const QString& nome) override { return nome.trimmed().isEmpty(); }
    QPagedPaintDevice& Selezionata() override {
        if (!pdf_ || file_ != FilePdf()) {
            file_ = FilePdf();
            QDir().mkpath(QFileInfo(file_).absolutePath());
            pdf_ = std::make_unique<QPdfWriter>(file_);
            pdf_->setPageSize(QPageSize(QPageSize::A4));
        }
        return *pdf_;
    }
    std::unique_ptr<TStampaSuPagine> StampaSu(QPagedPaintDevice& pagine) override {
        return std::make_unique<TStampaSuPagine>(pagine);
    }

private:
    QString file_;
    std::unique_ptr<QPdfWriter> pdf_;
};

TServizioStampanti* registrato = nullptr;

TServizioStampanti& Servizio() {
    static TStampantiAssenti assenti;
    return registrato ? *registrato : assenti;
}

QString Normale(const QString& s) { return s.trimmed().toUpper(); }
}  // namespace

TServizioStampanti* ImpostaServizioStampanti(TServizioStampanti* servizio) {
    TServizioStampanti* prima = registrato;
    registrato = servizio;
    return prima;
}

QStringList ElencoNomiStampanti() { return Servizio().Nomi(); }

QString NomeStampanteSelezionata() { return Servizio().NomeSelezionata(); }

int IndiceStampanteSelezionata() {
    const QString n = Normale(NomeStampanteSelezionata());
    if (n.isEmpty()) return -1;
    const QStringList l = ElencoNomiStampanti();
    for (int i = 0; i < l.size(); ++i)
        if (Normale(l[i]) == n) return i;
    return -1;
}

bool SelezionaStampante(const QString& nome) { return Servizio().Seleziona(nome); }

QPagedPaintDevice& PagineStampanteSelezionata() { return Servizio().Selezionata(); }

std::unique_ptr<TStampaSuPagine> CreaStampaSu(QPagedPaintDevice& pagine) { return Servizio().StampaSu(pagine); }

QString FileStampaPdf() { return FilePdf(); }

void ImpostaFileStampaPdf(const QString& percorso) { FilePdf() = percorso; }
