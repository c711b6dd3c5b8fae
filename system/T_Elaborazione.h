// The development and reduction options of a system, with their defaults.
// Record in the system file: 286 bytes from version 600; files before 600
// hold 284 (one reduction mode, the guarantee stored as length minus K, the
// two pairs of advanced values in the other order, no external columns).
// Always written in the current layout. Carica changes nothing unless the
// whole record was read; it reads the layout of VersioneFileLetto and takes
// the column length from NumeriPerColonna.
#pragma once
#include <QString>
#include <array>
#include <cstdint>

class TFileBinario;

class T_Elaborazione {
public:
    static constexpr int CapacitaNomeFile = 255;
    static constexpr int DimensioneRecord = 286;
    static constexpr int DimensioneRecordPrima600 = 284;

    T_Elaborazione();

    bool UsaRicalcolo = false;
    bool CalcoloReale = false;
    bool UsaOrtogonale = false;
    bool UsaCondizionamenti = true;
    bool UsaAutoRiduzione = false;
    bool SviluppaInMemoria = true;
    bool UsaColonneEsterne = false;
    bool UsaDistanzaMinima = false;
    uint8_t PuntiDaRidurre = 1;
    uint8_t DistanzaMinima = 4;
    uint8_t GaranziaOrtogonale = 3;
    uint8_t VinciteMultiple = 1;
    QString FileDestinatario;
    // Rounds and coverage percent of the automatic reduction, then of the
    // orthogonal one.
    std::array<int32_t, 4> Avanzate{100, 100, 100, 100};
    // 0 "Veloce", 1 "Ottimizzata", 2 "Super Ottimizzata", 3 "Ultra Ottimizzata":
    // automatic reduction, then orthogonal.
    std::array<uint8_t, 2> TipoOttimizzazione{1, 1};

    void Copia(const T_Elaborazione& altra) { *this = altra; }
    bool UsaAutoRidOrtoOttimizzata() const;
    bool UsaRiduzioneEsterna() const;

    bool Salva(TFileBinario& f) const;
    bool Carica(TFileBinario& f);

    static QString FileDestinatarioPredefinito();  // CartellaCombinazioni + "/DestinazioneDiDefault.Cmb"
};
