#include "core/TGestoreEventi.h"

#include <algorithm>

#include "platform/FileBinario.h"

TGestoreEventi::TGestoreEventi(int16_t EventiTotali)
    : eventi_(size_t(std::max<int16_t>(EventiTotali, 0))), allineato_(eventi_.size(), 0) {
    for (size_t i = 0; i < eventi_.size(); ++i) eventi_[i].Codice = int32_t(i);
}

void TGestoreEventi::Allinea() const {
    if (!daAllineare_) return;
    for (size_t i = 0; i < eventi_.size(); ++i) {
        eventi_[i].SettimaneDiAssenza += numeroDiEventi_ - allineato_[i];
        allineato_[i] = numeroDiEventi_;
    }
    daAllineare_ = false;
}

void TGestoreEventi::ImpostaNumeroDiEventi(int32_t n) {
    Allinea();
    numeroDiEventi_ = n;
    std::fill(allineato_.begin(), allineato_.end(), n);
}

const std::vector<TEvento>& TGestoreEventi::Eventi() const {
    Allinea();
    return eventi_;
}

TEvento& TGestoreEventi::EventoModificabile(int indice) {
    Allinea();
    return eventi_[size_t(indice)];
}

void TGestoreEventi::AggiornaEvento(const int16_t* VetEventi, int Num) {
    const int n = Count();
    for (int k = 0; k < Num; ++k) {
        const int c = VetEventi[k];
        if (c < 0 || c >= n) continue;
        TEvento& e = eventi_[size_t(c)];
        const int32_t assenza = e.SettimaneDiAssenza + (numeroDiEventi_ - allineato_[size_t(c)]);
        if (assenza > e.MassimaAssenza) e.MassimaAssenza = assenza;
        e.SettimaneDiAssenza = 0;
        ++e.Uscite;
        // Up to date as of the end of this draw, when its delay is still 0.
        allineato_[size_t(c)] = numeroDiEventi_ + 1;
    }
    ++numeroDiEventi_;
    daAllineare_ = true;
}

void TGestoreEventi::Copia(const TGestoreEventi& GE) {
    const std::vector<TEvento>& sorgente = GE.Eventi();
    Allinea();
    numeroDiEventi_ = GE.numeroDiEventi_;
    TipoOrdinamento = GE.TipoOrdinamento;
    Crescente = GE.Crescente;
    const size_t n = std::min(eventi_.size(), sorgente.size());
    for (size_t i = 0; i < n; ++i) eventi_[i].Copia(sorgente[i]);
    std::fill(allineato_.begin(), allineato_.end(), numeroDiEventi_);
}

void TGestoreEventi::Sort() {
    Allinea();
    const int32_t valide = numeroDiEventi_;
    auto chiave = [this, valide](const TEvento& e) -> double {
        switch (TipoOrdinamento) {
        case OrdUscite: return e.Uscite;
        case OrdAssenza: return e.SettimaneDiAssenza;
        case OrdMassimaAssenza: return e.MassimaAssenza;
        case OrdIC: return e.IC(valide);
        default: return e.Codice;
        }
    };
    // Stable, so equal keys keep code order (the list is in code order or a
    // copy of one).
    if (Crescente)
        std::stable_sort(eventi_.begin(), eventi_.end(),
                         [&](const TEvento& a, const TEvento& b) { return chiave(a) < chiave(b); });
    else
        std::stable_sort(eventi_.begin(), eventi_.end(),
                         [&](const TEvento& a, const TEvento& b) { return chiave(a) > chiave(b); });
}

bool TGestoreEventi::Salva(TFileBinario& f) const {
    if (!ScriviValore(f, numeroDiEventi_)) return false;
    for (const TEvento& e : Eventi())
        if (!e.Salva(f)) return false;
    return true;
}
