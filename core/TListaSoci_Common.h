// The participants of a system: either only how many people share it, or
// their names and details, one TCliente each. The system owns one and saves
// it in the system file. Carica reads into a fresh list and replaces this one
// only when the whole record was read, so a failed load changes nothing;
// input/output errors escape as EErroreIO.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/TCliente.h"

class TFileBinario;

class TListaSoci_Common {
public:
    TListaSoci_Common() = default;
    virtual ~TListaSoci_Common() = default;
    TListaSoci_Common(const TListaSoci_Common&) = delete;
    TListaSoci_Common& operator=(const TListaSoci_Common&) = delete;

    std::vector<std::unique_ptr<TCliente>> Soci;
    int32_t NumeroSoci = 1;     // how many when they are not named
    bool SociNominati = false;

    void Svuota();
    void Copia(const TListaSoci_Common& Altra);
    TCliente& AggiungiSocio();  // a new empty client at the end

    // Record: Int32 n, n clients of 324 bytes, Int32 NumeroSoci, one byte
    // SociNominati. A count that is negative or larger than the bytes left
    // fails before anything is read.
    virtual bool Carica(TFileBinario& F);
    virtual bool Salva(TFileBinario& F) const;

    // The named clients when SociNominati, else NumeroSoci; never below 1,
    // since the prints divide every cost by it.
    int32_t NumeroPartecipanti() const;

protected:
    // Reads NumeroSoci and, when conFlag, SociNominati (else true) into the
    // arguments.
    static bool LeggiCoda(TFileBinario& F, bool conFlag, int32_t& numero, bool& nominati);
};
