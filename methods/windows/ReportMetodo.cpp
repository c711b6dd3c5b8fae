/*
 * Draws the method's report into a TmmPrinter and, only when the drawing ends well, shows it in
 * the preview; a single ok flag carries the outcome of the steps down to one error message.
 */
#include "methods/windows/ReportMetodo.h"

#include <QPrinter>

#include "core/Messaggi.h"
#include "core/TmmPrinter.h"
#include "core/windows/AnteprimaStampa.h"
#include "core/windows/Stampanti.h"
#include "methods/TReportMetodo.h"

void AnteprimaReportMetodo(TMetodo& m, const QString& dataIniziale, const QString& dataFinale, int posizioneFinale,
                           QPrinter* stampante, QWidget* padre) {
    QPrinter& p = stampante ? *stampante : StampanteSelezionata();
    // A4 portrait for this print only: the printer keeps its own set-up.
    const TPaginaRimessa pagina(p);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Portrait);
    TmmPrinter st(p);
    bool ok = st.InizioStampa();
    if (ok) {
        ComponiReportMetodo(m, dataIniziale, dataFinale, posizioneFinale, st);
        ok = st.FineStampa();
    }
    if (ok) {
        TEsitoStampaAnteprima esito;
        MostraAnteprima(st.StampanteAnteprima(), padre, &p, &esito);
        // Closing the preview without printing counts as success; only a print that was started
        // and did not end well is a failure.
        ok = !esito.Stampato || esito.BuonFine;
    }
    if (!ok) MostraMessaggio(QStringLiteral("Impossibile stampare il metodo"), mtErrore, mbOK);
}
