// The archive viewer on "Archivio" > "Visualizza Condizioni".
#include "statistics/windows/TFormvisArchivio.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormPrincipale.h"

void RegistraComandiArchivio() {
    RegistraComando("Archivio/Visualizza Condizioni", [](TFormPrincipale& f) { ApriVisualizzaArchivio(&f); });
}
