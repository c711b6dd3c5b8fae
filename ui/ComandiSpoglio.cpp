// The main-window commands of the checks.
#include "core/Globali.h"
#include "core/windows/TFormSaver.h"
#include "printing/windows/TFrmSpoglio.h"
#include "system/T_Sistema.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormPrincipale.h"

namespace {
// Creates the window, restores its snapshot, lets riempi fill and show it, then
// keeps the snapshot.
template <typename F, typename R>
void ApriFinestra(TFormPrincipale& principale, R&& riempi) {
    principale.PallaStop();
    {
        F f(&principale);
        principale.FormSaver().Ripristina(&f);
        riempi(f);
        principale.FormSaver().Salva(&f);
    }
    principale.PallaStart();
}
}  // namespace

void RegistraComandiSpoglio() {
    RegistraComando("Combinazioni/Spoglio/Da Memoria", [](TFormPrincipale& p) {
        ApriFinestra<TFrmSpoglio>(p, [](TFrmSpoglio& f) {
            f.LocalSuperStar.Copia(SistemaCorrente->SuperStar);
            f.Colonne.ImpostaDaMemoria(*SistemaCorrente->Colonne, f, SistemaCorrente->NomeFile);
        });
    });
    RegistraComando("Combinazioni/Spoglio/Da File", [](TFormPrincipale& p) {
        ApriFinestra<TFrmSpoglio>(p, [](TFrmSpoglio& f) { f.Colonne.ImpostaDaFile(f, &f.LocalSuperStar); });
    });
}
