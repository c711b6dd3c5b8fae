// Condition type 36, "Resti": the remainder of the sum of a column's numbers
// divided by Divisore, tested by "Resto" (values 0..99, no consecutive part).
// An item of the list condition 12.
#pragma once
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"

class T_Resti : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 36;

    explicit T_Resti(T_GestoreCondizionamenti_Common* gestore);

    int32_t Divisore = 6;  // the column length at creation
    std::unique_ptr<T_Punteggio> TabResto;
    std::unique_ptr<T_FrequenzeRitardi> StatRestoAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatResto;

    // The remainder; the quotient is the result.
    int32_t CalcolaValori(const T_Colonna& colonna, int32_t& resto) const {
        const int l = NumeriPerColonna < 8 ? NumeriPerColonna : 8;
        int somma = 0;
        for (int i = 0; i < l; ++i) somma += colonna[size_t(i)];
        resto = somma % Divisore;
        return somma / Divisore;
    }

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t valore) override;
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;
    void ImpostaNomeEsteso(const QString& percorso) override;
    bool Salva(TFileBinario& f) override;
    // Refuses a divisor outside 1..99.
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    // The table keeps the caption "Resto " + the divisor afterwards.
    void Stampa(double& y, TmmPrinter& stampante) override;
};
