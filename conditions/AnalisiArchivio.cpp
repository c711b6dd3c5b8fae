/*
 * Keeps the cancel flag, the draw counter and the progress window of an archive scan in step, and
 * looks up single draws by index. IniziaAnalisiArchivio must come first, since it resets both flag
 * and counter; the advance and cancel calls belong inside the walk, and ChiudiAnalisiArchivio ends
 * one that was not cancelled.
 */
#include "conditions/AnalisiArchivio.h"

#include "core/ProgressoAnalisi.h"

bool AnalisiAnnullata = false;

namespace {
int contati = 0;
}

void IniziaAnalisiArchivio() {
    AnalisiAnnullata = false;
    contati = 0;
    TProgressoAnalisi* p = ProgressoAnalisi();
    // The flag and counter are already reset here, so a run without a window does not inherit an
    // earlier cancellation.
    if (!p) return;
    p->Mostra();
    p->ImpostaStato(QString::fromUtf8(TestoAnalisiArchivio));
    p->Inizializza(ArchivioEstrazioni ? ArchivioEstrazioni->NumeroDiEstrazioni() : 0);
    p->ElaboraEventi();
}

bool AnalisiArchivioInterrotta() {
    TProgressoAnalisi* p = ProgressoAnalisi();
    if (!p || !p->Annullato()) return false;
    p->Chiudi();
    AnalisiAnnullata = true;
    return true;
}

void AvanzaAnalisiArchivio() {
    ++contati;
    if (TProgressoAnalisi* p = ProgressoAnalisi()) p->Aggiorna(contati);
}

void ChiudiAnalisiArchivio() {
    if (TProgressoAnalisi* p = ProgressoAnalisi()) p->Chiudi();
}

const TEstrazione* EstrazioneArchivio(int indice) {
    const TArchivio* a = ArchivioEstrazioni;
    // The sign is tested before the index is converted to size_t, where a negative value would
    // become huge.
    if (!a || indice < 0 || indice >= a->Count()) return nullptr;
    const TEstrazione& e = a->Estrazioni[size_t(indice)];
    return e.Vuota() ? nullptr : &e;
}
