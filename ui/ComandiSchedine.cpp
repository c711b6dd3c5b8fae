/*
 * Opens the slip printing window on columns taken from memory or from a file, opens the
 * calibration window, and installs the logo chooser. The two printing commands do not run the
 * window themselves: they hand it to its Colonne member, which receives the source.
 */
#include "ui/ComandiSchedine.h"

#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/TLogoProspetto.h"
#include "core/windows/EsecuzioneModale.h"
#include "printing/windows/TFormSelezionaLogo.h"
#include "printing/windows/TFormStampaBollette.h"
#include "printing/windows/TFrmTaratura.h"
#include "system/T_Sistema.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormPrincipale.h"

namespace {
// Used by the memory command, which needs the system's SuperStar copied into the window before the
// columns are handed over. The file command passes the address of LocalSuperStar instead.
void PreparaStampa(TFormStampaBollette& f) {
    f.RidottiImmediati = false;
    f.SchedineSingole = false;
    f.SchedineBV = false;
    if (SistemaCorrente) f.LocalSuperStar.Copia(SistemaCorrente->SuperStar);
}
}  // namespace

void RegistraComandiSchedine() {
    // Static because the chooser is registered by address and must outlive this function.
    static TSelettoreLogoFinestra selettore;
    ImpostaSelettoreLogo(&selettore);

    RegistraComando("Stampe/Schedine/Da Memoria", [](TFormPrincipale& w) {
        if (!SistemaCorrente) return;
        TFormStampaBollette f(&w);
        PreparaStampa(f);
        f.Colonne.ImpostaDaMemoria(*SistemaCorrente->Colonne, f.FinestraColonne(), SistemaCorrente->NomeFile);
    });
    RegistraComando("Stampe/Schedine/Da File", [](TFormPrincipale& w) {
        TFormStampaBollette f(&w);
        f.Colonne.ImpostaDaFile(f.FinestraColonne(), &f.LocalSuperStar);
    });
    RegistraComando("Stampe/Taratura", [](TFormPrincipale& w) {
        TFrmTaratura f(&w);
        EseguiModale(f);
    });
}
