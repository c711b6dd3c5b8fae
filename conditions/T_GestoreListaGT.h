// List condition 25, "Gruppo Gemelli Tra": a list of twins between Tra groups
// (items of type 44). Its editor, registered by the windows layer, creates the
// statistics holder it works on.
#pragma once
#include "conditions/RegistroGrDati.h"
#include "conditions/T_CondizionatoreMultiplo.h"

class T_GestoreListaGT : public T_CondizionatoreMultiplo {
public:
    static constexpr uint8_t Codice = 25;

    explicit T_GestoreListaGT(T_GestoreCondizionamenti_Common* gestore) : T_CondizionatoreMultiplo(gestore) { CreaLista(); }

    void CreaLista() override {
        ImpostaLista(Codice, QStringLiteral("Gruppo Gemelli Tra"));
        Variante = 0;
    }
    // The editor receives a fresh statistics holder.
    void Modifica() override { ApriEditorConDati(*this); }
};
