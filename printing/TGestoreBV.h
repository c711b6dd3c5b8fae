// Base-and-variant slips: each plays every sestina of NumBasi numbers among
// its bases and 6 - NumBasi among its variants (variants that are also bases
// do not count). The list is kept in a .Cbv file: no header, one 405-byte
// record a slip (bases and variants in the fixed form, then NumBasi).
// Carica reads the whole file into a new list and takes it only when every
// record is sound, so a refused file leaves the list as it was.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "core/TCombinazione.h"

class TFileBinario;

class TSchedinaBV {
public:
    static constexpr int DimensioneRecord = 405;
    TCombinazione Basi;
    TCombinazione Varianti;
    uint8_t NumBasi = 1;  // 1..5

    void Copia(const TSchedinaBV& s) { *this = s; }
    bool Salva(TFileBinario& f) const;
    // False on a short record, a count or number out of range, or NumBasi outside 1..5.
    bool Carica(TFileBinario& f);
    bool Vuota() const { return Basi.NumElementi == 0 && Varianti.NumElementi == 0; }

    // C(|B|, b) x C(|V not in B|, 6 - b).
    int64_t Combinazioni() const;
    double Costo() const;  // each sestina at the cost of one column
};

class TGestoreBV {
public:
    std::vector<TSchedinaBV> Schedine;

    bool Salva(const QString& nome) const;
    bool Carica(const QString& nome);
    double CostoTotale() const;
};

class TmmPrinter;
// "Tabulato Basi e Varianti": each slip's number, type and numbers, in Courier New 10.
void StampaTabulatoBV(TmmPrinter& st, const TGestoreBV& gestore, const QString& nomeFile);
