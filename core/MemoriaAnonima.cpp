#include "core/MemoriaAnonima.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace {

// The mappings kept, their pages present.
struct TPronte {
    std::mutex m;
    std::vector<std::pair<void*, size_t>> voci;
    size_t byte = 0;
};
TPronte& Custodite() {
    // Never destroyed: a mapping may be let go during the end of the process.
    static TPronte* p = new TPronte;
    return *p;
}

// Every page of [inizio, inizio + byte) made present.
void Tocca(void* inizio, size_t byte) {
    const size_t pagina = size_t(sysconf(_SC_PAGESIZE));
    auto* c = static_cast<volatile char*>(inizio);
    for (size_t i = 0; i < byte; i += pagina) c[i] = 0;
}

}  // namespace

void TMemoriaAnonima::Libera() {
    if (!inizio_) return;
    {
        TPronte& p = Custodite();
        const std::lock_guard<std::mutex> l(p.m);
        if (p.byte + byte_ <= MassimoPronte) {
            try {
                p.voci.emplace_back(inizio_, byte_);
                p.byte += byte_;
                inizio_ = nullptr;
                byte_ = 0;
                return;
            } catch (...) {
                // No room to keep it: it goes.
            }
        }
    }
    munmap(inizio_, byte_);
    inizio_ = nullptr;
    byte_ = 0;
}

TMemoriaAnonima TMemoriaAnonima::Pronta(size_t byte, bool grandi) {
    {
        TPronte& p = Custodite();
        const std::lock_guard<std::mutex> l(p.m);
        auto migliore = p.voci.end();
        for (auto i = p.voci.begin(); i != p.voci.end(); ++i)
            if (i->second >= byte && (migliore == p.voci.end() || i->second < migliore->second)) migliore = i;
        if (migliore != p.voci.end()) {
            TMemoriaAnonima m(migliore->first, migliore->second);
            p.byte -= migliore->second;
            p.voci.erase(migliore);
            return m;
        }
    }
    return TMemoriaAnonima(byte, grandi);
}

std::vector<TMemoriaAnonima> TMemoriaAnonima::Pronte(size_t byte, size_t multiplo) {
    // A kept mapping larger than what is left is cut there (at a huge page's
    // edge), the rest kept on its own.
    constexpr size_t PaginaGrande = size_t(2) << 20;
    std::vector<TMemoriaAnonima> prese;
    TPronte& p = Custodite();
    const std::lock_guard<std::mutex> l(p.m);
    std::sort(p.voci.begin(), p.voci.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    size_t resto = byte / multiplo * multiplo;
    // Each kept mapping gives at most one.
    try {
        prese.reserve(p.voci.size());
    } catch (...) {
        return prese;
    }
    for (auto i = p.voci.begin(); i != p.voci.end() && resto > 0;) {
        size_t presi = i->second;
        if (presi / multiplo * multiplo > resto) {
            const size_t taglio = (resto + PaginaGrande - 1) / PaginaGrande * PaginaGrande;
            if (taglio % multiplo == 0 && taglio < presi) presi = taglio;
        }
        const size_t utili = presi / multiplo * multiplo;
        if (utili == 0) {
            ++i;
            continue;
        }
        prese.push_back(TMemoriaAnonima(i->first, presi));
        p.byte -= presi;
        resto -= std::min(resto, utili);
        if (presi < i->second) {
            i->first = static_cast<char*>(i->first) + presi;
            i->second -= presi;
            ++i;
        } else {
            i = p.voci.erase(i);
        }
    }
    return prese;
}

void TMemoriaAnonima::Prepara(size_t byte) {
    {
        TPronte& p = Custodite();
        const std::lock_guard<std::mutex> l(p.m);
        byte = std::min(byte, MassimoPronte - std::min(MassimoPronte, p.byte));
    }
    if (byte == 0) return;
    TMemoriaAnonima m(byte, true);
    if (!m.Dati()) return;
    Tocca(m.Dati(), m.Byte());
}

size_t TMemoriaAnonima::MassimoPredefinito() {
    const long pagine = sysconf(_SC_PHYS_PAGES), pagina = sysconf(_SC_PAGESIZE);
    const size_t macchina = pagine > 0 && pagina > 0 ? size_t(pagine) * size_t(pagina) : 0;
    return std::min(size_t(512) << 20, macchina / 16);
}

size_t TMemoriaAnonima::BytePronti() {
    TPronte& p = Custodite();
    const std::lock_guard<std::mutex> l(p.m);
    return p.byte;
}
