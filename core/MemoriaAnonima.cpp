#include "core/MemoriaAnonima.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

constexpr size_t PaginaGrande = size_t(2) << 20;

using TVoce = std::pair<void*, size_t>;

// The mappings kept, their pages present, and the wait that gives them back.
struct TPronte {
    std::mutex m;
    std::condition_variable cv;
    std::vector<TVoce> voci;
    size_t byte = 0;
    std::chrono::steady_clock::time_point ultimoUso;  // the last let go or taken
    // Longer than a player reads a development's columns before the next.
    std::chrono::milliseconds attesa{std::chrono::seconds(60)};
    bool custode = false;  // the thread that waits is started
};
TPronte& Custodite() {
    // Never destroyed: a mapping may be let go during the end of the process.
    static TPronte* p = new TPronte;
    return *p;
}

void Rilascia(std::vector<TVoce>& voci) {
    for (const auto& [inizio, byte] : voci) munmap(inizio, byte);
    voci.clear();
}

// The kept mappings back to the system once none has been let go or taken
// for the idle time; asleep while nothing is kept.
void Custode() {
    TPronte& p = Custodite();
    std::unique_lock<std::mutex> l(p.m);
    for (;;) {
        if (p.voci.empty()) {
            p.cv.wait(l);
            continue;
        }
        const auto scadenza = p.ultimoUso + p.attesa;
        if (std::chrono::steady_clock::now() < scadenza) {
            p.cv.wait_until(l, scadenza);
            continue;
        }
        std::vector<TVoce> voci;
        voci.swap(p.voci);
        p.byte = 0;
        l.unlock();
        Rilascia(voci);
        l.lock();
    }
}

// Under p.m: something was kept or taken now.
void Usate(TPronte& p) {
    p.ultimoUso = std::chrono::steady_clock::now();
    if (!p.custode) {
        try {
            std::thread(Custode).detach();
            p.custode = true;
        } catch (const std::system_error&) {
            // No thread: the kept memory stays, within its bound.
        }
    }
    p.cv.notify_all();
}

}  // namespace

void TMemoriaAnonima::Libera() {
    if (!inizio_) return;
    char* resto = static_cast<char*>(inizio_);
    size_t restoByte = byte_;
    {
        TPronte& p = Custodite();
        const std::lock_guard<std::mutex> l(p.m);
        // What fits of it, from its start: the part of a buffer its users
        // fill first.
        const size_t posto = MassimoPronte - std::min(MassimoPronte, p.byte);
        size_t tenuti = byte_;
        if (tenuti > posto) {
            // Cut at a huge page's edge.
            const uintptr_t inizio = reinterpret_cast<uintptr_t>(inizio_);
            const uintptr_t fine = (inizio + posto) & ~uintptr_t(PaginaGrande - 1);
            tenuti = fine > inizio ? size_t(fine - inizio) : 0;
        }
        if (tenuti > 0) {
            try {
                p.voci.emplace_back(inizio_, tenuti);
                p.byte += tenuti;
                resto += tenuti;
                restoByte -= tenuti;
                Usate(p);
            } catch (...) {
                // No room to keep it: it goes.
            }
        }
    }
    if (restoByte > 0) munmap(resto, restoByte);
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
            Usate(p);
            return m;
        }
    }
    return TMemoriaAnonima(byte, grandi);
}

std::vector<TMemoriaAnonima> TMemoriaAnonima::Pronte(size_t byte, size_t multiplo) {
    // A kept mapping larger than what is left is cut there (at a huge page's
    // edge), the rest kept on its own.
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
    if (!prese.empty()) Usate(p);
    return prese;
}

size_t TMemoriaAnonima::MassimoPredefinito() {
    const long pagine = sysconf(_SC_PHYS_PAGES), pagina = sysconf(_SC_PAGESIZE);
    const size_t macchina = pagine > 0 && pagina > 0 ? size_t(pagine) * size_t(pagina) : 0;
    return std::min(size_t(64) << 20, macchina / 16);
}

size_t TMemoriaAnonima::BytePronti() {
    TPronte& p = Custodite();
    const std::lock_guard<std::mutex> l(p.m);
    return p.byte;
}

void TMemoriaAnonima::RilasciaPronte() {
    std::vector<TVoce> voci;
    {
        TPronte& p = Custodite();
        const std::lock_guard<std::mutex> l(p.m);
        voci.swap(p.voci);
        p.byte = 0;
    }
    Rilascia(voci);
}

std::chrono::milliseconds TMemoriaAnonima::AttesaRilascio() {
    TPronte& p = Custodite();
    const std::lock_guard<std::mutex> l(p.m);
    return p.attesa;
}

void TMemoriaAnonima::ImpostaAttesaRilascio(std::chrono::milliseconds attesa) {
    TPronte& p = Custodite();
    const std::lock_guard<std::mutex> l(p.m);
    p.attesa = attesa;
    p.cv.notify_all();
}
