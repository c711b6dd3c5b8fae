/*
 * Loads a group's members from a file and applies the column test and the error report to those
 * active and enabled. The column reaches the members through the global ColonnaCorrente, set again
 * before each call, not as an argument.
 */
#include "conditions/T_GestoreListaCondizioni.h"

#include "conditions/ColonnaCorrente.h"
#include "conditions/T_GestoreCondizionamenti_Common.h"
#include "platform/FileBinario.h"

bool T_GestoreListaCondizioni::Carica(TFileBinario& f) {
    if (!gestore_) return false;
    // Filled aside and swapped in only after the end byte, so a failure halfway drops the partial
    // list.
    T_GestoreListaCondizioni nuova(gestore_);
    uint8_t tipo = 0;
    if (!LeggiValore(f, tipo)) return false;
    while (tipo != FineLista) {
        std::unique_ptr<T_Cond_Common> c = gestore_->CreaCondizione(tipo);
        if (!c || !c->Carica(f)) return false;
        nuova.Aggiungi(std::move(c));
        if (!LeggiValore(f, tipo)) return false;
    }
    Scambia(nuova);
    return true;
}

void T_GestoreListaCondizioni::ElencaErroriAttive(const T_Colonna& colonna) {
    for (TNodoCondizione* n = Testa; n; n = n->Successivo) {
        T_Cond_Common& c = *n->Condizione;
        if (!c.Attiva || !c.Abilitata) continue;
        ColonnaCorrente = colonna;
        c.ElencaErrori();
    }
}

bool T_GestoreListaCondizioni::VerificaColonna(const T_Colonna& colonna) {
    // In a report or a full evaluation the members after a refusal are tested too, though the
    // result is already false.
    const bool tutte = gestore_ && (gestore_->InReport || gestore_->ValutazioneCompleta);
    bool ok = true;
    for (TNodoCondizione* n = Testa; n; n = n->Successivo) {
        T_Cond_Common& c = *n->Condizione;
        if (!c.Attiva || !c.Abilitata) continue;
        ColonnaCorrente = colonna;
        if (!c.VerificaColonna()) {
            ok = false;
            if (!tutte) break;
        }
    }
    return ok;
}
