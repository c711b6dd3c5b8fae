/*
 * Swaps an archive source for a temporary column file and back, and stores the source in the
 * system file. CheckUsoArchivio and CleanupUsoArchivio work as a pair through TempProvenienza and
 * TempFileSorgente, so the cleanup has to follow on the same object.
 */
#include "system/T_Sorgente.h"

#include <QFile>

#include "core/CartelleDati.h"
#include "core/Globali.h"
#include "core/TArchivio.h"
#include "platform/FileBinario.h"

T_Sorgente::T_Sorgente() : FileSorgente(FileSorgentePredefinito()) {}

QString T_Sorgente::FileSorgentePredefinito() { return CartellaCombinazioni() + QStringLiteral("/Sorgente.Cmb"); }

QString T_Sorgente::FileArchivioTemporaneo() {
    return CartellaCombinazioni() + QStringLiteral("/archivio.tmp.cmb");
}

void T_Sorgente::Copia(const T_Sorgente& altra) {
    Provenienza = altra.Provenienza;
    FileSorgente = altra.FileSorgente;
}

// The fields are already swapped when the export fails, so CleanupUsoArchivio has to run after a
// false result too.
bool T_Sorgente::CheckUsoArchivio() {
    if (Provenienza != spArchivio) {
        TempProvenienza = 0;
        return true;
    }
    TempProvenienza = spArchivio;
    TempFileSorgente = FileSorgente;
    Provenienza = spFileColonne;
    FileSorgente = FileArchivioTemporaneo();
    return ArchivioEstrazioni && ArchivioEstrazioni->Esporta(FileSorgente);
}

void T_Sorgente::CleanupUsoArchivio() {
    if (TempProvenienza != spArchivio) return;
    Provenienza = spArchivio;
    // FileSorgente still names the temporary file here; restoring it first would delete the user's
    // own column file.
    QFile::remove(FileSorgente);
    FileSorgente = TempFileSorgente;
    TempProvenienza = 0;
}

bool T_Sorgente::Salva(TFileBinario& f) const {
    return ScriviValore(f, Provenienza) && ScriviStringaCortaFissa(f, FileSorgente, CapacitaNomeFile);
}

bool T_Sorgente::Carica(TFileBinario& f) {
    uint8_t provenienza = 0;
    QString file;
    if (!LeggiValore(f, provenienza) || !LeggiStringaCortaFissa(f, file, CapacitaNomeFile)) return false;
    Provenienza = provenienza;
    FileSorgente = file;
    return true;
}
