// Condition type 4, "Distanze Globali": the smallest, largest and total
// distance between adjacent numbers of a column, each tested by its table
// (no consecutive part).
#pragma once
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"

// Owns its three tables and six statistics through unique pointers, so copying the settings
// between two conditions goes through Assegna.
class T_DistanzeGlobali : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 4;

    explicit T_DistanzeGlobali(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_Punteggio> TabMinima, TabMassima, TabTotale;
    std::unique_ptr<T_FrequenzeRitardi> StatMinimaAccettati, StatMassimaAccettati, StatTotaleAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatMinima, StatMassima, StatTotale;

    // With tutti false and no table active nothing is computed: (0, 0, 90).
    void CalcolaValori(const T_Colonna& colonna, bool tutti, int32_t& totale, int32_t& massima,
                       int32_t& minima) const {
        // For 3, 10, 12, 40, 41, 90 the gaps are 7, 2, 28, 1 and 49, giving minimum 1, maximum 49
        // and total 87. The minimum starts at 90, above the tables' top value of 89, so that a
        // first gap replaces it.
        minima = 90;
        massima = 0;
        totale = 0;
        if (!tutti && !TabMinima->Attivo && !TabMassima->Attivo && !TabTotale->Attivo) return;
        const int l = NumeriPerColonna < 8 ? NumeriPerColonna : 8;
        // Starts from the second number, so eight numbers give seven gaps and a single number
        // leaves the starting values.
        for (int i = 1; i < l; ++i) {
            const int d = int(colonna[size_t(i)]) - int(colonna[size_t(i - 1)]);
            // Uses the size of the gap without its sign. In an ascending column the total is then
            // simply last minus first, here 90 - 3 = 87.
            const int a = d < 0 ? -d : d;
            totale += a;
            if (a < minima) minima = a;
            if (a > massima) massima = a;
        }
    }

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t valore) override;
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;
    bool Salva(TFileBinario& f) override;
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    void Stampa(double& y, TmmPrinter& stampante) override;
};
