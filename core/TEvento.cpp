/*
 * Copies, rates and stores the counters of one event.
 */
#include "core/TEvento.h"

#include "platform/FileBinario.h"

void TEvento::Copia(const TEvento& Ev) {
    Uscite = Ev.Uscite;
    SettimaneDiAssenza = Ev.SettimaneDiAssenza;
    MassimaAssenza = Ev.MassimaAssenza;
    Codice = Ev.Codice;
}

double TEvento::Frequenza(int32_t EstrValide) const { return Uscite == 0 ? 0.0 : double(EstrValide) / Uscite; }

// With 100 draws and 5 appearances the average gap is 20, so a delay of 30 gives 1.5; zero
// appearances give 0 instead of a division by zero.
double TEvento::IC(int32_t EstrValide) const {
    const double f = Frequenza(EstrValide);
    return f > 0 ? SettimaneDiAssenza / f : 0.0;
}

bool TEvento::Salva(TFileBinario& f) const {
    return ScriviValore(f, Uscite) && ScriviValore(f, SettimaneDiAssenza) && ScriviValore(f, MassimaAssenza);
}
