// The main window's help commands: the contents and the maker's web pages;
// also the help buttons and F1 of every window.
#include "core/SitoInternet.h"
#include "core/windows/Aiuto.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormPrincipale.h"

void RegistraComandiAiuto() {
    InstallaAiuto();
    RegistraComando("Help/Sommario", [](TFormPrincipale& f) { MostraAiuto(ContestoSommario, &f); });
    for (int i = 0; i < NumeroVociSito; ++i)
        RegistraComando(QStringLiteral("Help/Sito Internet/") + QString::fromUtf8(VociSito[i].Voce),
                        [i](TFormPrincipale&) { ApriVoceSito(i); });
}
