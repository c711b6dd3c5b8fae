// Condition type 47, "Ripetizioni": a column compared with the draws lying
// Concorsi draws before the draw it stands for (the draw after the last, so
// distance 1 is the last draw). Variante 0 counts the draw's numbers that the
// column holds, 1 the places with the same parity. Distance mode: each
// distance's count and longest run tested with "Ripetizioni"; sum mode
// (Somma): the counts of all distances added and tested with the interval
// table "Somma delle Ripetizioni". An item of the list condition 9.
// Distances read from a file must be 1 or more, else the load fails. A draw
// index outside the archive compares with no draw (no repetition). Owns its
// tables and accumulators.
#pragma once
#include <memory>
#include <vector>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "conditions/T_PunteggioInt.h"
#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"

class T_Ripetizioni : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 47;
    static constexpr int MassimoConcorsi = 100000;  // distances a record may hold

    explicit T_Ripetizioni(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_Punteggio> TabRipetizioni;
    std::unique_ptr<T_PunteggioInt> TabSomma;
    bool Somma = false;
    std::unique_ptr<T_FrequenzeRitardi> StatRipetizioniAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatRipetizioni;
    std::vector<int32_t> Concorsi{1};

    // The column against the draw at Corrente - Distanza (index 0 when the
    // distance passes Corrente); Corrente yields to the manager's EstrazioneForzata.
    void CalcolaValori(const T_Colonna& colonna, int32_t corrente, int32_t distanza, int32_t& presenze,
                       int32_t& consecutivi) const;
    // The repetitions of every distance not above Corrente, added up.
    void SommaRipetizioni(const T_Colonna& colonna, int32_t corrente, int32_t& totale) const;

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void AnalizzaArchivio() override;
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

    // "1-3", "1, 3", "4": the distances as the print shows them.
    QString TestoConcorsi() const;

private:
    int32_t Corrente(int32_t corrente) const;
    const T_Colonna* Estrazione(int32_t indice) const;  // null outside the archive or at an empty record
    // The index of the draw compared at a distance: Corrente - Distanza, 0 past the start.
    int32_t IndiceConfronto(int32_t corrente, int32_t distanza) const;
    void Confronta(const T_Colonna& colonna, const T_Colonna* estrazione, int32_t& presenze,
                   int32_t& consecutivi) const;
    int32_t NumeroEstrazioni() const;
};
