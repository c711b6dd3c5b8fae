/*
 * Forwards a group's operations to the sub-conditions in Lista, directly or node by node. The
 * group adds its own switch, Abilitata, and its own name, under which the items are numbered.
 * Carica leaves Attiva alone, so Prepara has to run after a load.
 */
#include "conditions/T_CondizionatoreMultiplo_Common.h"

#include "platform/FileBinario.h"

T_CondizionatoreMultiplo_Common::T_CondizionatoreMultiplo_Common(T_GestoreCondizionamenti_Common* gestore)
    : T_Cond_Common(gestore), Lista(std::make_unique<T_GestoreListaCondizioni>(gestore)) {}

void T_CondizionatoreMultiplo_Common::ImpostaNomeEsteso(const QString& percorso) {
    // The sub-conditions are named under the full name that still begins with
    // its separator; the separator goes last.
    NomeEsteso = (percorso + QLatin1Char('\\') + Nome).left(255);
    int k = 1;
    for (TNodoCondizione* n = Lista->Testa; n; n = n->Successivo, ++k) {
        T_Cond_Common& c = *n->Condizione;
        c.ImpostaNomeEsteso(NomeEsteso);
        // Added after the call, which sets the item's name: the second item ends in " [002]".
        // Conditions nested in the item have already taken their names, without this number, and
        // the suffix comes on top of the 255 limit.
        c.NomeEsteso += QStringLiteral(" [") + QString::number(k).rightJustified(3, QLatin1Char('0')) +
                        QLatin1Char(']');
    }
    NomeEsteso.remove(0, 1);
}

void T_CondizionatoreMultiplo_Common::AnalizzaColonne() {
    for (TNodoCondizione* n = Lista->Testa; n; n = n->Successivo) n->Condizione->AnalizzaColonne();
}

bool T_CondizionatoreMultiplo_Common::Salva(TFileBinario& f) {
    return ScriviValore<uint8_t>(f, Tipo) && ScriviBooleano(f, Abilitata) && Lista->Salva(f);
}

bool T_CondizionatoreMultiplo_Common::Carica(TFileBinario& f) {
    bool abilitata = false;
    if (!LeggiBooleano(f, abilitata)) return false;
    Abilitata = abilitata;
    return Lista->Carica(f);
}

void T_CondizionatoreMultiplo_Common::AzzeraStatistiche() { Lista->AzzeraStatistiche(); }

bool T_CondizionatoreMultiplo_Common::Prepara() {
    // Lista->Prepara stands first so that it runs even when the group is switched off; the other
    // order would skip it.
    Attiva = Lista->Prepara(Abilitata) && Abilitata;
    return Attiva;
}

void T_CondizionatoreMultiplo_Common::ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo,
                                                     QChar lettera, T_Cond_Common*) {
    for (TNodoCondizione* n = Lista->Testa; n; n = n->Successivo)
        n->Condizione->ElencaPunteggi(esame, modoLink, gruppo, lettera, n->Condizione.get());
}

int32_t T_CondizionatoreMultiplo_Common::ContaTipo(uint8_t tipo) const {
    int32_t n = 0;
    for (TNodoCondizione* p = Lista->Testa; p; p = p->Successivo) n += p->Condizione->Tipo == tipo;
    return n;
}

// Moves the caller's own pointer. To find the next match, step to Successivo first, or the same
// node is found again.
void T_CondizionatoreMultiplo_Common::CercaTipo(uint8_t tipo, TNodoCondizione*& nodo) {
    while (nodo && nodo->Condizione->Tipo != tipo) nodo = nodo->Successivo;
}
