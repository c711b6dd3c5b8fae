// The main window's commands of the terminal transmission, the agenda of plays
// and the archive export.
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "core/windows/TFormSaver.h"
#include "printing/windows/TFormAgendaGiocate.h"
#include "printing/windows/TFormEditorBV.h"
#include "printing/windows/TFormEsportaArchivio.h"
#include "printing/windows/TFormOstrane.h"
#include "system/T_Sistema.h"
#include "ui/ComandiPrincipali.h"
#include "ui/TFormPrincipale.h"

void RegistraComandiTerminale() {
    RegistraComando(QStringLiteral("Combinazioni/Trasmissione al Terminale Sisal/Da Memoria"),
                    [](TFormPrincipale& w) {
                        // The next lines dereference the system, so without one the command does
                        // nothing.
                        if (!SistemaCorrente) return;
                        TFormOstrane f(&w);
                        // Copied before the columns are handed over, so the window holds the
                        // system's SuperStar by the time ImpostaDaMemoria receives it.
                        f.LocalSuperStar.Copia(SistemaCorrente->SuperStar);
                        f.Colonne.ImpostaDaMemoria(*SistemaCorrente->Colonne, f, SistemaCorrente->NomeFile);
                    });
    RegistraComando(QStringLiteral("Combinazioni/Trasmissione al Terminale Sisal/Da File"), [](TFormPrincipale& w) {
        TFormOstrane f(&w);
        // The file variant needs no current system, hence no test above: the window offers its own
        // LocalSuperStar by address.
        f.Colonne.ImpostaDaFile(f, &f.LocalSuperStar);
    });
    RegistraComando(QStringLiteral("Sistemi/Agenda delle Giocate"), [](TFormPrincipale& w) {
        TFormAgendaGiocate f(1, &w);
        f.exec();
    });
    RegistraComando(QStringLiteral("Archivio/Esportazione"), [](TFormPrincipale& w) {
        // The window takes the dereferenced archive, so the command ends here when none is loaded.
        if (!ArchivioEstrazioni) return;
        TFormEsportaArchivio f(*ArchivioEstrazioni, &w);
        // The export window reopens with its last control states. The save after exec() needs f
        // alive and ignores the result, so cancelling keeps the states too.
        w.FormSaver().Ripristina(&f);
        f.exec();
        w.FormSaver().Salva(&f);
    });
    RegistraComando(QStringLiteral("Combinazioni/Editor Basi e Varianti"), [](TFormPrincipale& w) {
        TFormEditorBV f(&w);
        f.exec();
    });
}
