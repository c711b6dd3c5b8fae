// Condition type 45, "Presenza Distanza": over the adjacent pairs of a column,
// how many are Distanza apart and the longest run of such pairs, tested against
// its one table "Distanza" (values 0..7). An item of the list condition 21.
// Owns its table and its two statistics accumulators.
#pragma once
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>

#include "conditions/T_Cond_Common.h"
#include "conditions/T_Punteggio.h"
#include "core/Colonne.h"
#include "core/T_FrequenzeRitardi.h"

class T_PresenzaDistanza : public T_Cond_Common {
public:
    static constexpr uint8_t Codice = 45;

    explicit T_PresenzaDistanza(T_GestoreCondizionamenti_Common* gestore);

    int32_t Distanza = 2;
    std::unique_ptr<T_Punteggio> TabDistanza;
    std::unique_ptr<T_FrequenzeRitardi> StatDistanzaAccettati;
    std::unique_ptr<T_FrequenzeRitardi> StatDistanza;

    void CalcolaValori(const T_Colonna& colonna, int32_t& presenze, int32_t& consecutivi) const {
        // The matching pairs as a mask, then the count and the longest run from
        // a table (the baseline target has no popcount instruction).
        const unsigned m = MascheraCoppie(colonna, Distanza, NumeriPerColonna);
        presenze = ValoriMaschera[m][0];
        consecutivi = ValoriMaschera[m][1];
    }

    // Bit k set when places k and k+1 (0-based, within the length) hold
    // numbers exactly d apart, the seven pairs of the 8 places compared at once.
    static unsigned MascheraCoppie(const T_Colonna& colonna, int32_t d, int lunghezza) {
        const int coppie = lunghezza > 8 ? 7 : (lunghezza > 1 ? lunghezza - 1 : 0);
        if (d < 0 || d > 255) return 0;
        unsigned m;
#if defined(__SSE2__)
        int64_t x;
        std::memcpy(&x, colonna.data(), 8);
        const __m128i a = _mm_cvtsi64_si128(x);
        const __m128i b = _mm_srli_si128(a, 1);  // lane k holds place k+1
        const __m128i differenza = _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
        m = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(differenza, _mm_set1_epi8(char(d)))));
#else
        m = 0;
        for (int k = 0; k < 7; ++k) {
            const int diff = int(colonna[size_t(k + 1)]) - int(colonna[size_t(k)]);
            m |= unsigned((diff < 0 ? -diff : diff) == d) << k;
        }
#endif
        return m & ((1u << coppie) - 1u);
    }

    // The test's answer per pair mask (0 refused, 1 accepted, 2 the table
    // decides, counting) once Prepara has built it, else null.
    const std::array<uint8_t, 128>* EsitiMaschera() const { return esitiPronti_ ? &esiti_ : nullptr; }

    void AccumulaColonna() override;
    bool VerificaColonna() override;
    void ElencaErrori() override;
    void ImpostaNomeEsteso(const QString& percorso) override;
    // The six numbers of every draw the filter accepts into StatDistanza, with
    // delays; false when the scan was cancelled.
    void AnalizzaArchivio() override;
    // The current system's columns into StatDistanzaAccettati, no delays.
    void AnalizzaColonne() override;
    bool Salva(TFileBinario& f) override;
    bool Carica(TFileBinario& f) override;
    void AzzeraStatistiche() override;
    bool Prepara() override;
    void Assegna(const T_Cond_Common& sorgente) override;
    void ElencaPunteggi(TEsameTraLink& esame, bool modoLink, int32_t gruppo, QChar lettera,
                        T_Cond_Common* oggetto) override;
    // The table keeps the caption "Distanza " + the distance afterwards.
    void Stampa(double& y, TmmPrinter& stampante) override;

private:
    // The values into the Tra sums and tallies, kept out of the test's path.
    [[gnu::noinline]] void AlimentaTra(int32_t p, int32_t c);
    // Set bits and longest run of set bits of a 7-bit mask.
    static constexpr std::array<std::array<uint8_t, 2>, 128> ValoriMaschera = [] {
        std::array<std::array<uint8_t, 2>, 128> t{};
        for (unsigned m = 0; m < 128; ++m) {
            int corsa = 0, massimo = 0, bit = 0;
            for (int k = 0; k < 7; ++k) {
                bit += int(m >> k & 1);
                corsa = (m >> k & 1) ? corsa + 1 : 0;
                massimo = corsa > massimo ? corsa : massimo;
            }
            t[m] = {uint8_t(bit), uint8_t(massimo)};
        }
        return t;
    }();
    // Per pair mask, the table's answer (EsitoSenzaLink), built by Prepara.
    std::array<uint8_t, 128> esiti_{};
    bool esitiPronti_ = false;
    QString TestoDistanza() const { return QStringLiteral("Distanza ") + QString::number(Distanza); }
};
