#include "core/TGestore90Numeri.h"

#include "core/Messaggi.h"
#include "core/CartelleComuni.h"
#include "core/TArchivio.h"
#include "platform/FileBinario.h"

TGestore90Numeri::TGestore90Numeri(const TArchivio* Arc) : Archivio(Arc) {}

void TGestore90Numeri::AnalizzaEstrazione(const TEstrazione& Est, bool Sestina) {
    int16_t codici[6];
    if (Sestina) {
        for (int i = 0; i < 6; ++i) {
            if (Est.Comb[size_t(i)] == 0) return;
            codici[i] = int16_t(Est.Comb[size_t(i)] - 1);
        }
        GestoreEventi.AggiornaEvento(codici, 6);
    } else {
        if (Est.NumCompl == 0) return;
        codici[0] = int16_t(Est.NumCompl - 1);
        GestoreEventi.AggiornaEvento(codici, 1);
    }
}

void TGestore90Numeri::AnalizzaArchivio(bool Sestina) {
    GestoreEventi.ImpostaNumeroDiEventi(0);
    if (!Archivio) return;
    const auto& estrazioni = Archivio->Estrazioni;
    const TClasseDiEstrazioni& filtro = Archivio->ClasseDiEstrazioni;
    for (size_t i = 0; i < estrazioni.size(); ++i)
        if (filtro.EstrazioneAccettata(estrazioni[i], int(i))) AnalizzaEstrazione(estrazioni[i], Sestina);
}

bool TGestore90Numeri::Salva(const QString& nomeFile) const {
    const QString nome =
        nomeFile.isEmpty() ? CartellaConcorsi() + QLatin1Char('/') + QLatin1String(NomeFileTabella90Numeri) : nomeFile;
    const bool ok = SalvaFileBinario(nome, [this](TFileBinario& f) { return GestoreEventi.Salva(f); });
    if (!ok) MostraMessaggio(MessaggioTabelleNonSalvate, mtAttenzione, mbOK);
    return ok;
}
