// The main-window commands of the condition ranking and of the test combination.
#include "core/Colonne.h"
#include "core/Messaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/TFormSaver.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormClassificaCondizioni.h"
#include "ui/TFormPrincipale.h"
#include "ui/TFormTest.h"

void RegistraComandiClassifica() {
    RegistraComando("Statistiche/Classifica delle Condizioni", [](TFormPrincipale& w) {
        TFormClassificaCondizioni f(&w, &w.FormSaver());
        EseguiModale(f);
    });
    RegistraComando("Combinazioni/Combinazione Test", [](TFormPrincipale& w) {
        if (NumeriPerColonna != 6) {
            MostraMessaggio(QString::fromUtf8(
                                "La combinazione test può essere applicata solo a sistemi sviluppati in sestine."),
                            mtInformazione, mbOK);
            return;
        }
        TFormTest f(&w);
        w.FormSaver().Ripristina(&f);
        EseguiModale(f);
        w.FormSaver().Salva(&f);
        w.Condizioni1Click();
    });
}
