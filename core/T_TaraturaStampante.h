// The slip calibration of one printer: the six slip layouts in millimetres,
// the ink use and whether the text line is printed. 693 bytes in the
// calibration file; Carica and Salva stop at the first failed transfer, and
// Carica refuses a record that no calibration window writes (Valida).
#pragma once
#include <QString>
#include <array>
#include <cstdint>

class TFileBinario;

struct TSchedinaEnalotto {
    double XPrimaCol = 0;
    double YPrimaCol = 0;
    double DistanzaSegniOriz = 0;
    double DistanzaSegniVert = 0;
    double ScrittaX = 0;
    double ScrittaY = 0;
    double DistanzaQuadri = 0;
    double LargOvale = 0;
    double AltOvale = 0;
    bool operator==(const TSchedinaEnalotto&) const = default;
};

class T_TaraturaStampante {
public:
    static constexpr int DimensioneRecord = 693;
    static constexpr int CapacitaNome = 255;
    // A measure on the page: a slip is about 100 x 300 mm, and the calibration
    // window offers 0 to this in tenths of a millimetre.
    static constexpr double MassimoMillimetri = 1000.0;

    T_TaraturaStampante() { Reset(); }

    std::array<TSchedinaEnalotto, 6> Dati;  // slip types 1 to 6 at 0 to 5
    QString NomeStampante;
    int32_t Consumo = 2;  // 0 "Basso", 1 "Medio", 2 "Alto"
    bool StampaScritta = true;

    const TSchedinaEnalotto& Schedina(int tipo) const { return Dati[size_t(tipo - 1)]; }
    void Reset();  // the default layouts; the name stays
    void Copia(const T_TaraturaStampante& sorgente);
    bool Salva(TFileBinario& f) const;
    bool Carica(TFileBinario& f);
    // Every value from 0 to MassimoMillimetri, Consumo 0 to 2.
    bool Valida() const;

private:
    // The name field as read, so that a file read and written again stays the
    // same byte for byte even where older files left bytes after the name.
    std::array<uint8_t, CapacitaNome + 1> nomeLetto_{};
};
