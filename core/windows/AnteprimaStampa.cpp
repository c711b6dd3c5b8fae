#include "core/windows/AnteprimaStampa.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "core/Messaggi.h"
#include "core/TmmPrinter.h"
#include "core/Stampanti.h"
#include "core/windows/Stampanti.h"
#include "core/TStampaRegistrata.h"
#include "core/TStampaSuPagine.h"
#include "core/windows/EsecuzioneModale.h"

namespace {
// The preview's own print command (Qt's runs a print dialog that moves the printer).
QAction* ComandoStampa(QPrintPreviewDialog& dlg) {
    const QString testo = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* a : dlg.findChildren<QAction*>())
        if (a->text() == testo) return a;
    return nullptr;
}
}  // namespace

int EseguiDialogoStampa(QDialog& dialogo, TEsecuzioneDialogo esecuzione) {
    const int r = esecuzione == TEsecuzioneDialogo::Modale ? EseguiModale(dialogo) : dialogo.exec();
    // Confirmed, the pages go where the dialog says: the print that follows
    // puts the printer back as it ends, the next print takes it back anyway.
    if (r != QDialog::Accepted) RimettiStampanteInUso();
    return r;
}

int MostraAnteprima(const TStampaRegistrata& documento, QWidget* padre, QPrinter* stampante,
                    TEsitoStampaAnteprima* esito) {
    return MostraAnteprima(
        documento.Titolo(), [&documento](QPagedPaintDevice& pagine) { return documento.Riproduci(pagine); }, padre,
        stampante, esito);
}

int MostraAnteprima(const QString& titolo, const std::function<bool(QPagedPaintDevice& pagine)>& dipingi,
                    QWidget* padre, QPrinter* stampante, TEsitoStampaAnteprima* esito) {
    QPrinter& p = stampante ? *stampante : StampanteSelezionata();
    if (!titolo.isEmpty()) p.setDocName(titolo);
    TEsitoStampaAnteprima e;
    QPrintPreviewDialog dlg(&p, padre);
    dlg.setWindowTitle(titolo);
    dlg.resize(700, 600);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&dipingi](QPrinter* su) { dipingi(*su); });
    if (QAction* stampa = ComandoStampa(dlg)) {
        QObject::disconnect(stampa, SIGNAL(triggered(bool)), &dlg, nullptr);
        // The pages go to the printer in use, as a direct print sends them.
        QObject::connect(stampa, &QAction::triggered, &dlg, [&] {
            e.Stampato = true;
            {
                const std::unique_ptr<TStampaSuPagine> su = CreaStampaSu(p);
                if (!titolo.isEmpty()) su->ImpostaTitolo(titolo);
                e.BuonFine = su->Lavoro(dipingi);
            }
            dlg.accept();
        });
    }
    if (auto* w = dlg.findChild<QPrintPreviewWidget*>()) w->fitToWidth();
    const int r = EseguiDialogoStampa(dlg, TEsecuzioneDialogo::Diretta);
    RimettiStampanteInUso();
    if (esito) *esito = e;
    return r;
}

std::unique_ptr<QPrintDialog> DialogoStampa(QPrinter& stampante, QWidget* padre) {
    const bool pdf = stampante.outputFormat() == QPrinter::PdfFormat;
    const QString file = stampante.outputFileName();
    const QPageLayout pagina = stampante.pageLayout();
    auto dlg = std::make_unique<QPrintDialog>(&stampante, padre);
    if (pdf && stampante.outputFormat() != QPrinter::PdfFormat) {
        // Qt's dialog moved the writer to a queue: back, with its page set-up.
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(file);
        stampante.setPageLayout(pagina);
    }
    return dlg;
}

bool ConfermaStampa(QPrinter& stampante, QWidget* padre) {
    const auto dlg = DialogoStampa(stampante, padre);
    return EseguiDialogoStampa(*dlg, TEsecuzioneDialogo::Diretta) == QDialog::Accepted;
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
    return EseguiDialogoStampa(dlg, TEsecuzioneDialogo::Diretta) == QDialog::Accepted;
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
    if (EseguiDialogoStampa(dlg) != QDialog::Accepted) return false;
    SelezionaStampante(p.outputFormat() == QPrinter::PdfFormat ? NomeStampantePdf : p.printerName());
    return true;
}

bool StampaConConferma(const QString& titolo, const std::function<void(TmmPrinter&)>& disegna,
                       const std::function<bool()>& conferma, const QString& messaggio) {
    bool riuscita = false;
    try {
        TmmPrinter st(StampanteSelezionata());
        st.StampanteAnteprima().ImpostaTitolo(titolo);
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto rimetti = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            riuscita = st.InizioStampa();
            if (riuscita) {
                disegna(st);
                riuscita = st.FineStampa();
            }
        }
        if (riuscita && conferma()) riuscita = st.StampaAnteprima();
    } catch (...) {
        riuscita = false;
    }
    if (!riuscita) MostraMessaggio(messaggio, mtErrore, mbOK);
    return riuscita;
}
