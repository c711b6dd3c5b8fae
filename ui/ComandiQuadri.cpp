// The main-window commands of the comment dialog and the formations editor.
#include "core/Globali.h"
#include "system/T_Sistema.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormCommento.h"
#include "ui/TFormPrincipale.h"

void RegistraComandiQuadri() {
    RegistraComando("Sistemi/Commento", [](TFormPrincipale& w) {
        if (!SistemaCorrente) return;
        if (ModificaCommento(SistemaCorrente->Commento, &w)) {
            SistemaCorrente->Modificato = true;
            w.AggiornaStatusLine();
        }
    });
}
