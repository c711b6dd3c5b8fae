// Condition type 45, "Presenza Distanza": over the adjacent pairs of a column,
// how many are Distanza apart and the longest run of such pairs, tested against
// its one table "Distanza" (values 0..7). An item of the list condition 21.
// Owns its table and its two statistics accumulators.
#pragma once
#include <array>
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
        // All seven pairs of the 8 places (a fixed count the compiler unrolls),
        // as a mask of the matching pairs within the length; then the count and
        // the longest run from a table (the baseline target has no popcount).
        unsigned m = 0;
        for (int k = 0; k < 7; ++k) {
            const int d = int(colonna[size_t(k + 1)]) - int(colonna[size_t(k)]);
            m |= unsigned((d < 0 ? -d : d) == Distanza) << k;
        }
        const int n = NumeriPerColonna < 8 ? NumeriPerColonna : 8;
        m &= (1u << (n > 1 ? n - 1 : 0)) - 1u;
        presenze = ValoriMaschera[m][0];
        consecutivi = ValoriMaschera[m][1];
    }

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
    QString TestoDistanza() const { return QStringLiteral("Distanza ") + QString::number(Distanza); }
};
