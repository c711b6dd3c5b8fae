// The conditioned-system statistics: every draw the filter accepts put through
// the system's column test as if its six numbers were a column, the hits and
// misses summed up as a frequency, an average cycle and delays against it.
// The system owns one; its figures stay until the next scan. A cancelled scan
// leaves the previous figures.
#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"

class TArchivio;
class TProgresso;
class T_Sistema;

struct TInfoStatistica {
    std::unique_ptr<T_FrequenzeRitardi> Frequenze;  // value 1 a hit, 0 a miss (first series)
    double CicloMedio = 0;
    int32_t RitardoMinimo = 0;
    int32_t RitardoMassimo = 0;
    int32_t RitardoAttuale = 0;
    double RitardoMedio = 0;
    int32_t UltimaPresenza = 0;
};

class T_InfoSistema {
public:
    T_InfoSistema();
    TInfoStatistica Info;
    int32_t EstrazioniEsaminate = 0;  // accepted draws of the last scan

    // The scan of the system's conditions over the global archive: the
    // conditions prepared with the system's source set aside (so the fixed
    // numbers are checked) and put back afterwards, the column length 6 for
    // the scan. The progress gets the state texts, the percent of draws seen
    // and the cancel. False when cancelled.
    bool EsaminaArchivio(T_Sistema& sistema, TProgresso* progresso);
    // The scan itself over archivio with the column test given.
    bool EsaminaArchivio(const TArchivio& archivio, const std::function<bool(const T_Colonna&)>& test,
                         TProgresso* progresso);

    int32_t RitardoCorrente() const { return Info.Frequenze->Ritardo(1); }  // draws since the last hit
    double PercentualeStorica() const;  // hits over events, in percent
};

inline constexpr const char* TestoAnalisiInCorso = "Analisi Dell'Archivio in Corso..";
