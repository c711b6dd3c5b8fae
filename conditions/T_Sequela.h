// Condition type 40, "Sequele": the column read as its string of even/odd
// signs, windows of Lunghezza signs stepping along it, and what the kind
// counts among them: windows equal to a pattern (1), of one sign (2), of both
// signs (3), the most frequent window pattern (4) or mirror pairs of window
// patterns (5). The pair (presences, consecutive) is tested by "Presenze".
// An item of the list condition 14; also stands alone in a quadro.
#pragma once
#include <array>
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"

class T_Sequela : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 40;

    explicit T_Sequela(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_Punteggio> TabPresenze;
    int32_t TipoSequela = 1;
    int32_t PassoTrovata = 1;
    int32_t PassoNonTrovata = 1;
    std::array<uint8_t, 8> Sequela{};  // 1 even, 2 odd, 0 past the pattern's end
    int32_t Lunghezza = 0;
    std::unique_ptr<T_FrequenzeRitardi> StatPresenzeAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatPresenze;

    void CalcolaValori(const T_Colonna& colonna, int32_t& presenze, int32_t& consecutivi) const;
    // "Monotermine", "Bitermine", ... or the pattern itself as P/D letters.
    QString TestoTipo() const;

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void AnalizzaArchivio() override;
    void AnalizzaColonne() override;
    bool Salva(TFileBinario& f) override;
    // Refuses steps below 1 and a length outside 0..8
    // (a step of 0 would never end the window walk).
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    void Stampa(double& y, TmmPrinter& stampante) override;

private:
    void ValoriRipetuti(unsigned dispari, int l, int n, int32_t& presenze, int32_t& consecutivi) const;
};
