// Anonymous memory let go and kept for the next mapping: given back as it
// was left, cut to what is asked, and kept no further than the bound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "core/MemoriaAnonima.h"

namespace {

constexpr size_t MB = size_t(1) << 20;

// The kept memory emptied, and the bound set, for one test (kept until the
// test asks: no release after idle meanwhile); put back after.
struct TPronteVuote {
    size_t prima = TMemoriaAnonima::MassimoPronte;
    std::chrono::milliseconds attesa = TMemoriaAnonima::AttesaRilascio();
    explicit TPronteVuote(size_t massimo) {
        Svuota();
        TMemoriaAnonima::MassimoPronte = massimo;
        TMemoriaAnonima::ImpostaAttesaRilascio(std::chrono::hours(1));
    }
    ~TPronteVuote() {
        Svuota();
        TMemoriaAnonima::MassimoPronte = prima;
        TMemoriaAnonima::ImpostaAttesaRilascio(attesa);
    }
    static void Svuota() { TMemoriaAnonima::RilasciaPronte(); }
};

// The last huge page's edge at most `byte` past p.
uintptr_t BordoPaginaGrande(const void* p, size_t byte) {
    constexpr uintptr_t PaginaGrande = uintptr_t(2) << 20;
    return (reinterpret_cast<uintptr_t>(p) + byte) & ~(PaginaGrande - 1);
}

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
        // Past the bound, what is let go is kept up to it, from its start at
        // a huge page's edge; the rest goes back to the system.
        TMemoriaAnonima oltre(8 * MB, false);
        std::memset(oltre.Dati(), 1, oltre.Byte());
        dati = oltre.Dati();
    }
    const size_t tenuti = size_t(BordoPaginaGrande(dati, 7 * MB) - reinterpret_cast<uintptr_t>(dati));
    EXPECT_EQ(TMemoriaAnonima::BytePronti(), 9 * MB + tenuti);
    EXPECT_LE(TMemoriaAnonima::BytePronti(), 16 * MB);
    TMemoriaAnonima::RilasciaPronte();
    EXPECT_EQ(TMemoriaAnonima::BytePronti(), 0u);
}

// What is kept goes back to the system once none is let go or taken for
// the idle time: the program's own outlasts a player's half a minute on a
// development's columns before the next, and ends within a minute.
TEST(MemoriaAnonima, KeptGoesBackAfterIdle) {
    EXPECT_GT(TMemoriaAnonima::AttesaRilascio(), std::chrono::seconds(30));
    EXPECT_LE(TMemoriaAnonima::AttesaRilascio(), std::chrono::seconds(60));
    const TPronteVuote vuote(16 * MB);
    TMemoriaAnonima::ImpostaAttesaRilascio(std::chrono::milliseconds(20));
    {
        TMemoriaAnonima m(4 * MB, true);
        std::memset(m.Dati(), 1, m.Byte());
    }
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    size_t tenuti = 0;
    while ((tenuti = TMemoriaAnonima::BytePronti()) > 0 && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(tenuti, 0u);
}

}  // namespace
