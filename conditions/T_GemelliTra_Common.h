// The base of the twins-between items (type 44, in the list condition 25):
// how many score tables of one Tra group met exactly one chosen value in the
// current column, tested against the table "Gemelli" (0..99). The counts are
// the manager's Tra tallies. Owns its table and its statistics.
#pragma once
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "core/T_FrequenzeRitardi.h"

class T_GemelliTra_Common : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 44;

    explicit T_GemelliTra_Common(T_GestoreCondizionamenti_Common* gestore);

    int32_t GruppoTra = 1;
    std::unique_ptr<T_Punteggio> TabGemelli;
    int32_t PunteggioScelto = -1;  // -1: none chosen, never active
    std::unique_ptr<T_FrequenzeRitardi> StatGemelli;
    std::unique_ptr<T_FrequenzeRitardi> StatGemelliAccettati;
    TEsameTraLink* Esame = nullptr;  // borrowed

    // The twins of the chosen value in the current column's tallies.
    int32_t Gemelli() const;

    bool Salva(TFileBinario& f) override;
    // A group outside 1..30 or a value outside -1..99 fails the read; the
    // item is then left as it was.
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    void Stampa(double& y, TmmPrinter& stampante) override;
};
