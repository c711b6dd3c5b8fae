#include "conditions/AnalisiArchivio.h"

#include "core/ProgressoAnalisi.h"

bool AnalisiAnnullata = false;

namespace {
int avanzamento = 0;
}

void IniziaAnalisiArchivio() {
    AnalisiAnnullata = false;
    avanzamento = 0;
    TProgressoAnalisi* p = ProgressoAnalisi();
    if (!p) return;
    const TArchivio* a = ArchivioEstrazioni;
    const int totale = a && a->Count() > 0 ? a->UltimaEstrazioneUtile() - a->PrimaEstrazioneUtile() + 1 : 0;
    p->Mostra();
    p->ImpostaStato(TestoAnalisiArchivio);
    p->Inizializza(totale);
}

bool AnalisiArchivioInterrotta() {
    TProgressoAnalisi* p = ProgressoAnalisi();
    if (!p || !p->Annullato()) return false;
    p->Chiudi();
    AnalisiAnnullata = true;
    return true;
}

void AvanzaAnalisiArchivio() {
    if (TProgressoAnalisi* p = ProgressoAnalisi()) p->Aggiorna(++avanzamento);
}

void FineAnalisiArchivio() {
    if (TProgressoAnalisi* p = ProgressoAnalisi()) p->Chiudi();
}
