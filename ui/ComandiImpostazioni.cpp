#include "ui/ComandiImpostazioni.h"

#include "core/Globali.h"
#include "core/TArchivio.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormAggArchivo.h"
#include "ui/TFrmImpSv.h"
#include "ui/TFrmImpostazioni.h"
#include "ui/TFormAbout.h"
#include "ui/TFormDownload.h"
#include "core/TConfigurazione.h"
#include "system/T_Sistema.h"
#include "system/windows/TFormRicalcoloAutomatico.h"
#include "ui/TFormPrincipale.h"

void RegistraComandiImpostazioni() {
    RegistraComando("Archivio/Aggiornamento", [](TFormPrincipale& f) {
        if (!ArchivioEstrazioni) return;
        TFormAggArchivo finestra(&f);
        if (finestra.exec() == QDialog::Accepted) {
            f.AggiornaStatusLine();
            f.AggiornaAbilitazioni();
        }
    });
    RegistraComando("Elaborazione/Impostazioni", [](TFormPrincipale& f) {
        if (!SistemaCorrente) return;
        TFrmImpSv finestra(&f);
        finestra.RicalcoloAutomatico = [&f] {
            if (f.FormRicalcolo && !f.FormRicalcolo->isVisible()) {
                f.FormRicalcolo->Posiziona(f);
                f.FormRicalcolo->show();
            }
            SistemaCorrente->Ricalcola();
            f.AggiornaStatusLine();
        };
        finestra.ChiudiRicalcolo = [&f] {
            if (f.FormRicalcolo && f.FormRicalcolo->isVisible()) f.FormRicalcolo->hide();
        };
        finestra.exec();
    });
    RegistraComando("Impostazioni/Varie", [](TFormPrincipale& f) {
        if (!ConfigurazioneProgramma) return;
        TFrmImpostazioni finestra(&f);
        finestra.exec();
    });
    RegistraComando("Help/About", [](TFormPrincipale& f) {
        TFormAbout finestra(&f);
        finestra.exec();
    });
    for (const auto& [nome, codice] : {std::pair{"Internet/Aggiornamento Archivi", 1},
                                       std::pair{"Internet/Aggiornamento di Brivasto", 2}}) {
        const int op = codice;
        RegistraComando(QString::fromLatin1(nome), [op](TFormPrincipale& f) {
            TFormDownload& d = FormDownload(f);
            d.OpCod = op;
            d.Aggiorna();
        });
    }
}
