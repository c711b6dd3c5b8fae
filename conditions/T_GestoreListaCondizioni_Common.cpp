/*
 * A singly linked list of conditions, numbered from 1, with insertion, removal, saving and
 * whole-list passes. The list owns its nodes through raw pointers and each node owns its
 * condition, so deleting a node destroys both. Testa, Coda and Conteggio must change together,
 * with Coda null when the list is empty.
 */
#include "conditions/T_GestoreListaCondizioni_Common.h"

#include <utility>

#include "platform/FileBinario.h"

void T_GestoreListaCondizioni_Common::Aggiungi(std::unique_ptr<T_Cond_Common> condizione) {
    auto* nodo = new TNodoCondizione{std::move(condizione), nullptr};  // owned by the list
    if (Coda) Coda->Successivo = nodo;
    else Testa = nodo;
    Coda = nodo;
    ++Conteggio;
}

void T_GestoreListaCondizioni_Common::Inserisci(std::unique_ptr<TNodoCondizione> nodo, int32_t posizione) {
    if (!nodo) return;
    // Past the end, only the condition moves, into a new node, and the node passed in is freed.
    if (posizione > Conteggio) {
        Aggiungi(std::move(nodo->Condizione));
        return;
    }
    TNodoCondizione* n = nodo.release();
    if (posizione <= 1) {
        n->Successivo = Testa;
        Testa = n;
        // Coda is null here for an empty list with position 0 or below, as position 1 already
        // exceeds a count of 0.
        if (!Coda) Coda = n;
    } else {
        TNodoCondizione* prima = Nodo(posizione - 1);
        n->Successivo = prima->Successivo;
        prima->Successivo = n;
    }
    ++Conteggio;
}

void T_GestoreListaCondizioni_Common::Elimina(int32_t posizione) {
    if (posizione < 1 || posizione > Conteggio) return;
    TNodoCondizione* prima = posizione > 1 ? Nodo(posizione - 1) : nullptr;
    TNodoCondizione* n = prima ? prima->Successivo : Testa;
    if (prima) prima->Successivo = n->Successivo;
    else Testa = n->Successivo;
    // Removing the last node moves Coda back, to null when it was the only one.
    if (Coda == n) Coda = prima;
    delete n;
    --Conteggio;
}

TNodoCondizione* T_GestoreListaCondizioni_Common::Nodo(int32_t posizione) const {
    if (posizione < 1) return nullptr;
    TNodoCondizione* n = Testa;
    for (int32_t i = 1; n && i < posizione; ++i) n = n->Successivo;
    return n;
}

void T_GestoreListaCondizioni_Common::AzzeraStatistiche() {
    for (TNodoCondizione* n = Testa; n; n = n->Successivo) n->Condizione->AzzeraStatistiche();
}

void T_GestoreListaCondizioni_Common::AnalizzaColonne() {
    for (TNodoCondizione* n = Testa; n; n = n->Successivo) n->Condizione->AnalizzaColonne();
}

bool T_GestoreListaCondizioni_Common::Prepara(bool abilitataGruppo) {
    bool qualcuna = false;
    for (TNodoCondizione* n = Testa; n; n = n->Successivo) {
        T_Cond_Common& c = *n->Condizione;
        // The member's own flag is masked by the group's only during Prepara, then put back, so
        // disabling a group loses no member's setting.
        const bool propria = c.Abilitata;
        c.Abilitata = propria && abilitataGruppo;
        // Prepara stands first in the expression: the other way round, one true result would skip
        // the remaining members.
        qualcuna = c.Prepara() || qualcuna;
        c.Abilitata = propria;
    }
    return qualcuna;
}

bool T_GestoreListaCondizioni_Common::Salva(TFileBinario& f) {
    for (TNodoCondizione* n = Testa; n; n = n->Successivo)
        if (!n->Condizione->Salva(f)) return false;
    // Written for an empty list too, as the reader goes on until it meets this byte.
    return ScriviValore<uint8_t>(f, FineLista);
}

void T_GestoreListaCondizioni_Common::Svuota() {
    while (Testa) {
        TNodoCondizione* n = Testa;
        Testa = n->Successivo;
        delete n;
    }
    Coda = nullptr;
    Conteggio = 0;
}

void T_GestoreListaCondizioni_Common::Scambia(T_GestoreListaCondizioni_Common& altra) {
    std::swap(Testa, altra.Testa);
    std::swap(Coda, altra.Coda);
    std::swap(Conteggio, altra.Conteggio);
}
