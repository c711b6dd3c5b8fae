// Condition type 42, "Somma": the numbers of a column that lie in Numeri and
// at the ticked places, added up (or, with UsaPicchetto, their weights in the
// picchetto number Picchetto of the global picchetti manager), tested with the
// interval table "Somma"; in the figure mode the sum reduced to one digit is
// tested with "Figura della Somma" (values 1..9). An item of the list
// condition 1, also in a quadro. Prepara builds a 256-entry table of what each
// number adds (0 outside the set), so the column test is one read per place;
// with a single plain interval over all, the even or the odd numbers it sets
// TestVeloce. A picchetto that does not exist adds nothing. Owns its tables,
// number set and accumulators.
#pragma once
#include <array>
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "conditions/T_PunteggioInt.h"
#include "core/Colonne.h"
#include "core/TCombinazione.h"
#include "core/T_FrequenzeRitardi.h"

class TPicchetto;

class T_Somme : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 42;

    explicit T_Somme(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_Punteggio> TabFigura;
    std::unique_ptr<T_PunteggioInt> TabSomma;
    TCombinazione Numeri;
    bool UsaFigura = false;
    bool UsaPicchetto = false;
    int32_t Picchetto = 1;  // from 1
    std::unique_ptr<T_FrequenzeRitardi> StatSommaAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatSomma;
    std::array<bool, 8> Posizioni{true, true, true, true, true, true, true, true};
    bool TuttePosizioni = true;
    bool TuttiNumeri = false;
    bool SoloPari = false;
    bool SoloDispari = false;

    void CalcolaValori(const T_Colonna& colonna, int32_t& somma) const;
    // The sum reduced by repeated digit sums to one digit (of its magnitude).
    static int32_t Figura(int32_t somma);
    bool VerificaVeloce() override;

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

    // VerificaColonna as a table per number, after Prepara: what each number
    // adds (at most 255) and per sum 1 accepted, 0 refused, when the sum
    // counts every place and no interval or figure reached is in recovery;
    // else false.
    bool TabellaPerNumero(std::array<uint16_t, 256>& addendi, std::array<uint8_t, 8 * 255 + 1>& accettata) const;

private:
    const TPicchetto* PicchettoUsato() const;  // null when there is none of that number
    int32_t Valore(int32_t somma) const;       // what the statistics count
    std::array<int32_t, 256> addendi_{};       // per number: what it adds (Prepara)
    unsigned posti_ = 0;                       // ticked places within the length (Prepara)
    // The fast test tabulated by Prepara: what each number adds, and per sum
    // of six numbers whether it is in the interval.
    std::array<uint16_t, 256> addendiVeloci_{};
    std::array<bool, 6 * 255 + 1> sommaVeloceAccettata_{};
    bool velocePronto_ = false;
};
