// Condition type 17, "Numero di Sequenze": for each run length 1 to 4, how
// many runs of consecutive numbers of that length a column holds, each count
// tested with its table "Lunghezza 1".."Lunghezza 4". Condition 17 of the
// manager. The statistics follow the length SequenzaCorrente (1..4), which the
// editor sets; a record with another value fails to load. Owns its tables and
// accumulators.
#pragma once
#include <array>
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "conditions/ValoriNumeri.h"
#include "core/T_FrequenzeRitardi.h"

class T_NumeroDiSequenze : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 17;

    explicit T_NumeroDiSequenze(T_GestoreCondizionamenti_Common* gestore);

    uint8_t SequenzaCorrente = 1;
    std::unique_ptr<T_Punteggio> TabLunghezza1, TabLunghezza2, TabLunghezza3, TabLunghezza4;
    std::unique_ptr<T_FrequenzeRitardi> StatSequenza;
    std::unique_ptr<T_FrequenzeRitardi> StatSequenzaAccettati;

    // The table of run length L (1..4).
    T_Punteggio& Tabella(int L) const { return *tabelle_[size_t(L - 1)]; }

    void CalcolaValori(const T_Colonna& colonna, uint8_t (&conteggi)[9]) const {
        ConteggiSequenze(colonna, NumeriPerColonna, conteggi);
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
    // The count of runs of length L of a draw, with delays.
    void AggiungiEstrazione(const T_Colonna& c, int L);
    int Lunghezza() const { return SequenzaCorrente >= 1 && SequenzaCorrente <= 4 ? SequenzaCorrente : 1; }
    std::array<T_Punteggio*, 4> tabelle_;
};
