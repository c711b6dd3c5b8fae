// The main window's commands of the forecast methods, and the editor of the
// scripted custom condition.
#include <QApplication>

#include "conditions/RegistroEditor.h"
#include "conditions/T_Personalizzata.h"
#include "core/Globali.h"
#include "core/windows/TFormSaver.h"
#include "methods/TMetodo.h"
#include "methods/windows/TFormGeneratoreMetodiSE.h"
#include "methods/windows/TFormGiocaMetodoSE.h"
#include "methods/windows/TFormPersonalizzata.h"
#include "methods/windows/TFormSpoglioMultiploMetodiSE.h"
#include "ui/EditoriCondizioni.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormPrincipale.h"

namespace {
// The parent is whichever window is active when the editor opens, so the editor belongs to the
// dialog that asked for it. It runs through EseguiEditore instead of exec(), so a runner set with
// ImpostaEsecuzioneEditori drives this editor too.
void ApriPersonalizzata(T_Cond_Common& condizione) {
    TFormPersonalizzata f(QApplication::activeWindow());
    f.ImpostaOggetto(&condizione);
    EseguiEditore(f);
}
}  // namespace

void RegistraComandiMetodi() {
    RegistraEditorCondizione(T_Personalizzata::Codice, &ApriPersonalizzata);
    RegistraComando(QStringLiteral("Metodi/Generatore"), [](TFormPrincipale& principale) {
        TFormGeneratoreMetodiSE finestra(&principale);
        // The snapshot is read into the window before it runs and taken from it afterwards. Both
        // calls need finestra alive, so Salva has to stay inside this lambda, whose end destroys
        // the window.
        principale.FormSaver().Ripristina(&finestra);
        finestra.exec();
        principale.FormSaver().Salva(&finestra);
    });
    RegistraComando(QStringLiteral("Metodi/Gioca"), [](TFormPrincipale& principale) {
        TFormGiocaMetodoSE finestra(&principale);
        finestra.exec();
    });
    RegistraComando(QStringLiteral("Metodi/Spoglio Multiplo"), [](TFormPrincipale& principale) {
        TFormSpoglioMultiploMetodiSE finestra(&principale);
        finestra.exec();
    });
}
