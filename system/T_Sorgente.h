// Where a system's columns come from: a column file, the forecast or the
// draws archive. While the archive is used it is exported to a temporary
// column file (CheckUsoArchivio) and put back afterwards (CleanupUsoArchivio).
// Record in the system file: Provenienza (1 byte) and FileSorgente (a short
// string of capacity 255), 257 bytes. Carica changes nothing unless the whole
// record was read.
#pragma once
#include <QString>
#include <cstdint>

class TFileBinario;

class T_Sorgente {
public:
    enum : uint8_t { spFileColonne = 0, spPronostico = 1, spArchivio = 2 };
    static constexpr int CapacitaNomeFile = 255;
    static constexpr int DimensioneRecord = 1 + 1 + CapacitaNomeFile;  // 257

    T_Sorgente();

    uint8_t TempProvenienza = 1;
    uint8_t Provenienza = spPronostico;
    QString TempFileSorgente;
    QString FileSorgente;

    void Copia(const T_Sorgente& altra);
    // Before a development or a statistics page: the archive as a column file.
    // False when the archive could not be exported.
    bool CheckUsoArchivio();
    void CleanupUsoArchivio();

    bool Salva(TFileBinario& f) const;
    bool Carica(TFileBinario& f);

    static QString FileSorgentePredefinito();  // CartellaCombinazioni + "/Sorgente.Cmb"
    static QString FileArchivioTemporaneo();   // CartellaCombinazioni + "/archivio.tmp.cmb"
};
