#include "core/windows/AnteprimaStampa.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <utility>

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

// Qt's page widget (in the page set-up dialog and in the print dialog's
// properties) opens on the default paper of the queue it shows, not on the
// printer's: it shows pagina's paper, when it offers it, with its orientation
// and margins.
void MostraPagina(QWidget& finestra, const QPageLayout& pagina) {
    auto* carte = finestra.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    if (!carte) return;
    for (int i = 0; i < carte->count(); ++i) {
        const QVariant carta = carte->itemData(i);
        if (carta.canConvert<QPageSize>() && qvariant_cast<QPageSize>(carta).isEquivalentTo(pagina.pageSize())) {
            carte->setCurrentIndex(i);
            break;
        }
    }
    const bool orizzontale = pagina.orientation() == QPageLayout::Landscape;
    auto* verso =
        finestra.findChild<QRadioButton*>(orizzontale ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    if (verso && !verso->isChecked()) verso->click();
    auto* unita = finestra.findChild<QComboBox*>(QStringLiteral("unitCombo"));
    if (!unita || !unita->currentData().canConvert<QPageLayout::Unit>()) return;
    const QMarginsF m = pagina.margins(qvariant_cast<QPageLayout::Unit>(unita->currentData()));
    const std::pair<const char*, double> margini[] = {
        {"leftMargin", m.left()}, {"topMargin", m.top()}, {"rightMargin", m.right()}, {"bottomMargin", m.bottom()}};
    for (const auto& [nome, valore] : margini)
        if (auto* casella = finestra.findChild<QDoubleSpinBox*>(QLatin1String(nome))) casella->setValue(valore);
}

// Keeps the page set-up of the print dialog's printer through the dialog:
// Qt sets the paper of the queue chosen from the queue's default as the
// dialog is confirmed. Unless the user confirmed the dialog's properties, the
// printer gets back the page it had, on the queue or file chosen; the
// properties open on that page.
class TPaginaNelDialogo : public QObject {
public:
    TPaginaNelDialogo(QPrintDialog& dialogo, const QPageLayout& pagina)
        : QObject(&dialogo), dialogo_(dialogo), pagina_(pagina), coda_(CodaDi(*dialogo.printer())) {
        dialogo.installEventFilter(this);
        connect(&dialogo, &QDialog::accepted, this, &TPaginaNelDialogo::Rimetti);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == &dialogo_ && e->type() == QEvent::ChildPolished) {
            auto* proprieta = qobject_cast<QDialog*>(static_cast<QChildEvent*>(e)->child());
            if (proprieta && proprieta->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
                proprieta->installEventFilter(this);
                connect(proprieta, &QDialog::accepted, this, [this, proprieta] { confermate_ << proprieta; });
            }
        } else if (e->type() == QEvent::Show && o != &dialogo_) {
            auto* proprieta = static_cast<QDialog*>(o);
            if (!confermate_.contains(proprieta)) MostraPagina(*proprieta, pagina_);
        }
        return false;
    }

private:
    static QString CodaDi(const QPrinter& p) {
        return p.outputFormat() == QPrinter::NativeFormat ? p.printerName() : QString();
    }

    void Rimetti() {
        // Properties confirmed on the queue chosen (Qt drops them when the queue changes).
        for (const QPointer<QDialog>& d : std::as_const(confermate_))
            if (d) return;
        QPrinter& p = *dialogo_.printer();
        if (p.outputFormat() == QPrinter::NativeFormat && CodaDi(p) != coda_)
            ImpostaPaginaSullaCoda(p, pagina_);
        else
            p.setPageLayout(pagina_);
    }

    QPrintDialog& dialogo_;
    const QPageLayout pagina_;
    const QString coda_;
    QList<QPointer<QDialog>> confermate_;
};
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
    new TPaginaNelDialogo(*dlg, pagina);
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
    MostraPagina(dlg, p.pageLayout());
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
    // The paper confirmed stays on the printer chosen, which is set up anew.
    const QPageLayout pagina = p.pageLayout();
    SelezionaStampante(p.outputFormat() == QPrinter::PdfFormat ? NomeStampantePdf : p.printerName());
    StampanteSelezionata().setPageLayout(pagina);
    return true;
}

bool ComponiEStampa(QPrinter& stampante, const QString& titolo, const std::function<bool(TmmPrinter&)>& disegna) {
    TmmPrinter st(stampante);
    st.StampanteAnteprima().ImpostaTitolo(titolo);
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto rimetti = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        if (!st.InizioStampa() || !disegna(st) || !st.FineStampa()) return false;
    }
    return st.StampaAnteprima();
}

bool StampaConConferma(const QString& titolo, const std::function<void(TmmPrinter&)>& disegna,
                       const std::function<bool()>& conferma, const QString& messaggio) {
    bool riuscita = false;
    try {
        // Taken before the dialog: asked again afterwards it would go back to
        // the printer the windows show, and the pages follow the dialog.
        QPrinter& stampante = StampanteSelezionata();
        if (!conferma()) return true;
        riuscita = ComponiEStampa(stampante, titolo, [&disegna](TmmPrinter& st) {
            disegna(st);
            return true;
        });
    } catch (...) {
        riuscita = false;
    }
    if (!riuscita) MostraMessaggio(messaggio, mtErrore, mbOK);
    return riuscita;
}
