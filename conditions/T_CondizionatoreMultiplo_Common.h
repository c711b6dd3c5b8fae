// The base of the conditions that are lists of conditions (the list conditions
// and the quadro): owns a list of sub-conditions and forwards most operations
// to them. The list exists from construction; a concrete group's constructor
// calls its CreaLista (a virtual call does not reach it from here) to set its
// type and name. Record body: Abilitata, the sub-condition records, byte 100.
#pragma once
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreListaCondizioni.h"

class T_CondizionatoreMultiplo_Common : public T_Cond_Common {
public:
    explicit T_CondizionatoreMultiplo_Common(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_GestoreListaCondizioni> Lista;

    void ImpostaNomeEsteso(const QString& percorso) override;
    void AnalizzaColonne() override;
    void Modifica() override {}
    bool Semplice() const override { return false; }
    bool Salva(TFileBinario& f) override;
    // A failed read leaves the list as it was (Abilitata may be read).
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    virtual void CreaLista() {}

    int32_t ContaTipo(uint8_t tipo) const;
    // From nodo on, the first node whose condition has the type; null when none.
    static void CercaTipo(uint8_t tipo, TNodoCondizione*& nodo);
};
