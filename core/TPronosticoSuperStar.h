// The SuperStar forecast: whether SuperStar is played, the SuperStar numbers
// chosen and how many of them go on each slip. It gives the cost factor of every
// column and deals the chosen numbers out over the slips.
// Its record (the whole of a ".str" file, 204 bytes): UsaSuperStar byte,
// NumeriPerSchedina byte, Pronostico in the fixed form. A failed read (short,
// or a counted number outside 1..90) leaves the forecast as it was; a failed
// save leaves the previous file whole.
#pragma once
#include <QString>
#include <cstdint>

#include "core/TCombinazione.h"

class TFileBinario;

class TPronosticoSuperStar {
public:
    static constexpr int DimensioneRecord = 204;

    TPronosticoSuperStar() { Clear(); }

    bool UsaSuperStar;
    TCombinazione Pronostico;
    uint8_t NumeriPerSchedina;

    void Clear();
    void Copia(const TPronosticoSuperStar& SS);

    bool Salva(TFileBinario& f) const;
    bool Carica(TFileBinario& f);
    bool SalvaSuFile(const QString& Nome) const;  // false when the file was not written whole
    bool CaricaDaFile(const QString& Nome);

    // "SuperStar", or "SuperStar(" + count + ")" when numbers are chosen.
    void CheckCaption(QString& S) const;
    double FattoreCosto() const;
    // Indexes into the subscription and magic-play tables; -1 for none.
    double FattoreCostoSchedina(int IndiceMagica, int IndiceAbbonamento) const;
    // The SuperStar numbers of slip NumSc (from 1), sorted; none when fewer
    // numbers are chosen than go on a slip.
    void GetNumeriSchedina(int NumSc, TCombinazione& Comb) const;
};

// Cost-factor tables of the slip: draws of a subscription and euros of the magic play.
constexpr int CostoAbbonamento[] = {2, 3, 4, 5, 6, 9, 12, 15};
constexpr int CostoMagica[] = {1, 2, 5, 10};
