/*
 * Turns two figures of /proc/meminfo into a load percentage.
 */
#include "system/TAmbienteRiduzione.h"

#include <cstdio>
#include <cstring>

int TAmbienteRiduzione::CaricoMemoria() { return CaricoMemoriaSistema(); }

int CaricoMemoriaSistema() {
    std::FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return 0;
    long long totale = -1, disponibile = -1;
    char riga[256];
    // Reading stops once both values are known.
    while (std::fgets(riga, sizeof riga, f) && (totale < 0 || disponibile < 0)) {
        long long v = 0;
        if (std::sscanf(riga, "MemTotal: %lld", &v) == 1) totale = v;
        else if (std::sscanf(riga, "MemAvailable: %lld", &v) == 1) disponibile = v;
    }
    std::fclose(f);
    // Missing figures count as no load; 16000 in total with 4000 available gives 75.
    if (totale <= 0 || disponibile < 0) return 0;
    return int(100 * (totale - disponibile) / totale);
}
