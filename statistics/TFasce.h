// The six bands of the band search: each a set of inclusive criteria on a
// number's statistics (appearances, current and maximum delay, IC) over the
// stretch of the archive fed to a TGestore90Numeri, and the numbers found for
// it. The bands file (.Fsc) is 1592 bytes: the version, six band records of
// 262 bytes and four archive indexes. A load reads into temporaries and takes
// them only when the whole file is right (size, every count at most 100);
// a save writes a temporary file and replaces the target in one step.
#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "core/Colonne.h"
#include "core/TCombinazione.h"

class TArchivio;
class TFileBinario;
class TGestore90Numeri;

struct TDatiFascia {
    bool UsaUscite = false;
    int32_t MinUscite = 0, MaxUscite = 20;
    bool UsaRitAtt = false;
    int32_t MinRitAtt = 15, MaxRitAtt = 20;
    bool UsaRitMax = false;
    int32_t MinRitMax = 30, MaxRitMax = 90;
    bool UsaIC = false;
    double MinIC = 1.5, MaxIC = 2.5;
    TCombinazione Numeri;

    bool Attiva() const { return UsaUscite || UsaRitAtt || UsaRitMax || UsaIC; }
    // Every minimum above its maximum takes the maximum's value.
    void CorreggiLimiti();
};

class TFasce {
public:
    static constexpr int NumeroFasce = 6;
    static constexpr int DimensioneRecord = 262;
    static constexpr int DimensioneFile = 4 + 6 * DimensioneRecord + 16;  // 1592

    TFasce();
    std::array<TDatiFascia, 7> DatiFasce;  // [1..6]

    void Ricalcola(const TGestore90Numeri& G90);

    // Indici: "Concorso Iniziale" and "Concorso Finale" of the calculation,
    // then of the analysis (archive indexes).
    QByteArray DatiFile(const std::array<int32_t, 4>& Indici) const;
    bool Salva(const QString& NomeFile, const std::array<int32_t, 4>& Indici) const;
    // False, with the bands and Indici untouched, for a file that is not a bands file.
    bool CaricaDaDati(const QByteArray& dati, std::array<int32_t, 4>& Indici);
    bool Carica(const QString& NomeFile, std::array<int32_t, 4>& Indici);
};

// Feeds G90 (a new table) with the accepted draws as sestine, the filter's
// interval set to Inizio..Fine meanwhile; the filter comes back as it was.
void CalcolaTabellaFasce(TArchivio& Arc, int Inizio, int Fine, TGestore90Numeri& G90);

// The band analysis: for each accepted draw of Inizio..Fine and each chosen
// band, the numbers of the band it holds. Event h for h hits, except that six
// is 7 and five is 6 when the band also holds the draw's Jolly.
struct TRigaAnalisiFasce {
    QString Data;    // "Nº " + draw number + " del " + year
    QString Numeri;  // the six numbers as text
    T_Colonna Comb{};
    int Evento = 0;
    int Fascia = 0;
};
struct TAnalisiFasce {
    std::vector<TRigaAnalisiFasce> Dettagli;
    std::array<std::array<int32_t, 8>, 7> Riepilogo{};  // [band][event]
};
TAnalisiFasce AnalizzaFasce(TArchivio& Arc, const TFasce& Fasce, const std::array<bool, 7>& Scelte, int Inizio,
                            int Fine);

// The draw filter's interval set for a scan and put back on every path.
class TIntervalloFiltroTemporaneo {
public:
    TIntervalloFiltroTemporaneo(TArchivio& Arc, int Inizio, int Fine);
    ~TIntervalloFiltroTemporaneo();
    TIntervalloFiltroTemporaneo(const TIntervalloFiltroTemporaneo&) = delete;
    TIntervalloFiltroTemporaneo& operator=(const TIntervalloFiltroTemporaneo&) = delete;

private:
    TArchivio& arc_;
    int inizio_, fine_;
    bool tutte_;
};

// "Nº 12 del 2020".
QString TestoConcorso(int numero, int anno);
