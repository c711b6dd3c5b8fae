// Anonymous memory for large buffers: its pages are taken only as they are
// written, and on request backed by huge pages, which a first fill faults in
// far fewer times.
#pragma once
#include <sys/mman.h>

#include <cstddef>
#include <utility>

class TMemoriaAnonima {
public:
    TMemoriaAnonima() = default;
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

private:
    void Libera() {
        if (inizio_) munmap(inizio_, byte_);
        inizio_ = nullptr;
        byte_ = 0;
    }
    void* inizio_ = nullptr;
    size_t byte_ = 0;
};
