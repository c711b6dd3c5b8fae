#include "core/TGestoreAmbi.h"

#include "core/Colonne.h"
#include "core/ProgressoAnalisi.h"
#include "core/TArchivio.h"
#include "core/TCombinazione.h"
#include "core/TProgresso.h"

TGestoreAmbi::TGestoreAmbi(const TArchivio* Arc) : Archivio(Arc) {}

int TGestoreAmbi::Ambo2Codice(const TCombinazione& Ambo) const {
    if (Ambo.NumElementi < 2) return -1;
    return AmboNum2Codice(Ambo.Numeri[1], Ambo.Numeri[2]);
}

void TGestoreAmbi::AnalizzaEstrazione(const TEstrazione& Est) {
    int16_t codici[15];
    int n = 0;
    for (int i = 0; i < 6; ++i)
        if (Est.Comb[size_t(i)] == 0) return;
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j) {
            const int c = AmboNum2Codice(Est.Comb[size_t(i)], Est.Comb[size_t(j)]);
            if (c >= 0) codici[n++] = int16_t(c);
        }
    GestoreEventi.AggiornaEvento(codici, n);
}

bool TGestoreAmbi::AnalizzaArchivio(TProgresso* progresso) {
    if (!progresso) {
        TUsoProgressoAnalisi finestra;
        return finestra.Progresso() ? AnalizzaArchivio(finestra.Progresso()) : Analizza(nullptr);
    }
    return Analizza(progresso);
}

bool TGestoreAmbi::Analizza(TProgresso* progresso) {
    GestoreEventi.ImpostaNumeroDiEventi(0);
    Annullata = false;
    if (!Archivio || Archivio->Estrazioni.empty()) return true;
    const auto& estrazioni = Archivio->Estrazioni;
    const int prima = Archivio->PrimaEstrazioneUtile();
    const int ultima = Archivio->UltimaEstrazioneUtile();
    if (progresso) {
        progresso->ImpostaStato(TestoAnalisiArchivio);
        progresso->Inizializza(ultima - prima + 1);
    }
    for (int i = prima; i <= ultima; ++i) {
        if (Archivio->ClasseDiEstrazioni.EstrazioneAccettata(estrazioni[size_t(i)], i))
            AnalizzaEstrazione(estrazioni[size_t(i)]);
        if (progresso) {
            progresso->Aggiorna(i - prima + 1);
            if (i % 50 == 0 && progresso->Annullato()) {
                Annullata = true;
                return false;
            }
        }
    }
    return true;
}
