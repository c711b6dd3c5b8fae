// Anonymous memory for large buffers: its pages are taken only as they are
// written, and on request backed by huge pages, which a first fill faults in
// far fewer times.
//
// A mapping let go is kept, its pages present, for the next one asked
// (Pronta, Pronte): its first MassimoPronte bytes in all (at a huge page's
// edge), the rest back to the system. Once nothing has been let go or taken
// for AttesaRilascio, what is kept goes back to the system too (a thread of
// its own waits for that): memory is kept across one development and the
// next, and an idle program gives it back within a minute.
#pragma once
#include <sys/mman.h>

#include <chrono>
#include <cstddef>
#include <utility>
#include <vector>

class TMemoriaAnonima {
public:
    TMemoriaAnonima() = default;
    // A new mapping, zero-filled (null Dati() when it failed).
    TMemoriaAnonima(size_t byte, bool grandi) {
        void* m = mmap(nullptr, byte, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (m == MAP_FAILED) return;
        if (grandi) madvise(m, byte, MADV_HUGEPAGE);
        inizio_ = m;
        byte_ = byte;
    }
    ~TMemoriaAnonima() { Libera(); }
    TMemoriaAnonima(TMemoriaAnonima&& o) noexcept
        : inizio_(std::exchange(o.inizio_, nullptr)), byte_(std::exchange(o.byte_, 0)) {}
    TMemoriaAnonima& operator=(TMemoriaAnonima&& o) noexcept {
        if (this != &o) {
            Libera();
            inizio_ = std::exchange(o.inizio_, nullptr);
            byte_ = std::exchange(o.byte_, 0);
        }
        return *this;
    }
    TMemoriaAnonima(const TMemoriaAnonima&) = delete;
    TMemoriaAnonima& operator=(const TMemoriaAnonima&) = delete;

    // Null when the mapping failed.
    void* Dati() const { return inizio_; }
    size_t Byte() const { return byte_; }

    // The smallest kept mapping of `byte` or more, else a new one. A kept
    // one holds whatever was left in it, not zeros: the caller writes what
    // it reads.
    static TMemoriaAnonima Pronta(size_t byte, bool grandi);
    // Kept mappings for `byte` (in whole multiples of `multiplo`), the
    // largest first, the last one cut to what is left; their contents as
    // Pronta's.
    static std::vector<TMemoriaAnonima> Pronte(size_t byte, size_t multiplo);
    // The bytes kept now.
    static size_t BytePronti();
    // Everything kept back to the system now (what the wait for
    // AttesaRilascio ends with).
    static void RilasciaPronte();
    // The idle time after which the kept memory goes back to the system.
    static std::chrono::milliseconds AttesaRilascio();
    static void ImpostaAttesaRilascio(std::chrono::milliseconds attesa);
    // At most 64 MB, and a sixteenth of the machine's memory.
    static size_t MassimoPredefinito();
    static inline size_t MassimoPronte = MassimoPredefinito();

private:
    TMemoriaAnonima(void* inizio, size_t byte) : inizio_(inizio), byte_(byte) {}
    // Kept, or back to the system.
    void Libera();
    void* inizio_ = nullptr;
    size_t byte_ = 0;
};
