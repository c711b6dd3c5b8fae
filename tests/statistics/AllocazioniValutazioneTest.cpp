// The evaluation allocates nothing per column: the operator new calls of a run
// over 100,947 columns are those of a run over 28.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "conditions/T_GestoreCondizionamenti.h"
#include "conditions/T_Quadro.h"
#include "conditions/T_Ripetizioni.h"
#include "core/Globali.h"
#include "core/PrimoAvvio.h"
#include "statistics/TGestoreGrDati.h"
#include "system/SupportoSistema.h"
#include "system/SupportoSviluppo.h"

namespace {
std::atomic<bool> contando{false};
std::atomic<int64_t> allocazioni{0};
}  // namespace

// Every form that frees with free() allocates with malloc(): the library's
// nothrow and array allocations too (std::stable_sort takes a nothrow buffer).
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (contando.load(std::memory_order_relaxed)) allocazioni.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n) {
    if (void* p = operator new(n, std::nothrow)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST(ValutazioneCondizione, NoAllocationPerColumn) {
    TAmbienteAvvio amb;
    // The count takes in every thread: the first start's matrix install ends first.
    AttendiMatriciIniziali();
    T_Sistema& s = amb.Sistema();
    s.Sorgente.Provenienza = T_Sorgente::spPronostico;
    auto conta = [&](T_Cond_Common& c, int numeri) {
        s.Pronostico = Da1A(numeri);
        TGestoreGrDati d;
        allocazioni = 0;
        contando = true;
        d.EsaminaColonneSistema(c, "A");
        contando = false;
        return allocazioni.load();
    };
    for (uint8_t tipo : {2, 3, 42, 47, 18}) {
        SCOPED_TRACE(int(tipo));
        std::unique_ptr<T_Cond_Common> c = GestoreCondizionamenti->CreaCondizione(tipo);
        ASSERT_TRUE(c);
        if (auto* r = dynamic_cast<T_Ripetizioni*>(c.get())) r->Concorsi = {1, 2, 3};
        if (auto* q = dynamic_cast<T_Quadro*>(c.get()))
            for (uint8_t t : {2, 3, 4}) q->Lista->Aggiungi(GestoreCondizionamenti->CreaCondizione(t));
        conta(*c, 23);  // the statistics reach their sizes once
        const int64_t poche = conta(*c, 8);
        const int64_t molte = conta(*c, 23);  // 100,947 columns
        EXPECT_EQ(molte, poche);
    }
}

#include "conditions/ColonnaCorrente.h"
#include "conditions/T_Somme.h"
#include "system/SviluppoIntegrale.h"

// The sums' accumulation reads what Prepara tabulated: the same counts as
// computing each column's sum from the set and the places.
TEST(ValutazioneCondizione, SumsCountAsTheirValues) {
    TAmbienteAvvio amb;
    T_Sistema& s = amb.Sistema();
    s.Sorgente.Provenienza = T_Sorgente::spPronostico;
    s.Pronostico = Da1A(12);
    std::unique_ptr<T_Cond_Common> c = GestoreCondizionamenti->CreaCondizione(T_Somme::Codice);
    auto& somme = dynamic_cast<T_Somme&>(*c);
    somme.UsaFigura = true;
    somme.Numeri.Azzera();
    somme.Numeri.AggiungiNumeri({2, 3, 5, 8, 9, 11, 12});
    somme.Posizioni = {true, false, true, true, false, true, false, false};
    TGestoreGrDati d;
    d.EsaminaColonneSistema(somme, "A");
    ASSERT_TRUE(d.Completato);
    std::vector<int64_t> attese(20, 0);
    bool annullato = false;
    SviluppaIntegrale(
        s.Pronostico, 6,
        [&](const T_Colonna& col, int) {
            int32_t v = 0;
            somme.CalcolaValori(col, v);
            ++attese[size_t(v)];
        },
        annullato, 0);
    for (int v = 0; v < 10; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(somme.StatSomma->Frequenza(v), attese[size_t(v)]);
    }
}

#include <random>

#include "conditions/T_Personalizzata.h"
#include "core/TArchivio.h"
#include "statistics/TValoriArchivio.h"

// The archive viewer's refresh allocates per run, not per row: 2,000 draws
// cost what 200 do, the scripted condition included.
TEST(ValutazioneCondizione, ArchiveViewerAllocatesNothingPerRow) {
    TAmbienteAvvio amb;
    AttendiMatriciIniziali();  // as above: the install's thread allocates too
    auto p = std::make_unique<T_Personalizzata>(GestoreCondizionamenti);
    p->ScriptBasic = {"Function Calcola", "  Dim i, s", "  s = 0", "  For i = 1 To lunghezzacomb",
                      "    If combinazione(i) Mod 2 = 0 Then", "      s = s + combinazione(i)", "    End If", "  Next",
                      "  return s Mod 1000", "End Function"};
    GestoreCondizionamenti->ImpostaCondizione(T_Personalizzata::Codice, std::move(p));
    TArchivio archivio;
    TArchivio* precedente = ArchivioEstrazioni;
    ArchivioEstrazioni = &archivio;
    auto conta = [&](int estrazioni) {
        std::mt19937 gen(3);
        archivio.Estrazioni.clear();
        for (int i = 0; i < estrazioni; ++i) {
            TEstrazione e(TEstrazione::SenzaData{});
            e.Data = QDate(2000, 1, 1).addDays(3 * i);
            uint8_t n[6];
            for (int k = 0; k < 6; ++k) n[k] = uint8_t(1 + (gen() % 15) + 15 * k);
            e.ImpostaNumeri(n);
            archivio.Estrazioni.push_back(e);
        }
        TValoriArchivio v(GestoreCondizionamenti);
        EXPECT_TRUE(v.UsaPersonalizzata);
        v.Aggiorna(false);  // the arrays reach their sizes
        allocazioni = 0;
        contando = true;
        v.Aggiorna(false);
        contando = false;
        EXPECT_EQ(v.Righe(), estrazioni);
        return allocazioni.load();
    };
    const int64_t poche = conta(200);
    const int64_t molte = conta(2000);
    EXPECT_EQ(molte, poche);
    ArchivioEstrazioni = precedente;
}
