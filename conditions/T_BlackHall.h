// Condition type 5, "Vortice": the even/odd pattern of a column read as a
// spiral, from the first sign (direct) and from the last (inverse); for each
// reading the place of the last match ("Posizione") and the turns made
// ("Bracci"), tested with four tables (values 1..8). Condition 5 of the
// manager. The values come from the pattern tables. Owns its tables and its
// eight accumulators.
#pragma once
#include <memory>

#include "conditions/SupportoTipi.h"
#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "conditions/ValoriPariDispari.h"
#include "core/T_FrequenzeRitardi.h"

class T_BlackHall : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 5;

    explicit T_BlackHall(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_Punteggio> TabPosizioneDiretto, TabBracciDiretto, TabPosizioneInverso, TabBracciInverso;
    std::unique_ptr<T_FrequenzeRitardi> StatPosizioneDirettoAccettati, StatBracciDirettoAccettati,
        StatPosizioneInversoAccettati, StatBracciInversoAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatPosizioneDiretto, StatBracciDiretto, StatPosizioneInverso,
        StatBracciInverso;

    void CalcolaValori(const T_Colonna& colonna, bool diretto, int32_t& posizione, int32_t& bracci) const {
        const auto& v = ValoriSchema(valori_pari_dispari::TabellaVortice, colonna, NumeriPerColonna);
        posizione = diretto ? v[0] : v[2];
        bracci = diretto ? v[1] : v[3];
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
    bool DirettoAttivo() const { return TabPosizioneDiretto->Attivo || TabBracciDiretto->Attivo; }
    bool InversoAttivo() const { return TabPosizioneInverso->Attivo || TabBracciInverso->Attivo; }
    TTabelleTipo<4> Tabelle() const {
        return {TabPosizioneDiretto.get(), TabBracciDiretto.get(), TabPosizioneInverso.get(), TabBracciInverso.get()};
    }
};
