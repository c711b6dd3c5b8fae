#include "core/TGestorePicchetti.h"

#include "platform/FileBinario.h"

TGestorePicchetti::TGestorePicchetti() : Picchetti(1) {}

const TPicchetto* TGestorePicchetti::Picchetto(int NP) const {
    return NP >= 0 && NP < Conteggio() ? &Picchetti[size_t(NP)] : nullptr;
}

TPicchetto* TGestorePicchetti::Picchetto(int NP) {
    return NP >= 0 && NP < Conteggio() ? &Picchetti[size_t(NP)] : nullptr;
}

bool TGestorePicchetti::PicchettoCompleto(int NP) const {
    const TPicchetto* p = Picchetto(NP);
    return p && p->NumeriPesati() > 5;
}

bool TGestorePicchetti::Salva(TFileBinario& f) const {
    if (!ScriviValore<int32_t>(f, Conteggio())) return false;
    for (const TPicchetto& p : Picchetti)
        if (!p.Salva(f)) return false;
    return true;
}

bool TGestorePicchetti::Carica(TFileBinario& f) {
    int32_t n = 0;
    if (!LeggiValore(f, n)) return false;
    // The count sizes the list: bounded by the bytes that follow it.
    if (n < 0 || n > MassimoPicchetti || qint64(n) * TPicchetto::DimensioneRecord > f.BytesRimasti())
        return false;
    std::vector<TPicchetto> letti(static_cast<size_t>(n));
    for (TPicchetto& p : letti)
        if (!p.Carica(f)) return false;
    Picchetti = std::move(letti);
    return true;
}

void TGestorePicchetti::Copia(const TGestorePicchetti& GP) { Picchetti = GP.Picchetti; }
