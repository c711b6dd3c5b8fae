// Shared pieces of the system tests: a condition type standing for the 26
// slots (Abilitata and a 32-bit mark), the whole start-up run in the test's
// home with the messages recorded.
#pragma once
#include <gtest/gtest.h>
#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "conditions/RegistroCondizioni.h"
#include "conditions/SupportoCondizioni.h"  // byte buffers as files
#include "conditions/T_Cond_Common.h"
#include "conditions/T_GestoreCondizionamenti.h"
#include "core/Globali.h"
#include "core/TRegistroMessaggi.h"
#include "platform/FileBinario.h"
#include "system/GestoriGlobali.h"
#include "system/TFinestraSviluppo.h"
#include "system/T_Sistema.h"
#include "support/StatoGlobale.h"

class TCondizioneMarcata : public T_Cond_Common {
public:
    TCondizioneMarcata(T_GestoreCondizionamenti_Common* g, uint8_t tipo) : T_Cond_Common(g) { Tipo = tipo; }
    int32_t Marca = 0;
    bool Salva(TFileBinario& f) override {
        return ScriviValore<uint8_t>(f, Tipo) && ScriviBooleano(f, Abilitata) && ScriviValore(f, Marca);
    }
    bool Carica(TFileBinario& f) override { return LeggiBooleano(f, Abilitata) && LeggiValore(f, Marca); }
    void Assegna(const T_Cond_Common& s) override {
        T_Cond_Common::Assegna(s);
        if (auto* m = dynamic_cast<const TCondizioneMarcata*>(&s)) Marca = m->Marca;
    }
};

template <uint8_t N>
std::unique_ptr<T_Cond_Common> CreaMarcata(T_GestoreCondizionamenti_Common& g) {
    return std::make_unique<TCondizioneMarcata>(&g, N);
}

template <size_t... I>
constexpr std::array<TFabbricaCondizione, sizeof...(I)> FabbricheMarcate(std::index_sequence<I...>) {
    return {&CreaMarcata<uint8_t(I + 1)>...};
}

// The marked type under codes 1..26 while alive.
struct TTipiMarcati {
    std::array<TFabbricaCondizione, 26> prima{};
    TTipiMarcati() {
        const auto f = FabbricheMarcate(std::make_index_sequence<26>());
        for (int i = 0; i < 26; ++i) prima[size_t(i)] = RegistraTipoCondizione(uint8_t(i + 1), f[size_t(i)]);
    }
    ~TTipiMarcati() {
        for (int i = 0; i < 26; ++i) RegistraTipoCondizione(uint8_t(i + 1), prima[size_t(i)]);
    }
};

inline TCondizioneMarcata* Marcata(int i) {
    return GestoreCondizionamenti ? dynamic_cast<TCondizioneMarcata*>(GestoreCondizionamenti->Condizione(i))
                                  : nullptr;
}
inline int32_t MarcaSlot(int i) {
    const TCondizioneMarcata* c = Marcata(i);
    return c ? c->Marca : -1;
}

// The development window as the system sees it, visible and showing nothing.
class TFinestraSviluppoMuta : public TFinestraSviluppo {
public:
    void AggiornaCond(bool, int64_t, int64_t, int64_t) override {}
    void AggiornaCondRid(bool, int64_t, int64_t, int64_t, int64_t) override {}
    void FineRid(int64_t, int64_t, int64_t) override {}
    void InizioCondizionamento() override {}
    void FineCondizionamento(int64_t) override {}
    void ImpostaTitoloRiduzione(const QString&) override {}
    void MostraTortaRiduzione() override {}
    void Chiudi() override {}
    bool Cancelled() const override { return false; }
    bool Visibile() const override { return true; }
    void ElaboraEventi() override {}
};

// Start-up as the program runs it, the current system included, and shut-down
// at the end. The messages shown go to `messaggi`.
struct TAmbienteAvvio {
    testsupport::StatoGlobale stato{6, 800};  // put back last
    TTipiMarcati tipi;
    TRegistroMessaggi messaggi;
    TAmbienteAvvio() {
        EXPECT_TRUE(InizializzaProgramma());
        CreaGestoriGlobali();
        CreaSistemaCorrente();
    }
    ~TAmbienteAvvio() {
        DistruggiSistemaCorrente();
        DistruggiGestoriGlobali();
        FinalizzaProgramma();
    }
    T_Sistema& Sistema() { return *SistemaCorrente; }
};
