// Condition type 8, "Interruzioni": the changes of sign between adjacent
// numbers of a column's even/odd pattern, tested with "Globali" (changes and
// their longest run, values 0..7), "Pari" (changes into an even number, 0..4)
// and "Dispari" (into an odd number, 0..4). Condition 8 of the manager. The
// values come from the pattern tables. Owns its tables and six accumulators.
#pragma once
#include <memory>

#include "conditions/SupportoTipi.h"
#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "conditions/ValoriPariDispari.h"
#include "core/T_FrequenzeRitardi.h"

class T_Interruzioni : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 8;

    explicit T_Interruzioni(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_Punteggio> TabGlobali, TabPari, TabDispari;
    std::unique_ptr<T_FrequenzeRitardi> StatGlobaliAccettati, StatPariAccettati, StatDispariAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatGlobali, StatPari, StatDispari;

    // Cambi, SerieCambi, VersoPari, VersoDispari; a value whose table is
    // inactive stays 0 unless tutti.
    void CalcolaValori(const T_Colonna& colonna, bool tutti, int32_t (&valori)[4]) const {
        const auto& v = ValoriSchema(valori_pari_dispari::TabellaInterruzioni, colonna, NumeriPerColonna);
        const bool globali = tutti || TabGlobali->Attivo;
        valori[0] = globali ? v[0] : 0;
        valori[1] = globali ? v[1] : 0;
        valori[2] = tutti || TabPari->Attivo ? v[2] : 0;
        valori[3] = tutti || TabDispari->Attivo ? v[3] : 0;
    }

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void AnalizzaArchivio() override;
    void PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t valore) override;
    void AnalizzaColonne() override;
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
    struct TCoppie {
        int32_t v[3][2];  // Globali, Pari, Dispari
    };
    TCoppie Coppie(bool tutti) const;
    TTabelleTipo<3> Tabelle() const { return {TabGlobali.get(), TabPari.get(), TabDispari.get()}; }
};
