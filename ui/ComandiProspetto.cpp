// The main window's prospect command: the prospect window over the current
// system, reopened with the control states of its last use, and the comment
// dialog its "Commento..." opens.
#include "core/windows/EsecuzioneModale.h"
#include "core/windows/TFormSaver.h"
#include "printing/windows/TFormStampaProspetto.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormCommento.h"
#include "ui/TFormPrincipale.h"

void RegistraComandiProspetto() {
    TFormStampaProspetto::ModificaCommento() = [](QStringList& lista, QWidget* padre) {
        return ModificaCommento(lista, padre);
    };
    RegistraComando(QStringLiteral("Stampe/Prospetto"), [](TFormPrincipale& w) {
        ApriProspetto(&w, [&w](QDialog& d) {
            w.FormSaver().Ripristina(&d);
            const int r = EseguiModale(d);
            w.FormSaver().Salva(&d);
            return r;
        });
    });
}
