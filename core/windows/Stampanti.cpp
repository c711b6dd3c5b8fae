/*
 * Provides the program's printer service on top of Qt and CUPS: one selected printer, either a
 * system queue or a PDF file, shared by all callers. The name is settled first, then one QPrinter
 * is built when first asked for and set up again whenever the selection changes or a dialog has
 * moved it. The page set-up last seen is kept apart, so it can be put back after such a move.
 * While a job is active the printer is not restored.
 */
#include "core/windows/Stampanti.h"

#include <cups/cups.h>

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <memory>
#include <optional>

#include "core/Messaggi.h"
#include "core/Stampanti.h"
#include "core/windows/TStampaSuStampante.h"

namespace {
// Names are compared without outer blanks or letter case.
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

    // An unknown name returns false and leaves the selection as it was. A blank one clears it,
    // which Configura treats as PDF.
    bool Seleziona(const QString& nome) override {
        Inizia();
        if (nome.trimmed().isEmpty()) {
            nome_.clear();
        } else {
            const QStringList l = Nomi();
            qsizetype i = 0;
            while (i < l.size() && Normale(l[i]) != Normale(nome)) ++i;
            if (i == l.size()) return false;
            // Keeps the list's own spelling, which Rimetti later compares exactly: " ufficio "
            // selects "Ufficio".
            nome_ = l[i];
        }
        // Before the printer exists the name is enough, since Stampante() configures it on first
        // use. Afterwards the new printer's page replaces the remembered one, so Rimetti cannot
        // bring back the old printer's.
        if (stampante_) {
            Configura();
            pagina_ = stampante_->pageLayout();
        }
        return true;
    }

    QPagedPaintDevice& Selezionata() override { return Stampante(); }

    std::unique_ptr<TStampaSuPagine> StampaSu(QPagedPaintDevice& pagine) override {
        // A QPrinter is a paged device too, so it has to be recognised before the general case.
        if (auto* p = dynamic_cast<QPrinter*>(&pagine)) return std::make_unique<TStampaSuStampante>(*p);
        return std::make_unique<TStampaSuPagine>(pagine);
    }

    QPrinter& Stampante() {
        Inizia();
        if (!stampante_) Configura();
        // Must precede the reading of the page layout, or the page of a printer a dialog moved to
        // would be remembered as ours.
        Rimetti();
        if (stampante_->printerState() != QPrinter::Active) pagina_ = stampante_->pageLayout();
        return *stampante_;
    }

    // Qt's dialogs move their printer (to another queue, to a file of
    // theirs): back on the printer the windows show, with the page set-up it
    // had when a window last took it.
    void Rimetti() {
        if (!stampante_ || stampante_->printerState() == QPrinter::Active) return;
        QPrinter& p = *stampante_;
        const bool coda = !nome_.isEmpty() && nome_ != NomeStampantePdf;
        // All three must hold for a queue: the right format and name alone could still send the
        // job to a file a dialog has set.
        const bool aPosto = coda ? p.outputFormat() == QPrinter::NativeFormat && p.printerName() == nome_ &&
                                       p.outputFileName().isEmpty()
                                 : p.outputFormat() == QPrinter::PdfFormat;
        if (!aPosto) {
            Configura();
            // After Configura, which sets a page of its own.
            if (pagina_) p.setPageLayout(*pagina_);
        }
        // Done even when nothing moved, because the PDF file's name may have changed since the
        // last job.
        PreparaFilePdf(p);
    }

private:
    // Runs once, and ahead of any selection, so the system default cannot overwrite a name already
    // chosen.
    void Inizia() {
        if (iniziata_) return;
        iniziata_ = true;
        nome_ = QPrinterInfo::defaultPrinterName();
    }

    void Configura() {
        // Built once and then reconfigured in place, so references given out by Stampante() stay
        // good when the selection changes.
        if (!stampante_) stampante_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrinter& p = *stampante_;
        const bool coda = !nome_.isEmpty() && nome_ != NomeStampantePdf;
        if (coda) {
            p.setOutputFormat(QPrinter::NativeFormat);
            p.setPrinterName(nome_);
            // The format change keeps the writer's file, which would take the job.
            p.setOutputFileName(QString());
        }
        // A queue that cannot be used falls through to PDF. nome_ keeps the queue's name, so the
        // next Rimetti finds the printer out of place and tries the queue again.
        if (coda && p.isValid() && p.outputFormat() == QPrinter::NativeFormat) {
            ImpostaPaginaSullaCoda(p, p.pageLayout());
            return;
        }
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setFullPage(true);
        p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        PreparaFilePdf(p);
    }

    bool iniziata_ = false;
    QString nome_;
    // Empty until the printer is first taken, or reselected once built.
    std::optional<QPageLayout> pagina_;
    std::unique_ptr<QPrinter> stampante_;
};

TStampantiQt& Macchina() {
    static TStampantiQt s;
    return s;
}
}  // namespace

// The service keeps a pointer to a function's static object, which lives until the program ends.
void InstallaStampanti() { ImpostaServizioStampanti(&Macchina()); }

QPrinter& StampanteSelezionata() { return Macchina().Stampante(); }

void RimettiStampanteInUso() { Macchina().Rimetti(); }

void ImpostaPaginaSullaCoda(QPrinter& stampante, const QPageLayout& pagina) {
    stampante.setPageOrientation(pagina.orientation());
    // Sizes are matched by their dimensions, not their names; when the queue offers none equal,
    // its present size stays.
    const QList<QPageSize> carte = QPrinterInfo(stampante).supportedPageSizes();
    const auto offerta = std::find_if(carte.begin(), carte.end(),
                                      [&](const QPageSize& c) { return c.isEquivalentTo(pagina.pageSize()); });
    // The queue's printable area: setting the page size takes the device's
    // least margins for it, which become the margins.
    stampante.setPageSize(offerta != carte.end() ? *offerta : stampante.pageLayout().pageSize());
    // Read after the size is set, since the least margins depend on the paper. They are applied in
    // this layout's own units, so the numbers keep their meaning.
    const QPageLayout suo = stampante.pageLayout();
    stampante.setFullPage(false);
    stampante.setPageMargins(suo.minimumMargins(), suo.units());
}

void PreparaFilePdf(QPrinter& stampante) {
    if (stampante.outputFormat() != QPrinter::PdfFormat || stampante.printerState() == QPrinter::Active) return;
    const QString file = FileStampaPdf();
    if (stampante.outputFileName() == file) return;
    // Creates the missing folders on the way to the file.
    QDir().mkpath(QFileInfo(file).absolutePath());
    stampante.setOutputFileName(file);
}

// Call it right after the painter ends, on the same thread and before any other CUPS request,
// which would replace the answer. Status codes below the redirection one are the successful ones;
// a job written to a file has no such answer and counts as done.
bool EsitoDelLavoro(QPrinter& stampante) {
    if (stampante.outputFormat() == QPrinter::NativeFormat) {
        // Qt hands the job to CUPS as the painter ends and keeps no answer:
        // CUPS's last answer on this thread is the one to that job.
        return !stampante.outputFileName().isEmpty() || cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE;
    }
    return true;
}
