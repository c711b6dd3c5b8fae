// The methods' commands of the main window open their windows; the custom
// condition's command opens its editor.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "SupportoAvvio.h"
#include "conditions/RegistroEditor.h"
#include "conditions/T_Personalizzata.h"
#include "core/Globali.h"
#include "core/TRegistroMessaggi.h"
#include "methods/TMetodo.h"
#include "methods/windows/TFormGeneratoreMetodiSE.h"
#include "methods/windows/TFormGiocaMetodoSE.h"
#include "methods/windows/TFormPersonalizzata.h"
#include "methods/windows/TFormSpoglioMultiploMetodiSE.h"
#include "ui/TFormPrincipale.h"

namespace {
// True only if the command exists, is enabled and brings up a modal window of class F.
template <class F>
bool Apre(TFormPrincipale& w, const char* comando) {
    bool vista = false;
    // The timer is queued before the trigger because a modal window holds trigger() until it
    // closes; the check then runs from that window's own event loop.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<F*>(QApplication::activeModalWidget());
        vista = f != nullptr;
        // Whatever modal window is active gets closed, even one of another class, so that
        // trigger() can return and the result is a plain false.
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    QAction* a = w.Azione(QString::fromUtf8(comando));
    if (!a || !a->isEnabled()) return false;
    a->trigger();
    return vista;
}
}  // namespace

TEST(ComandiMetodi, ApronoLeLoroFinestre) {
    TAvvioProgramma avvio;
    TRegistroMessaggi messaggi;
    TFormPrincipale w;
    ImpostaFinestraPrincipale(&w);
    w.show();
    // Remembers whether the method was created here, so that the end deletes only an object this
    // test made.
    const bool creato = !MetodoCorrente;
    if (creato) MetodoCorrente = new TMetodo();
    EXPECT_TRUE(Apre<TFormGeneratoreMetodiSE>(w, "Metodi/Generatore"));
    EXPECT_EQ(MetodoCorrente->FormGM, nullptr);  // the window is gone
    EXPECT_TRUE(Apre<TFormGiocaMetodoSE>(w, "Metodi/Gioca"));
    EXPECT_TRUE(Apre<TFormSpoglioMultiploMetodiSE>(w, "Metodi/Spoglio Multiplo"));
    EXPECT_TRUE(EditorCondizioneRegistrato(T_Personalizzata::Codice));
    // The global pointer is cleared while w still exists, as w is a local destroyed at the end of
    // the test.
    ImpostaFinestraPrincipale(nullptr);
    if (creato) {
        delete MetodoCorrente;
        MetodoCorrente = nullptr;
    }
}
