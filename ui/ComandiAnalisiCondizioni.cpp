// The condition analysis: the per-type routines and the trend and columnar
// windows behind every editor's "Archivio" and "Analisi", and the yield of
// the conditions on "Elaborazione".
#include "statistics/AnalisiTipiCondizione.h"
#include "statistics/windows/FinestreAnalisiCondizione.h"
#include "statistics/windows/TFormRendimentoCondizioni.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormPrincipale.h"

void RegistraComandiAnalisiCondizioni() {
    RegistraAnalisiTipiCondizione();
    InstallaFinestreAnalisiCondizione();
    RegistraComando("Elaborazione/Rendimento delle Condizioni", [](TFormPrincipale& f) {
        // Its links and superlinks rows open their windows through the hooks
        // set at start-up (ui/ComandiLink.cpp).
        ApriRendimentoCondizioni(&f);
        f.ImpostaTutto();
        f.Condizioni1Click();
    });
}
