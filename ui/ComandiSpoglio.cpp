// The main-window commands of the checks.
#include <QApplication>

#include "core/Globali.h"
#include "core/TServiziFinestraPrincipale.h"
#include "printing/windows/TFormDebug.h"
#include "printing/windows/TFormVisGiocate.h"
#include "printing/windows/TFormVisualizzaComb.h"
#include "system/TFisseSistema.h"
#include "system/windows/TFormCapogioco.h"
#include "core/windows/TFormSaver.h"
#include "printing/windows/TFormSpoglioMultiplo.h"
#include "printing/windows/TFormSpoglioStorico.h"
#include "printing/windows/EsecuzioneModale.h"
#include "printing/windows/TFrmSpoglio.h"
#include "system/T_Sistema.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormPrincipale.h"

namespace {
// Creates the window, restores its snapshot, lets riempi fill and show it, then
// keeps the snapshot.
template <typename F, typename R>
void ApriFinestra(TFormPrincipale& principale, R&& riempi) {
    // PallaStop and PallaStart must stay paired: an early return added between them would leave
    // the animation stopped.
    principale.PallaStop();
    {
        // The inner braces end the window's life before PallaStart, so the animation does not
        // resume while the window still exists.
        F f(&principale);
        principale.FormSaver().Ripristina(&f);
        // Runs after the restore, so what riempi puts in the window comes on top of the restored
        // control states. The save that follows then keeps the state in which the user left the
        // window.
        riempi(f);
        principale.FormSaver().Salva(&f);
    }
    principale.PallaStart();
}
}  // namespace

void RegistraComandiSpoglio() {
    // The debug window's "Fisse" lines open the fixed numbers of the current system.
    TFormDebug::ApriFisse = [] {
        if (!SistemaCorrente) return;
        // The adapter wraps the current system and the window works on the adapter, so fisse is
        // declared first and destroyed last.
        TFisseSistema fisse(*SistemaCorrente);
        TFormCapogioco f(fisse, QApplication::activeWindow());
        f.exec();
        // This hook receives no window as argument, so the main window is reached through its
        // service interface. Both refreshes run however the dialog closed.
        FinestraPrincipale().AggiornaStatusLine();
        FinestraPrincipale().AggiornaAbilitazioni();
    };
    RegistraComando("Combinazioni/Visualizzazione/Da Memoria", [](TFormPrincipale& p) {
        ApriFinestra<TFormVisualizzaComb>(p, [](TFormVisualizzaComb& f) {
            // The copy comes before ImpostaDaMemoria, so the window already holds the system's
            // SuperStar when the columns reach it.
            f.LocalSuperStar.Copia(SistemaCorrente->SuperStar);
            f.Colonne.ImpostaDaMemoria(*SistemaCorrente->Colonne, f, SistemaCorrente->NomeFile);
        });
    });
    RegistraComando("Combinazioni/Visualizzazione/Da File", [](TFormPrincipale& p) {
        // With a file as source nothing is taken from the current system: the window's own
        // LocalSuperStar is passed by address together with the window.
        ApriFinestra<TFormVisualizzaComb>(p,
                                          [](TFormVisualizzaComb& f) { f.Colonne.ImpostaDaFile(f, &f.LocalSuperStar); });
    });
    RegistraComando("Combinazioni/Spoglio/Da Memoria", [](TFormPrincipale& p) {
        ApriFinestra<TFrmSpoglio>(p, [](TFrmSpoglio& f) {
            f.LocalSuperStar.Copia(SistemaCorrente->SuperStar);
            f.Colonne.ImpostaDaMemoria(*SistemaCorrente->Colonne, f, SistemaCorrente->NomeFile);
        });
    });
    RegistraComando("Combinazioni/Spoglio/Da File", [](TFormPrincipale& p) {
        ApriFinestra<TFrmSpoglio>(p, [](TFrmSpoglio& f) { f.Colonne.ImpostaDaFile(f, &f.LocalSuperStar); });
    });
    RegistraComando("Combinazioni/Spoglio Storico/Da Memoria", [](TFormPrincipale& p) {
        ApriFinestra<TFormSpoglioStorico>(p, [](TFormSpoglioStorico& f) {
            // Unlike the display and check commands above, this one copies no SuperStar into the
            // window.
            f.Colonne.ImpostaDaMemoria(*SistemaCorrente->Colonne, f, SistemaCorrente->NomeFile);
        });
    });
    RegistraComando("Combinazioni/Spoglio Storico/Da File", [](TFormPrincipale& p) {
        // The historical check passes nullptr where the other file commands pass their
        // LocalSuperStar.
        ApriFinestra<TFormSpoglioStorico>(p, [](TFormSpoglioStorico& f) { f.Colonne.ImpostaDaFile(f, nullptr); });
    });
    RegistraComando("Ricevitoria/Archivio Giocate", [](TFormPrincipale& p) {
        // There are no columns to hand over here, so riempi just runs the window. Going through
        // ApriFinestra still gives it the snapshot and the pause of the animation.
        ApriFinestra<TFormVisGiocate>(p, [](TFormVisGiocate& f) { EseguiModale(f); });
    });
    RegistraComando("Combinazioni/Spoglio Multilplo", [](TFormPrincipale& p) {
        ApriFinestra<TFormSpoglioMultiplo>(p, [](TFormSpoglioMultiplo& f) { EseguiModale(f); });
    });
}
