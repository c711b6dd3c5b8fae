/*
 * Keeps, copies and stores the participants of a system. Loading builds a separate list and swaps
 * it in at the end; LeggiCoda reads the closing fields for this class and for the older layouts of
 * the derived one.
 */
#include "core/TListaSoci_Common.h"

#include "platform/FileBinario.h"

void TListaSoci_Common::Svuota() {
    Soci.clear();
    NumeroSoci = 1;
    SociNominati = false;
}

void TListaSoci_Common::Copia(const TListaSoci_Common& Altra) {
    // Without this test Svuota would empty the source before it is copied.
    if (&Altra == this) return;
    Svuota();
    NumeroSoci = Altra.NumeroSoci;
    SociNominati = Altra.SociNominati;
    for (const auto& c : Altra.Soci) AggiungiSocio().Copia(*c);
}

TCliente& TListaSoci_Common::AggiungiSocio() {
    Soci.push_back(std::make_unique<TCliente>());
    return *Soci.back();
}

// The arguments are not the members, so a caller can still give up without having changed its
// list.
bool TListaSoci_Common::LeggiCoda(TFileBinario& F, bool conFlag, int32_t& numero, bool& nominati) {
    if (!LeggiValore(F, numero)) return false;
    if (!conFlag) {
        nominati = true;
        return true;
    }
    return LeggiBooleano(F, nominati);
}

bool TListaSoci_Common::Carica(TFileBinario& F) {
    int32_t n = 0;
    if (!LeggiValore(F, n)) return false;
    // The product is taken in 64 bits: at 324 bytes each, 6,628,036 clients would already overflow
    // an Int32.
    if (n < 0 || int64_t(n) * TCliente::DimensioneRecord > F.BytesRimasti()) return false;
    std::vector<std::unique_ptr<TCliente>> letti;
    letti.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        auto c = std::make_unique<TCliente>();
        if (!c->Carica(F)) return false;
        letti.push_back(std::move(c));
    }
    int32_t numero = 1;
    bool nominati = false;
    if (!LeggiCoda(F, true, numero, nominati)) return false;
    // From here on no read can fail, so the three fields change together.
    Soci = std::move(letti);
    NumeroSoci = numero;
    SociNominati = nominati;
    return true;
}

bool TListaSoci_Common::Salva(TFileBinario& F) const {
    if (!ScriviValore<int32_t>(F, int32_t(Soci.size()))) return false;
    for (const auto& c : Soci)
        if (!c->Salva(F)) return false;
    return ScriviValore<int32_t>(F, NumeroSoci) && ScriviBooleano(F, SociNominati);
}

int32_t TListaSoci_Common::NumeroPartecipanti() const {
    // Named but with an empty list still gives 1.
    const int64_t n = SociNominati ? int64_t(Soci.size()) : int64_t(NumeroSoci);
    return n < 1 ? 1 : n > INT32_MAX ? INT32_MAX : int32_t(n);
}
