/*
 * Holds the development and reduction options, answers which reduction path they select, and moves
 * them to and from the system file. Salva and Carica must list the fields in the same order, since
 * nothing in the record marks where one ends. Carica also depends on VersioneFileLetto and
 * NumeriPerColonna, so both must be set before it runs.
 */
#include "system/T_Elaborazione.h"

#include "core/CartelleDati.h"
#include "core/Colonne.h"
#include "core/Globali.h"
#include "platform/FileBinario.h"

T_Elaborazione::T_Elaborazione() : FileDestinatario(FileDestinatarioPredefinito()) {}

QString T_Elaborazione::FileDestinatarioPredefinito() {
    return CartellaCombinazioni() + QStringLiteral("/DestinazioneDiDefault.Cmb");
}

bool T_Elaborazione::UsaAutoRidOrtoOttimizzata() const {
    // Mode 0 of the automatic reduction does not count, nor does a minimum distance; UsaOrtogonale
    // alone is enough, whatever its mode.
    return (UsaAutoRiduzione && !UsaDistanzaMinima && TipoOttimizzazione[0] != 0) || UsaOrtogonale;
}

bool T_Elaborazione::UsaRiduzioneEsterna() const {
    return UsaAutoRiduzione && TipoOttimizzazione[0] != 0 && UsaColonneEsterne;
}

bool T_Elaborazione::Salva(TFileBinario& f) const {
    bool ok = ScriviBooleano(f, UsaCondizionamenti) && ScriviBooleano(f, UsaAutoRiduzione) &&
              ScriviBooleano(f, UsaDistanzaMinima) && ScriviBooleano(f, SviluppaInMemoria) &&
              ScriviValore(f, TipoOttimizzazione[0]) && ScriviValore(f, TipoOttimizzazione[1]) &&
              ScriviValore(f, PuntiDaRidurre) && ScriviValore(f, DistanzaMinima) && ScriviValore(f, VinciteMultiple) &&
              ScriviStringaCortaFissa(f, FileDestinatario, CapacitaNomeFile) && ScriviBooleano(f, UsaOrtogonale) &&
              ScriviValore(f, GaranziaOrtogonale) && ScriviBooleano(f, UsaRicalcolo) && ScriviBooleano(f, CalcoloReale);
    // Once a write has failed, ok stays false and the remaining values are skipped.
    for (int32_t v : Avanzate) ok = ok && ScriviValore(f, v);
    return ok && ScriviBooleano(f, UsaColonneEsterne);
}

bool T_Elaborazione::Carica(TFileBinario& f) {
    const bool prima600 = VersioneFileLetto < 600;
    // Fields are read into a copy, so a failure halfway leaves this object as it was.
    T_Elaborazione e = *this;
    bool ok = LeggiBooleano(f, e.UsaCondizionamenti) && LeggiBooleano(f, e.UsaAutoRiduzione) &&
              LeggiBooleano(f, e.UsaDistanzaMinima) && LeggiBooleano(f, e.SviluppaInMemoria) &&
              LeggiValore(f, e.TipoOttimizzazione[0]);
    // One mode only before 600: the orthogonal one keeps its value.
    if (!prima600) ok = ok && LeggiValore(f, e.TipoOttimizzazione[1]);
    ok = ok && LeggiValore(f, e.PuntiDaRidurre) && LeggiValore(f, e.DistanzaMinima) &&
         LeggiValore(f, e.VinciteMultiple) && LeggiStringaCortaFissa(f, e.FileDestinatario, CapacitaNomeFile) &&
         LeggiBooleano(f, e.UsaOrtogonale) && LeggiValore(f, e.GaranziaOrtogonale) &&
         LeggiBooleano(f, e.UsaRicalcolo) && LeggiBooleano(f, e.CalcoloReale);
    std::array<int32_t, 4> avanzate{};
    for (int32_t& v : avanzate) ok = ok && LeggiValore(f, v);
    if (!prima600) ok = ok && LeggiBooleano(f, e.UsaColonneEsterne);
    if (!ok) return false;
    // With columns of 14, a stored 2 becomes 12.
    if (prima600) {
        // The guarantee was stored as the column length less K, and the
        // orthogonal pair came first.
        e.PuntiDaRidurre = uint8_t(NumeriPerColonna - e.PuntiDaRidurre);
        // Stored 10, 20, 30, 40 becomes 30, 40, 10, 20.
        e.Avanzate = {avanzate[2], avanzate[3], avanzate[0], avanzate[1]};
        // Without this, the copy would keep the flag held before loading.
        e.UsaColonneEsterne = false;
    } else {
        e.Avanzate = avanzate;
    }
    *this = e;
    return true;
}
