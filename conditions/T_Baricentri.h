// Condition type 3, "Baricentri": the integer mean of all the numbers of a
// column, of its even numbers and of its odd numbers (0 when there are
// none), each tested by its table (no consecutive part).
#pragma once
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"

class T_Baricentri : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 3;

    explicit T_Baricentri(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_Punteggio> TabTutti, TabPari, TabDispari;
    std::unique_ptr<T_FrequenzeRitardi> StatTuttiAccettati, StatTutti, StatPariAccettati, StatPari,
        StatDispariAccettati, StatDispari;

    void CalcolaValori(const T_Colonna& colonna, int32_t& tutti, int32_t& dispari, int32_t& pari) const {
        const int l = NumeriPerColonna < 8 ? NumeriPerColonna : 8;
        int sp = 0, np = 0, sd = 0, nd = 0;
        for (int i = 0; i < l; ++i) {
            const int v = colonna[size_t(i)];
            if (v & 1) {
                sd += v;
                ++nd;
            } else {
                sp += v;
                ++np;
            }
        }
        tutti = l > 0 ? (sp + sd) / l : 0;
        pari = np ? sp / np : 0;
        dispari = nd ? sd / nd : 0;
    }

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t valore) override;
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;
    bool Salva(TFileBinario& f) override;
    // Files of version 814 or lower hold "Pari" with Max 89 and "Dispari" with 88.
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    void Stampa(double& y, TmmPrinter& stampante) override;
};
