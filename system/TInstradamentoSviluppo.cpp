/*
 * Forwards the progress, events and end of a run to one of three windows held in variables shared
 * by the whole program, so ImpostaFinestre also affects objects already built. RicalcoloInCorso
 * outranks InStima: while it is set the recalculation window gets the figures, and reports with no
 * counterpart there are dropped. Otherwise InStima chooses between the estimate and development
 * windows for closing, cancelling and event handling, while the progress calls name their window
 * themselves.
 */
#include "system/TInstradamentoSviluppo.h"

#include "core/TServiziFinestraPrincipale.h"
#include "system/TFinestraRicalcolo.h"
#include "system/TFinestraStima.h"
#include "system/TFinestraSviluppo.h"

namespace {
// Nothing here deletes these windows, so one destroyed before the last run must first be replaced
// with null through ImpostaFinestre.
TFinestraSviluppo* finestraSviluppo = nullptr;
TFinestraStima* finestraStima = nullptr;
TFinestraRicalcolo* finestraRicalcolo = nullptr;
}  // namespace

void TInstradamentoSviluppo::ImpostaFinestre(TFinestraSviluppo* sviluppo, TFinestraStima* stima,
                                             TFinestraRicalcolo* ricalcolo) {
    finestraSviluppo = sviluppo;
    finestraStima = stima;
    finestraRicalcolo = ricalcolo;
}
TFinestraSviluppo* TInstradamentoSviluppo::FinestraSviluppo() { return finestraSviluppo; }
TFinestraStima* TInstradamentoSviluppo::FinestraStima() { return finestraStima; }
TFinestraRicalcolo* TInstradamentoSviluppo::FinestraRicalcolo() { return finestraRicalcolo; }

void TInstradamentoSviluppo::MostraProgressoSviluppo(bool Tutto, int64_t e, int64_t f, int64_t t) {
    if (RicalcoloInCorso) {
        if (finestraRicalcolo) finestraRicalcolo->AggiornaCond(e, f, t);
    } else if (finestraSviluppo) {
        finestraSviluppo->AggiornaCond(Tutto, e, f, t);
    }
}

void TInstradamentoSviluppo::MostraProgressoStima(bool Tutto, int64_t e, int64_t f, int64_t t) {
    if (RicalcoloInCorso) {
        if (finestraRicalcolo) finestraRicalcolo->AggiornaCond(e, f, t);
    } else if (finestraStima) {
        finestraStima->AggiornaCond(Tutto, e, f, t);
    }
}

void TInstradamentoSviluppo::MostraProgressoRiduzione(bool Tutto, int64_t k, int64_t e, int64_t a, int64_t t) {
    if (RicalcoloInCorso) {
        if (finestraRicalcolo) finestraRicalcolo->AggiornaCondRid(k, e, a, t);
    } else if (finestraSviluppo) {
        finestraSviluppo->AggiornaCondRid(Tutto, k, e, a, t);
    }
}

void TInstradamentoSviluppo::InizioCondizionamento() {
    if (RicalcoloInCorso) {
        if (finestraRicalcolo) finestraRicalcolo->Inizializza();
    } else if (finestraSviluppo) {
        finestraSviluppo->InizioCondizionamento();
    }
}

void TInstradamentoSviluppo::FineCondizionamento(int64_t ms) {
    if (!RicalcoloInCorso && finestraSviluppo) finestraSviluppo->FineCondizionamento(ms);
}

void TInstradamentoSviluppo::MostraPasso(const QString& titolo) {
    if (!RicalcoloInCorso && finestraSviluppo) finestraSviluppo->ImpostaTitoloRiduzione(titolo);
}

void TInstradamentoSviluppo::MostraTortaRiduzione() {
    if (!RicalcoloInCorso && finestraSviluppo) finestraSviluppo->MostraTortaRiduzione();
}

void TInstradamentoSviluppo::FineRid(int64_t r, int64_t u, int64_t i) {
    if (!RicalcoloInCorso && finestraSviluppo) finestraSviluppo->FineRid(r, u, i);
}

void TInstradamentoSviluppo::AggiornaFinestra() {
    if (!RicalcoloInCorso && finestraSviluppo) finestraSviluppo->Aggiorna();
}

void TInstradamentoSviluppo::ChiudiFinestra() {
    // Returning before InStima is looked at leaves the recalculation window open and closes
    // neither of the others.
    if (RicalcoloInCorso) return;
    if (InStima) {
        if (finestraStima) finestraStima->Chiudi();
    } else if (finestraSviluppo) {
        finestraSviluppo->Chiudi();
    }
}

bool TInstradamentoSviluppo::Annullato() {
    if (InStima) return !RicalcoloInCorso && finestraStima && finestraStima->Cancelled();
    // The recalculation window has no "Annulla"; the development window is not shown then.
    return !RicalcoloInCorso && finestraSviluppo && finestraSviluppo->Cancelled();
}

bool TInstradamentoSviluppo::FinestraVisibile() {
    // Without a development window the answer is true, as during a recalculation; InStima plays no
    // part.
    return RicalcoloInCorso || !finestraSviluppo || finestraSviluppo->Visibile();
}

void TInstradamentoSviluppo::ElaboraEventi() {
    if (RicalcoloInCorso) {
        if (finestraRicalcolo) finestraRicalcolo->ElaboraEventi();
    } else if (InStima) {
        if (finestraStima) finestraStima->ElaboraEventi();
    } else if (finestraSviluppo) {
        finestraSviluppo->ElaboraEventi();
    }
}

void TInstradamentoSviluppo::InizioStima() {
    // Set even during a recalculation or without an estimate window. FineStima leaves it set, so
    // ChiudiFinestra and Annullato keep addressing the estimate window until the owner clears the
    // flag.
    InStima = true;
    if (!RicalcoloInCorso && finestraStima) finestraStima->InizioStima();
}

void TInstradamentoSviluppo::FineStima(int64_t ms) {
    if (!RicalcoloInCorso && finestraStima) finestraStima->FineStima(ms);
}

void TInstradamentoSviluppo::CalcoloTerminato(int64_t colonne) {
    // Unlike the other reports this does not depend on RicalcoloInCorso: the recalculation window
    // is told whenever it exists. UltimoConteggio must hold the previous count by then, as it is
    // passed beside the new one.
    if (finestraRicalcolo) finestraRicalcolo->CalcoloTerminato(colonne, UltimoConteggio);
}

void TInstradamentoSviluppo::AbilitaFinestraPrincipale(bool abilitata) { FinestraPrincipale().Abilita(abilitata); }

void TInstradamentoSviluppo::AggiornaStato() { FinestraPrincipale().AggiornaStatusLine(); }
