// The condition analysis: the per-type routines and the trend and columnar
// windows behind every editor's "Archivio" and "Analisi", and the yield of
// the conditions on "Elaborazione".
#include <QAction>

#include "statistics/AnalisiTipiCondizione.h"
#include "statistics/windows/FinestreAnalisiCondizione.h"
#include "statistics/windows/TFormRendimentoCondizioni.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormPrincipale.h"

namespace {
// The links and superlinks windows, as their main-window items open them.
void Apri(TFormPrincipale& f, const char* voce) {
    if (QAction* a = f.Azione(QString::fromUtf8(voce)); a && a->isEnabled()) a->trigger();
}
}  // namespace

void RegistraComandiAnalisiCondizioni() {
    RegistraAnalisiTipiCondizione();
    InstallaFinestreAnalisiCondizione();
    RegistraComando("Elaborazione/Rendimento delle Condizioni", [](TFormPrincipale& f) {
        TFormRendimentoCondizioni::ApriSuperlink = [&f] { Apri(f, "Condizioni/Super Link"); };
        TFormRendimentoCondizioni::ApriLink = [&f] { Apri(f, "Condizioni/Link"); };
        ApriRendimentoCondizioni(&f);
        TFormRendimentoCondizioni::ApriSuperlink = {};
        TFormRendimentoCondizioni::ApriLink = {};
        f.ImpostaTutto();
        f.Condizioni1Click();
    });
}
