#include "core/windows/Stampanti.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "core/Stampanti.h"
#include "core/windows/TStampaSuStampante.h"

namespace {
QString Normale(const QString& s) { return s.trimmed().toUpper(); }

class TStampantiQt : public TServizioStampanti {
public:
    QStringList Nomi() override {
        QStringList l = QPrinterInfo::availablePrinterNames();
        l.append(NomeStampantePdf);
        return l;
    }

    QString NomeSelezionata() override {
        Inizia();
        return nome_;
    }

    bool Seleziona(const QString& nome) override {
        Inizia();
        if (nome.trimmed().isEmpty()) {
            nome_.clear();
        } else {
            const QStringList l = Nomi();
            qsizetype i = 0;
            while (i < l.size() && Normale(l[i]) != Normale(nome)) ++i;
            if (i == l.size()) return false;
            nome_ = l[i];
        }
        if (stampante_) Configura();
        return true;
    }

    QPagedPaintDevice& Selezionata() override { return Stampante(); }

    std::unique_ptr<TStampaSuPagine> StampaSu(QPagedPaintDevice& pagine) override {
        if (auto* p = dynamic_cast<QPrinter*>(&pagine)) return std::make_unique<TStampaSuStampante>(*p);
        return std::make_unique<TStampaSuPagine>(pagine);
    }

    QPrinter& Stampante() {
        Inizia();
        if (!stampante_ || (filePdf_ != FileStampaPdf() && stampante_->outputFormat() == QPrinter::PdfFormat))
            Configura();
        return *stampante_;
    }

private:
    void Inizia() {
        if (iniziata_) return;
        iniziata_ = true;
        nome_ = QPrinterInfo::defaultPrinterName();
    }

    void Configura() {
        if (!stampante_) stampante_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrinter& p = *stampante_;
        const bool reale = !nome_.isEmpty() && nome_ != NomeStampantePdf;
        if (reale) {
            p.setOutputFormat(QPrinter::NativeFormat);
            p.setPrinterName(nome_);
        }
        if (!reale || !p.isValid()) {
            filePdf_ = FileStampaPdf();
            p.setOutputFormat(QPrinter::PdfFormat);
            QDir().mkpath(QFileInfo(filePdf_).absolutePath());
            p.setOutputFileName(filePdf_);
        }
    }

    bool iniziata_ = false;
    QString nome_;
    QString filePdf_;
    std::unique_ptr<QPrinter> stampante_;
};

TStampantiQt& Macchina() {
    static TStampantiQt s;
    return s;
}
}  // namespace

void InstallaStampanti() { ImpostaServizioStampanti(&Macchina()); }

QPrinter& StampanteSelezionata() { return Macchina().Stampante(); }
