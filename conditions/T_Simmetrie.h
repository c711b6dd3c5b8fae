// Condition type 7, "Simmetrie": the mirror (direct) and shifted (inverse)
// symmetries of the even/odd pattern of a column, each counted with its
// longest run, and their total, tested with "Dirette", "Inverse" (values 0..4,
// with consecutive part) and "Totali" (0..8). Condition 7 of the manager. The
// values come from the pattern tables. Owns its tables and its six accumulators.
#pragma once
#include <memory>

#include "conditions/SupportoTipi.h"
#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "conditions/ValoriPariDispari.h"
#include "core/T_FrequenzeRitardi.h"

class T_Simmetrie : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 7;

    explicit T_Simmetrie(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_Punteggio> TabDirette, TabInverse, TabTotali;
    std::unique_ptr<T_FrequenzeRitardi> StatDiretteAccettati, StatInverseAccettati, StatTotaliAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatDirette, StatInverse, StatTotali;

    // A part not asked for (Tutti false and its tables inactive) stays 0.
    void CalcolaValori(const T_Colonna& colonna, bool tutti, int32_t& conteggioDirette, int32_t& serieDirette,
                       int32_t& conteggioInverse, int32_t& serieInverse) const {
        const auto& v = ValoriSchema(valori_pari_dispari::TabellaSimmetrie, colonna, NumeriPerColonna);
        const bool dirette = tutti || TabDirette->Attivo || TabTotali->Attivo;
        const bool inverse = tutti || TabInverse->Attivo || TabTotali->Attivo;
        conteggioDirette = dirette ? v[0] : 0;
        serieDirette = dirette ? v[1] : 0;
        conteggioInverse = inverse ? v[2] : 0;
        serieInverse = inverse ? v[3] : 0;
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
        int32_t v[3][2];  // Dirette, Inverse, Totali: value and consecutive value
    };
    TCoppie Coppie(bool tutti) const;
    TTabelleTipo<3> Tabelle() const { return {TabDirette.get(), TabInverse.get(), TabTotali.get()}; }
};
