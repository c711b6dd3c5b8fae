// The main-window commands of the comment dialog, the formations editor and the column editor.
#include "core/Globali.h"
#include "core/windows/EsecuzioneModale.h"
#include "system/T_Sistema.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormEditorColonnare.h"
#include "ui/TFormCommento.h"
#include "ui/TFormPrincipale.h"
#include "ui/TFormEditorFormazioni.h"
#include "core/TGestoreFormazioni.h"

void RegistraComandiQuadri() {
    RegistraComando(QStringLiteral("Combinazioni/Editor di Combinazioni"), [](TFormPrincipale& w) {
        TFormEditorColonnare f(&w);
        f.exec();
    });
    RegistraComando("Sistemi/Commento", [](TFormPrincipale& w) {
        if (!SistemaCorrente) return;
        // The dialog receives the system's own comment. Only a true result raises the modified
        // flag and refreshes the status line; with false both stay as they were.
        if (ModificaCommento(SistemaCorrente->Commento, &w)) {
            SistemaCorrente->Modificato = true;
            w.AggiornaStatusLine();
        }
    });
    RegistraComando("Elaborazione/Editor di Formazioni Numeriche", [](TFormPrincipale& w) {
        // The manager is global and does not belong to the current system, so this command needs
        // no system open and leaves its modified flag alone.
        if (!GestoreFormazioni) return;
        TFormEditorFormazioni f(&w);
        f.ImpostaEditor(GestoreFormazioni, 50);
        EseguiModale(f);
    });
}
