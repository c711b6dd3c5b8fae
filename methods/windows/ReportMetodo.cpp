#include "methods/windows/ReportMetodo.h"

#include <QPrinter>

#include "core/Messaggi.h"
#include "core/TmmPrinter.h"
#include "core/windows/AnteprimaStampa.h"
#include "methods/TReportMetodo.h"

void AnteprimaReportMetodo(TMetodo& m, const QString& dataIniziale, const QString& dataFinale, int posizioneFinale,
                           QPrinter* stampante, QWidget* padre) {
    QPrinter predefinita;
    QPrinter& p = stampante ? *stampante : predefinita;
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Portrait);
    TmmPrinter st(p);
    if (!st.InizioStampa()) {
        MostraMessaggio(QStringLiteral("Impossibile stampare il metodo"), mtErrore, mbOK);
        return;
    }
    ComponiReportMetodo(m, dataIniziale, dataFinale, posizioneFinale, st);
    st.FineStampa();
    MostraAnteprima(st.StampanteAnteprima(), padre, &p);
}
