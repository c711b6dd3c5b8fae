// Condition type 20, "Specchi": the adjacent pairs of a column in which the
// units digit of the first number is the first digit of the second (12 23,
// 5 51), tested with the one table "Specchi" (values 0..7). Condition 20 of
// the manager. Owns its table and its two accumulators.
#pragma once
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "conditions/ValoriNumeri.h"
#include "core/T_FrequenzeRitardi.h"

class T_Specchi : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 20;

    explicit T_Specchi(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_Punteggio> TabSpecchi;
    std::unique_ptr<T_FrequenzeRitardi> StatSpecchiAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatSpecchi;

    void CalcolaValori(const T_Colonna& colonna, int32_t& specchi) const {
        specchi = ContaSpecchi(colonna, NumeriPerColonna);
    }

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void AnalizzaArchivio() override;
    void PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t valore) override;
    void AnalizzaColonne() override;
    void ImpostaNomeEsteso(const QString& percorso) override;
    bool Salva(TFileBinario& f) override;
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void Stampa(double& y, TmmPrinter& stampante) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;

private:
    // The values of an archive draw into the all-values accumulators, with delays.
    void AggiungiEstrazione(const T_Colonna& c);
};
