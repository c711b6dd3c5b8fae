// The base of condition 26 "Punti Tra": per Tra group (1..30) the sum of the
// values that the group's score tables met in the current column, fed by the
// other conditions while they are tested, and an interval table of the
// accepted sums. Owns its 30 tables and its statistics.
#pragma once
#include <array>
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_PunteggioInt.h"
#include "core/T_FrequenzeRitardi.h"

class TEsameTraLink;

class T_PuntiTra_Common : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 26;
    static constexpr int NumeroGruppi = 30;

    explicit T_PuntiTra_Common(T_GestoreCondizionamenti_Common* gestore);

    std::array<int32_t, NumeroGruppi + 1> Contatori{};  // groups 1..30
    std::array<int32_t, NumeroGruppi + 1> ContatoriSalvati{};
    std::array<std::unique_ptr<T_PunteggioInt>, NumeroGruppi + 1> Tabelle;  // 1..30
    int32_t GruppoMassimo = 0;
    TEsameTraLink* EsameTra = nullptr;  // borrowed, set by the statistics window
    int32_t GruppoStatistica = 0;
    std::unique_ptr<T_FrequenzeRitardi> StatPuntiTra;
    std::unique_ptr<T_FrequenzeRitardi> StatPuntiTraAccettati;

    void AzzeraContatori() override { Contatori.fill(0); }
    void AggiungiPunti(int gruppo, int valore) override {
        if (unsigned(gruppo - 1) < unsigned(NumeroGruppi)) Contatori[size_t(gruppo)] += valore;
    }
    void SalvaContatori() { ContatoriSalvati = Contatori; }
    void RipristinaContatori() { Contatori = ContatoriSalvati; }

    bool Salva(TFileBinario& f) override;
    // A highest group outside 0..30 fails the read.
    bool Carica(TFileBinario& f) override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    void Stampa(double& y, TmmPrinter& stampante) override;
};
