// The sub-conditions of a group: a singly linked list of nodes with 1-based
// positions. Owns its nodes and their conditions.
#pragma once
#include <cstdint>
#include <memory>

#include "conditions/T_Cond_Common.h"

class TFileBinario;

struct TNodoCondizione {
    std::unique_ptr<T_Cond_Common> Condizione;
    TNodoCondizione* Successivo = nullptr;
};

class T_GestoreListaCondizioni_Common {
public:
    static constexpr uint8_t FineLista = 100;

    T_GestoreListaCondizioni_Common() = default;
    virtual ~T_GestoreListaCondizioni_Common() { Svuota(); }
    T_GestoreListaCondizioni_Common(const T_GestoreListaCondizioni_Common&) = delete;
    T_GestoreListaCondizioni_Common& operator=(const T_GestoreListaCondizioni_Common&) = delete;

    TNodoCondizione* Testa = nullptr;
    TNodoCondizione* Coda = nullptr;
    int32_t Conteggio = 0;

    void Aggiungi(std::unique_ptr<T_Cond_Common> condizione);
    // Takes over a node not in any list; past the end it is appended.
    void Inserisci(std::unique_ptr<TNodoCondizione> nodo, int32_t posizione);
    void Elimina(int32_t posizione);
    TNodoCondizione* Nodo(int32_t posizione) const;
    void AzzeraStatistiche();
    void AnalizzaColonne();
    bool Prepara(bool abilitataGruppo);
    bool Salva(TFileBinario& f);
    void Svuota();
    // Takes the other list's nodes, giving it this one's.
    void Scambia(T_GestoreListaCondizioni_Common& altra);

    virtual bool Carica(TFileBinario& /*f*/) { return false; }
};
