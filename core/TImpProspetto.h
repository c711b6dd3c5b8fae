// How the printed prospect (a system's summary sheet) looks. Owned by the
// settings; stored in their section "Prospetto". That section has one set of
// font keys, which holds the comment font as it always did; the conditions
// font goes beside it in "ProspettoCondizioni", so the two stay apart. A file
// without that section gives both fonts the "Prospetto" keys.
#pragma once
#include <QString>
#include <cstdint>

#include "core/TFont.h"

class TFileIni;

class TImpProspetto {
public:
    TFont FontCondizioni{"Courier New", 8};
    TFont FontCommento{"Courier New", 8};
    int32_t ColoreBordiCondizioni = 65280;    // green
    int32_t ColoreBordiCommento = 255;        // red
    int32_t ColoreBordiIntestazione = 65280;  // green
    // The maker's addresses printed in the cedola's credit box.
    QString IndirizzoWeb = QStringLiteral("www.example.org");
    QString IndirizzoEMail = QStringLiteral("info@example.org");

    void Copia(const TImpProspetto& ImpPro) { *this = ImpPro; }
    void Salva(TFileIni& Ini) const;
    void Carica(const TFileIni& Ini);
};

inline constexpr const char* SezioneProspetto = "Prospetto";
inline constexpr const char* SezioneProspettoCondizioni = "ProspettoCondizioni";
