/*
 * Links more condition type codes to the windows that edit them, and makes the picchetti window
 * reachable both from the main menu and through a hook for other windows. Each registered editor
 * is an instance of Apri, which gives the window its condition and then runs it through
 * EseguiEditore.
 */
#include "ui/EditoriAggiuntivi.h"

#include <QApplication>

#include "core/Globali.h"
#include "core/TServiziFinestraPrincipale.h"
#include "system/T_Sistema.h"

#include "conditions/RegistroEditor.h"
#include "ui/ComandiPrincipali.h"
#include "ui/EditoriCondizioni.h"
#include "ui/TFormInsPicchetti.h"
#include "ui/TFormPrincipale.h"
#include "ui/EditoriRipetizioni.h"
#include "ui/EditoriSomme.h"
#include "ui/TFormRitardiIC.h"
#include "ui/TFrmCombSpeciali.h"
#include "ui/TFrmSequela.h"

namespace {
template <class F>
void Apri(T_Cond_Common& c) {
    F f(QApplication::activeWindow());
    f.ImpostaOggetto(&c);
    EseguiEditore(f);
}
}  // namespace

void RegistraEditoriAggiuntivi() {
    RegistraComando(QStringLiteral("Elaborazione/Inserimento Picchetti"), [](TFormPrincipale& w) {
        TFormInsPicchetti f(&w.FormSaver(), &w);
        EseguiEditore(f);
        w.AggiornaStatusLine();
        w.AggiornaAbilitazioni();
    });
    ImpostaApriPicchetti([](QWidget* padre) {
        // The service interface is not necessarily the real main window. When the cast fails, the
        // picchetti window opens with a null saver instead of the main window's.
        auto* w = dynamic_cast<TFormPrincipale*>(&FinestraPrincipale());
        TFormInsPicchetti f(w ? &w->FormSaver() : nullptr, padre);
        EseguiEditore(f);
    });
    // Both codes of a pair open the same window class: 1 and 42 lead to TFormListaSomme.
    for (uint8_t t : {1, 42}) RegistraEditorCondizione(t, &Apri<TFormListaSomme>);
    for (uint8_t t : {9, 47}) RegistraEditorCondizione(t, &Apri<TFormListaRipetizioni>);
    RegistraEditorCondizione(22, &Apri<TFormRitardiIC>);
    for (uint8_t t : {16, 41}) RegistraEditorCondizione(t, &Apri<TFrmCombSpeciali>);
    for (uint8_t t : {14, 40}) RegistraEditorCondizione(t, &Apri<TFrmSequela>);
}
