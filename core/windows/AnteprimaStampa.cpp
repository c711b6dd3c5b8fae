#include "core/windows/AnteprimaStampa.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "core/Stampanti.h"
#include "core/windows/Stampanti.h"
#include "core/TStampaRegistrata.h"
#include "core/windows/EsecuzioneModale.h"

int MostraAnteprima(const TStampaRegistrata& documento, QWidget* padre, QPrinter* stampante,
                    TEsitoStampaAnteprima* esito) {
    QPrinter& p = stampante ? *stampante : StampanteSelezionata();
    PreparaFilePdf(p);  // where the dialog's save starts
    if (!documento.Titolo().isEmpty()) p.setDocName(documento.Titolo());
    bool riuscita = true;
    QPrintPreviewDialog dlg(&p, padre);
    dlg.setWindowTitle(documento.Titolo());
    dlg.resize(700, 600);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&documento, &riuscita](QPrinter* su) { riuscita = documento.Riproduci(*su); });
    if (auto* w = dlg.findChild<QPrintPreviewWidget*>()) w->fitToWidth();
    // The dialog is accepted only by its print command, whose paint is the last one.
    const int r = dlg.exec();
    if (esito) {
        esito->Stampato = r == QDialog::Accepted;
        esito->BuonFine = esito->Stampato && riuscita && (p.outputFormat() != QPrinter::NativeFormat || EsitoDelLavoro(p));
    }
    return r;
}

std::unique_ptr<QPrintDialog> DialogoStampa(QPrinter& stampante, QWidget* padre) {
    const bool pdf = stampante.outputFormat() == QPrinter::PdfFormat;
    const QString file = stampante.outputFileName();
    auto dlg = std::make_unique<QPrintDialog>(&stampante, padre);
    if (pdf && stampante.outputFormat() != QPrinter::PdfFormat) {
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(file);
    }
    return dlg;
}

void ElencoStampanti(QComboBox* combo) {
    combo->clear();
    combo->addItems(ElencoNomiStampanti());
    combo->setCurrentIndex(IndiceStampanteSelezionata());
}

bool ProprietaStampante(QWidget* finestra) {
    QPrinter& p = StampanteSelezionata();
    p.setCopyCount(1);
    p.setCollateCopies(false);
    QPageSetupDialog dlg(&p, finestra);
    return dlg.exec() == QDialog::Accepted;
}

bool ImpostaStampante(QWidget* finestra) {
    QPrinter& p = StampanteSelezionata();
    const auto d = DialogoStampa(p, finestra);
    QPrintDialog& dlg = *d;
    dlg.setWindowTitle(QStringLiteral("Imposta Stampante"));
    // A set-up, not a print: no range or copies, and "OK" confirms. The PDF
    // writer stays among the choices.
    dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (auto* pulsanti = dlg.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = pulsanti->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    if (EseguiModale(dlg) != QDialog::Accepted) return false;
    SelezionaStampante(p.outputFormat() == QPrinter::PdfFormat ? NomeStampantePdf : p.printerName());
    return true;
}
