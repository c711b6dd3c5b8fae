#include "ui/ComandiImpostazioni.h"

#include "core/Globali.h"
#include "core/TArchivio.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormAggArchivo.h"
#include "ui/TFormPrincipale.h"

void RegistraComandiImpostazioni() {
    RegistraComando("Archivio/Aggiornamento", [](TFormPrincipale& f) {
        if (!ArchivioEstrazioni) return;
        TFormAggArchivo finestra(&f);
        if (finestra.exec() == QDialog::Accepted) {
            f.AggiornaStatusLine();
            f.AggiornaAbilitazioni();
        }
    });
}
