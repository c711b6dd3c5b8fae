// One draw of the archive: its number in the year, the six numbers, the Jolly,
// the SuperStar number, the date and the prize data. Its file record is the
// unit of the archive file: a 12-byte short form, or a 92-byte extended form
// with the prize pool and six prize categories (80 bytes in the old layout
// written for plug-ins, which leaves out category 2). Salva and Carica report
// short transfers with false.
#pragma once
#include <QDate>
#include <QString>
#include <cstdint>

#include "core/Colonne.h"

class TFileBinario;

struct TVincitoriCategoria {
    int32_t Vincitori = 0;
    double Quota = 0.0;  // paid to each winning play; lire before 2002
};

struct TQuote {
    double Montepremi = 0.0;
    double JackpotCinque = 0.0;  // never stored in the archive file
    double JackpotSei = 0.0;     // never stored
    double Jackpot5p = 0.0;      // never stored
    TVincitoriCategoria VinCat[8];  // categories 2..7; places 0 and 1 unused
};

// Lire in one euro, for the amounts of the draws up to 2001.
inline constexpr double LirePerEuro = 1936.27;

class TEstrazione {
public:
    static constexpr int DimensioneCorta = 12;
    static constexpr int DimensioneEstesa = 92;
    static constexpr int DimensioneVecchia = 80;  // extended, old layout
    // Offset of the first category written: 0 in the archive, 1 in the old layout.
    static constexpr int OffsetArchivio = 0;
    static constexpr int OffsetVecchioFormato = 1;

    uint8_t SuperStar = 0;  // 0: the draw has none
    uint8_t Numero = 1;     // number within the year
    uint8_t NumCompl = 1;   // the Jolly
    T_Colonna Comb{};       // positions 1..6; 7 and 8 stay 0
    QDate Data;
    TQuote Quote;

    // Number 1, today's date, no numbers, Jolly 1.
    TEstrazione();
    // The same without asking the clock: for records about to be read.
    struct SenzaData {};
    explicit TEstrazione(SenzaData) {}

    // An empty place of the historical records: its six numbers are all 0
    // (its date, day 0, reads as a valid 30/12/1899). It is no draw.
    bool Vuota() const { return (Comb[0] | Comb[1] | Comb[2] | Comb[3] | Comb[4] | Comb[5]) == 0; }

    int Anno() const { return Data.year(); }
    bool EuroConcorso() const { return Anno() > 2001; }
    uint8_t NumeroEstratto(int posizione) const;  // posizione 1..6
    void ImpostaNumeri(const uint8_t numeri[6]);

    static int DimensioneRecord(bool estesa, int offsetCategoria = OffsetArchivio);
    // The record as stored, at p (DimensioneRecord bytes).
    void InMemoria(uint8_t* p, bool estesa, int offsetCategoria = OffsetArchivio) const;
    void DaMemoria(const uint8_t* p, bool estesa, int offsetCategoria = OffsetArchivio);

    bool Salva(TFileBinario& f, bool Estesa, int offsetCategoria = OffsetArchivio) const;
    // A short read gives false; the fields not reached keep what they held.
    bool Carica(TFileBinario& f, bool Estesa, int offsetCategoria = OffsetArchivio);

    // Day number of the file: days since 30 December 1899.
    static int32_t DataInSeriale(const QDate& d);
    static QDate SerialeInData(int32_t giorni);
};

// Names of the prize categories 2..7; any other index leaves S as it is.
void NomeCategoria(int indice, QString& S);
// Text of the guarantee of a reduction: by prize category for six-number
// columns, "N-k" for longer ones.
void DescrizioneRidotto(int lunghezza, int puntiRidotti, QString& S);
void DescrizioneOrtogonale(int lunghezza, int garanzia, QString& S);
