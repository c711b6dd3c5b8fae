// The main window's commands of the shop (the participants of the current
// system, the shop's data, the ready-made reduced systems, the automatic
// slips and systems) and the print services the system's shop windows use.
#include "core/Globali.h"
#include "core/TConfigurazione.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/TFormSaver.h"
#include "printing/windows/ServiziStampaFinestre.h"
#include "printing/windows/TFormPartecipanti.h"
#include "system/windows/TFormGeneraSchedine.h"
#include "system/windows/TFrmRidottiImmediati.h"
#include "system/windows/TFrmSistAutomatici.h"
#include "system/T_Sistema.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormPrincipale.h"

void RegistraComandiRicevitoria() {
    // Static because its address is handed to ImpostaServiziStampa: the object must still exist
    // when the windows opened later ask for the print services.
    static TServiziStampaFinestre servizi;
    ImpostaServiziStampa(&servizi);

    RegistraComando(QStringLiteral("Ricevitoria/Ridotti Immediati"), [](TFormPrincipale& w) {
        // Without a current system the window still opens and receives a null pointer in place of
        // the system's SuperStar. The conditional also keeps SistemaCorrente from being
        // dereferenced when it is null.
        TFrmRidottiImmediati f(SistemaCorrente ? &SistemaCorrente->SuperStar : nullptr, &w);
        // Restore before the run, save after it, both while f is alive. The dialog's result is
        // ignored, so a cancelled window has its state saved as well.
        w.FormSaver().Ripristina(&f);
        EseguiModale(f);
        w.FormSaver().Salva(&f);
    });
    RegistraComando(QStringLiteral("Ricevitoria/Schedine Automatiche"), [](TFormPrincipale& w) {
        TFormGeneraSchedine f(SistemaCorrente ? &SistemaCorrente->SuperStar : nullptr, &w);
        EseguiModale(f);
    });
    RegistraComando(QStringLiteral("Ricevitoria/Sistemi Automatici"), [](TFormPrincipale& w) {
        TFrmSistAutomatici f(SistemaCorrente ? &SistemaCorrente->SuperStar : nullptr, &w);
        EseguiModale(f);
    });
    RegistraComando(QStringLiteral("Sistemi/Partecipanti"), [](TFormPrincipale& w) {
        if (!SistemaCorrente) return;
        TFormPartecipanti f(*SistemaCorrente->Soci, 94, 14, 115, &w);
        EseguiModale(f);
        // Asked after the dialog has closed and whatever its result, so the flag follows the
        // window's own account of changes and not the button that closed it.
        if (f.Cambiati()) SistemaCorrente->Modificato = true;
    });
    RegistraComando(QStringLiteral("Ricevitoria/Dati Ricevitoria"), [](TFormPrincipale& w) {
        // The constructor takes the dereferenced configuration, so this test must come first.
        if (!ConfigurazioneProgramma) return;
        TFormDatiRicevitoria f(*ConfigurazioneProgramma, &w);
        EseguiModale(f);
    });
}
