/*
 * Builds an independent, prepared duplicate of a condition manager, or returns null when the run
 * has to stay serial. CopiaCondizionamenti first asks CondizionamentoSoloSeriale, then copies link
 * and superlink managers, then the conditions, and prepares the result. A last comparison with the
 * source rejects a copy whose active set differs.
 */
#include "conditions/CopiaCondizionamenti.h"

#include <typeinfo>

namespace {
constexpr int SlotPreset = 23;
constexpr int SlotScript = 24;

bool Attiva(const T_Cond_Common* c) { return c && c->Attiva && c->Abilitata; }
}  // namespace

bool CondizionamentoSoloSeriale(const T_GestoreCondizionamenti& g) {
    if (Attiva(g.Condizione(SlotPreset)) || Attiva(g.Condizione(SlotScript))) return true;
    // Links and superlinks in use gather the run's statistics of recoveries
    // column after column, which the recovery analysis reads afterwards.
    if (g.Link && (g.Link->LinkAttivi() || !g.Link->AccettaOgniColonna())) return true;
    // With no superlink manager the answer is false; one that is idle but would refuse some column
    // still forces a serial run.
    return g.Superlink && (g.Superlink->SuperlinkAttivi() || !g.Superlink->AccettaOgniColonna());
}

std::unique_ptr<TCopiaCondizionamenti> CopiaCondizionamenti(const T_GestoreCondizionamenti& g) {
    if (CondizionamentoSoloSeriale(g)) return nullptr;
    auto c = std::make_unique<TCopiaCondizionamenti>();
    T_GestoreCondizionamenti& copia = c->Gestore;
    copia.Sistema = g.Sistema;
    // The companions first: the conditions' tables take them when made.
    if (g.Link) {
        if (auto* l = dynamic_cast<const T_Link_Common*>(g.Link)) {
            c->Link = std::make_unique<T_Link_Common>(&copia);
            c->Link->Assegna(*l);
            // From here on the copy's tables can find its own link manager instead of the
            // source's.
            copia.Link = c->Link.get();
        } else if (typeid(*g.Link) == typeid(T_ContatoriLink)) {
            // The exact type is required: a class derived from the plain counters would lose its
            // additions here, so it falls through to null.
            c->Contatori = std::make_unique<T_ContatoriLink>();
            c->Contatori->Gestore = &copia;
            copia.Link = c->Contatori.get();
        } else {
            return nullptr;
        }
    }
    if (g.Superlink) {
        auto* s = dynamic_cast<const T_GestoreSuperlink_Common*>(g.Superlink);
        if (!s) return nullptr;
        c->Superlink = std::make_unique<T_GestoreSuperlink_Common>(copia.Link, &copia);
        c->Superlink->Assegna(*s);
        copia.Superlink = c->Superlink.get();
    }
    // The qualified name calls the base class's version directly, without virtual dispatch.
    copia.T_GestoreCondizionamenti_Common::ImpostaNumeroCondizioni(g.NumeroCondizioni);
    for (int i = 1; i <= g.NumeroCondizioni; ++i) {
        const T_Cond_Common* o = g.Condizione(i);
        T_Cond_Common* d = copia.Condizione(i);
        // Assegna is used only between identical types. On a mismatch an inactive condition is
        // dropped and its slot emptied, while an active one makes the whole copy fail, because the
        // columns would be tested differently.
        if (o && d && typeid(*o) == typeid(*d)) {
            d->Assegna(*o);
        } else {
            if (Attiva(o)) return nullptr;
            copia.Condizioni[size_t(i)].reset();
        }
    }
    copia.HaFisse = g.HaFisse;
    copia.VerificaFisseSempre = g.VerificaFisseSempre;
    copia.EstrazioneForzata = g.EstrazioneForzata;
    copia.Prepara();
    copia.AggiornaAttive();
    // Set after Prepara and AggiornaAttive, so the source's value stands whatever those calls do
    // to it.
    copia.ScostamentoArchivio = g.ScostamentoArchivio;
    if (c->Link) {
        c->Link->AzzeraContatori();
        c->Link->AggiornaLinkUsate();
        c->Link->Prepara();
    }
    if (c->Superlink) c->Superlink->Prepara();
    // The copy must test exactly what the manager it was made from does.
    if (copia.NumeroAttive != g.NumeroAttive) return nullptr;
    // Attive is read from index 1. Equal counts are not enough: the same types must also stand in
    // the same order.
    for (int i = 1; i <= g.NumeroAttive; ++i)
        if (copia.Attive[size_t(i)]->Tipo != g.Attive[size_t(i)]->Tipo) return nullptr;
    if ((copia.Link && copia.Link->LinkAttivi()) != (g.Link && g.Link->LinkAttivi())) return nullptr;
    if ((copia.Superlink && copia.Superlink->SuperlinkAttivi()) != (g.Superlink && g.Superlink->SuperlinkAttivi()))
        return nullptr;
    return c;
}
