// The presets windows from the main window: the choice of the presets
// (condition 23's editor, item "Preset") and the library of presets
// ("Impostazioni" > "Lista Condizioni Preset").
#include <QApplication>

#include "conditions/RegistroEditor.h"
#include "conditions/T_ArchivioGenerico.h"
#include "conditions/T_CondizioniPreset_Common.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "core/Messaggi.h"
#include "core/windows/EsecuzioneModale.h"
#include "system/T_Sistema.h"
#include "ui/ComandiPrincipali.h"
#include "ui/EditoriCondizioni.h"
#include "ui/TFormCondizioniPreset.h"
#include "ui/TFormEditorCondizioniPreset.h"
#include "ui/TFormPrincipale.h"

namespace {
void ApriCondizioniPreset(T_Cond_Common& c) {
    // The registered function receives the base type. A condition of another class gives null here
    // and no window opens.
    auto* preset = dynamic_cast<T_CondizioniPreset_Common*>(&c);
    if (!preset) return;
    // Declared before the window that receives its address: locals are destroyed in reverse order,
    // so archivio outlives f.
    T_ArchivioGenerico archivio;
    TFormCondizioniPreset f(QApplication::activeWindow());
    f.Inizializza(preset, SistemaCorrente, 37, &archivio);
    EseguiEditore(f);
}
}  // namespace

void RegistraComandiPreset() {
    RegistraEditorCondizione(T_CondizioniPreset_Common::Codice, &ApriCondizioniPreset);
    RegistraComando(QStringLiteral("Impostazioni/Lista Condizioni Preset"), [](TFormPrincipale& w) {
        if (!SistemaCorrente || !GestoreCondizionamenti) return;
        // A forecast shorter than a column cannot fill even one: 5 numbers with columns of 6 stop
        // here with the message, while 6 go on.
        if (SistemaCorrente->Pronostico.NumElementi < NumeriPerColonna) {
            MostraMessaggio(QString::fromUtf8("Per utilizzare questa funzione è necessario inserire un pronostico."),
                            mtAttenzione, mbOK);
            return;
        }
        auto* preset =
            dynamic_cast<T_CondizioniPreset_Common*>(GestoreCondizionamenti->Condizione(T_CondizioniPreset_Common::Codice));
        if (!preset) return;
        TFormEditorCondizioniPreset f(&w);
        f.Inizializza(preset, 49);
        // Both tests are needed: a cancelled dialog, or one accepted without changes, leaves the
        // system's flag as it was. The flag is only raised here, so earlier changes stay marked.
        // The call after it runs however the dialog closed.
        if (EseguiModale(f) == QDialog::Accepted && f.Modificato) SistemaCorrente->Modificato = true;
        w.Condizioni1Click();
    });
}
