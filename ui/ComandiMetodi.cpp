// The main window's commands of the forecast methods.
#include "core/Globali.h"
#include "core/windows/TFormSaver.h"
#include "methods/TMetodo.h"
#include "methods/windows/TFormGeneratoreMetodiSE.h"
#include "methods/windows/TFormGiocaMetodoSE.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormPrincipale.h"

void RegistraComandiMetodi() {
    RegistraComando(QStringLiteral("Metodi/Generatore"), [](TFormPrincipale& principale) {
        TFormGeneratoreMetodiSE finestra(&principale);
        principale.FormSaver().Ripristina(&finestra);
        finestra.exec();
        principale.FormSaver().Salva(&finestra);
    });
    RegistraComando(QStringLiteral("Metodi/Gioca"), [](TFormPrincipale& principale) {
        TFormGiocaMetodoSE finestra(&principale);
        finestra.exec();
    });
}
