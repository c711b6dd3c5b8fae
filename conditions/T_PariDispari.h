// Condition type 2, "Pari e Dispari": how many numbers of the column are even
// and how many odd, and the longest runs of adjacent even (odd) places, each
// pair tested against its table "Pari" / "Dispari" (values 0..10). The values
// come from the column's parity code (bit k = place k + 1 holds an odd
// number) through a 256-entry table per length. Its fast pre-test runs in the
// column test before the full evaluation when both tables are simple and the
// columns have six numbers. Owns its tables and accumulators.
#pragma once
#include <QtEndian>
#include <array>
#include <cstring>
#include <memory>

#include "conditions/ColonnaCorrente.h"
#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"

class T_PariDispari : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 2;

    explicit T_PariDispari(T_GestoreCondizionamenti_Common* gestore);

    std::unique_ptr<T_Punteggio> TabPari;
    std::unique_ptr<T_Punteggio> TabDispari;
    std::unique_ptr<T_FrequenzeRitardi> StatPariAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatDispariAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatPari;
    std::unique_ptr<T_FrequenzeRitardi> StatDispari;

    // The values of one column: presence and run of the evens, of the odds.
    struct TValori {
        uint8_t Pari, PariCons, Dispari, DispariCons;
    };

    // Bit k set when place k + 1 holds an odd number, over the length.
    static unsigned CodiceParita(const T_Colonna& c, int lunghezza) {
        // The eight low bits gathered into one byte by one multiply.
        uint64_t x;
        std::memcpy(&x, c.data(), 8);
        x = qFromLittleEndian(x);
        const unsigned m = unsigned(((x & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
        const int n = lunghezza < 0 ? 0 : lunghezza > 8 ? 8 : lunghezza;
        return m & ((1u << n) - 1u);
    }
    static TValori ValoriCodice(unsigned codice, int lunghezza) {
        return Tabella[size_t(lunghezza < 0 ? 0 : lunghezza > 8 ? 8 : lunghezza)][codice & 0xFFu];
    }

    // The pairs over NumeriPerColonna places; a pair is computed only when its
    // table is active or tutti is set, else it stays 0.
    void CalcolaValori(const T_Colonna& colonna, bool tutti, int32_t& pari, int32_t& pariCons, int32_t& dispari,
                       int32_t& dispariCons) const {
        const TValori v = ValoriCodice(CodiceParita(colonna, NumeriPerColonna), NumeriPerColonna);
        const bool p = tutti || TabPari->Attivo, d = tutti || TabDispari->Attivo;
        pari = p ? v.Pari : 0;
        pariCons = p ? v.PariCons : 0;
        dispari = d ? v.Dispari : 0;
        dispariCons = d ? v.DispariCons : 0;
    }

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void AnalizzaArchivio() override;
    void PassoClassifica(TListaClassifica& lista, bool primo, int32_t indice, int32_t valore) override;
    void AnalizzaColonne() override;
    bool Salva(TFileBinario& f) override;
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    void Stampa(double& y, TmmPrinter& stampante) override;
    // The six-number pre-test on the presence tables only (valid while
    // TestVeloce is set by Prepara).
    bool VerificaVeloce() override { return VerificaVeloceCodice(CodiceParita(ColonnaCorrente, 6)); }
    // The same pre-test on a six-place parity code.
    bool VerificaVeloceCodice(unsigned codice) const {
        const unsigned dispari = Tabella[6][codice & 63u].Dispari;
        bool esito = false;
        if (pariAttiva_) {
            esito = TabPari->Presenza.Valori[6 - dispari].Stato != 0;
            if (!esito) return false;
        }
        if (dispariAttiva_) esito = TabDispari->Presenza.Valori[dispari].Stato != 0;
        return esito;
    }

    // The column test's answer per parity code (0 refused, 1 accepted, 2 the
    // tables decide) when Prepara built it for the current length, else null.
    const std::array<uint8_t, 256>* EsitiCodice() const {
        return lunghezzaEsiti_ == NumeriPerColonna ? &esiti_ : nullptr;
    }

private:
    // The values of an archive draw into the all-values accumulators, with delays.
    void AggiungiEstrazione(const T_Colonna& c);
    bool pariAttiva_ = false;
    bool dispariAttiva_ = false;
    // Per parity code, the tables' answer (EsitoSenzaLink of both), built by
    // Prepara for the length lunghezzaEsiti_ (-1: not built).
    std::array<uint8_t, 256> esiti_{};
    int lunghezzaEsiti_ = -1;

    using TTabella = std::array<std::array<TValori, 256>, 9>;
    static constexpr TTabella Tabella = [] {
        TTabella t{};
        for (int n = 0; n <= 8; ++n)
            for (unsigned m = 0; m < 256; ++m) {
                if (m >> n) continue;  // codes past the length never occur
                int p = 0, d = 0, cp = 0, cd = 0, mp = 0, md = 0;
                for (int k = 0; k < n; ++k) {
                    if (m >> k & 1) {
                        ++d, ++cd, cp = 0;
                        md = cd > md ? cd : md;
                    } else {
                        ++p, ++cp, cd = 0;
                        mp = cp > mp ? cp : mp;
                    }
                }
                t[size_t(n)][m] = {uint8_t(p), uint8_t(mp), uint8_t(d), uint8_t(md)};
            }
        return t;
    }();
};
