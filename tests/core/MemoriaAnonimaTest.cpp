// Anonymous memory let go and kept for the next mapping: given back as it
// was left, cut to what is asked, and kept no further than the bound.
#include <gtest/gtest.h>

#include <cstring>

#include "core/MemoriaAnonima.h"

namespace {

constexpr size_t MB = size_t(1) << 20;

// The kept memory emptied, and the bound set, for one test; put back after.
struct TPronteVuote {
    size_t prima = TMemoriaAnonima::MassimoPronte;
    explicit TPronteVuote(size_t massimo) {
        Svuota();
        TMemoriaAnonima::MassimoPronte = massimo;
    }
    ~TPronteVuote() {
        Svuota();
        TMemoriaAnonima::MassimoPronte = prima;
    }
    static void Svuota() {
        const size_t m = TMemoriaAnonima::MassimoPronte;
        TMemoriaAnonima::MassimoPronte = 0;
        TMemoriaAnonima::Pronte(size_t(1) << 40, 1);  // taken and let go: back to the system
        TMemoriaAnonima::MassimoPronte = m;
    }
};

TEST(MemoriaAnonima, LetGoIsKeptAndCutForTheNextWithinTheBound) {
    const TPronteVuote vuote(16 * MB);
    void* dati = nullptr;
    {
        TMemoriaAnonima m(8 * MB, true);
        ASSERT_NE(m.Dati(), nullptr);
        dati = m.Dati();
        std::memset(m.Dati(), 0x5A, m.Byte());
    }
    EXPECT_EQ(TMemoriaAnonima::BytePronti(), 8 * MB);
    {
        // 3 MB in blocks of 64 KB: the kept mapping cut at the next huge page's edge.
        std::vector<TMemoriaAnonima> prese = TMemoriaAnonima::Pronte(3 * MB, 64 * 1024);
        ASSERT_EQ(prese.size(), 1u);
        EXPECT_EQ(prese[0].Dati(), dati);
        EXPECT_EQ(prese[0].Byte(), 4 * MB);
        EXPECT_EQ(static_cast<const unsigned char*>(prese[0].Dati())[4 * MB - 1], 0x5A);
        EXPECT_EQ(TMemoriaAnonima::BytePronti(), 4 * MB);
        // The rest: the smallest kept one that holds what is asked.
        TMemoriaAnonima resto = TMemoriaAnonima::Pronta(2 * MB, true);
        EXPECT_EQ(resto.Dati(), static_cast<char*>(dati) + 4 * MB);
        EXPECT_EQ(resto.Byte(), 4 * MB);
        EXPECT_EQ(TMemoriaAnonima::BytePronti(), 0u);
        // None kept: a new mapping.
        TMemoriaAnonima nuova = TMemoriaAnonima::Pronta(MB, false);
        ASSERT_NE(nuova.Dati(), nullptr);
        EXPECT_EQ(nuova.Byte(), MB);
    }
    EXPECT_EQ(TMemoriaAnonima::BytePronti(), 9 * MB);
    {
        // Past the bound, what is let go goes back to the system.
        TMemoriaAnonima oltre(8 * MB, false);
        std::memset(oltre.Dati(), 1, oltre.Byte());
    }
    EXPECT_EQ(TMemoriaAnonima::BytePronti(), 9 * MB);
    // Made ready ahead, up to the bound.
    TMemoriaAnonima::Prepara(64 * MB);
    EXPECT_EQ(TMemoriaAnonima::BytePronti(), 16 * MB);
}

}  // namespace
