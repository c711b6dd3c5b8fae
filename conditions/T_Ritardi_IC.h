// Condition type 22, "Somme Ritardi e IC": the current delays and the
// convenience indexes of a column's numbers, added up and tested with two
// interval tables. The delays come from its own table of the 90 numbers over
// the draws the filter accepts (Numeri90), rebuilt by Prepara and by the
// archive scan; a 256-entry table of delay and IC per number is taken from it
// each time, so the column test reads one entry per place. Condition 22 of
// the manager. Owns its tables, accumulators and Numeri90.
#pragma once
#include <array>
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_PunteggioInt.h"
#include "core/Colonne.h"
#include "core/TGestore90Numeri.h"
#include "core/T_FrequenzeRitardi.h"

class T_Ritardi_IC : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 22;

    explicit T_Ritardi_IC(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_PunteggioInt> TabSommaRitardi;
    std::unique_ptr<T_PunteggioInt> TabSommaIC;
    std::unique_ptr<T_FrequenzeRitardi> StatRitardiAccettati, StatRitardi, StatICAccettati, StatIC;
    std::unique_ptr<TGestore90Numeri> Numeri90;

    // Each sum is computed when its table is active or tutti; else 0.
    void CalcolaValori(const T_Colonna& colonna, bool tutti, double& sommaIC, int32_t& sommaRitardi) const {
        sommaIC = 0;
        sommaRitardi = 0;
        const int n = NumeriPerColonna < 8 ? NumeriPerColonna : 8;
        if (tutti || TabSommaRitardi->Attivo)
            for (int k = 0; k < n; ++k) sommaRitardi += ritardi_[colonna[size_t(k)]];
        if (tutti || TabSommaIC->Attivo)
            for (int k = 0; k < n; ++k) sommaIC += ic_[colonna[size_t(k)]];
    }

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;
    bool Salva(TFileBinario& f) override;
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void Stampa(double& y, TmmPrinter& stampante) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;

    // Delay and IC per number from Numeri90 (0 for places holding no number).
    void AggiornaTabella();

private:
    std::array<int32_t, 256> ritardi_{};
    std::array<double, 256> ic_{};
};
