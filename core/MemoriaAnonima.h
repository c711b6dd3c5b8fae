// Anonymous memory for large buffers: its pages are taken only as they are
// written, and on request backed by huge pages, which a first fill faults in
// far fewer times.
//
// A mapping let go is kept, its pages present, for the next one asked
// (Pronta, Pronte), up to MassimoPronte bytes in all; past that it goes back
// to the system. Faulting fresh pages in is what a first fill costs, and with
// the page cache full the system may have to reclaim and compact memory for
// every huge page: memory kept, or made ready ahead on a thread of its own
// (Prepara), is filled at the speed of memory.
#pragma once
#include <sys/mman.h>

#include <cstddef>
#include <utility>
#include <vector>

class TMemoriaAnonima {
public:
    TMemoriaAnonima() = default;
    // A new mapping (null Dati() when it failed).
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

    // The smallest kept mapping of `byte` or more (its contents whatever was
    // left in it), else a new one.
    static TMemoriaAnonima Pronta(size_t byte, bool grandi);
    // Kept mappings for `byte` (in whole multiples of `multiplo`), the
    // largest first, the last one cut to what is left.
    static std::vector<TMemoriaAnonima> Pronte(size_t byte, size_t multiplo);
    // `byte` more kept, in huge pages, made present now (at most up to
    // MassimoPronte): what a first fill will find ready.
    static void Prepara(size_t byte);
    // The bytes kept now.
    static size_t BytePronti();
    // At most 512 MB, and a sixteenth of the machine's memory.
    static size_t MassimoPredefinito();
    static inline size_t MassimoPronte = MassimoPredefinito();

private:
    TMemoriaAnonima(void* inizio, size_t byte) : inizio_(inizio), byte_(byte) {}
    // Kept, or back to the system.
    void Libera();
    void* inizio_ = nullptr;
    size_t byte_ = 0;
};
