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
        // The columns come back as they were: the refresh only shows them
        // (a full refresh would clear them as for a new forecast).
        ApriRendimentoCondizioni(&f);
        f.AggiornaStatusLine();
        f.AggiornaAbilitazioni();
        f.Condizioni1Click();
    });
}
