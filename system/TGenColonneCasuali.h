// Random columns of distinct numbers, drawn with weights: uniform, from a
// picchetto, or from the Jolly statistics of the archive (ten times each
// number's convenience index). Draws through the process-wide generator.
// Owns its table of the 90 numbers; borrows the archive and the picchetti.
// ColonnaCasuale refuses, with a message, a column longer than the numbers
// that can be drawn.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

class TArchivio;
class TCombinazione;
class TGestore90Numeri;
class TGestorePicchetti;

class TGenColonneCasuali {
public:
    // Over the draws archive (ArchivioEstrazioni when none is given).
    explicit TGenColonneCasuali(const TArchivio* archivio = nullptr);
    ~TGenColonneCasuali();
    TGenColonneCasuali(const TGenColonneCasuali&) = delete;
    TGenColonneCasuali& operator=(const TGenColonneCasuali&) = delete;

    // Pesi[0] = 0, Pesi[i] = Pesi[i - 1] + weight of number i.
    std::array<int32_t, 91> Pesi{};
    std::unique_ptr<TGestore90Numeri> Gestore90Numeri;

    // A weight is at most this, so the 90 together fit in Pesi.
    static constexpr int32_t PesoMassimo = 20000000;

    // Seeds the generator from the clock. With UsaPicchetto the weights of
    // picchetto NP (0-based) of picchetti (GestorePicchetti when null); else 1
    // each (Casuale) or from the Jolly statistics, and with UsaPro 0 for the
    // numbers outside pronostico.
    void PreparaPesi(bool Casuale, bool UsaPro, int NP, bool UsaPicchetto, const TCombinazione* pronostico,
                     const TGestorePicchetti* picchetti = nullptr);
    // Empties Comb and fills it with Lung distinct numbers, each drawn with
    // its weight among those not drawn yet; sorted with Ordina. False, after
    // the message, when fewer than Lung numbers weigh more than 0.
    bool ColonnaCasuale(int Lung, TCombinazione& Comb, bool Ordina);

    int NumeriConPeso() const;
    int32_t Peso(int n) const { return Pesi[size_t(n)] - Pesi[size_t(n - 1)]; }

private:
    void Imposta(const std::array<int64_t, 91>& pesi);
};

inline constexpr const char* MessaggioNumeriInsufficienti =
    "Impossibile generare le colonne: i numeri che possono essere estratti sono meno di quelli della colonna";
