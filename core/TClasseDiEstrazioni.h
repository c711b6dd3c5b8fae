// The draw filter: which draws of the archive the statistics, analyses, checks
// and methods count. All of them, or a range of positions and, within it, only
// the chosen weekdays, weeks of the month and months. Owned by its archive;
// stored in the settings file, section "ImpostazioniDiRicerca".
#pragma once
#include <QDate>
#include <algorithm>
#include <array>

class TArchivio;
class TEstrazione;
class TFileIni;

using TUsaGiorniDellaSettimana = std::array<bool, 8>;  // 1 Sunday .. 7 Saturday; [0] unused
using TUsaSettimaneDelMese = std::array<bool, 6>;      // weeks 1..5; [0] unused
using TUsaMesi = std::array<bool, 13>;                 // 1 January .. 12 December; [0] unused

class TClasseDiEstrazioni {
public:
    bool Tutte = true;
    bool TutteLeSettimane = true;
    bool SoloIntervallo = true;
    TUsaGiorniDellaSettimana UsaGiorniDellaSettimana{};
    TUsaSettimaneDelMese UsaSettimaneDelMese{};
    TUsaMesi UsaMesi{};
    int PosizioneIniziale = 0;   // 0-based
    int PosizioneFinale = -1;    // 0-based; -1 up to the last draw
    TArchivio* Archivio = nullptr;  // borrowed: the archive that owns the filter

    explicit TClasseDiEstrazioni(TArchivio* Arc = nullptr);
    void Reset();
    // Never a draw whose six numbers are all 0 (an empty historical place).
    bool EstrazioneAccettata(const TEstrazione& Est, int PosEstr) const;

    void Salva(TFileIni& Ini) const;
    void Carica(const TFileIni& Ini);

    // Everything but the owning archive.
    bool operator==(const TClasseDiEstrazioni& altra) const;
};

inline constexpr const char* SezioneImpostazioniDiRicerca = "ImpostazioniDiRicerca";

// Week of the month, from Monday to Sunday: 1 plus the Sundays from the 2nd up
// to the day before. Can give 6 for the 30th or 31st of some months.
int SettimanaDelMese(const QDate& Data);
// Weekday as the filter numbers it: 1 Sunday .. 7 Saturday.
inline int GiornoDellaSettimana(const QDate& d) { return d.dayOfWeek() % 7 + 1; }
