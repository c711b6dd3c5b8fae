// Condition type 41, "Combinazione Speciale": a filter combination whose
// numbers come from a numeric formation, one named element of it or, with
// "TUTTE", every element, each of which must then satisfy the table. An item
// of the list condition 16.
#pragma once
#include <vector>

#include "conditions/T_ColonnaFiltro.h"

class TGestoreFormazioni;

class T_CombinazioneSpeciale : public T_ColonnaFiltro {
public:
    static constexpr uint8_t Codice = 41;

    explicit T_CombinazioneSpeciale(T_GestoreCondizionamenti_Common* gestore);

    QString NomeFormazione;
    QString NomeElemento;  // or "TUTTE"
    QString Descrizione;
    std::vector<TCombinazione> Combinazioni;

    // Rebuilds Combinazioni and Descrizione from the formations (the global
    // manager when none is given).
    void RicavaCombinazioni(const TGestoreFormazioni* formazioni = nullptr);

    bool VerificaColonna() override;
    void ElencaErrori() override;
    bool Salva(TFileBinario& f) override;
    bool Carica(TFileBinario& f) override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void Stampa(double& y, TmmPrinter& stampante) override;
};
