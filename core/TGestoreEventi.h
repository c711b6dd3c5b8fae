// A list of events advanced draw by draw: each counted draw names the events
// that came out; every other event ages by one. Events stand in code order
// (only copies of a list are sorted).
// Ageing is by the index of the last update, not by touching every event at
// every draw: an event's delay is brought up to date when it comes out and
// whenever the list is read, so a draw costs only its own events.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/TEvento.h"

class TFileBinario;

class TGestoreEventi {
public:
    explicit TGestoreEventi(int16_t EventiTotali);

    // Sort keys.
    enum { OrdCodice = 0, OrdUscite = 1, OrdAssenza = 2, OrdMassimaAssenza = 3, OrdIC = 4 };
    int32_t TipoOrdinamento = OrdCodice;
    bool Crescente = false;

    int32_t NumeroDiEventi() const { return numeroDiEventi_; }  // draws counted
    void ImpostaNumeroDiEventi(int32_t n);  // the counters stay as they are

    int Count() const { return int(eventi_.size()); }
    const std::vector<TEvento>& Eventi() const;
    const TEvento& Evento(int indice) const { return Eventi()[size_t(indice)]; }
    // For callers that change events (the list is brought up to date first).
    TEvento& EventoModificabile(int indice);

    // Counts one draw in which the Num events of the codes in VetEventi came out.
    void AggiornaEvento(const int16_t* VetEventi, int Num);
    // Both lists are taken to be of the same length: the shorter is copied.
    void Copia(const TGestoreEventi& GE);
    void Sort();
    bool Salva(TFileBinario& f) const;

private:
    void Allinea() const;
    mutable std::vector<TEvento> eventi_;
    mutable std::vector<int32_t> allineato_;  // NumeroDiEventi at each event's last update
    mutable bool daAllineare_ = false;
    int32_t numeroDiEventi_ = 0;
};
