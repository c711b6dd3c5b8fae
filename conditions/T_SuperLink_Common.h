// One superlink: the recoveries that its chosen letters used at its chosen
// levels in the current column, summed and tested against its table "Errori"
// (0..999). Owns its two tables and its statistics; borrows the link manager.
// Record: 26 letter bytes, Abilitato, "Livelli" (Max 99) and "Errori" (Max 999)
// tables: 4475 bytes.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "conditions/T_Punteggio_Common.h"
#include "core/T_FrequenzeRitardi.h"

class T_ContatoriLink;
class T_GestoreCondizionamenti_Common;
class TFileBinario;

class T_SuperLink_Common {
public:
    static constexpr int DimensioneRecord = 26 + 1 + 424 + 4024;

    T_SuperLink_Common(int32_t numero, T_ContatoriLink* link, T_GestoreCondizionamenti_Common* gestore);
    virtual ~T_SuperLink_Common() = default;

    std::unique_ptr<T_Punteggio_Common> TabLivelli;  // a level counts when its presence state is not 0
    std::unique_ptr<T_Punteggio_Common> TabErrori;
    std::array<uint8_t, 26> LettereScelte{};
    T_ContatoriLink* Link;                     // borrowed
    T_GestoreCondizionamenti_Common* Gestore;  // borrowed
    int32_t Numero;
    bool Attivo = false;
    bool Abilitato = true;
    std::unique_ptr<T_FrequenzeRitardi> Stat;

    int32_t Somma() const;
    bool VerificaColonna();
    void ElencaErrori();
    bool Prepara();
    bool Salva(TFileBinario& f) const;
    // Into a copy first: a failed read leaves the superlink as it was.
    bool Carica(TFileBinario& f);
    void Assegna(const T_SuperLink_Common& sorgente);
};
