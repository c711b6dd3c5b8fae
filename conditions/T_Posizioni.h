// Condition type 43, "Posizioni": the number at every ticked place (within
// the column length) must be one of NumeriInGioco. An item of the list
// condition 10; no score table. Prepara builds a 128-bit mask of the set and
// the mask of the ticked places, which the column test reads. The statistics
// follow the place CurrPosizione (1..8), which the list editor sets. Owns its
// number set and its two accumulators.
#pragma once
#include <array>
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "core/Colonne.h"
#include "core/TCombinazione.h"
#include "core/T_FrequenzeRitardi.h"

class T_Posizioni : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 43;

    explicit T_Posizioni(T_GestoreCondizionamenti_Common* gestore);

    std::array<bool, 8> Posizioni{true, false, false, false, false, false, false, false};  // places 1..8
    TCombinazione NumeriInGioco;
    std::unique_ptr<T_FrequenzeRitardi> StatPosizione;
    std::unique_ptr<T_FrequenzeRitardi> StatPosizioneAccettati;
    int CurrPosizione = 1;  // the place the statistics follow, set by the editor

    void CalcolaValori(const T_Colonna& colonna, T_Colonna& numeri) const { numeri = colonna; }

    void AccumulaColonna() override;
    bool VerificaColonna() override {
        // Every ticked place within the length holds a number of the set.
        for (unsigned m = posizioniAttive_; m; m &= m - 1) {
            const unsigned x = ColonnaCorrenteNumero(std::countr_zero(m));
            if (!(insieme_[x >> 6 & 1] >> (x & 63) & 1)) return false;
        }
        return true;
    }
    void ElencaErrori() override;
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;
    bool Salva(TFileBinario& f) override;
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void Stampa(double& y, TmmPrinter& stampante) override;

private:
    static unsigned ColonnaCorrenteNumero(int k);
    int NumeroAlPosto(const T_Colonna& colonna) const;
    unsigned posizioniAttive_ = 0;             // ticked places within the length, bit k for place k+1
    std::array<uint64_t, 2> insieme_{};        // bit n for each number n < 128 of the set
};
